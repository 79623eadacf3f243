/*
 * Gives the engines one shared object list, made on the first get().
 */
#include "core/gamecode/managementengine.h"

#include "core/tavlib/singleton.h"

CTAVManagementEngine* CTAVManagementEngine::s_pInstance = nullptr;

CTAVManagementEngine* CTAVManagementEngine::create()
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVManagementEngine");
        return s_pInstance;
    }
    s_pInstance = new CTAVManagementEngine();
    s_pInstance->init();
    return s_pInstance;
}

CTAVManagementEngine* CTAVManagementEngine::get()
{
    return s_pInstance ? s_pInstance : create();
}

void CTAVManagementEngine::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CTAVManagementEngine::CTAVManagementEngine() {}

CTAVManagementEngine::~CTAVManagementEngine() {}

tINT32 CTAVManagementEngine::addScenarioObject(CGameObject* ptr)
{
    // The base class asserts on a duplicate, so this test must come first: when two engines share
    // an object, the second registration ends here. Null passes the test and is refused by the
    // base.
    if (hasScenarioObject(ptr))
        return 0;
    return CTAVBaseEngine::addScenarioObject(ptr);
}
