/*
 * Checks the Expat-backed XML parser, and the bare parser that stands in until a driver is
 * created. Text goes in as a stream handed out in pieces or as one whole buffer, and several tests
 * run both ways because the two must agree on the tree, the result and the log. Parsed elements
 * hang below the document's own root node, and messages are read back from the captured log. The
 * parser is a singleton: ExpatParserTest creates it in SetUp and the base fixture destroys it in
 * TearDown, so it must be fetched anew in each test.
 */
#include "core/xml/xmlnode.h"
#include "core/xml/xmlparser.h"
#include "drivers/common/expat/expat.h"

#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Hands out a text in pieces of at most the size asked for, and notes each
// request's answer.
class CTextStream : public tavXMLStreamCallbackHandler
{
public:
    explicit CTextStream(const std::string& text) : m_Text(text) {}

    tUINT32 read(void* buffer, tUINT32 size) override
    {
        // Once the text is used up the remainder is zero, so the read answers 0, and that 0 is
        // noted as a delivery too.
        const size_t count = std::min<size_t>(size, m_Text.size() - m_Position);
        memcpy(buffer, m_Text.data() + m_Position, count);
        m_Position += count;
        m_Deliveries.push_back(static_cast<tUINT32>(count));
        return static_cast<tUINT32>(count);
    }

    const std::vector<tUINT32>& deliveries() const { return m_Deliveries; }

private:
    // Held by value, so a stream made from a literal does not depend on the temporary string it
    // was built from.
    std::string m_Text;
    size_t m_Position = 0;
    std::vector<tUINT32> m_Deliveries;
};

// Each test starts without a parser singleton.
class XMLParserTest : public LogCaptureTest
{
protected:
    void TearDown() override
    {
        // Destroys whichever parser the test ended with, bare or Expat, while the log capture is
        // still up.
        CXMLParser::destroy();
        LogCaptureTest::TearDown();
    }
};

class ExpatParserTest : public XMLParserTest
{
protected:
    void SetUp() override
    {
        XMLParserTest::SetUp();
        tavXMLExpatParser::create();
    }

    bool parseStream(CXMLDocument& document, const std::string& text)
    {
        CTextStream stream(text);
        return CXMLParser::get()->parse(&document, &stream);
    }
    bool parseWhole(CXMLDocument& document, const std::string& text)
    {
        return CXMLParser::get()->parseBuffer(&document, text.data(), static_cast<tUINT32>(text.size()));
    }

    static std::string textOf(const CXMLNode* node)
    {
        std::string text;
        node->getText(text);
        return text;
    }

    // Name, attributes, text and children, for comparing two trees.
    static std::string describe(const CXMLNode* node)
    {
        // The closing mark comes after the children, so that a node inside another reads
        // differently from one beside it. A node's text is written in one piece before its
        // children, so where the text stood among them is not compared.
        std::string out = "<" + node->getName();
        for (const tavXMLAttribute& attribute : node->getAttributes())
            out += " " + attribute.first + "=" + attribute.second;
        out += ">" + textOf(node);
        for (tUINT32 i = 0; i < node->getChildCount(); ++i)
            out += describe(node->getChild(i));
        return out + "</>";
    }
};

const char* const kSmallDocument = "<root a=\"1\" b=\"2\">\n  <x/>\n  <y/>\n</root>";
} // namespace

TEST_F(ExpatParserTest, TopElementBecomesChildOfTheDocumentRoot)
{
    for (bool whole : {false, true})
    {
        CXMLDocument document;
        ASSERT_TRUE(whole ? parseWhole(document, kSmallDocument) : parseStream(document, kSmallDocument));
        const CXMLNode* xml = document.getRoot();
        // The document's root is a node of its own, so the text's top element is its only child
        // and not the root itself.
        ASSERT_EQ(1u, xml->getChildCount());
        const CXMLNode* root = xml->findChild("root");
        ASSERT_NE(nullptr, root);
        EXPECT_EQ((tavXMLAttributeList{{"a", "1"}, {"b", "2"}}), root->getAttributes());
        ASSERT_EQ(2u, root->getChildCount());
        EXPECT_EQ("x", root->getChild(0)->getName());
        EXPECT_EQ("y", root->getChild(1)->getName());
        // The white space before x, between x and y, and after y is kept and joined: a line break
        // and two spaces twice, then the last line break.
        EXPECT_EQ("\n  \n  \n", textOf(root));
        EXPECT_TRUE(captured().empty());
    }
}

TEST_F(ExpatParserTest, TextIsConcatenatedPerOpenNode)
{
    CXMLDocument document;
    ASSERT_TRUE(parseWhole(document, "<a>one<b>inner</b>two &amp; <![CDATA[<three>]]></a>"));
    const CXMLNode* a = document.getRoot()->findChild("a");
    ASSERT_NE(nullptr, a);
    // Text goes to the innermost open node, so "inner" lands in b while the parts on either side
    // of b join without a gap. The entity is decoded, and the CDATA section gives its characters
    // as they stand.
    EXPECT_EQ("onetwo & <three>", textOf(a));
    EXPECT_EQ("inner", textOf(a->findChild("b")));
}

