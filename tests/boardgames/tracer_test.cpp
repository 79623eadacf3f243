// The tracer's rules on the generated design of world 6: the deals of each
// level, the direction sectors, scoring, lives and the texts of its screen.
#include "core/tavlib/random.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "tests/boardgames/recordingsession.h"
#include "tests/support/worldfixture.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/boardgames/bglogictracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
class TracerTest : public WorldTest
{
protected:
    TracerTest() : WorldTest(6) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        // The pointer state is global, so it is cleared before and after each test; a button left
        // held would otherwise reach the next one.
        tavPointerState = tavPointerStateData();
        // A fixed seed makes every run deal the same discs.
        tavRandomSeed(12345, 65435, 34221, 12345);
        m_Tracer.reset(new bgLogicTracer(&m_Session));
        m_Tracer->initGUI();
        m_Tracer->setUpTwoPlayers();
        m_Tracer->goToScreen(eScreenGame, 0);
    }

    void TearDown() override
    {
        // The tracer goes before the world and its design are taken down, and before m_Session,
        // whose address it was given.
        m_Tracer.reset();
        tavPointerState = tavPointerStateData();
        WorldTest::TearDown();
    }

    // The level dealt: the set-up has run, the discs begin to unfold.
    void deal(tUINT32 level)
    {
        // The level is set after the board is loaded and before the update, because it is that
        // update that deals the discs. A failed ASSERT in this helper leaves only the helper, and
        // the calling test goes on.
        m_Tracer->loadInitialBoard();
        m_Tracer->setLevel(level);
        m_Tracer->update(0.01f);
        ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseUnfoldDiscs), m_Tracer->getPhase());
    }

    // Through the reveal, each phase's time run out in one step.
    void untilWaiting()
    {
        // Ten seconds outlast any phase of the reveal, so each update ends one. The limit of six
        // turns a phase that never ends into a failed assertion instead of an endless loop.
        for (int i = 0; i < 6 && m_Tracer->getPhase() != bgLogicTracer::ePhaseWaitForPress; ++i)
            m_Tracer->update(10.0f);
        ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseWaitForPress), m_Tracer->getPhase());
    }

    // Finds the disc with this number in cell order, passing over the first skip matches; skip
    // counts down only on a match. Without a match the test is marked as failed and 0 is returned,
    // which is still a valid cell.
    tUINT32 cellOf(tUINT32 number, tUINT32 skip = 0)
    {
        for (tUINT32 cell = 0; cell < bgLogicTracer::kCells; ++cell)
        {
            if (m_Tracer->getNumber(cell) == number && skip-- == 0)
                return cell;
        }
        ADD_FAILURE() << "no disc numbered " << number;
        return 0;
    }

    // The pointer over the middle of the cell, held or not, for one frame.
    void traceTo(tUINT32 cell, bool held = true, tFLOAT32 dt = 0.01f)
    {
        const tavRect& rect = m_Tracer->findAreaOfCell(cell)->rect;
        tavPointerState.m_iX = (rect.left + rect.right) / 2;
        tavPointerState.m_iY = (rect.top + rect.bottom) / 2;
        tavPointerState.m_bLeftHeld = held ? 1 : 0;
        m_Tracer->update(dt);
    }

    // The stroke started on the disc of the first number.
    void startStroke()
    {
        // getNext() is 1 on ordinary levels and the highest number on reversed ones, so this
        // starts either kind. Tests trace over the same disc once more before they expect its
        // number to count.
        untilWaiting();
        traceTo(cellOf(m_Tracer->getNext()));
        ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseTracing), m_Tracer->getPhase());
    }

    std::string itemText(const char* name)
    {
        // The cast gives null for a missing item as well as for one that is not text, and the
        // placeholder then shows up in the failed comparison.
        tavWidget* frame = m_Tracer->getDesign()->findScreen("GameScreen")->getFrame();
        tavGUIStaticText* item = dynamic_cast<tavGUIStaticText*>(frame->findChildByName(name));
        return item ? item->getText() : "(no item)";
    }

    tUINT32 countCells(bool (*counted)(const bgLogicTracer&, tUINT32))
    {
        tUINT32 found = 0;
        for (tUINT32 cell = 0; cell < bgLogicTracer::kCells; ++cell)
            found += counted(*m_Tracer, cell) ? 1 : 0;
        return found;
    }

    RecordingSession m_Session;
    std::unique_ptr<bgLogicTracer> m_Tracer;
};

