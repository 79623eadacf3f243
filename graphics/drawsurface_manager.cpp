/*
 * Keeps one shared manager that makes surfaces and remembers two of them. The display and working
 * surfaces pass through the keep functions, and the destructor deletes whatever was kept.
 * Whichever of get and install runs first decides which manager serves, so a subclass has to be
 * installed before get is called.
 */
#include "graphics/drawsurface_manager.h"

#include "core/helpers/tavlog.h"

CTAVDrawSurfaceManager* CTAVDrawSurfaceManager::s_pInstance = nullptr;

CTAVDrawSurfaceManager* CTAVDrawSurfaceManager::get()
{
    if (!s_pInstance)
        s_pInstance = new CTAVDrawSurfaceManager();
    return s_pInstance;
}

CTAVDrawSurfaceManager* CTAVDrawSurfaceManager::install(CTAVDrawSurfaceManager* manager)
{
    // A manager that is refused is not deleted; the caller compares the returned pointer with its
    // own to see which one serves.
    if (!s_pInstance)
        s_pInstance = manager;
    return s_pInstance;
}

void CTAVDrawSurfaceManager::destroy()
{
    delete s_pInstance;
    // Cleared so that a later get or install can set a new manager.
    s_pInstance = nullptr;
}

CTAVDrawSurfaceManager::~CTAVDrawSurfaceManager()
{
    delete m_pDisplay;
    delete m_pWorking;
}

CTAVDrawSurface* CTAVDrawSurfaceManager::createDrawSurface(tINT32 width, tINT32 height)
{
    return new CTAVDrawSurface(width, height);
}

CTAVDrawSurface* CTAVDrawSurfaceManager::createDisplaySurface(tINT32 width, tINT32 height)
{
    TAV_ASSERT(m_pDisplay==NULL);
    return keepDisplaySurface(new CTAVDrawSurface(width, height));
}

CTAVDrawSurface* CTAVDrawSurfaceManager::createWorkingSurface(tINT32 width, tINT32 height)
{
    TAV_ASSERT(m_pWorking==NULL);
    return keepWorkingSurface(new CTAVDrawSurface(width, height));
}

CTAVTextureSurface* CTAVDrawSurfaceManager::createTextureSurface(tINT32 width, tINT32 height)
{
    return new CTAVTextureSurface(width, height);
}

CTAVDrawSurface* CTAVDrawSurfaceManager::keepDisplaySurface(CTAVDrawSurface* surface)
{
    m_pDisplay = surface;
    return surface;
}

CTAVDrawSurface* CTAVDrawSurfaceManager::keepWorkingSurface(CTAVDrawSurface* surface)
{
    m_pWorking = surface;
    return surface;
}
