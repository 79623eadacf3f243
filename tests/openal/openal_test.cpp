/*
 * Tests the OpenAL driver, from its plain helper functions up to sound that a running engine
 * mixed. A test that measures the recording follows one path: configure() points openal-soft at
 * its wave writer, startEngine() opens the device, a sample or a CToneStream plays while frames
 * run, and stopEngine() closes the file before readRecording() reads it. The loopback test
 * measures the buffer it rendered instead. The stream tests also count the handler's reads, which
 * tells how far the engine has come.
 */
#include "audio/datasource.h"
#include "audio/recording.h"
#include "core/tavlib/utils.h"
#include "drivers/common/openal/openalloopback.h"
#include "drivers/common/openal/openalsampledata.h"
#include "drivers/common/openal/openalstreamdata.h"
#include "openalfixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>

namespace
{
// A sine stream: full buffers for a number of reads, then nothing.
class CToneStream : public CTAVAudioStreamHandler
{
public:
    // fullReads sets the length of the sound: at the default 8192 bytes a read is 4096 samples,
    // about 0.186 s, so 12 reads give about 2.2 s and 1000 outlast the test.
    CToneStream(tFLOAT64 frequency, tINT32 fullReads) : m_fFrequency(frequency), m_iFullReads(fullReads) {}

    tINT32 getFormat(tavAudioFormat& format) override
    {
        // Only the rate is set; the other fields keep what the caller put in. It must match the
        // 22050 in read(), or the tone would come out at another pitch.
        format.m_uFrequency = 22050;
        return 1;
    }
    tINT32 start() override
    {
        ++m_iStarts;
        return 1;
    }
    tUINT32 read(void* pBuffer, tUINT32 bytes) override
    {
        ++m_iReads;
        if (m_iReads > m_iFullReads)
            return 0;
        // m_uSample runs on from one read to the next, so the sine has no jump where two buffers
        // meet. The peak of 16000 lies well above the threshold of 2000 that finds loud samples.
        tINT16* pSamples = static_cast<tINT16*>(pBuffer);
        for (tUINT32 i = 0; i < bytes / 2; ++i, ++m_uSample)
            pSamples[i] = tINT16(16000.0 * std::sin(2.0 * M_PI * m_fFrequency * m_uSample / 22050.0));
        return bytes;
    }

    // Atomic because the audio thread can be inside read() while the test's thread polls the
    // count.
    std::atomic<tINT32> m_iReads{0};
    tINT32 m_iStarts = 0;

private:
    tFLOAT64 m_fFrequency;
    tINT32 m_iFullReads;
    tUINT32 m_uSample = 0;
};

class OpenALPlaybackTest : public OpenALTest
{
protected:
    void SetUp() override
    {
        OpenALTest::SetUp();
        ASSERT_TRUE(m_Folder.writeTestWaves("audio"));
        // Every test wave also as a sample's sound file; the tree lists files at the mount.
        for (const auto& entry : std::filesystem::directory_iterator(m_Folder.host("audio")))
        {
            std::filesystem::path soundFile = entry.path();
            std::filesystem::copy_file(soundFile, soundFile.parent_path() / (soundFile.stem().string() + ".dat.wav"));
        }
        // The sample "tone" of the tests below: one second of 440 Hz at 22050 samples a second.
        std::filesystem::copy_file(m_Folder.host("audio/mono16.wav"), m_Folder.host("audio/tone.dat.wav"));
        ASSERT_TRUE(m_Folder.mount("audio", "/audio"));
        ASSERT_TRUE(m_Folder.mount("store", "/store"));
    }

    // A stream of the handler, kept by the engine under the name "stream".
    CAudioDataSource* addStream(CToneStream& handler)
    {
        CAudioDataSource* pStream = m_pEngine->createStreamingSource(&handler);
        m_pEngine->addPersistentSample("stream", pStream);
        return pStream;
    }
};
} // namespace

