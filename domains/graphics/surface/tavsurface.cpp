/*
 * Stores a texture's pixels in main memory, as its own copy or as the caller's block, and lends
 * them out. getImage() gives a view that is valid only while the block lives. lock() and unlock()
 * count their calls in m_Lock; lock() supplies a buffer of matching size but copies no surface
 * pixels into it.
 */
#include "domains/graphics/surface/tavsurface.h"

#include "core/helpers/tavlog.h"

#include <new>

CTAVSurface::CTAVSurface(const tavImageData& image, tINT32 property)
    : m_iWidth(image.pPixels ? image.iWidth : 0), m_iHeight(image.pPixels ? image.iHeight : 0),
      m_iFormat(image.iFormat), m_iProperty(property), m_pPixels(nullptr),
      m_iBlendMode(initialBlendMode(image.iFormat)), m_bOwnsPixels(false)
{
    // An image without pixels makes a 0 x 0 surface. allocate() returns a one-byte block even
    // then, so m_pPixels is not null.
    tavImageData copy(m_iFormat);
    if (!copy.allocate(m_iWidth, m_iHeight, m_iFormat))
    {
        m_iWidth = 0;
        m_iHeight = 0;
        return;
    }
    if (image.pPixels)
        tavMemcpy(copy.pPixels, image.pPixels, static_cast<size_t>(copy.iStride) * copy.iHeight);
    // The surface takes the block over from the record.
    m_pPixels = copy.pPixels;
    // Without this the record's destructor would free the block the surface now holds.
    copy.bOwnsPixels = 0;
    m_bOwnsPixels = true;
}

CTAVSurface::CTAVSurface(tUINT32 width, tUINT32 height, tUINT32 format, tUINT8* pixels, tINT32 property)
    : m_iWidth(width), m_iHeight(height), m_iFormat(format), m_iProperty(property), m_pPixels(pixels),
      m_iBlendMode(initialBlendMode(format)), m_bOwnsPixels(false)
{
}

CTAVSurface::~CTAVSurface()
{
    if (m_bOwnsPixels)
        delete[] m_pPixels;
}

tINT32 CTAVSurface::initialBlendMode(tUINT32 format)
{
    return format == tavImageData::eRGBA ? 3 : 0;
}

tINT32 CTAVSurface::setBlendMode(tINT32 mode)
{
    tINT32 before = m_iBlendMode;
    m_iBlendMode = mode;
    return before;
}

bool CTAVSurface::getImage(tavImageData& out) const
{
    if (!m_pPixels)
        return false;
    // Frees a block that out owns before its pointer is overwritten.
    out.release();
    out.iWidth = m_iWidth;
    out.iHeight = m_iHeight;
    out.iFormat = m_iFormat;
    out.pPixels = m_pPixels;
    out.iStride = m_iWidth * tavImageData::bytesPerPixel(m_iFormat);
    out.bOwnsPixels = 0;
    return true;
}

bool CTAVSurface::lock(tavImageData& image)
{
    m_Lock.lock();
    // A buffer that already fits is kept with its contents. Otherwise it is released first,
    // because allocate() does not free an earlier block.
    bool fits = image.pPixels && image.iWidth == m_iWidth && image.iHeight == m_iHeight &&
                image.iFormat == m_iFormat;
    if (!fits)
    {
        image.release();
        image.allocate(m_iWidth, m_iHeight, m_iFormat);
    }
    return true;
}

bool CTAVSurface::unlock(tavImageData& image)
{
    if (m_Lock.getCount() == 0)
    {
        // A misuse the program survives: logged like an assertion, no halt.
        TAV_LOG(eLogError, "m_Lock.getCount()");
        tavDebugBreak();
        return false;
    }
    return m_Lock.unlock() == 1;
}
