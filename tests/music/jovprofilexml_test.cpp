/*
 * Checks how profile files are read and written, using real files in a host folder that is mounted
 * as "savedata". Test text is put on the host disk with writeHost(), which mounts the folder again
 * so that the reader can find the new file. The reader fills m_Structure, and the writer's output
 * is either fetched raw with readHost() or read into a second structure for comparison. Any test
 * that places a file on the host side has to go through that remount before it opens the file by
 * its mounted path.
 */
#include "filesystem/file.h"
#include "filesystem/filesys.h"
#include "tests/support/worldfixture.h"
#include "worlds/music/jov_profilexml.h"
#include "worlds/music/jov_structure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
// The profile files in a fresh writable "savedata" of the working folder.
class ProfileFileTest : public WorldTest
{
protected:
    ProfileFileTest() : WorldTest(4) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        // remove() takes away a link and not what it points to, so the folder created next is a
        // real one of its own. It throws if a folder with contents is in the way.
        std::filesystem::remove(workingFolder() + "/savedata");
        std::filesystem::create_directory(workingFolder() + "/savedata");
        CTAVFileSystem* files = CTAVFileSystem::get();
        files->mount(files->createDevice("savedata", "rw", "", ""), "savedata", false);
    }

    void TearDown() override
    {
        // Undone in the reverse order of SetUp(): the mount first, then the base fixture.
        CTAVFileSystem::get()->umount("savedata");
        WorldTest::TearDown();
    }

    void writeHost(const char* name, const std::string& text)
    {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the folder is listed again. Binary mode keeps the line ends as they are
        // given.
        std::ofstream(workingFolder() + "/savedata/" + name, std::ios::binary) << text;
        // The tree lists a folder's files when it is mounted.
        CTAVFileSystem::get()->umount("savedata");
        CTAVFileSystem* files = CTAVFileSystem::get();
        files->mount(files->createDevice("savedata", "rw", "", ""), "savedata", false);
    }

    // Reads past the mounted file system, so the bytes compared are those on disk, CR LF included.
    // A file that can't be opened gives an empty string.
    std::string readHost(const char* name)
    {
        std::ifstream in(workingFolder() + "/savedata/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    JOVStructure m_Structure;
};

// The element names a, b, p and q are arbitrary: the level decides what is a channel and what is a
// profile, and the order decides the channel number. The second profile has no note_range and
// spells its input process with a capital letter.
const char* const kTwoProfiles = "<JOV>\n"
                                 "<a>\n"
                                 " <p><note_range from=\"10\" to=\"50\"/>\n"
                                 "  <input process=\"transpose\" by=\"-5\"/>\n"
                                 "  <input process=\"volume\" from=\"70\" to=\"110\"/>\n"
                                 "  <note process=\"process_sfc\"/>\n"
                                 "  <output process=\"out_midi\"><channel set=\"3\"/><patch set=\"9\"/></output>\n"
                                 " </p>\n"
                                 "</a>\n"
                                 "<b><q><note process=\"process_null\"/><input process=\"Transpose\" by=\"4\"/></q></b>\n"
                                 "</JOV>\n";

TEST_F(ProfileFileTest, ChannelsAndProfilesAreReadWhateverTheirNames)
{
    writeHost("p.xml", kTwoProfiles);
    ASSERT_EQ(readJOVProfileFile("savedata/p.xml", &m_Structure), 1);
    ASSERT_EQ(m_Structure.getProfiles(0)->size(), 1u);
    const JOVProfile* first = (*m_Structure.getProfiles(0))[0];
    EXPECT_EQ(first->getFrom(), 10);
    EXPECT_EQ(first->getTo(), 50);
    ASSERT_EQ(first->getInputs().size(), 2u);
    // The casts are unchecked, so they rely on the inputs keeping the order of the file: transpose
    // at 0, volume at 1.
    EXPECT_EQ(static_cast<JOVProcessInputTranspose*>(first->getInputs()[0])->getBy(), -5);
    EXPECT_EQ(static_cast<JOVProcessInputVolumeRescale*>(first->getInputs()[1])->getFrom(), 70);
    EXPECT_STREQ(first->getNotes()[0]->getName(), "process_sfc");
    const JOVProcessOutputMIDI* output = static_cast<JOVProcessOutputMIDI*>(first->getOutputs()[0]);
    EXPECT_EQ(output->getChannel(), 3);
    EXPECT_EQ(output->getPatch(), 9);
    // No range covers 0 to 87; "Transpose" is not "transpose".
    ASSERT_EQ(m_Structure.getProfiles(1)->size(), 1u);
    const JOVProfile* second = (*m_Structure.getProfiles(1))[0];
    EXPECT_EQ(second->getFrom(), 0);
    EXPECT_EQ(second->getTo(), 87);
    // A process name that isn't known leaves no entry behind, while the note element beside it is
    // still read.
    EXPECT_TRUE(second->getInputs().empty());
    EXPECT_EQ(second->getNotes().size(), 1u);
}

TEST_F(ProfileFileTest, ChannelsAfterTheSixteenthAreIgnored)
{
    std::string text = "<JOV>";
    // Seventeen channels with one empty profile each. If index 16 wrapped round to channel 0, that
    // channel would hold two profiles and the check for 1 would fail.
    for (tINT32 i = 0; i < 17; ++i)
        text += "<c><p/></c>";
    writeHost("many.xml", text + "</JOV>");
    ASSERT_EQ(readJOVProfileFile("savedata/many.xml", &m_Structure), 1);
    for (tINT32 channel = 0; channel < 16; ++channel)
        EXPECT_EQ(m_Structure.getProfiles(channel)->size(), 1u) << channel;
}

TEST_F(ProfileFileTest, AnotherRootOrNoFileLeavesTheStructureAsItWas)
{
    // A profile put in beforehand tells "left alone" from "cleared": a reader that emptied the
    // structure before looking at the root would leave 0 here.
    m_Structure.addProfile(2, new JOVProfile);
    writeHost("other.xml", "<settings><c><p/></c></settings>");
    EXPECT_EQ(readJOVProfileFile("savedata/other.xml", &m_Structure), 0);
    EXPECT_EQ(readJOVProfileFile("savedata/missing.xml", &m_Structure), 0);
    EXPECT_EQ(m_Structure.getProfiles(2)->size(), 1u);
}

TEST_F(ProfileFileTest, TheWriterWritesEveryLineAsItStands)
{
    writeHost("p.xml", kTwoProfiles);
    ASSERT_EQ(readJOVProfileFile("savedata/p.xml", &m_Structure), 1);
    ASSERT_EQ(writeJOVProfileFile("savedata/out.xml", &m_Structure), 1);
    // The writer uses its own names jov_channel and jov_profile whatever the source called them,
    // and ends lines with CR LF. The second profile gets its default range 0 to 87 written out,
    // its unknown input is gone, and the channel and patch children of the output are left out.
    std::string expected = "<JOV>\r\n<jov_channel>\r\n<jov_profile>\r\n<note_range from=\"10\" to=\"50\"/>\r\n"
                           "<input process=\"transpose\" by=\"-5\">\r\n</input>\r\n"
                           "<input process=\"volume\" from=\"70\" to=\"110\">\r\n</input>\r\n"
                           "<note process=\"process_sfc\">\r\n</note>\r\n"
                           "<output process=\"out_midi\">\r\n</output>\r\n</jov_profile>\r\n</jov_channel>\r\n"
                           "<jov_channel>\r\n<jov_profile>\r\n<note_range from=\"0\" to=\"87\"/>\r\n"
                           "<note process=\"process_null\">\r\n</note>\r\n</jov_profile>\r\n</jov_channel>\r\n";
    // Channels 0 and 1 are written above. The other 14 still need an empty element each, because a
    // channel is known by its position.
    for (tINT32 channel = 2; channel < 16; ++channel)
        expected += "<jov_channel>\r\n</jov_channel>\r\n";
    EXPECT_EQ(readHost("out.xml"), expected + "</JOV>\r\n");
}

TEST_F(ProfileFileTest, WhatIsSavedReadsBackTheSameButTheOutputsParameters)
{
    writeHost("p.xml", kTwoProfiles);
    ASSERT_EQ(readJOVProfileFile("savedata/p.xml", &m_Structure), 1);
    ASSERT_EQ(writeJOVProfileFile("savedata/data7.xml", &m_Structure), 1);
    // Called for its remount: the folder is listed afresh before data7.xml is read back.
    writeHost("unused.xml", "");
    JOVStructure loaded;
    ASSERT_EQ(readJOVProfileFile("savedata/data7.xml", &loaded), 1);
    for (tINT32 channel = 0; channel < 16; ++channel)
    {
        const std::vector<JOVProfile*>& before = *m_Structure.getProfiles(channel);
        const std::vector<JOVProfile*>& after = *loaded.getProfiles(channel);
        // Fatal on purpose, since the loop below indexes both lists with the same i and would run
        // past the end of a shorter one.
        ASSERT_EQ(before.size(), after.size()) << channel;
        for (size_t i = 0; i < before.size(); ++i)
        {
            EXPECT_EQ(before[i]->getFrom(), after[i]->getFrom());
            EXPECT_EQ(before[i]->getTo(), after[i]->getTo());
            ASSERT_EQ(before[i]->getInputs().size(), after[i]->getInputs().size());
            // Comparing the attribute text covers by, from and to without casting each process to
            // its own type.
            for (size_t k = 0; k < before[i]->getInputs().size(); ++k)
                EXPECT_EQ(before[i]->getInputs()[k]->getXMLAttributes(), after[i]->getInputs()[k]->getXMLAttributes());
            ASSERT_EQ(before[i]->getNotes().size(), after[i]->getNotes().size());
            for (size_t k = 0; k < before[i]->getNotes().size(); ++k)
                EXPECT_STREQ(before[i]->getNotes()[k]->getName(), after[i]->getNotes()[k]->getName());
            EXPECT_EQ(before[i]->getOutputs().size(), after[i]->getOutputs().size());
        }
    }
    // Kept as the format always was: outputs come back without parameters.
    const JOVProcessOutputMIDI* output = static_cast<JOVProcessOutputMIDI*>((*loaded.getProfiles(0))[0]->getOutputs()[0]);
    // The source structure holds 3 and 9 here. The child elements were not written, so the reader
    // finds nothing to set and both stay at -1.
    EXPECT_EQ(output->getChannel(), -1);
    EXPECT_EQ(output->getPatch(), -1);
}

TEST_F(ProfileFileTest, ASaveIntoAMissingFolderFails)
{
    // The writer doesn't create the folder "none"; it reports the failure with 0.
    EXPECT_EQ(writeJOVProfileFile("savedata/none/data1.xml", &m_Structure), 0);
}
} // namespace
