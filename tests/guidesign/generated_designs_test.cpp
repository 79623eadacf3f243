// The designs the asset generator writes into the build tree, loaded back.
#include "tests/filesystem/fs_test_support.h"
#include "tests/support/guienvironment.h"

#include "core/crc/crc32.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/widgets.h"
#include "utils/imagelib/imageloader.h"
#include "utils/imagelib/pngparser.h"
#include "utils/guidesign/guidesignmanager.h"

#include <filesystem>

using namespace fstest;

namespace
{
// The GUI environment goes up after the file system and comes down before it, so it never outlives
// the file system the fixture set up underneath it.
class GeneratedDesignsTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        GUIEnvironment::setUp();
    }

    void TearDown() override
    {
        GUIEnvironment::tearDown();
        FileSystemTest::TearDown();
    }
};
} // namespace

// World 0: picture buttons whose ids are the picture numbers, and a game
// screen with the board's area, the score, the time and the preview.
TEST_F(GeneratedDesignsTest, TheSliderPuzzleOffersItsPicturesAndCutsItsBoardFromTheMainArea)
{
    // A parser that is already there is kept, so this test does not create a second one.
    if (!CPNGParser::get())
        CPNGParser::create();
    // The relative asset paths are resolved against the working directory, so the test must run
    // from the directory that holds assets. A failed mount ends the test here, because every load
    // below depends on the two mount points.
    ASSERT_TRUE(fs()->mountDevice(std::filesystem::absolute("assets/gui0").string(), "/gui", true));
    ASSERT_TRUE(fs()->mountDevice(std::filesystem::absolute("assets/data0").string(), "/game", true));
    GUIDesign* design = loadGUIDesign("/gui/main");
    ASSERT_NE(nullptr, design);
    ASSERT_EQ(3u, design->getScreenCount());
    // A dynamic_cast of a null pointer gives null, so this one assertion covers both a missing id
    // and a widget of another type, before the button is dereferenced.
    for (tUINTPTR number : {1u, 2u})
    {
        tavWidget* button = design->getScreen(0)->getFrame()->findChildById(number);
        ASSERT_NE(nullptr, dynamic_cast<tavGUIImageButton*>(button)) << number;
        EXPECT_EQ(140, button->getWidth());
        EXPECT_EQ(204, button->getHeight());
    }
    for (tUINT32 screen = 0; screen < 3; ++screen)
    {
        tavWidget* background = design->getScreen(screen)->getFrame()->findChildByName("background");
        ASSERT_NE(nullptr, background) << screen;
        tavRect rect;
        background->getRect(rect);
        EXPECT_EQ(0, rect.left) << screen;
        EXPECT_EQ(0, rect.top) << screen;
        EXPECT_EQ(320, rect.right) << screen;
        EXPECT_EQ(480, rect.bottom) << screen;
    }
    tavWidget* game = design->getScreen(2)->getFrame();
    tavWidget* area = game->findChildByName("mainarea");
    ASSERT_NE(nullptr, area);
    tavRect rect;
    area->getRect(rect);
    // The area is 300 wide (310 - 10) and 360 high (420 - 60), placed inside the 320 by 480
    // background checked above.
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(310, rect.right);
    EXPECT_EQ(60, rect.top);
    EXPECT_EQ(420, rect.bottom);
    for (const char* name : {"score", "time", "preview"})
        EXPECT_NE(nullptr, game->findChildByName(name)) << name;
    // The game and area pointers came out of this design and must not be used after the delete.
    delete design;

    // The picture has the whole screen and the preview as its two regions.
    CTAVTexture* picture = CTAVTextureManager::get()->loadTextureByName("game/image1", nullptr);
    ASSERT_NE(nullptr, picture);
    // Region 0 has the same 320 by 480 size as each screen's background; region 1 is the preview.
    EXPECT_EQ(2u, picture->getNumRegions());
    EXPECT_EQ(320u, picture->getRegionPixelWidth(0));
    EXPECT_EQ(480u, picture->getRegionPixelHeight(0));
    EXPECT_EQ(128u, picture->getRegionPixelWidth(1));
    delete picture;
    // The unmounts come last, once the design and the picture loaded through these mount points
    // have been deleted.
    ASSERT_TRUE(fs()->umount("/gui"));
    ASSERT_TRUE(fs()->umount("/game"));
}
