/*
 * Checks the JSON reader and writer, mostly by parsing a text and comparing what is written back.
 * Parsing gives a tree the caller must delete, or null if any part of the input is malformed, and
 * writing turns a tree into compact UTF-16 text. Further tests cover exact number conversion,
 * limits on depth and exponent, text encoding and trees built by hand.
 */
#include "core/tavlib/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace
{
typedef std::unique_ptr<JsonValue> JsonPtr;

std::u16string ascii(const std::string& text)
{
    // Widens byte by byte, which is right for ASCII text and nothing beyond it.
    return std::u16string(text.begin(), text.end());
}

// JSON text of the parsed input, or "<failed>".
std::u16string reparse(const char* input)
{
    JsonPtr value(JsonValue::parse(input));
    // The marker can't be mistaken for output, since no JSON text starts with "<".
    if (!value)
        return u"<failed>";
    std::u16string out;
    JsonValue::stringify(value.get(), out);
    return out;
}
} // namespace

TEST(JsonTest, ParsesAndWritesBackCompactly)
{
    struct Case
    {
        const char* input;
        const char16_t* expected;
    } cases[] = {
        {"{\"b\":1,\"a\":[true,false,null]}", u"{\"a\":[true,false,null],\"b\":1}"},
        {" \t\r\n[ 1 , 2.5 ,\n-0.25 ]  ", u"[1,2.5,-0.25]"},
        {"[]", u"[]"},
        {"{}", u"{}"},
        {"[[],{},[[1]]]", u"[[],{},[[1]]]"},
        {"TRUE", u"true"},
        {"Null", u"null"},
        {"FaLsE", u"false"},
        {"1.5e2", u"150"},
        {"1E+2", u"100"},
        {"25e-1", u"2.5"},
        {"-0.25", u"-0.25"},
        {"0", u"0"},
        {"0.1", u"0.1"},
        {"1e20", u"1e+20"},
        {"1234567", u"1.23457e+06"},
        {"\"a/b\"", u"\"a\\/b\""},
        {"\"line\\nquote\\\"\"", u"\"line\\nquote\\\"\""},
        {"\"\\b\\f\\r\\t\\\\\\/\"", u"\"\\b\\f\\r\\t\\\\\\/\""},
        {"\"\\u0001\\u001f\"", u"\"\\u0001\\u001F\""},
        {"\"tab\there\"", u"\"tab\\there\""},
        {"\"\\u00e9\\u00C9\"", u"\"\u00e9\u00c9\""},
        {"{\"k\":1,\"k\":2}", u"{\"k\":2}"},
        {"{ \"x\" : { \"y\" : \"z\" } }", u"{\"x\":{\"y\":\"z\"}}"},
    };
    // Object members come out sorted by key, and the last of two equal keys wins. Numbers are
    // written with six significant digits, so 1234567 becomes 1.23457e+06. Slashes are escaped,
    // true, false and null are read in any letter case, and a raw tab inside a string is accepted
    // and written as \t.
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(c.expected), reparse(c.input)) << c.input;
}

TEST(JsonTest, MalformedTextGivesNull)
{
    const char* cases[] = {
        "\"a\":1,\"b\":2", "01",       "1.",          "-",        "1e",         "1e+",       ".5",
        "+1",              "[1 2]",    "[1,]",        "[,1]",     "{\"a\" 1}",  "{a:1}",     "{\"a\":1,}",
        "{\"a\":1 \"b\":2}", "\"abc",  "\"\\x\"",     "\"\\u12\"", "\"\\u12G4\"", "\"a\nb\"", "",
        "   ",             "tru",      "nul",         "[",        "{\"a\":",    "\xff",      "[1]x",
        "[1] [2]",         "{\"a\":1}}", "'single'",  "nan",      "[\x01]",
    };
    // Unlike a raw tab, a raw newline inside a string is refused. So is anything but white space
    // after the first complete value, as in "[1]x".
    for (const char* input : cases)
        EXPECT_EQ(u"<failed>", reparse(input)) << input;
    EXPECT_EQ(nullptr, JsonValue::parse(static_cast<const char*>(nullptr)));
}

