/*
 * Keeps the drawing state of a 2D surface and turns shapes into corner points and texture
 * rectangles. The texture setters fill the pixel and UV rectangles together, so a texture must be
 * selected before its rectangle. Filled shapes end in the virtual drawQuad and outlines in lineTo;
 * tiles and frames pass through drawRect, which tests the clip first, while sprites and squares go
 * straight to drawQuad. Colour, UV rectangle, viewport and current font are handed to shared
 * engine and manager singletons, so they outlast a single call unless put back.
 */
#include "graphics/drawsurface.h"

#include "core/helpers/tavlog.h"
#include "graphics/gfx_font.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture_manager.h"

#include <cstring>

namespace
{
tavMatrix43 translation(tFLOAT32 x, tFLOAT32 y)
{
    tavMatrix43 matrix;
    tavPoint3f position;
    position.x = x;
    position.y = y;
    matrix.setTranslation(position);
    return matrix;
}

tINT32 truncated(tFLOAT32 value)
{
    return static_cast<tINT32>(value);
}

// Surface pixels per screen pixel along one axis, 0 when either is empty.
tFLOAT32 screenScale(tINT32 screen, tINT32 surface)
{
    return surface > 0 ? static_cast<tFLOAT32>(screen) / static_cast<tFLOAT32>(surface) : 0.0f;
}
} // namespace

CTAVDrawSurface::CTAVDrawSurface(tINT32 width, tINT32 height) : m_iWidth(width), m_iHeight(height)
{
    // Virtual calls made here reach this class's own versions, so overrides of getRect or
    // updateDisplayTransform play no part in the setup. The clip starts as the whole surface,
    // because drawRect refuses everything when the clip is empty.
    m_ClipRect = getRect();
    m_ViewportRect = m_ClipRect;
    updateDisplayTransform();
}

tavRect CTAVDrawSurface::getRect() const
{
    tavRect rect;
    rect.right = m_iWidth;
    rect.bottom = m_iHeight;
    return rect;
}

tINT32 CTAVDrawSurface::screenToSurfaceX(tINT32 x) const
{
    tFLOAT32 scale = screenScale(CTAVGraphicsEngine::get()->getScreenWidth(), m_iWidth);
    if (scale == 0.0f)
        return x;
    // A screen 1280 wide over a surface 640 wide gives scale 2; with a translation of 20, screen x
    // 100 becomes (100 - 20) / 2 = 40. Truncation goes toward zero, so -0.5 becomes 0.
    return truncated((static_cast<tFLOAT32>(x) - m_DisplayTransform.Matrix.getTranslation().x) / scale);
}

tINT32 CTAVDrawSurface::screenToSurfaceY(tINT32 y) const
{
    tFLOAT32 scale = screenScale(CTAVGraphicsEngine::get()->getScreenHeight(), m_iHeight);
    if (scale == 0.0f)
        return y;
    return truncated((static_cast<tFLOAT32>(y) - m_DisplayTransform.Matrix.getTranslation().y) / scale);
}

void CTAVDrawSurface::setSize(tINT32 width, tINT32 height)
{
    // The clip and viewport rectangles keep their old values until the clip is set or reset.
    m_iWidth = width;
    m_iHeight = height;
}

void CTAVDrawSurface::setMaterial(const tavGraphicsMaterial* pMaterial)
{
    if (!pMaterial)
        return;
    // The texture goes first because setTexture also selects region 0, which the UV or region
    // below then replaces. Without the texture flag, those apply to the texture already selected.
    if (pMaterial->flags & tavGraphicsMaterial::eValidTexture)
        setTexture(pMaterial->pTexture, 0);
    if (pMaterial->flags & tavGraphicsMaterial::eValidUV)
    {
        TAV_ASSERT((pMaterial->flags & tavGraphicsMaterial::eValidRegion)==0 && "You can only specific one of UV or region, for a texture, not both");
        setTextureUV(pMaterial->UV.fLeft, pMaterial->UV.fTop, pMaterial->UV.fRight, pMaterial->UV.fBottom);
    }
    if (pMaterial->flags & tavGraphicsMaterial::eValidRegion)
    {
        TAV_ASSERT((pMaterial->flags & tavGraphicsMaterial::eValidUV)==0 && "You can only specific one of UV or region, for a texture, not both");
        setRegion(pMaterial->iRegion);
    }
    if (pMaterial->flags & tavGraphicsMaterial::eValidColor)
        setColor(pMaterial->Color);
}

