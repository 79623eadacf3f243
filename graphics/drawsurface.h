// The engine's 2D drawing target: a logical pixel area with a selected
// texture rectangle, colours, a font, a 2D transform, a pen and a clip
// rectangle. Everything reduces to the surface's own lineTo and drawQuad,
// which the renderer's surfaces implement; the base keeps all the state and
// computes all the geometry, drawing nothing itself.
//
// Coordinates are signed pixels from the top left, y downward. The transform
// operations replace the transform, never compose it, and only its
// translation reaches drawing.
#pragma once

#include "core/tavlib/matrix.h"
#include "graphics/gfx_colors.h"
#include "graphics/gfx_material.h"
#include "graphics/texture.h"

#include <string>
#include <vector>

class CTAVFont;
struct tavFontTextOptions;

// A transform with its inverse; each has a flag telling whether it changed.
struct tavDisplayTransform
{
    tavMatrix43 Matrix;
    bool bDirty = true;
    tavMatrix43 Inverse;
    bool bInverseDirty = true;
};

// What a surface draws from: texture, region and both forms of its rectangle.
struct tavTextureSelection
{
    CTAVTexture* pTexture = nullptr;
    tavUVRect UV;
    tINT32 iRegion = -1;
    tavRect PixelRect;
};

class CTAVDrawSurface
{
public:
    CTAVDrawSurface(tINT32 width, tINT32 height);
    virtual ~CTAVDrawSurface() {}

    CTAVDrawSurface(const CTAVDrawSurface&) = delete;
    CTAVDrawSurface& operator=(const CTAVDrawSurface&) = delete;

    // (0, width, 0, height).
    virtual tavRect getRect() const;
    virtual tINT32 getWidth() const { return m_iWidth; }
    virtual tINT32 getHeight() const { return m_iHeight; }
    // Window pixels to surface pixels, for a surface shown over the whole
    // screen.
    virtual tINT32 screenToSurfaceX(tINT32 x) const;
    virtual tINT32 screenToSurfaceY(tINT32 y) const;
    virtual void setSize(tINT32 width, tINT32 height);

    // Null does nothing.
    virtual void setMaterial(const tavGraphicsMaterial* material);
    // Each setter returns the colour before.
    virtual tavColorRGB setColorRGB(const tavColorRGB& colour);
    // Unclamped.
    virtual tavColorRGBA setColor(tFLOAT32 r, tFLOAT32 g, tFLOAT32 b, tFLOAT32 a);
    virtual tavColorRGBA setColor(const tavColorRGBA& colour);
    virtual tavColorRGB setColor(const tavColorRGB& colour);
    virtual void resetColor() { m_bColorSet = false; }
    virtual tavColorRGB getColorRGB() const;
    virtual tavColorRGB getColor() const;
    tavColorRGBA getColorRGBA() const { return m_Color; }
    bool isColorSet() const { return m_bColorSet; }

    // The texture rectangle.
    virtual tINT32 getRegion() const { return m_iRegion; }
    virtual CTAVTexture* getTexture() const { return m_pTexture; }
    // These need a selected texture and make the region -1.
    virtual void setTexturePixelRect(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom);
    virtual void setTextureUV(tFLOAT32 left, tFLOAT32 top, tFLOAT32 right, tFLOAT32 bottom);
    virtual void setTextureUV(const tFLOAT32* uv);
    // Only a region of the selected texture is taken.
    virtual void setRegion(tINT32 region);
    virtual void setTextureAndUV(CTAVTexture* texture, tFLOAT32 left, tFLOAT32 top, tFLOAT32 right, tFLOAT32 bottom);
    virtual void setTexture(CTAVTexture* texture, tINT32 region);
    virtual void clearTexture() { setTexture(nullptr, 0); }
    tavUVRect getUVRect() const { return m_UVRect; }
    tavRect getPixelRect() const { return m_PixelRect; }
    tavTextureSelection getTextureSelection() const;
    // Puts back a selection taken before, rectangles included.
    void setTextureSelection(const tavTextureSelection& selection);