TEST(JsonTest, EveryTruncationOfADocumentFails)
{
    const std::string document = "{\"list\":[1,-2.5e3,true,null,\"s\\u0041\\n\"],\"o\":{\"k\":false}}";
    ASSERT_NE(u"<failed>", reparse(document.c_str()));
    // The document's last character closes its outermost object, so each shorter prefix is
    // incomplete, the empty one included.
    for (size_t length = 0; length < document.size(); ++length)
        EXPECT_EQ(u"<failed>", reparse(document.substr(0, length).c_str())) << length;
}

TEST(JsonTest, NestingIsBounded)
{
    std::string shallow = std::string(500, '[') + std::string(500, ']');
    EXPECT_EQ(ascii(shallow), reparse(shallow.c_str()));

    // The brackets balance, so depth alone is the reason to refuse it. Without a limit, a parser
    // that recurses once per level could run out of stack here.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(u"<failed>", reparse(deep.c_str()));
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i)
        deepObjects += "{\"a\":";
    EXPECT_EQ(u"<failed>", reparse(deepObjects.c_str()));
}

// The compiler rounds each literal correctly: the parsed number must be that
// very double, to the last bit, however wide its exponent.
TEST(JsonTest, NumbersAreTheNearestDouble)
{
    struct Case
    {
        const char* input;
        double expected;
    } cases[] = {
        {"-12.75", -12.75},
        {"1.5e2", 150.0},
        {"5E-3", 0.005},
        {"-0", 0.0},
        {"123456789012", 123456789012.0},
        {"0.1", 0x1.999999999999ap-4},
        {"0.3", 0x1.3333333333333p-2},
        {"1e23", 1e23},
        {"8.41e21", 8.41e21},
        {"9007199254740993", 9007199254740992.0}, // halfway: to the even neighbour
        {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
        {"2.2250738585072014e-308", 0x1p-1022},
        {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
        {"1.2345678901234567e-300", 1.2345678901234567e-300},
        {"-6.02214076E+23", -6.02214076e23},
        {"123456789012345678901234567890e-40", 123456789012345678901234567890e-40},
        {"0.000000000000000000000000000001e330", 1e300},
        {"7.2057594037927933e16", 72057594037927936.0},
        // Beyond the range of a double the digits' own size counts with the exponent.
        {"0.01e311", HUGE_VAL},
        {"-123e307", -HUGE_VAL},
        {"100e-326", 0.0},
        {"0.0001e-321", 0.0},
        {"1000000000000000000000e-345", 0.0},
    };
    // 9007199254740993 is 2^53 + 1, halfway between two doubles, and goes to the even one. In the
    // last cases the exponent alone misleads: 0.01e311 is 1e309 and overflows, while 100e-326 is
    // 1e-324, less than half the smallest double, and becomes 0.
    for (const Case& c : cases)
    {
        JsonPtr value(JsonValue::parse(c.input));
        ASSERT_TRUE(value && value->isNumber()) << c.input;
        EXPECT_EQ(c.expected, value->asNumber()) << c.input;
    }
}

TEST(JsonTest, HugeExponentsFinishAndSaturate)
{
    // The exponent doesn't fit in 32 bits, so it must be capped while it is read, not wrapped
    // around.
    JsonPtr big(JsonValue::parse("1e999999999999"));
    ASSERT_TRUE(big && big->isNumber());
    EXPECT_TRUE(std::isinf(big->asNumber()));
    std::u16string out;
    JsonValue::stringify(big.get(), out);
    // JSON has no way to write infinity, so null is written instead.
    EXPECT_EQ(u"null", out);

    JsonPtr small(JsonValue::parse("-7e-999999999999"));
    ASSERT_TRUE(small && small->isNumber());
    EXPECT_EQ(0.0, small->asNumber());
    // 0.0 and -0.0 compare equal, so the kept minus sign needs its own check.
    EXPECT_TRUE(std::signbit(small->asNumber()));
}

TEST(JsonTest, WideTextKeepsSurrogatePairs)
{
    // \u escapes give single code units; a pair passes through unpaired.
    JsonPtr escaped(JsonValue::parse("\"\\uD83D\\uDE00\""));
    ASSERT_TRUE(escaped && escaped->isString());
    EXPECT_EQ(std::u16string(u"\xD83D\xDE00"), escaped->asString());

    // UTF-8 input widens to UTF-16, four-byte sequences to a pair.
    JsonPtr utf8(JsonValue::parse("\"\xC3\xA9\xF0\x9F\x98\x80\""));
    ASSERT_TRUE(utf8 && utf8->isString());
    EXPECT_EQ(std::u16string(u"\u00e9\xD83D\xDE00"), utf8->asString());

    std::u16string out;
    JsonValue::stringify(utf8.get(), out);
    EXPECT_EQ(std::u16string(u"\"\u00e9\xD83D\xDE00\""), out);
}

TEST(JsonTest, BadUtf8BytesWidenToReplacementCharacters)
{
    struct Case
    {
        const char* input;
        std::u16string expected;
    } cases[] = {
        {"\"a\xFF" "b\"", u"a\uFFFDb"},
        {"\"\xC3\"", u"\uFFFD"},
        {"\"\xC0\x80\"", u"\uFFFD"},
        {"\"\xED\xA0\x80\"", u"\uFFFD"},
    };
    // Each bad sequence gives one U+FFFD, however many bytes it has: the overlong C0 80 and the
    // encoded surrogate ED A0 80 both count once. After the lone lead byte C3 the closing quote
    // must survive, or the string would never end.
    for (const Case& c : cases)
    {
        JsonPtr value(JsonValue::parse(c.input));
        ASSERT_TRUE(value && value->isString()) << c.input;
        EXPECT_EQ(c.expected, value->asString()) << c.input;
    }
}

TEST(JsonTest, BuiltTreesRoundTrip)
{
    JsonArray list;
    list.push_back(new JsonValue(1.0));
    list.push_back(new JsonValue(u"quote \" slash / back \\ nl \n"));
    list.push_back(new JsonValue(false));
    list.push_back(new JsonValue());
    JsonObject members;
    members[u"zeta"] = new JsonValue(list);
    members[u"alpha"] = new JsonValue(-0.5);
    members[u"\u00fcber"] = new JsonValue(std::u16string(u"\xD83D\xDE00"));
    JsonValue root(members);

    std::u16string text;
    JsonValue::stringify(&root, text);
    EXPECT_EQ(std::u16string(u"{\"alpha\":-0.5,\"zeta\":[1,\"quote \\\" slash \\/ back \\\\ nl \\n\",false,null],"
                             u"\"\u00fcber\":\"\xD83D\xDE00\"}"),
              text);

    JsonPtr again(JsonValue::parse(text));
    ASSERT_TRUE(again && again->isObject());
    const JsonValue* zeta = again->find(u"zeta");
    ASSERT_TRUE(zeta && zeta->isArray());
    ASSERT_EQ(4u, zeta->asArray().size());
    EXPECT_EQ(list[1]->asString(), zeta->asArray()[1]->asString());
    std::u16string second;
    JsonValue::stringify(again.get(), second);
    // Writing the parsed copy must give the same text again, so nothing is lost or escaped twice.
    EXPECT_EQ(text, second);
}

TEST(JsonTest, NullPointerWritesNothing)
{
    // The old content shows that the output is cleared, even when there is no value to write.
    std::u16string out = u"stale";
    JsonValue::stringify(nullptr, out);
    EXPECT_TRUE(out.empty());
}
