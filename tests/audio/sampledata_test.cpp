/*
 * Tests how a sample takes its normalization group, duration and sound file from the small .dat
 * descriptor beside it. Most tests build a descriptor byte by byte, write it into the mounted
 * folder, construct a CSampleData on the path without extension and look at the result. Building
 * the bytes here, apart from the engine's own writer, keeps an error common to writer and reader
 * from going unnoticed. Unusable descriptors must log a warning and leave the defaults, which
 * include the group currently selected in the engine.
 */
#include "audio/sampledata.h"
#include "audiofakes.h"
#include "core/crc/crc32.h"
#include "filesystem/file.h"
#include "hostfolder.h"
#include "platform/wintel32/debugoutput.h"

#include <cstring>

namespace
{
// The descriptor's 32 bytes, little-endian, as an independent writer lays them out.
std::string descriptorBytes(tINT32 version, tINT32 chunkSize, tUINT32 group, tFLOAT32 duration, tINT32 codec)
{
    // Eight words of four bytes. The chunk size of 24 counts the six words after the first two;
    // the group lies at byte 20, the duration at 24 and the codec at 28.
    std::string bytes;
    auto put = [&bytes](tUINT32 word) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((word >> (8 * i)) & 0xFF);
    };
    // The float's bit pattern is copied, not its value converted, so that it passes through put()
    // unchanged.
    tUINT32 durationBits = 0;
    memcpy(&durationBits, &duration, 4);
    put(tUINT32(version));
    put(tUINT32(chunkSize));
    put(0);
    put(0);
    put(0);
    put(group);
    put(durationBits);
    put(tUINT32(codec));
    return bytes;
}

class SampleDescriptorTest : public AudioEngineTest
{
protected:
    void SetUp() override
    {
        // The base fixture sets up the engine, which the samples depend on, before the folder is
        // mounted.
        AudioEngineTest::SetUp();
        ASSERT_TRUE(m_Folder.mount("audio", "/audio"));
    }

    std::string fileNameOf(const CSampleData& sample)
    {
        std::string name;
        sample.getFileName(name);
        return name;
    }

    CAudioHostFolder m_Folder;
};
} // namespace

TEST_F(SampleDescriptorTest, TheEngineWriterLaysOutTheThirtyTwoBytes)
{
    CTAVFile file("/audio/written.dat", "w");
    ASSERT_TRUE(file.openForWrite(false));
    tavSampleDescriptor descriptor;
    descriptor.m_uNormalizationGroup = 2;
    tavSerializeSampleDescriptor(file, descriptor);
    ASSERT_TRUE(file.close());
    // Just the group is set by the test. Version 1, chunk size 0x18 = 24 and codec 1 are the
    // defaults of a new descriptor.
    const unsigned char expected[32] = {1, 0, 0, 0, 0x18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 2,    0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(expected), 32), m_Folder.readHostFile("audio/written.dat"));
}

TEST_F(SampleDescriptorTest, ADescriptorFixesGroupDurationAndSoundFile)
{
    CAudioHostFolder::writeFile("/audio/cue.dat", descriptorBytes(1, 24, 2, 0.0f, 1));
    CSampleData sample("/audio/cue", 7);
    EXPECT_EQ(2u, sample.getNormalizationGroup());
    EXPECT_EQ(0.0f, sample.getDuration());
    // The sound file's extension is added after .dat and does not replace it.
    EXPECT_EQ("/audio/cue.dat.wav", fileNameOf(sample));
    EXPECT_EQ(7, sample.getFlags());
}

TEST_F(SampleDescriptorTest, TheCodecChoosesTheExtension)
{
    // Codecs 0 and 1 share .wav. An unknown codec leaves the bare path without .dat or extension,
    // and getCodec() still returns the number as read.
    struct Case
    {
        tINT32 codec;
        const char* fileName;
    } cases[] = {{0, "/audio/c.dat.wav"}, {1, "/audio/c.dat.wav"}, {2, "/audio/c.dat.spx"},
                 {3, "/audio/c.dat.ogg"}, {7, "/audio/c"},         {-1, "/audio/c"}};
    for (const Case& c : cases)
    {
        CAudioHostFolder::writeFile("/audio/c.dat", descriptorBytes(1, 24, 0, 0.5f, c.codec));
        CSampleData sample("/audio/c", 0);
        EXPECT_EQ(c.fileName, fileNameOf(sample)) << c.codec;
        EXPECT_EQ(c.codec, sample.getCodec());
    }
}

