/*
 * Drives the scenario manager and checks, through recorded events, the order in which scenarios
 * exit, lose their worlds and enter. A set, push or pop request goes into a single pending slot;
 * one update starts it and the next applies it, unless skipping or a transition holds it back. In
 * a change the old scenario exits, the engines' scenario objects are deleted, then the new one
 * enters. The manager and engines are singletons and the event list is global, so the fixture
 * clears the events before a test and tears the singletons down afterwards.
 */
#include "audio/datasource.h"
#include "audio/soundengine.h"
#include "graphics/graphics.h"
#include "gui/gui.h"
#include "scenariofakes.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

namespace
{
class ScenarioTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        scenarioEvents().clear();
    }
    void TearDown() override
    {
        LogCaptureTest::TearDown();
        // Scenarios still on the stack delete their worlds here.
        m_A.setOwnedObject(nullptr);
        m_B.setOwnedObject(nullptr);
        m_C.setOwnedObject(nullptr);
        CTAVManagementEngine::get()->deleteScenarioObjects();
        // The singletons go last, because the deletions above still use the management engine. The
        // scenario members are destroyed after TearDown, when they no longer own a world.
        destroyScenarioSingletons();
    }

    // Updates until the pending request has been started and applied.
    void runTwoUpdates()
    {
        manager()->update(1.0f / 60.0f);
        manager()->update(1.0f / 60.0f);
    }

    CTAVScenarioManager* manager() { return CTAVScenarioManager::get(); }

    CRecordingScenario m_A{"A"};
    CRecordingScenario m_B{"B"};
    CRecordingScenario m_C{"C"};
};

typedef std::vector<std::string> Events;
} // namespace

TEST_F(ScenarioTest, SetStartsInOneUpdateAndEntersInTheNext)
{
    // The number travels with the request and arrives as the argument of enter.
    manager()->setScenario(&m_A, 5);
    EXPECT_EQ(1, manager()->hasRequest());
    manager()->update(0.1f);
    EXPECT_TRUE(scenarioEvents().empty());
    EXPECT_EQ(nullptr, manager()->getTopScenario());
    manager()->update(0.1f);
    EXPECT_EQ(Events({"A.enter(5)"}), scenarioEvents());
    EXPECT_EQ(&m_A, manager()->getTopScenario());
    EXPECT_EQ(1u, manager()->getNumScenarios());
    EXPECT_EQ(0, manager()->hasRequest());

    manager()->update(0.1f);
    manager()->update(0.1f);
    EXPECT_EQ(1u, scenarioEvents().size());
}

TEST_F(ScenarioTest, PushThenPopReturnsToTheScenarioBelow)
{
    manager()->setScenario(&m_A, 5);
    runTwoUpdates();
    scenarioEvents().clear();

    manager()->pushScenario(&m_B, 6);
    runTwoUpdates();
    // A stays on the stack, but its world is deleted when B covers it. On return A is entered
    // afresh, with the number given to popScenario.
    EXPECT_EQ(Events({"A.exit", "delete Aworld", "B.enter(6)"}), scenarioEvents());
    EXPECT_EQ(2u, manager()->getNumScenarios());
    EXPECT_EQ(&m_B, manager()->getTopScenario());
    EXPECT_EQ(nullptr, m_A.getOwnedObject());

    scenarioEvents().clear();
    manager()->popScenario(7);
    runTwoUpdates();
    EXPECT_EQ(Events({"B.exit", "delete Bworld", "A.enter(7)"}), scenarioEvents());
    EXPECT_EQ(1u, manager()->getNumScenarios());
    EXPECT_EQ(&m_A, manager()->getTopScenario());
}

TEST_F(ScenarioTest, SetReplacesTheTop)
{
    manager()->setScenario(&m_A, 1);
    runTwoUpdates();
    manager()->pushScenario(&m_B, 2);
    runTwoUpdates();
    // Setting swaps the top entry and leaves those below: A, B becomes A, C, so the later pop
    // uncovers A.
    manager()->setScenario(&m_C, 3);
    runTwoUpdates();
    EXPECT_EQ(2u, manager()->getNumScenarios());
    EXPECT_EQ(&m_C, manager()->getTopScenario());
    manager()->popScenario(4);
    runTwoUpdates();
    EXPECT_EQ(&m_A, manager()->getTopScenario());
    EXPECT_EQ("A.enter(4)", scenarioEvents().back());
}