tavColorRGB CTAVDrawSurface::setColorRGB(const tavColorRGB& colour)
{
    tavColorRGB previous = getColorRGB();
    // Held apart from m_Color: setColor does not change it, and m_bColorSet is left alone here.
    m_ColorRGB = tavColorRGBA(colour);
    CTAVGraphicsEngine::get()->setColorRGB(colour);
    return previous;
}

tavColorRGBA CTAVDrawSurface::setColor(tFLOAT32 r, tFLOAT32 g, tFLOAT32 b, tFLOAT32 a)
{
    tavColorRGBA previous = m_Color;
    m_Color.r = r;
    m_Color.g = g;
    m_Color.b = b;
    m_Color.a = a;
    m_bColorSet = true;
    CTAVGraphicsEngine::get()->setColor(m_Color);
    return previous;
}

tavColorRGBA CTAVDrawSurface::setColor(const tavColorRGBA& colour)
{
    return setColor(colour.r, colour.g, colour.b, colour.a);
}

tavColorRGB CTAVDrawSurface::setColor(const tavColorRGB& colour)
{
    // Alpha becomes 1 and the previous alpha is not returned, so a caller that must restore it has
    // to read getColorRGBA first.
    tavColorRGBA previous = setColor(colour.r, colour.g, colour.b, 1.0f);
    return tavColorRGB(previous.r, previous.g, previous.b);
}

tavColorRGB CTAVDrawSurface::getColorRGB() const
{
    return tavColorRGB(m_ColorRGB.r, m_ColorRGB.g, m_ColorRGB.b);
}

tavColorRGB CTAVDrawSurface::getColor() const
{
    return tavColorRGB(m_Color.r, m_Color.g, m_Color.b);
}

void CTAVDrawSurface::setTexturePixelRect(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom)
{
    if (!m_pTexture)
        return;
    tFLOAT32 w = static_cast<tFLOAT32>(m_pTexture->getWidth());
    tFLOAT32 h = static_cast<tFLOAT32>(m_pTexture->getHeight());
    if (w == 0.0f || h == 0.0f)
        return;
    m_PixelRect.left = left;
    m_PixelRect.top = top;
    m_PixelRect.right = right;
    m_PixelRect.bottom = bottom;
    // In a 256 by 128 texture, pixels 64, 32 to 128, 64 give UV 0.25, 0.25 to 0.5, 0.5.
    m_UVRect.fLeft = static_cast<tFLOAT32>(left) / w;
    m_UVRect.fTop = static_cast<tFLOAT32>(top) / h;
    m_UVRect.fRight = static_cast<tFLOAT32>(right) / w;
    m_UVRect.fBottom = static_cast<tFLOAT32>(bottom) / h;
    // A rectangle set by hand belongs to no numbered region; with -1 drawFrame draws nothing.
    m_iRegion = -1;
}

void CTAVDrawSurface::setTextureUV(tFLOAT32 left, tFLOAT32 top, tFLOAT32 right, tFLOAT32 bottom)
{
    if (!m_pTexture)
        return;
    tFLOAT32 w = static_cast<tFLOAT32>(m_pTexture->getWidth());
    tFLOAT32 h = static_cast<tFLOAT32>(m_pTexture->getHeight());
    m_UVRect.fLeft = left;
    m_UVRect.fTop = top;
    m_UVRect.fRight = right;
    m_UVRect.fBottom = bottom;
    // In a texture 100 wide a left of 0.255 becomes pixel 25. The UV keeps its fraction, but
    // drawSprite and drawTiled take their size from these truncated pixels.
    m_PixelRect.left = truncated(w * left);
    m_PixelRect.top = truncated(h * top);
    m_PixelRect.right = truncated(w * right);
    m_PixelRect.bottom = truncated(h * bottom);
    m_iRegion = -1;
}

