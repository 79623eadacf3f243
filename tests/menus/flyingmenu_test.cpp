// Flying menus: the column, the fly-in and the fly-out.
#include "menu_support.h"

using namespace menutest;

namespace
{
class FlyingMenuTest : public MenuTest
{
protected:
    // Five items shown and laid out, flying in.
    void openFive(RecordingMenu& menu) { handler().openMenu(&menu, 0, 0); }

    std::vector<tINT32> itemXs()
    {
        std::vector<tINT32> xs;
        for (tUINT32 i = 0; i < 5; i++)
            xs.push_back(positionOf(handler().getItemButton(i)).x);
        return xs;
    }

    std::vector<tINT32> itemsEnabled()
    {
        std::vector<tINT32> enabled;
        for (tUINT32 i = 0; i < 5; i++)
            enabled.push_back(handler().getItemButton(i)->isEnabled());
        return enabled;
    }

};

const std::vector<const char*> kFive = {"New game", "Load", "Options", "Credits", "Quit"};
} // namespace

TEST_F(FlyingMenuTest, ItemsSitInRowsOfTheCentredColumn)
{
    RecordingMenu menu({"a", "b", "c", "d", "e", "f", "g", "h"});
    // Rows are 48 * 6 / 5 apart, worked out from the item index in whole numbers so that rounding
    // does not add up. Item 3 is at 85 + 864 / 5 = 85 + 172 = 257.
    const tINT32 rows[] = {85, 142, 200, 257, 315, 373, 430, 488};
    for (tUINT32 i = 0; i < 8; i++)
    {
        tavPoint2i point;
        menu.getItemPosition(&handler(), point, i, handler().getItemButton(i));
        EXPECT_EQ(200, point.x) << i;
        EXPECT_EQ(rows[i], point.y) << i;
    }
    tavPoint2i title, area;
    menu.getTitlePosition(&handler(), title, "Title");
    menu.getAreaPosition(&handler(), area);
    EXPECT_EQ((std::vector<tINT32>{320, 35, 35, 320}), (std::vector<tINT32>{title.x, title.y, area.x, area.y}));
    EXPECT_EQ(200, menu.getCentreX());
}

TEST_F(FlyingMenuTest, CentreOnANarrowScreen)
{
    useScreenWidth(320);
    RecordingMenu menu(kFive);
    // The column centres an item 240 wide: (320 - 240) / 2 = 40, as 640 gives 200.
    EXPECT_EQ(40, menu.getCentreX());
}

TEST_F(FlyingMenuTest, ItemsStartOffScreenOnAlternateSidesAndDisabled)
{
    RecordingMenu menu(kFive);
    openFive(menu);
    // Even items start at the right edge of the 640 screen, odd ones a full item width left of it,
    // so none can be seen before the first step.
    EXPECT_EQ((std::vector<tINT32>{640, -240, 640, -240, 640}), itemXs());
    EXPECT_EQ((std::vector<tINT32>{0, 0, 0, 0, 0}), itemsEnabled());
    for (tUINT32 i = 0; i < 5; i++)
        EXPECT_EQ(static_cast<tINT32>(85 + 48 * i * 6 / 5), positionOf(handler().getItemButton(i)).y) << i;
    EXPECT_FALSE(handler().getItemButton(5)->isVisible());
}

struct StepCase
{
    tFLOAT32 frameTime;
    tINT32 in;
    tINT32 out;
};

TEST_F(FlyingMenuTest, OneFrameMovesBySpeedTimesTheStep)
{
    // The distances fit speeds of 540 pixels a second inwards and 600 outwards: 540 / 60 = 9 and
    // 600 * 0.1 = 60.
    const StepCase cases[] = {{1.0f / 60.0f, 9, 10}, {0.1f, 54, 60}};
    for (const StepCase& c : cases)
    {
        CGameMenuHandler handler;
        RecordingMenu menu(kFive);
        handler.openMenu(&menu, 0, 0);
        menu.flyIn(&handler, c.frameTime);
        EXPECT_EQ(640 - c.in, positionOf(handler.getItemButton(0)).x) << c.frameTime;
        EXPECT_EQ(-240 + c.in, positionOf(handler.getItemButton(1)).x) << c.frameTime;
        // Puts the items into the column as if they had arrived. Each then leaves on the side
        // opposite to the one it came from, so it keeps its direction.
        for (tUINT32 i = 0; i < 5; i++)
            handler.getItemButton(i)->setPosition(200, 0);
        menu.flyOut(&handler, c.frameTime);
        EXPECT_EQ(200 - c.out, positionOf(handler.getItemButton(0)).x) << c.frameTime;
        EXPECT_EQ(200 + c.out, positionOf(handler.getItemButton(1)).x) << c.frameTime;
    }
}

