/*
 * Takes apart what a test built while the engines involved still exist, for the whole set or for
 * one world.
 */
#include "tests/support/teardown.h"

#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "graphics/graphics.h"
#include "input/pointerstate.h"
#include "platform/wintel32/platformsetup.h"

void tearDownEngines()
{
    if (CTAVHappening::get())
        CTAVHappening::get()->clearEngineScenarioObjects();
    if (CTAVManagementEngine::get())
        CTAVManagementEngine::get()->deleteScenarioObjects();
    shutdownEngine();
    tavPointerState = tavPointerStateData();
}

void deleteWorldObject(CGameObject* world)
{
    if (!world)
        return;
    // Neither get() is checked, so a world that is not null needs both engines still alive.
    CTAVGameEngine::get()->removeScenarioObject(world);
    CTAVGraphicsEngine::get()->removeScenarioObject(world);
    delete world;
}