// The table fixes the order of the rules. The first-device flag beats everything, if the list has
// an entry. Otherwise the earliest entry that is a software device or has the wanted name is the
// answer, so B wanted from A, Generic Software, B gives Generic Software. When nothing fits, the
// answer is Generic Software although the list does not hold it.
TEST(OpenALDeviceSelection, SoftwareDevicesAndTheNamedOneAreChosen)
{
    struct Case
    {
        const char* label;
        std::vector<std::string> names;
        const char* wanted;
        tINT32 useFirst;
        const char* chosen;
    } cases[] = {
        {"software in the list", {"A", "Generic Software", "B"}, nullptr, 0, "Generic Software"},
        {"named device", {"A", "B"}, "B", 0, "B"},
        {"first device", {"A", "Generic Software", "B"}, "B", 1, "A"},
        {"an earlier software device wins", {"A", "Generic Software", "B"}, "B", 0, "Generic Software"},
        {"misspelt software, any case", {"X", "OpenAL SFTWARE"}, nullptr, 0, "OpenAL SFTWARE"},
        {"no match", {"A", "B"}, nullptr, 0, "Generic Software"},
        {"empty name", {"A", "B"}, "", 0, "Generic Software"},
        {"empty list", {}, nullptr, 1, "Generic Software"},
    };
    for (const Case& c : cases)
    {
        COpenALSettings settings;
        settings.m_pDeviceName = c.wanted;
        settings.m_bUseFirstDevice = c.useFirst;
        EXPECT_EQ(c.chosen, tavOpenALSelectDevice(c.names, settings)) << c.label;
    }
    // Each name ends in a NUL and the list in an empty name, so the literal needs the NULs inside
    // it; the space in "two words" must not split that name.
    const ALCchar list[] = "one\0two words\0\0";
    EXPECT_EQ((std::vector<std::string>{"one", "two words"}), tavOpenALSplitList(list));
    EXPECT_TRUE(tavOpenALSplitList(nullptr).empty());
}

TEST(OpenALFormats, ChannelsAndBitsGiveTheOpenALFormats)
{
    // The raw numbers are OpenAL's values for 8- and 16-bit mono, then 8- and 16-bit stereo. Six
    // channels of 24 bits still give 16-bit stereo and no error.
    EXPECT_EQ(0x1100, tavOpenALGetFormat(1, 8));
    EXPECT_EQ(0x1101, tavOpenALGetFormat(1, 16));
    EXPECT_EQ(0x1102, tavOpenALGetFormat(2, 8));
    EXPECT_EQ(0x1103, tavOpenALGetFormat(2, 16));
    EXPECT_EQ(0x1103, tavOpenALGetFormat(6, 24));
    EXPECT_EQ(1u, tavOpenALFrameBytes(AL_FORMAT_MONO8));
    EXPECT_EQ(2u, tavOpenALFrameBytes(AL_FORMAT_MONO16));
    EXPECT_EQ(2u, tavOpenALFrameBytes(AL_FORMAT_STEREO8));
    EXPECT_EQ(4u, tavOpenALFrameBytes(AL_FORMAT_STEREO16));
    COpenALSettings defaults;
    EXPECT_EQ(nullptr, defaults.m_pDeviceName);
    EXPECT_EQ(0, defaults.m_bUseFirstDevice);
    // The stream tests count on these two values: two buffers mean two reads when a play starts,
    // and 8192 bytes of 16-bit mono are 4096 samples.
    EXPECT_EQ(8192u, defaults.m_uBytesPerStreamBuffer);
    EXPECT_EQ(2u, defaults.m_uNumStreamBuffers);
}

TEST_F(OpenALPlaybackTest, AOneSecondSamplePlaysAndItsChannelIsFreedAtTheEnd)
{
    configure("wave");
    startEngine();
    ASSERT_TRUE(static_cast<COpenALSoundEngine*>(m_pEngine)->hasDevice());
    CAudioDataSource* pTone = m_pEngine->loadSample("/audio/tone", 0);
    ASSERT_NE(nullptr, pTone);
    EXPECT_FLOAT_EQ(1.0f, pTone->getDuration());
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("tone");
    ASSERT_NE(nullptr, pChannel);
    frame();
    EXPECT_EQ(pTone, pChannel->m_pSampleData);
    // The channel lets go of its sample when the sound has run out, which is how a test learns
    // that a play is over. If that never came, runFramesUntil() would give up after 5 s and return
    // false.
    EXPECT_TRUE(runFramesUntil([&] { return pChannel->m_pSampleData == nullptr; }));
    stopEngine();

    tavRecordedSound sound = readRecording();
    ASSERT_EQ(22050u, sound.rate);
    EXPECT_NEAR(1.0, sound.loudSeconds(2000), 0.03);
    EXPECT_NEAR(440.0, sound.frequency(2000), 4.0);
}

