/*
 * Checks the device that maps a host folder into the engine's file tree. The tests build a small
 * folder on the host, mount it read-only or writable, and compare the tree's nodes, the loaded
 * bytes and the host files. Listing happens at mount time, while loads read the host's present
 * content, so several tests change files after the mount to tell the two apart. Error paths are
 * checked through results, log lines, handler calls and, for a bad seek origin, the exit status.
 */
#include "fs_test_support.h"

#include "drivers/wintel32/filesystem/win32device.h"
#include "platform/wintel32/debugoutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fstest;

namespace
{
// The names keep the order of the sibling list, so comparisons with the result also check the
// order in which a mount adds its nodes.
std::vector<std::string> childNames(CTAVFileSystemNode* node)
{
    std::vector<std::string> names;
    for (CTAVFileSystemNode* child = node->m_pFirstChild; child; child = child->m_pNextSibling)
        names.push_back(child->m_Info.m_Name);
    return names;
}

// The mount is left to each test, since access and recursion vary. The host folder holds one
// visible file, one sub-folder, and a hidden file and folder that no listing may show.
class DiscTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        makeHostFolder("data/.hidden");
        makeHostFile("data/.hidden/x.dat", "x");
        makeHostFile("data/.dot.dat", "dot");
        makeHostFile("data/a.dat", "alpha");
        makeHostFile("data/sub/b.dat", "beta");
    }

    bool mountWritable(const std::string& at, bool recursive = false)
    {
        // The second text "rw" makes the device writable; mounts made with mountDevice() in these
        // tests are read-only. An empty type selects the disc device, as "default" does.
        return fs()->mount(fs()->createDevice(host("data"), "rw", "", ""), at, recursive);
    }
};
} // namespace

TEST_F(DiscTest, NonRecursiveMountListsOnlyVisibleFiles)
{
    ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", false));
    CTAVFileSystemNode* game = fs()->resolvePath("/game");
    ASSERT_NE(nullptr, game);
    EXPECT_EQ(std::vector<std::string>{"a.dat"}, childNames(game));
    EXPECT_EQ(5, fs()->getFileSize("/game/a.dat"));
    // The lookup ignores letter case: the host file is called a.dat.
    EXPECT_EQ("alpha", loadBytes("/game/A.DAT"));
}

TEST_F(DiscTest, RecursiveMountMakesSubFoldersMountPoints)
{
    ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", true));
    // Sub-folders come before files in the list.
    std::vector<std::string> names = {"sub", "a.dat"};
    EXPECT_EQ(names, childNames(fs()->resolvePath("/game")));
    CTAVFileSystemNode* sub = fs()->resolvePath("/game/sub");
    ASSERT_NE(nullptr, sub);
    EXPECT_TRUE(sub->ownsDevice());
    // Each sub-folder gets a device of its own rather than sharing its parent's.
    EXPECT_NE(fs()->resolvePath("/game")->m_pFSDevice, sub->m_pFSDevice);
    EXPECT_EQ("beta", loadBytes("/game/sub/b.dat"));
    EXPECT_EQ(nullptr, fs()->resolvePath("/game/.hidden"));
    EXPECT_EQ(nullptr, fs()->resolvePath("/game/.dot.dat"));
}

// Links back to a folder already walked are skipped, so two links to "." and
// one to the parent mount once; a link to another folder still mounts.
TEST_F(DiscTest, RecursiveMountWalksEachHostFolderOnce)
{
    // A relative link is resolved from the folder that holds it, so "." here means data itself,
    // and ".." inside sub means data again.
    std::filesystem::create_directory_symlink(".", host("data/loop1"));
    std::filesystem::create_directory_symlink(".", host("data/loop2"));
    std::filesystem::create_directory_symlink("..", host("data/sub/up"));
    makeHostFile("other/c.dat", "gamma");
    std::filesystem::create_directory_symlink(host("other"), host("data/sub/other"));
    ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", true));
    EXPECT_EQ((std::vector<std::string>{"sub", "a.dat"}), childNames(fs()->resolvePath("/game")));
    // "up" is missing because it leads back to data, while "other" lies outside the walked folders
    // and is listed ahead of the file.
    EXPECT_EQ((std::vector<std::string>{"other", "b.dat"}), childNames(fs()->resolvePath("/game/sub")));
    EXPECT_EQ("gamma", loadBytes("/game/sub/other/c.dat"));
    EXPECT_TRUE(logged("Warn", "The folder " + host("data/loop1") +
                                   " is one this mount has walked already (a link); it is skipped"));
}

