// A decoded picture: rows of 8-bit RGB or RGBA pixels, top row first. A
// record that allocated its pixels frees them; one that wraps someone else's
// pixels never does. Records are not copied, so a block has one owner.
#pragma once

#include "core/tavlib/types.h"
#include "graphics/gfx_colors.h"

struct tavImageData
{
    enum tFormat
    {
        eRGB = 0,
        eRGBA = 1
    };

    // Empty: no size, no pixels.
    explicit tavImageData(tUINT32 format = eRGB);
    // Wraps the caller's pixels without owning them.
    tavImageData(tUINT32 width, tUINT32 height, tUINT32 format, tUINT32 stride, tUINT8* pixels);
    // Allocates (contents undefined).
    tavImageData(tUINT32 width, tUINT32 height, tUINT32 format);
    ~tavImageData();

    tavImageData(const tavImageData&) = delete;
    tavImageData& operator=(const tavImageData&) = delete;

    // Callers allocate only into empty records: an earlier block is not freed.
    // Returns null, leaving the record empty, when the size does not fit in
    // memory.
    tUINT8* allocate(tUINT32 width, tUINT32 height, tUINT32 format);
    void release();

    void flipRows();
    // Copies the source's pixels into this record, converting the format.
    void copyConvert(const tavImageData& source);
    // Sets this RGBA image's alpha from the first byte of each alpha pixel.
    void setAlphaFrom(const tavImageData& alpha);
    // Becomes an RGBA image: colour from opaque, alpha from alpha.
    tavImageData& merge(const tavImageData& opaque, const tavImageData& alpha);

    bool getPixel(tavColorRGBA& out, tINT32 x, tINT32 y) const;
    bool setPixel(const tavColorRGBA& colour, tINT32 x, tINT32 y);

    bool hasAlpha() const { return iFormat == eRGBA; }
    tUINT32 bytesPerPixel() const { return bytesPerPixel(iFormat); }
    static tUINT32 bytesPerPixel(tUINT32 format) { return format == eRGBA ? 4 : 3; }
    tUINT8* pixelAt(tUINT32 x, tUINT32 y) const { return pPixels + y * iStride + x * bytesPerPixel(); }

    tUINT32 iWidth;
    tUINT32 iHeight;
    tUINT32 iFormat;
    tUINT8* pPixels;
    tUINT32 iStride;
    tUINT32 bOwnsPixels;
};
