// Makes draw surfaces and holds the two standard ones: the display surface
// (the screen) and a working surface. The renderer installs a subclass that
// makes its own kind of surface.
#pragma once

#include "graphics/drawsurface.h"

class CTAVDrawSurfaceManager
{
public:
    // A plain manager is made silently when none is set.
    static CTAVDrawSurfaceManager* get();
    // The singleton when there is one, without creating it.
    static CTAVDrawSurfaceManager* existing() { return s_pInstance; }
    // A given manager becomes the singleton unless there is one.
    static CTAVDrawSurfaceManager* install(CTAVDrawSurfaceManager* manager);
    static void destroy();

    CTAVDrawSurfaceManager() {}
    // Frees the display and the working surface.
    virtual ~CTAVDrawSurfaceManager();

    CTAVDrawSurfaceManager(const CTAVDrawSurfaceManager&) = delete;
    CTAVDrawSurfaceManager& operator=(const CTAVDrawSurfaceManager&) = delete;

    // The caller owns the surface.
    virtual CTAVDrawSurface* createDrawSurface(tINT32 width, tINT32 height);
    // One of each per run.
    virtual CTAVDrawSurface* createDisplaySurface(tINT32 width, tINT32 height);
    virtual CTAVDrawSurface* createWorkingSurface(tINT32 width, tINT32 height);
    // The caller owns the surface.
    virtual CTAVTextureSurface* createTextureSurface(tINT32 width, tINT32 height);
    virtual CTAVDrawSurface* getDisplaySurface() const { return m_pDisplay; }
    virtual CTAVDrawSurface* getWorkingSurface() const { return m_pWorking; }

protected:
    // Keep the surface the subclass made as the display or working surface.
    CTAVDrawSurface* keepDisplaySurface(CTAVDrawSurface* surface);
    CTAVDrawSurface* keepWorkingSurface(CTAVDrawSurface* surface);

private:
    CTAVDrawSurface* m_pDisplay = nullptr;
    CTAVDrawSurface* m_pWorking = nullptr;

    static CTAVDrawSurfaceManager* s_pInstance;
};
