/*
 * Wraps a surface as a texture and keeps a numbered list of regions, the sub-rectangles that
 * sprites and frames are drawn from. Surface operations are passed on, and without a surface they
 * do nothing or return zero, null or false. Regions are added by UV, by pixel edges or as a grid,
 * each stored with its UV rectangle and a 16-bit pixel size. Lookups take the region number, and
 * the UV handed out is pulled in by half a texel on each side.
 */
#include "graphics/texture.h"

#include "core/helpers/tavlog.h"
#include "graphics/texture_manager.h"

namespace
{
tFLOAT32 fraction(tUINT32 pixels, tUINT32 size)
{
    return size ? static_cast<tFLOAT32>(pixels) / static_cast<tFLOAT32>(size) : 0.0f;
}

// Truncates toward zero, kept within what a region's pixel size can hold.
tUINT16 pixelSize(tFLOAT32 extent)
{
    // Negated so that NaN also ends here; converting NaN or a value out of range to an integer is
    // undefined.
    if (!(extent > 0.0f))
        return 0;
    return extent >= 65535.0f ? 65535 : static_cast<tUINT16>(extent);
}

tFLOAT32 halfTexel(tUINT32 size)
{
    return size ? 0.5f / static_cast<tFLOAT32>(size) : 0.0f;
}

tUINT32 truncatedPixels(tFLOAT32 extent)
{
    return extent > 0.0f ? static_cast<tUINT32>(extent) : 0;
}
} // namespace

CTAVTexture::CTAVTexture(CTAVSurface* surface) : m_pSurface(surface) {}

CTAVTexture::~CTAVTexture()
{
    CTAVTextureManager* manager = CTAVTextureManager::existing();
    // The surface is deleted here unless the manager reports it as still shared. Without a
    // manager, this texture is taken as the only user.
    bool shared = manager && manager->releaseTexture(this);
    if (!shared)
        delete m_pSurface;
}

void CTAVTexture::bind()
{
    if (m_pSurface)
        m_pSurface->bind();
}

void CTAVTexture::setWrapMode(tINT32 mode)
{
    if (m_pSurface)
        m_pSurface->setWrapMode(mode);
}

void CTAVTexture::setBlendMode(tINT32 mode)
{
    if (m_pSurface)
        m_pSurface->setBlendMode(mode);
}

void CTAVTexture::upload(const tUINT8* pixels)
{
    if (m_pSurface)
        m_pSurface->upload(pixels);
}

// The pixel size is fixed from the surface's size at this moment: U from 0.25 to 0.75 on 256
// pixels gives 128. An inverted rectangle keeps its UV but gets size 0.
tUINT32 CTAVTexture::addRegionUV(const tavUVRect& uv)
{
    tavTextureRegion region;
    region.UV = uv;
    region.iWidth = pixelSize((uv.fRight - uv.fLeft) * static_cast<tFLOAT32>(getWidth()));
    region.iHeight = pixelSize((uv.fBottom - uv.fTop) * static_cast<tFLOAT32>(getHeight()));
    m_Regions.push_back(region);
    return getNumRegions() - 1;
}

tUINT32 CTAVTexture::addRegion(tUINT32 x, tUINT32 y, tUINT32 x2, tUINT32 y2)
{
    // Edges from a file: a region of 65536 or more pixels, or inverted, is
    // kept empty so that region numbers stay as the file counts them.
    if (x2 < x || y2 < y || x2 - x >= 65536 || y2 - y >= 65536)
    {
        TAV_LOG(eLogWarn, "A region (%u, %u, %u, %u) is not a region of at most 65535 pixels a side; it is left empty",
                x, y, x2, y2);
        x2 = x = y2 = y = 0;
    }
    tUINT32 w = getWidth();
    tUINT32 h = getHeight();
    tavTextureRegion region;
    // The right and bottom edges are exclusive: (0, 0, 32, 16) on a 64 by 64 surface gives UV (0,
    // 0, 0.5, 0.25) and a size of 32 by 16.
    region.UV.fLeft = fraction(x, w);
    region.UV.fTop = fraction(y, h);
    region.UV.fRight = fraction(x2, w);
    region.UV.fBottom = fraction(y2, h);
    region.iWidth = static_cast<tUINT16>(x2 - x);
    region.iHeight = static_cast<tUINT16>(y2 - y);
    m_Regions.push_back(region);
    return getNumRegions() - 1;
}

tUINT32 CTAVTexture::createRegionsByCount(tUINT32 regionsOnWidth, tUINT32 regionsOnHeight)
{
    if (!regionsOnWidth || !regionsOnHeight)
    {
        TAV_LOG(eLogWarn, "A grid of %ux%u regions has none; no region is made", regionsOnWidth, regionsOnHeight);
        // The number returned is the one the next added region will get, so it names no region
        // yet.
        return getNumRegions();
    }
    // Division truncates: 3 columns on 100 pixels are 33 wide and leave the last pixel column
    // unused. More columns than pixels make the cell width 0, and each cell is then added as an
    // empty region.
    return addRegionGrid(regionsOnWidth, regionsOnHeight, getWidth() / regionsOnWidth, getHeight() / regionsOnHeight);
}

