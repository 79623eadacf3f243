/*
 * Hands out the one engine through a static pointer that get() fills on first use and destroy()
 * empties again.
 */
#include "core/gamecode/gameengine.h"

#include "core/tavlib/singleton.h"

CTAVGameEngine* CTAVGameEngine::s_pInstance = nullptr;

CTAVGameEngine* CTAVGameEngine::create(CTAVGameEngine* engine)
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVGameEngine");
        return s_pInstance;
    }
    if (engine)
    {
        s_pInstance = engine;
        return s_pInstance;
    }
    s_pInstance = new CTAVGameEngine();
    // The pointer is already set, so a get() made during init() finds this engine.
    s_pInstance->init();
    return s_pInstance;
}

CTAVGameEngine* CTAVGameEngine::get()
{
    return s_pInstance ? s_pInstance : create();
}

void CTAVGameEngine::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CTAVGameEngine::CTAVGameEngine() {}

CTAVGameEngine::~CTAVGameEngine() {}
