/*
 * Mounts a host folder as a memory card and checks that every save is kept there as a whole
 * 4096-byte image. The tests save and load through "card/..." paths, then look at the host folder
 * directly, so both sides of the device are compared. Failures are checked through the return
 * value, the file's error handler and the log. The last test forks real processes to show that
 * killed writers leave no torn save.
 */
#include "fs_test_support.h"

#include "windows.h"

#include <algorithm>
#include <csignal>
#include <cstring>
#include <set>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace fstest;

namespace
{
// Each test calls mountCard() itself rather than having SetUp do it, because several tests must
// first place files in the host folder for the mount to find.
class HostCardTest : public FileSystemTest
{
protected:
    bool mountCard()
    {
        // The type text "platform_memcard" selects the card device. The mount asks for recursion,
        // yet a card still takes in no sub-folders, as ListedCardFilesAndNoSubFolders checks.
        return fs()->mount(fs()->createDevice(host("card"), "", "", "platform_memcard"), "card", true);
    }

    // A handler like the save games': any error clears the flag.
    struct SaveHandler : tavFilesystemFileGenericErrorCallbackHandler
    {
        tINT32 onGenericError(CTAVFile*) override
        {
            // The flag is never set back to true, so one error among many calls stays visible and
            // each case needs a fresh handler.
            success = false;
            return 1;
        }
        bool success = true;
    };
};
} // namespace

TEST_F(HostCardTest, AMissingCardFolderIsCreated)
{
    ASSERT_TRUE(mountCard());
    EXPECT_TRUE(std::filesystem::is_directory(host("card")));
    CTAVFileSystemNode* card = fs()->resolvePath("/card");
    ASSERT_NE(nullptr, card);
    EXPECT_EQ(nullptr, card->m_pFirstChild);
}

TEST_F(HostCardTest, ACardFolderThatCannotBeMadeFailsTheMount)
{
    // A plain file already holds the name, so the folder can be neither found nor created.
    makeHostFile("card", "a file where the folder should be");
    EXPECT_FALSE(mountCard());
    EXPECT_TRUE(logged("Warn", "Couldn't mount Windows disc (for use as memory card) at " + host("card") + "/*.*"));
}

TEST_F(HostCardTest, SavesAreWholeImagesThatLoadBack)
{
    ASSERT_TRUE(mountCard());
    std::string payload;
    // The payload holds the values 1 to 100 and no zero, so it cannot be mistaken for the padding:
    // 4096 - 100 = 3996 zero bytes follow it.
    for (int i = 0; i < 100; i++)
        payload += static_cast<char>(i + 1);
    EXPECT_TRUE(saveBytes("card/_0.gam", payload));
    std::string onHost = readHostFile(host("card/_0.gam"));
    ASSERT_EQ(4096u, onHost.size());
    EXPECT_EQ(payload, onHost.substr(0, 100));
    EXPECT_EQ(std::string(3996, '\0'), onHost.substr(100));
    // The tree reports the size of the image, not that of the 100 bytes saved.
    EXPECT_EQ(4096, fs()->getFileSize("/card/_0.gam"));

    CTAVFile file("card/_0.gam", "r");
    ASSERT_TRUE(file.open());
    char buffer[100];
    EXPECT_EQ(100u, file.read(buffer, 100));
    EXPECT_EQ(payload, std::string(buffer, 100));
}

TEST_F(HostCardTest, ListedCardFilesAndNoSubFolders)
{
    makeHostFile("card/slot1", std::string(4096, 'x'));
    makeHostFile("card/.hidden", std::string(4096, 'x'));
    makeHostFile("card/sub/inner", std::string(4096, 'x'));
    ASSERT_TRUE(mountCard());
    CTAVFileSystemNode* card = fs()->resolvePath("/card");
    ASSERT_NE(nullptr, card->m_pFirstChild);
    EXPECT_EQ("slot1", card->m_pFirstChild->m_Info.m_Name);
    // Having slot1 as the only child shows that both the dot file and the sub-folder were left
    // out.
    EXPECT_EQ(nullptr, card->m_pFirstChild->m_pNextSibling);
    EXPECT_EQ(std::string(4096, 'x'), loadBytes("/card/slot1"));
}