TEST_F(ExpatParserTest, AttributeOrderAndUtf8ArePreserved)
{
    CXMLDocument document;
    ASSERT_TRUE(parseWhole(document, "<e z=\"3\" a=\"\xC3\xA9\" m=\"&lt;\"/>"));
    const CXMLNode* e = document.getRoot()->findChild("e");
    ASSERT_NE(nullptr, e);
    // The order is that of the text, z before a, not sorted. The two bytes C3 A9 are one UTF-8
    // character and come through unchanged, while the entity becomes a single character.
    EXPECT_EQ((tavXMLAttributeList{{"z", "3"}, {"a", "\xC3\xA9"}, {"m", "<"}}), e->getAttributes());
}

TEST_F(ExpatParserTest, StreamIsReadInChunksUpToAFinalShortOne)
{
    struct Case
    {
        size_t size;
        // The parser asks for 1024 bytes at a time and stops at the first answer shorter than
        // that. 2500 bytes end with 2500 - 2048 = 452, which is short already; 2048 bytes end on a
        // full chunk, so one more read has to answer 0.
        std::vector<tUINT32> deliveries;
    } cases[] = {
        {1024, {1024, 0}},
        {2048, {1024, 1024, 0}},
        {2500, {1024, 1024, 452}},
        {100, {100}},
    };
    for (const Case& c : cases)
    {
        // <d> ... </d> padded with a comment to the exact size.
        std::string text = "<d><i n=\"1\"/><i n=\"2\"/><!--";
        const std::string tail = "--></d>";
        // The opening part is 27 characters and the tail 7, so a size of 100 takes 66 letters of
        // padding. The subtraction is unsigned, so a case must not be smaller than 34.
        text += std::string(c.size - text.size() - tail.size(), 'p') + tail;
        ASSERT_EQ(c.size, text.size());

        CXMLDocument document;
        CTextStream stream(text);
        ASSERT_TRUE(CXMLParser::get()->parse(&document, &stream)) << c.size;
        EXPECT_EQ(c.deliveries, stream.deliveries()) << c.size;
        const CXMLNode* d = document.getRoot()->findChild("d");
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(2u, d->getChildCount());
    }
}

TEST_F(ExpatParserTest, ChunkedAndWholeParsesBuildTheSameTree)
{
    std::string text = "<list>\r\n";
    for (int i = 0; i < 300; ++i)
        text += "  <item id=\"" + std::to_string(i) + "\" name=\"entry number " + std::to_string(i) +
                "\">text " + std::to_string(i) + "</item>\r\n";
    text += "</list>\r\n";
    // More than 8000 bytes take at least eight reads of 1024, so chunk ends fall inside the items
    // at various places and the parser has to carry its state across them.
    ASSERT_GT(text.size(), 8000u);

    CXMLDocument chunked;
    CXMLDocument whole;
    ASSERT_TRUE(parseStream(chunked, text));
    ASSERT_TRUE(parseWhole(whole, text));
    EXPECT_EQ(describe(whole.getRoot()), describe(chunked.getRoot()));
    const CXMLNode* list = chunked.getRoot()->findChild("list");
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(300u, list->getChildCount());
    // Starts at a value that no item has. The getter's result of 1 only says that the attribute
    // was found; the number comes back through id.
    tINT32 id = -1;
    EXPECT_EQ(1, list->getChild(299)->getAttributeInt("id", id));
    EXPECT_EQ(299, id);
}

TEST_F(ExpatParserTest, MalformedXmlReportsTheExpatErrorAndLine)
{
    const std::string text = "<a>\n<b>\n</a>\n";

    CXMLDocument streamed;
    EXPECT_FALSE(parseStream(streamed, text));
    ASSERT_EQ(1u, captured().size());
    EXPECT_EQ("mismatched tag at line 3\n", captured()[0]);

    // Drops the streamed parse's message, so that the check below sees the whole parse's message
    // alone.
    captured().clear();
    CXMLDocument whole;
    EXPECT_FALSE(parseWhole(whole, text));
    EXPECT_TRUE(loggedOnce(": Error : mismatched tag at line 3\n"));

    // What was built before the error stays.
    const CXMLNode* a = streamed.getRoot()->findChild("a");
    ASSERT_NE(nullptr, a);
    EXPECT_NE(nullptr, a->findChild("b"));
}

