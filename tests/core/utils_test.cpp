/*
 * Pins down the string helpers at their edges: null pointers, empty strings, embedded zero bytes,
 * bytes from 0x80 and texts longer than a buffer. Several tests walk a table of inputs and
 * expected results, and some repeat a call with a std::string in place of a pointer. Output
 * strings often start as "old", so a helper that leaves its output untouched is noticed. The last
 * test formats on four threads at once.
 */
#include "core/tavlib/utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
const char* const kNull = nullptr;

std::vector<std::string> split(const std::string& bytes, char separator)
{
    std::vector<std::string> pieces;
    // c_str() selects the pointer form; the std::string form has its own calls in the split test.
    tavSplit(pieces, bytes.c_str(), separator);
    return pieces;
}
} // namespace

TEST(StringTest, StricmpFoldsOnlyAsciiLetters)
{
    // Results are exactly -1, 0 or 1, and null sorts after any text. '[' lies between the upper
    // and lower case letters, so its -1 against "a" shows that letters are folded to lower case:
    // against 'A' it would be the greater.
    struct Case
    {
        const char* a;
        const char* b;
        tINT32 expected;
    } cases[] = {
        {"Game", "GAME", 0}, {"a", "b", -1},  {"ab", "a", 1},    {"", "", 0},         {kNull, "x", 1},
        {"x", kNull, -1},    {kNull, kNull, 0}, {"a", "ab", -1}, {"B", "a", 1},       {"[", "a", -1},
        // Bytes from 0x80 count as negative, so they sort below 'a'.
        {"\xE9", "a", -1},   {"a", "\xE9", 1}, {"\xC9", "\xE9", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.expected, tavStricmp(c.a, c.b)) << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null");
        // A std::string must not be built from a null pointer, so those rows try the pointer form
        // only.
        if (c.a && c.b)
        {
            EXPECT_EQ(c.expected, tavStricmp(std::string(c.a), std::string(c.b)));
        }
    }
    const char* same = "Same";
    EXPECT_EQ(0, tavStricmp(same, same));
}

TEST(StringTest, StrToBoolKnowsFourWordsWithoutCase)
{
    // The whole text has to match: a trailing blank or an extra letter gives 0. Numbers are not
    // evaluated either, so "2" is 0.
    struct Case
    {
        const char* text;
        tINT32 expected;
    } cases[] = {
        {"YES", 1}, {"On", 1}, {"true", 1}, {"TRUE", 1}, {"1", 1},  {"no", 0},
        {"", 0},    {kNull, 0}, {"0", 0},   {"yes ", 0}, {"onn", 0}, {"2", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, tavStrToBool(c.text)) << (c.text ? c.text : "null");
    EXPECT_EQ(1, tavStrToBool(std::string("On")));
    EXPECT_EQ(0, tavStrToBool(std::string("off")));
}

TEST(StringTest, SubstringCutsToTheString)
{
    // A count of -1 means up to the end, and 99 is cut to what is left. Start 9 lies past the five
    // characters and gives an empty text, where std::string::substr would throw.
    struct Case
    {
        tUINT32 start;
        tINT32 count;
        const char* expected;
    } cases[] = {
        {1, -1, "ello"}, {1, 99, "ello"}, {5, 1, ""}, {0, 0, ""}, {0, 5, "hello"}, {1, 3, "ell"}, {9, -1, ""},
    };
    for (const Case& c : cases)
    {
        std::string out = "old";
        tavSubstring(out, std::string("hello"), c.start, c.count);
        EXPECT_EQ(c.expected, out) << c.start << "," << c.count;
        // Set again so that the second form must also replace the content, even when the result is
        // empty.
        out = "old";
        tavSubstring(out, "hello", c.start, c.count);
        EXPECT_EQ(c.expected, out);
    }
    std::string out = "old";
    tavSubstring(out, kNull, 0, -1);
    EXPECT_EQ("", out);
}

TEST(StringTest, SplitKeepsInnerEmptyPiecesOnly)
{
    // Only the empty piece after the last separator is dropped. The one between two commas stays,
    // and so does the one before a leading comma, as in ",x".
    EXPECT_EQ((std::vector<std::string>{"a", "", "b"}), split("a,,b,", ','));
    EXPECT_EQ((std::vector<std::string>{}), split("", ','));
    EXPECT_EQ((std::vector<std::string>{"", "x"}), split(",x", ','));
    EXPECT_EQ((std::vector<std::string>{"abc"}), split("abc", ','));

    // With zero as the separator a single zero cannot end the text, so the pointer form stops at
    // the double zero.
    const char zeroSeparated[] = {'a', 0, 'b', 0, 0};
    std::vector<std::string> pieces;
    tavSplit(pieces, zeroSeparated, '\0');
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), pieces);

    // Pieces are appended to what the list holds.
    pieces = {"old"};
    tavSplit(pieces, std::string("p q"), ' ');
    EXPECT_EQ((std::vector<std::string>{"old", "p", "q"}), pieces);

    // A string object bounds a zero-separated text by its size.
    pieces.clear();
    tavSplit(pieces, std::string("a\0bc", 4), '\0');
    EXPECT_EQ((std::vector<std::string>{"a", "bc"}), pieces);

    pieces.clear();
    tavSplit(pieces, kNull, ',');
    EXPECT_TRUE(pieces.empty());
}

