// The renderer's texture manager: reads the texture files. A texture N is
// the picture N.dat.png (else N.dat.tga) and the optional region file N.dat.
// Every load reads the files again and makes a texture of its own.
//
// Surfaces come from createSurface, the one place that decides what kind of
// surface holds the pixels; it copies them, so the picture read is freed as
// soon as the surface exists.
#pragma once

#include "graphics/texture_manager.h"

class CTAVFile;

class CTAVOpenGLTextureManager : public CTAVTextureManager
{
public:
    // Always a new manager of this kind, initialised; a second create warns
    // and returns the existing manager.
    static CTAVOpenGLTextureManager* create();

    // No regions: the loader adds them from the region file.
    CTAVTexture* createTextureFromSurface(CTAVSurface* surface) override;
    // An OpenGL surface of the image's size (0 without pixels) and format.
    CTAVSurface* createSurface(const tavImageData* image, tINT32 property) override;
    // Null when neither picture can be read. Pictures whose sides are not
    // powers of two are placed in the top-left corner of one that is; the
    // regions keep addressing the picture's own pixels.
    CTAVTexture* loadTexture(const std::string& name, tavImageCallback* callback) override;

private:
    // The texture gets the file's regions, or one covering the picture of
    // width by height pixels when the file is missing or holds none.
    void addRegions(CTAVTexture* texture, const std::string& name, tUINT32 width, tUINT32 height);
    // Records reaching past the picture of width by height pixels are bad.
    void readRegionFile(CTAVTexture* texture, CTAVFile& file, tUINT32 width, tUINT32 height);
};