TEST_F(DiscTest, MissingFolderFailsTheMountAndLeavesAnEmptyNode)
{
    EXPECT_FALSE(fs()->mountDevice(host("nothing"), "/game", false));
    EXPECT_TRUE(logged("Warn", "Couldn't mount Windows disc at " + host("nothing") + "/*.*"));
    // The mount point is made before the host folder is looked at and stays in the tree after the
    // failure, so finding the node does not prove that the mount worked.
    ASSERT_NE(nullptr, fs()->resolvePath("/game"));
    EXPECT_EQ(nullptr, fs()->resolvePath("/game")->m_pFirstChild);
}

TEST_F(DiscTest, ReadOnlyMountsRefuseNewAndExistingFiles)
{
    ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", false));
    CTAVFile created("/game/new.dat", "rw");
    // The folder exists, so the refusal comes from the read-only device and not from a missing
    // path.
    EXPECT_FALSE(created.openForWrite(false));
    EXPECT_TRUE(logged("Warn", "Could not create file '/game/new.dat'"));
    EXPECT_FALSE(std::filesystem::exists(host("data/new.dat")));

    // Opening for saving would truncate the asset.
    CTAVFile existing("/game/a.dat", "rw");
    EXPECT_FALSE(existing.open());
    EXPECT_EQ("alpha", readHostFile(host("data/a.dat")));
    EXPECT_FALSE(existing.remove());
    EXPECT_TRUE(std::filesystem::exists(host("data/a.dat")));
}

TEST_F(DiscTest, WriteModeIgnoresLetterCase)
{
    ASSERT_TRUE(fs()->mount(fs()->createDevice(host("data"), "RW", "", "default"), "/store", false));
    EXPECT_TRUE(saveBytes("/store/new.dat", "fresh"));
    EXPECT_EQ("fresh", readHostFile(host("data/new.dat")));
}

TEST_F(DiscTest, SavingTruncatesAndTheTreeLearnsTheNewSize)
{
    ASSERT_TRUE(mountWritable("/store"));
    {
        CTAVFile file("/store/a.dat", "rw");
        ASSERT_TRUE(file.open());
        // The size is read while the file is still open and nothing has been written, which shows
        // that opening in "rw" mode is what truncates.
        EXPECT_EQ(0u, std::filesystem::file_size(host("data/a.dat")));
    }
    EXPECT_TRUE(saveBytes("/store/made.dat", "made in this run"));
    // The new file is listed with its 16 bytes without another mount.
    EXPECT_EQ(16, fs()->getFileSize("/store/made.dat"));
    EXPECT_EQ("made in this run", loadBytes("/store/made.dat"));
}

TEST_F(DiscTest, LoadingReadsWhatIsOnTheHostNow)
{
    ASSERT_TRUE(mountWritable("/store"));
    // The node still has the size 5 from the mount. A load that relied on it would cut this text
    // short, and would expect too many bytes from the shorter one below.
    writeHostFile(host("data/a.dat"), "a longer text than at mount");
    EXPECT_EQ("a longer text than at mount", loadBytes("/store/a.dat"));
    writeHostFile(host("data/a.dat"), "ab");
    EXPECT_EQ("ab", loadBytes("/store/a.dat"));
    writeHostFile(host("data/a.dat"), "");
    // Starting at 7 shows that the call really sets the size to 0. An empty file still yields a
    // buffer, which the caller releases with free().
    tUINT32 size = 7;
    void* buffer = fs()->loadFile("/store/a.dat", size);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(0u, size);
    free(buffer);
}

TEST_F(DiscTest, OpenForWriteMakesMissingFoldersOnlyWhenAsked)
{
    ASSERT_TRUE(mountWritable("/store"));
    CTAVFile refused("/store/new/deeper/f.dat", "rw");
    EXPECT_FALSE(refused.openForWrite(false));
    EXPECT_TRUE(logged("Warn", "Could not create file '/store/new/deeper/f.dat'"));

    CTAVFile made("/store/new/deeper/f.dat", "rw");
    // With true, the folders "new" and "deeper" are made on the host and in the tree, each step
    // giving the file's parent a device to work with.
    ASSERT_TRUE(made.openForWrite(true));
    EXPECT_EQ(4u, made.write("data", 4));
    EXPECT_TRUE(made.close());
    EXPECT_EQ("data", readHostFile(host("data/new/deeper/f.dat")));
    EXPECT_TRUE(fs()->resolvePath("/store/new/deeper")->ownsDevice());
}

