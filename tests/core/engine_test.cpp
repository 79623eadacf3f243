/*
 * Exercises the engines' object lists and the singletons that link them. Recording objects write
 * each call into one shared list, and the tests compare that list to prove the order of sweeps,
 * releases and deletions. A scenario object added to the game engine also lands in the management
 * engine, which deletes it at a scenario change, while the game engine itself is listed in the
 * happening. Many objects live on the stack, so tests must empty the lists that hold them instead
 * of deleting through them.
 */
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/support/logcapture.h"
#include "tests/support/teardown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Shared by all recorders and outlives each test, so the fixture empties it before a test starts.
std::vector<std::string> g_calls;

// Records every frame operation, its release and its deletion.
class CRecordingObject : public CGameObject
{
public:
    explicit CRecordingObject(const std::string& name) : m_Name(name) {}
    // Stack recorders also add a "delete" entry when they go out of scope, after the test's last
    // comparison.
    ~CRecordingObject() override { g_calls.push_back("delete " + m_Name); }

    void release() override { g_calls.push_back(m_Name + ".release"); }
    void preUpdate(tFLOAT32) override { g_calls.push_back(m_Name + ".pre"); }
    void update(tFLOAT32 dt) override
    {
        g_calls.push_back(m_Name + ".upd");
        m_fLastStep = dt;
    }
    void postUpdate(tFLOAT32) override { g_calls.push_back(m_Name + ".post"); }
    void preDraw() override { g_calls.push_back(m_Name + ".predraw"); }
    void draw() override { g_calls.push_back(m_Name + ".draw"); }
    void postDraw() override { g_calls.push_back(m_Name + ".postdraw"); }

    // Starts at a value no test passes as a step, so a missed update can't look like a real one.
    tFLOAT32 m_fLastStep = -1.0f;

private:
    std::string m_Name;
};

// A plain engine of the base kind, as the happening and management engine are.
class CPlainEngine : public CTAVBaseEngine
{
};

// The text as a regular expression that matches it literally.
std::string literalRegex(const std::string& text)
{
    std::string pattern;
    for (char c : text)
    {
        // Puts a backslash before each character with a special meaning: "a.b(" becomes "a\.b\(".
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            pattern += '\\';
        pattern += c;
    }
    return pattern;
}

// Exactly one line was logged: the warning of file for a second create of name.
bool warnedOnceOfRecreate(const std::vector<std::string>& lines, const std::string& file, const std::string& name)
{
    const std::string message = "): Warn : Attempting to re-create the singleton, " + name;
    // The line must start with the file name and "(" and end with the message; the source line
    // number between them is left open. The size test comes before the subtraction, which would
    // wrap around on a line shorter than the message.
    return lines.size() == 1 && lines[0].compare(0, file.size() + 1, file + "(") == 0 &&
           lines[0].size() > message.size() &&
           lines[0].compare(lines[0].size() - message.size(), message.size(), message) == 0;
}

class EngineTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        g_calls.clear();
    }
    void TearDown() override
    {
        LogCaptureTest::TearDown();
        tearDownEngines();
    }
};
} // namespace

TEST(GameObjectTest, PositionAccessors)
{
    CGameObject object(42);
    EXPECT_EQ(42u, object.getID());

    object.setPosition(3, 4);
    tavPoint3f p = object.getPosition();
    EXPECT_EQ(3.0f, p.x);
    EXPECT_EQ(4.0f, p.y);
    // The two-argument form sets z to 0, as does the tavPoint2f form below.
    EXPECT_EQ(0.0f, p.z);

    tavPoint2f flat;
    flat.x = 1.5f;
    flat.y = -2.5f;
    object.setPosition(flat);
    EXPECT_EQ(1.5f, object.getPosition().x);
    EXPECT_EQ(-2.5f, object.getPosition().y);
    EXPECT_EQ(0.0f, object.getPosition().z);

    tavMatrix43 transform;
    for (int i = 0; i < 12; ++i)
        transform.m[i] = static_cast<tFLOAT32>(i + 1);
    object.setTransform(transform);
    p = object.getPosition();
    // The entries hold 1 to 12, so 10, 11 and 12 show that the position is read from the last
    // three, m[9] to m[11].
    EXPECT_EQ(10.0f, p.x);
    EXPECT_EQ(11.0f, p.y);
    EXPECT_EQ(12.0f, p.z);
}