TEST_F(ScenarioTest, TheLatestRequestWins)
{
    manager()->setScenario(&m_B, 1);
    manager()->setScenario(&m_C, 2);
    runTwoUpdates();
    EXPECT_EQ(Events({"C.enter(2)"}), scenarioEvents());

    // Also when the earlier one has already started.
    scenarioEvents().clear();
    manager()->setScenario(&m_A, 3);
    manager()->update(0.1f);
    // The replacement inherits the started state: B is applied in the very next update, without a
    // start update of its own.
    manager()->setScenario(&m_B, 4);
    manager()->update(0.1f);
    EXPECT_EQ(Events({"C.exit", "delete Cworld", "B.enter(4)"}), scenarioEvents());
}

TEST_F(ScenarioTest, NothingStartsOrCompletesWhileTheGameEngineSkips)
{
    manager()->setScenario(&m_A, 1);
    CTAVGameEngine::get()->skipUpdates(2);
    runTwoUpdates();
    EXPECT_TRUE(scenarioEvents().empty());

    // Started, but not applied while skipping.
    CTAVGameEngine::get()->resetSkipUpdates();
    manager()->update(0.1f);
    CTAVGameEngine::get()->skipUpdates(1);
    manager()->update(0.1f);
    EXPECT_TRUE(scenarioEvents().empty());

    CTAVGameEngine::get()->resetSkipUpdates();
    // A single update is enough: the start made before the skip was not lost.
    manager()->update(0.1f);
    EXPECT_EQ(Events({"A.enter(1)"}), scenarioEvents());
}

TEST_F(ScenarioTest, SceneObjectsGoAtTheChangePersistentOnesStay)
{
    manager()->setScenario(&m_A, 1);
    runTwoUpdates();
    // extra is on the heap because the change deletes it. keeper can be a local because persistent
    // objects are left alone, but it must be unregistered before the test returns.
    CRecordingWorld* extra = new CRecordingWorld("extra");
    CRecordingWorld keeper("keeper");
    CTAVGameEngine::get()->addScenarioObject(extra);
    CTAVGameEngine::get()->addPersistentObject(&keeper);
    scenarioEvents().clear();

    manager()->setScenario(&m_B, 2);
    runTwoUpdates();
    EXPECT_EQ(Events({"A.exit", "delete Aworld", "delete extra", "B.enter(2)"}), scenarioEvents());
    EXPECT_EQ(1, CTAVGameEngine::get()->hasPersistentObject(&keeper));
    EXPECT_EQ(1, CTAVGameEngine::get()->hasScenarioObject(m_B.world()));
    CTAVGameEngine::get()->clearPersistentObjects();
}

TEST_F(ScenarioTest, ObjectsOfEveryRegisteredEngineAreDeletedOnce)
{
    // A second engine beside the game engine, as graphics or audio would be.
    class CSecondEngine : public CTAVEngine
    {
    };
    CSecondEngine second;
    second.init();
    manager()->setScenario(&m_A, 1);
    runTwoUpdates();
    CRecordingWorld* shared = new CRecordingWorld("shared");
    CTAVGameEngine::get()->addScenarioObject(shared);
    // One object in two engines' lists must be deleted once; deleting it per list would free it
    // twice.
    second.addScenarioObject(shared);
    scenarioEvents().clear();

    manager()->setScenario(&m_B, 2);
    runTwoUpdates();
    EXPECT_EQ(Events({"A.exit", "delete Aworld", "delete shared", "B.enter(2)"}), scenarioEvents());
    EXPECT_EQ(0, second.hasScenarioObject(shared));
    // second is a local, so it has to leave CTAVHappening before it goes out of scope.
    CTAVHappening::get()->removeScenarioObject(&second);
}