TEST(StringTest, ReplaceAllReplacesEveryOccurrenceOnce)
{
    // Replaced text is not searched again: "aaaa" becomes "aa" and not "a", and "xax" ends as
    // "xaax" although the replacement contains the text sought. An empty or null search text
    // changes nothing.
    struct Case
    {
        const char* text;
        const char* find;
        const char* replace;
        const char* expected;
    } cases[] = {
        {"a\\nb", "\\n", "\n", "a\nb"},
        {"\\n\\n", "\\n", "\n", "\n\n"},
        {"abcabc", "abc", "", ""},
        {"aaaa", "aa", "a", "aa"},
        {"xax", "a", "aa", "xaax"},
        {"none", "z", "y", "none"},
        {"keep", "", "y", "keep"},
        {"keep", kNull, "y", "keep"},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        tavReplaceAll(text, c.find, c.replace);
        EXPECT_EQ(c.expected, text) << c.text;
    }
}

TEST(StringTest, SearchFunctions)
{
    EXPECT_EQ(3, tavFindLast("a/b/c", '/'));
    EXPECT_EQ(-1, tavFindLast("a/b/c", 'x'));
    EXPECT_EQ(-1, tavFindLast(kNull, '/'));

    const char* haystack = "hay stack";
    // An empty or null needle matches at the very start, while a null haystack gives null.
    EXPECT_EQ(haystack, tavStrstr(haystack, ""));
    EXPECT_EQ(haystack, tavStrstr(haystack, kNull));
    EXPECT_EQ(haystack + 4, tavStrstr(haystack, "st"));
    EXPECT_EQ(nullptr, tavStrstr(haystack, "needle"));
    EXPECT_EQ(kNull, tavStrstr(kNull, "x"));

    EXPECT_EQ(haystack + 2, tavStrchr(haystack, 'y'));
    // The terminator counts as part of the text, so searching for zero finds it at index 9, just
    // after the last character.
    EXPECT_EQ(haystack + 9, tavStrchr(haystack, '\0'));
    EXPECT_EQ(nullptr, tavStrchr(kNull, 'y'));
    std::string str = "a=b";
    EXPECT_EQ(str.c_str() + 1, tavStrchr(str, '='));

    EXPECT_TRUE(tavStristr("Hello World", "WORLD"));
    EXPECT_TRUE(tavStristr("Hello", ""));
    EXPECT_TRUE(tavStristr("Hello", kNull));
    EXPECT_FALSE(tavStristr("Hello World", "Worlds"));
}

