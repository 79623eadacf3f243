/*
 * Checks the figures that the Windows platform object reports, the text it prints from them, and
 * the rules for creating and fetching it. Most tests get the platform through one helper, and
 * since create() keeps the first object, they share it for the life of the process. Settings are
 * different: tests that write them destroy the configuration afterwards, so the next test reads
 * defaults. The base class's portrait rule is tried on a small stub, and calls that halt the
 * process run in a child as death tests.
 */
#include "core/helpers/tavlog.h"
#include "core/platform/hwplatform.h"
#include "core/settings/configuration.h"
#include "platform/wintel32/debugoutput.h"
#include "platform/wintel32/hwplatformwintel32.h"
#include "tests/support/logcapture.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// Safe to call from each test in whatever order: the first call makes the platform with type 1 and
// later ones return that same object.
CHardwarePlatform* createWindowsPlatform()
{
    tavHardwarePlatformCreateInfo info = {1};
    return CHardwarePlatformWinTel32::create(&info);
}

// The text after "file(line): Info : ".
std::string messageOf(const std::string& line)
{
    // For example, "a.cpp(12): Info : CPUs:" gives "CPUs:". A line without the marker comes back
    // whole inside a note, so a failed comparison shows what was logged instead.
    const std::string marker = ": Info : ";
    size_t at = line.find(marker);
    return at == std::string::npos ? "<no info line: " + line + ">" : line.substr(at + marker.size());
}
} // namespace

TEST(HardwarePlatformTest, CreateKeepsTheFirstPlatformAndItsType)
{
    CHardwarePlatform* platform = createWindowsPlatform();
    ASSERT_NE(nullptr, platform);
    EXPECT_EQ(1, platform->getPlatformType());
    // Asks for another type on purpose: the request must be ignored, leaving both the pointer and
    // type 1 as they were.
    tavHardwarePlatformCreateInfo fullScreen = {2};
    EXPECT_EQ(platform, CHardwarePlatformWinTel32::create(&fullScreen));
    EXPECT_EQ(1, CHardwarePlatform::get()->getPlatformType());
}

TEST(HardwarePlatformTest, LineEndingIsCarriageReturnLineFeed)
{
    // Filled with 'x' so that the check on the last element proves the terminator was written. The
    // caller's buffer needs room for three characters.
    char ending[3] = {'x', 'x', 'x'};
    EXPECT_EQ(ending, createWindowsPlatform()->getLineEnding(ending));
    EXPECT_EQ('\r', ending[0]);
    EXPECT_EQ('\n', ending[1]);
    EXPECT_EQ('\0', ending[2]);
}

TEST(HardwarePlatformTest, WindowsFigures)
{
    CHardwarePlatform* platform = createWindowsPlatform();
    EXPECT_STREQ("WinTel32 PC", platform->getName());
    EXPECT_STREQ("wintel32", platform->getShortName());
    EXPECT_FLOAT_EQ(0.009f, platform->getDiscSeekTime());
    // This is 30 * 1024 * 1024 bytes, which printInfo() shows as 30.00.
    EXPECT_FLOAT_EQ(31457280.0f, platform->getDiscReadRate());
    EXPECT_EQ(733, platform->getCPUSpeed(0));
    // The index does not select a figure here: processor 5 reports the same speed as processor 0,
    // and below screen 3 has the same rectangle as screen 0.
    EXPECT_EQ(733, platform->getCPUSpeed(5));
    EXPECT_EQ(1, platform->getMemoryBankCount());
    EXPECT_EQ(0, platform->isPortraitScreen(0));
    for (tINT32 index : {0, 3})
    {
        tavRect screen;
        tavRect& same = platform->getScreenRect(screen, index);
        EXPECT_EQ(&screen, &same);
        EXPECT_EQ(0, screen.left);
        EXPECT_EQ(640, screen.right);
        EXPECT_EQ(0, screen.top);
        EXPECT_EQ(480, screen.bottom);
    }
}

TEST(HardwarePlatformTest, ProcessorsPagesAndMemoryComeFromTheSystem)
{
    CHardwarePlatform* platform = createWindowsPlatform();
    EXPECT_EQ(sysconf(_SC_NPROCESSORS_ONLN), platform->getCPUCount());
    EXPECT_EQ(sysconf(_SC_PAGESIZE), platform->getPageSize());

    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    ASSERT_GT(status.dwTotalPhys, 0u);
    EXPECT_LE(status.dwAvailPhys, status.dwTotalPhys);
    // Available memory changes from moment to moment, so the test checks the sign and the upper
    // limit instead of an exact size.
    tINT32 bank = platform->getMemoryBankSize(0);
    EXPECT_GT(bank, 0);
    // More than 2 GiB available is reported as INT_MAX, never as a wrapped value.
    if (status.dwAvailPhys > static_cast<SIZE_T>(INT_MAX))
    {
        EXPECT_EQ(INT_MAX, bank);
    }
}

