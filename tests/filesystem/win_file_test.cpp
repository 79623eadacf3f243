// The stand-in file calls, on a private host folder.
#include "fs_test_support.h"

#include "windows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fstest;

namespace
{
// Adds a directory listing made with the find calls to the base fixture, so that a test can
// compare a whole listing, order included, in a single assertion.
class WinFileTest : public FileSystemTest
{
protected:
    // Keeps the names in the order the find calls deliver them and doesn't sort, so a caller's
    // comparison checks the order too. A missing folder and a pattern without matches both come
    // back as an empty list.
    std::vector<std::string> list(const std::string& pattern)
    {
        std::vector<std::string> names;
        WIN32_FIND_DATAA entry;
        HANDLE find = FindFirstFileA(pattern.c_str(), &entry);
        if (find == INVALID_HANDLE_VALUE)
            return names;
        // The first find call has already filled the entry, so the name is stored before the
        // search moves on. A plain while loop would lose the first match.
        do
            names.push_back(entry.cFileName);
        while (FindNextFileA(find, &entry));
        // A search handle has its own closing call; CloseHandle is for files and folders opened
        // with CreateFileA.
        EXPECT_TRUE(FindClose(find));
        return names;
    }
};
} // namespace

// The names are made out of order, so a listing in creation order would fail. The expected order
// holds with and without regard to case, so the test doesn't decide between the two.
TEST_F(WinFileTest, ListingsAreSortedAndTakeBothSeparators)
{
    for (const char* name : {"zeta", "Alpha", "beta.dat", ".dot"})
        makeHostFile(std::string("list/") + name, "x");
    makeHostFolder("list/middle");
    // The pattern *.* takes in names without a dot, such as zeta, as well as folders and the two
    // dot entries. This is the Windows meaning; an ordinary glob would want a dot in the name.
    std::vector<std::string> all = {".", "..", ".dot", "Alpha", "beta.dat", "middle", "zeta"};
    EXPECT_EQ(all, list(host("list") + "/*.*"));
    EXPECT_EQ(all, list(host("list") + "\\*.*"));
    EXPECT_EQ(std::vector<std::string>{"beta.dat"}, list(host("list") + "/*.dat"));
    EXPECT_TRUE(list(host("missing") + "/*.*").empty());
    // Here the folder exists but nothing in it matches, and even the dot entries are left out
    // because they are matched against the pattern like other names.
    EXPECT_TRUE(list(host("list") + "/*.none").empty());

    // A path without a wildcard finds the entry itself. For a folder that means its own
    // attributes, not its contents.
    WIN32_FIND_DATAA entry;
    HANDLE find = FindFirstFileA((host("list") + "/middle").c_str(), &entry);
    ASSERT_NE(INVALID_HANDLE_VALUE, find);
    EXPECT_TRUE(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    FindClose(find);
}

// Writes ten bytes through one handle, closes it, then reads them back through another, so the
// second half depends on the first having created the file.
TEST_F(WinFileTest, FilesOpenReadWriteAndSeekLikeWindows)
{
    std::string path = host("f.bin");
    HANDLE out = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, out);
    DWORD count = 0;
    EXPECT_TRUE(WriteFile(out, "0123456789", 10, &count, nullptr));
    EXPECT_EQ(10u, count);
    EXPECT_TRUE(FlushFileBuffers(out));
    EXPECT_TRUE(CloseHandle(out));

    HANDLE in = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, in);
    EXPECT_EQ(10u, GetFileSize(in, nullptr));
    // Ten bytes less four gives position 6, and the call returns the new position counted from the
    // start.
    EXPECT_EQ(6u, SetFilePointer(in, -4, nullptr, FILE_END));
    char buffer[16] = {};
    // Sixteen bytes are asked for and four remain. A short read still succeeds, so the count is
    // what tells a caller how much of the buffer is valid.
    EXPECT_TRUE(ReadFile(in, buffer, sizeof(buffer), &count, nullptr));
    EXPECT_EQ(4u, count);
    EXPECT_EQ("6789", std::string(buffer, 4));
    // At the end of the file a read succeeds with a count of zero; that is how the end is told
    // apart from an error.
    EXPECT_TRUE(ReadFile(in, buffer, sizeof(buffer), &count, nullptr));
    EXPECT_EQ(0u, count);
    // The position is 10, so going back 20 would land at -10. The move is refused, and the
    // zero-length move that follows shows that the position stayed at 10.
    EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(in, -20, nullptr, FILE_CURRENT));
    EXPECT_EQ(10u, SetFilePointer(in, 0, nullptr, FILE_CURRENT));
    // 9 is none of the three move methods, so the call fails even though the distance is zero.
    EXPECT_EQ(INVALID_SET_FILE_POINTER, SetFilePointer(in, 0, nullptr, 9));
    // When given, this carries the upper half of the distance in and the upper half of the new
    // position out. Both are zero for so small a file.
    LONG high = 0;
    EXPECT_EQ(2u, SetFilePointer(in, 2, &high, FILE_BEGIN));
    EXPECT_EQ(0, high);
    // The access asked for at opening binds the handle: one opened for reading refuses to write.
    EXPECT_FALSE(WriteFile(in, "x", 1, &count, nullptr));
    EXPECT_TRUE(CloseHandle(in));
}

