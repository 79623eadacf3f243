/*
 * Tests the RIFF reader on WAVE files, from well-formed to damaged. Files are written to a host
 * folder, mounted, opened through the engine's file class and read into a list of chunks, in which
 * a test looks up the format and the data. The list belongs to the caller and is released with
 * freeRiffChunks(). A second group has sox write through a pipe, which gives headers whose sizes
 * do not match the data. The last test works on ids and memory alone, without files.
 */
#include "audio/riff.h"
#include "filesystem/file.h"
#include "hostfolder.h"
#include "tests/support/logcapture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace
{
class RiffTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The files have to exist before the mount, or the mounted tree would not show them.
        ASSERT_TRUE(m_Folder.writeTestWaves("wav"));
        ASSERT_TRUE(m_Folder.mount("wav", "/wav"));
    }

    CAudioHostFolder m_Folder;
};

// The chunk ids of a list, as text.
std::string ids(const tavRiffChunkList& list)
{
    std::string text;
    for (const tavRiffChunk* pChunk : list)
        text += std::string(reinterpret_cast<const char*>(&pChunk->m_uID), 4) + ";";
    return text;
}
} // namespace

TEST_F(RiffTest, ReadsThePcmFilesOfAnIndependentWriter)
{
    struct Case
    {
        const char* name;
        tUINT16 channels;
        tUINT32 rate;
        tUINT16 bits;
        tUINT32 dataBytes;
    } cases[] = {
        {"mono8.wav", 1, 11025, 8, 101},
        {"stereo8.wav", 2, 22050, 8, 600},
        {"mono16.wav", 1, 22050, 16, 44100},
        {"stereo16.wav", 2, 44100, 16, 1764},
    };
    for (const Case& c : cases)
    {
        CTAVFile file(std::string("/wav/") + c.name, "r");
        tavRiffChunkList* pList = readAllRiffChunks(file);
        ASSERT_NE(nullptr, pList) << c.name;
        EXPECT_EQ("fmt ;data;", ids(*pList)) << c.name;
        tavWaveFormat format;
        ASSERT_TRUE(tavReadWaveFormat(*findRiffChunk(pList, eRiffChunkFmt), format));
        EXPECT_EQ(eWaveFormatPCM, format.m_uFormatTag);
        EXPECT_EQ(c.channels, format.m_uChannels) << c.name;
        EXPECT_EQ(c.rate, format.m_uSamplesPerSec) << c.name;
        EXPECT_EQ(c.bits, format.m_uBitsPerSample) << c.name;
        // Bytes per frame over all channels: stereo at 16 bits gives 2 * 16 / 8 = 4.
        EXPECT_EQ(c.channels * c.bits / 8, format.m_uBlockAlign) << c.name;
        tavRiffChunk* pData = findRiffChunk(pList, eRiffChunkData);
        ASSERT_EQ(c.dataBytes, pData->m_uSize) << c.name;
        std::string host = m_Folder.readHostFile(std::string("wav/") + c.name);
        // The samples start at 44 in these files: 12 bytes of RIFF header, 8 + 16 of format chunk
        // and 8 of data header.
        EXPECT_EQ(0, memcmp(host.data() + 44, pData->m_pData, c.dataBytes)) << c.name;
        // The reader must stop exactly at the end, with no bytes left over.
        EXPECT_TRUE(file.isEOF());
        freeRiffChunks(pList);
    }
}

TEST_F(RiffTest, AnOddChunkIsFollowedByItsPadByte)
{
    CTAVFile file("/wav/odd_chunk.wav", "r");
    tavRiffChunkList* pList = readAllRiffChunks(file);
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ("fmt ;list;data;", ids(*pList));
    // The size stays 5 without the pad byte. If the reader did not skip that byte, the next header
    // would be read one byte early and the data chunk would not be found.
    EXPECT_EQ(5u, (*pList)[1]->m_uSize);
    EXPECT_EQ(0, memcmp("abcde", (*pList)[1]->m_pData, 5));
    tavRiffChunk* pData = findRiffChunk(pList, eRiffChunkData);
    ASSERT_EQ(200u, pData->m_uSize);
    std::string host = m_Folder.readHostFile("wav/odd_chunk.wav");
    // The data chunk is the last one in the file, so it is compared from the end, whatever comes
    // before it.
    EXPECT_EQ(0, memcmp(host.data() + host.size() - 200, pData->m_pData, 200));
    freeRiffChunks(pList);
}

