/*
 * Checks the virtual file tree: path resolution, mounting and unmounting, file entries, dumps,
 * search folders, the singleton's life cycle and the expansion of '$' names. Much of it mounts
 * CountingDevice, which touches no host files, counts its live instances and logs its name when
 * deleted. That turns device ownership and deletion order into values a test can compare. The
 * count and log are static, so SetUp resets them after the fresh file system is created, and
 * TearDown checks for leaked devices once that file system is destroyed. Tests that need real
 * files mount the fixture's private host folder instead.
 */
#include "fs_test_support.h"

#include "core/settings/configuration.h"
#include "drivers/wintel32/filesystem/win32device.h"
#include "platform/wintel32/debugoutput.h"

using namespace fstest;

namespace
{
// Names of deleted devices in order of deletion. The list is held outside the devices and the file
// system, so it can still be read after both are gone.
std::vector<std::string>& deviceLog()
{
    static std::vector<std::string> log;
    return log;
}

// A device that holds whatever files it is asked to create and reports its
// own deletion.
class CountingDevice : public CTAVFileSystemDevice
{
public:
    explicit CountingDevice(const std::string& name) : m_Name(name) { alive()++; }
    ~CountingDevice() override
    {
        alive()--;
        deviceLog().push_back(m_Name);
    }
    static int& alive()
    {
        static int count = 0;
        return count;
    }

    // Succeeds without listing anything, so files appear below this mount point only when a test
    // creates them.
    bool mount(CTAVFileSystemNode* node, const std::string& absolutePath, bool recursive) override { return true; }
    CTAVFileSystemNode* attachFile(CTAVFileSystemNode* node) override
    {
        // The file node points at the same device as its mount point, so one device is shared by
        // many nodes and must be deleted once, with the mount point.
        node->m_pBlock = new CTAVDeviceBlock();
        node->m_pFSDevice = this;
        return node;
    }
    // The node has to be in the tree before it is given its block and device, so addChild runs
    // first.
    CTAVFileSystemNode* createFileNamed(CTAVFileSystemNode* parent, const char* name) override
    {
        return attachFile(CTAVFileSystem::get()->addChild(parent, name));
    }
    void getRootPath(std::string& out) override { out = m_Name; }

private:
    std::string m_Name;
};

class TreeTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        deviceLog().clear();
        CountingDevice::alive() = 0;
    }

    void TearDown() override
    {
        // The base must run first: it destroys the file system and with it the mounted devices.
        // Checked earlier, the count would include devices still properly in use.
        FileSystemTest::TearDown();
        EXPECT_EQ(0, CountingDevice::alive());
    }

    // The mount path doubles as the device name, so entries in deviceLog read as mount paths. A
    // parent folder must be mounted before one inside it. Mounting hands the device over to the
    // file system.
    void mountCounting(const std::string& path, const std::vector<std::string>& files)
    {
        ASSERT_TRUE(fs()->mount(new CountingDevice(path), path, false));
        for (const std::string& file : files)
            ASSERT_NE(nullptr, fs()->createFileEntry(path + "/" + file)) << file;
    }
};
} // namespace

