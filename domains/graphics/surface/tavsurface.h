// The pixel store behind a texture. The base keeps everything in main memory
// and renders nothing; the renderer's surfaces derive from it.
#pragma once

#include "core/memory/memory.h"
#include "domains/graphics/surface/imagedata.h"

class CTAVSurface
{
public:
    // Copies the image's pixels (its rows taken as packed); the surface
    // frees its copy.
    CTAVSurface(const tavImageData& image, tINT32 property);
    // Keeps the caller's pixels, which stay the caller's.
    CTAVSurface(tUINT32 width, tUINT32 height, tUINT32 format, tUINT8* pixels, tINT32 property);
    virtual ~CTAVSurface();

    CTAVSurface(const CTAVSurface&) = delete;
    CTAVSurface& operator=(const CTAVSurface&) = delete;

    virtual void bind() {}
    virtual void setWrapMode(tINT32 mode) { m_iWrapMode = mode; }
    // Returns the mode before.
    virtual tINT32 setBlendMode(tINT32 mode);
    virtual tINT32 getBlendMode() const { return m_iBlendMode; }
    virtual tUINT8* getPixels() const { return m_pPixels; }
    // A non-owning view of the pixels; false, with out untouched, without any.
    virtual bool getImage(tavImageData& out) const;
    virtual void upload(const tUINT8* pixels) {}
    // Gives the image a buffer of the surface's size and format.
    virtual bool lock(tavImageData& image);
    // True when the last lock went; a call without a lock is a misuse.
    virtual bool unlock(tavImageData& image);
    virtual tUINT32 getWidth() const { return m_iWidth; }
    virtual tUINT32 getHeight() const { return m_iHeight; }

    tUINT32 getFormat() const { return m_iFormat; }
    tINT32 getProperty() const { return m_iProperty; }
    tINT32 getWrapMode() const { return m_iWrapMode; }
    tINT32 getLockCount() const { return m_Lock.getCount(); }

protected:
    tUINT32 m_iWidth;
    tUINT32 m_iHeight;
    tUINT32 m_iFormat;
    tINT32 m_iProperty;
    tUINT8* m_pPixels;
    tavLockCounter m_Lock;
    // 0 decal, 1 blend, 2 modulate, 3 replace.
    tINT32 m_iBlendMode;
    tINT32 m_iWrapMode = 0;

private:
    static tINT32 initialBlendMode(tUINT32 format);

    // Set when the pixels are the surface's own copy.
    bool m_bOwnsPixels;
};
