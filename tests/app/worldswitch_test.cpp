/*
 * Checks how a world number picks a screen size and how a requested world is entered through the
 * scenario manager. The size cases write the global WorldIndex directly, so they save it and put
 * it back. The last case builds the file system, then the scenario manager, then the template
 * scenarios, steps single frames and takes it all down again.
 */
#include "app/worldswitch.h"
#include "apptestsupport.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"
#include "tests/support/teardown.h"

#include <gtest/gtest.h>

TEST(WorldSwitchTest, ScreenSizesByWorldNumber)
{
    struct Case
    {
        tINT32 world, width, height;
    };
    // The numbers -1, 17 and 99 get the same 320 by 480 as world 0.
    const Case cases[] = {{-1, 320, 480}, {0, 320, 480},  {1, 320, 480},   {2, 480, 320},   {3, 480, 320},
                          {4, 640, 480},  {5, 480, 320},  {6, 480, 320},   {7, 1024, 768},  {8, 320, 480},
                          {9, 480, 320},  {10, 480, 320}, {11, 320, 480},  {12, 320, 480},  {13, 320, 480},
                          {14, 1024, 768}, {15, 480, 320}, {16, 640, 426}, {17, 320, 480}, {99, 320, 480}};
    const tINT32 saved = WorldIndex;
    for (const Case& c : cases)
    {
        WorldIndex = c.world;
        tavRect screen;
        // Starts the corner at 7, so the zeros expected below must come from the call.
        screen.left = screen.top = 7;
        getScreenSizeForWorld(screen);
        EXPECT_EQ(screen.left, 0) << "world " << c.world;
        EXPECT_EQ(screen.top, 0) << "world " << c.world;
        EXPECT_EQ(screen.right, c.width) << "world " << c.world;
        EXPECT_EQ(screen.bottom, c.height) << "world " << c.world;
    }
    WorldIndex = saved;
}

TEST(WorldSwitchTest, TheDefaultWorldIsSixteen)
{
    EXPECT_EQ(WorldIndex, 16);
}

TEST(WorldSwitchTest, AWorldRequestIsEnteredInTheSecondFrameAndMountsItsFolders)
{
    CWorkingFolder folder;
    folder.makeFolder("gui13");
    folder.writeFile("gui13/main.dat", "x");
    CTAVDriverWintel32Filesystem::create();
    CTAVScenarioManager::create();
    createTemplateScenarios();
    ASSERT_NE(getTemplateScenario(), nullptr);
    ASSERT_NE(getMenuSystemScenario(), nullptr);

    // The request alone enters nothing: after one update there is still no top scenario, and the
    // second update puts the basic scenario there.
    requestWorld(13);
    CTAVScenarioManager::get()->update(1.0f / 60.0f);
    EXPECT_EQ(CTAVScenarioManager::get()->getTopScenario(), nullptr);
    CTAVScenarioManager::get()->update(1.0f / 60.0f);
    EXPECT_EQ(CTAVScenarioManager::get()->getTopScenario(), getBasicScenario());
    // Thirteen has no world; its folders are mounted all the same.
    EXPECT_EQ(getBasicScenario()->getOwnedObject(), nullptr);
    EXPECT_TRUE(CTAVFileSystem::get()->exists("/gui/main.dat"));

    deleteBasicScenario();
    EXPECT_EQ(getBasicScenario(), nullptr);
    tearDownEngines();
}