TEST_F(TreeTest, PathsResolveAgainstTheTree)
{
    mountCounting("/game", {"file.dat"});
    mountCounting("/gui", {"main.dat"});
    CTAVFileSystemNode* root = fs()->getRoot();
    CTAVFileSystemNode* game = fs()->resolvePath("/game");
    CTAVFileSystemNode* main = fs()->resolvePath("/gui/main.dat");
    ASSERT_NE(nullptr, game);
    ASSERT_NE(nullptr, main);
    // A leading slash is optional and letter case is ignored. Empty components are not skipped, so
    // a doubled or trailing slash fails, and "." has no special meaning.
    struct Case
    {
        const char* path;
        CTAVFileSystemNode* node;
    } cases[] = {
        {"/", root},
        {"game", game},
        {"", nullptr},
        {"/GUI/Main.dat", main},
        {"/game/file.dat/x", nullptr},
        {"/game/", nullptr},
        {"//game", nullptr},
        {"/game/missing.dat", nullptr},
        {"/game/./file.dat", nullptr},
        {"text/$lang/en.dat", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.node, fs()->resolvePath(c.path)) << c.path;
    EXPECT_EQ("/gui/main.dat", main->getFullPath());
    EXPECT_EQ("/", root->getFullPath());
}

TEST_F(TreeTest, PathTextHelpers)
{
    EXPECT_EQ("a/b", tavJoinPath("a", "b"));
    EXPECT_EQ("a/b", tavJoinPath("a/", "b"));
    // An empty folder still gets the separator, so joining it yields a path from the root.
    EXPECT_EQ("/b", tavJoinPath("", "b"));

    // The split is at the last slash, which belongs to neither half: "/x" gives an empty folder,
    // the same result as a name without a slash.
    struct SplitCase
    {
        const char* path;
        const char* folder;
        const char* name;
    } splits[] = {{"a/b/c", "a/b", "c"}, {"abc", "", "abc"}, {"/x", "", "x"}, {"a/", "a", ""}};
    for (const SplitCase& c : splits)
    {
        // Filled beforehand to show that both outputs are overwritten, even when the result is
        // empty.
        std::string folder = "junk";
        std::string name = "junk";
        EXPECT_TRUE(tavSplitPath(c.path, folder, name));
        EXPECT_EQ(c.folder, folder) << c.path;
        EXPECT_EQ(c.name, name) << c.path;
    }

    std::string name;
    EXPECT_TRUE(tavGetFileName(name, "a/b"));
    EXPECT_EQ("b", name);
    // False means that no slash was found. The output is still set, to the whole input.
    EXPECT_FALSE(tavGetFileName(name, "ab"));
    EXPECT_EQ("ab", name);

    // The parent comes back absolute even for relative input: "a/b" gives "/a", and a single name
    // gives the root.
    struct ParentCase
    {
        const char* path;
        const char* parent;
    } parents[] = {{"a/b", "/a"}, {"/x", "/"}, {"/a/b/c", "/a/b"}, {"x", "/"}};
    for (const ParentCase& c : parents)
    {
        std::string parent;
        EXPECT_TRUE(fs()->getParentPath(parent, c.path));
        EXPECT_EQ(c.parent, parent) << c.path;
    }
    EXPECT_EQ("/game", fs()->makeAbsolute("game"));
    EXPECT_EQ("/game", fs()->makeAbsolute("/game"));
}

TEST_F(TreeTest, ASecondMountAtTheSamePathFails)
{
    mountCounting("/game", {"first.dat"});
    EXPECT_FALSE(fs()->mount(new CountingDevice("second"), "/game", false));
    EXPECT_TRUE(logged("Warn", "Couldn't create mount point at '/game'"));
    EXPECT_NE(nullptr, fs()->resolvePath("/game/first.dat"));
    // Mounting creates the last component alone, so a missing parent is a failure, as is a file in
    // the place of a folder.
    EXPECT_FALSE(fs()->mount(new CountingDevice("orphan"), "/missing/game", false));
    EXPECT_FALSE(fs()->mount(new CountingDevice("below a file"), "/game/first.dat/x", false));
    // Mount also takes over the devices it rejects: the three failed ones are already deleted and
    // the first is left.
    EXPECT_EQ(1, CountingDevice::alive());
}

TEST_F(TreeTest, UnmountingRemovesTheSubtreeAndItsDevicesOnly)
{
    mountCounting("/game", {"a.dat", "b.dat"});
    mountCounting("/game/inner", {"c.dat"});
    mountCounting("/gui", {"main.dat"});
    EXPECT_FALSE(fs()->umount("/"));
    EXPECT_TRUE(logged("Info", "Can't umount the root"));
    EXPECT_FALSE(fs()->umount("/nothing"));
    EXPECT_TRUE(logged("Info", "No mount point at '/nothing'"));

    // A listed file shares its mount point's device: that device stays.
    EXPECT_TRUE(fs()->umount("/game/a.dat"));
    EXPECT_EQ(3, CountingDevice::alive());
    EXPECT_NE(nullptr, fs()->createFileEntry("/game/d.dat"));

    EXPECT_TRUE(fs()->umount("/game"));
    EXPECT_EQ(1, CountingDevice::alive());
    // The inner mount goes before the one that contains it. The device of "/gui" is untouched.
    std::vector<std::string> gone = {"/game/inner", "/game"};
    EXPECT_EQ(gone, deviceLog());
    EXPECT_EQ(nullptr, fs()->resolvePath("/game"));
    EXPECT_NE(nullptr, fs()->resolvePath("/gui/main.dat"));
}

TEST_F(TreeTest, DeviceKindsComeFromTheirFactories)
{
    for (const char* kind : {"", "default", "platform_disc"})
    {
        CTAVFileSystemDevice* device = fs()->createDevice(host(""), "", "", kind);
        EXPECT_NE(nullptr, dynamic_cast<CTAVDeviceWin32Disc*>(device)) << kind;
        // A device that was not mounted still belongs to the caller.
        delete device;
    }
    EXPECT_EQ(nullptr, fs()->createDevice("x", "", "", "nosuch"));
    // The call reports failure for the null device, but the folder node is created all the same,
    // as the last check shows.
    EXPECT_FALSE(fs()->mount(fs()->createDevice("x", "", "", "nosuch"), "/none", false));
    EXPECT_TRUE(logged("Warn", "NULL device used to create mount point at '/none'"));
    EXPECT_NE(nullptr, fs()->resolvePath("/none"));
}

TEST_F(TreeTest, ShutDownUnmountsInnerMountsFirstAndEndsAtTheRoot)
{
    mountCounting("/outer", {"a.dat"});
    mountCounting("/outer/inner", {"b.dat"});
    mountCounting("/other", {});
    CTAVFileSystem::destroy();
    // Inner mounts precede the outer one. "/other" was mounted last and goes first.
    std::vector<std::string> order = {"/other", "/outer/inner", "/outer"};
    EXPECT_EQ(order, deviceLog());
    ASSERT_FALSE(capturedLog().empty());
    // Shutdown finishes by trying the root, whose refusal is the last line logged. Log capture
    // runs until TearDown, so the line can be read after the destroy.
    EXPECT_NE(std::string::npos, capturedLog().back().find("Info : Can't umount the root"));
}

TEST_F(TreeTest, ShutDownEndsWithDollarNamesAndFileMountPoints)
{
    // Stored names may contain '$', which path lookup would normally expand. Shutdown has to
    // remove such nodes too, as well as a mount point that is itself a file.
    mountCounting("/game", {"x$y.dat"});
    CTAVFileSystemNode* game = fs()->resolvePath("/game");
    fs()->addChild(game, "a$b");
    fs()->addChild(fs()->resolvePath("/game/a$b"), "$lang");
    makeHostFile("host/dollar$dir/f.dat", "f");
    ASSERT_TRUE(fs()->mountDevice(host("host"), "/host", true));
    std::vector<char> block(8);
    ASSERT_TRUE(fs()->mount(
        fs()->createDevice(std::to_string(reinterpret_cast<tUINTPTR>(block.data())), "", "8", "ramfile"), "/ram",
        false));

    // Names with '$' stay reachable when no option gives the expansion.
    EXPECT_NE(nullptr, fs()->resolvePath("/game/x$y.dat"));
    EXPECT_EQ("f", loadBytes("/host/dollar$dir/f.dat"));

    // Called here and not left to TearDown, because the local block behind "/ram" is gone by then.
    CTAVFileSystem::destroy();
    EXPECT_EQ(0, CountingDevice::alive());
}

TEST_F(TreeTest, DumpListsFilesThenFoldersNewestFirst)
{
    makeHostFile("tav/a.dat", "");
    makeHostFile("tav/b.dat", "");
    ASSERT_TRUE(fs()->mountDevice(host("tav"), "/tav", false));
    // Mounting may log as well. Clearing the log leaves exactly the dump's lines for the
    // comparison.
    capturedLog().clear();
    fs()->dump();
    std::vector<std::string> lines = {"++ /", "+   + tav", "|------> b.dat", "|------> a.dat"};
    EXPECT_EQ(lines, infoTexts());

    // A '%' in a name has to be printed as it stands and not be taken as a format specifier.
    makeHostFile("pct/100%s.dat", "");
    ASSERT_TRUE(fs()->mountDevice(host("pct"), "/pct", false));
    capturedLog().clear();
    fs()->dump();
    std::vector<std::string> more = {"++ /", "+   + pct", "|------> 100%s.dat", "+   + tav", "|------> b.dat",
                                     "|------> a.dat"};
    EXPECT_EQ(more, infoTexts());
}

TEST_F(TreeTest, NodesCountAndListTheirChildren)
{
    mountCounting("/game", {"a.dat", "b.dat"});
    mountCounting("/game/sub1", {});
    mountCounting("/game/sub2", {});
    CTAVFileSystemNode* game = fs()->resolvePath("/game");
    EXPECT_EQ(2, game->countChildren(1));
    EXPECT_EQ(2, game->countChildren(2));
    // Zero counts both kinds: two files plus two folders.
    EXPECT_EQ(4, game->countChildren(0));
    EXPECT_EQ(0, fs()->resolvePath("/game/a.dat")->countChildren(0));
    // The index runs over folders alone, newest first, and gives null past the last one.
    EXPECT_EQ("sub2", game->getSubFolder(0)->m_Info.m_Name);
    EXPECT_EQ("sub1", game->getSubFolder(1)->m_Info.m_Name);
    EXPECT_EQ(nullptr, game->getSubFolder(2));
    EXPECT_FALSE(game->unlinkChild(fs()->getRoot()));
    EXPECT_FALSE(game->deleteFile());
}

TEST_F(TreeTest, FileEntriesNeedAFolderWithADevice)
{
    mountCounting("/game", {});
    CTAVFileSystemNode* plain = fs()->mkdir("/game/plain", false);
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(nullptr, plain->m_pFSDevice);
    // The folder itself needs a device; the one on its parent "/game" is not used instead.
    EXPECT_EQ(nullptr, fs()->createFileEntry("/game/plain/f.dat"));
    EXPECT_EQ(nullptr, fs()->createFileEntry("/game/missing/f.dat"));
    // The remaining refusals are an empty name, a root without a device and, below, a name already
    // taken.
    EXPECT_EQ(nullptr, fs()->createFileEntry("/game/"));
    EXPECT_EQ(nullptr, fs()->createFileEntry("/f.dat"));
    ASSERT_NE(nullptr, fs()->createFileEntry("/game/f.dat"));
    EXPECT_EQ(nullptr, fs()->createFileEntry("/game/f.dat"));
    EXPECT_EQ(nullptr, fs()->mkdir("/game/missing/deeper", false));

    tavFileInfo info;
    // Here the name field carries the full path, which also tells addFileEntry where to place the
    // node. The folder must exist already.
    info.m_Name = "/game/listed.dat";
    info.m_uSize = 12;
    CTAVFileSystemNode* listed = fs()->addFileEntry(info);
    ASSERT_NE(nullptr, listed);
    EXPECT_TRUE(listed->isFile());
    EXPECT_EQ(12, fs()->getFileSize("/game/listed.dat"));
    info.m_Name = "/nowhere/listed.dat";
    EXPECT_EQ(nullptr, fs()->addFileEntry(info));
    // A folder without a device has no host path of its own.
    std::string out;
    EXPECT_TRUE(fs()->getHostPath(out, "/game/plain/f.dat"));
    // The call still succeeds and hands the path back unchanged.
    EXPECT_EQ("/game/plain/f.dat", out);
}

TEST_F(TreeTest, MakingAFolderInTheRootHalts)
{
    // Runs in a child process, since the root has no device to make the folder on and the call
    // ends the process with code 3.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            fs()->mkdir("/top", false);
        },
        ::testing::ExitedWithCode(3), "No device - you're probably trying to create a directory in the root");
}

