/*
 * Turns picture files into textures the renderer can draw. A load decodes the picture, shows it to
 * the callback, pads it to power-of-two sides where needed, copies the pixels into a surface,
 * wraps that in a texture and then adds the regions. The picture's own width and height travel
 * along this whole path, because regions are checked against the picture and not against the
 * padded surface. The manager's creation also hands the device's size limit to the image loader,
 * so it has to come before loads that rely on that limit.
 */
#include "drivers/common/opengl/ogltexture_manager.h"

#include "drivers/common/opengl/gldevice.h"
#include "drivers/common/opengl/ogltexture.h"

#include "core/tavlib/singleton.h"
#include "filesystem/baseio.h"
#include "utils/imagelib/imageloader.h"

#include <cstring>
#include <new>

namespace
{
// The count is a 16-bit number at byte 4, so the records start at byte 6; each holds four 32-bit
// numbers.
const tUINT32 kRegionCountOffset = 4;
const tUINT32 kRegionRecordBytes = 16;
const tUINT32 kLargestRegionSide = 65535;

// The TGA is tried only when the PNG does not load, so the PNG wins where both exist.
bool loadPicture(tavImageData& image, const std::string& name)
{
    return CImageLoader::get()->load(image, name + ".dat.png") || CImageLoader::get()->load(image, name + ".dat.tga");
}

// A side that rounding up leaves unchanged is a power of two: 256 stays 256, while 300 becomes
// 512.
bool isPowerOfTwo(tUINT32 value)
{
    return tavNextPowerOfTwo(value) == value;
}

// A record that would make a region of negative or oversized extent, or one
// reaching past the picture: its texture coordinates would be far outside
// 0..1 and its pixel corners past what a pixel number can hold.
bool badRecord(tUINT32 x, tUINT32 y, tUINT32 x2, tUINT32 y2, tUINT32 width, tUINT32 height)
{
    // The values are unsigned, so the order of the tests matters: with x = 4294967295 and x2 = 5
    // the difference would wrap to 6 and look valid if x2 < x were not tested. An edge lying
    // exactly on the picture's border (x2 == width) is accepted.
    return x2 < x || y2 < y || x2 - x > kLargestRegionSide || y2 - y > kLargestRegionSide || x2 > width ||
           y2 > height;
}
} // namespace

CTAVOpenGLTextureManager* CTAVOpenGLTextureManager::create()
{
    if (existing())
    {
        TAV_WARN_RECREATE("CTAVOpenGLTextureManager");
        return static_cast<CTAVOpenGLTextureManager*>(existing());
    }
    CTAVOpenGLTextureManager* manager = new CTAVOpenGLTextureManager();
    CTAVTextureManager::create(manager);
    manager->init();
    // No picture may be larger than the driver can hold (without a context
    // the value stays 0 and the loader keeps its own bound).
    GLint largest = 0;
    tavGLDevice().getIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    CImageLoader::get()->setLargestSide(largest > 0 ? static_cast<tUINT32>(largest) : 0);
    return manager;
}

CTAVSurface* CTAVOpenGLTextureManager::createSurface(const tavImageData* image, tINT32 property)
{
    if (!image)
        return nullptr;
    tUINT32 width = image->pPixels ? image->iWidth : 0;
    tUINT32 height = image->pPixels ? image->iHeight : 0;
    try
    {
        // The surface copies the pixels, which can exhaust memory; the caller then gets null, as
        // it does for a missing image.
        return new CTAVOpenGLSurface(width, height, image->iFormat, image->pPixels, property);
    }
    catch (const std::bad_alloc&)
    {
        TAV_LOG(eLogWarn, "No memory for a surface of %ux%u pixels", width, height);
        return nullptr;
    }
}

CTAVTexture* CTAVOpenGLTextureManager::createTextureFromSurface(CTAVSurface* surface)
{
    CTAVTexture* texture = new CTAVTexture(surface);
    texture->setHasAlpha(true);
    return texture;
}

