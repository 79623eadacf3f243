/*
 * Pins down the order in which one frame of the main game mode drives the engines. Subclasses of
 * the input, GUI, audio, game and graphics engines append a word to one shared list instead of
 * doing their work, and the tests compare that list with the expected sequence. The scenario
 * manager is the real one and is observed through a transition that reports its turns. The fixture
 * installs them all as singletons before the mode's first update.
 */
#include "app/maingamemode.h"
#include "apptestsupport.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "game/framerateaverager.h"
#include "game/scenario.h"
#include "graphics/graphics.h"
#include "gui/gui.h"
#include "input/inputmanager.h"
#include "tests/support/teardown.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// The list is made on first use and lives until the process ends, so SetUp has to empty it for
// each test.
std::vector<std::string>& trace()
{
    static std::vector<std::string> steps;
    return steps;
}

class CTracingInput : public CTAVInputManager
{
public:
    void update(tFLOAT32 dt) override { trace().push_back("input"); }
    // The pointer state asks for the left button first.
    tINT32 isMouseButtonHeld(const tavMouseButton& button) override
    {
        // Only button 0 leaves an entry, so one word marks the pointer state's turn however many
        // buttons it asks about.
        if (button == 0)
            trace().push_back("pointer");
        return button == 0 ? m_bLeftHeld : 0;
    }
    tINT32 getPointerX() override { return 12; }
    tINT32 getPointerY() override { return 34; }
    tINT32 wasKeyPressed(const tavInputKeyCode& key) override
    {
        // 13 is Enter and 32 the space bar; other keys read as not pressed.
        return (key == 13 && m_bEnter) || (key == 32 && m_bSpace);
    }

    tINT32 m_bLeftHeld = 0;
    tINT32 m_bEnter = 0;
    tINT32 m_bSpace = 0;
};

class CTracingGUI : public CTAVGUI
{
public:
    void setPointerPosition(const tavPoint2i& point) override
    {
        // The coordinates are part of the entry, so the trace also shows that the input's 12 and
        // 34 reach the GUI.
        trace().push_back("gui pointer " + std::to_string(point.x) + " " + std::to_string(point.y));
    }
    void setPointerButtonDown() override { trace().push_back("gui down"); }
    void setPointerButtonUp() override { trace().push_back("gui up"); }
    void focusPreviousWidget() override { trace().push_back("focus back"); }
    void activateFocusWidget() override { trace().push_back("activate"); }
    void update(tFLOAT32 dt) override
    {
        trace().push_back("gui");
        // Calling an empty std::function throws, and most tests set none.
        if (m_OnUpdate)
            m_OnUpdate();
    }

    // Stands for a widget handler that runs inside the GUI's turn.
    std::function<void()> m_OnUpdate;
};

// Counts its entries.
class CCountingScenario : public CTAVGameScenario
{
public:
    tINT32 enter(tINT32 argument) override
    {
        ++m_iEntries;
        return 1;
    }
    tINT32 m_iEntries = 0;
};

class CTracingAudio : public CRecordingAudioEngine
{
public:
    void update(tFLOAT32 dt) override { trace().push_back("audio"); }
    void postUpdate(tFLOAT32 dt) override { trace().push_back("audio channels"); }
};

class CTracingGameEngine : public CTAVGameEngine
{
public:
    void update(tFLOAT32 dt) override { trace().push_back("game"); }
};

class CTracingGraphics : public CTAVGraphicsEngine
{
public:
    CTracingGraphics() : CTAVGraphicsEngine(tavGraphicsEngineParams()) {}
    void update(tFLOAT32 dt) override { trace().push_back("graphics"); }
    void renderViews() override { trace().push_back("render"); }
};

// Reports each turn of the scenario manager while a request waits on it.
class CTracingTransition : public CTAVScenarioTransition
{
public:
    tINT32 update(tFLOAT32 dt) override
    {
        trace().push_back("scenario");
        // 0 means not finished, so the request keeps waiting and the transition is asked again in
        // the next frame.
        return 0;
    }
};

class MainGameModeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        trace().clear();
        // These globals point at members of the fixture, so TearDown must clear them before the
        // fixture is destroyed.
        g_pUpdateAverager = &m_UpdateAverager;
        g_pDrawAverager = &m_DrawAverager;
        CTAVInputManager::create(m_pInput);
        CTAVGUI::create(m_pGUI);
        CTAVAudioEngine::create(new CTracingAudio);
        CTAVGameEngine::create(new CTracingGameEngine);
        CTAVGraphicsEngine::create(tavGraphicsEngineParams(), new CTracingGraphics);
        CTAVScenarioManager::create();
    }
    void TearDown() override
    {
        tearDownEngines();
        g_pUpdateAverager = g_pDrawAverager = nullptr;
    }

    // Only the GUI's part of each frame.
    std::vector<std::string> guiTrace() const
    {
        // Keeps the entries for pointer, button and update. "game" and "graphics" do not match the
        // prefix, and neither do "focus back" and "activate", although the GUI writes those.
        std::vector<std::string> steps;
        for (const std::string& step : trace())
            if (step.compare(0, 3, "gui") == 0)
                steps.push_back(step);
        return steps;
    }

    CTracingInput* m_pInput = new CTracingInput;
    CTracingGUI* m_pGUI = new CTracingGUI;
    tavFrameRateAverager m_UpdateAverager{1};
    tavFrameRateAverager m_DrawAverager{1};
    CMainGameMode m_Mode;
};
}

TEST_F(MainGameModeTest, AFrameRunsTheEnginesInOrderAndCountsItsStep)
{
    CTAVGameScenario scenario;
    CTracingTransition transition;
    CTAVScenarioManager::get()->setScenario(&scenario, 0, &transition);
    // The first frame starts the request; from the second on it waits on
    // the transition, which shows the manager's turn.
    m_Mode.update(1.0f / 60.0f);
    trace().clear();
    // Enter and space together: the focus moves back before the activation.
    m_pInput->m_bEnter = m_pInput->m_bSpace = 1;
    m_Mode.update(1.0f / 60.0f);
    // "gui up" appears because the left button is not held: the mode reports the button in each
    // frame, not only when it changes.
    EXPECT_EQ(trace(), (std::vector<std::string>{"input", "audio", "pointer", "gui pointer 12 34", "gui up",
                                                 "focus back", "activate", "gui", "game", "graphics",
                                                 "audio channels", "scenario"}));
    // Clearing the trace did not undo the first frame, so two frames are counted, with a summed
    // time of 2/60 second.
    EXPECT_EQ(m_Mode.getFrameCount(), 2);
    EXPECT_FLOAT_EQ(m_UpdateAverager.getFrameCount(), 2.0f);
    EXPECT_FLOAT_EQ(m_UpdateAverager.getSummedTime(), 2.0f / 60.0f);
}

TEST_F(MainGameModeTest, DrawRendersTheViewsTimed)
{
    m_Mode.draw();
    EXPECT_EQ(trace(), std::vector<std::string>{"render"});
    // Drawing is counted by its own averager, apart from the updates.
    EXPECT_FLOAT_EQ(m_DrawAverager.getFrameCount(), 1.0f);
}

TEST_F(MainGameModeTest, TheGUISeesTheLeftButtonDownWhileItIsHeld)
{
    // Two held frames give "gui down" twice, and the frame without the button gives "gui up".
    for (tINT32 held : {1, 1, 0})
    {
        m_pInput->m_bLeftHeld = held;
        m_Mode.update(1.0f / 60.0f);
    }
    EXPECT_EQ(guiTrace(), (std::vector<std::string>{"gui pointer 12 34", "gui down", "gui", "gui pointer 12 34",
                                                    "gui down", "gui", "gui pointer 12 34", "gui up", "gui"}));
}

TEST_F(MainGameModeTest, AHandlersRequestStartsInItsFrameAndIsEnteredInTheNext)
{
    CCountingScenario scenario;
    // The request is made in the GUI's turn, and the manager's turn comes last in the same frame.
    // That turn starts the request, but enter() runs only in the manager's turn of the next frame.
    m_pGUI->m_OnUpdate = [&scenario]() { CTAVScenarioManager::get()->setScenario(&scenario, 0); };
    m_Mode.update(1.0f / 60.0f);
    // Otherwise the second frame would make the same request again.
    m_pGUI->m_OnUpdate = nullptr;
    EXPECT_EQ(scenario.m_iEntries, 0);
    EXPECT_EQ(CTAVScenarioManager::get()->getTopScenario(), nullptr);
    m_Mode.update(1.0f / 60.0f);
    EXPECT_EQ(scenario.m_iEntries, 1);
    EXPECT_EQ(CTAVScenarioManager::get()->getTopScenario(), &scenario);
}
