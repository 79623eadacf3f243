/*
 * Checks the generated sound files by measuring them. The fixture mounts the build's asset folder,
 * checkSample reads one sample through its descriptor and boils it down to length, zero crossings
 * and peak, and expectDistinct compares those figures pair by pair. The tests then walk the
 * folders of the worlds, the micro games and the shared effects.
 */
#include "audio/riff.h"
#include "audio/sampledata.h"
#include "audiofakes.h"
#include "hostfolder.h"

#include <cmath>

namespace
{
// The generated tree the build leaves in its own folder.
class GeneratedSoundsTest : public AudioEngineTest
{
protected:
    // The file system already exists here, because the member m_Folder creates it when the fixture
    // is constructed. It is destroyed with the fixture, after TearDown has destroyed the audio
    // engine.
    void SetUp() override
    {
        AudioEngineTest::SetUp();
        CTAVFileSystem* pFileSystem = CTAVFileSystem::get();
        ASSERT_TRUE(pFileSystem->mountDevice(std::filesystem::current_path().string() + "/assets", "/assets", true));
    }

    CAudioHostFolder m_Folder; // the file tree
};

// A plain tone crosses zero twice per cycle, so 440 Hz gives about 880 crossings per second. If
// the sound cannot be read, the figures stay zero and the test has already failed.
struct tavSoundSignature
{
    tFLOAT64 seconds = 0.0;
    tFLOAT64 crossingsPerSecond = 0.0;
    tINT32 peak = 0;
};

// Checks one sample's descriptor and PCM sound file and sums the sound up.
tavSoundSignature checkSample(const std::string& name)
{
    tavSoundSignature signature;
    CSampleData sample(name, 0);
    EXPECT_EQ(1u, sample.getNormalizationGroup()) << name;
    EXPECT_EQ(eSampleCodecWave, sample.getCodec()) << name;
    std::string fileName;
    sample.getFileName(fileName);
    CTAVFile file(fileName, "r");
    tavRiffChunkList* pChunks = readAllRiffChunks(file);
    tavRiffChunk* pFormat = findRiffChunk(pChunks, eRiffChunkFmt);
    tavRiffChunk* pData = findRiffChunk(pChunks, eRiffChunkData);
    tavWaveFormat format;
    // The pointers are tested first, as the format chunk is dereferenced in the last term.
    if (pFormat && pData && tavReadWaveFormat(*pFormat, format))
    {
        EXPECT_EQ(eWaveFormatPCM, format.m_uFormatTag) << name;
        EXPECT_EQ(1u, format.m_uChannels) << name;
        EXPECT_EQ(22050u, format.m_uSamplesPerSec) << name;
        EXPECT_EQ(16u, format.m_uBitsPerSample) << name;
        // Mono 16-bit samples take two bytes: 44100 bytes are 22050 samples, or one second.
        tUINT32 count = pData->m_uSize / 2;
        tINT32 crossings = 0;
        tINT16 previous = 0;
        for (tUINT32 i = 0; i < count; ++i)
        {
            // The low byte comes first. The cast restores the sign: bytes 00 80 join to 0x8000 and
            // become -32768.
            tINT16 value = tINT16(pData->m_pData[2 * i] | (pData->m_pData[2 * i + 1] << 8));
            // Zero counts as positive, and the first sample is skipped because nothing real
            // precedes it.
            crossings += (i > 0 && (previous < 0) != (value < 0)) ? 1 : 0;
            // Widened before abs, so -32768 gives 32768.
            signature.peak = std::max(signature.peak, std::abs(tINT32(value)));
            previous = value;
        }
        signature.seconds = count / 22050.0;
        signature.crossingsPerSecond = crossings / signature.seconds;
    }
    else
        ADD_FAILURE() << name << " has no PCM sound";
    file.close();
    // The chunks are freed whether or not the format was readable.
    freeRiffChunks(pChunks);
    return signature;
}

// Sounds a person tells apart: they differ clearly in length or in pitch.
void expectDistinct(const std::vector<std::string>& names, const std::vector<tavSoundSignature>& signatures)
{
    for (size_t a = 0; a < signatures.size(); ++a)
    {
        for (size_t b = a + 1; b < signatures.size(); ++b)
        {
            tFLOAT64 lengthRatio = signatures[a].seconds / signatures[b].seconds;
            tFLOAT64 pitchRatio = signatures[a].crossingsPerSecond / signatures[b].crossingsPerSecond;
            // The logarithm makes the order of the pair irrelevant. Lengths of 1.0 and 1.2 seconds
            // give 0.18 and pass; at equal length, 880 against 960 crossings gives only 0.09 and
            // fails.
            bool apart = std::fabs(std::log(lengthRatio)) > 0.1 || std::fabs(std::log(pitchRatio)) > 0.15;
            EXPECT_TRUE(apart) << names[a] << " and " << names[b];
        }
    }
}
} // namespace

TEST_F(GeneratedSoundsTest, EveryWorldHasItsFiveAudibleDistinctCues)
{
    const std::vector<std::string> cues = {"menustart", "gamestart", "gamefailed", "completion", "fanfare"};
    for (tINT32 world = 0; world <= 16; ++world)
    {
        std::vector<tavSoundSignature> signatures;
        for (const std::string& cue : cues)
        {
            tavSoundSignature signature = checkSample("/assets/audio" + std::to_string(world) + "/" + cue);
            EXPECT_GT(signature.seconds, 0.2) << cue;
            EXPECT_LT(signature.seconds, 2.0) << cue;
            EXPECT_GT(signature.peak, 8000) << cue;
            EXPECT_LT(signature.peak, 32767) << cue; // no clipping
            signatures.push_back(signature);
        }
        expectDistinct(cues, signatures);
    }
}

TEST_F(GeneratedSoundsTest, MicroGamesHaveAWinAndAFailSound)
{
    // Every micro game's folder: the book's game pages and the shooter's.
    for (const char* folder :
         {"/assets/book/3", "/assets/book/7", "/assets/book/11", "/assets/book/15", "/assets/data16"})
    {
        std::vector<tavSoundSignature> signatures = {checkSample(std::string(folder) + "/winsfx"),
                                                     checkSample(std::string(folder) + "/failsfx")};
        expectDistinct({"winsfx", "failsfx"}, signatures);
    }
    // These effects are checked for format and loudness only, not against one another.
    const std::vector<std::string> sfx = {"failgame", "gameloaded", "hitteeth", "kill",
                                          "onclick",  "shoot",      "startlevel", "winlevel"};
    for (const std::string& name : sfx)
        EXPECT_GT(checkSample("/assets/sfx/" + name).peak, 5000) << name;
}
