#include "app/worldswitch.h"

#include "app/mounts.h"
#include "core/gamecode/gameengine.h"
#include "core/helpers/tavlog.h"
#include "graphics/graphics.h"
#include "worlds/book/asteroids.h"
#include "worlds/other/mgesliderpuzzle.h"

tINT32 WorldIndex = 16;

namespace
{
CBasicScenario* s_pBasicScenario = nullptr;
CTemplateScenario* s_pTemplateScenario = nullptr;
CMenuSystemScenario* s_pMenuSystemScenario = nullptr;
}

tINT32 CBasicScenario::enter(tINT32 world)
{
    mountWorldData(world);
    if (CGameObject* pWorld = createWorld(world))
        setOwnedObject(pWorld);
    return 1;
}

CBasicScenario* getBasicScenario()
{
    return s_pBasicScenario;
}

CTemplateScenario* getTemplateScenario()
{
    return s_pTemplateScenario;
}

CMenuSystemScenario* getMenuSystemScenario()
{
    return s_pMenuSystemScenario;
}

namespace
{
// Updated and drawn every frame from now on.
CGameObject* registered(CGameObject* pWorld)
{
    CTAVGameEngine::get()->addScenarioObject(pWorld);
    CTAVGraphicsEngine::get()->addScenarioObject(pWorld);
    return pWorld;
}
} // namespace

CGameObject* createWorld(tINT32 world)
{
    switch (world)
    {
    case 0:
        // A matrix-game world registers itself with the engines.
        return new CSliderPuzzleWorld;
    case 16:
        return registered(new AsteroidsGame());
    default:
        break;
    }
    // Each world joins this switch with its own code; until then its number
    // runs the main loop with the GUI only, like 13.
    TAV_LOG(eLogInfo, "No world is built for number %d", world);
    return nullptr;
}

void getScreenSizeForWorld(tavRect& screen)
{
    tINT32 width = 320;
    tINT32 height = 480;
    switch (WorldIndex)
    {
    case 4:
        width = 640;
        height = 480;
        break;
    case 16:
        width = 640;
        height = 426;
        break;
    case 7:
    case 14:
        width = 1024;
        height = 768;
        break;
    case 2:
    case 3:
    case 5:
    case 6:
    case 9:
    case 10:
    case 15:
        width = 480;
        height = 320;
        break;
    default:
        break;
    }
    screen.left = 0;
    screen.right = width;
    screen.top = 0;
    screen.bottom = height;
}

void createTemplateScenarios()
{
    s_pTemplateScenario = new CTemplateScenario;
    s_pBasicScenario = new CBasicScenario;
    s_pMenuSystemScenario = new CMenuSystemScenario;
}

void deleteBasicScenario()
{
    delete s_pBasicScenario;
    s_pBasicScenario = nullptr;
}

void requestWorld(tINT32 world)
{
    CTAVScenarioManager::get()->setScenario(s_pBasicScenario, world);
}
