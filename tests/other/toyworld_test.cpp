#include "tests/support/worldfixture.h"
#include "worlds/other/toyworld.h"

#include <gtest/gtest.h>

namespace
{
class ToyWorldTest : public WorldTest
{
protected:
    ToyWorldTest() : WorldTest(10) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        tavToyStage().reset();
        m_pWorld = dynamic_cast<CToyWorldVisuals*>(makeWorld());
        ASSERT_NE(m_pWorld, nullptr);
        frame();
    }

    static tUINT8 cell(tINT32 x, tINT32 y) { return tavToyStage().at(16 * y / 320, 24 * x / 480); }

    CToyWorldVisuals* m_pWorld = nullptr;
};
} // namespace

TEST_F(ToyWorldTest, TheGridStartsWithTwoLettersEAndTheWorldPlays)
{
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    const tavToyStageGrid& grid = tavToyStage();
    tINT32 on = 0;
    for (tUINT8 value : grid.cells)
        on += value;
    EXPECT_EQ(on, 28);
    for (tUINT32 top : {1u, 9u})
    {
        const char* const rows[6] = {"01111", "01000", "01110", "01000", "01000", "01111"};
        for (tUINT32 r = 0; r < 6; ++r)
            for (tUINT32 c = 0; c < 5; ++c)
                EXPECT_EQ(grid.at(top + r, c), rows[r][c] - '0') << "row " << top + r << " column " << c;
    }
}

// Display line 3 crosses grid row 1, on in columns 1-4: display columns
// 2 to 6 sample those, so the line dips there with a slant at each end.
TEST_F(ToyWorldTest, ALineDipsFivePixelsWhereItsGridRowIsOn)
{
    tINT32 y[CToyWorldVisuals::kSegments + 1];
    CToyWorldVisuals::linePoints(3, y);
    const tINT32 expected[CToyWorldVisuals::kSegments + 1] = {32, 32, 32, 37, 37, 37, 37, 37, 32, 32, 32, 32, 32,
                                                              32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32, 32,
                                                              32, 32, 32, 32, 32};
    for (tINT32 i = 0; i <= CToyWorldVisuals::kSegments; ++i)
        EXPECT_EQ(y[i], expected[i]) << i;
    CToyWorldVisuals::linePoints(0, y);
    EXPECT_EQ(y[0], 8);
    EXPECT_EQ(y[30], 8);
}

TEST_F(ToyWorldTest, APressTogglesItsCellAndADragPaintsThatValue)
{
    click(25, 25);
    EXPECT_EQ(cell(25, 25), 0);
    click(25, 25);
    EXPECT_EQ(cell(25, 25), 1);

    // From an off cell to the right: every cell entered turns on, once.
    drag(205, 105, 305, 105, 10);
    for (tINT32 x = 205; x <= 305; x += 20)
        EXPECT_EQ(cell(x, 105), 1) << x;
    EXPECT_EQ(cell(325, 105), 0);
    // A drag from an on cell takes the cells off, also through cells that
    // are already off.
    drag(205, 105, 205, 205, 10);
    EXPECT_EQ(cell(205, 105), 0);
    EXPECT_EQ(cell(205, 205), 0);
    EXPECT_EQ(cell(225, 105), 1);
}

TEST_F(ToyWorldTest, APressOutsideTheScreenChangesNothing)
{
    const tavToyStageGrid before = tavToyStage();
    click(600, 100);
    click(100, -5);
    EXPECT_TRUE(std::equal(before.cells, before.cells + 384, tavToyStage().cells));
    EXPECT_EQ(before.paintValue, tavToyStage().paintValue);
}