TEST(StringTest, CopiesAndCaseConversion)
{
    EXPECT_EQ(0, tavStrlen(kNull));
    EXPECT_EQ(3, tavStrlen("abc"));
    // The string object counts its embedded zero; a pointer to the same bytes would end after "a".
    EXPECT_EQ(4u, tavStrlen(std::string("a\0bc", 4)));

    char buffer[8];
    memset(buffer, 'z', sizeof(buffer));
    EXPECT_EQ(buffer, tavStrcpy(buffer, "abc"));
    EXPECT_STREQ("abc", buffer);
    // A null source leaves the buffer as it was and still returns it.
    EXPECT_EQ(buffer, tavStrcpy(buffer, kNull));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ(nullptr, tavStrcpy(nullptr, "abc"));

    // Shorter sources are padded with zeros; longer ones stay unterminated.
    memset(buffer, 'z', sizeof(buffer));
    tavStrncpy(buffer, "ab", 5);
    // The count of 5 covers "ab" and three zeros; the remaining z's show that nothing is written
    // past it.
    EXPECT_EQ(0, memcmp("ab\0\0\0zzz", buffer, 8));
    tavStrncpy(buffer, "abcdefgh", 3);
    // The two zeros are left over from the call before; this one wrote only three letters.
    EXPECT_EQ(0, memcmp("abc\0\0zzz", buffer, 8));

    EXPECT_EQ('a', tavTolower('A'));
    EXPECT_EQ('z', tavTolower('Z'));
    // '[' directly follows 'Z', so it tests the upper end of the folded range.
    EXPECT_EQ('[', tavTolower('['));
    EXPECT_EQ('\xC9', tavTolower('\xC9'));

    std::string out = "old";
    tavStrlwr(out, "MiXeD 1 \xC9");
    EXPECT_EQ("mixed 1 \xC9", out);
    tavStrlwr(out, "");
    EXPECT_EQ("", out);
    tavReplaceChar(out, "a\\b\\c", '\\', '/');
    EXPECT_EQ("a/b/c", out);
    tavReplaceChar(out, "", 'a', 'b');
    EXPECT_EQ("", out);
}

TEST(StringTest, AtoiFollowsTheCLibraryAndClamps)
{
    // Leading blanks and a sign are accepted, and reading stops at the first character that is no
    // digit. Values out of range end at the nearest limit. The lowest one is written as a
    // subtraction because 2147483648 does not fit an int before the minus applies.
    struct Case
    {
        const char* text;
        tINT32 expected;
    } cases[] = {
        {"12abc", 12},       {"  -7", -7},         {"+5", 5},   {"abc", 0}, {"", 0},
        {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}, {"3 4", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, tavAtoi(c.text)) << c.text;
}

TEST(StringTest, SprintfFormatsAndCutsAt1023)
{
    std::string out = "old";
    tavSprintf(out, "%s %d", "value", 42);
    EXPECT_EQ("value 42", out);

    const char* noFormat = nullptr;
    tavSprintf(out, noFormat);
    EXPECT_EQ("", out);

    std::string longText(5000, 'x');
    tavSprintf(out, "<%s>", longText.c_str());
    ASSERT_EQ(static_cast<size_t>(TAV_SPRINTF_BUFFER_SIZE - 1), out.size());
    // '<' and 1022 x's make up the 1023 characters that fit, so the closing '>' is lost.
    EXPECT_EQ('<' + std::string(1022, 'x'), out);

    // Exactly 1023 characters still fit without a cut.
    tavSprintf(out, "%s", std::string(1023, 'y').c_str());
    EXPECT_EQ(1023u, out.size());
}

TEST(StringTest, SprintfBuffersAreNotSharedBetweenThreads)
{
    // Sized beforehand, so that each thread writes only its own element and the vector never
    // moves; no lock is needed.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([t, &results] {
            std::string out;
            for (int i = 0; i < 2000; ++i)
            {
                tavSprintf(out, "thread %d round %d", t, i);
                if (out != "thread " + std::to_string(t) + " round " + std::to_string(i))
                {
                    // Keeps the first wrong text, which then shows up in the failure message.
                    results[t] = out;
                    return;
                }
            }
            results[t] = "ok";
        });
    }
    // Results may be read only after every thread is joined.
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ("ok", result);
}