TEST_F(HostCardTest, UnreadableOrShortCardFilesFailToLoad)
{
    makeHostFile("card/short.gam", std::string(10, 'x'));
    makeHostFile("card/gone.gam", std::string(4096, 'x'));
    // Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero has no end,
    // so a plain open and read would hang this test.
    ASSERT_EQ(0, mkfifo(host("card/pipe.gam").c_str(), 0600));
    std::filesystem::create_symlink("/dev/zero", host("card/zero.gam"));
    ASSERT_TRUE(mountCard());
    // The file has to exist during the mount to be listed. Swapping it for a folder afterwards
    // moves the failure to the open.
    std::filesystem::remove(host("card/gone.gam"));
    std::filesystem::create_directory(host("card/gone.gam"));

    struct Case
    {
        const char* path;
        const char* message;
    } cases[] = {{"card/short.gam", "Card file short.gam is damaged: 10 of 4096 bytes"},
                 {"card/gone.gam", "Could not open file gone.gam"},
                 // Neither waits for a writer nor reads for ever.
                 {"card/pipe.gam", "Could not open file pipe.gam"},
                 {"card/zero.gam", "Could not open file zero.gam"}};
    for (const Case& c : cases)
    {
        SaveHandler handler;
        CTAVFile file(c.path, "r");
        file.setCallbackHandler(&handler);
        EXPECT_FALSE(file.open()) << c.path;
        EXPECT_FALSE(handler.success) << c.path;
        EXPECT_TRUE(logged("Warn", c.message)) << c.path;
    }
}

TEST_F(HostCardTest, DataThatDoesNotFitIsRefusedAndTheOldSaveStays)
{
    ASSERT_TRUE(mountCard());
    ASSERT_TRUE(saveBytes("card/big.gam", "old save"));
    SaveHandler handler;
    {
        CTAVFile file("card/big.gam", "rw");
        file.setCallbackHandler(&handler);
        ASSERT_TRUE(file.open());
        std::string tooMuch(5000, 'n');
        // The write accepts the 4096 bytes that fit and drops the other 904. The overflow is
        // remembered, so close() refuses the whole store instead of saving a cut-off image.
        EXPECT_EQ(4096u, file.write(tooMuch.data(), static_cast<tUINT32>(tooMuch.size())));
        EXPECT_FALSE(file.close());
    }
    EXPECT_FALSE(handler.success);
    EXPECT_TRUE(logged("Warn", "Card file big.gam was not saved: its data do not fit 4096 bytes"));
    EXPECT_EQ("old save", readHostFile(host("card/big.gam")).substr(0, 8));
}

TEST_F(HostCardTest, AFailedStoreIsReportedAndLeavesNoTemporaryFile)
{
    ASSERT_TRUE(mountCard());
    ASSERT_TRUE(saveBytes("card/a.gam", "first"));
    // A folder in the way of the rename makes the store fail.
    std::filesystem::remove(host("card/a.gam"));
    std::filesystem::create_directory(host("card/a.gam"));
    // With a file inside, the folder can be neither replaced by a rename nor deleted by a plain
    // remove.
    makeHostFile("card/a.gam/keep", "k");
    SaveHandler handler;
    {
        // No close() is called, so the end of this block has to store the image. The handler is
        // declared outside the block because it must outlive the file that reports to it.
        CTAVFile file("card/a.gam", "rw");
        file.setCallbackHandler(&handler);
        ASSERT_TRUE(file.open());
        file.write("second", 6);
    }
    EXPECT_FALSE(handler.success);
    EXPECT_TRUE(logged("Warn", "Could not write file a.gam"));
    // Only the save and its lock remain.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(host("card")))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ((std::vector<std::string>{".a.gam.lock", "a.gam"}), names);
}