void CTAVDrawSurface::setTextureUV(const tFLOAT32* uv)
{
    setTextureUV(uv[0], uv[1], uv[2], uv[3]);
}

void CTAVDrawSurface::setRegion(tINT32 region)
{
    // With no texture or an unknown region the whole former selection stays in place.
    if (!m_pTexture || region < 0 || static_cast<tUINT32>(region) >= m_pTexture->getNumRegions())
        return;
    tUINT32 number = static_cast<tUINT32>(region);
    m_iRegion = region;
    m_PixelRect = m_pTexture->getRegionPixelRect(number);
    m_UVRect = m_pTexture->getRegionUV(number);
    // Replaced last, because both rectangles above must be read from the texture the region number
    // refers to; the lookup may give a different one.
    m_pTexture = m_pTexture->getTextureForRegion(number);
}

void CTAVDrawSurface::setTextureAndUV(CTAVTexture* texture, tFLOAT32 left, tFLOAT32 top, tFLOAT32 right,
                                      tFLOAT32 bottom)
{
    m_pTexture = texture;
    setTextureUV(left, top, right, bottom);
}

void CTAVDrawSurface::setTexture(CTAVTexture* texture, tINT32 region)
{
    CTAVTextureManager::get()->selectTexture(texture);
    m_pTexture = texture;
    // With a null texture setRegion returns at once, so the former region number and rectangles
    // remain.
    setRegion(region);
}

tavTextureSelection CTAVDrawSurface::getTextureSelection() const
{
    tavTextureSelection selection;
    selection.pTexture = m_pTexture;
    selection.UV = m_UVRect;
    selection.iRegion = m_iRegion;
    selection.PixelRect = m_PixelRect;
    return selection;
}

void CTAVDrawSurface::setTextureSelection(const tavTextureSelection& selection)
{
    setTexture(selection.pTexture, selection.iRegion);
    // Written over what setTexture chose: a rectangle set by hand has region -1, which setRegion
    // ignores, so only these copies bring it back.
    m_UVRect = selection.UV;
    m_iRegion = selection.iRegion;
    m_PixelRect = selection.PixelRect;
}

tavDisplayTransform CTAVDrawSurface::getTransform() const
{
    tavDisplayTransform record;
    record.Matrix = m_DisplayTransform.Matrix;
    record.Inverse = m_DisplayTransform.Inverse;
    return record;
}

void CTAVDrawSurface::replaceTransform(const tavMatrix43& transform)
{
    m_Transform = transform;
    updateDisplayTransform();
}

void CTAVDrawSurface::resetTransform()
{
    replaceTransform(tavMatrix43());
}

void CTAVDrawSurface::setTransform(const tavMatrix43& transform)
{
    replaceTransform(transform);
}

void CTAVDrawSurface::setTranslation(const tavPoint2f& offset)
{
    replaceTransform(translation(offset.x, offset.y));
}

void CTAVDrawSurface::translate(const tavPoint2f& delta)
{
    // Calls do not add up: translating by 10 and then by 5 leaves 5, not 15.
    replaceTransform(translation(delta.x, delta.y));
}

void CTAVDrawSurface::rotateX(tFLOAT32 angle)
{
    tavMatrix43 matrix;
    matrix.setRotationX(angle);
    replaceTransform(matrix);
}

void CTAVDrawSurface::rotateY(tFLOAT32 angle)
{
    tavMatrix43 matrix;
    matrix.setRotationY(angle);
    replaceTransform(matrix);
}

void CTAVDrawSurface::rotateZ(tFLOAT32 angle)
{
    tavMatrix43 matrix;
    matrix.setRotationZ(angle);
    replaceTransform(matrix);
}

void CTAVDrawSurface::scale(const tavPoint2f& factors)
{
    tavMatrix43 matrix;
    matrix.m[0] = factors.x;
    matrix.m[4] = factors.y;
    replaceTransform(matrix);
}

void CTAVDrawSurface::scaleUniform(tFLOAT32 factor)
{
    tavMatrix43 matrix;
    matrix.m[0] = matrix.m[4] = matrix.m[8] = factor;
    replaceTransform(matrix);
}

