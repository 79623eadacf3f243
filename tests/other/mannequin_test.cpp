#include "core/tavlib/random.h"
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "tests/support/worldfixture.h"
#include "worlds/other/mannequin.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
class MannequinTest : public WorldTest
{
protected:
    MannequinTest() : WorldTest(9) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        m_pWorld = dynamic_cast<CMannequinWorld*>(makeWorld());
        ASSERT_NE(m_pWorld, nullptr);
        frame();
    }

    void press(tUINT32 id)
    {
        tavWidget* widget = shownWidget(id);
        ASSERT_NE(widget, nullptr) << id;
        m_pWorld->onActivated(widget);
    }
    void pressColour(tINT32 colourId) { press(static_cast<tUINT32>(CMannequinWorld::eFirstColourButton + colourId - 1)); }
    void pressRegion(tINT32 region) { press(static_cast<tUINT32>(CMannequinWorld::eFirstRegionButton + region)); }

    CMannequinWorld* m_pWorld = nullptr;
};
} // namespace

TEST_F(MannequinTest, TheOutfitTableHoldsItsFiveGroupsInOrder)
{
    const std::vector<CMannequinWorld::tOutfit>& outfits = m_pWorld->getOutfits();
    ASSERT_EQ(outfits.size(), 496u);
    std::map<tINT32, size_t> groups;
    for (const CMannequinWorld::tOutfit& outfit : outfits)
        ++groups[outfit[0]];
    EXPECT_EQ(groups, (std::map<tINT32, size_t>{{2, 96}, {11, 216}, {13, 48}, {12, 96}, {1, 40}}));
    const CMannequinWorld::tOutfit first[] = {{2, 3, 4, 11, 1}, {2, 3, 4, 11, 13}, {2, 3, 4, 12, 1},
                                              {2, 3, 4, 12, 13}, {2, 3, 7, 11, 1}, {2, 3, 7, 11, 13}};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(outfits[i], first[i]) << i;
}

TEST_F(MannequinTest, TheFigureAndThePlayScreenComeFromTheDesign)
{
    const tavRect& figure = m_pWorld->getFigureRect();
    EXPECT_GT(figure.right - figure.left, 100);
    EXPECT_GT(figure.bottom - figure.top, 200);
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    EXPECT_EQ(CTAVGUI::get()->getRoot(), m_pWorld->getScreenRoot(2));
}

// Only colour ids up to 6 dress a region; the same colour again undresses it.
TEST_F(MannequinTest, AColourButtonTogglesItsGarmentAndHigherColoursOnlyComplain)
{
    pressRegion(1);
    pressColour(4);
    EXPECT_TRUE(m_pWorld->getRegion(1).chosen);
    EXPECT_EQ(m_pWorld->getRegion(1).colourId, 4);
    EXPECT_EQ(m_pWorld->getRegion(1).colour, tavColorRGBA(tavColorRGB::Blue));
    pressColour(4);
    EXPECT_FALSE(m_pWorld->getRegion(1).chosen);
    pressColour(4);
    EXPECT_TRUE(m_pWorld->getRegion(1).chosen);

    captured().clear();
    pressColour(9);
    EXPECT_EQ(m_pWorld->getRegion(1).colourId, 4);
    EXPECT_TRUE(loggedOnce("Shouldn't happen because region should be disabled"));
}

TEST_F(MannequinTest, TheStyleButtonsWrapBetweenTheTwoStyles)
{
    pressRegion(3);
    press(CMannequinWorld::ePreviousStyle);
    EXPECT_EQ(m_pWorld->getRegion(3).style, 1);
    press(CMannequinWorld::ePreviousStyle + 1);
    EXPECT_EQ(m_pWorld->getRegion(3).style, 0);
    EXPECT_EQ(m_pWorld->getRegion(0).style, 0);
}

// With nothing chosen every outfit fits: region 0's hint weighs each group
// by its outfits.
TEST_F(MannequinTest, AHintForAFreeRegionWeighsTheColoursByTheirOutfits)
{
    const std::vector<tINT32> candidates = m_pWorld->hintCandidates();
    std::map<tINT32, size_t> counts;
    for (tINT32 id : candidates)
        ++counts[id];
    EXPECT_EQ(counts, (std::map<tINT32, size_t>{{2, 96}, {11, 216}, {13, 48}, {12, 96}, {1, 40}}));
}

// Colours 16 to 18 stand in the table but have no palette entry: no hint
// offers them.
TEST_F(MannequinTest, HintsOfferOnlyColoursOfThePalette)
{
    pressRegion(2);
    for (tINT32 id : m_pWorld->hintCandidates())
        EXPECT_NE(m_pWorld->findPaletteColour(id), nullptr) << id;
}

// Navy shirt (region 1 = 2) fits no outfit: the hint for region 0 drops
// region 2's, then 4's, then 3's choice, and gives up after the third.
TEST_F(MannequinTest, AHintRelaxesRegionsTwoFourThreeAndGivesUp)
{
    pressRegion(1);
    pressColour(2);
    pressRegion(0);
    tINT32 relaxed = -1;
    EXPECT_TRUE(m_pWorld->hintCandidates(&relaxed).empty());
    EXPECT_EQ(relaxed, 3);

    // White shirt and yellow tie (3 and 5) with region 4 black: groups 2 and
    // 13 have both, but only group 2 has black shoes; dropping region 2 first
    // is not needed.
    pressRegion(1);
    pressColour(3);
    pressRegion(2);
    pressColour(5);
    pressRegion(4);
    pressColour(1);
    pressRegion(0);
    std::vector<tINT32> candidates = m_pWorld->hintCandidates(&relaxed);
    EXPECT_EQ(relaxed, 0);
    EXPECT_FALSE(candidates.empty());
    for (tINT32 id : candidates)
        EXPECT_EQ(id, 2);

    tavRandomSeed(1, 2, 3, 4);
    captured().clear();
    press(CMannequinWorld::eHint);
    EXPECT_TRUE(m_pWorld->getRegion(0).chosen);
    EXPECT_EQ(m_pWorld->getRegion(0).colourId, 2);
    EXPECT_TRUE(loggedOnce("Try Navy"));
}
