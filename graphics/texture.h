// A texture: one surface and a table of regions, the numbered
// sub-rectangles that sprites, glyphs, animation frames and GUI images are
// drawn from. Texture coordinates run 0..1 from the top left.
#pragma once

#include "core/gamecode/gameobject.h"
#include "core/tavlib/mathutils.h"
#include "domains/graphics/surface/tavsurface.h"

#include <vector>

// Left, top, right, bottom texture coordinates.
struct tavUVRect
{
    tFLOAT32 fLeft = 0.0f;
    tFLOAT32 fTop = 0.0f;
    tFLOAT32 fRight = 1.0f;
    tFLOAT32 fBottom = 1.0f;
};

struct tavTextureRegion
{
    tavUVRect UV;
    // The pixel size of the rectangle the region was made from.
    tUINT16 iWidth = 0;
    tUINT16 iHeight = 0;
};

// A game object, so that the engines' object lists can hold it; its frame
// operations are empty.
class CTAVTexture : public CGameObject
{
public:
    // The texture deletes the surface when it is destroyed, unless another
    // texture still uses it.
    explicit CTAVTexture(CTAVSurface* surface);
    ~CTAVTexture() override;

    CTAVTexture(const CTAVTexture&) = delete;
    CTAVTexture& operator=(const CTAVTexture&) = delete;

    // Makes the texture current in the renderer; nothing without a surface.
    virtual void bind();
    virtual void setWrapMode(tINT32 mode);
    virtual void setBlendMode(tINT32 mode);
    virtual bool hasSurface() const { return m_pSurface != nullptr; }
    virtual void upload(const tUINT8* pixels);

    virtual void clearRegions() { m_Regions.clear(); }
    // Each returns the new region's number.
    virtual tUINT32 addRegionUV(const tavUVRect& uv);
    // From pixel edges; the region's pixel size is x2 - x by y2 - y.
    virtual tUINT32 addRegion(tUINT32 x, tUINT32 y, tUINT32 x2, tUINT32 y2);
    // These return the number of the first new region.
    virtual tUINT32 createQuarterRegions() { return createRegionsByCount(2, 2); }
    virtual tUINT32 createRegionsByCount(tUINT32 regionsOnWidth, tUINT32 regionsOnHeight);
    virtual tUINT32 createRegionsBySize(tUINT32 w, tUINT32 h);

    virtual bool hasAlpha() const { return m_bHasAlpha; }
    void setHasAlpha(bool hasAlpha) { m_bHasAlpha = hasAlpha; }

    virtual tUINT32 getUVPixelWidth(const tavUVRect& uv) const;
    virtual tUINT32 getUVPixelHeight(const tavUVRect& uv) const;
    virtual tavPoint2i getUVPixelSize(const tavUVRect& uv) const;
    // 0 for a number not below the region count.
    virtual tUINT32 getRegionPixelWidth(tUINT32 region) const;
    virtual tUINT32 getRegionPixelHeight(tUINT32 region) const;
    virtual tavPoint2i getRegionPixelSize(tUINT32 region) const;
    virtual tavRect getRegionPixelRect(tUINT32 region) const;
    virtual CTAVTexture* getTextureForRegion(tUINT32 region) { return this; }
    virtual tUINT32 getWidth() const;
    virtual tUINT32 getHeight() const;
    virtual tUINT32 getNumRegions() const { return static_cast<tUINT32>(m_Regions.size()); }
    // The region's coordinates moved half a texel inward, so that filtering
    // never reaches the neighbouring region; empty for a number past the regions.
    virtual tavUVRect getRegionUV(tUINT32 region) const;
    virtual tUINT8* getPixels() const;
    virtual bool getImage(tavImageData& out) const;

    CTAVSurface* getSurface() const { return m_pSurface; }
    // The region as stored, without the half-texel inset.
    const tavTextureRegion& getRegion(tUINT32 region) const { return m_Regions[region]; }

private:
    // Rows of cells from the top left; the number of the first new region.
    tUINT32 addRegionGrid(tUINT32 columns, tUINT32 rows, tUINT32 cellWidth, tUINT32 cellHeight);
    // False, with one warning per texture, for a number past the regions.
    bool hasRegion(tUINT32 region) const;
    CTAVSurface* m_pSurface;
    std::vector<tavTextureRegion> m_Regions;
    bool m_bHasAlpha = false;
    mutable bool m_bWarnedOfRegion = false;
};