void CTAVDrawSurface::mapToRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1)
{
    tavMatrix43 matrix = translation(static_cast<tFLOAT32>(x0), static_cast<tFLOAT32>(y0));
    // A surface 320 wide mapped to x 100 through 740 gets the factor 640 / 320 = 2 and the offset
    // 100. A side of length 0 keeps the default matrix entry, which avoids dividing by zero.
    if (m_iWidth)
        matrix.m[0] = static_cast<tFLOAT32>(x1 - x0) / static_cast<tFLOAT32>(m_iWidth);
    if (m_iHeight)
        matrix.m[4] = static_cast<tFLOAT32>(y1 - y0) / static_cast<tFLOAT32>(m_iHeight);
    replaceTransform(matrix);
}

void CTAVDrawSurface::mapToRect(const tavRect& rect)
{
    mapToRect(rect.left, rect.top, rect.right, rect.bottom);
}

void CTAVDrawSurface::updateDisplayTransform()
{
    tavPoint3f offset = m_Transform.getTranslation();
    // Only the x and y offset is carried over; this is what screenToSurfaceX and screenToSurfaceY
    // subtract. The inverse of a pure move is the opposite move, so 20, 5 is undone by -20, -5.
    m_DisplayTransform.Matrix = translation(offset.x, offset.y);
    m_DisplayTransform.Inverse = translation(-offset.x, -offset.y);
    m_DisplayTransform.bDirty = true;
    m_DisplayTransform.bInverseDirty = true;
}

void CTAVDrawSurface::moveTo(tINT32 x, tINT32 y)
{
    m_PenX = x;
    m_PenY = y;
}

void CTAVDrawSurface::drawLine(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1)
{
    moveTo(x0, y0);
    lineTo(x1, y1);
}

void CTAVDrawSurface::drawRectOutline(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1)
{
    // Each lineTo starts where the previous line ended, so the order of corners matters, and an
    // override of lineTo must leave the pen at its end point.
    drawLine(x0, y0, x1, y0);
    lineTo(x1, y1);
    lineTo(x0, y1);
    lineTo(x0, y0);
}

void CTAVDrawSurface::drawRectOutline(const tavPoint2i& from, const tavPoint2i& to)
{
    drawRectOutline(from.x, from.y, to.x, to.y);
}

tavPoint2i CTAVDrawSurface::getPen() const
{
    tavPoint2i pen;
    pen.x = m_PenX;
    pen.y = m_PenY;
    return pen;
}

CTAVFont* CTAVDrawSurface::setFont(CTAVFont* font)
{
    CTAVFont* previous = m_pFont;
    m_pFont = font;
    return previous;
}

CTAVFont* CTAVDrawSurface::setFontByName(const std::string& name)
{
    return setFont(CTAVFontManager::get()->findFont(name));
}

tavColorRGBA CTAVDrawSurface::setTextColor(const tavColorRGBA& colour)
{
    tavColorRGBA previous = m_TextColor;
    m_TextColor = colour;
    setColor(colour);
    return previous;
}

tavColorRGB CTAVDrawSurface::setTextColor(const tavColorRGB& colour)
{
    tavColorRGB previous(m_TextColor.r, m_TextColor.g, m_TextColor.b);
    m_TextColor = tavColorRGBA(colour);
    return previous;
}

void CTAVDrawSurface::drawTextLines(const std::vector<std::string>& lines, tINT32 x, tINT32 y,
                                    const tavFontTextOptions& options)
{
    if (!m_pFont)
        return;
    CTAVFontManager* fonts = CTAVFontManager::get();
    // The font manager is shared, so its former font is put back after drawing. The colour goes
    // straight to the engine: m_Color keeps its value, and the text colour is not undone here.
    CTAVFont* previous = fonts->setCurrentFont(m_pFont);
    CTAVGraphicsEngine::get()->setColor(m_TextColor);
    m_pFont->drawLines(this, lines, x, y, options);
    fonts->setCurrentFont(previous);
}

void CTAVDrawSurface::drawText(const char* text, tINT32 x, tINT32 y, const tavFontTextOptions& options)
{
    if (!m_pFont)
        return;
    CTAVFontManager* fonts = CTAVFontManager::get();
    CTAVFont* previous = fonts->setCurrentFont(m_pFont);
    CTAVGraphicsEngine::get()->setColor(m_TextColor);
    m_pFont->drawText(this, text, x, y, options);
    fonts->setCurrentFont(previous);
}