// Follows one path from missing to created to deleted; each step relies on the state the step
// before it left.
TEST_F(WinFileTest, CreationDispositionsAndFolders)
{
    std::string path = host("d.bin");
    EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    HANDLE created = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, created);
    CloseHandle(created);
    // The first handle is closed by now, so the refusal comes from the file's existence and not
    // from a share mode.
    EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));

    // The backslash must be taken as a separator. On a host where it is an ordinary character, the
    // call could otherwise make an oddly named entry beside the folder, and the checks on "sub"
    // below would fail.
    EXPECT_TRUE(CreateDirectoryA((m_Folder.path() + "\\sub").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectoryA(host("sub").c_str(), nullptr));
    EXPECT_TRUE(std::filesystem::is_directory(host("sub")));
    // A folder never opens as a file, and is no file to delete.
    EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileA(host("sub").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                                nullptr));
    EXPECT_FALSE(DeleteFileA(host("sub").c_str()));
    EXPECT_TRUE(DeleteFileA(path.c_str()));
    // The second delete fails because the first really removed the file.
    EXPECT_FALSE(DeleteFileA(path.c_str()));
}

// The two files hold different text, so reading the target tells which of them survived each move.
TEST_F(WinFileTest, MovesReplaceOnlyWhenAsked)
{
    makeHostFile("a", "new");
    makeHostFile("b", "old");
    // Without the replace flag an existing target stops the move and keeps its content.
    EXPECT_FALSE(MoveFileExA(host("a").c_str(), host("b").c_str(), 0));
    EXPECT_EQ("old", readHostFile(host("b")));
    EXPECT_TRUE(MoveFileExA(host("a").c_str(), host("b").c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ("new", readHostFile(host("b")));
    EXPECT_FALSE(std::filesystem::exists(host("a")));
}

TEST_F(WinFileTest, MovesReplaceNoReadOnlyFileAndNoFolder)
{
    makeHostFile("a", "new");
    makeHostFile("ro", "old");
    makeHostFolder("dir");
    // With the owner's write permission gone the file counts as read-only. A plain rename on a
    // POSIX host asks for rights on the folder, not on the target file, so it would replace this
    // file; the refusal has to come from a check of its own.
    std::filesystem::permissions(host("ro"), std::filesystem::perms::owner_read);
    EXPECT_FALSE(MoveFileExA(host("a").c_str(), host("ro").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ("old", readHostFile(host("ro")));
    EXPECT_FALSE(MoveFileExA(host("a").c_str(), host("dir").c_str(), MOVEFILE_REPLACE_EXISTING));
    // Two moves have been refused by now, and neither may have removed or changed the source.
    EXPECT_EQ("new", readHostFile(host("a")));
}

// Two handles on one file meet as two processes would: the share mode of the
// first decides whether the second opens, and a refused writer truncates nothing.
TEST_F(WinFileTest, ShareModesKeepOtherHandlesOut)
{
    makeHostFile("s.dat", "kept");
    std::string path = host("s.dat");
    auto open = [&path](DWORD access, DWORD share, DWORD disposition) {
        return CreateFileA(path.c_str(), access, share, nullptr, disposition, 0, nullptr);
    };
    // A share mode of zero admits no second handle, whatever access that one asks for, until this
    // one is closed.
    HANDLE writer = open(GENERIC_WRITE, 0, OPEN_EXISTING);
    ASSERT_NE(INVALID_HANDLE_VALUE, writer);
    EXPECT_EQ(INVALID_HANDLE_VALUE, open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING));
    // CREATE_ALWAYS empties an existing file, so the share check has to come before the
    // truncation. The text read back next would be gone otherwise.
    EXPECT_EQ(INVALID_HANDLE_VALUE, open(GENERIC_WRITE, 0, CREATE_ALWAYS));
    EXPECT_EQ("kept", readHostFile(path));
    CloseHandle(writer);

    HANDLE reader = open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    HANDLE secondReader = open(GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(INVALID_HANDLE_VALUE, secondReader);
    // This writer would tolerate readers, but the open readers don't share writing. The check runs
    // both ways: each handle's access must be allowed by the share mode of the other.
    EXPECT_EQ(INVALID_HANDLE_VALUE, open(GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS));
    EXPECT_EQ("kept", readHostFile(path));
    CloseHandle(secondReader);
    CloseHandle(reader);
    // Both handles write and both share writing, so they can be open together. This first one also
    // empties the file, which the last check sees.
    HANDLE shared = open(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS);
    HANDLE alsoShared = open(GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING);
    ASSERT_NE(INVALID_HANDLE_VALUE, shared);
    ASSERT_NE(INVALID_HANDLE_VALUE, alsoShared);
    CloseHandle(alsoShared);
    CloseHandle(shared);
    EXPECT_EQ("", readHostFile(path));
}

// A new file is never made through a link, whatever the link points at.
TEST_F(WinFileTest, ANewFileOrALinkOpenedItselfIsNotFollowed)
{
    // One link leads to an existing file and the other to nothing, so both ways of wrongly
    // following a link would show: a changed target, or a new file called "nowhere".
    makeHostFile("outside", "untouched");
    std::filesystem::create_symlink(host("outside"), host("link"));
    std::filesystem::create_symlink(host("nowhere"), host("dangling"));
    for (const char* name : {"link", "dangling"})
    {
        // CREATE_NEW wants an unused name, and the link itself already uses it, even when its
        // target is missing.
        EXPECT_EQ(INVALID_HANDLE_VALUE,
                  CreateFileA(host(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr)) << name;
        // The flag asks for the link itself instead of its target. OPEN_ALWAYS would open or
        // create a file if the link were followed, so this must fail as well.
        EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileA(host(name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                                    FILE_FLAG_OPEN_REPARSE_POINT, nullptr)) << name;
    }
    EXPECT_EQ("untouched", readHostFile(host("outside")));
    EXPECT_FALSE(std::filesystem::exists(host("nowhere")));
}

// Reading a pipe or a device would wait or never end: neither opens to be
// read, and the pipe's open returns at once. Folders open for their identity.
TEST_F(WinFileTest, OnlyRegularFilesOpenToBeRead)
{
    // Nothing ever opens the pipe for writing. A blocking open for reading would wait for a writer
    // and hang the test here.
    ASSERT_EQ(0, mkfifo(host("pipe").c_str(), 0600));
    for (std::string path : {host("pipe"), std::string("/dev/zero")})
        EXPECT_EQ(INVALID_HANDLE_VALUE,
                  CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr))
            << path;
    makeHostFolder("sub");
    // Opening a folder takes the backup flag; the same call without it is refused in the
    // disposition test above.
    HANDLE first = CreateFileA(host("sub").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Another spelling of the same folder, so equal identities can't come from comparing the path
    // text.
    HANDLE second = CreateFileA(host("sub/.").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, first);
    ASSERT_NE(INVALID_HANDLE_VALUE, second);
    BY_HANDLE_FILE_INFORMATION a, b;
    ASSERT_TRUE(GetFileInformationByHandle(first, &a));
    ASSERT_TRUE(GetFileInformationByHandle(second, &b));
    EXPECT_TRUE(a.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(a.dwVolumeSerialNumber, b.dwVolumeSerialNumber);
    // The index is split into two halves and names a file only together with the volume serial
    // number, so all three parts have to agree.
    EXPECT_EQ(std::make_pair(a.nFileIndexHigh, a.nFileIndexLow), std::make_pair(b.nFileIndexHigh, b.nFileIndexLow));
    CloseHandle(first);
    CloseHandle(second);
}

TEST_F(WinFileTest, AttributesCarryTheSizeAndTheWriteTime)
{
    makeHostFile("t.dat", "12345");
    // 2021-03-04 05:06:07.089 UTC
    struct timespec times[2];
    // Access and write time get the same value, a whole number of seconds plus 89 milliseconds, so
    // the fraction is tested too.
    times[0].tv_sec = times[1].tv_sec = 1614834367;
    times[0].tv_nsec = times[1].tv_nsec = 89000000;
    ASSERT_EQ(0, utimensat(AT_FDCWD, host("t.dat").c_str(), times, 0));
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(host("t.dat").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ(5u, data.nFileSizeLow);
    EXPECT_EQ(0u, data.nFileSizeHigh);
    EXPECT_FALSE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    // A file time is a 64-bit count in two halves. The upper half is widened before the shift,
    // since shifting a 32-bit value by 32 is undefined.
    ULONGLONG intervals = (static_cast<ULONGLONG>(data.ftLastWriteTime.dwHighDateTime) << 32) |
                          data.ftLastWriteTime.dwLowDateTime;
    // File times count steps of 100 nanoseconds from the year 1601, which is 11644473600 seconds
    // before the Unix epoch. A second holds 10000000 steps, and 89 milliseconds are 890000.
    EXPECT_EQ((1614834367ull + 11644473600ull) * 10000000ull + 890000ull, intervals);
    EXPECT_FALSE(GetFileAttributesExA(host("none").c_str(), GetFileExInfoStandard, &data));
}