TEST_F(RiffTest, KeepFormatOnlyKeepsTheFormatBytes)
{
    CTAVFile file("/wav/odd_chunk.wav", "r");
    // The second argument keeps the bytes of the format chunk. With the third at 0 the other
    // chunks are listed with id and size, but their data pointer is null.
    tavRiffChunkList* pList = readRiffChunks(file, 1, 0);
    ASSERT_NE(nullptr, pList);
    ASSERT_EQ(3u, pList->size());
    EXPECT_NE(nullptr, (*pList)[0]->m_pData);
    EXPECT_EQ(nullptr, (*pList)[1]->m_pData);
    EXPECT_EQ(nullptr, (*pList)[2]->m_pData);
    EXPECT_EQ(200u, (*pList)[2]->m_uSize);
    EXPECT_TRUE(file.isEOF());
    freeRiffChunks(pList);

    // The first file stands at its end after reading, so the second pass opens it anew.
    CTAVFile again("/wav/odd_chunk.wav", "r");
    pList = readRiffChunks(again, 0, 0);
    ASSERT_NE(nullptr, pList);
    EXPECT_EQ(nullptr, (*pList)[0]->m_pData);
    freeRiffChunks(pList);
}

TEST_F(RiffTest, DamagedAndUnusualFilesEndTheListOrGiveNone)
{
    // Two outcomes are kept apart: a file with a RIFF header but no chunks gives an empty list,
    // while a missing file or one with another signature gives null.
    struct Case
    {
        const char* name;
        bool hasList;
        const char* ids;
    } cases[] = {
        {"riff_size_0.wav", true, "fmt ;data;"},  // streaming writers leave the size 0
        {"riff_size_ff.wav", true, "fmt ;data;"}, // or all ones
        {"truncated.wav", true, "fmt ;data;"},    // the data chunk runs past the end
        {"header_only.wav", true, ""},
        {"no_data.wav", true, "fmt ;"},
        {"rifx.wav", false, ""},
        {"missing.wav", false, ""},
    };
    for (const Case& c : cases)
    {
        CTAVFile file(std::string("/wav/") + c.name, "r");
        tavRiffChunkList* pList = readAllRiffChunks(file);
        EXPECT_EQ(c.hasList, pList != nullptr) << c.name;
        if (pList)
        {
            EXPECT_EQ(c.ids, ids(*pList)) << c.name;
        }
        // Also called with null, which freeRiffChunks() accepts.
        freeRiffChunks(pList);
    }
}

// sox writing into a pipe cannot go back to fill in the sizes: its data
// chunk claims far more than the stream holds, and a cut stream ends inside
// a frame.
class SoxPipeTest : public LogCaptureTest
{
protected:
    // sox reads the raw samples from a pipe, so it cannot know how many come,
    // and writes a WAVE stream through a pipe, cut to that many bytes fewer,
    // into the host folder (the tree sees files made before its mount).
    bool writeThroughPipe(const std::string& samples, const char* format, int cutBytes, const std::string& name)
    {
        // The folder must be there before the shell redirects into it.
        std::filesystem::create_directories(m_Folder.host("wav"));
        std::ofstream(m_Folder.host("source.raw"), std::ios::binary) << samples;
        // head with a negative count drops that many bytes from the end, and with -0 passes
        // everything on. The status that comes back is that of head, the last command in the pipe.
        const std::string command = "cat '" + m_Folder.host("source.raw") + "' | sox -t raw -r 8000 " + format +
                                    " - -t wav - 2>/dev/null | head -c -" + std::to_string(cutBytes) + " > '" +
                                    m_Folder.host("wav/" + name) + "'";
        return std::system(command.c_str()) == 0;
    }

    CAudioHostFolder m_Folder;
};