    // The transform.
    virtual tavDisplayTransform getTransform() const;
    virtual void resetTransform();
    virtual void setTransform(const tavMatrix43& transform);
    virtual void setTranslation(const tavPoint2f& translation);
    virtual void translate(const tavPoint2f& delta);
    virtual void rotateX(tFLOAT32 angle);
    virtual void rotateY(tFLOAT32 angle);
    virtual void rotateZ(tFLOAT32 angle);
    virtual void scale(const tavPoint2f& factors);
    virtual void scaleUniform(tFLOAT32 factor);
    // Translates to (x0, y0); the scale is kept in the transform only.
    virtual void mapToRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1);
    virtual void mapToRect(const tavRect& rect);
    const tavMatrix43& getSurfaceTransform() const { return m_Transform; }

    // Pen and lines.
    virtual void moveTo(tINT32 x, tINT32 y);
    virtual void moveToPoint(const tavPoint2i& point) { moveTo(point.x, point.y); }
    virtual void drawLine(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1);
    virtual void drawLine(const tavPoint2i& from, const tavPoint2i& to) { drawLine(from.x, from.y, to.x, to.y); }
    // The base only moves the pen.
    virtual void lineTo(tINT32 x, tINT32 y) { moveTo(x, y); }
    virtual void lineTo(const tavPoint2i& point) { lineTo(point.x, point.y); }
    // Ends with the pen back at (x0, y0).
    virtual void drawRectOutline(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1);
    virtual void drawRectOutline(const tavPoint2i& from, const tavPoint2i& to);
    tavPoint2i getPen() const;

    // Fonts and text.
    virtual CTAVFont* setFont(CTAVFont* font);
    // A name that is not registered sets none.
    virtual CTAVFont* setFontByName(const std::string& name);
    virtual CTAVFont* getFont() const { return m_pFont; }
    // Also makes it the draw colour.
    virtual tavColorRGBA setTextColor(const tavColorRGBA& colour);
    // Leaves the draw colour.
    virtual tavColorRGB setTextColor(const tavColorRGB& colour);
    tavColorRGBA getTextColor() const { return m_TextColor; }
    // Nothing without a font. The font becomes the font manager's current
    // font while it draws, and the engine's colour becomes the text colour.
    virtual void drawTextLines(const std::vector<std::string>& lines, tINT32 x, tINT32 y,
                               const tavFontTextOptions& options);
    virtual void drawText(const char* text, tINT32 x, tINT32 y, const tavFontTextOptions& options);

    // Sprites, rectangles, quads, tiles and frames, all from the selected
    // texture rectangle.
    virtual void drawSquare(const tavPoint2i& centre, tINT32 size);
    virtual void drawSpriteAt(const tavPoint2i& point, tINT32 alignment);
    // At the selected rectangle's pixel size; alignment 0 centres, 1 puts
    // the top left, 2 the top right, 3 the bottom left, 4 the bottom right at
    // (x, y); other values act like 1.
    virtual void drawSprite(tINT32 x, tINT32 y, tINT32 alignment);
    // False, with nothing drawn, when the rectangle lies wholly outside the
    // clip rectangle; one that meets it is drawn whole.
    virtual bool drawRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1);
    virtual bool drawRect(const tavPoint2i& from, const tavPoint2i& to);
    virtual bool drawRect(const tavRect& rect);
    virtual bool drawRect();
    // Corners top-left, top-right, bottom-right, bottom-left. The base hands
    // the texture rectangle and the clip to the renderer.
    virtual void drawQuad(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3, tINT32 y3);
    virtual void drawTiledBetween(const tavPoint2i& from, const tavPoint2i& to);
    // Whole tiles of the selected rectangle from (x0, y0); the last row and
    // column may reach past (x1, y1).
    virtual void drawTiled(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1);
    virtual void drawTiledSurface() { drawTiled(0, 0, m_iWidth, m_iHeight); }
    // A nine-piece frame from the selected region R and the eight after it:
    // corners R, R+2, R+6, R+8, edges R+1, R+3, R+5, R+7, centre R+4. The
    // selected region is the last piece drawn afterwards.
    virtual void drawFrame(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, bool drawCentre);

    // Clipping.
    virtual void resetClipRect() { setClipRect(0, 0, m_iWidth, m_iHeight); }
    virtual void setClipRect(const tavRect& rect) { setClipRect(rect.left, rect.top, rect.right, rect.bottom); }
    virtual void setClipRect(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom);
    virtual tavRect getClipRect() const { return m_ClipRect; }
    // Whether the rectangle between the two corners (either order, edges
    // included) meets the clip rectangle.
    bool meetsClipRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1) const;

    virtual void updateDisplayTransform();

protected:
    // Replaces the transform and brings the display transform up to date.
    void replaceTransform(const tavMatrix43& transform);

    CTAVTexture* m_pTexture = nullptr;
    CTAVFont* m_pFont = nullptr;
    tavUVRect m_UVRect;
    tINT32 m_iRegion = -1;
    tavRect m_PixelRect;
    tavRect m_ClipRect;
    tavRect m_ViewportRect;
    tavColorRGBA m_ColorRGB;
    tavColorRGBA m_Color = tavColorRGBA::Black;
    tavColorRGBA m_TextColor;
    bool m_bColorSet = false;
    tINT32 m_PenX = 0;
    tINT32 m_PenY = 0;
    tavMatrix43 m_Transform;
    tavDisplayTransform m_DisplayTransform;
    tINT32 m_iWidth;
    tINT32 m_iHeight;
};

// A draw surface that renders into a texture of its own, made with it.
class CTAVTextureSurface : public CTAVDrawSurface
{
public:
    CTAVTextureSurface(tINT32 width, tINT32 height);
    ~CTAVTextureSurface() override;

    virtual CTAVTexture* getTargetTexture() const { return m_pTargetTexture; }

private:
    CTAVTexture* m_pTargetTexture;
};
