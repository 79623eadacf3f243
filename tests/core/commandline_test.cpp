/*
 * Checks how CTAVCommandLine splits a text or an argument array into options and loose words, and
 * how get looks options up. A word that begins with a dash names an option; the next word is its
 * value unless it begins with a dash too or is missing, when the value is "1". Other words are
 * loose.
 */
#include "core/tavlib/commandline.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
typedef std::map<std::string, std::string> Options;
typedef std::vector<std::string> Words;

const char* const kMissing = nullptr;
} // namespace

TEST(CommandLineTest, CasesOfTheCommandLineText)
{
    // Two separators in a row enclose an empty word, so "-game  7" gives game an empty value and
    // leaves 7 loose. Names that differ in case are separate options, but get ignores case and
    // finds the first in map order: capitals sort first, so "-Game 4 -game 5" gives 4. For the
    // same name twice, the first value stays.
    struct Case
    {
        const char* text;
        Options options;
        Words looseWords;
        const char* looseText;
        const char* game; // the value get("game") finds, or kMissing
    } cases[] = {
        {"", {}, {}, "", kMissing},
        {"-game 3", {{"game", "3"}}, {}, "", "3"},
        {"-GAME 3", {{"GAME", "3"}}, {}, "", "3"},
        {"-game", {{"game", "1"}}, {}, "", "1"},
        {"-game 3 -game 5", {{"game", "3"}}, {}, "", "3"},
        {"-Game 4 -game 5", {{"Game", "4"}, {"game", "5"}}, {}, "", "4"},
        {"-GAME 3 -Game 4", {{"GAME", "3"}, {"Game", "4"}}, {}, "", "3"},
        {"-debug -game 2", {{"debug", "1"}, {"game", "2"}}, {}, "", "2"},
        {"x -game 2 y", {{"game", "2"}}, {"x", "y"}, "x y", "2"},
        {"-game  7", {{"game", ""}}, {"7"}, "7", ""},
        {"-game 12abc", {{"game", "12abc"}}, {}, "", "12abc"},
        {"-game -5", {{"5", "1"}, {"game", "1"}}, {}, "", "1"},
        {"- x", {{"", "x"}}, {}, "", kMissing},
        {" -game 3", {{"game", "3"}}, {""}, "", "3"},
        {"-game 3 ", {{"game", "3"}}, {}, "", "3"},
        {"a  b", {}, {"a", "", "b"}, "a  b", kMissing},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("command line '") + c.text + "'");
        CTAVCommandLine commandLine("unknown.exe", c.text, ' ');
        EXPECT_EQ("unknown.exe", commandLine.getApplicationName());
        EXPECT_EQ(c.options, commandLine.getOptions());
        EXPECT_EQ(c.looseWords, commandLine.getLooseWords());
        EXPECT_EQ(c.looseText, commandLine.getLooseText());

        // A lookup that fails must leave the caller's string as it was, which allows a default to
        // be set beforehand.
        std::string value = "untouched";
        int found = commandLine.get(value, "game");
        EXPECT_EQ(c.game ? 1 : 0, found);
        EXPECT_EQ(c.game ? c.game : "untouched", value);
    }
}

TEST(CommandLineTest, NamesAreFoundWithoutCaseAndAnyOtherSeparator)
{
    CTAVCommandLine commandLine("unknown.exe", "-Debug,-x,on", ',');
    std::string value;
    EXPECT_EQ(1, commandLine.get(value, "DEBUG"));
    EXPECT_EQ("1", value);
    EXPECT_EQ(1, commandLine.get(value, "X"));
    EXPECT_EQ("on", value);
    EXPECT_EQ(0, commandLine.get(value, "xx"));
    EXPECT_EQ(0, commandLine.get(value, nullptr));
    // Neither the unknown name nor the null one has changed the value from the last hit.
    EXPECT_EQ("on", value);
}

TEST(CommandLineTest, NullTextGivesAnEmptyCommandLine)
{
    CTAVCommandLine commandLine("unknown.exe", nullptr, ' ');
    EXPECT_TRUE(commandLine.getOptions().empty());
    EXPECT_TRUE(commandLine.getLooseWords().empty());
}

TEST(CommandLineTest, ParseSkipsArgumentZeroAndNeedsTwoEntries)
{
    CTAVCommandLine commandLine("unknown.exe", "", ' ');
    const char* onlyName[] = {"-ignored"};
    // Entry zero is the program's name, so a single entry holds no arguments.
    commandLine.parse(1, onlyName);
    EXPECT_TRUE(commandLine.getOptions().empty());

    // "-name" looks like an option but stands at place zero and must be skipped.
    const char* arguments[] = {"-name", "-world", "5", "loose"};
    commandLine.parse(4, arguments);
    EXPECT_EQ((Options{{"world", "5"}}), commandLine.getOptions());
    EXPECT_EQ((Words{"loose"}), commandLine.getLooseWords());
}