TEST_F(TreeTest, SearchFoldersFindBareNames)
{
    mountCounting("/game", {"file.dat"});
    CTAVFile before("file.dat", "r");
    EXPECT_FALSE(before.exists());
    // This folder does not exist in the tree. The search has to pass over it and go on to the next
    // one.
    fs()->addSearchFolder("/gui/");
    fs()->addSearchFolder("/game/");
    CTAVFile found("file.dat", "r");
    EXPECT_EQ(fs()->resolvePath("/game/file.dat"), found.getNode());
}

TEST_F(TreeTest, SingletonWarnsOnRecreateAndImplicitGet)
{
    CTAVFileSystem* first = fs();
    EXPECT_EQ(first, CTAVDriverWintel32Filesystem::create());
    EXPECT_TRUE(logged("Warn", "Attempting to re-create the singleton, CTAVDriverWintel32Filesystem"));
    EXPECT_EQ(first, CTAVFileSystem::create());
    EXPECT_TRUE(logged("Warn", "Attempting to re-create the singleton, CTAVFileSystem"));
    CTAVFileSystem::destroy();
    // existing() reports null without creating anything, unlike get(), which creates a plain file
    // system with a warning.
    EXPECT_EQ(nullptr, CTAVFileSystem::existing());
    CTAVFileSystem* implicit = CTAVFileSystem::get();
    EXPECT_TRUE(logged("Warn", "The 'CTAVFileSystem' singleton is being created implicitly from a get()."));
    EXPECT_EQ(nullptr, dynamic_cast<CTAVDriverWintel32Filesystem*>(implicit));
    // The plain file system knows the two host-free kinds only.
    EXPECT_EQ(nullptr, implicit->createDevice("", "", "", ""));
    CTAVFileSystemDevice* card = implicit->createDevice("", "", "64", "generic_memcard");
    EXPECT_NE(nullptr, card);
    delete card;
}

