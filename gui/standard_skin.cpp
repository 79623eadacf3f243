/*
 * Draws buttons, image buttons, check boxes and radio buttons by picking a texture region from the
 * widget's state and painting it at the rectangle filled in beforehand. The skin loads one texture
 * and hands its pointer to each renderer it makes, so the skin must outlive its renderers. The
 * renderers belong to whoever asked for them: the skin keeps no list, and its destructor deletes
 * just the texture.
 */
#include "gui/standard_skin.h"

#include "core/helpers/tavlog.h"
#include "graphics/drawsurface.h"
#include "graphics/texture_manager.h"

namespace
{
const tINT32 kImageKindOwn = 4;

// A press outranks the highlight, and the highlight needs both the skin's hover flag and the
// widget's hover state.
bool highlighted(tINT32 pressed, tINT32 skinHover, tINT32 hover)
{
    return !pressed && skinHover && hover;
}

void stretchRegion(CTAVDrawSurface* surface, CTAVTexture* texture, tINT32 region, const tavRect& rect,
                   tINT32 enabled)
{
    surface->setTexture(texture, region);
    tavSkinDraw::setStateColour(surface, enabled);
    surface->drawRect(rect);
}
} // namespace

tINT32 tavGUISkinnedStdButton::chooseRegionGroup() const
{
    if (highlighted(bState, bSkinHover, bHover))
        return eSkinButtonHighlight;
    return bState ? eSkinButtonPressed : eSkinButtonNormal;
}

void tavGUISkinnedStdButton::draw(CTAVDrawSurface* surface)
{
    tINT32 group = chooseRegionGroup();
    tINT32 end = rect.right;
    if (bStrip)
    {
        tavSkinDraw::setStateColour(surface, bEnabled);
        // The returned x replaces rect.right as the caption's right edge: with left 10 and 110
        // returned the centre is 60, and 61 while pressed.
        end = tavSkinDraw::horizontalStrip(surface, texture, group, rect.left, rect.top, rect.right);
    }
    else
    {
        stretchRegion(surface, texture, group, rect, bEnabled);
    }
    tINT32 shift = bState ? 1 : 0;
    tavSkinDraw::centredText(surface, text, (rect.left + end) / 2 + shift, (rect.top + rect.bottom) / 2 + shift,
                             font, textColour);
}

tINT32 tavGUISkinnedStdImageButton::chooseRegion(CTAVTexture*& out) const
{
    bool lit = highlighted(bState, bSkinHover, bHover);
    if (iKind == kImageKindOwn)
    {
        out = texture;
        // An own image holds three regions in a row, pressed, normal and highlighted: iRegion 10
        // gives 10, 11 and 12.
        return bState ? iRegion : (lit ? iRegion + 2 : iRegion + 1);
    }
    // Kinds 0 to 3 use pairs in the skin texture, pressed first and normal right after, so kind 3
    // starts 6 regions in; their highlights form a separate run with one region per kind.
    tINT32 base = eSkinImageButtonBase + 2 * iKind;
    tINT32 highlight = eSkinImageButtonHighlight + iKind;
    if (iKind < 0 || iKind > kImageKindOwn)
    {
        // Both values above came from a bad kind, so they are replaced before use.
        TAV_LOG(eLogWarn, "Unknown image button image: %d", iKind);
        base = eSkinCheckBoxChecked;
        highlight = eSkinUnknownImageHighlight;
    }
    out = skinTexture;
    return bState ? base : (lit ? highlight : base + 1);
}

void tavGUISkinnedStdImageButton::draw(CTAVDrawSurface* surface)
{
    CTAVTexture* source = nullptr;
    tINT32 region = chooseRegion(source);
    surface->setTexture(source, region);
    tavSkinDraw::setStateColour(surface, bEnabled);
    tavPoint2i corner;
    corner.x = rect.left;
    corner.y = rect.top;
    // Only the top left corner is passed on; the rectangle's size matters just for centring the
    // label.
    surface->drawSpriteAt(corner, 1);
    tINT32 shift = bState ? 1 : 0;
    tavSkinDraw::centredText(surface, label, (rect.left + rect.right) / 2 + shift,
                             (rect.top + rect.bottom) / 2 + shift, nullptr, tavColorRGBA::White);
}

void tavGUISkinnedStdCheckBox::draw(CTAVDrawSurface* surface)
{
    stretchRegion(surface, texture, bState ? eSkinCheckBoxChecked : eSkinCheckBoxUnchecked, rect, bEnabled);
}

void tavGUISkinnedStdRadioButton::draw(CTAVDrawSurface* surface)
{
    stretchRegion(surface, texture, bState ? eSkinRadioSelected : eSkinRadioUnselected, rect, bEnabled);
}

tavGUISkinStandard::tavGUISkinStandard(tINT32 stripFlag, tINT32 hoverFlag) : CTAVGUISkin(stripFlag, hoverFlag)
{
    m_pTexture = CTAVTextureManager::get()->loadTextureByName("tav/interface", nullptr);
}

tavGUISkinStandard::~tavGUISkinStandard()
{
    delete m_pTexture;
}

tavGUISkinnedButton* tavGUISkinStandard::createButtonRenderer()
{
    return new tavGUISkinnedStdButton(m_pTexture, m_bStrip, m_bHover);
}

tavGUISkinnedImageButton* tavGUISkinStandard::createImageButtonRenderer()
{
    return new tavGUISkinnedStdImageButton(m_pTexture, m_bHover);
}

tavGUISkinnedCheckBox* tavGUISkinStandard::createCheckBoxRenderer()
{
    return new tavGUISkinnedStdCheckBox(m_pTexture);
}

tavGUISkinnedRadioButton* tavGUISkinStandard::createRadioButtonRenderer()
{
    return new tavGUISkinnedStdRadioButton(m_pTexture);
}

tavGUISkinnedStdTextEntry* tavGUISkinStandard::createTextEntryRenderer()
{
    return new tavGUISkinnedStdTextEntry(m_pTexture);
}

tavGUISkinnedStdSliderBar* tavGUISkinStandard::createSliderBarRenderer()
{
    return new tavGUISkinnedStdSliderBar(m_pTexture);
}