TEST_F(HostCardTest, ASaveReplacesTheOldImageWhole)
{
    ASSERT_TRUE(mountCard());
    ASSERT_TRUE(saveBytes("card/s.gam", std::string(200, 'a')));
    // The second save is shorter on purpose: if the old image showed through, 198 letters 'a'
    // would follow "bb" where zeros are expected.
    ASSERT_TRUE(saveBytes("card/s.gam", "bb"));
    std::string onHost = readHostFile(host("card/s.gam"));
    ASSERT_EQ(4096u, onHost.size());
    EXPECT_EQ("bb", onHost.substr(0, 2));
    EXPECT_EQ(std::string(4094, '\0'), onHost.substr(2));
}

TEST_F(HostCardTest, RemovingASlotDeletesTheHostFileAndTheNode)
{
    ASSERT_TRUE(mountCard());
    ASSERT_TRUE(saveBytes("card/_1.gam", "x"));
    CTAVFile slot("card/_1.gam", "rw");
    // The slot is removed without being opened first.
    EXPECT_TRUE(slot.remove());
    EXPECT_FALSE(std::filesystem::exists(host("card/_1.gam")));
    EXPECT_EQ(nullptr, fs()->resolvePath("/card/_1.gam"));
    CTAVFile again("card/_1.gam", "r");
    EXPECT_FALSE(again.exists());
}

TEST_F(HostCardTest, GarbageImagesReadWithinTheImage)
{
    // The first four bytes, 7F FF FF FF, read little-endian as 0xFFFFFF7F, which is -129. The next
    // four, FF FF FF 7F, give the string a length of 0x7FFFFFFF with only 4088 bytes left. The
    // loop starts at 100 and so leaves both values alone.
    std::string garbage(4096, '\xFF');
    garbage[0] = '\x7F';
    garbage[7] = '\x7F';
    for (size_t i = 100; i < garbage.size(); i += 7)
        garbage[i] = static_cast<char>(i * 31);
    makeHostFile("card/junk.gam", garbage);
    ASSERT_TRUE(mountCard());
    SaveHandler handler;
    CTAVFile file("card/junk.gam", "r");
    file.setCallbackHandler(&handler);
    ASSERT_TRUE(file.open());
    tINT32 first = 0;
    tavFileReadInt32(file, first);
    EXPECT_EQ(-129, first);
    // A length far beyond the image ends at the image's end.
    std::string text;
    tavFileReadString(file, text);
    EXPECT_LE(text.size(), 4096u);
    EXPECT_EQ(4096u, file.tell());
    EXPECT_FALSE(handler.success);
    // A read at the end of the image must leave its target untouched, so the 5 has to survive.
    tUINT32 after = 5;
    tavFileReadUInt32(file, after);
    EXPECT_EQ(5u, after);
}

