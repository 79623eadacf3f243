/*
 * Checks the text-backed option store: a value is set as text or as a number and read back through
 * either getter, with a default standing in for absent names. The shared global instance and the
 * counting subclass are built on the same calls. The log tests take what was printed from the
 * capture fixture, so they compare whole lists of lines.
 */
#include "core/settings/configuration.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

TEST(ConfigurationTest, GetIntReadsLikeAtoiAndReportsPresence)
{
    CConfiguration options;
    struct Case
    {
        const char* text;
        tINT32 expected;
    } cases[] = {
        {"12abc", 12}, {"-5", -5}, {"  7", 7}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647},
    };
    // Leading digits count and the rest is dropped, so "12abc" gives 12. "abc" and "" give 0
    // rather than the default 9, because the name exists, and 99999999999 is held at the 32-bit
    // maximum.
    for (const Case& c : cases)
    {
        options.setString("x", c.text);
        tINT32 value = 123;
        EXPECT_EQ(1, options.getInt(value, "x", 9)) << c.text;
        EXPECT_EQ(c.expected, value) << c.text;
        EXPECT_EQ(c.expected, options.getInt("x", 9)) << c.text;
        EXPECT_EQ(c.expected, options.getInt(std::string("x"), 9)) << c.text;
    }

    tINT32 value = 0;
    EXPECT_EQ(0, options.getInt(value, "missing", 9));
    // An absent name returns 0 but still writes the default into value.
    EXPECT_EQ(9, value);
    EXPECT_EQ(9, options.getInt("missing", 9));
    EXPECT_EQ(9, options.getInt(static_cast<const char*>(nullptr), 9));
}

TEST(ConfigurationTest, SetIntStoresDecimalText)
{
    CConfiguration options;
    options.setInt("x", -5);
    std::string text;
    EXPECT_EQ(1, options.getString(text, "x", "none"));
    EXPECT_EQ("-5", text);
    options.setInt("x", 40);
    EXPECT_EQ(40, options.getInt("x", 0));

    EXPECT_EQ(0, options.getString(text, "lang", "en"));
    EXPECT_EQ("en", text);
}

using ConfigurationLogTest = LogCaptureTest;

TEST_F(ConfigurationLogTest, GlobalConfigurationStartsEmptyAndIsDestroyed)
{
    CConfiguration* global = CConfiguration::get();
    ASSERT_NE(nullptr, global);
    EXPECT_EQ(global, CConfiguration::get());
    EXPECT_EQ(0, global->getInt("stats", 0));
    global->setInt("stats", 1);
    EXPECT_EQ(1, CConfiguration::get()->getInt("stats", 0));
    CConfiguration::destroy();
    // The 1 stored above is gone, since get() makes a new, empty instance after destroy().
    EXPECT_EQ(0, CConfiguration::get()->getInt("stats", 0));
    CConfiguration::destroy();
    EXPECT_TRUE(captured().empty());
}

TEST(StatisticsOptionsTest, IncrementCountsFromOne)
{
    CStatisticsOptions stats;
    EXPECT_EQ(1, stats.increment("drawsky"));
    EXPECT_EQ(2, stats.increment(std::string("drawsky")));
    EXPECT_EQ(3, stats.increment("drawsky"));
    EXPECT_EQ(3, stats.getInt("drawsky", 0));
}

TEST_F(ConfigurationLogTest, DumpPrintsPlainLinesInByteOrder)
{
    CStatisticsOptions stats;
    stats.increment("a");
    stats.increment("B");
    stats.increment("B");
    stats.setString("text", "12abc");

    stats.dump();
    // 'B' (0x42) sorts before 'a' (0x61), and "12abc" is printed as its number.
    std::vector<std::string> expected = {"B => 2", "a => 1", "text => 12"};
    EXPECT_EQ(expected, captured());

    stats.reset();
    stats.dump();
    // The captured lines accumulate, so an unchanged list shows that the second dump added
    // nothing.
    EXPECT_EQ(expected, captured());
    EXPECT_EQ(0, stats.getInt("B", 0));
}
