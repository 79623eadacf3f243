/*
 * Checks the text tables line by line, without files. Most tests feed lines to a reader through
 * readLines and then look the texts up by number or by key; others put hand-made entries straight
 * into the tables. The tables are global, so TearDown frees them and every test starts without
 * any. Look-ups take a count that chooses among an entry's texts, and a miss gives "*No String*"
 * for a number but the key itself for a key.
 */
#include "core/text/tavtext.h"

#include "platform/wintel32/debugoutput.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace
{
class TextTableTest : public LogCaptureTest
{
protected:
    void TearDown() override
    {
        // LookupsBeforeTheTablesExist relies on this, as it expects that no tables are left from
        // an earlier test.
        tavFreeText();
        LogCaptureTest::TearDown();
    }

    static void readLines(const std::vector<std::string>& lines)
    {
        // Each call has its own reader, so line numbers and the current entry start afresh while
        // the tables keep what earlier calls stored.
        tavTextTableReader reader("test.dat");
        for (const std::string& line : lines)
            reader.readLine(line);
    }

    // The default count is 0, which picks the alternative text where there is one; ask with 1 for
    // the main text.
    static std::string byId(tINT32 number, tINT32 n = 0) { return tavGetTextById(number, n); }
    static std::string byKey(const char* key, tINT32 n = 0) { return tavGetText(key, n); }
};
} // namespace

// A line is split at its first colon, so "+Second: with a colon" stores only " with a colon". The
// record letters work in both cases. After a lone ":" each S line adds a key to the same entry and
// the last one is its text, which is why "GameTitle" reads "My Game" for the count 1.
TEST_F(TextTableTest, EveryRecordKind)
{
    readLines({
        "# a comment",
        "; another comment",
        "",
        "I:10",
        "+First",
        "+Second: with a colon",
        "+:Third",
        "P:Thirds",
        "0:no thirds",
        "2:two thirds",
        "i:20",
        "s:Twenty",
        "p:Twenties",
        "H:Start",
        ":",
        "S:GameTitle",
        "S:My Game",
        "P:My Games",
        "h:quit",
        "any line without colon",
    });

    struct Case
    {
        tINT32 number;
        tINT32 n;
        const char* text;
    } numbered[] = {
        {10, 0, "First"},
        {11, 0, " with a colon"},
        {12, 0, "Third"},
        {13, 0, "no thirds"},
        {13, 1, ""},
        {13, 2, "two thirds"},
        {13, 3, "Thirds"},
        {14, 0, "*No String*"},
        {20, 1, "Twenty"},
        {20, 5, "Twenties"},
        {9, 0, "*No String*"},
    };
    for (const Case& c : numbered)
        EXPECT_EQ(c.text, byId(c.number, c.n)) << c.number << " n=" << c.n;

    // The count line without a colon gave "quit" its text for the count 0.
    struct KeyCase
    {
        const char* key;
        tINT32 n;
        const char* text;
    } keyed[] = {
        {"Start", 0, "Start"},
        {"GameTitle", 0, "My Games"},
        {"GameTitle", 1, "My Game"},
        {"My Game", 1, "My Game"},
        {"quit", 0, "any line without colon"},
        {"quit", 1, "quit"},
        {"never stored", 0, "never stored"},
        {"mygame", 1, "mygame"},
    };
    for (const KeyCase& c : keyed)
        EXPECT_EQ(c.text, byKey(c.key, c.n)) << c.key << " n=" << c.n;
    EXPECT_TRUE(captured().empty());
}

TEST_F(TextTableTest, PlusLinesFillTheCurrentEntryAndStartTheNextNumber)
{
    readLines({"I:10", "+First", "+Second"});
    EXPECT_EQ("First", byId(10));
    EXPECT_EQ("Second", byId(11));
    // 12 is stored, empty, waiting for the next '+' line.
    EXPECT_EQ("", byId(12));
    EXPECT_EQ("*No String*", byId(13));
}

// A '+' line fills the waiting number and then opens the next one, which is stored at once with an
// empty text.
TEST_F(TextTableTest, AlternativeTextQualifiesTheEntryMadeByThePlusLine)
{
    // "+Hello" fills 5 and opens 6, so the P line after it belongs to 6. In the second block P
    // comes before '+' and stays with 7.
    readLines({"I:5", "+Hello", "P:Hellos"});
    EXPECT_EQ("Hello", byId(5, 1));
    EXPECT_EQ("Hello", byId(5, 0));
    EXPECT_EQ("Hello", byId(5, 2));
    EXPECT_EQ("Hellos", byId(6, 0));
    EXPECT_EQ("", byId(6, 1));

    readLines({"I:7", "P:Worlds", "+World"});
    EXPECT_EQ("World", byId(7, 1));
    EXPECT_EQ("Worlds", byId(7, 0));
}

// The order of choice is a text for exactly n, then the main text for 1, then the alternative, and
// the main text again when there is no alternative.
TEST_F(TextTableTest, CountTextsChooseTheFormForN)
{
    tavTextEntry* entry = new tavTextEntry;
    entry->m_Text = "main";
    entry->m_CountTexts[2] = "two";
    // The table holds the entry from here on; the pointer stays good for changes as long as the
    // table keeps it.
    tavSetTextById(1, entry);
    EXPECT_EQ("two", byId(1, 2));
    EXPECT_EQ("main", byId(1, 3));
    entry->m_AltText = "alternative";
    EXPECT_EQ("alternative", byId(1, 3));
    EXPECT_EQ("main", byId(1, 1));
    entry->m_CountTexts[1] = "one";
    EXPECT_EQ("one", byId(1, 1));
}

