/*
 * Checks the loading of text tables from files. Each test writes host files, mounts their folder
 * as "/text", loads by the mounted name and looks the texts up. tavLoadTextTable gives 1 for a
 * file it read, even one with bad lines, and 0 for one it did not read, in which case the tables
 * keep what they had. Loads add to the same global tables until tavFreeText empties them.
 */
#include "core/text/tavtext.h"

#include "tests/filesystem/fs_test_support.h"

#include <filesystem>
#include <string>

namespace
{
class TextTableFileTest : public fstest::FileSystemTest
{
protected:
    void TearDown() override
    {
        tavFreeText();
        fstest::FileSystemTest::TearDown();
    }

    // Writes the lines with the given line end into text/en below the host
    // folder, which is mounted as "/text".
    void writeTable(const std::string& name, const std::vector<std::string>& lines, const std::string& end)
    {
        // The end is put after the last line too; files without one are written byte by byte in
        // LastLineNeedsNoLineEnd.
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + end;
        makeHostFile("text/en/" + name, bytes);
    }

    void mountText() { ASSERT_TRUE(fs()->mountDevice(host("text/en"), "/text", false)); }
};

const std::vector<std::string> kSample = {
    "# sample", "I:1", "+First text", "+Second text", "", ":", "S:GameTitle", "S:Sample Game", "P:Sample Games",
};
} // namespace

TEST_F(TextTableFileTest, LoadsWithAnyLineEnd)
{
    writeTable("crlf.dat", kSample, "\r\n");
    writeTable("lf.dat", kSample, "\n");
    writeTable("cr.dat", kSample, "\r");
    mountText();
    // The names also show that the leading slash may be left out and that case does not matter.
    for (const char* name : {"text/crlf.dat", "/text/lf.dat", "/TEXT/CR.DAT"})
    {
        // Without this the texts of the previous file would satisfy the checks for the next one.
        tavFreeText();
        ASSERT_EQ(1, tavLoadTextTable(name)) << name;
        EXPECT_EQ("First text", tavGetTextById(1, 0)) << name;
        EXPECT_EQ("Second text", tavGetTextById(2, 0)) << name;
        // "+Second text" opened number 3, which stays stored and empty.
        EXPECT_EQ("", tavGetTextById(3, 0)) << name;
        EXPECT_STREQ("Sample Games", tavGetText("GameTitle", 0)) << name;
        EXPECT_STREQ("Sample Game", tavGetText("Sample Game", 1)) << name;
    }
    EXPECT_TRUE(fstest::capturedLog().empty());
}

TEST_F(TextTableFileTest, LastLineNeedsNoLineEnd)
{
    // "+four" fills 4 and opens 5, so the unfinished last line gives 5 its alternative text, which
    // the count 0 picks.
    makeHostFile("text/en/a.dat", "I:4\r\n+four\r\nP:fours");
    makeHostFile("text/en/b.dat", "I:8\r\n+eight\r");
    mountText();
    ASSERT_EQ(1, tavLoadTextTable("/text/a.dat"));
    EXPECT_EQ("fours", tavGetTextById(5, 0));
    ASSERT_EQ(1, tavLoadTextTable("/text/b.dat"));
    EXPECT_EQ("eight", tavGetTextById(8, 0));
    EXPECT_EQ("", tavGetTextById(9, 0));
}

TEST_F(TextTableFileTest, MissingFileLeavesTheTablesAlone)
{
    writeTable("en.dat", {"I:1", "+kept"}, "\r\n");
    mountText();
    ASSERT_EQ(1, tavLoadTextTable("/text/en.dat"));
    EXPECT_EQ(0, tavLoadTextTable("/text/none.dat"));
    EXPECT_EQ(0, tavLoadTextTable("/nowhere/en.dat"));
    EXPECT_EQ(0, tavLoadTextTable(nullptr));
    EXPECT_EQ("kept", tavGetTextById(1, 0));
}

// A link to an endless device or a huge file is no table: neither is read
// and the tables stay as they were.
TEST_F(TextTableFileTest, EndlessOrHugeFilesAreNotRead)
{
    writeTable("en.dat", {"I:1", "+kept"}, "\r\n");
    // The six bytes "I:1\r\n+" and the x's make exactly 4194304, and the line end takes the file
    // two bytes over the limit. It names number 1 as well, so reading any of it would replace
    // "kept".
    makeHostFile("text/en/huge.dat", "I:1\r\n+" + std::string((4u << 20) - 6, 'x') + "\r\n");
    std::filesystem::create_symlink("/dev/zero", host("text/en/zero.dat"));
    mountText();
    ASSERT_EQ(1, tavLoadTextTable("/text/en.dat"));
    EXPECT_EQ(0, tavLoadTextTable("/text/zero.dat"));
    EXPECT_EQ(0, tavLoadTextTable("/text/huge.dat"));
    EXPECT_TRUE(fstest::logged("Warn", "Text table '/text/huge.dat' is larger than 4194304 bytes; it is not read"));
    EXPECT_EQ("kept", tavGetTextById(1, 0));
}

TEST_F(TextTableFileTest, BadLinesAreLoggedWithTheFileName)
{
    writeTable("bad.dat", {"+no entry yet", "I:3", "+three"}, "\r\n");
    mountText();
    // A skipped line does not make the load fail; the good lines after it are still stored.
    ASSERT_EQ(1, tavLoadTextTable("/text/bad.dat"));
    EXPECT_EQ("three", tavGetTextById(3, 0));
    EXPECT_TRUE(fstest::logged(
        "Warn", "Text table '/text/bad.dat', line 1: no text entry has been started, the line is skipped"));
}

TEST_F(TextTableFileTest, GarbageFilesLoadWithoutHarm)
{
    std::string noise;
    // Fixed noise, the same in every run: 7919 is odd, so each 256 bytes in a row hold every byte
    // value once, beginning with 13 and 252.
    for (int i = 0; i < 4096; ++i)
        noise += static_cast<char>((i * 7919 + 13) % 256);
    const std::string files[] = {
        "",
        "\r",
        "\r\r\r\n\n",
        std::string("\0\0\0\r\n\0", 6),
        noise,
        std::string(10000, 'I'),
        "I:1\r\n+" + std::string(50000, 'x'),
    };
    for (size_t i = 0; i < sizeof(files) / sizeof(files[0]); ++i)
        makeHostFile("text/en/g" + std::to_string(i) + ".dat", files[i]);
    mountText();
    for (size_t i = 0; i < sizeof(files) / sizeof(files[0]); ++i)
        EXPECT_EQ(1, tavLoadTextTable(("/text/g" + std::to_string(i) + ".dat").c_str())) << i;
    // The last file is loaded over the others without a tavFreeText, so number 1 holds its text;
    // the size shows that a long line is not cut.
    EXPECT_EQ(50000u, tavGetTextById(1, 0).size());
}

TEST_F(TextTableFileTest, TheGeneratedLanguageTableGivesTheLabels)
{
    // The path is relative to the working directory, so the test has to run where the build puts
    // "assets".
    std::string folder = std::filesystem::absolute("assets/text/en").string();
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "the build writes the assets before the tests run";
    ASSERT_TRUE(fs()->mountDevice(folder, "/text", false));
    ASSERT_EQ(1, tavLoadTextTable("text/en.dat"));
    for (const char* key : {"Yes", "No", "OK", "Cancel"})
    {
        const char* text = tavGetText(key, 0);
        // A missing key would come back as the very pointer asked with.
        EXPECT_NE(key, text);
        EXPECT_STREQ(key, text);
    }
}