// A replay on the same channel has to cut the first play. With 0.3 s heard before it, the
// recording holds about 1.3 s: a replay that was ignored would leave 1.0 s and fail the lower
// bound, and one queued behind the first play would give 2.0 s and fail the upper bound of 1.35 s.
TEST_F(OpenALPlaybackTest, ReplayingOnABusyChannelReplacesTheSound)
{
    configure("wave");
    startEngine();
    CAudioDataSource* pTone = m_pEngine->loadSample("/audio/tone", 0);
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("tone");
    auto firstPlay = std::chrono::steady_clock::now();
    frame();
    tavTestSleepMs(300);
    std::chrono::duration<tFLOAT64> heard = std::chrono::steady_clock::now() - firstPlay;
    ASSERT_EQ(pChannel, m_pEngine->playSampleAtOrigin(pTone, pChannel, nullptr));
    EXPECT_TRUE(runFramesUntil([&] { return pChannel->m_pSampleData == nullptr; }));
    stopEngine();
    // Some of the first play, then the whole second one: more than one
    // play, and no more of the first than the time before the replay (a
    // loaded machine makes that time longer, never the bound tighter).
    tFLOAT64 loud = readRecording().loudSeconds(2000);
    EXPECT_GT(loud, 1.1);
    EXPECT_LT(loud, heard.count() + 1.05);
}

TEST_F(OpenALPlaybackTest, AStreamHandlersDataReachesTheWav)
{
    configure("wave");
    startEngine();
    CToneStream handler(880.0, 12);
    CAudioDataSource* pStream = addStream(handler);
    EXPECT_EQ(1, handler.m_iStarts);
    EXPECT_FLOAT_EQ(100000.0f, pStream->getDuration());
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("stream");
    ASSERT_NE(nullptr, pChannel);
    EXPECT_TRUE(runFramesUntil([&] { return pChannel->m_pSampleData == nullptr; }));
    // Twelve full buffers, then two short reads end the stream.
    EXPECT_EQ(14, handler.m_iReads.load());
    EXPECT_EQ(0u, static_cast<COpenALStreamData*>(pStream)->getDrainCount());
    stopEngine();

    tavRecordedSound sound = readRecording();
    EXPECT_NEAR(880.0, sound.soundingFrequency(2000), 8.0);
    // 12 buffers of 4096 samples were played, less what the stop cut.
    EXPECT_GT(sound.soundingSeconds(2000), 1.5);
    // 12 * 4096 / 22050 is 2.23 s, which makes the bound about 2.28 s; a buffer played twice would
    // add 0.19 s.
    EXPECT_LT(sound.soundingSeconds(2000), 12 * 4096 / 22050.0 + 0.05);
}

// Starting a play fills both buffers at once, so a handler without data gets two empty reads
// before the first update. update() then stops the source and postUpdate() releases the channel,
// which is why the state is read between the two.
TEST_F(OpenALPlaybackTest, AStreamThatHasNothingStopsAtTheNextUpdate)
{
    configure("wave");
    startEngine();
    CToneStream handler(880.0, 0);
    CAudioDataSource* pStream = addStream(handler);
    std::lock_guard<std::recursive_mutex> lock(m_pEngine->getLock()); // no audio-thread pass in between
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("stream");
    ASSERT_NE(nullptr, pChannel);
    EXPECT_EQ(0u, static_cast<COpenALStreamData*>(pStream)->getDrainCount());
    EXPECT_EQ(2, handler.m_iReads.load());
    COpenALDeviceChannel* pDevice = static_cast<COpenALSoundEngine*>(m_pEngine)->getDeviceChannel(pChannel);
    m_pEngine->update(0.0f);
    ALint state = 0;
    alGetSourcei(pDevice->getSource(), AL_SOURCE_STATE, &state);
    EXPECT_EQ(AL_STOPPED, state);
    m_pEngine->postUpdate(0.0f);
    EXPECT_EQ(nullptr, pChannel->m_pSampleData);
}

