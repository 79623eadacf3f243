// A program of the engine for the end-to-end test of the flying menus: a
// menu of three items flies into the 640 x 480 window and a click on an item
// is reported. Each visible item is painted over its button: green once it
// has arrived and is usable, red while it flies. Standard output reports
// "menu shown" when the fly-in has ended and "chosen N" for each chosen item;
// closing the window ends the program with status 0.
#include "core/gamecode/gametimer.h"
#include "core/gamecode/systemmode.h"
#include "core/text/tavtext.h"
#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"
#include "drivers/wintel32/input/wintel32inputmanager.h"
#include "graphics/drawsurface_manager.h"
#include "gui/flyingmenu.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "platform/wintel32/debugoutput.h"
#include "platform/wintel32/hwplatformwintel32.h"
#include "tests/support/gldriverleaks.h"

#include <cstdio>
#include <cstdlib>

namespace
{
class CReportingMenu : public CFlyingMenu
{
public:
    tINT32 show(CGameMenuHandler* handler) override
    {
        static const char* const kItems[] = {"Play", "Options", "Quit", nullptr};
        handler->showMenu("Menu", kItems, 0);
        return 1;
    }

    tINT32 draw(CGameMenuHandler* handler) override
    {
        CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
        surface->clearTexture();
        for (tUINT32 i = 0; tavWidget* item = handler->getItemButton(i); i++)
        {
            if (!item->isVisible())
                continue;
            tavRect rect;
            item->getRect(rect);
            surface->setColor(item->isEnabled() ? tavColorRGBA::Green : tavColorRGBA::Red);
            surface->drawRect(rect.left, rect.top, rect.right, rect.bottom);
        }
        CTAVGUI::get()->drawRoot();
        return 1;
    }

    tINT32 onShown(CGameMenuHandler* handler) override { return report("menu shown"); }

    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override
    {
        std::printf("chosen %u\n", static_cast<unsigned>(id));
        std::fflush(stdout);
        return 1;
    }

private:
    static tINT32 report(const char* text)
    {
        std::printf("%s\n", text);
        std::fflush(stdout);
        return 1;
    }
};

// Feeds the pointer to the GUI each turn, as the main game mode does.
class CMenuMode : public CTAVSystemMode
{
public:
    void update(tFLOAT32 dt) override
    {
        CTAVInputManager* input = CTAVInputManager::get();
        input->update(dt);
        CTAVGUI* gui = CTAVGUI::get();
        gui->setPointerPosition(tavPoint2i{input->getPointerX(), input->getPointerY()});
        if (input->isMouseButtonHeld(0))
            gui->setPointerButtonDown();
        else
            gui->setPointerButtonUp();
        gui->update(dt);
        m_pHandler->update(dt);
        CTAVGraphicsEngine::get()->update(dt);
    }

    void draw() override { m_pHandler->draw(); }

    CGameMenuHandler* m_pHandler = nullptr;
};

CReportingMenu* s_pMenu = nullptr;
CMenuMode s_Mode;

class CCloseHandler : public tavGraphicsEngineCallbackHandler
{
public:
    void onClose() override
    {
        s_Mode.m_pHandler->openMenu(nullptr, 1, 0);
        delete s_Mode.m_pHandler;
        delete s_pMenu;
        CTAVGUI::destroy();
        CTAVGraphicsEngine::destroy();
        CTAVInputManager::destroy();
        std::exit(0);
    }
};

CCloseHandler s_CloseHandler;
} // namespace

int main()
{
    installWintel32DebugOutput();
    tavHardwarePlatformCreateInfo platform = {1};
    CHardwarePlatformWinTel32::create(&platform);
    tavCreateTextTables();
    CWintel32InputManager::create();
    CGameTimer::get()->setFrameRate(60.0f);

    tavGraphicsEngineParams params;
    params.title = "TAV: The Engine";
    params.width = 640;
    params.height = 480;
    params.resizable = 1;
    CWin32OpenGLEngine::create(params);
    tavKeepGLDriverLoaded();
    CTAVGraphicsEngine::get()->setClearColor(tavColorRGB(0.5f, 0.5f, 0.5f));
    // The GUI draws on the display surface.
    CTAVDrawSurfaceManager::get()->createDisplaySurface(params.width, params.height);
    CTAVGUI::create();
    s_pMenu = new CReportingMenu();
    s_Mode.m_pHandler = new CGameMenuHandler();
    s_Mode.m_pHandler->openMenu(s_pMenu, 0, 0);
    tavPushSystemMode(&s_Mode);
    CTAVGraphicsEngine::get()->setCallbackHandler(&s_CloseHandler);
    COpenGLEngineGlut::existing()->runMainLoop();
    return 0;
}