tUINT32 CTAVTexture::createRegionsBySize(tUINT32 w, tUINT32 h)
{
    if (!w || !h)
    {
        TAV_LOG(eLogWarn, "Regions of %ux%u pixels are empty; no region is made", w, h);
        return getNumRegions();
    }
    // Only whole cells count: 100 pixels hold three cells of 32. A cell larger than the surface
    // gives no regions and no warning.
    return addRegionGrid(getWidth() / w, getHeight() / h, w, h);
}

tUINT32 CTAVTexture::addRegionGrid(tUINT32 columns, tUINT32 rows, tUINT32 cellWidth, tUINT32 cellHeight)
{
    tUINT32 first = getNumRegions();
    // Each cell keeps its last column and row free of the next cell's pixels.
    for (tUINT32 row = 0; row < rows; ++row)
    {
        for (tUINT32 column = 0; column < columns; ++column)
        {
            tUINT32 x = column * cellWidth;
            tUINT32 y = row * cellHeight;
            // Regions are numbered row by row, so a cell is first + row * columns + column. With
            // cells of 32, column 1 of row 0 spans 32 to 63 and is 31 pixels wide. A cell size of
            // 0 wraps the far edge to a huge value, which addRegion turns into an empty region.
            addRegion(x, y, x + cellWidth - 1, y + cellHeight - 1);
        }
    }
    return first;
}

tUINT32 CTAVTexture::getUVPixelWidth(const tavUVRect& uv) const
{
    return truncatedPixels(static_cast<tFLOAT32>(getWidth()) * (uv.fRight - uv.fLeft));
}

tUINT32 CTAVTexture::getUVPixelHeight(const tavUVRect& uv) const
{
    return truncatedPixels(static_cast<tFLOAT32>(getHeight()) * (uv.fBottom - uv.fTop));
}

tavPoint2i CTAVTexture::getUVPixelSize(const tavUVRect& uv) const
{
    tavPoint2i size;
    size.x = static_cast<tINT32>(getUVPixelWidth(uv));
    size.y = static_cast<tINT32>(getUVPixelHeight(uv));
    return size;
}

// An unknown region answers 0 without the warning that hasRegion gives.
tUINT32 CTAVTexture::getRegionPixelWidth(tUINT32 region) const
{
    return region < getNumRegions() ? m_Regions[region].iWidth : 0;
}

tUINT32 CTAVTexture::getRegionPixelHeight(tUINT32 region) const
{
    return region < getNumRegions() ? m_Regions[region].iHeight : 0;
}

tavPoint2i CTAVTexture::getRegionPixelSize(tUINT32 region) const
{
    tavPoint2i size;
    size.x = static_cast<tINT32>(getRegionPixelWidth(region));
    size.y = static_cast<tINT32>(getRegionPixelHeight(region));
    return size;
}

tavRect CTAVTexture::getRegionPixelRect(tUINT32 region) const
{
    if (!hasRegion(region))
        return tavRect{0, 0, 0, 0};
    tavUVRect uv = getRegionUV(region);
    tavRect rect;
    // The half texel that getRegionUV adds puts the product mid-pixel, so rounding cannot drop it
    // to the pixel before: left edge 3 comes back as 3.5 and truncates to 3.
    rect.left = static_cast<tINT32>(truncatedPixels(static_cast<tFLOAT32>(getWidth()) * uv.fLeft));
    rect.top = static_cast<tINT32>(truncatedPixels(static_cast<tFLOAT32>(getHeight()) * uv.fTop));
    // Built from the stored size, since the inset right edge would truncate to one pixel short.
    rect.right = rect.left + m_Regions[region].iWidth;
    rect.bottom = rect.top + m_Regions[region].iHeight;
    return rect;
}

tUINT32 CTAVTexture::getWidth() const
{
    return m_pSurface ? m_pSurface->getWidth() : 0;
}

tUINT32 CTAVTexture::getHeight() const
{
    return m_pSurface ? m_pSurface->getHeight() : 0;
}

bool CTAVTexture::hasRegion(tUINT32 region) const
{
    if (region < getNumRegions())
        return true;
    // Region numbers come from designs and animations: said once, drawn empty.
    if (!m_bWarnedOfRegion)
        TAV_LOG(eLogWarn, "Region %u asked of a texture of %u regions; it is drawn empty", region, getNumRegions());
    // One flag serves the whole texture, so after the first bad number other bad numbers are
    // silent too.
    m_bWarnedOfRegion = true;
    return false;
}

tavUVRect CTAVTexture::getRegionUV(tUINT32 region) const
{
    if (!hasRegion(region))
        return tavUVRect{0.0f, 0.0f, 0.0f, 0.0f};
    // The inset keeps filtered sampling at the edges from blending in neighbouring texels. A
    // region from 0 to 32 on 64 pixels runs from 0.0078125 to 0.4921875. It is applied to a copy,
    // so the stored UV stays exact.
    tFLOAT32 halfU = halfTexel(getWidth());
    tFLOAT32 halfV = halfTexel(getHeight());
    tavUVRect uv = m_Regions[region].UV;
    uv.fLeft += halfU;
    uv.fTop += halfV;
    uv.fRight -= halfU;
    uv.fBottom -= halfV;
    return uv;
}

tUINT8* CTAVTexture::getPixels() const
{
    return m_pSurface ? m_pSurface->getPixels() : nullptr;
}

bool CTAVTexture::getImage(tavImageData& out) const
{
    return m_pSurface ? m_pSurface->getImage(out) : false;
}
