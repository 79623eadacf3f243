#include "core/gamecode/gametimer.h"
#include "core/gamecode/systemmode.h"
#include "scenariofakes.h"

#include <gtest/gtest.h>

namespace
{
// The game's frame without a window: every engine object's update, then the
// scenario manager last.
class CHeadlessGameMode : public CTAVSystemMode
{
public:
    void update(tFLOAT32 dt) override
    {
        CTAVGameEngine::get()->update(dt);
        scenarioEvents().push_back("manager");
        CTAVScenarioManager::get()->update(dt);
    }
    void draw() override { ++m_iDraws; }

    tINT32 m_iDraws = 0;
};

class CFrameRecorder : public tavGameTimerCallbackHandler
{
public:
    tINT32 onTimer(CGameSubTimer*) override
    {
        m_Frames.push_back(m_iFrame);
        return 1;
    }
    tINT32 m_iFrame = 0;
    std::vector<tINT32> m_Frames;
};

// Counts the frames until it asks for the next scenario.
class CCountingWorld : public CRecordingWorld
{
public:
    CCountingWorld(const std::string& name, CTAVGameScenario* next, tINT32 framesUntilNext)
        : CRecordingWorld(name), m_pNext(next), m_iLeft(framesUntilNext)
    {
    }
    void update(tFLOAT32 dt) override
    {
        CRecordingWorld::update(dt);
        scenarioEvents().push_back(m_Name + ".update");
        if (--m_iLeft == 0)
            CTAVScenarioManager::get()->pushScenario(m_pNext, 2);
    }

private:
    CTAVGameScenario* m_pNext;
    tINT32 m_iLeft;
};

// A menu whose world asks for the game after 100 frames.
class CMenuScenario : public CTAVGameScenario
{
public:
    explicit CMenuScenario(CTAVGameScenario* game) : m_pGame(game) {}
    tINT32 enter(tINT32 argument) override
    {
        scenarioEvents().push_back("menu.enter");
        m_pWorld = new CCountingWorld("menu", m_pGame, 100);
        CTAVGameEngine::get()->addScenarioObject(m_pWorld);
        setOwnedObject(m_pWorld);
        return 1;
    }

    CCountingWorld* m_pWorld = nullptr;

private:
    CTAVGameScenario* m_pGame;
};

size_t indexOf(const std::vector<std::string>& events, const std::string& event)
{
    for (size_t i = 0; i < events.size(); ++i)
    {
        if (events[i] == event)
            return i;
    }
    return events.size();
}
} // namespace

TEST(FrameTest, ModesRunEnginesAndScenariosAtTheFixedStep)
{
    static CHeadlessGameMode mode;
    CRecordingScenario game("game");
    CMenuScenario menu(&game);
    CFrameRecorder recorder;

    CGameTimer* timer = CGameTimer::get();
    timer->setFrameRate(60.0f);
    timer->getSubTimer(3)->start(0.25f, 0, &recorder);
    CTAVScenarioManager::get()->setScenario(&menu, 16);
    tavPushSystemMode(&mode);

    // The platform loop: update with the last step, draw, then tell the timer
    // how long the frame took (here anything from 1 to 40 ms).
    const tINT32 kFrames = 300;
    std::vector<tFLOAT32> steps;
    size_t menuExitEvent = 0;
    for (tINT32 frame = 1; frame <= kFrames; ++frame)
    {
        recorder.m_iFrame = frame;
        steps.push_back(timer->getDelta());
        tavUpdateSystemMode(timer->getDelta());
        tavDrawSystemMode();
        if (frame == 103)
            menuExitEvent = scenarioEvents().size();
        timer->advance(0.001 * (1 + (frame * 7) % 40));
    }

    EXPECT_EQ(kFrames, mode.m_iDraws);
    // The first frame runs before the timer has measured one.
    EXPECT_EQ(0.0f, steps[0]);
    for (tINT32 frame = 2; frame <= kFrames; ++frame)
        EXPECT_EQ(1.0f / 60.0f, steps[frame - 1]) << frame;

    // Every 15 frames of 1/60 s is a quarter second.
    std::vector<tINT32> expectedFires;
    for (tINT32 frame = 15; frame <= kFrames; frame += 15)
        expectedFires.push_back(frame);
    EXPECT_EQ(expectedFires, recorder.m_Frames);

    // The menu starts in frame 1, is entered in frame 2 and its world runs
    // from frame 3. Its 100th update (frame 102) asks for the game, which
    // starts in that frame's manager update and is entered in frame 103,
    // after that frame's world update.
    EXPECT_EQ(&game, CTAVScenarioManager::get()->getTopScenario());
    EXPECT_EQ(2u, CTAVScenarioManager::get()->getNumScenarios());
    const std::vector<std::string>& events = scenarioEvents();
    std::vector<std::string> firstFrames(events.begin(), events.begin() + 4);
    EXPECT_EQ(std::vector<std::string>({"manager", "manager", "menu.enter", "menu.update"}), firstFrames);
    size_t deleteMenu = indexOf(events, "delete menu");
    ASSERT_LT(deleteMenu, events.size());
    EXPECT_LT(deleteMenu, menuExitEvent);
    EXPECT_EQ("menu.update", events[deleteMenu - 2]);
    EXPECT_EQ("manager", events[deleteMenu - 1]);
    EXPECT_EQ("game.enter(2)", events[deleteMenu + 1]);
    size_t menuUpdates = 0;
    for (const std::string& event : events)
        menuUpdates += event == "menu.update" ? 1 : 0;
    EXPECT_EQ(101u, menuUpdates);

    // The game's world has run every frame since, at the fixed step.
    ASSERT_NE(nullptr, game.world());
    EXPECT_EQ(static_cast<size_t>(kFrames - 103), game.world()->m_Steps.size());
    for (tFLOAT32 step : game.world()->m_Steps)
        EXPECT_EQ(1.0f / 60.0f, step);

    game.setOwnedObject(nullptr);
    CTAVManagementEngine::get()->deleteScenarioObjects();
    destroyScenarioSingletons();
}