void CTAVDrawSurface::drawSquare(const tavPoint2i& centre, tINT32 size)
{
    // An odd size reaches one pixel further right and down than left and up: size 5 centred on 10
    // runs from 8 to 13.
    tINT32 half = size / 2;
    tINT32 left = centre.x - half;
    tINT32 top = centre.y - half;
    drawQuad(left, top, left + size, top, left + size, top + size, left, top + size);
}

void CTAVDrawSurface::drawSpriteAt(const tavPoint2i& point, tINT32 alignment)
{
    drawSprite(point.x, point.y, alignment);
}

void CTAVDrawSurface::drawSprite(tINT32 x, tINT32 y, tINT32 alignment)
{
    if (!m_pTexture)
        return;
    tUINT32 w = static_cast<tUINT32>(m_PixelRect.right - m_PixelRect.left);
    tUINT32 h = static_cast<tUINT32>(m_PixelRect.bottom - m_PixelRect.top);
    tINT32 width = static_cast<tINT32>(w);
    tINT32 height = static_cast<tINT32>(h);
    tINT32 left = x;
    tINT32 top = y;
    switch (alignment)
    {
    case 0:
        // Halves round down, so a sprite 33 wide centred on x 100 runs from 84 to 117.
        left = x - static_cast<tINT32>(w / 2);
        top = y - static_cast<tINT32>(h / 2);
        break;
    case 2:
        left = x - width;
        break;
    case 3:
        top = y - height;
        break;
    case 4:
        left = x - width;
        top = y - height;
        break;
    default:
        break;
    }
    drawQuad(left, top, left + width, top, left + width, top + height, left, top + height);
}

bool CTAVDrawSurface::meetsClipRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1) const
{
    // The rectangle's own edges count, so a corner on the clip's left or top
    // edge is inside; the clip's right and bottom edges are outside it.
    tINT32 left = tavMin(x0, x1), right = tavMax(x0, x1);
    tINT32 top = tavMin(y0, y1), bottom = tavMax(y0, y1);
    // The last two tests reject an empty or reversed clip, which the others can let through: a
    // clip from 50 to 50 against a rectangle from 40 to 60 passes both horizontal tests, as 40 <
    // 50 and 60 >= 50.
    return left < m_ClipRect.right && right >= m_ClipRect.left && top < m_ClipRect.bottom &&
           bottom >= m_ClipRect.top && m_ClipRect.left < m_ClipRect.right && m_ClipRect.top < m_ClipRect.bottom;
}

bool CTAVDrawSurface::drawRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1)
{
    if (!meetsClipRect(x0, y0, x1, y1))
        return false;
    // The corners go on in the order given: swapped ones pass the test too and reach drawQuad
    // still swapped.
    drawQuad(x0, y0, x1, y0, x1, y1, x0, y1);
    return true;
}

bool CTAVDrawSurface::drawRect(const tavPoint2i& from, const tavPoint2i& to)
{
    return drawRect(from.x, from.y, to.x, to.y);
}

bool CTAVDrawSurface::drawRect(const tavRect& rect)
{
    return drawRect(rect.left, rect.top, rect.right, rect.bottom);
}

bool CTAVDrawSurface::drawRect()
{
    return drawRect(0, 0, m_iWidth, m_iHeight);
}

void CTAVDrawSurface::drawQuad(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3,
                               tINT32 y3)
{
    // The corners are not used at this level. The viewport is the clip last set, so a changed clip
    // reaches the engine with the next quad.
    CTAVTextureManager::get()->setUVRect(m_UVRect);
    CTAVGraphicsEngine::get()->setViewportRect(m_ViewportRect);
}

void CTAVDrawSurface::drawTiledBetween(const tavPoint2i& from, const tavPoint2i& to)
{
    drawTiled(from.x, from.y, to.x, to.y);
}

