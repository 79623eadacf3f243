// A program of the engine for the end-to-end test of the template's front
// end: the game's own set-up with no world, then the front-end scenario
// instead. Standard output reports each menu or alert the handler shows, as
// "menu <title> state <n>" with its visible items' rectangles once shown,
// the first item's place while the items fly in, as "flying <x> <y>", and
// every default key-map action pressed, as "action <n>".
#include "app/frontendmenus.h"
#include "app/gamemain.h"
#include "app/savegame.h"
#include "app/worldswitch.h"
#include "core/gamecode/gameengine.h"
#include "gui/widgets.h"
#include "input/inputmanager.h"
#include "platform/wintel32/platformsetup.h"

#include <cstdio>
#include <string>

namespace
{
const tavInputAction kActions[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 22, 23, 24};

class CFrontEndReporter : public CGameObject
{
public:
    void update(tFLOAT32 dt) override
    {
        for (tavInputAction action : kActions)
            if (CTAVInputManager::get()->wasActionPressed(action))
                std::printf("action %u\n", action);
        reportMenu();
        std::fflush(stdout);
    }

private:
    void reportMenu()
    {
        GameFrontEndMenuWorld* world = getMenuSystemScenario()->getWorld();
        if (!world)
            return;
        CGameMenuHandler* handler = world->getMenuHandler();
        const std::string title = handler->hasAlert() ? "alert " + handler->getTitle() : handler->getTitle();
        const tINT32 state = handler->getState();
        if (state == CGameMenuHandler::eFlyingIn)
            std::printf("flying %d %d\n", handler->getItemButton(0)->getX(), handler->getItemButton(0)->getY());
        if (title == m_Title && state == m_iState)
            return;
        m_Title = title;
        m_iState = state;
        std::printf("menu %s state %d\n", title.c_str(), state);
        if (state != CGameMenuHandler::eShown && !handler->hasAlert())
            return;
        for (tUINT32 i = 0; tavGUIButton* item = handler->getItemButton(i); i++)
        {
            if (!item->isVisible())
                continue;
            tavRect rect;
            item->getRect(rect);
            std::printf("item %u %s at %d %d %d %d\n", i, item->getShownText().c_str(), rect.left, rect.top,
                        rect.right, rect.bottom);
        }
    }

    std::string m_Title;
    tINT32 m_iState = -1;
};

CFrontEndReporter s_Reporter;
} // namespace

int main()
{
    initialisePlatform();
    WorldIndex = 13;
    initialiseGame();
    // A slot for the load menu to list.
    saveGame(1);
    CTAVScenarioManager::get()->setScenario(getMenuSystemScenario(), 0);
    CTAVGameEngine::get()->addPersistentObject(&s_Reporter);
    return enterMainLoop();
}