TEST_F(HostCardTest, AReadOnlySaveIsRefusedAndKept)
{
    ASSERT_TRUE(mountCard());
    ASSERT_TRUE(saveBytes("card/r.gam", "first"));
    // On POSIX a rename needs write permission on the folder, not on the file it replaces, so a
    // read-only save is kept only if the store checks for it.
    std::filesystem::permissions(host("card/r.gam"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(saveBytes("card/r.gam", "second"));
    EXPECT_TRUE(logged("Warn", "Card file r.gam was not saved: it is read-only"));
    EXPECT_EQ("first", readHostFile(host("card/r.gam")).substr(0, 5));
}

// Links planted at temporary names are removed, never written through.
TEST_F(HostCardTest, ALinkAtTheTemporaryNameIsNotFollowed)
{
    makeHostFile("outside", "untouched");
    ASSERT_TRUE(mountCard());
    // Links go at the plain temporary name and at the names built from this process's id and the
    // counts 1 to 100, so a store using one of these names meets a link.
    std::filesystem::create_symlink(host("outside"), host("card/.l.gam.tmp"));
    std::string pid = std::to_string(getpid());
    for (int count = 1; count <= 100; ++count)
        std::filesystem::create_symlink(host("outside"), host("card/.l.gam." + pid + "-" + std::to_string(count) + ".tmp"));
    EXPECT_TRUE(saveBytes("card/l.gam", "saved"));
    EXPECT_EQ("untouched", readHostFile(host("outside")));
    EXPECT_EQ("saved", readHostFile(host("card/l.gam")).substr(0, 5));
    // Renaming a planted link into place would have left the save itself a link.
    EXPECT_FALSE(std::filesystem::is_symlink(host("card/l.gam")));
}

TEST_F(HostCardTest, ASecondWriterIsKeptOutWhileTheSaveIsLocked)
{
    ASSERT_TRUE(mountCard());
    ASSERT_TRUE(saveBytes("card/k.gam", "first"));
    // Share mode 0 denies other opens while the handle lives. OPEN_EXISTING works because the
    // first save left its lock file behind.
    HANDLE lock = CreateFileA(host("card/.k.gam.lock").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, lock);
    EXPECT_FALSE(saveBytes("card/k.gam", "second"));
    EXPECT_TRUE(logged("Warn", "Card file k.gam was not saved: another program is saving it"));
    CloseHandle(lock);
    EXPECT_EQ("first", readHostFile(host("card/k.gam")).substr(0, 5));
    // The same save passes once the handle is closed, so the refusal came from the lock and not
    // from the leftover lock file.
    EXPECT_TRUE(saveBytes("card/k.gam", "second"));
}

namespace
{
// A save of one writer: 3000 bytes of its letter, then the card's zeros.
bool isWholeSave(const std::string& bytes)
{
    // The size is tested first, so bytes[0] exists. strchr also matches a zero byte, but then the
    // byte at 3000 would have to be non-zero and the last check would fail.
    if (bytes.size() != 4096 || bytes.find_first_not_of(bytes[0], 0) != 3000 || !strchr("IAB", bytes[0]))
        return false;
    return bytes.find_first_not_of('\0', 3000) == std::string::npos;
}
} // namespace

// Two copies of the program saving one slot over and over, both killed at a
// random moment: what is left is always one whole save of one of them.
TEST_F(HostCardTest, TwoWritersKilledAtRandomAlwaysLeaveAWholeSave)
{
    ASSERT_TRUE(mountCard());
    // The starting save 'I' is a valid result too, for rounds in which both writers die before
    // finishing a store.
    ASSERT_TRUE(saveBytes("card/slot.gam", std::string(3000, 'I')));
    // The fixed seed repeats the same delays of 0 to 3000 microseconds, though the point each
    // writer has reached still depends on scheduling.
    std::mt19937 random(21);
    std::uniform_int_distribution<int> delay(0, 3000);
    std::set<char> seen;
    for (int round = 0; round < 150; ++round)
    {
        pid_t writers[2];
        for (int w = 0; w < 2; ++w)
        {
            writers[w] = fork();
            ASSERT_NE(-1, writers[w]);
            if (writers[w] == 0)
            {
                std::string bytes(3000, w ? 'B' : 'A');
                // The child never leaves this loop, so it cannot run the rest of the test or the
                // fixture's teardown. Saves refused while the other writer holds the lock are
                // simply tried again.
                for (;;)
                    saveBytes("card/slot.gam", bytes);
            }
        }
        usleep(static_cast<useconds_t>(delay(random)));
        for (pid_t writer : writers)
        {
            // SIGKILL cannot be caught, so a writer gets no chance to clean up. waitpid makes sure
            // it is gone before the slot is read.
            kill(writer, SIGKILL);
            waitpid(writer, nullptr, 0);
        }
        std::string left = readHostFile(host("card/slot.gam"));
        ASSERT_TRUE(isWholeSave(left)) << "round " << round << ": " << left.size() << " bytes";
        seen.insert(left[0]);
    }
    // The writers did get their saves in.
    EXPECT_TRUE(seen.count('A') || seen.count('B'));
}
