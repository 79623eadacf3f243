/*
 * Draws images, sliders and text entries from regions of a texture, and supplies default sizes
 * when a skin has none. One strip routine lays a start piece, repeated middles and an end piece
 * along either axis; slider tracks and the text-entry frame are built with it. The slider
 * renderer's geometry methods serve both its own drawing and the widget that moves the knob, so
 * the two agree on where the knob can go. The slider and text-entry factories take their texture
 * from the GUI's current skin, not from the skin they are called on.
 */
#include "gui/skin.h"

#include "graphics/drawsurface.h"
#include "graphics/gfx_font.h"
#include "gui/gui.h"

namespace
{
// Pixel sizes for a skin without a texture. They keep widgets from collapsing to the 0 that
// pixelWidth and pixelHeight would give.
const tINT32 kFallbackSize = 48;
const tINT32 kFallbackButtonWidth = 240;
const tINT32 kFallbackKnob = 32;

const tavPoint2i point(tINT32 x, tINT32 y)
{
    tavPoint2i p;
    p.x = x;
    p.y = y;
    return p;
}

// One strip along an axis: the pieces' size along it comes from width or
// height; place draws a piece at a position along the axis.
template <typename Size, typename Place>
tINT32 strip(tINT32 region, tINT32 position, tINT32 end, Size size, Place place)
{
    // With pieces of 10, 20 and 10 pixels from 0 to 100, the start goes to 0, middles to 10, 30,
    // 50 and 70, and the end piece to 90, finishing at exactly 100. With an end of 95 the same
    // pieces are placed, so the strip runs 5 pixels over.
    place(region, position);
    position += size(region);
    tINT32 middle = size(region + 1);
    // A zero-sized middle piece would never advance.
    while (middle > 0 && position + size(region + 2) < end)
    {
        place(region + 1, position);
        position += middle;
    }
    // Both end pieces are placed even when the span is too short for them, so their sizes together
    // are the shortest strip there is.
    place(region + 2, position);
    return position + size(region + 2);
}

void drawRegionAt(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, tINT32 x, tINT32 y)
{
    surface->setTexture(texture, region);
    surface->drawSpriteAt(point(x, y), 1);
}
} // namespace

namespace tavSkinDraw
{
tINT32 pixelWidth(const CTAVTexture* texture, tINT32 region)
{
    // The 0 also stops strip's loop at once, through its check on the middle size.
    return texture ? static_cast<tINT32>(texture->getRegionPixelWidth(region)) : 0;
}

tINT32 pixelHeight(const CTAVTexture* texture, tINT32 region)
{
    return texture ? static_cast<tINT32>(texture->getRegionPixelHeight(region)) : 0;
}

void setStateColour(CTAVDrawSurface* surface, tINT32 enabled)
{
    surface->setColor(enabled ? tavColorRGB::White : tavColorRGB::DarkGrey);
}

tINT32 horizontalStrip(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, tINT32 x, tINT32 y,
                       tINT32 end)
{
    // strip advances along x while y stays fixed in the capture; verticalStrip swaps the two
    // roles.
    return strip(
        region, x, end, [texture](tINT32 r) { return pixelWidth(texture, r); },
        [=](tINT32 r, tINT32 at) { drawRegionAt(surface, texture, r, at, y); });
}

tINT32 verticalStrip(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, tINT32 x, tINT32 y, tINT32 end)
{
    return strip(
        region, y, end, [texture](tINT32 r) { return pixelHeight(texture, r); },
        [=](tINT32 r, tINT32 at) { drawRegionAt(surface, texture, r, x, at); });
}

void centredText(CTAVDrawSurface* surface, const std::string& text, tINT32 x, tINT32 y, CTAVFont* font,
                 const tavColorRGBA& colour)
{
    // Without a font the surface's current one is remembered, so the setFont at the end is right
    // in both cases.
    CTAVFont* previousFont = font ? surface->setFont(font) : surface->getFont();
    // Saved although only the text colour is set here, so the caller's draw colour survives
    // whatever the text calls do to it.
    tavColorRGBA previousColour = surface->getColorRGBA();
    tavColorRGBA previousText = surface->setTextColor(colour);
    tavFontTextOptions options;
    options.iHAlign = 1;
    options.iVAlign = 1;
    surface->drawText(text.c_str(), x, y, options);
    surface->setTextColor(previousText);
    surface->setColor(previousColour);
    surface->setFont(previousFont);
}
} // namespace tavSkinDraw