TEST_F(TextTableTest, LookupsBeforeTheTablesExist)
{
    EXPECT_EQ("*No String*", byId(1));
    // Without tables even a key look-up gives an empty text; once they exist, the key itself comes
    // back.
    EXPECT_STREQ("", tavGetText("key", 0));
    EXPECT_EQ(1, tavRemoveTextIds(0, 100));
    tavCreateTextTables();
    EXPECT_STREQ("key", tavGetText("key", 0));
    EXPECT_STREQ("", tavGetText(nullptr, 0));
}

TEST_F(TextTableTest, NullEntriesReadAsMissing)
{
    tavSetTextById(3, nullptr);
    tavSetText("k", nullptr);
    EXPECT_EQ("*No String*", byId(3));
    EXPECT_EQ("k", byKey("k"));
}

TEST_F(TextTableTest, RemoveTextIdsIsHalfOpen)
{
    readLines({"I:9", "+nine", "+ten", "+eleven", "+twelve"});
    // The range takes in 10 and leaves out 12, so exactly 10 and 11 go.
    EXPECT_EQ(1, tavRemoveTextIds(10, 12));
    EXPECT_EQ("nine", byId(9));
    EXPECT_EQ("*No String*", byId(10));
    EXPECT_EQ("*No String*", byId(11));
    EXPECT_EQ("twelve", byId(12));
}

TEST_F(TextTableTest, LaterLoadsReplaceEarlierEntries)
{
    // "Title" and "Alias" are two keys of one entry. The second load gives "Title" an entry of its
    // own, and the shared one lives on under "Alias".
    readLines({"I:4", "+old", ":", "S:Title", "S:Alias", "P:Aliases"});
    readLines({"I:4", "+new", "H:Title"});
    EXPECT_EQ("new", byId(4));
    EXPECT_EQ("Title", byKey("Title"));
    // The other key of the replaced block still holds it.
    EXPECT_EQ("Aliases", byKey("Alias"));
    readLines({"H:Alias"});
    EXPECT_EQ("Alias", byKey("Alias"));
}

TEST_F(TextTableTest, EntriesSharedBetweenKeysAreCountedAndFreedOnce)
{
    readLines({":", "S:Start", "S:Start", "S:Begin", "P:Starts"});
    EXPECT_EQ("Starts", byKey("Start"));
    EXPECT_EQ("Begin", byKey("Begin", 1));

    tavTextEntry* entry = new tavTextEntry;
    entry->m_Text = "shared";
    tavSetText("one", entry);
    tavSetText("two", entry);
    tavSetTextById(1, entry);
    // Storing the same entry again under the same key must neither free it nor count it twice:
    // "one", "two" and the number 1 make 3.
    tavSetText("two", entry);
    EXPECT_EQ(3, entry->getTableReferences());
    tavRemoveTextIds(1, 2);
    tavSetText("one", nullptr);
    EXPECT_EQ(1, entry->getTableReferences());
    EXPECT_EQ("shared", byKey("two"));
    // The last reference goes with tavFreeText in TearDown.
}

TEST_F(TextTableTest, BlocksThatAreNeverStoredDoNotLeak)
{
    readLines({":", "P:unreachable", ":", "+also unreachable"});
    readLines({":"});
    // The '+' line in a block without a number still opens number 1, which is therefore stored and
    // empty, not missing.
    EXPECT_EQ("", byId(1));
}

TEST_F(TextTableTest, LinesWithoutACurrentEntryAreSkippedWithAWarning)
{
    readLines({"# header", "+orphan", "P:orphan", "S:orphan", "3:orphan", "I:1", "+kept"});
    EXPECT_EQ("kept", byId(1));
    EXPECT_EQ("orphan", byKey("orphan"));
    EXPECT_EQ("*No String*", byId(0));
    ASSERT_EQ(4u, captured().size());
    EXPECT_NE(std::string::npos,
              captured()[0].find(": Warn : Text table 'test.dat', line 2: no text entry has been started"));
    EXPECT_NE(std::string::npos, captured()[3].find("line 5:"));
}

TEST_F(TextTableTest, NumbersDoNotRunPastTheLargest)
{
    // 2147483647 is the largest tINT32, so "+last" fills it but can open no next number. The two
    // lines after it have no entry to go to, until "I:-3" starts a new one.
    readLines({"I:2147483647", "+last", "+no room", "P:nowhere", "I:-3", "+minus three"});
    EXPECT_EQ("last", byId(INT_MAX));
    EXPECT_EQ("minus three", byId(-3));
    EXPECT_EQ("", byId(-2));
    ASSERT_FALSE(captured().empty());
    EXPECT_NE(std::string::npos, captured()[0].find("line 2: no text number follows 2147483647"));
}

TEST_F(TextTableTest, GarbageLinesNeverCrash)
{
    // The explicit length keeps the three zero bytes in the string; without it the string would be
    // empty.
    readLines({std::string("\0\0\0", 3), "I", ":", "I:", "+", "::::", std::string(3000, 'x'),
               "\xFF\xFE:\x01", "99999999999999999999:big", "-:x", "S:"});
    EXPECT_EQ("", byId(0));
}

using TextTableDeathTest = TextTableTest;

// gtest runs suites whose names end in DeathTest before the others. The statement runs in a child
// process, so the debug output installed there does not touch the parent; the child must exit with
// code 3 and name pEntry on its error output.
TEST_F(TextTableDeathTest, NullEntryHalts)
{
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            tavGetEntryText(nullptr, 0);
        },
        ::testing::ExitedWithCode(3), "pEntry");
}
