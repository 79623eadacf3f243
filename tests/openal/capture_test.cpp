/*
 * Tests sound recording through OpenAL with the capture functions replaced by fakes, so no
 * microphone is needed. The test adds samples to one global fake device; the engine's audio thread
 * polls it, takes what is there and passes it on in chunks to a record handler, which may write a
 * file. Because both threads use the fake, it is filled and inspected under the engine's lock. The
 * fakes are set before the engine starts and are taken away only after the base fixture has torn
 * down.
 */
#include "audio/recording.h"
#include "drivers/common/openal/openalrecorddevice.h"
#include "openalfixture.h"

#include <cstring>

namespace
{
// A capture device fed by the test: what it "records" is a known ramp.
struct CFakeCapture
{
    bool m_bOpens = true;
    // Starts as a text and not as null, because null is what opening the default device passes and
    // the two must be told apart.
    const ALCchar* m_pOpenedName = "unset";
    ALCuint m_uFrequency = 0;
    ALCenum m_eFormat = 0;
    ALCsizei m_iBufferSize = 0;
    std::vector<tINT16> m_Recorded;
    // Samples already handed out. What lies between this and the end of m_Recorded is what the
    // device reports as available.
    size_t m_uTaken = 0;
    tINT32 m_iStarts = 0;
    tINT32 m_iStops = 0;
    tINT32 m_iCloses = 0;

    // Each sample is three times its index, so a lost, repeated or swapped stretch shows when
    // compared. The value wraps in 16 bits after index 10922, where 3 * 10922 = 32766.
    void record(size_t samples)
    {
        for (size_t i = 0; i < samples; ++i)
            m_Recorded.push_back(static_cast<tINT16>(m_Recorded.size() * 3));
    }
};

CFakeCapture g_Fake;
// Only its address is used, as a device handle that is not null; the fakes never look behind it.
int g_DeviceToken;

const ALCchar* fakeGetString(ALCdevice*, ALCenum param)
{
    if (param == ALC_CAPTURE_DEFAULT_DEVICE_SPECIFIER)
        return "Fake Mic";
    // OpenAL lists devices as names that each end in a zero, with one more zero after the last.
    // The literal's own terminator supplies that one.
    if (param == ALC_CAPTURE_DEVICE_SPECIFIER)
        return "Fake Mic\0Other Mic\0";
    return "";
}

ALCdevice* fakeOpen(const ALCchar* pName, ALCuint frequency, ALCenum format, ALCsizei bufferSize)
{
    g_Fake.m_pOpenedName = pName;
    g_Fake.m_uFrequency = frequency;
    g_Fake.m_eFormat = format;
    g_Fake.m_iBufferSize = bufferSize;
    return g_Fake.m_bOpens ? reinterpret_cast<ALCdevice*>(&g_DeviceToken) : nullptr;
}

ALCboolean fakeClose(ALCdevice*)
{
    ++g_Fake.m_iCloses;
    return ALC_TRUE;
}

void fakeStart(ALCdevice*)
{
    ++g_Fake.m_iStarts;
}

void fakeStop(ALCdevice*)
{
    ++g_Fake.m_iStops;
}

void fakeSamples(ALCdevice*, ALCvoid* pBuffer, ALCsizei samples)
{
    // Mono 16-bit samples take two bytes each. The caller must ask for no more than the reported
    // count, as the copy itself does not check.
    memcpy(pBuffer, g_Fake.m_Recorded.data() + g_Fake.m_uTaken, size_t(samples) * 2);
    g_Fake.m_uTaken += size_t(samples);
}

void fakeGetIntegerv(ALCdevice*, ALCenum param, ALCsizei, ALCint* pValue)
{
    // Other queries leave the caller's value untouched.
    if (param == ALC_CAPTURE_SAMPLES)
        *pValue = static_cast<ALCint>(g_Fake.m_Recorded.size() - g_Fake.m_uTaken);
}

const tavOpenALCaptureApi kFakeCapture = {fakeGetString, fakeOpen,   fakeClose,      fakeStart,
                                          fakeStop,      fakeSamples, fakeGetIntegerv};

// Writes the record file and remembers every chunk size.
class CCountingHandler : public CTAVAudioRecordHandlerToFile
{
public:
    CCountingHandler() : CTAVAudioRecordHandlerToFile("store/r1.wav") {}
    tUINT32 onData(const void* pData, tUINT32 bytes) override
    {
        m_Chunks.push_back(bytes);
        // The data still goes to the file, so chunk sizes and file contents can be checked against
        // each other.
        return CTAVAudioRecordHandlerToFile::onData(pData, bytes);
    }
    std::vector<tUINT32> m_Chunks;
};

class OpenALCaptureTest : public OpenALTest
{
protected:
    void SetUp() override
    {
        OpenALTest::SetUp();
        // A fresh fake clears the counters and samples of the test before.
        g_Fake = CFakeCapture();
        tavOpenALSetCaptureApi(&kFakeCapture);
        ASSERT_TRUE(m_Folder.mount("store", "/store"));
        configure("wave");
        startEngine();
    }
    void TearDown() override
    {
        OpenALTest::TearDown();
        tavOpenALSetCaptureApi(nullptr);
    }