CTAVTexture* CTAVOpenGLTextureManager::loadTexture(const std::string& name, tavImageCallback* callback)
{
    tavImageData image(tavImageData::eRGBA);
    if (!loadPicture(image, name))
        return nullptr;
    // The callback runs before the size is read, so that a change it makes to the image reaches
    // both the surface and the regions.
    if (callback)
        callback->onImageLoaded(image);
    tUINT32 w = image.pPixels ? image.iWidth : 0;
    tUINT32 h = image.pPixels ? image.iHeight : 0;
    CTAVSurface* surface = nullptr;
    if (isPowerOfTwo(w) && isPowerOfTwo(h))
        surface = createSurface(&image, 0);
    else
    {
        tavOutput("Non power-to-two texture loaded. Am resizing...");
        // A 300 x 200 picture goes into 512 x 256 pixels, while w and h stay 300 and 200 for the
        // regions.
        const tUINT32 width = tavNextPowerOfTwo(w);
        const tUINT32 height = tavNextPowerOfTwo(h);
        tavImageData enlarged(image.iFormat);
        // The padded size needs a check of its own, as padding can nearly quadruple the pixels:
        // 257 x 257 becomes 512 x 512.
        if (!CImageLoader::get()->fitsBudget(name, width, height))
            return nullptr;
        if (!enlarged.allocate(width, height, image.iFormat))
        {
            TAV_LOG(eLogWarn, "%s: no memory for a texture of %ux%u pixels; it is not loaded", name.c_str(), width,
                    height);
            return nullptr;
        }
        // The margin is never shown by the picture's regions; clear it so
        // that what the renderer holds is the same on every run.
        memset(enlarged.pPixels, 0, static_cast<size_t>(enlarged.iStride) * enlarged.iHeight);
        if (image.pPixels)
            enlarged.copyConvert(image);
        // The surface copies the enlarged picture: the decoded one goes first.
        image.release();
        surface = createSurface(&enlarged, 0);
    }
    // An unreadable picture gives null, but a picture that got no surface gives the default
    // texture, which is returned before any regions are added or the name is remembered.
    if (!surface)
        return getDefaultTexture();
    CTAVTexture* texture = createTextureFromSurface(surface);
    addRegions(texture, name, w, h);
    shareSurface(name, surface);
    rememberTexture(name, texture);
    return texture;
}

void CTAVOpenGLTextureManager::addRegions(CTAVTexture* texture, const std::string& name, tUINT32 width,
                                          tUINT32 height)
{
    CTAVFile file(name + ".dat", "r");
    if (file.open())
    {
        readRegionFile(texture, file, width, height);
        file.close();
    }
    if (texture->getNumRegions() == 0)
        texture->addRegion(0, 0, width, height);
}

void CTAVOpenGLTextureManager::readRegionFile(CTAVTexture* texture, CTAVFile& file, tUINT32 width,
                                              tUINT32 height)
{
    tUINT32 size = file.getOpenSize();
    tUINT16 count = 0;
    if (size < kRegionCountOffset + 2)
    {
        TAV_LOG(eLogWarn, "The region file %s has no region count.", file.getPath().c_str());
        return;
    }
    file.seek(kRegionCountOffset, eSeekStart);
    tavFileReadUInt16(file, count);
    // A file of 40 bytes leaves 34 after the count, which is room for 2 whole records; if its
    // count says 3, only 2 are read and the rest is ignored.
    tUINT32 present = (size - kRegionCountOffset - 2) / kRegionRecordBytes;
    if (count > present)
    {
        TAV_LOG(eLogWarn, "The region file %s holds %u of its %u regions.", file.getPath().c_str(), present,
                static_cast<tUINT32>(count));
        // The number present is below the 16-bit count here, so the narrowing loses nothing.
        count = static_cast<tUINT16>(present);
    }
    for (tUINT32 i = 0; i < count; ++i)
    {
        tUINT32 x = 0, y = 0, x2 = 0, y2 = 0;
        // The innermost call runs first, so the numbers are read in the order x, y, x2, y2.
        tavFileReadUInt32(tavFileReadUInt32(tavFileReadUInt32(tavFileReadUInt32(file, x), y), x2), y2);
        if (badRecord(x, y, x2, y2, width, height))
        {
            TAV_LOG(eLogWarn, "The region file %s has a bad region %u (%u, %u, %u, %u); it is left empty.",
                    file.getPath().c_str(), i, x, y, x2, y2);
            // The empty region stands in for the bad record, so that the records after it keep
            // their position in the texture.
            texture->addRegion(0, 0, 0, 0);
            continue;
        }
        texture->addRegion(x, y, x2, y2);
    }
}