using tavSkinDraw::pixelHeight;
using tavSkinDraw::pixelWidth;

void tavGUISkinnedStaticImage::draw(CTAVDrawSurface* surface)
{
    surface->setTexture(params.texture, params.region);
    surface->setColor(params.colour);
    switch (params.value)
    {
    case 0:
        surface->drawRect(rect);
        break;
    case 1:
        surface->drawTiled(rect.left, rect.top, rect.right, rect.bottom);
        break;
    // Both frame styles share one call; the comparison supplies the centre flag, true for 2 and
    // false for 3.
    case 2:
    case 3:
        surface->drawFrame(rect.left, rect.top, rect.right, rect.bottom, params.value == 2);
        break;
    // An unlisted value draws nothing, though the surface's texture and colour have already been
    // changed.
    default:
        break;
    }
}

void tavGUISkinnedDynamicImage::draw(CTAVDrawSurface* surface)
{
    // Region and colour come from the renderer's own fields, which change between draws; params
    // supplies only the texture.
    surface->setTexture(params.texture, iRegion);
    surface->setColor(colour);
    surface->drawRect(rect);
}

void tavGUISkinnedStdSliderBar::getKnobSize(tINT32& width, tINT32& height) const
{
    width = texture ? pixelWidth(texture, eSkinSliderKnob) : kFallbackKnob;
    height = texture ? pixelHeight(texture, eSkinSliderKnob) : kFallbackKnob;
}

void tavGUISkinnedStdSliderBar::getInnerTrackRect(tavRect& out) const
{
    tINT32 width, height;
    getKnobSize(width, height);
    getTrackRect(out);
    // Only an axis the knob moves on is trimmed. A track from 0 to 200 with a 32-pixel knob
    // becomes 16 to 184, the range of the knob's centre.
    if (bHorizontal)
    {
        out.left += width / 2;
        out.right -= width / 2;
    }
    if (bVertical)
    {
        out.top += height / 2;
        out.bottom -= height / 2;
    }
}

void tavGUISkinnedStdSliderBar::getKnobRect(tavRect& out) const
{
    tINT32 width, height;
    getKnobSize(width, height);
    tavRect inner;
    getInnerTrackRect(inner);
    // Takes back the half knob that getInnerTrackRect trimmed, on the same axes only. In the 0 to
    // 200 example, iKnobX 0 puts the knob at 0 to 32 and iKnobX 168 at 168 to 200, flush with both
    // ends.
    out.left = (bHorizontal ? inner.left - width / 2 : inner.left) + iKnobX;
    out.top = (bVertical ? inner.top - height / 2 : inner.top) + iKnobY;
    out.right = out.left + width;
    out.bottom = out.top + height;
}

// The largest knob offset on this axis: the slider bar clamps iKnobX to it and maps values onto
// it. The track must be at least as long as the knob for it not to go negative.
tINT32 tavGUISkinnedStdSliderBar::getTrackLengthX() const
{
    tavRect inner;
    getInnerTrackRect(inner);
    return inner.right - inner.left;
}

tINT32 tavGUISkinnedStdSliderBar::getTrackLengthY() const
{
    tavRect inner;
    getInnerTrackRect(inner);
    return inner.bottom - inner.top;
}