// Colour 0 means that the cell has no disc. A plain disc has a colour but the number 0, so
// hasNumber counts a subset of these cells.
bool hasDisc(const bgLogicTracer& tracer, tUINT32 cell)
{
    return tracer.getColour(cell) != 0;
}

bool hasNumber(const bgLogicTracer& tracer, tUINT32 cell)
{
    return tracer.getNumber(cell) != 0;
}

bool hasSpecial(const bgLogicTracer& tracer, tUINT32 cell)
{
    return tracer.getSpecial(cell) != 0;
}
} // namespace

TEST_F(TracerTest, EachLevelDealsItsNumberedAndPlainDiscs)
{
    struct Case
    {
        tUINT32 level, numbers, discs;
    };
    // Level 1 has the four numbers of level 0 plus four plain discs. The last three rows all deal
    // 64 discs, while the numbers have stopped at nine by level 16.
    const Case cases[] = {{0, 4, 4}, {1, 4, 8}, {3, 5, 17}, {14, 8, 64}, {16, 9, 64}, {29, 9, 64}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        deal(c.level);
        EXPECT_EQ(c.numbers, m_Tracer->getCount());
        EXPECT_EQ(c.numbers, countCells(hasNumber));
        EXPECT_EQ(c.discs, countCells(hasDisc));
        // cellOf() also fails the test if a number is missing. The colour is the level plus one
        // with a ceiling of 31: level 3 gives 4 and level 29 gives 30.
        for (tUINT32 n = 1; n <= c.numbers; ++n)
            EXPECT_EQ(static_cast<tUINT8>(std::min(c.level + 1, 31u)), m_Tracer->getColour(cellOf(n)));
        EXPECT_EQ(1u, m_Tracer->getNext());
    }
}

TEST_F(TracerTest, TwistedLevelsCountDownRepeatANumberOrHoldASpecialDisc)
{
    deal(4);
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::eOrderReverse), m_Tracer->getOrderTwist());
    EXPECT_EQ(m_Tracer->getCount(), m_Tracer->getNext());

    deal(8);
    EXPECT_EQ(m_Tracer->getCount() + 1, countCells(hasNumber));
    // One disc more than there are numbers means that a number appears twice, so exactly one
    // number must have two discs.
    tUINT32 repeated = 0;
    for (tUINT32 n = 1; n <= m_Tracer->getCount(); ++n)
    {
        tUINT32 discs = 0;
        for (tUINT32 cell = 0; cell < bgLogicTracer::kCells; ++cell)
            discs += m_Tracer->getNumber(cell) == n ? 1 : 0;
        repeated += discs == 2 ? 1 : 0;
    }
    EXPECT_EQ(1u, repeated);

    // The special disc of this level has the value 2 and sits on a coloured disc without a number,
    // so it never takes the place of a number to be traced.
    deal(2);
    ASSERT_EQ(1u, countCells(hasSpecial));
    for (tUINT32 cell = 0; cell < bgLogicTracer::kCells; ++cell)
    {
        if (m_Tracer->getSpecial(cell))
        {
            EXPECT_EQ(2u, m_Tracer->getSpecial(cell));
            EXPECT_NE(0u, m_Tracer->getColour(cell));
            EXPECT_EQ(0u, m_Tracer->getNumber(cell));
        }
    }
}

TEST_F(TracerTest, TheNumbersAreShownLongerAtHigherLevels)
{
    for (tUINT32 level : {0u, 5u})
    {
        deal(level);
        // Three updates are needed although ten seconds would cover several phases, because an
        // update moves on by one phase at most.
        m_Tracer->update(10.0f);
        m_Tracer->update(10.0f);
        m_Tracer->update(10.0f);
        ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseShowNumbers), m_Tracer->getPhase());
        EXPECT_FLOAT_EQ(level == 0 ? 3.0f : 5.0f, m_Tracer->getPhaseDuration());
    }
}