TEST_F(ScenarioTest, PopOnAShortStackPrintsAndChangesNothing)
{
    // Depth 0 is an empty stack, depth 1 holds one scenario; neither has anything below the top to
    // return to. The refused pop must leave the pending push of B untouched, which then brings the
    // depth to 1 or 2.
    for (size_t depth = 0; depth < 2; ++depth)
    {
        if (depth == 1)
        {
            manager()->setScenario(&m_A, 1);
            runTwoUpdates();
        }
        manager()->pushScenario(&m_B, 2);
        captured().clear();
        manager()->popScenario(3);
        EXPECT_EQ(Events({"popScenario when there's nothing left on the stack. NULL scenario in use."}), captured());
        // The request made before is still the one applied.
        scenarioEvents().clear();
        runTwoUpdates();
        EXPECT_EQ("B.enter(2)", scenarioEvents().back()) << depth;
        EXPECT_EQ(depth + 1, manager()->getNumScenarios());
        // A null request drops whatever is pending. The loop then pops down to one scenario; in
        // the first round B remains, and the next round's setScenario replaces it with A.
        manager()->setScenario(nullptr, 0);
        while (manager()->getNumScenarios() > 1)
        {
            manager()->popScenario(0);
            runTwoUpdates();
        }
    }
}

TEST_F(ScenarioTest, RequestsMadeDuringAChangeAreKept)
{
    struct Case
    {
        const char* where;
        bool inEnter;
    } cases[] = {{"enter", true}, {"exit", false}};
    for (const Case& c : cases)
    {
        scenarioEvents().clear();
        CRecordingScenario first("F");
        manager()->setScenario(&first, 1);
        runTwoUpdates();
        CRecordingScenario caller("R");
        // The push is issued in the middle of the change to caller, either from caller's enter or
        // from the exit of first. It must become a new request and not be cleared as part of the
        // one being applied.
        auto requestNext = [this] { manager()->pushScenario(&m_C, 9); };
        (c.inEnter ? caller.m_OnEnter : first.m_OnExit) = requestNext;

        manager()->setScenario(&caller, 2);
        runTwoUpdates();
        EXPECT_EQ(&caller, manager()->getTopScenario()) << c.where;
        EXPECT_EQ(1, manager()->hasRequest()) << c.where;

        // Started in the next update, applied in the one after.
        manager()->update(0.1f);
        EXPECT_EQ(&caller, manager()->getTopScenario()) << c.where;
        manager()->update(0.1f);
        EXPECT_EQ(&m_C, manager()->getTopScenario()) << c.where;
        EXPECT_EQ("C.enter(9)", scenarioEvents().back()) << c.where;
        EXPECT_EQ(2u, manager()->getNumScenarios()) << c.where;

        caller.m_OnEnter = nullptr;
        first.m_OnExit = nullptr;
        caller.setOwnedObject(nullptr);
        m_C.setOwnedObject(nullptr);
        CTAVManagementEngine::get()->deleteScenarioObjects();
        // caller is still on the manager's stack under m_C and dies at the end of this round, so
        // the manager has to go too.
        destroyScenarioSingletons();
    }
}

TEST_F(ScenarioTest, NullRequestsAreNeverStarted)
{
    manager()->setScenario(nullptr, 1);
    EXPECT_EQ(0, manager()->hasRequest());
    runTwoUpdates();
    EXPECT_EQ(0u, manager()->getNumScenarios());

    // A started request replaced by a null one leaves the manager ready: the
    // next request again waits for its start update.
    manager()->setScenario(&m_A, 1);
    manager()->update(0.1f);
    manager()->setScenario(nullptr, 0);
    manager()->update(0.1f);
    manager()->setScenario(&m_B, 2);
    // B needs two updates here. Had A's started state survived the null request, B would enter in
    // this one.
    manager()->update(0.1f);
    EXPECT_TRUE(scenarioEvents().empty());
    manager()->update(0.1f);
    EXPECT_EQ(Events({"B.enter(2)"}), scenarioEvents());
}

TEST_F(ScenarioTest, TransitionHoldsTheRequestUntilFinished)
{
    class CCountdown : public CTAVScenarioTransition
    {
    public:
        // Returns 1 when the transition is over. Starting at 3, the third call brings m_iLeft to 0
        // and releases the request.
        tINT32 update(tFLOAT32 dt) override
        {
            m_fTotal += dt;
            return --m_iLeft <= 0 ? 1 : 0;
        }
        tINT32 m_iLeft = 3;
        tFLOAT32 m_fTotal = 0.0f;
    } countdown;

    manager()->setScenario(&m_A, 1, &countdown);
    // The first update starts the request without calling the transition. The next three call it,
    // 3 * 0.5 = 1.5, and the last of them also applies the change.
    manager()->update(0.5f);
    manager()->update(0.5f);
    manager()->update(0.5f);
    EXPECT_TRUE(scenarioEvents().empty());
    manager()->update(0.5f);
    EXPECT_EQ(Events({"A.enter(1)"}), scenarioEvents());
    EXPECT_EQ(1.5f, countdown.m_fTotal);
    // A call after the end would take m_iLeft to -1.
    manager()->update(0.5f);
    EXPECT_EQ(0, countdown.m_iLeft);
}

