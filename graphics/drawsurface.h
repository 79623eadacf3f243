// Interim declaration of the draw surface and its manager: the state and
// the operations the GUI uses, until the draw-surface module lands with the
// full classes. This base computes nothing and emits nothing.
#pragma once

#include "core/tavlib/mathutils.h"
#include "graphics/gfx_colors.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/texture.h"

#include <string>

class CTAVDrawSurface
{
public:
    CTAVDrawSurface(tINT32 width, tINT32 height) : m_iWidth(width), m_iHeight(height) { resetClipRect(); }
    virtual ~CTAVDrawSurface() {}

    virtual tINT32 getWidth() { return m_iWidth; }
    virtual tINT32 getHeight() { return m_iHeight; }

    virtual void setTexture(CTAVTexture* texture, tINT32 region)
    {
        m_pTexture = texture;
        setRegion(region);
    }
    virtual void setRegion(tINT32 region)
    {
        if (m_pTexture && static_cast<tUINT32>(region) < m_pTexture->getNumRegions())
            m_iRegion = region;
    }
    virtual CTAVTexture* getTexture() { return m_pTexture; }
    virtual tINT32 getRegion() { return m_iRegion; }

    virtual void setColor(tavColorRGBA& previous, const tavColorRGBA& colour)
    {
        previous = m_Color;
        m_Color = colour;
    }
    virtual void setColor(tavColorRGB& previous, const tavColorRGB& colour)
    {
        previous = tavColorRGB(m_Color.r, m_Color.g, m_Color.b);
        m_Color = tavColorRGBA(colour);
    }
    virtual void getColor(tavColorRGB& out) { out = tavColorRGB(m_Color.r, m_Color.g, m_Color.b); }
    virtual void setTextColor(tavColorRGBA& previous, const tavColorRGBA& colour)
    {
        previous = m_TextColor;
        m_TextColor = colour;
        tavColorRGBA ignored;
        setColor(ignored, colour);
    }

    virtual CTAVFont* setFont(CTAVFont* font)
    {
        CTAVFont* previous = m_pFont;
        m_pFont = font;
        return previous;
    }
    virtual CTAVFont* getFont() { return m_pFont; }

    virtual void drawSpriteAt(const tavPoint2i& point, tINT32 alignment) {}
    virtual bool drawRect(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1) { return true; }
    virtual bool drawRect(const tavRect& rect) { return drawRect(rect.left, rect.top, rect.right, rect.bottom); }
    virtual void drawTiled(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1) {}
    virtual void drawFrame(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 drawCentre) {}
    virtual void drawText(const char* text, tINT32 x, tINT32 y, const tavFontTextOptions& options) {}
    virtual void drawTextLines(const std::vector<std::string>& lines, tINT32 x, tINT32 y,
                               const tavFontTextOptions& options)
    {
    }

    virtual void resetClipRect() { setClipRect(0, 0, m_iWidth, m_iHeight); }
    virtual void setClipRect(const tavRect& rect) { m_ClipRect = rect; }
    virtual void setClipRect(tINT32 left, tINT32 top, tINT32 right, tINT32 bottom)
    {
        m_ClipRect.left = left;
        m_ClipRect.right = right;
        m_ClipRect.top = top;
        m_ClipRect.bottom = bottom;
    }
    virtual void getClipRect(tavRect& out) { out = m_ClipRect; }

protected:
    CTAVTexture* m_pTexture = nullptr;
    CTAVFont* m_pFont = nullptr;
    tINT32 m_iRegion = -1;
    tavRect m_ClipRect;
    tavColorRGBA m_Color = tavColorRGBA::Black;
    tavColorRGBA m_TextColor = tavColorRGBA::White;
    tINT32 m_iWidth;
    tINT32 m_iHeight;
};

class CTAVDrawSurfaceManager
{
public:
    virtual ~CTAVDrawSurfaceManager() { delete m_pDisplay; }
    static CTAVDrawSurfaceManager* get()
    {
        if (!s_pInstance)
            s_pInstance = new CTAVDrawSurfaceManager();
        return s_pInstance;
    }
    static void destroy()
    {
        delete s_pInstance;
        s_pInstance = nullptr;
    }
    virtual CTAVDrawSurface* createDisplaySurface(tINT32 width, tINT32 height)
    {
        TAV_ASSERT(m_pDisplay == nullptr);
        m_pDisplay = new CTAVDrawSurface(width, height);
        return m_pDisplay;
    }
    virtual CTAVDrawSurface* getDisplaySurface() { return m_pDisplay; }

private:
    CTAVDrawSurface* m_pDisplay = nullptr;
    static inline CTAVDrawSurfaceManager* s_pInstance = nullptr;
};
