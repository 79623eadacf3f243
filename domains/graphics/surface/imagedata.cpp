/*
 * Allocates image records, flips their rows, converts between RGB and RGBA, and reads or writes
 * single pixels. allocate() sets size, stride and ownership together, and release() frees the
 * block only when bOwnsPixels is set. pixelAt() makes no range check, so the copying loops stay
 * within the image sizes, while getPixel() and setPixel() test their coordinates first.
 */
#include "domains/graphics/surface/imagedata.h"

#include "core/helpers/tavlog.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace
{
// Truncates; the fields are public, so a component may lie outside 0..1.
tUINT8 toByte(tFLOAT32 component)
{
    // A component of 0.5 gives 127.5 and is stored as 127.
    return static_cast<tUINT8>(tavClampUnit(component) * 255.0f);
}
} // namespace

tavImageData::tavImageData(tUINT32 format)
    : iWidth(0), iHeight(0), iFormat(format), pPixels(nullptr), iStride(0), bOwnsPixels(0)
{
}

tavImageData::tavImageData(tUINT32 width, tUINT32 height, tUINT32 format, tUINT32 stride, tUINT8* pixels)
    : iWidth(width), iHeight(height), iFormat(format), pPixels(pixels), iStride(stride), bOwnsPixels(0)
{
}

tavImageData::tavImageData(tUINT32 width, tUINT32 height, tUINT32 format) : tavImageData(format)
{
    // The delegated constructor has already emptied the record, so a refused size leaves it 0 x 0
    // with null pixels.
    allocate(width, height, format);
}

tavImageData::~tavImageData()
{
    release();
}

tUINT8* tavImageData::allocate(tUINT32 width, tUINT32 height, tUINT32 format)
{
    // Sizes come from files: a stride or block that does not fit 32 bits is
    // refused rather than wrapped round to a small block.
    tUINT64 stride = static_cast<tUINT64>(width) * bytesPerPixel(format);
    // Once the stride fits 32 bits this product cannot overflow 64. A 3 x 2 RGB image has a stride
    // of 9 and takes 18 bytes.
    tUINT64 bytes = stride * height;
    if (stride > UINT32_MAX || bytes > UINT32_MAX)
        return nullptr;
    // An image of no size still gets one byte, so a null return means failure and nothing else.
    tUINT8* pixels = new (std::nothrow) tUINT8[bytes ? bytes : 1];
    if (!pixels)
        return nullptr;
    // The fields change only once the block exists; a refused size leaves them as they were.
    iWidth = width;
    iHeight = height;
    iFormat = format;
    iStride = static_cast<tUINT32>(stride);
    pPixels = pixels;
    bOwnsPixels = 1;
    return pPixels;
}

void tavImageData::release()
{
    if (bOwnsPixels)
        delete[] pPixels;
    // Cleared so that a second release() does nothing. The size fields keep their values.
    pPixels = nullptr;
    bOwnsPixels = 0;
}

void tavImageData::flipRows()
{
    // Rows are swapped in pairs from the outside in, padding included. With a height of 5, rows 0
    // and 4 and rows 1 and 3 change places, and row 2 stays.
    for (tUINT32 i = 0; i < iHeight / 2; ++i)
    {
        tUINT8* top = pPixels + i * iStride;
        tUINT8* bottom = pPixels + (iHeight - 1 - i) * iStride;
        for (tUINT32 k = 0; k < iStride; ++k)
        {
            tUINT8 swapped = top[k];
            top[k] = bottom[k];
            bottom[k] = swapped;
        }
    }
}

void tavImageData::copyConvert(const tavImageData& source)
{
    // This record must already have pixels and be at least as large as the source. The strides may
    // differ, as each side finds its own rows.
    for (tUINT32 y = 0; y < source.iHeight; ++y)
    {
        for (tUINT32 x = 0; x < source.iWidth; ++x)
        {
            const tUINT8* from = source.pixelAt(x, y);
            tUINT8* to = pixelAt(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // An RGB source has no fourth byte to read, so its pixels become opaque.
            if (hasAlpha())
                to[3] = source.hasAlpha() ? from[3] : 255;
        }
    }
}

void tavImageData::setAlphaFrom(const tavImageData& alpha)
{
    TAV_ASSERT(iFormat == eRGBA);
    TAV_ASSERT(iWidth == alpha.iWidth);
    TAV_ASSERT(iHeight == alpha.iHeight);
    for (tUINT32 y = 0; y < iHeight; ++y)
    {
        for (tUINT32 x = 0; x < iWidth; ++x)
            pixelAt(x, y)[3] = alpha.pixelAt(x, y)[0];
    }
}

tavImageData& tavImageData::merge(const tavImageData& opaque, const tavImageData& alpha)
{
    TAV_ASSERT(opaque.iWidth == alpha.iWidth);
    TAV_ASSERT(opaque.iHeight == alpha.iHeight);
    if (!allocate(opaque.iWidth, opaque.iHeight, eRGBA))
        return *this;
    // The colour goes first: copyConvert() writes the alpha byte too and would undo
    // setAlphaFrom().
    copyConvert(opaque);
    setAlphaFrom(alpha);
    return *this;
}

bool tavImageData::getPixel(tavColorRGBA& out, tINT32 x, tINT32 y) const
{
    if (x < 0 || y < 0 || static_cast<tUINT32>(x) >= iWidth || static_cast<tUINT32>(y) >= iHeight)
        return false;
    const tUINT8* pixel = pixelAt(x, y);
    out.r = pixel[0] / 255.0f;
    out.g = pixel[1] / 255.0f;
    out.b = pixel[2] / 255.0f;
    out.a = (hasAlpha() ? pixel[3] : 255) / 255.0f;
    return true;
}

bool tavImageData::setPixel(const tavColorRGBA& colour, tINT32 x, tINT32 y)
{
    if (x < 0 || y < 0 || static_cast<tUINT32>(x) >= iWidth || static_cast<tUINT32>(y) >= iHeight)
        return false;
    tUINT8* pixel = pixelAt(x, y);
    pixel[0] = toByte(colour.r);
    pixel[1] = toByte(colour.g);
    pixel[2] = toByte(colour.b);
    if (hasAlpha())
        pixel[3] = toByte(colour.a);
    return true;
}
