/*
 * Covers two devices that keep their data in memory: one shows a caller's block as a single file,
 * the other is a card whose image is lost once its file is closed. Each fixture mounts its device
 * in SetUp, and the tests then work through CTAVFile. The two differ at their bounds: the block
 * tolerates seeks past its end, while the card halts the program, which is checked in a child
 * process by exit status 3 and message.
 */
#include "fs_test_support.h"

#include "filesystem/memorycard/memcardfilestate.h"
#include "platform/wintel32/debugoutput.h"

using namespace fstest;

namespace
{
// The device works on m_Block itself, so the array has to live as long as the mount, and the size
// text "16" must not exceed the array.
class RamDeviceTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        for (size_t i = 0; i < sizeof(m_Block); i++)
            m_Block[i] = static_cast<char>('A' + i);
        // The address travels to the device as decimal text, so it is converted through an integer
        // as wide as a pointer.
        std::string address = std::to_string(reinterpret_cast<tUINTPTR>(m_Block));
        ASSERT_TRUE(fs()->mount(fs()->createDevice(address, "ignored", "16", "ramfile"), "/ram", false));
    }

    char m_Block[16];
};

class GenericCardTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        ASSERT_TRUE(fs()->mount(fs()->createDevice("", "", "4096", "generic_memcard"), "/card", false));
        // A file node is needed before the tests can look up or open the save, so the entry is
        // created here; its listed size starts at 0.
        ASSERT_NE(nullptr, fs()->createFileEntry("/card/save.gam"));
    }
};
} // namespace

TEST_F(RamDeviceTest, TheMountPointIsOneFileOverTheBlock)
{
    CTAVFileSystemNode* node = fs()->resolvePath("/ram");
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(node->isFile());
    EXPECT_EQ(16, fs()->getFileSize("/ram"));
    auto* device = static_cast<CTAVDeviceMemory*>(node->m_pFSDevice);
    // The whole address survives, on 64-bit hosts too.
    EXPECT_EQ(reinterpret_cast<tUINTPTR>(m_Block), device->getAddress());
    // Starting from "x" proves that the call clears the text and does not merely leave it alone.
    std::string root = "x";
    device->getRootPath(root);
    EXPECT_EQ("", root);
}

TEST_F(RamDeviceTest, ReadsAndWritesClampAtTheEnd)
{
    CTAVFile file("/ram", "rw");
    ASSERT_TRUE(file.open());
    char buffer[32] = {};
    EXPECT_EQ(1, file.seek(10, eSeekStart));
    // From offset 10 only 16 - 10 = 6 of the 20 bytes remain, starting at 'A' + 10 = 'K'.
    EXPECT_EQ(6u, file.read(buffer, 20));
    EXPECT_EQ("KLMNOP", std::string(buffer, 6));
    EXPECT_EQ(16u, file.tell());
    EXPECT_EQ(0u, file.read(buffer, 1));
    EXPECT_EQ(16u, file.tell());
    EXPECT_EQ(1, file.isEOF());

    // Seeking past the end succeeds, but reads and writes from there move no bytes.
    EXPECT_EQ(1, file.seek(100, eSeekStart));
    EXPECT_EQ(0u, file.read(buffer, 4));
    EXPECT_EQ(0u, file.write("zz", 2));
    EXPECT_EQ(1, file.seek(-2, eSeekEnd));
    EXPECT_EQ(2u, file.write("yz", 2));
    EXPECT_EQ('y', m_Block[14]);
    EXPECT_EQ(1, file.seek(-16, eSeekCurrent));
    EXPECT_EQ(0u, file.tell());
    // An unknown origin also returns 1 and leaves the offset where it was.
    EXPECT_EQ(1, file.seek(5, 9));
    EXPECT_EQ(0u, file.tell());
    // A huge count cannot wrap the bound.
    EXPECT_EQ(1, file.seek(12, eSeekStart));
    // In 32 bits 12 + 0xFFFFFFFF wraps to 11, which would pass a check of the sum against 16. The
    // count must be cut to 16 - 12 = 4.
    EXPECT_EQ(4u, file.read(buffer, 0xFFFFFFFFu));
}

TEST_F(RamDeviceTest, FactoryTextsReadLikeDecimalNumbers)
{
    struct Case
    {
        const char* text;
        tUINT64 value;
    } cases[] = {{"16", 16}, {"12abc", 12}, {"", 0}, {"abc", 0}, {"  7", 7}, {"+9", 9}, {"18446744073709551615",
                                                                                          18446744073709551615ull}};
    // Leading blanks and a plus sign are accepted, parsing stops at the first other character, and
    // text without digits gives 0.
    for (const Case& c : cases)
        EXPECT_EQ(c.value, tavParseDecimal(c.text)) << c.text;
}