// While the source is paused no buffer is used up, so the count of reads stays at the two that
// filled the buffers. That separates a paused stream from one that plays unheard.
TEST_F(OpenALPlaybackTest, AStreamStartedPausedResumesWithResumeSample)
{
    configure("wave");
    startEngine();
    CToneStream handler(660.0, 1000);
    CAudioDataSource* pStream = addStream(handler);
    tavAudioPlayParams params;
    params.m_bStartPaused = 1;
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("stream", &params);
    ASSERT_NE(nullptr, pChannel);
    EXPECT_FALSE(pChannel->isPlaying());
    COpenALDeviceChannel* pDevice = static_cast<COpenALSoundEngine*>(m_pEngine)->getDeviceChannel(pChannel);
    // The condition never holds, so this runs all 20 frames, at least 0.2 s. That is longer than
    // the 0.186 s of one buffer: a stream that was playing would have read again.
    runFramesUntil([] { return false; }, 0.2);
    ALint state = 0;
    alGetSourcei(pDevice->getSource(), AL_SOURCE_STATE, &state);
    EXPECT_EQ(AL_PAUSED, state);
    EXPECT_EQ(2, handler.m_iReads.load());
    m_pEngine->resumeSample(pStream);
    // The fifth read needs three buffers played to their end, about 0.56 s, well inside the 2 s
    // limit.
    runFramesUntil([&] { return handler.m_iReads.load() > 4; }, 2.0);
    alGetSourcei(pDevice->getSource(), AL_SOURCE_STATE, &state);
    EXPECT_EQ(AL_PLAYING, state);
    EXPECT_GT(handler.m_iReads.load(), 4);
    // Deleting the playing stream stops its own source.
    m_pEngine->stopSample(pStream);
    // The engine deletes the streams it still keeps when it goes, so this one is taken from it
    // before the delete; otherwise TearDown() would delete it a second time.
    m_pEngine->removePersistentObject(pStream);
    delete pStream;
    alGetSourcei(pDevice->getSource(), AL_SOURCE_STATE, &state);
    EXPECT_NE(AL_PLAYING, state);
}

TEST_F(OpenALPlaybackTest, DestroyingTheEngineWhileAStreamPlaysEndsCleanly)
{
    configure("wave");
    tINT32 before = countThreadsAtRest();
    startEngine();
    CToneStream handler(440.0, 1000000);
    addStream(handler);
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("stream");
    ASSERT_NE(nullptr, pChannel);
    runFramesUntil([&] { return handler.m_iReads.load() > 4; }, 2.0);
    EXPECT_TRUE(pChannel->isPlaying());
    stopEngine(); // deletes the stream with its buffers, then the sources and the device
    EXPECT_EQ(before, tavCountThreads());
    EXPECT_GT(readRecording().loudSeconds(2000), 0.3);
}

// Each sample is made directly, not through loadSample(), and dies within its own turn of the
// loop. OpenAL uses 0 for no buffer, so a refused file must leave buffer and duration at 0.
TEST_F(OpenALPlaybackTest, SamplesThatCannotPlayAreSilentWithAMessage)
{
    configure("wave");
    startEngine();
    struct Case
    {
        const char* name;
        const char* message;
    } cases[] = {
        {"rate_0", "is not 8- or 16-bit PCM on one or two channels"},
        {"float", "is not 8- or 16-bit PCM on one or two channels"},
        {"short_fmt", "is not 8- or 16-bit PCM on one or two channels"},
        {"no_data", "lacks its \"fmt \" or \"data\" chunk"},
        {"rifx", "is not a RIFF/WAVE file"},
        {"nothing", "is not a RIFF/WAVE file"},
    };
    for (const Case& c : cases)
    {
        std::string stem = std::string("/audio/") + c.name;
        captured().clear();
        COpenALSampleData sample(std::string("/audio/") + c.name, 0);
        EXPECT_EQ(0u, sample.getBuffer()) << c.name;
        EXPECT_EQ(0.0f, sample.getDuration()) << c.name;
        EXPECT_TRUE(logged(stem + ".dat.wav " + c.message)) << c.name;
    }
}