TEST_F(ScenarioTest, DeletingAScenarioDeletesItsWorld)
{
    CRecordingScenario* scenario = new CRecordingScenario("D");
    scenario->enter(0);
    CGameObject* world = scenario->getOwnedObject();
    EXPECT_EQ(1, CTAVGameEngine::get()->hasScenarioObject(world));
    delete scenario;
    EXPECT_EQ(Events({"D.enter(0)", "delete Dworld"}), scenarioEvents());
    // world now points to a deleted object and serves as a mere lookup key; both engines must have
    // dropped it.
    EXPECT_EQ(0, CTAVGameEngine::get()->hasScenarioObject(world));
    EXPECT_EQ(0, CTAVManagementEngine::get()->hasScenarioObject(world));
}

TEST_F(ScenarioTest, CreateKeepsTheFirstManagerAndWarns)
{
    CTAVScenarioManager* given = new CTAVScenarioManager();
    EXPECT_EQ(given, CTAVScenarioManager::create(given));
    captured().clear();
    EXPECT_EQ(given, CTAVScenarioManager::create());
    EXPECT_EQ(given, CTAVScenarioManager::get());
    ASSERT_EQ(1u, captured().size());
    EXPECT_EQ(0u, captured()[0].find("game/scenario.cpp("));
    EXPECT_TRUE(loggedOnce("): Warn : Attempting to re-create the singleton, CTAVScenarioManager"));
}

TEST_F(ScenarioTest, ExitEmptiesTheAudioEnginesScenarioList)
{
    CTAVAudioEngine* audio = CTAVAudioEngine::create();
    CAudioDataSource* sound = audio->createSample("/audio/tone", 0);
    EXPECT_EQ(1, audio->addScenarioObject(sound));
    // exit is called directly, outside a scenario change. It empties the audio engine's list
    // without deleting sound, which the management engine still holds.
    m_A.exit();
    EXPECT_EQ(0, audio->hasScenarioObject(sound));
    // Still owned by the management engine until the next change.
    EXPECT_EQ(1, CTAVManagementEngine::get()->hasScenarioObject(sound));
    CTAVManagementEngine::get()->deleteScenarioObjects();
    CTAVAudioEngine::destroy();
}

TEST_F(ScenarioTest, ExitEmptiesTheGraphicsEnginesScenarioList)
{
    CTAVGraphicsEngine* graphics = CTAVGraphicsEngine::create(tavGraphicsEngineParams());
    m_A.enter(1);
    CRecordingWorld* world = m_A.world();
    CRecordingWorld* overlay = new CRecordingWorld("overlay");
    // world belongs to m_A and is deleted inside exit. overlay has no owning scenario, so exit
    // takes it from the graphics list and leaves it alive.
    EXPECT_EQ(1, graphics->addScenarioObject(world));
    EXPECT_EQ(1, graphics->addScenarioObject(overlay));
    scenarioEvents().clear();

    m_A.exit();
    EXPECT_EQ(Events({"A.exit", "delete Aworld"}), scenarioEvents());
    EXPECT_EQ(0, graphics->hasScenarioObject(world));
    EXPECT_EQ(0, graphics->hasScenarioObject(overlay));
    // The overlay is deleted with the next scenario change, the world was not
    // left for it.
    EXPECT_EQ(0, CTAVManagementEngine::get()->hasScenarioObject(world));
    EXPECT_EQ(1, CTAVManagementEngine::get()->hasScenarioObject(overlay));
    CTAVGraphicsEngine::destroy();
}

TEST_F(ScenarioTest, ExitMakesNoAudioOrGraphicsEngine)
{
    m_A.exit();
    // peek and existing report an engine without making one, which this check depends on.
    EXPECT_EQ(nullptr, CTAVAudioEngine::peek());
    EXPECT_EQ(nullptr, CTAVGraphicsEngine::existing());
    EXPECT_EQ(nullptr, CTAVGUI::existing());
    EXPECT_TRUE(captured().empty());
}
