// Interim declaration of the texture and its manager: the subset the GUI
// uses, until the texture module lands with the full classes.
#pragma once

#include "core/gamecode/gameobject.h"
#include "core/tavlib/mathutils.h"

#include <vector>

class CTAVTexture : public CGameHandler
{
public:
    CTAVTexture(tUINT32 width, tUINT32 height) : m_iWidth(width), m_iHeight(height) {}

    virtual tUINT32 addRegion(tINT32 x, tINT32 y, tINT32 x2, tINT32 y2)
    {
        tavRect rect;
        rect.left = x;
        rect.right = x2;
        rect.top = y;
        rect.bottom = y2;
        m_Regions.push_back(rect);
        return static_cast<tUINT32>(m_Regions.size() - 1);
    }
    virtual tINT32 getRegionPixelWidth(tUINT32 region) const
    {
        return region < getNumRegions() ? m_Regions[region].right - m_Regions[region].left : 0;
    }
    virtual tINT32 getRegionPixelHeight(tUINT32 region) const
    {
        return region < getNumRegions() ? m_Regions[region].bottom - m_Regions[region].top : 0;
    }
    virtual void getRegionPixelSize(tUINT32 region, tavPoint2i& out) const
    {
        out.x = getRegionPixelWidth(region);
        out.y = getRegionPixelHeight(region);
    }
    virtual tUINT32 getNumRegions() const { return static_cast<tUINT32>(m_Regions.size()); }
    virtual tUINT32 getWidth() const { return m_iWidth; }
    virtual tUINT32 getHeight() const { return m_iHeight; }

private:
    tUINT32 m_iWidth;
    tUINT32 m_iHeight;
    std::vector<tavRect> m_Regions;
};

class CTAVTextureManager
{
public:
    virtual ~CTAVTextureManager() {}
    static CTAVTextureManager* get()
    {
        if (!s_pInstance)
            s_pInstance = new CTAVTextureManager();
        return s_pInstance;
    }
    static void destroy()
    {
        delete s_pInstance;
        s_pInstance = nullptr;
    }
    // The base manager reads no picture files.
    virtual CTAVTexture* loadTextureByName(const char* name, tINT32 flags) { return nullptr; }

private:
    static inline CTAVTextureManager* s_pInstance = nullptr;
};