TEST_F(TreeTest, AsyncLoadingFallsBackToTheSyncLoad)
{
    makeHostFile("data/f.dat", "payload");
    ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", false));
    struct Receiver : tavFilesystemLoadCallbackHandler
    {
        void onFileLoaded(void* buffer, tUINT32 size) override
        {
            // The buffer belongs to the receiver, which copies the bytes before releasing it with
            // free.
            bytes.assign(static_cast<char*>(buffer), size);
            free(buffer);
        }
        std::string bytes;
    } receiver;
    CTAVFile file("/game/f.dat", "r");
    EXPECT_TRUE(fs()->loadWholeFileAsync(file, &receiver));
    // Checked right after the call: the fallback runs the callback before it returns, so there is
    // nothing to wait for.
    EXPECT_EQ("payload", receiver.bytes);
    EXPECT_TRUE(logged("Warn", "This platform does not support asyncronous file loading. Sync version used."));
    CTAVFile missing("/game/none.dat", "r");
    EXPECT_FALSE(fs()->loadWholeFileAsync(missing, &receiver));
}

namespace
{
class ExpansionTest : public TreeTest
{
protected:
    void TearDown() override
    {
        // The configuration is global, so without this a "lang" value set by one test would change
        // how paths resolve in the next.
        CConfiguration::destroy();
        TreeTest::TearDown();
    }
};
} // namespace