void tavGUISkinnedStdSliderBar::draw(CTAVDrawSurface* surface)
{
    tavSkinDraw::setStateColour(surface, 1);
    // The rectangle's width picks the artwork, not bHorizontal or bVertical. If the first
    // horizontal piece is 16 wide, a 16 x 200 slider gets the vertical strip and a 200 x 16 one
    // the horizontal.
    if (rect.right - rect.left <= pixelWidth(texture, eSkinSliderTrackH))
        tavSkinDraw::verticalStrip(surface, texture, eSkinSliderTrackV, rect.left, rect.top, rect.bottom);
    else
        tavSkinDraw::horizontalStrip(surface, texture, eSkinSliderTrackH, rect.left, rect.top, rect.right);
    tavRect knob;
    getKnobRect(knob);
    // Drawn after the track so that the knob lies on top.
    surface->setTexture(texture, eSkinSliderKnob);
    surface->drawRect(knob);
}

void tavGUISkinnedStdTextEntry::draw(CTAVDrawSurface* surface)
{
    // Glyph widths and the cursor's height come from the font, so without one nothing is drawn,
    // not even the background.
    if (!font)
        return;
    surface->setTexture(texture, eSkinCheckBoxChecked);
    surface->setColor(tavColorRGB::Black);
    surface->drawRect(rect);
    tavSkinDraw::horizontalStrip(surface, texture, eSkinSliderTrackV, rect.left, rect.top, rect.right);
    surface->setColor(tavColorRGB::White);
    surface->setTextColor(tavColorRGBA::White);
    CTAVFont* previousFont = surface->setFont(font);
    tavFontTextOptions options;
    tINT32 x = rect.left;
    tINT32 cursorX = rect.left;
    // Characters are drawn singly so that the cursor's place falls out of the same advance. With
    // widths 10 and 8, spacing 1 and iCursor 2, the cursor stands 20 pixels in. An iCursor of 0 or
    // past the text leaves it at the left edge.
    for (size_t i = 0; i < text.size(); ++i)
    {
        char glyph[2] = {text[i], 0};
        surface->drawText(glyph, x, rect.top, options);
        x += font->getCharWidth(text[i]) + font->getCharSpacing();
        if (static_cast<tINT32>(i) + 1 == iCursor)
            cursorX = x;
    }
    surface->setFont(previousFont);
    if (bFocus)
    {
        // Without a texture the one-pixel bar comes out in plain colour.
        surface->clearTexture();
        surface->setColor(tavColorRGB::White);
        surface->drawRect(cursorX, rect.top, cursorX + 1, rect.top + font->getHeight());
    }
}

tavGUISkinnedDynamicImage* CTAVGUISkin::createDynamicImageRenderer(const tavGUIDynamicImageParams& params)
{
    return new tavGUISkinnedDynamicImage(params);
}

tavGUISkinnedStaticImage* CTAVGUISkin::createStaticImageRenderer(const tavGUIImageParams& params)
{
    return new tavGUISkinnedStaticImage(params);
}

tavGUISkinnedStdTextEntry* CTAVGUISkin::createTextEntryRenderer()
{
    return new tavGUISkinnedStdTextEntry(CTAVGUI::get()->getSkin()->getTexture());
}

tavGUISkinnedStdSliderBar* CTAVGUISkin::createSliderBarRenderer()
{
    return new tavGUISkinnedStdSliderBar(CTAVGUI::get()->getSkin()->getTexture());
}

tINT32 CTAVGUISkin::getDefaultButtonWidth() const
{
    return m_pTexture ? 4 * pixelWidth(m_pTexture, eSkinButtonPressed) : kFallbackButtonWidth;
}

tINT32 CTAVGUISkin::getDefaultButtonHeight() const
{
    return regionHeightOr48(eSkinButtonPressed);
}

tINT32 CTAVGUISkin::regionWidthOr48(tINT32 region) const
{
    // Only a missing texture gives 48; a region that measures 0 is passed on as 0.
    return m_pTexture ? pixelWidth(m_pTexture, region) : kFallbackSize;
}

tINT32 CTAVGUISkin::regionHeightOr48(tINT32 region) const
{
    return m_pTexture ? pixelHeight(m_pTexture, region) : kFallbackSize;
}