TEST(GameObjectTest, IdentifierHoldsAnAddress)
{
    int anchor = 0;
    tUINTPTR address = reinterpret_cast<tUINTPTR>(&anchor);
    CGameObject object(address);
    // The identifier must be as wide as a pointer; a 32-bit one would cut off the address in a
    // 64-bit build.
    EXPECT_EQ(&anchor, reinterpret_cast<int*>(object.getID()));
}

TEST_F(EngineTest, UpdateRunsThreeSweepsScenarioObjectsFirst)
{
    CPlainEngine engine;
    CRecordingObject a("A"), b("B"), p("P");
    engine.addScenarioObject(&a);
    engine.addPersistentObject(&p);
    // P was added between A and B, yet it comes last in each sweep: the lists are walked one after
    // the other, not in order of adding.
    engine.addScenarioObject(&b);

    engine.update(0.25f);
    std::vector<std::string> expected = {"A.pre", "B.pre", "P.pre", "A.upd", "B.upd",
                                         "P.upd", "A.post", "B.post", "P.post"};
    EXPECT_EQ(expected, g_calls);
    EXPECT_EQ(0.25f, a.m_fLastStep);

    g_calls.clear();
    engine.draw();
    expected = {"A.predraw", "B.predraw", "P.predraw", "A.draw", "B.draw",
                "P.draw", "A.postdraw", "B.postdraw", "P.postdraw"};
    EXPECT_EQ(expected, g_calls);
    // The objects are destroyed before the engine, being declared after it, so its lists must let
    // go of them first.
    engine.clearAllObjects();
}

TEST_F(EngineTest, SkipCounterHoldsBackWholeUpdates)
{
    CPlainEngine engine;
    CRecordingObject a("A");
    engine.addScenarioObject(&a);

    engine.skipUpdates(3);
    for (int call = 1; call <= 3; ++call)
    {
        // The counter drops by one per update call: it still holds back the third call and reaches
        // zero after it.
        EXPECT_TRUE(engine.isSkippingUpdates()) << call;
        engine.update(0.1f);
        EXPECT_TRUE(g_calls.empty()) << call;
    }
    EXPECT_FALSE(engine.isSkippingUpdates());
    engine.update(0.1f);
    EXPECT_EQ(3u, g_calls.size());

    g_calls.clear();
    engine.skipUpdates(2);
    // Requests add up: 2 + 2 holds back four calls, and the fifth runs.
    engine.skipUpdates(2);
    for (int call = 1; call <= 4; ++call)
        engine.update(0.1f);
    EXPECT_TRUE(g_calls.empty());
    engine.update(0.1f);
    EXPECT_FALSE(g_calls.empty());

    engine.skipUpdates(5);
    engine.resetSkipUpdates();
    EXPECT_FALSE(engine.isSkippingUpdates());
    // A negative count must not leave the engine skipping.
    engine.skipUpdates(-4);
    EXPECT_FALSE(engine.isSkippingUpdates());
    engine.clearScenarioObjects();
}

TEST_F(EngineTest, DeleteScenarioObjectsReleasesAndDeletesLastFirst)
{
    CPlainEngine engine;
    CGameObject* a = new CRecordingObject("A");
    CGameObject* b = new CRecordingObject("B");
    CGameObject* c = new CRecordingObject("C");
    engine.addScenarioObject(a);
    engine.addScenarioObject(b);
    engine.addScenarioObject(c);

    engine.deleteScenarioObjects();
    // Each object is released just before its own deletion, and the next one is touched only after
    // that.
    std::vector<std::string> expected = {"C.release", "delete C", "B.release",
                                         "delete B", "A.release", "delete A"};
    EXPECT_EQ(expected, g_calls);
    EXPECT_EQ(0, engine.hasScenarioObject(a));
    // The list must be empty by now, or this update would call into deleted objects.
    engine.update(0.1f);
    EXPECT_EQ(expected, g_calls);
}

TEST_F(EngineTest, ReleaseDeletesScenarioThenPersistentObjects)
{
    CPlainEngine engine;
    // P is added first, yet it goes last: the scenario list is deleted before the persistent one.
    engine.addPersistentObject(new CRecordingObject("P"));
    engine.addScenarioObject(new CRecordingObject("S"));
    engine.release();
    std::vector<std::string> expected = {"S.release", "delete S", "P.release", "delete P"};
    EXPECT_EQ(expected, g_calls);
}