    // The fake records a tenth of a second per frame, under the engine lock
    // because the audio thread reads it too.
    void recordFrames(tINT32 frames)
    {
        for (tINT32 i = 0; i < frames; ++i)
        {
            {
                // The inner block releases the lock before the frame and the sleep, so the audio
                // thread gets its turn to take the samples.
                std::lock_guard<std::recursive_mutex> lock(m_pEngine->getLock());
                g_Fake.record(2205);
            }
            frame();
            tavTestSleepMs(10);
        }
    }

    ALfloat monitorGain(CTAVAudioRecordDevice* pDevice)
    {
        // The start value of -1 is no valid gain, so a query that fails cannot pass for a real
        // one.
        ALfloat gain = -1.0f;
        alGetSourcef(static_cast<COpenALAudioRecordDevice*>(pDevice)->getSource(), AL_GAIN, &gain);
        return gain;
    }
};
} // namespace

TEST_F(OpenALCaptureTest, CaptureDevicesAreListed)
{
    std::vector<std::string> names;
    EXPECT_EQ(2, m_pEngine->listRecordDevices(names));
    EXPECT_EQ((std::vector<std::string>{"Fake Mic", "Other Mic"}), names);
    EXPECT_EQ(1, countLogged("Available Capture Devices are:\n"));
    EXPECT_EQ(1, countLogged("**Other Mic**\n"));
}

TEST_F(OpenALCaptureTest, ChunksOf16384BytesReachTheHandlerAndTheRecordFile)
{
    CCountingHandler handler;
    tavAudioRecordSettings settings;
    CTAVAudioRecordDevice* pDevice = m_pEngine->startRecording(&handler, settings);
    ASSERT_NE(nullptr, pDevice);
    // With no device name in the settings, null is passed on, which means the default device.
    EXPECT_EQ(nullptr, g_Fake.m_pOpenedName);
    EXPECT_EQ(22050u, g_Fake.m_uFrequency);
    EXPECT_EQ(AL_FORMAT_MONO16, g_Fake.m_eFormat);
    EXPECT_EQ(22050, g_Fake.m_iBufferSize);
    EXPECT_EQ(1, g_Fake.m_iStarts);

    recordFrames(80); // long enough for queued chunks to play and free their buffers
    std::lock_guard<std::recursive_mutex> lock(m_pEngine->getLock()); // the audio thread delivers too
    EXPECT_EQ(1, countLogged("Buffer Starting\n"));
    EXPECT_EQ(0.0f, monitorGain(pDevice)); // no play-through
    // 80 frames record 176400 samples, enough for 21 full chunks of 8192 samples. How many arrive
    // by now depends on how fast buffers come free, so only three are required.
    ASSERT_GE(handler.m_Chunks.size(), 3u);
    for (tUINT32 bytes : handler.m_Chunks)
        EXPECT_EQ(16384u, bytes);

    m_pEngine->stopRecordDevice(pDevice);
    EXPECT_EQ(1, countLogged("Stopping capture"));
    // Stopping may deliver a remainder, so the last chunk is allowed to be shorter than the
    // others.
    EXPECT_LE(handler.m_Chunks.back(), 16384u);
    EXPECT_EQ(1, g_Fake.m_iStops);
    EXPECT_EQ(1, g_Fake.m_iCloses);
    delete pDevice;

    size_t total = 0;
    for (tUINT32 bytes : handler.m_Chunks)
        total += bytes;
    std::string file = m_Folder.readHostFile("store/r1.wav");
    ASSERT_EQ(total, file.size());
    // Each sample taken from the device must have reached the handler, at two bytes a sample.
    EXPECT_EQ(total / 2, g_Fake.m_uTaken);
    // The file holds bare samples with no WAV header despite its name, so its bytes can be
    // compared directly with the start of the ramp.
    EXPECT_NE("RIFF", file.substr(0, 4));
    EXPECT_EQ(0, memcmp(g_Fake.m_Recorded.data(), file.data(), file.size()));
}

TEST_F(OpenALCaptureTest, PlayThroughMonitorsAtFullGain)
{
    CTAVAudioRecordHandler handler;
    tavAudioRecordSettings settings;
    // Play-through changes the gain of the monitoring source: 1 here, 0 with the default settings.
    settings.m_bPlayThrough = 1;
    settings.m_pDeviceName = "Other Mic";
    CTAVAudioRecordDevice* pDevice = m_pEngine->startRecording(&handler, settings);
    ASSERT_NE(nullptr, pDevice);
    EXPECT_STREQ("Other Mic", g_Fake.m_pOpenedName);
    recordFrames(10);
    EXPECT_EQ(1.0f, monitorGain(pDevice));
    m_pEngine->stopRecordDevice(pDevice);
    delete pDevice;
}

TEST_F(OpenALCaptureTest, ACaptureDeviceThatDoesNotOpenIsNotStarted)
{
    g_Fake.m_bOpens = false;
    CTAVAudioRecordHandler handler;
    EXPECT_EQ(nullptr, m_pEngine->startRecording(&handler, tavAudioRecordSettings()));
    EXPECT_EQ(0, g_Fake.m_iStarts);
    // Samples pile up in the fake, but none may be taken, since no recording was set up.
    recordFrames(2);
    EXPECT_EQ(0u, g_Fake.m_uTaken);
}
