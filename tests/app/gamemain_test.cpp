/*
 * Checks how the -game option sets the global world number: text without leading digits gives 0, a
 * negative number gives 1, the option's case does not matter and the first of two options wins.
 */
#include "app/gamemain.h"
#include "app/worldswitch.h"
#include "core/tavlib/commandline.h"

#include <gtest/gtest.h>

TEST(SelectWorldTest, TheOptionGameChoosesTheWorldAsAtoiReadsIt)
{
    struct Case
    {
        const char* text;
        tINT32 world;
    };
    const Case cases[] = {{"", 16},          {"-game 0", 0},        {"-game 13", 13}, {"-game 99", 99},
                          {"-game x", 0},    {"-game -5", 1},       {"-GAME 3", 3},   {"-game 12abc", 12},
                          {"-debug -game 2", 2}, {"-game 7 -game 5", 7}};
    for (const Case& c : cases)
    {
        WorldIndex = 16;
        CTAVCommandLine commandLine("unknown.exe", c.text, ' ');
        selectWorld(&commandLine);
        EXPECT_EQ(WorldIndex, c.world) << "'" << c.text << "'";
    }
    // Without a command line the world stays as it is.
    selectWorld(nullptr);
    // The 7 comes from the last row above.
    EXPECT_EQ(WorldIndex, 7);
    // The number is global, so it is put back.
    WorldIndex = 16;
}