TEST_F(EngineTest, ListOperationsReportWhatTheyDid)
{
    CPlainEngine engine;
    CGameObject a, b;
    // The list calls return 1 when they changed the list and 0 when they did not.
    EXPECT_EQ(0, engine.addScenarioObject(nullptr));
    EXPECT_EQ(1, engine.addScenarioObject(&a));
    EXPECT_EQ(1, engine.hasScenarioObject(&a));
    EXPECT_EQ(0, engine.hasPersistentObject(&a));
    EXPECT_EQ(0, engine.removeScenarioObject(&b));
    EXPECT_EQ(1, engine.removeScenarioObject(&a));
    EXPECT_EQ(0, engine.hasScenarioObject(&a));

    EXPECT_EQ(0, engine.addPersistentObject(nullptr));
    EXPECT_EQ(1, engine.addPersistentObject(&b));
    // A second add of a persistent object is refused with a log line, whereas a second scenario
    // add to this kind of engine halts, as the death test below shows.
    EXPECT_EQ(0, engine.addPersistentObject(&b));
    EXPECT_TRUE(loggedOnce("is already registered"));
    EXPECT_EQ(1, engine.removePersistentObject(&b));
    EXPECT_EQ(0, engine.removePersistentObject(&b));

    engine.addScenarioObject(&a);
    engine.addPersistentObject(&b);
    engine.clearAllObjects();
    EXPECT_EQ(0, engine.hasScenarioObject(&a));
    EXPECT_EQ(0, engine.hasPersistentObject(&b));
}

TEST_F(EngineTest, ScenarioObjectsAreHeldOnceByTheManagementEngine)
{
    CTAVGameEngine* game = CTAVGameEngine::get();
    CTAVManagementEngine* management = CTAVManagementEngine::get();
    CPlainEngine other;
    CRecordingObject world("W");

    EXPECT_EQ(1, game->addScenarioObject(&world));
    EXPECT_EQ(1, management->hasScenarioObject(&world));
    // The management engine answers a duplicate with 0 instead of halting, so an object that
    // arrived through the game engine can safely be offered again.
    EXPECT_EQ(0, management->addScenarioObject(&world));

    // Removing it from the game engine takes it from the management engine too,
    // so the next scenario change does not delete it.
    EXPECT_EQ(1, game->removeScenarioObject(&world));
    EXPECT_EQ(0, management->hasScenarioObject(&world));
    // The world is a stack object, so a pointer left in the list would be deleted here.
    management->deleteScenarioObjects();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(0, game->removeScenarioObject(&world));

    EXPECT_EQ(0, game->addScenarioObject(nullptr));
    EXPECT_EQ(0, management->hasScenarioObject(nullptr));
}

TEST_F(EngineTest, PersistentObjectsAreNotHeldByTheManagementEngine)
{
    CRecordingObject keeper("K");
    EXPECT_EQ(1, CTAVGameEngine::get()->addPersistentObject(&keeper));
    EXPECT_EQ(0, CTAVManagementEngine::get()->hasScenarioObject(&keeper));
    // The keeper is about to go out of scope, so the list must drop it without deleting it.
    CTAVGameEngine::get()->clearPersistentObjects();
}

TEST_F(EngineTest, GameEngineRegistersWithTheHappening)
{
    CTAVGameEngine* game = CTAVGameEngine::get();
    // Merely asking for the game engine lists it in the happening.
    EXPECT_EQ(1, CTAVHappening::get()->hasScenarioObject(game));
    // The happening holds engines only; registering one must not hand it to the
    // management engine.
    EXPECT_EQ(0, CTAVManagementEngine::get()->hasScenarioObject(game));

    game->release();
    EXPECT_EQ(0, CTAVHappening::get()->hasScenarioObject(game));
}

TEST_F(EngineTest, AnEngineDestroyedWithoutReleaseLeavesTheHappening)
{
    CTAVGameEngine* game = CTAVGameEngine::get();
    ASSERT_EQ(1, CTAVHappening::get()->hasScenarioObject(game));
    // Destroying must take the engine off the happening's list by itself; a stale pointer there
    // would make a later engine at the same address a duplicate, and duplicates halt.
    CTAVGameEngine::destroy();
    EXPECT_EQ(0, CTAVHappening::get()->hasScenarioObject(game));
    // A new engine, possibly at the same address, registers without halting.
    EXPECT_EQ(1, CTAVHappening::get()->hasScenarioObject(CTAVGameEngine::get()));
}