TEST_F(ExpansionTest, DollarNamesTakeTheOptionValue)
{
    // An option name ends at '.', '-' or the next '$', so "a$lang-b" becomes "ade-b". An unset
    // option and a lone '$' both expand to nothing.
    struct Case
    {
        const char* component;
        const char* withOption;
        const char* without;
    } cases[] = {
        {"text_$lang.dat", "text_de.dat", "text_.dat"},
        {"$lang", "de", ""},
        {"$lang$lang", "dede", ""},
        {"a$lang-b", "ade-b", "a-b"},
        {"$", "", ""},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.without, fs()->expandComponent(c.component)) << c.component;
    // Set after the first pass, so the same components are expanded again and must pick up the new
    // value.
    CConfiguration::get()->setString("lang", "de");
    for (const Case& c : cases)
        EXPECT_EQ(c.withOption, fs()->expandComponent(c.component)) << c.component;
}

TEST_F(ExpansionTest, PathsExpandEachComponent)
{
    mountCounting("/text", {"en.dat"});
    mountCounting("/text/de", {"en.dat"});
    // Without the option the middle component becomes empty. It is not skipped, so "/text/en.dat"
    // is not found in its place.
    EXPECT_EQ(nullptr, fs()->resolvePath("text/$lang/en.dat"));
    CConfiguration::get()->setString("lang", "de");
    EXPECT_EQ(fs()->resolvePath("/text/de/en.dat"), fs()->resolvePath("text/$lang/en.dat"));
    // Guards the comparison above, which two null results would also satisfy.
    EXPECT_NE(nullptr, fs()->resolvePath("/text/de/en.dat"));
}