TEST_F(GenericCardTest, WritesAndReadsStayInsideTheImage)
{
    CTAVFile file("/card/save.gam", "rw");
    ASSERT_TRUE(file.open());
    EXPECT_EQ(1, file.isEOF());
    EXPECT_EQ(1, file.seek(4090, eSeekStart));
    // Only 4096 - 4090 = 6 bytes fit; the rest are dropped with a warning.
    EXPECT_EQ(6u, file.write("0123456789", 10));
    EXPECT_TRUE(logged("Warn", "Card file 'save.gam' is full: 6 of 10 bytes written at 4090"));
    EXPECT_EQ(4096u, file.tell());
    char buffer[4] = {};
    EXPECT_EQ(0u, file.read(buffer, 4));
    // 4095 is the highest offset a seek may reach; only reading or writing moves the offset to
    // 4096.
    EXPECT_EQ(1, file.seek(4095, eSeekStart));
    EXPECT_EQ(1, file.seek(-1, eSeekEnd));
    EXPECT_EQ(4095u, file.tell());
    EXPECT_EQ(1, file.seek(-4095, eSeekCurrent));
    EXPECT_EQ(0u, file.tell());
}

TEST_F(GenericCardTest, SeeksOutsideTheImageHalt)
{
    struct Case
    {
        tINT32 offset;
        tavSeekOrigin origin;
        const char* message;
    } cases[] = {
        {4096, eSeekStart, "offset >= 0 && \\(tUINT32\\)offset < m_iSize"},
        {-1, eSeekStart, "offset >= 0 && \\(tUINT32\\)offset < m_iSize"},
        {0, eSeekEnd, "\\(\\(tINT32\\)m_iSize\\) >= -offset && m_iSize\\+offset < m_iSize"},
        {1, eSeekEnd, "\\(\\(tINT32\\)m_iSize\\) >= -offset && m_iSize\\+offset < m_iSize"},
        {-1, eSeekCurrent, "\\(\\(tINT32\\)m_CurrOffset\\) >= -offset && m_CurrOffset\\+offset < m_iSize"},
        {4096, eSeekCurrent, "\\(\\(tINT32\\)m_CurrOffset\\) >= -offset && m_CurrOffset\\+offset < m_iSize"},
    };
    for (const Case& c : cases)
    {
        // The statement runs in a child process, so every case starts with a newly opened file at
        // offset 0 and the halt does not end the test run. The messages are regular expressions,
        // hence the escaped brackets and plus signs.
        EXPECT_EXIT(
            {
                installWintel32DebugOutput();
                CTAVFile file("/card/save.gam", "rw");
                file.open();
                file.seek(c.offset, c.origin);
            },
            ::testing::ExitedWithCode(3), c.message)
            << c.offset << " " << c.origin;
    }
}

TEST_F(GenericCardTest, NothingSurvivesTheState)
{
    EXPECT_EQ(0, fs()->getFileSize("/card/save.gam"));
    // The save reports success, yet the next open starts from a zeroed image: the bytes lived only
    // in the state of the file that wrote them.
    EXPECT_TRUE(saveBytes("/card/save.gam", "kept?"));
    CTAVFile file("/card/save.gam", "r");
    ASSERT_TRUE(file.open());
    char buffer[4096];
    EXPECT_EQ(4096u, file.read(buffer, sizeof(buffer)));
    EXPECT_EQ(std::string(4096, '\0'), std::string(buffer, sizeof(buffer)));
}

TEST_F(GenericCardTest, CardFoldersHaveNoDevice)
{
    CTAVFileSystemNode* folder = fs()->mkdir("/card/slots", false);
    ASSERT_NE(nullptr, folder);
    EXPECT_TRUE(folder->isFolder());
    EXPECT_EQ(nullptr, folder->m_pFSDevice);
    CTAVFile file("/card/slots/a.gam", "rw");
    EXPECT_FALSE(file.open());
    EXPECT_EQ(nullptr, fs()->resolvePath("/card/slots/a.gam"));
    // "one" is created without a device, so making "two" below it trips the assertion on the
    // parent's device.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            fs()->mkdir("/card/one/two", true);
        },
        ::testing::ExitedWithCode(3), "pParent->m_pFSDevice && \"No device");
}
