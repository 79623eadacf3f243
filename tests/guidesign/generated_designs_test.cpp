// The designs the asset generator writes into the build tree, loaded back.
#include "tests/filesystem/fs_test_support.h"
#include "tests/support/guienvironment.h"

#include "core/crc/crc32.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"

#include <filesystem>

using namespace fstest;

namespace
{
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

// A matrix-game world takes its screens by index: menu, completion, game.
TEST_F(GeneratedDesignsTest, MatrixWorldsHaveTheirThreeScreensInOrder)
{
    for (int world : {0, 1, 2, 3, 4, 5, 7, 9, 10, 12, 15})
    {
        std::string folder = std::filesystem::absolute("assets/gui" + std::to_string(world)).string();
        ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the build writes the assets before the tests run";
        ASSERT_TRUE(fs()->mountDevice(folder, "/gui", true));
        GUIDesign* design = loadGUIDesign("/gui/main");
        ASSERT_NE(nullptr, design) << world;
        ASSERT_EQ(3u, design->getScreenCount()) << world;
        EXPECT_EQ(tavCRC32("menu"), design->getScreen(0)->getId());
        EXPECT_EQ(tavCRC32("completion"), design->getScreen(1)->getId());
        EXPECT_EQ(tavCRC32("game"), design->getScreen(2)->getId());
        tavGUIButton* play = dynamic_cast<tavGUIButton*>(design->getScreen(0)->getFrame()->getChild(0));
        ASSERT_NE(nullptr, play) << world;
        EXPECT_EQ(1u, play->getId());
        EXPECT_EQ("Play", play->getShownText());
        EXPECT_EQ(200, play->getX());
        EXPECT_EQ(1, design->getScreen(2)->getFrame()->getChildCount());
        delete design;
        ASSERT_TRUE(fs()->umount("/gui"));
    }
}