TEST_F(TracerTest, DirectionsFallIntoEightSectorsAndNeighboursAgree)
{
    struct Case
    {
        tINT32 dx, dy, sector;
    };
    // Sectors are 45 degree steps counted anticlockwise from the right: 0 right, 2 up, 4 left, 6
    // down. Screen y grows downwards, so a dy of -10 points up.
    const Case cases[] = {{10, 0, 0}, {0, -10, 2}, {-10, 0, 4}, {0, 10, 6}, {10, -10, 1}, {10, 10, 7}, {-10, -10, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(c.sector, bgLogicTracer::directionSector(c.dx, c.dy)) << c.dx << ", " << c.dy;
    // Two sectors agree if they are equal or next to each other around the circle, so 7 and 0
    // agree across the wrap while 0 and 6 do not.
    EXPECT_TRUE(bgLogicTracer::sectorsAgree(0, 7));
    EXPECT_TRUE(bgLogicTracer::sectorsAgree(0, 0));
    EXPECT_TRUE(bgLogicTracer::sectorsAgree(0, 1));
    EXPECT_FALSE(bgLogicTracer::sectorsAgree(0, 2));
    EXPECT_FALSE(bgLogicTracer::sectorsAgree(0, 6));
    EXPECT_TRUE(bgLogicTracer::sectorsAgree(7, 0));
}

TEST_F(TracerTest, ATracedLevelScoresFivePerNumberAndFiftyAndIsSaved)
{
    deal(0);
    startStroke();
    for (tUINT32 n = 1; n <= 4; ++n)
    {
        traceTo(cellOf(n));
        if (n < 4)
        {
            EXPECT_EQ(n + 1, m_Tracer->getNext());
        }
    }
    // The last number released in the same frame still completes the level.
    ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseLevelDone), m_Tracer->getPhase());
    // Four numbers at 5 points and 50 for the level: 20 + 50 = 70.
    EXPECT_EQ(70u, m_Tracer->getScore());
    EXPECT_TRUE(audio()->played("4"));
    EXPECT_TRUE(audio()->played("win"));
    // Cleared here so that the list compared below holds only what finishing the level sends,
    // which is one save with an empty move.
    m_Session.calls.clear();
    tavPointerState.m_bLeftHeld = 0;
    m_Tracer->update(3.1f);
    EXPECT_EQ(1u, m_Tracer->getLevel());
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseSetUp), m_Tracer->getPhase());
    EXPECT_EQ((std::vector<std::string>{"move []"}), m_Session.calls);
    EXPECT_EQ(2u, m_Tracer->getLives());
}

TEST_F(TracerTest, TracingCostsAPointEachHalfSecondAndTheShownScoreFollows)
{
    deal(0);
    startStroke();
    traceTo(cellOf(1));
    EXPECT_EQ(5u, m_Tracer->getScore());
    // Eleven frames of 0.1 s are 1.1 s, two full half seconds, so 5 falls to 3. The extra frame
    // keeps the sum clear of the 1.0 s boundary, where rounding could decide.
    for (int i = 0; i < 11; ++i)
        traceTo(cellOf(1), true, 0.1f);
    EXPECT_EQ(3u, m_Tracer->getScore());
    EXPECT_EQ(3u, m_Tracer->getShownScore());
    traceTo(cellOf(2));
    traceTo(cellOf(3));
    traceTo(cellOf(4));
    // Score 3 + 15 + 50, shown one point a frame.
    EXPECT_EQ(68u, m_Tracer->getScore());
    EXPECT_EQ(6u, m_Tracer->getShownScore());
    // From 6 to 68 takes 62 frames or 0.62 s. The finished level costs no more points in that time
    // and has not yet given way to the next, so the level still reads "00".
    while (m_Tracer->getShownScore() < 68u)
        m_Tracer->update(0.01f);
    EXPECT_EQ("00068", itemText("score"));
    EXPECT_EQ("00", itemText("level"));
}

TEST_F(TracerTest, TheScreenShowsTheLevelTwistAndNextNumber)
{
    deal(4);
    startStroke();
    // Level 4 counts down, so the stroke begins at the highest number and the next one is one
    // less.
    traceTo(cellOf(m_Tracer->getCount()));
    EXPECT_EQ("04", itemText("level"));
    EXPECT_EQ("Reverse order!", itemText("logic"));
    EXPECT_EQ("Next: " + std::to_string(m_Tracer->getCount() - 1), itemText("nexttoken"));
}