TEST_F(EngineTest, ClearEngineScenarioObjectsEmptiesRegisteredEnginesOnly)
{
    CTAVGameEngine* game = CTAVGameEngine::get();
    CPlainEngine unregistered;
    CGameObject a, b;
    game->addScenarioObject(&a);
    unregistered.addScenarioObject(&b);

    EXPECT_EQ(1, CTAVHappening::get()->clearEngineScenarioObjects());
    EXPECT_EQ(0, game->hasScenarioObject(&a));
    EXPECT_EQ(1, unregistered.hasScenarioObject(&b));
    // Only the engine's own list is emptied.
    EXPECT_EQ(1, CTAVManagementEngine::get()->hasScenarioObject(&a));
    // The management engine still lists the stack object a, which a later deletion pass would try
    // to delete.
    CTAVManagementEngine::get()->clearScenarioObjects();
    unregistered.clearScenarioObjects();
}

TEST_F(EngineTest, CreateKeepsTheFirstEngineAndWarns)
{
    CTAVGameEngine* given = new CTAVGameEngine();
    EXPECT_EQ(given, CTAVGameEngine::create(given));
    // A given engine is not initialised.
    EXPECT_EQ(0, CTAVHappening::get()->hasScenarioObject(given));

    // Drops earlier output, so the count of one covers just the second create.
    captured().clear();
    EXPECT_EQ(given, CTAVGameEngine::create());
    EXPECT_EQ(given, CTAVGameEngine::get());
    EXPECT_TRUE(warnedOnceOfRecreate(captured(), "core/gamecode/gameengine.cpp", "CTAVGameEngine"));
}

TEST_F(EngineTest, EverySingletonWarnsOnASecondCreate)
{
    struct Case
    {
        const char* name;
        const char* file;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*createTwice)();
    } cases[] = {
        {"CTAVHappening", "core/gamecode/happening.cpp",
         [] {
             CTAVHappening::create();
             CTAVHappening::create();
         }},
        {"CTAVManagementEngine", "core/gamecode/managementengine.cpp",
         [] {
             CTAVManagementEngine::create();
             CTAVManagementEngine::create();
         }},
    };
    for (const Case& c : cases)
    {
        // The singleton must not exist yet: then the first create is silent and the second gives
        // the single warning.
        captured().clear();
        c.createTwice();
        EXPECT_TRUE(warnedOnceOfRecreate(captured(), c.file, c.name)) << c.name;
    }
}

TEST_F(EngineTest, GetCreatesSilently)
{
    EXPECT_NE(nullptr, CTAVGameEngine::get());
    EXPECT_NE(nullptr, CTAVManagementEngine::get());
    EXPECT_TRUE(captured().empty());
}

TEST_F(EngineTest, DestroyLeavesListedObjectsAlone)
{
    CRecordingObject world("W");
    CTAVGameEngine::get()->addScenarioObject(&world);
    CTAVGameEngine::destroy();
    CTAVManagementEngine::destroy();
    // The world was in both engines' lists, and neither destroy released or deleted it. Deletion
    // belongs to release() and the delete calls.
    EXPECT_TRUE(g_calls.empty());
}

using EngineDeathTest = EngineTest;

TEST_F(EngineDeathTest, AddingAScenarioObjectTwiceHalts)
{
    // The halt message quotes the source text of the checked condition, so rewording that
    // condition in the engine breaks the match.
    const std::string condition =
        "find(m_ScenarioObjects.begin(), m_ScenarioObjects.end(), ptr) == m_ScenarioObjects.end()";
    struct Case
    {
        const char* file;
        void (*addTwice)();
    } cases[] = {
        {"core/gamecode/engine.cpp",
         [] {
             static CGameObject object;
             CTAVGameEngine::get()->addScenarioObject(&object);
             CTAVGameEngine::get()->addScenarioObject(&object);
         }},
        {"core/gamecode/base_engine.cpp",
         [] {
             static CGameObject object;
             CPlainEngine engine;
             engine.addScenarioObject(&object);
             engine.addScenarioObject(&object);
         }},
    };
    // The game engine reports from engine.cpp and the plain one from base_engine.cpp, so the check
    // is expected in both places.
    for (const Case& c : cases)
    {
        EXPECT_EXIT(
            {
                installWintel32DebugOutput();
                c.addTwice();
            },
            ::testing::ExitedWithCode(3),
            literalRegex(c.file) + "\\([0-9]+\\): Error : " + literalRegex(condition) +
                "\n.*The processor has been halted")
            << c.file;
    }
}
