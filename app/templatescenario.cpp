/*
 * Entering the scenario makes a world, keeps it as the owned object and registers it with the game
 * and graphics engines; the world paints a red background, then the GUI above it.
 */
#include "app/templatescenario.h"

#include "core/gamecode/gameengine.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "gui/gui.h"

void CTemplateWorld::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->clearTexture();
    surface->setColor(tavColorRGBA::Red);
    surface->drawRect();
    CTAVGUI::get()->draw();
}

tINT32 CTemplateScenario::enter(tINT32 argument)
{
    CTemplateWorld* world = new CTemplateWorld;
    setOwnedObject(world);
    CTAVGameEngine::get()->addScenarioObject(world);
    CTAVGraphicsEngine::get()->addScenarioObject(world);
    return 1;
}
