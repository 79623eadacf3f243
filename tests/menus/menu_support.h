// Fixtures of the menu tests: the GUI with a game screen as its root, a
// 640-pixel graphics engine, and menus and alerts that record their calls.
#pragma once

#include "graphics/graphics.h"
#include "gui/flyingmenu.h"
#include "gui/widgets.h"
#include "tests/support/guienvironment.h"
#include "tests/support/logcapture.h"

#include <memory>
#include <string>
#include <vector>

namespace menutest
{
const tFLOAT32 kFrame = 1.0f / 60.0f;

// A flying menu with fixed item texts.
class RecordingMenu : public CFlyingMenu
{
public:
    RecordingMenu(std::vector<const char*> items, tINT32 showBack = 1,
                  const CFlyingMenuParams& params = CFlyingMenuParams())
        : CFlyingMenu(params), m_Items(items), m_bShowBack(showBack)
    {
        // The list ends at a null entry.
        m_Items.resize(items.size() + 1, nullptr);
    }

    tINT32 show(CGameMenuHandler* handler) override
    {
        handler->showMenu("Title", m_Items.data(), m_bShowBack);
        return 1;
    }
    tINT32 draw(CGameMenuHandler* handler) override { return ++draws; }
    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override
    {
        chosen.push_back(id);
        return 1;
    }
    tINT32 onShown(CGameMenuHandler* handler) override { return ++shown; }
    tINT32 onClosed(CGameMenuHandler* handler) override { return ++closed; }

    std::vector<tUINTPTR> chosen;
    tINT32 draws = 0;
    tINT32 shown = 0;
    tINT32 closed = 0;

private:
    std::vector<const char*> m_Items;
    tINT32 m_bShowBack;
};

// An alert of one type that records its answers and where the GUI root was
// when each came.
class RecordingAlert : public CTAVAlert
{
public:
    explicit RecordingAlert(tINT32 type) : CTAVAlert("Sure?", "Really quit", nullptr), m_iType(type) {}

    tINT32 show(CGameMenuHandler* handler) override
    {
        handler->showAlert(getTitle().c_str(), getText().c_str(), m_iType);
        return 1;
    }
    tINT32 getButtonPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tUINT32 count,
                             tavWidget* button) override
    {
        out.x = 100 + 200 * static_cast<tINT32>(index);
        out.y = 300 + static_cast<tINT32>(count);
        return 1;
    }
    tINT32 update(CGameMenuHandler* handler, tFLOAT32 frameTime) override { return ++updates; }
    tINT32 draw(CGameMenuHandler* handler) override { return ++draws; }
    tINT32 onButton(CGameMenuHandler* handler, tUINTPTR id) override
    {
        answers.push_back(id);
        rootsAtAnswer.push_back(CTAVGUI::get()->getRoot());
        return 1;
    }

    std::vector<tUINTPTR> answers;
    std::vector<tavWidget*> rootsAtAnswer;
    tINT32 updates = 0;
    tINT32 draws = 0;

private:
    tINT32 m_iType;
};

// Counts the draws of the widget it handles.
class DrawCounter : public tavGUIWidgetCallbackHandler
{
public:
    tINT32 onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y) override
    {
        draws++;
        return 1;
    }
    tINT32 draws = 0;
};

// A graphics engine that is never initialised: only its screen size is read.
class ScreenOnlyEngine : public CTAVGraphicsEngine
{
public:
    explicit ScreenOnlyEngine(const tavGraphicsEngineParams& params) : CTAVGraphicsEngine(params) {}
};

class MenuTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        GUIEnvironment::setUp();
        useScreenWidth(640);
        m_pGame = new tavGUIFrame(0, 0);
        m_pGame->setCallbackHandler(&m_GameDraws, 0);
        CTAVGUI::get()->setRoot(m_pGame);
        m_pHandler.reset(new CGameMenuHandler());
    }

    void TearDown() override
    {
        m_pHandler.reset();
        CTAVGUI::get()->setRoot(nullptr);
        delete m_pGame;
        tearDownEngines();
        LogCaptureTest::TearDown();
    }

    static void useScreenWidth(tINT32 width)
    {
        CTAVGraphicsEngine::destroy();
        tavGraphicsEngineParams params;
        params.width = width;
        CTAVGraphicsEngine::create(params, new ScreenOnlyEngine(params));
    }

    static tavPoint2i positionOf(tavWidget* widget)
    {
        tavPoint2i point;
        widget->getPosition(point);
        return point;
    }

    // Runs the handler until its state changes; the number of updates.
    static tINT32 updatesUntilStateChanges(CGameMenuHandler& handler, tFLOAT32 frameTime = kFrame)
    {
        tINT32 state = handler.getState();
        for (tINT32 n = 1; n <= 1000; n++)
        {
            handler.update(frameTime);
            if (handler.getState() != state)
                return n;
        }
        return -1;
    }

    // Made once the GUI exists.
    CGameMenuHandler& handler() { return *m_pHandler; }

    tavGUIFrame* m_pGame = nullptr;
    DrawCounter m_GameDraws;
    std::unique_ptr<CGameMenuHandler> m_pHandler;
};
} // namespace menutest
