/*
 * Checks which virtual paths exist after mountStorage, mountLanguageText and mountWorldData have
 * run over real folders made by a CWorkingFolder. The test gets fresh folders and a fresh file
 * system, and asks only whether a path exists, through the exists helper. Mount order matters in
 * the world part: a second mountWorldData call has to take the place of the first.
 */
#include "app/mounts.h"
#include "apptestsupport.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class MountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* folder : {"tav", "store", "text/en", "audio3", "data3", "gui3", "layout3", "audio5",
                                   "data5", "gui5", "layout5", "gui5/sub"})
            m_Folder.makeFolder(folder);
        m_Folder.writeFile("tav/kingpin.dat", "k");
        m_Folder.writeFile("text/en/en.dat", "t");
        for (const char* name : {"audio3/a3.dat", "data3/d3.dat", "gui3/g3.dat", "layout3/l3.dat", "audio5/a5.dat",
                                 "data5/d5.dat", "gui5/g5.dat", "layout5/l5.dat", "gui5/sub/deep.dat"})
            m_Folder.writeFile(name, "x");
        CTAVDriverWintel32Filesystem::create();
    }
    void TearDown() override { CTAVFileSystem::destroy(); }

    static bool exists(const char* path) { return CTAVFileSystem::get()->exists(path); }

    CWorkingFolder m_Folder;
};
}

TEST_F(MountsTest, StorageLanguageAndTheLastWorldMountedAreReachable)
{
    mountStorage();
    mountLanguageText("en");
    EXPECT_TRUE(exists("/tav/kingpin.dat"));
    EXPECT_TRUE(exists("/store"));
    EXPECT_TRUE(exists("/card"));
    EXPECT_TRUE(exists("/text/en.dat"));

    // Both worlds have the same four kinds of folder, so world 5 must hide world 3: /audio then
    // shows a5.dat from audio5 and no longer a3.dat from audio3.
    mountWorldData(3);
    mountWorldData(5);
    for (const char* path : {"/audio/a5.dat", "/game/d5.dat", "/gui/g5.dat", "/layout/l5.dat"})
        EXPECT_TRUE(exists(path)) << path;
    for (const char* path : {"/audio/a3.dat", "/game/d3.dat", "/gui/g3.dat", "/layout/l3.dat"})
        EXPECT_FALSE(exists(path)) << path;
    // World folders are read at their top level only.
    EXPECT_FALSE(exists("/gui/sub/deep.dat"));
}
