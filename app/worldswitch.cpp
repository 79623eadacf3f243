/*
 * Holds the scenarios made at set-up and turns a world number into a running world.
 * createTemplateScenarios must run before requestWorld, which passes the number on to the basic
 * scenario's enter.
 */
#include "app/worldswitch.h"

#include "app/mounts.h"
#include "app/worldtable.h"

tINT32 WorldIndex = 16;

namespace
{
CBasicScenario* s_pBasicScenario = nullptr;
CTemplateScenario* s_pTemplateScenario = nullptr;
CMenuSystemScenario* s_pMenuSystemScenario = nullptr;
}

tINT32 CBasicScenario::enter(tINT32 world)
{
    // Mounted before the world is made, so that its constructor can already read its own data.
    mountWorldData(world);
    // Without a world the scenario is still entered, owning nothing.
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

void getScreenSizeForWorld(tavRect& screen)
{
    // Goes by WorldIndex, not by the number last given to requestWorld.
    const tavWorldRow* row = tavFindWorld(WorldIndex);
    screen.left = 0;
    screen.right = row ? row->width : 320;
    screen.top = 0;
    screen.bottom = row ? row->height : 480;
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
