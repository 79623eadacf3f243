/*
 * Checks the path from a command line to a running world: selecting a number, making the world
 * through its table row and playing it. The warning cases read the captured log, the table case
 * swaps in a maker of its own, and the last case drives world 0 through the shared fixture.
 * WorldIndex, the maker table and the engines are shared by the whole process, so the tests put
 * back or destroy what they touch.
 */
#include "app/gamemain.h"
#include "app/worldswitch.h"
#include "app/worldtable.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "core/tavlib/commandline.h"
#include "graphics/graphics.h"
#include "app/matrixgameengineworld.h"
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "tests/support/logcapture.h"
#include "tests/support/worldfixture.h"

#include <gtest/gtest.h>

namespace
{
class SelectWorldWarningTest : public LogCaptureTest
{
protected:
    void TearDown() override
    {
        // Selecting a world can leave another number in the global, so 16 is put back for the
        // tests that follow.
        WorldIndex = 16;
        LogCaptureTest::TearDown();
    }
    std::vector<std::string> warningsFor(const char* text)
    {
        // Drops the lines of earlier calls, so the result holds the warnings of this selection
        // alone.
        captured().clear();
        CTAVCommandLine commandLine("unknown.exe", text, ' ');
        selectWorld(&commandLine);
        std::vector<std::string> warnings;
        for (const std::string& line : captured())
        {
            if (line.find("Warn") != std::string::npos)
                warnings.push_back(line);
        }
        return warnings;
    }
};

// Counts its constructions, so a count of 1 shows that the replaced maker ran exactly once.
class CCountingWorld : public CGameObject
{
public:
    static tINT32 s_iMade;
    CCountingWorld() { ++s_iMade; }
};
tINT32 CCountingWorld::s_iMade = 0;
} // namespace

TEST_F(SelectWorldWarningTest, ANumberWithoutAWorldIsNamedInOneWarningWithTheBuiltNumbers)
{
    const std::string built = tavBuiltWorldNumbers();
    ASSERT_NE(built.find("16"), std::string::npos);
    struct Case
    {
        const char* text;
        const char* says;
    };
    // Text with trailing letters is refused whole: "12abc" is not read as 12. 99 and 13 are proper
    // numbers but get the other message, though 13 does have a table row.
    const Case cases[] = {{"-game abc", "\"abc\" is not a world number"},
                          {"-game 12abc", "\"12abc\" is not a world number"},
                          {"-game 99", "there is no world 99"},
                          {"-game 13", "there is no world 13"}};
    for (const Case& c : cases)
    {
        const std::vector<std::string> warnings = warningsFor(c.text);
        ASSERT_EQ(warnings.size(), 1u) << c.text;
        EXPECT_NE(warnings[0].find(c.says), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(built), std::string::npos) << warnings[0];
    }
    EXPECT_TRUE(warningsFor("-game 16").empty());
    EXPECT_TRUE(warningsFor("-game 0").empty());
    // The book has no maker: it starts itself.
    EXPECT_TRUE(warningsFor("-game 14").empty());
    EXPECT_NE(built.find("14"), std::string::npos);
    EXPECT_TRUE(warningsFor("").empty());
}

TEST(WorldTableTest, AMadeWorldIsJoinedToTheEnginesAndAReplacedMakerIsUsed)
{
    CTAVGameEngine::create();
    CTAVGraphicsEngine::create(tavGraphicsEngineParams());
    const tavWorldRow* row = tavFindWorld(13);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(createWorld(13), nullptr);
    EXPECT_EQ(createWorld(-1), nullptr);

    // World 13 has a row but made nothing above, so a world that comes back now can only be from
    // this maker.
    tavReplaceWorldMaker(13, []() -> CGameObject* { return new CCountingWorld; });
    CGameObject* world = createWorld(13);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(CCountingWorld::s_iMade, 1);
    EXPECT_TRUE(CTAVGameEngine::get()->hasScenarioObject(world));
    EXPECT_TRUE(CTAVGraphicsEngine::get()->hasScenarioObject(world));
    // Takes the maker out again, so world 13 makes nothing for later tests.
    tavReplaceWorldMaker(13, nullptr);

    // Both engines were given the world, so it leaves both before it is deleted; otherwise they
    // would hold a dangling pointer.
    CTAVGameEngine::get()->removeScenarioObject(world);
    CTAVGraphicsEngine::get()->removeScenarioObject(world);
    delete world;
    CTAVGraphicsEngine::destroy();
    CTAVGameEngine::destroy();
    CTAVManagementEngine::destroy();
    CTAVHappening::destroy();
}

namespace
{
class WorldZeroFixtureTest : public WorldTest
{
protected:
    WorldZeroFixtureTest() : WorldTest(0) {}
};
} // namespace

// The shared fixture plays world 0 from the generated assets: the menu's
// first picture button, clicked, starts the game.
TEST_F(WorldZeroFixtureTest, TheFixturePlaysAWorldFromTheGeneratedAssets)
{
    CMatrixGameEngineWorld* world = dynamic_cast<CMatrixGameEngineWorld*>(makeWorld());
    ASSERT_NE(world, nullptr);
    frames(2);
    EXPECT_EQ(world->getState(), CMatrixGameEngineWorld::eStateMenu);
    tavWidget* root = CTAVGUI::get()->getRoot();
    ASSERT_NE(root, nullptr);
    tavWidget* button = root->findChildById(1);
    ASSERT_NE(button, nullptr);
    tavRect area;
    button->getRect(area);
    // Clicks the middle of the button: edges at 10 and 50 would give 30.
    click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    frames(2);
    EXPECT_EQ(world->getState(), CMatrixGameEngineWorld::eStatePlaying);
    EXPECT_TRUE(audio()->played("gamestart") || audio()->played("/audio/gamestart"));
}
