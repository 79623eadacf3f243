/*
 * Checks the XML file reader from a file on disk to the finished tree. Each test puts its files or
 * folder on the host, mounts that folder as /game and reads through a CXMLReader, which relies on
 * the current parser singleton. The fixture therefore creates the Expat parser once the file
 * system is up and destroys it before the file system goes. A missing file fails without a
 * message, while a file that does not parse adds a warning that names it.
 */
#include "core/xml/xmlnode.h"
#include "core/xml/xmlreader.h"
#include "drivers/common/expat/expat.h"

#include "tests/filesystem/fs_test_support.h"

#include <string>

namespace
{
class XMLReaderTest : public fstest::FileSystemTest
{
protected:
    void SetUp() override
    {
        fstest::FileSystemTest::SetUp();
        // Without this the reader would meet the bare parser, which parses nothing, and the tests
        // that expect a tree would fail.
        tavXMLExpatParser::create();
    }
    void TearDown() override
    {
        CXMLParser::destroy();
        fstest::FileSystemTest::TearDown();
    }

    // The ASSERT needs a function returning void, and a failure ends this helper only, not the
    // test that called it.
    void mountData() { ASSERT_TRUE(fs()->mountDevice(host("data"), "/game", false)); }

    bool readInto(CXMLDocument& document, const char* path)
    {
        // The reader lives for this one call, and the tree stays in the caller's document.
        CXMLReader reader(&document);
        return reader.read(path);
    }

    static std::string textOf(const CXMLNode* node)
    {
        std::string text;
        node->getText(text);
        return text;
    }
};

const char* const kSettings =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<JOV version=\"2\" name=\"Settings\" count=\"3\">\r\n"
    "  <device in=\"1\" out=\"0\"/>\r\n"
    "  <profile id=\"7\">Main &amp; more</profile>\r\n"
    "</JOV>\r\n";
} // namespace

TEST_F(XMLReaderTest, FileLoadsIntoANodeTree)
{
    makeHostFile("data/settings.xml", kSettings);
    mountData();
    CXMLDocument document;
    ASSERT_TRUE(readInto(document, "/game/settings.xml"));

    const CXMLNode* jov = document.getRoot()->findChild("JOV");
    ASSERT_NE(nullptr, jov);
    // The declaration on the file's first line makes no node, so JOV is the only child.
    EXPECT_EQ(1u, document.getRoot()->getChildCount());
    EXPECT_EQ((tavXMLAttributeList{{"version", "2"}, {"name", "Settings"}, {"count", "3"}}), jov->getAttributes());
    // XML reads a carriage return and line feed as one newline, so no carriage returns are left.
    // The three pieces stand before device, before profile and before the closing tag; the words
    // inside profile belong to that node.
    EXPECT_EQ("\n  \n  \n", textOf(jov));
    ASSERT_EQ(2u, jov->getChildCount());
    const CXMLNode* profile = jov->findChild("profile");
    ASSERT_NE(nullptr, profile);
    EXPECT_EQ("Main & more", textOf(profile));
    tINT32 id = 0;
    EXPECT_EQ(1, profile->getAttributeInt("id", id));
    EXPECT_EQ(7, id);
    EXPECT_TRUE(fstest::capturedLog().empty());
}

TEST_F(XMLReaderTest, FilesOfWholeChunksParseCompletely)
{
    // One and three chunks of 1024 bytes exactly, so the last chunk is full and the end shows only
    // at the read after it.
    for (size_t size : {1024u, 3072u})
    {
        std::string text = "<doc><a/><!--";
        const std::string tail = "--><b/></doc>";
        // The opening part and the tail are 13 characters each, so 1024 bytes take 998 dots.
        text += std::string(size - text.size() - tail.size(), '.') + tail;
        ASSERT_EQ(size, text.size());
        makeHostFile("data/doc" + std::to_string(size) + ".xml", text);
    }
    mountData();
    for (const char* path : {"/game/doc1024.xml", "/game/doc3072.xml"})
    {
        CXMLDocument document;
        ASSERT_TRUE(readInto(document, path)) << path;
        const CXMLNode* doc = document.getRoot()->findChild("doc");
        ASSERT_NE(nullptr, doc) << path;
        // b stands in the tail, so it is found only if the end of the last chunk was parsed.
        EXPECT_NE(nullptr, doc->findChild("b")) << path;
    }
}

TEST_F(XMLReaderTest, MissingFileLeavesOnlyTheRoot)
{
    // No file is written in this test, so the folder to mount has to be made on its own.
    makeHostFolder("data");
    mountData();
    CXMLDocument document;
    EXPECT_FALSE(readInto(document, "/game/none.xml"));
    EXPECT_FALSE(readInto(document, nullptr));
    EXPECT_EQ(0u, document.getRoot()->getChildCount());
    EXPECT_TRUE(fstest::capturedLog().empty());
}

TEST_F(XMLReaderTest, MalformedFileReportsTheErrorLineAndFile)
{
    makeHostFile("data/bad.xml", "<a>\r\n  <b x=\"1\">\r\n  </c>\r\n</a>\r\n");
    mountData();
    CXMLDocument document;
    EXPECT_FALSE(readInto(document, "/game/bad.xml"));
    ASSERT_EQ(2u, fstest::capturedLog().size());
    EXPECT_EQ("mismatched tag at line 3\n", fstest::capturedLog()[0]);
    EXPECT_TRUE(fstest::logged("Warn", "Could not read the XML file '/game/bad.xml'"));
    const CXMLNode* a = document.getRoot()->findChild("a");
    ASSERT_NE(nullptr, a);
    EXPECT_NE(nullptr, a->findChild("b"));
}

TEST_F(XMLReaderTest, TruncatedAndGarbageFilesFailCleanly)
{
    const std::string whole = kSettings;
    std::vector<std::string> inputs;
    // The settings text is 166 bytes long. The cuts fall in the declaration, in tags and in the
    // closing tag of profile; 163 leaves off only the last bracket and the line end, and 0 gives
    // an empty file.
    for (size_t cut : {0u, 1u, 30u, 60u, 100u, 150u, 163u})
        inputs.push_back(whole.substr(0, cut));
    std::string noise;
    // Noise that is the same on each run: 31 is odd, so every 256 steps go through all byte values
    // once, starting 7, 38, 69.
    for (int i = 0; i < 3000; ++i)
        noise += static_cast<char>((i * 31 + 7) % 256);
    inputs.push_back(noise);
    inputs.push_back(std::string(2048, '\0'));
    for (size_t i = 0; i < inputs.size(); ++i)
        makeHostFile("data/in" + std::to_string(i) + ".xml", inputs[i]);
    mountData();

    for (size_t i = 0; i < inputs.size(); ++i)
    {
        fstest::capturedLog().clear();
        const std::string path = "/game/in" + std::to_string(i) + ".xml";
        CXMLDocument document;
        EXPECT_FALSE(readInto(document, path.c_str())) << path;
        EXPECT_TRUE(fstest::logged("Warn", "Could not read the XML file '" + path + "'")) << path;
    }
}