TEST_F(OpenALPlaybackTest, WaveFormatsAndDurations)
{
    configure("wave");
    startEngine();
    struct Case
    {
        const char* name;
        ALenum format;
        tFLOAT32 duration;
    } cases[] = {
        {"mono8", AL_FORMAT_MONO8, 101.0f / 11025.0f},
        {"stereo8", AL_FORMAT_STEREO8, 300.0f / 22050.0f},
        {"mono16", AL_FORMAT_MONO16, 1.0f},
        {"stereo16", AL_FORMAT_STEREO16, 0.01f},
        {"truncated", AL_FORMAT_MONO16, 75.0f / 22050.0f}, // the frames there of a data chunk cut short
    };
    for (const Case& c : cases)
    {
        COpenALSampleData sample(std::string("/audio/") + c.name, 0);
        EXPECT_NE(0u, sample.getBuffer()) << c.name;
        EXPECT_EQ(c.format, sample.getALFormat()) << c.name;
        EXPECT_FLOAT_EQ(c.duration, sample.getDuration()) << c.name;
    }
}

TEST_F(OpenALPlaybackTest, StartAndShutDownLeaveNoThreadBehind)
{
    configure("wave");
    tINT32 before = countThreadsAtRest();
    startEngine();
    COpenALSoundEngine* pEngine = static_cast<COpenALSoundEngine*>(m_pEngine);
    EXPECT_TRUE(pEngine->isAudioThreadRunning());
    tINT32 running = tavCountThreads();
    EXPECT_GT(running, before);

    pEngine->suspend();
    EXPECT_FALSE(pEngine->hasDevice());
    pEngine->resume();
    EXPECT_TRUE(pEngine->hasDevice());
    EXPECT_EQ(running, tavCountThreads()); // no second audio thread

    EXPECT_EQ(m_pEngine, COpenALSoundEngine::create(COpenALSettings()));
    EXPECT_TRUE(logged("Warn : Attempting to re-create the singleton, COpenALSoundEngine"));
    stopEngine();
    // pEngine points at a deleted object here and may only be compared, not used.
    EXPECT_FALSE(pEngine == CTAVAudioEngine::peek());
    EXPECT_EQ(nullptr, CTAVAudioEngine::peek());
    EXPECT_EQ(before, tavCountThreads());
}

TEST_F(OpenALPlaybackTest, WithoutADeviceTheProgramRunsOnSilently)
{
    // Without a driver name the device cannot open. The engine is still made, with its 16 channels
    // and its audio thread, so loading and playing go through the same calls as with a device.
    configure(nullptr);
    startEngine();
    EXPECT_TRUE(logged("Cannot initialize openal!"));
    EXPECT_EQ(1, countLogged("the program runs silent"));
    COpenALSoundEngine* pEngine = static_cast<COpenALSoundEngine*>(m_pEngine);
    EXPECT_FALSE(pEngine->hasDevice());
    EXPECT_TRUE(pEngine->isAudioThreadRunning());
    EXPECT_EQ(16u, m_pEngine->getNumChannels());
    captured().clear();
    m_pEngine->loadSample("/audio/tone", 0);
    // A silent run is not a fault of every sound.
    EXPECT_FALSE(logged("OpenAL did not take the sound"));
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("tone");
    EXPECT_TRUE(runFramesUntil([&] { return !pChannel || pChannel->m_pSampleData == nullptr; }));
    CToneStream handler(880.0, 5);
    addStream(handler);
    CLogicalChannel* pStreamChannel = m_pEngine->playSampleByName("stream");
    EXPECT_TRUE(runFramesUntil([&] { return !pStreamChannel || pStreamChannel->m_pSampleData == nullptr; }));

    // A record device cannot even make its source.
    captured().clear();
    tavAudioRecordSettings settings;
    CTAVAudioRecordHandler handlerForNothing;
    EXPECT_EQ(nullptr, m_pEngine->startRecording(&handlerForNothing, settings));
    EXPECT_TRUE(logged("Failed to generate Source or Buffers\n"));
}