TEST_F(TracerTest, LiftingTheButtonFailsAndTheLastLifeEndsTheGame)
{
    deal(0);
    startStroke();
    // The pointer is still in the middle of the right disc; only the released button makes the
    // stroke fail.
    traceTo(cellOf(1), false);
    ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseFailed), m_Tracer->getPhase());
    EXPECT_TRUE(audio()->played("fail"));
    m_Tracer->update(3.1f);
    EXPECT_EQ(1u, m_Tracer->getLives());
    EXPECT_EQ(0u, m_Tracer->getLevel());
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseSetUp), m_Tracer->getPhase());

    // Lives count the tries left after the current one: a failure with 1 or more costs a life and
    // repeats the level, a failure at 0 ends the game. The update after this deals the repeated
    // level.
    m_Tracer->setLives(0);
    m_Tracer->update(0.01f);
    startStroke();
    traceTo(cellOf(1), false);
    m_Session.calls.clear();
    m_Tracer->update(3.1f);
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseGameOver), m_Tracer->getPhase());
    EXPECT_EQ(eScreenFail, m_Tracer->getScreen());
    EXPECT_EQ("delete current", m_Session.calls.front());

    // A new game with the same logic begins at the set-up again.
    m_Tracer->loadInitialBoard();
    m_Tracer->goToScreen(eScreenGame, 0);
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseSetUp), m_Tracer->getPhase());
    EXPECT_EQ(2u, m_Tracer->getLives());
    // The set-up runs in this update and deals four numbers, as level 0 does.
    m_Tracer->update(0.01f);
    EXPECT_EQ(4u, m_Tracer->getCount());
}

TEST_F(TracerTest, ATurnAwayFromTheLineFailsButADiscOfTheStrokeAllowsIt)
{
    deal(0);
    startStroke();
    const tavRect& rect = m_Tracer->findAreaOfCell(cellOf(1))->rect;
    const tINT32 x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    // Off the disc: right, then sharply down.
    tavPointerState.m_iX = x + 12;
    tavPointerState.m_iY = y + 40;
    m_Tracer->update(0.01f);
    // The pointer first went by (12, 40), mostly down in sector 6, and now goes by (40, 0),
    // straight right in sector 0. These two do not agree, so the turn counts as leaving the line.
    tavPointerState.m_iX = x + 52;
    m_Tracer->update(0.01f);
    const bool onStroke = m_Tracer->getPhase() == bgLogicTracer::ePhaseTracing;
    // What lies under the pointer depends on the deal, so the expected outcome is worked out from
    // the number found there and not written down as fixed.
    const tUINT32 cell = m_Tracer->findAreaAtPoint(x + 52, y + 40)->cell;
    const tUINT8 there = m_Tracer->getNumber(cell);
    // Only the disc of the last or next number forgives the turn.
    EXPECT_EQ(there == 1 || there == 2, onStroke) << "cell " << cell;
}

TEST_F(TracerTest, SpecialDiscsGiveALifeUpToFiveMultiplyOrFailBeforeTheNumberCounts)
{
    deal(0);
    startStroke();
    // Five is already the most, so the extra life is taken and its sound played without raising
    // the count. The special is used up and reads 0 afterwards.
    m_Tracer->setLives(5);
    m_Tracer->setSpecial(cellOf(1), bgLogicTracer::eSpecialLife);
    traceTo(cellOf(1));
    EXPECT_EQ(5u, m_Tracer->getLives());
    EXPECT_TRUE(audio()->played("addlifeline"));
    EXPECT_EQ(0u, m_Tracer->getSpecial(cellOf(1)));

    // A special of 3 multiplies the points of its number: 5 from the first disc and 3 times 5 here
    // make 20.
    m_Tracer->setSpecial(cellOf(2), 3);
    traceTo(cellOf(2));
    EXPECT_TRUE(audio()->played("multiply"));
    EXPECT_EQ(5u + 15u, m_Tracer->getScore());

    m_Tracer->setSpecial(cellOf(3), bgLogicTracer::eSpecialFail);
    traceTo(cellOf(3));
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseFailed), m_Tracer->getPhase());
    // Still 20, because the failing special acts before the number under it can score.
    EXPECT_EQ(20u, m_Tracer->getScore());
}