TEST_F(DiscTest, FoldersAndTheRootDoNotOpenAsFiles)
{
    // The mount is recursive so that /store/sub exists as a node; otherwise its open would fail
    // merely for lack of one.
    ASSERT_TRUE(mountWritable("/store", true));
    for (const char* path : {"/store", "/store/sub", "/"})
    {
        CTAVFile loading(path, "r");
        EXPECT_FALSE(loading.open()) << path;
        CTAVFile saving(path, "rw");
        EXPECT_FALSE(saving.open()) << path;
        tUINT32 size = 1;
        EXPECT_EQ(nullptr, fs()->loadFile(path, size)) << path;
    }
    CTAVFile missing("/store/none.dat", "r");
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.exists());
}

TEST_F(DiscTest, SeekingFollowsTheHost)
{
    ASSERT_TRUE(mountWritable("/store"));
    CTAVFile file("/store/a.dat", "r");
    ASSERT_TRUE(file.open());
    // The file holds the 5 bytes "alpha", so four back from the end is offset 1.
    EXPECT_EQ(1, file.seek(-4, eSeekEnd));
    EXPECT_EQ(1u, file.tell());
    EXPECT_EQ(1, file.seek(2, eSeekCurrent));
    EXPECT_EQ(3u, file.tell());
    // A target before the start fails with 0 and keeps the position at 3.
    EXPECT_EQ(0, file.seek(-10, eSeekStart));
    EXPECT_EQ(3u, file.tell());
    // An unknown origin halts the program here, unlike on the memory block device, where it is
    // ignored.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            file.seek(0, 7);
        },
        ::testing::ExitedWithCode(3), "Unknown seek from type");
}

TEST_F(DiscTest, AFailedHostWriteIsReportedAtWriteAndClose)
{
    if (access("/dev/full", W_OK) != 0)
        GTEST_SKIP() << "no /dev/full";
    makeHostFolder("full");
    // /dev/full can be opened for writing, but every write to it fails as if the disk were full,
    // so the error arises after a successful open.
    std::filesystem::create_symlink("/dev/full", host("full/f.dat"));
    ASSERT_TRUE(fs()->mount(fs()->createDevice(host("full"), "rw", "", ""), "/full", false));
    struct Handler : tavFilesystemFileGenericErrorCallbackHandler
    {
        tINT32 onGenericError(CTAVFile*) override
        {
            errors++;
            return 1;
        }
        int errors = 0;
    } handler;
    CTAVFile file("/full/f.dat", "rw");
    file.setCallbackHandler(&handler);
    ASSERT_TRUE(file.open());
    tavFileWriteInt32(file, 1);
    // The handler is called once for the failed write and again for the failed close, so a caller
    // that checks only close() still learns of the loss.
    EXPECT_EQ(1, handler.errors);
    EXPECT_FALSE(file.close());
    EXPECT_EQ(2, handler.errors);
}

TEST_F(DiscTest, EveryOperatorRoundTripsThroughAHostFile)
{
    ASSERT_TRUE(mountWritable("/store"));
    EveryField written{0.7f, -2, 0xA1B2C3D4u, 0x5A, "ok"};
    {
        CTAVFile out("/store/all.dat", "rw");
        ASSERT_TRUE(out.open());
        written.write(out);
        EXPECT_TRUE(out.close());
    }
    // 0.7f is 0x3F333333, stored low byte first like the other numbers. The text's length of 3
    // counts its closing zero. That makes 4 + 4 + 4 + 1 + 4 + 3 = 20 bytes, and the size is passed
    // explicitly because the literal contains zero bytes.
    EXPECT_EQ(std::string("\x33\x33\x33\x3F\xFE\xFF\xFF\xFF\xD4\xC3\xB2\xA1\x5A\x03\x00\x00\x00ok\x00", 20),
              readHostFile(host("data/all.dat")));
    CTAVFile in("/store/all.dat", "r");
    ASSERT_TRUE(in.open());
    EveryField back;
    back.read(in);
    EXPECT_TRUE(written == back);
    EXPECT_EQ(1, in.isEOF());
}