TEST_F(SampleDescriptorTest, LargeGroupValuesAreNameHashes)
{
    m_pEngine->addNormalizationGroup("voice", 3, 1.0f);
    CAudioHostFolder::writeFile("/audio/a.dat", descriptorBytes(1, 24, tavCRC32("voice"), 0.0f, 1));
    CAudioHostFolder::writeFile("/audio/b.dat", descriptorBytes(1, 24, tavCRC32("nobody"), 0.0f, 1));
    CAudioHostFolder::writeFile("/audio/c.dat", descriptorBytes(1, 24, 16, 0.0f, 1));
    // The selected group 5 differs from 0, which shows that a hash without a matching group gives
    // 0 and does not fall back to the selection. The value 16 is already looked up as a hash,
    // while small ones such as 2 are taken directly.
    m_pEngine->selectNormalizationGroup(5);
    EXPECT_EQ(3u, CSampleData("/audio/a", 0).getNormalizationGroup());
    EXPECT_EQ(0u, CSampleData("/audio/b", 0).getNormalizationGroup());
    EXPECT_EQ(0u, CSampleData("/audio/c", 0).getNormalizationGroup());
}

TEST_F(SampleDescriptorTest, AMissingOrShortDescriptorWarnsAndKeepsTheDefaults)
{
    m_pEngine->selectNormalizationGroup(4);
    // Ten bytes reach into the third word, so neither group nor codec is there. The group must
    // stay at the selected 4.
    CAudioHostFolder::writeFile("/audio/short.dat", descriptorBytes(1, 24, 2, 0.0f, 2).substr(0, 10));
    captured().clear();
    CSampleData missing("/audio/none", 0);
    EXPECT_TRUE(logged("Warn : No audio .dat file available for the file /audio/none"));
    EXPECT_EQ(4u, missing.getNormalizationGroup());
    EXPECT_EQ("/audio/none.dat.wav", fileNameOf(missing));

    CSampleData shortOne("/audio/short", 0);
    EXPECT_TRUE(logged("Warn : The audio descriptor /audio/short.dat is too short"));
    EXPECT_EQ(4u, shortOne.getNormalizationGroup());
    EXPECT_EQ("/audio/short.dat.wav", fileNameOf(shortOne));
}

// A damaged descriptor is a bad file: a warning naming it, the defaults kept.
TEST_F(SampleDescriptorTest, AnotherVersionOrChunkSizeIsADamagedFile)
{
    m_pEngine->selectNormalizationGroup(4);
    // Group 2, duration 1.5 and codec 2 all differ from the defaults of 4, 0 and .wav, so a value
    // taken over from a damaged descriptor would show in the checks.
    CAudioHostFolder::writeFile("/audio/v2.dat", descriptorBytes(2, 24, 2, 1.5f, 2));
    CAudioHostFolder::writeFile("/audio/c25.dat", descriptorBytes(1, 25, 2, 1.5f, 2));
    captured().clear();
    CSampleData v2("/audio/v2", 0);
    EXPECT_TRUE(logged("Warn : The audio descriptor /audio/v2.dat is damaged: version 2, chunk size 24"));
    EXPECT_EQ(4u, v2.getNormalizationGroup());
    EXPECT_EQ(0.0f, v2.getDuration());
    EXPECT_EQ("/audio/v2.dat.wav", fileNameOf(v2));

    CSampleData c25("/audio/c25", 0);
    EXPECT_TRUE(logged("Warn : The audio descriptor /audio/c25.dat is damaged: version 1, chunk size 25"));
    EXPECT_EQ(4u, c25.getNormalizationGroup());
    EXPECT_EQ("/audio/c25.dat.wav", fileNameOf(c25));
}

TEST_F(SampleDescriptorTest, LoadSampleRegistersAScenarioSample)
{
    CAudioHostFolder::writeFile("/audio/gamestart.dat", descriptorBytes(1, 24, 1, 0.0f, 1));
    CAudioDataSource* pSource = m_pEngine->loadSample("/audio/gamestart", 0);
    ASSERT_NE(nullptr, pSource);
    // Samples are found by their name without the folder.
    EXPECT_EQ(pSource, m_pEngine->findSample("gamestart"));
    EXPECT_TRUE(m_pEngine->hasScenarioObject(pSource));
    EXPECT_EQ(1u, pSource->getNormalizationGroup());

    // The list ends with null. No descriptors are written for these two here, yet both count as
    // loaded, with default values.
    const char* names[] = {"/audio/a", "/audio/b", nullptr};
    EXPECT_EQ(2, m_pEngine->loadSamples(names, 0));
    EXPECT_NE(nullptr, m_pEngine->findSample("a"));
    CAudioDataSource* pKept = m_pEngine->loadPersistentSample("/audio/kept", 0);
    EXPECT_TRUE(m_pEngine->hasPersistentObject(pKept));
    // Persistent and scenario samples are held apart, and a sample loaded as persistent must not
    // turn up among the scenario's.
    EXPECT_FALSE(m_pEngine->hasScenarioObject(pKept));
}
