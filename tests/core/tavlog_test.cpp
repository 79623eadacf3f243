/*
 * Sends messages through the log and compares the texts that the capture fixture receives, from
 * prefix and level name to filtering and cutting. Return values are checked along with many of the
 * texts: 1 for a written message, 0 for a dropped one. Tests that end the process use EXPECT_EXIT,
 * whose child process installs its own debug output and has its stderr matched against a pattern.
 */
#include "core/helpers/tavlog.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <string>

using LogTest = LogCaptureTest;

TEST_F(LogTest, PrefixesFileLineAndLevelName)
{
    EXPECT_EQ(1, tavLog(tavLogGet(), eLogWarn, "core/a", 12, "%d", 5));
    ASSERT_EQ(1u, captured().size());
    EXPECT_EQ("core/a(12): Warn : 5", captured()[0]);
}

TEST_F(LogTest, LevelsAreClampedForTheirPrintedName)
{
    // Level 0 shares the name Info with level 1. Level 7 prints as Fatal, yet the call returns 1,
    // unlike eLogFatal, which ends the process in the death test below.
    struct Case
    {
        tLogLevel level;
        const char* expected;
    } cases[] = {
        {0, "f(1): Info : x"}, {1, "f(1): Info : x"}, {2, "f(1): Msg : x"},
        {3, "f(1): Warn : x"}, {4, "f(1): Error : x"}, {7, "f(1): Fatal : x"},
    };
    for (const Case& c : cases)
    {
        // Captured texts pile up, so without this the size check would fail from the second row
        // on.
        captured().clear();
        EXPECT_EQ(1, tavLog(tavLogGet(), c.level, "f", 1, "x")) << c.level;
        ASSERT_EQ(1u, captured().size());
        EXPECT_EQ(c.expected, captured()[0]);
    }
}

TEST_F(LogTest, NullFormatWritesNothing)
{
    const char* noFormat = nullptr;
    EXPECT_EQ(0, tavLog(tavLogGet(), eLogInfo, "f", 1, noFormat));
    EXPECT_EQ(0, tavMessage(tavLogGet(), noFormat));
    EXPECT_TRUE(captured().empty());
}

TEST_F(LogTest, MessageHasNoPrefix)
{
    EXPECT_EQ(1, tavMessage(tavLogGet(), "plain text"));
    ASSERT_EQ(1u, captured().size());
    EXPECT_EQ("plain text", captured()[0]);
}

TEST_F(LogTest, MinimumLevelIsClampedAndFilters)
{
    EXPECT_EQ(0, CTAVLog(-3).getMinimumLevel());
    // The 9 is cut to 6. Error is below that and is dropped, while a message of level 6 equals the
    // minimum and passes.
    CTAVLog strict(9);
    EXPECT_EQ(6, strict.getMinimumLevel());
    EXPECT_EQ(0, tavLog(&strict, eLogError, "f", 1, "dropped"));
    EXPECT_EQ(1, tavLog(&strict, 6, "f", 1, "passes"));
    ASSERT_EQ(1u, captured().size());
    EXPECT_EQ("f(1): Fatal : passes", captured()[0]);
}

TEST_F(LogTest, OverlongTextsAreCutToTheBuffer)
{
    std::string longText(30000, 'x');
    tavLog(tavLogGet(), eLogInfo, "file", 7, "%s", longText.c_str());
    ASSERT_EQ(1u, captured().size());
    // The prefix counts towards the limit too: prefix and x's together fill the buffer except for
    // its last byte.
    EXPECT_EQ(static_cast<size_t>(TAV_LOG_BUFFER_SIZE - 1), captured()[0].size());
    EXPECT_EQ(0u, captured()[0].find("file(7): Info : xxx"));

    captured().clear();
    tavMessage(tavLogGet(), "%s", longText.c_str());
    ASSERT_EQ(1u, captured().size());
    EXPECT_EQ(static_cast<size_t>(TAV_LOG_BUFFER_SIZE - 1), captured()[0].size());
}

using LogDeathTest = LogTest;

TEST_F(LogDeathTest, HaltPrintsTheBannerAndExitsNonZero)
{
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavHalt();
        },
        ::testing::ExitedWithCode(3),
        "-----------------------------------\n-  The processor has been halted  -\n-----------------------------------\n");
}

TEST_F(LogDeathTest, FatalLevelHaltsAfterPrinting)
{
    // The pattern is a regular expression, hence the escaped parentheses; -+ matches the banner's
    // row of dashes.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavLog(tavLogGet(), eLogFatal, "f", 2, "broken %d", 9);
        },
        ::testing::ExitedWithCode(3), "f\\(2\\): Fatal : broken 9\n-+\n-  The processor has been halted");
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavFatal(tavLogGet(), "No such asset type.");
        },
        ::testing::ExitedWithCode(3), "No such asset type.\n-+\n-  The processor has been halted");
}

TEST_F(LogDeathTest, AssertLogsItsConditionVerbatim)
{
    // 6 % 4 is 2, so the condition fails. The literal after && is true in itself and only carries
    // its words into the log.
    int size = 6;
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            TAV_ASSERT((size % 4) == 0 && "Quads come in fours");
        },
        ::testing::ExitedWithCode(3), "Error : \\(size % 4\\) == 0 && \"Quads come in fours\"\n");
}