TEST_F(DiscTest, TextFilesWithAnyLineEndReadLineByLine)
{
    makeHostFile("text/crlf.txt", "one\r\ntwo\r\n");
    makeHostFile("text/lf.txt", "one\ntwo\n");
    makeHostFile("text/cr.txt", "one\rtwo\r");
    ASSERT_TRUE(fs()->mountDevice(host("text"), "/text", false));
    for (const char* path : {"/text/crlf.txt", "/text/lf.txt", "/text/cr.txt"})
    {
        CTAVFile file(path, "r");
        std::string text;
        // readText() is called without open(), and each kind of line end arrives as a single '\n'.
        EXPECT_TRUE(file.readText(text)) << path;
        EXPECT_EQ("one\ntwo\n", text) << path;
    }
}

TEST_F(DiscTest, RemoveDeletesTheHostFileAndTheNode)
{
    ASSERT_TRUE(mountWritable("/store"));
    CTAVFile file("/store/a.dat", "rw");
    EXPECT_TRUE(file.remove());
    EXPECT_FALSE(file.exists());
    EXPECT_FALSE(std::filesystem::exists(host("data/a.dat")));
    EXPECT_EQ(nullptr, fs()->resolvePath("/store/a.dat"));
    // With its node gone, a second removal through the same object has nothing to delete and
    // returns false.
    EXPECT_FALSE(file.remove());
}

TEST_F(DiscTest, HostPathsUseTheDeviceRoot)
{
    ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", false));
    std::string out;
    // Nothing called levels exists on the host: the path is only put together from the device's
    // root and the rest of the name.
    EXPECT_TRUE(fs()->getHostPath(out, "/game/levels/a.dat"));
    EXPECT_EQ(host("data") + "/levels/a.dat", out);
    // A path under no mount is passed through unchanged and still counts as a success.
    EXPECT_TRUE(fs()->getHostPath(out, "/nowhere/a.dat"));
    EXPECT_EQ("/nowhere/a.dat", out);
    CTAVFile file("/game/a.dat", "r");
    EXPECT_TRUE(fs()->getFileHostPath(out, file));
    EXPECT_EQ(host("data") + "/a.dat", out);
}

TEST_F(DiscTest, RefreshEntryAddsAndUpdatesNodes)
{
    ASSERT_TRUE(mountWritable("/store"));
    auto* disc = static_cast<CTAVDeviceWin32Disc*>(fs()->resolvePath("/store")->m_pFSDevice);
    // Both files change after the mount, so the tree knows nothing of late.dat and has the old
    // size of a.dat until refreshEntry() is called.
    writeHostFile(host("data/late.dat"), "late file");
    writeHostFile(host("data/a.dat"), "a");
    EXPECT_EQ(1, disc->refreshEntry("/store/late.dat"));
    EXPECT_EQ(1, disc->refreshEntry("/store/a.dat"));
    // A file missing on the host also returns 1, so the result does not tell whether a node
    // exists; the size of -1 does.
    EXPECT_EQ(1, disc->refreshEntry("/store/never.dat"));
    EXPECT_EQ(9, fs()->getFileSize("/store/late.dat"));
    EXPECT_EQ(1, fs()->getFileSize("/store/a.dat"));
    EXPECT_EQ(-1, fs()->getFileSize("/store/never.dat"));
}

TEST_F(DiscTest, ListedFilesCarryTheirUtcWriteTime)
{
    // Wednesday 2021-03-03 23:59:58.250 UTC
    struct timespec times[2];
    // Two seconds before midnight, a conversion to local time in a zone ahead of UTC would move
    // the date to the next day.
    times[0].tv_sec = times[1].tv_sec = 1614815998;
    times[0].tv_nsec = times[1].tv_nsec = 250000000;
    ASSERT_EQ(0, utimensat(AT_FDCWD, host("data/a.dat").c_str(), times, 0));
    ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", false));
    const tavDateTime& change = fs()->resolvePath("/game/a.dat")->m_Info.m_LastChange;
    EXPECT_EQ(3, change.day);
    // Months count from 0, so March is 2; the day of the month counts from 1.
    EXPECT_EQ(2, change.month);
    EXPECT_EQ(2021, change.year);
    // Weekdays count from Sunday as 0, which makes Wednesday 3.
    EXPECT_EQ(3, change.dayOfWeek);
    EXPECT_EQ(23, change.hours);
    EXPECT_EQ(59, change.minutes);
    EXPECT_EQ(58, change.seconds);
    EXPECT_EQ(250, change.milliseconds);
}
