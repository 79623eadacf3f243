// The renderer's texture loader without a GL context: the region files and
// pictures are read by the real loader, the pixels kept in memory surfaces
// instead of being uploaded.
#pragma once

#include "drivers/common/opengl/ogltexture_manager.h"

class CFuzzTextureManager : public CTAVOpenGLTextureManager
{
public:
    // Makes one the texture-manager singleton, initialised.
    static void install()
    {
        CFuzzTextureManager* manager = new CFuzzTextureManager();
        CTAVTextureManager::create(manager);
        manager->init();
    }

    CTAVSurface* createSurface(const tavImageData* image, tINT32 property) override
    {
        return CTAVTextureManager::createSurface(image, property);
    }
};
