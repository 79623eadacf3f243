// The movable piece of the micro games: timed moves to a target and along a
// velocity, its rectangle, and the size an attached picture gives it.
#include "worlds/book/dynamicobject.h"

#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"
#include "book_support.h"
#include "gui/widgets.h"
#include "tests/support/guienvironment.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
const tFLOAT32 kFrame = 1.0f / 60.0f;

tavPoint2f point(tFLOAT32 x, tFLOAT32 y)
{
    tavPoint2f p;
    p.x = x;
    p.y = y;
    return p;
}
} // namespace

// Truncation goes toward zero: -1.5 becomes -1, where rounding down would give -2.
TEST(DynamicObjectTest, FloatTargetsAreTruncatedToWholePixels)
{
    CGameDynamicObject piece;
    EXPECT_EQ(1, piece.moveTo(point(2.9f, -1.5f)));
    EXPECT_FLOAT_EQ(2.0f, piece.getTarget().x);
    EXPECT_FLOAT_EQ(-1.0f, piece.getTarget().y);
    EXPECT_EQ(1, piece.isMoving());
}

TEST(DynamicObjectTest, AnInterpolatedMoveKeepsItsPlaceUntilTheFirstUpdateAndEndsOnTheTarget)
{
    CGameDynamicObject piece;
    piece.setPosition(10, 20);
    piece.moveTo(70, 140);
    EXPECT_FLOAT_EQ(0.0f, piece.getPosition().x) << "setPosition sets the start only";
    EXPECT_EQ(0, piece.hasArrived());
    piece.update(kFrame);
    EXPECT_FLOAT_EQ(10.0f, piece.getPosition().x) << "the step uses the progress before it";
    EXPECT_FLOAT_EQ(20.0f, piece.getPosition().y);
    for (int frame = 1; frame < 30; ++frame)
        piece.update(kFrame);
    // The 30th update still uses the progress of 29 frames out of 60, so x is 10 + 60 * 29 / 60 =
    // 39 and not 40.
    EXPECT_NEAR(10.0f + 60.0f * 29.0f / 60.0f, piece.getPosition().x, 1e-3f);
    for (int frame = 30; frame < 60; ++frame)
        piece.update(kFrame);
    // By the same rule the 60th update would give 69; arriving puts the piece on the target
    // itself, which is why the comparison can be exact.
    EXPECT_EQ(70.0f, piece.getPosition().x);
    EXPECT_EQ(140.0f, piece.getPosition().y);
    EXPECT_EQ(1, piece.hasArrived());
    EXPECT_EQ(0, piece.isMoving());
    piece.update(kFrame);
    EXPECT_EQ(1, piece.hasArrived()) << "stays arrived until the next move";
}

TEST(DynamicObjectTest, AVelocityMoveRunsOneSecondThenJumpsToTheLastTarget)
{
    CGameDynamicObject piece;
    // The target set here outlives the place call below and is where the velocity move ends.
    piece.moveTo(300, 200);
    piece.place(point(100.0f, 50.0f), point(40.0f, -20.0f));
    EXPECT_FLOAT_EQ(100.0f, piece.getPosition().x) << "place sets the position at once";
    piece.update(0.25f);
    piece.update(0.25f);
    // Half a second at 40 and -20 a second: 100 + 20 = 120 and 50 - 10 = 40. The full second alone
    // would lead to (140, 30), so the end below is a jump to the target.
    EXPECT_FLOAT_EQ(120.0f, piece.getPosition().x);
    EXPECT_FLOAT_EQ(40.0f, piece.getPosition().y);
    piece.update(0.5f);
    EXPECT_EQ(300.0f, piece.getPosition().x);
    EXPECT_EQ(200.0f, piece.getPosition().y);
    EXPECT_EQ(1, piece.hasArrived());
}

TEST(DynamicObjectTest, TheRectangleTruncatesThePosition)
{
    CGameDynamicObject piece;
    piece.place(point(10.7f, 5.2f), point(0.0f, 0.0f));
    piece.setSize(30, 20);
    tavRect rect;
    piece.getRect(rect);
    // The size is added after truncation: 10.7 becomes 10 and the right edge 10 + 30 = 40.
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(40, rect.right);
    EXPECT_EQ(5, rect.top);
    EXPECT_EQ(25, rect.bottom);
}

TEST(DynamicObjectTest, AnAttachedPictureGivesItsRegionsSize)
{
    GUIEnvironment::setUp();
    CTAVFileSystem* files = CTAVDriverWintel32Filesystem::create();
    usePNGParser();
    ASSERT_TRUE(files->mountDevice(std::filesystem::absolute("assets/gfx").string(), "gfx", false));
    CTAVTexture* texture = CTAVTextureManager::get()->loadTexture("gfx/btn_play", nullptr);
    ASSERT_NE(nullptr, texture);
    {
        // The block ends the images and the piece, which refer to the texture, before the texture
        // is deleted.
        tavGUIStaticImage item(0, 0, tavGUIImageParams(texture, 0));
        tavGUIStaticImage bare(0, 0, tavGUIImageParams());
        CGameDynamicObject piece;
        piece.setSize(3, 3);
        piece.attachItem(&bare);
        tavRect rect;
        // The piece was never placed and stands at 0, so right and bottom are its width and
        // height.
        piece.getRect(rect);
        EXPECT_EQ(3, rect.right) << "a picture without texture leaves the size";
        piece.attachItem(&item);
        piece.getRect(rect);
        EXPECT_EQ(120, rect.right);
        EXPECT_EQ(40, rect.bottom);
        EXPECT_EQ(&item, piece.getAttachedItem());
        piece.attachItem(nullptr);
        EXPECT_EQ(nullptr, piece.getAttachedItem());
    }
    // Deleted by the test, and before the environment it was loaded in goes.
    delete texture;
    GUIEnvironment::tearDown();
    CTAVFileSystem::destroy();
}
