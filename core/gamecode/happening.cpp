/*
 * Keeps the registered engines in its own inherited scenario list and walks it to empty theirs.
 */
#include "core/gamecode/happening.h"

#include "core/tavlib/singleton.h"

CTAVHappening* CTAVHappening::s_pInstance = nullptr;

CTAVHappening* CTAVHappening::create()
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVHappening");
        return s_pInstance;
    }
    s_pInstance = new CTAVHappening();
    return s_pInstance;
}

CTAVHappening* CTAVHappening::get()
{
    return s_pInstance ? s_pInstance : create();
}

void CTAVHappening::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CTAVHappening::CTAVHappening() {}

CTAVHappening::~CTAVHappening() {}

tINT32 CTAVHappening::clearEngineScenarioObjects()
{
    for (size_t i = 0; i < m_ScenarioObjects.size(); ++i)
    {
        // The list is typed for game objects, so the cast picks out the engines; any other entry
        // gives null and is passed over.
        CTAVBaseEngine* engine = dynamic_cast<CTAVBaseEngine*>(m_ScenarioObjects[i]);
        if (engine)
            engine->clearScenarioObjects();
    }
    return 1;
}
