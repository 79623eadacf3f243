#include "windows.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(WinMainDeathTest, LogsTheOptionsItRead)
{
    // The debug-output hook goes to standard error, which the matcher reads.
    EXPECT_EXIT(
        {
            char text[] = "-Game 4 loose -debug";
            std::_Exit(WinMain(nullptr, nullptr, text, 1));
        },
        ::testing::ExitedWithCode(0),
        "platform/wintel32/winmain.cpp\\([0-9]+\\): Info : Command line of 'unknown.exe': 2 option\\(s\\)\n"
        ".*Info : Command-line option 'Game' = '4'\n"
        ".*Info : Command-line option 'debug' = '1'\n");
}