TEST(HardwarePlatformTest, DocumentsAndWebSiteAreSettings)
{
    CHardwarePlatform* platform = createWindowsPlatform();
    // An unset location reads as an empty string, not null. This holds only while no earlier test
    // has left the key set.
    EXPECT_STREQ("", platform->getDocumentationLocation());
    CConfiguration::get()->setString("platform.docs", "//server/docs/tav");
    CConfiguration::get()->setString("platform.website", "http://platform.example/");
    EXPECT_STREQ("//server/docs/tav", platform->getDocumentationLocation());
    EXPECT_STREQ("http://platform.example/", platform->getWebSite());
    CConfiguration::destroy();
}

using HardwarePlatformLogTest = LogCaptureTest;

TEST_F(HardwarePlatformLogTest, PrintInfoReportsEveryFigure)
{
    CHardwarePlatform* platform = createWindowsPlatform();
    CConfiguration::get()->setString("platform.docs", "docs");
    CConfiguration::get()->setString("platform.website", "site");
    platform->printInfo();
    CConfiguration::destroy();

    // Eight fixed lines, one for each processor and two for the memory banks: with 4 processors
    // that is 14 expected lines and 15 captured ones.
    std::vector<std::string> expected = {
        "TAV Engine - WinTel32 PC (wintel32)", " Local docs : docs", " Remote site : site", "Disc Response:",
        " seek time (in ms) : 9.22", " read time (in Mps) : 30.00", "CPUs:",
        " Number : " + std::to_string(platform->getCPUCount())};
    for (tINT32 i = 1; i <= platform->getCPUCount(); ++i)
        expected.push_back("  CPU " + std::to_string(i) + " speed : 733");
    expected.push_back("Memory banks:");
    expected.push_back(" Number : 1");
    const std::vector<std::string>& lines = captured();
    // The extra line is the bank size, which varies by machine, so only its beginning is compared
    // below. Asserting the count first keeps the indexing in range.
    ASSERT_EQ(expected.size() + 1, lines.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], messageOf(lines[i])) << i;
    EXPECT_EQ(0u, messageOf(lines.back()).find("  Bank 1 size : "));
    // The location at the start of the line shows that the report is logged from the base class's
    // source.
    EXPECT_EQ(0u, lines[0].find("core/platform/hwplatform.cpp("));
}

namespace
{
// Only a screen: for the base's own portrait rule.
class ScreenOnlyPlatform : public CHardwarePlatform
{
public:
    explicit ScreenOnlyPlatform(tINT32 right, tINT32 bottom) : m_iRight(right), m_iBottom(bottom) {}
    const char* getName() override { return ""; }
    const char* getShortName() override { return ""; }
    const char* getDocumentationLocation() override { return ""; }
    const char* getWebSite() override { return ""; }
    tFLOAT32 getDiscSeekTime() override { return 0.0f; }
    tFLOAT32 getDiscReadRate() override { return 0.0f; }
    tINT32 getCPUCount() override { return 0; }
    tINT32 getCPUSpeed(tINT32 index) override { return 0; }
    tINT32 getMemoryBankCount() override { return 0; }
    tINT32 getMemoryBankSize(tINT32 type) override { return 0; }
    // The only override with a real answer, since the portrait rule works from the right and
    // bottom edges.
    tavRect& getDefaultScreenRect(tavRect& out, tINT32 index) override
    {
        out.left = 0;
        out.right = m_iRight;
        out.top = 0;
        out.bottom = m_iBottom;
        return out;
    }

private:
    tINT32 m_iRight;
    tINT32 m_iBottom;
};
} // namespace

TEST(HardwarePlatformTest, BasePortraitRuleComparesRightWithBottom)
{
    struct Case
    {
        // A screen is portrait when right is not greater than bottom, so the square 480x480 case
        // counts as portrait.
        tINT32 right, bottom, portrait;
    } cases[] = {{640, 480, 0}, {480, 640, 1}, {480, 480, 1}};
    for (const Case& c : cases)
    {
        ScreenOnlyPlatform platform(c.right, c.bottom);
        EXPECT_EQ(c.portrait, platform.isPortraitScreen(0)) << c.right << "x" << c.bottom;
        // The stub does not override these two, so the zeros are the base class's own defaults.
        EXPECT_EQ(0, platform.getPlatformType());
        EXPECT_EQ(0, platform.getPageSize());
    }
}

// GoogleTest runs suites whose names end in DeathTest before the ordinary ones. That matters here,
// because a platform already created in the parent would be inherited by a forked child and get()
// would succeed.
TEST(HardwarePlatformDeathTest, GetBeforeCreateHalts)
{
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            CHardwarePlatform::get();
        },
        ::testing::ExitedWithCode(3),
        "You can not use hardware-specific information, until you've specified a h/w platform with "
        "CHardwarePlatformWinTel32::create\\(\\) for example\n-+\n-  The processor has been halted");
}

TEST(HardwarePlatformDeathTest, OnlyBankZeroHasASize)
{
    // The platform is created only in the child, so the parent still has none. The pattern accepts
    // any line number, so edits to that source file do not break the test.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            createWindowsPlatform()->getMemoryBankSize(1);
        },
        ::testing::ExitedWithCode(3), "platform/wintel32/hwplatformwintel32.cpp\\([0-9]+\\): Error : type==0\n");
}