TEST_F(ExpatParserTest, TruncatedAndGarbageInputsFailCleanly)
{
    // Each text must fail both ways with a single message that gives a line. Strings holding NUL
    // bytes state their length, since a plain literal would end at the first NUL: four NULs and
    // four characters make 8. The entries with a second top element or trailing words are well
    // formed up to the end of the first element and fail on what follows it.
    const std::string garbage[] = {
        "",
        "<",
        "<root a=\"1\"><x>",
        "<root a=\"1",
        "just some text",
        std::string("\0\0\0\0<a/>", 8),
        std::string("\xFF\xFE\x00<\x01\x02", 6),
        "<a></a><b></b>",
        "<a/>trailing",
        "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;&undefined;</a>",
        std::string(5000, '<'),
    };
    for (const std::string& text : garbage)
    {
        for (bool whole : {false, true})
        {
            // The log is checked for exactly one match, so a message left from the round before
            // would make the check fail.
            captured().clear();
            CXMLDocument document;
            EXPECT_FALSE(whole ? parseWhole(document, text) : parseStream(document, text)) << text;
            EXPECT_TRUE(loggedOnce(" at line ")) << text;
        }
    }
}

TEST_F(ExpatParserTest, NestingIsBoundedSoDeepTreesNeverExhaustTheStack)
{
    auto nested = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<n>";
        for (int i = 0; i < depth; ++i)
            text += "</n>";
        return text;
    };
    CXMLDocument deepest;
    // The limit counts the text's own elements, not the document's root above them: 1000 pass and
    // 1001 are refused.
    EXPECT_TRUE(parseWhole(deepest, nested(1000)));

    // 1001 is the first depth refused. 200000 shows that going far beyond the limit still gives
    // one error, not one per element; the text has no line breaks, so the line is 1.
    for (int depth : {1001, 200000})
    {
        for (bool whole : {false, true})
        {
            captured().clear();
            CXMLDocument document;
            const std::string text = nested(depth);
            EXPECT_FALSE(whole ? parseWhole(document, text) : parseStream(document, text)) << depth;
            EXPECT_TRUE(loggedOnce("elements nested deeper than 1000 levels at line 1\n")) << depth;
        }
    }
}

TEST_F(ExpatParserTest, NullArgumentsAreRefused)
{
    CXMLDocument document;
    // A good stream and a good document, so that each refusal below can only come from the null
    // beside them.
    CTextStream stream("<a/>");
    EXPECT_FALSE(CXMLParser::get()->parse(nullptr, &stream));
    EXPECT_FALSE(CXMLParser::get()->parse(&document, nullptr));
    EXPECT_FALSE(CXMLParser::get()->parseBuffer(nullptr, "<a/>", 4));
    EXPECT_FALSE(CXMLParser::get()->parseBuffer(&document, nullptr, 4));
    EXPECT_EQ(0u, document.getRoot()->getChildCount());
}

TEST_F(ExpatParserTest, SecondCreateWarnsAndKeepsTheParser)
{
    // SetUp has made the parser already, so the create below is the second one; it hands back the
    // existing parser instead of replacing it.
    CXMLParser* first = CXMLParser::get();
    EXPECT_EQ(first, tavXMLExpatParser::create());
    EXPECT_EQ(first, CXMLParser::get());
    EXPECT_TRUE(loggedOnce(": Warn : Attempting to re-create the singleton, tavXMLExpatParser"));
}

// The core makes no driver: until one is installed nothing parses.
TEST_F(XMLParserTest, GetBeforeAnyDriverGivesTheBareParser)
{
    CXMLDocument document;
    EXPECT_FALSE(CXMLParser::get()->parseBuffer(&document, "<a/>", 4));
    EXPECT_EQ(0u, document.getRoot()->getChildCount());
    // With no driver installed, create gives the same bare parser that get has handed out.
    EXPECT_EQ(CXMLParser::get(), CXMLParser::create());
}

TEST_F(XMLParserTest, BareParserWarnsAndGivesWayToExpat)
{
    CXMLParser* bare = CXMLParser::create();
    EXPECT_EQ(bare, CXMLParser::get());
    CXMLDocument document;
    EXPECT_FALSE(bare->parseBuffer(&document, "<a/>", 4));
    EXPECT_EQ(0u, document.getRoot()->getChildCount());
    EXPECT_TRUE(loggedOnce(": Warn : No XML parser has been made"));

    captured().clear();
    // Taking over from the bare parser is the normal path and logs nothing, unlike a second create
    // of the Expat parser. Pointers to the bare parser go out of use here: bare is only compared
    // after this, not called.
    CXMLParser* expat = tavXMLExpatParser::create();
    EXPECT_NE(bare, expat);
    EXPECT_EQ(expat, CXMLParser::get());
    // The core's create keeps an installed driver and does not put a bare parser back.
    EXPECT_EQ(expat, CXMLParser::create());
    EXPECT_TRUE(captured().empty());
    // The same document that the bare parser left empty now gets its element, so the refusal did
    // not spoil it.
    EXPECT_TRUE(expat->parseBuffer(&document, "<a/>", 4));
    EXPECT_NE(nullptr, document.getRoot()->findChild("a"));
}