// On a loopback context of the caller the engine mixes only when the caller
// renders, at each play's pitch and gain, and leaves the context open.
TEST_F(OpenALPlaybackTest, OnTheCallersLoopbackContextTheEngineMixesWhenAsked)
{
    configure("wave");
    const tUINT32 rate = 22050;
    COpenALLoopback loopback(1, rate);
    ASSERT_NE(nullptr, loopback.getContext());
    COpenALSettings settings;
    settings.m_pContext = loopback.getContext();
    m_pEngine = COpenALSoundEngine::create(settings);
    ASSERT_TRUE(static_cast<COpenALSoundEngine*>(m_pEngine)->hasDevice());
    ASSERT_NE(nullptr, m_pEngine->loadSample("/audio/tone", 0));

    struct Case
    {
        tFLOAT32 pitch;
        tFLOAT32 gain;
        tFLOAT64 frequency;
    } cases[] = {{1.0f, 1.0f, 440.0}, {1.5f, 0.5f, 660.0}};
    // 0 means not measured yet. The first case, at gain 1, sets the reference, so its own ratio is
    // 1 and the second must come near 0.5; the order of the cases matters.
    tINT32 firstPeak = 0;
    for (const Case& c : cases)
    {
        tavAudioPlayParams params;
        params.m_fPitch = c.pitch;
        params.m_fGain = c.gain;
        CLogicalChannel* pChannel = m_pEngine->playSampleByName("tone", &params);
        ASSERT_NE(nullptr, pChannel);
        frame();
        // A quarter of a second: less than the tone lasts at either pitch.
        tavRecordedSound sound;
        sound.rate = rate;
        sound.samples.resize(rate / 4);
        loopback.render(sound.samples.data(), tUINT32(sound.samples.size()));
        EXPECT_NEAR(0.25, sound.loudSeconds(1000), 0.01) << c.pitch;
        EXPECT_NEAR(c.frequency, sound.frequency(1000), 6.0) << c.pitch;
        // The library eases a source from its last gain to the new one: the peak of the second half.
        const auto extremes = std::minmax_element(sound.samples.begin() + rate / 8, sound.samples.end());
        const tINT32 peak = std::max(-tINT32(*extremes.first), tINT32(*extremes.second));
        if (firstPeak == 0)
            firstPeak = peak;
        EXPECT_NEAR(c.gain, tFLOAT64(peak) / firstPeak, 0.05) << c.pitch;
        // Without the stop the tone, of which only a quarter of a second was rendered, would sound
        // on under the next case and spoil its peak and frequency.
        m_pEngine->stopChannel(pChannel);
        frame();
    }
    // Done here and not left to TearDown(), because loopback is a local object and is destroyed
    // before TearDown() runs, while the engine would still be using its context.
    stopEngine();
    EXPECT_EQ(loopback.getDevice(), alcGetContextsDevice(loopback.getContext()));
    EXPECT_TRUE(alcMakeContextCurrent(loopback.getContext()));
}

TEST_F(OpenALTest, AGeneratedCuePlaysWholeThroughTheDriver)
{
    configure("wave");
    // The path starts at the working directory, so the test must be run from the folder that holds
    // assets.
    ASSERT_TRUE(CTAVFileSystem::get()->mountDevice(std::filesystem::current_path().string() + "/assets/audio0",
                                                   "/audio", false));
    startEngine();
    CAudioDataSource* pCue = m_pEngine->loadSample("/audio/gamestart", 0);
    ASSERT_NE(nullptr, pCue);
    EXPECT_EQ(1u, pCue->getNormalizationGroup());
    tFLOAT32 duration = pCue->getDuration();
    // Without this a duration of 0 and a silent recording would agree in the last check, as 0 and
    // 0 differ by less than 0.06.
    EXPECT_GT(duration, 0.2f);
    CLogicalChannel* pChannel = m_pEngine->playSampleByName("gamestart");
    ASSERT_NE(nullptr, pChannel);
    EXPECT_TRUE(runFramesUntil([&] { return pChannel->m_pSampleData == nullptr; }));
    stopEngine();
    // The fade-out tail is quiet, so the loud part ends a little early.
    EXPECT_NEAR(duration, readRecording().loudSeconds(300), 0.06);
}