TEST_F(SoxPipeTest, TheSamplesThereAreReadInWholeFrames)
{
    // 400 bytes: 100 frames of 16-bit stereo or 400 of 8-bit mono.
    std::string samples;
    for (int i = 0; i < 400; ++i)
        samples += static_cast<char>((i * 37 + 11) & 255);
    const struct
    {
        const char* format;
        int cutBytes;
        tUINT32 frameBytes;
    } cases[] = {
        {"-e signed-integer -b 16 -c 2", 0, 4},
        {"-e signed-integer -b 16 -c 2", 1, 4},
        {"-e signed-integer -b 16 -c 2", 3, 4},
        {"-e unsigned-integer -b 8 -c 1", 0, 1},
        {"-e unsigned-integer -b 8 -c 1", 5, 1},
    };
    const int count = sizeof(cases) / sizeof(cases[0]);
    // The files are all made in a loop of their own, since the folder is mounted once, after the
    // last of them.
    for (int i = 0; i < count; ++i)
        ASSERT_TRUE(writeThroughPipe(samples, cases[i].format, cases[i].cutBytes, std::to_string(i) + ".wav"));
    ASSERT_TRUE(m_Folder.mount("wav", "/wav"));
    for (int i = 0; i < count; ++i)
    {
        const auto& c = cases[i];
        const std::string path = "/wav/" + std::to_string(i) + ".wav";
        SCOPED_TRACE(std::string(c.format) + ", cut by " + std::to_string(c.cutBytes));
        // Lines from the previous case would otherwise count towards the loggedOnce() checks.
        captured().clear();
        CTAVFile file(path, "r");
        tavRiffChunkList* pList = readAllRiffChunks(file);
        ASSERT_NE(nullptr, pList);
        tavRiffChunk* pData = findRiffChunk(pList, eRiffChunkData);
        ASSERT_NE(nullptr, pData);
        // Bytes that survived the cut, rounded down to whole frames below. Cut by 1, 399 are there
        // and 399 % 4 = 3 are dropped, which leaves 396; cut by 3, 397 are there and again 396
        // remain.
        const tUINT32 there = static_cast<tUINT32>(samples.size()) - c.cutBytes;
        ASSERT_EQ(there - there % c.frameBytes, pData->m_uSize);
        // WAVE stores 16-bit samples signed and 8-bit ones unsigned, just like the raw input, so
        // sox passes the bytes on unchanged.
        EXPECT_EQ(0, memcmp(samples.data(), pData->m_pData, pData->m_uSize));
        EXPECT_TRUE(loggedOnce(path + ": the file is short: its \"data\" chunk claims"));
        // The warning names the count before rounding, 399 in the second case, and appears even
        // for the uncut stream, whose header claims too much.
        EXPECT_TRUE(loggedOnce(", " + std::to_string(there) + " are there"));
        freeRiffChunks(pList);
    }
}

TEST_F(RiffTest, AShortFormatChunkGivesNoFormat)
{
    CTAVFile file("/wav/short_fmt.wav", "r");
    tavRiffChunkList* pList = readAllRiffChunks(file);
    ASSERT_NE(nullptr, pList);
    tavRiffChunk* pFormat = findRiffChunk(pList, eRiffChunkFmt);
    ASSERT_NE(nullptr, pFormat);
    // A PCM format takes 16 bytes, with the bits per sample in the last two. The chunk is still
    // listed with its 14, but reading a format from it fails and leaves the channels at 0.
    EXPECT_EQ(14u, pFormat->m_uSize);
    tavWaveFormat format;
    EXPECT_FALSE(tavReadWaveFormat(*pFormat, format));
    EXPECT_EQ(0u, format.m_uChannels);
    freeRiffChunks(pList);
}

TEST(RiffBytes, ChunkIdsReadLittleEndian)
{
    const char* names[] = {"fmt ", "data", "fact", "cue ", "plst", "list", "labl", "ltxt", "note", "smpl", "inst"};
    const tUINT32 known[] = {eRiffChunkFmt,  eRiffChunkData, eRiffChunkFact, eRiffChunkCue,
                             eRiffChunkPlst, eRiffChunkList, eRiffChunkLabl, eRiffChunkLtxt,
                             eRiffChunkNote, eRiffChunkSmpl, eRiffChunkInst};
    for (size_t i = 0; i < sizeof(names) / sizeof(names[0]); ++i)
    {
        tUINT32 id = 0;
        memcpy(&id, names[i], 4);
        EXPECT_EQ(known[i], id) << names[i];
    }
    // "f" is 0x66 and comes first in memory, so it is the lowest byte; the blank, 0x20, is the
    // highest.
    EXPECT_EQ(0x20746D66u, tUINT32(eRiffChunkFmt));
    EXPECT_EQ(0x61746164u, tUINT32(eRiffChunkData));
    EXPECT_EQ(nullptr, tavParseRiffChunks(nullptr, 0, 1, 1));
    EXPECT_EQ(nullptr, findRiffChunk(nullptr, eRiffChunkFmt));
    // Six bytes end in the middle of the 12-byte RIFF header, so there is no list at all, not an
    // empty one.
    const tUINT8 tooShort[] = {'R', 'I', 'F', 'F', 0, 0};
    EXPECT_EQ(nullptr, tavParseRiffChunks(tooShort, sizeof(tooShort), 1, 1));
}