void CTAVDrawSurface::drawTiled(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1)
{
    tUINT32 tw = static_cast<tUINT32>(m_PixelRect.right - m_PixelRect.left);
    tUINT32 th = static_cast<tUINT32>(m_PixelRect.bottom - m_PixelRect.top);
    // The tile's size comes from a region of a file: an empty one tiles nothing.
    if (!tw || !th)
    {
        TAV_LOG(eLogWarn, "Tiling with an empty tile of %ux%u pixels draws nothing", tw, th);
        return;
    }
    // Wide steps, so that a huge tile ends the loop instead of wrapping.
    for (tINT64 y = y0; y < y1; y += th)
    {
        // Tiles 32 wide across 0 to 100 start at 0, 32, 64 and 96, the last ending at 128.
        // drawRect skips those outside the clip.
        for (tINT64 x = x0; x < x1; x += tw)
            drawRect(static_cast<tINT32>(x), static_cast<tINT32>(y), static_cast<tINT32>(x + tw),
                     static_cast<tINT32>(y + th));
    }
}

void CTAVDrawSurface::drawFrame(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, bool drawCentre)
{
    const tINT32 kCentre = 4;
    // Kept aside because setRegion overwrites m_iRegion with each piece, and every piece is
    // counted from the first.
    tINT32 first = m_iRegion;
    if (!m_pTexture || first < 0)
        return;
    // The top edge piece sets the step across and the left edge piece the step down. All nine
    // pieces are drawn at that one size, whatever their own.
    tINT64 cw = m_pTexture->getRegionPixelWidth(static_cast<tUINT32>(first) + 1);
    tINT64 ch = m_pTexture->getRegionPixelHeight(static_cast<tUINT32>(first) + 3);
    // Missing or empty edge regions would never advance.
    if (cw == 0 || ch == 0)
        return;
    for (tINT64 y = y0; y < y1; y += ch)
    {
        // The value is the first piece of the row: with ch 16 from 0 to 40, y 0 gives 0, y 16
        // gives 3 because 32 < 40, and y 32 gives 6.
        tINT32 row = y == y0 ? 0 : (y + ch < y1 ? 3 : 6);
        for (tINT64 x = x0; x < x1; x += cw)
        {
            // The start is tested first, so a frame no wider than one step shows only its left
            // pieces. Row 3 with column 2 gives piece 5, the right edge.
            tINT32 column = x == x0 ? 0 : (x + cw < x1 ? 1 : 2);
            tINT32 piece = row + column;
            if (piece == kCentre && !drawCentre)
                continue;
            setRegion(first + piece);
            drawRect(static_cast<tINT32>(x), static_cast<tINT32>(y), static_cast<tINT32>(x + cw),
                     static_cast<tINT32>(y + ch));
        }
    }
}

void CTAVDrawSurface::setClipRect(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom)
{
    m_ClipRect.left = left;
    m_ClipRect.top = top;
    m_ClipRect.right = right;
    m_ClipRect.bottom = bottom;
    // drawQuad sends the viewport and drawRect tests the clip, so the two must change together.
    m_ViewportRect = m_ClipRect;
}

// Negative sizes become 0 for the picture, since the cast would turn -1 into a huge unsigned
// number; m_iWidth and m_iHeight keep the values passed in.
CTAVTextureSurface::CTAVTextureSurface(tINT32 width, tINT32 height) : CTAVDrawSurface(width, height)
{
    // A render target: the blank picture only gives the texture its size.
    tavImageData image(static_cast<tUINT32>(tavMax(width, 0)), static_cast<tUINT32>(tavMax(height, 0)),
                       tavImageData::eRGBA);
    // Widened to size_t before multiplying, so a large picture's byte count does not wrap in 32
    // bits.
    if (image.pPixels)
        memset(image.pPixels, 0, static_cast<size_t>(image.iStride) * image.iHeight);
    m_pTargetTexture = CTAVTextureManager::get()->createTexture(&image, 3);
}

CTAVTextureSurface::~CTAVTextureSurface()
{
    // The manager's default texture is not this surface's to delete. Any other is, so a pointer
    // from getTargetTexture must not be used after the surface is gone.
    if (m_pTargetTexture != CTAVTextureManager::get()->getDefaultTexture())
        delete m_pTargetTexture;
}
