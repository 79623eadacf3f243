/*
 * Ties an engine to two shared registries: init() enters the engine in the happening, and scenario
 * objects it accepts are passed on to the management engine.
 */
#include "core/gamecode/engine.h"

#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "core/helpers/tavlog.h"

#include <algorithm>

CTAVEngine::CTAVEngine() {}

// An engine deleted without its release must not stay registered: the
// registry would keep a dangling pointer.
CTAVEngine::~CTAVEngine()
{
    // Uses existing(), since get() would create a new happening during shutdown.
    if (CTAVHappening* happening = CTAVHappening::existing())
        happening->removeScenarioObject(this);
}

void CTAVEngine::init()
{
    CTAVHappening::get()->addScenarioObject(this);
}

void CTAVEngine::release()
{
    CTAVBaseEngine::release();
    CTAVHappening::get()->removeScenarioObject(this);
}

tINT32 CTAVEngine::addScenarioObject(CGameObject* ptr)
{
    using std::find;
    TAV_ASSERT(find(m_ScenarioObjects.begin(), m_ScenarioObjects.end(), ptr) == m_ScenarioObjects.end());
    if (!CTAVBaseEngine::addScenarioObject(ptr))
        return 0;
    // The result is ignored: a refusal only means that another engine has already passed the
    // object on.
    CTAVManagementEngine::get()->addScenarioObject(ptr);
    return 1;
}

tINT32 CTAVEngine::removeScenarioObject(CGameObject* object)
{
    CTAVManagementEngine::get()->removeScenarioObject(object);
    return CTAVBaseEngine::removeScenarioObject(object);
}