TEST_F(FlyingMenuTest, FlyInEndsOnThe49thFrameAndFlyOutOnThe45th)
{
    RecordingMenu menu(kFive);
    openFive(menu);
    tINT32 frames = 0;
    // Only calls that report an unfinished flight are counted, hence the + 1 below. The limit of
    // 1000 ends the loop if the flight does not.
    while (!menu.flyIn(&handler(), kFrame) && frames < 1000)
    {
        frames++;
        EXPECT_NE((std::vector<tINT32>{1, 1, 1, 1, 1}), itemsEnabled()) << frames;
    }
    EXPECT_EQ(49, frames + 1);
    // The way is 440 pixels. After 48 steps of 9 an item has made 432, and the 49th would
    // overshoot by one, so it is set exactly on the column.
    EXPECT_EQ((std::vector<tINT32>{200, 200, 200, 200, 200}), itemXs());
    EXPECT_EQ((std::vector<tINT32>{1, 1, 1, 1, 1}), itemsEnabled());

    menu.disableItems(&handler());
    EXPECT_EQ((std::vector<tINT32>{0, 0, 0, 0, 0}), itemsEnabled());
    frames = 1;
    while (!menu.flyOut(&handler(), kFrame) && frames < 1000)
        frames++;
    // Here 44 steps of 10 land exactly on the end, and it takes one more call to report the flight
    // as finished.
    EXPECT_EQ(45, frames);
    EXPECT_EQ((std::vector<tINT32>{-240, 640, -240, 640, -240}), itemXs());
}

TEST_F(FlyingMenuTest, AStepThatTruncatesToNothingMovesNothing)
{
    RecordingMenu menu(kFive);
    openFive(menu);
    // At 540 pixels a second this step is 0.54 pixels, which becomes 0 in whole numbers. The
    // flight stays unfinished and nothing is carried over in the positions.
    EXPECT_FALSE(menu.flyIn(&handler(), 0.001f));
    EXPECT_EQ((std::vector<tINT32>{640, -240, 640, -240, 640}), itemXs());
}

TEST_F(FlyingMenuTest, WithoutAlternatingItemsArePlacedAndUsable)
{
    CFlyingMenuParams params;
    params.alternate = 0;
    RecordingMenu menu(kFive, 1, params);
    // Disabled beforehand, so the check below proves that opening enables the items and does not
    // just find them enabled.
    handler().getItemButton(2)->disable();
    openFive(menu);
    EXPECT_EQ((std::vector<tINT32>{200, 200, 200, 200, 200}), itemXs());
    EXPECT_EQ((std::vector<tINT32>{1, 1, 1, 1, 1}), itemsEnabled());
    // With nothing to fly, the first update already completes the fly-in, and flyOut reports its
    // end on the first call.
    EXPECT_EQ(1, updatesUntilStateChanges(handler()));
    EXPECT_EQ(CGameMenuHandler::eShown, handler().getState());
    EXPECT_TRUE(menu.flyOut(&handler(), kFrame));
}

// Only the visible items fly; their rows close up.
TEST_F(FlyingMenuTest, HiddenItemsAreLeftAlone)
{
    RecordingMenu menu({"a", "b"});
    // A marker position on a button the two-item menu does not use; layout and flight must both
    // leave it as it is.
    handler().getItemButton(5)->setPosition(7, 8);
    openFive(menu);
    EXPECT_EQ(7, positionOf(handler().getItemButton(5)).x);
    EXPECT_EQ(142, positionOf(handler().getItemButton(1)).y);
    // As long as with five items, since the time depends on the distance and not on the number of
    // items.
    EXPECT_EQ(49, updatesUntilStateChanges(handler()));
}
