/*
 * Tests audio capture from a device through the engine to a handler that writes a file. A fake
 * device delivers a known byte pattern, one chunk per engine frame and a short one when stopped,
 * so the file can be checked byte by byte. Other tests cover a file that cannot be created, a
 * device that fails to open, and the default settings. The caller keeps ownership of device and
 * handler throughout.
 */
#include "audiofakes.h"
#include "hostfolder.h"

namespace
{
// Hands the handler one full chunk per update and a short last one at stop.
class CChunkRecordDevice : public CTAVAudioRecordDevice
{
public:
    CChunkRecordDevice(CTAVAudioRecordHandler* pHandler, bool opens)
        : CTAVAudioRecordDevice(pHandler, tavAudioRecordSettings()), m_bOpens(opens)
    {
    }

    tINT32 start() override
    {
        if (m_bOpens)
            m_pHandler->onStart();
        return m_bOpens ? 1 : 0;
    }
    void update(tFLOAT32) override { deliver(16384); }
    void stop() override
    {
        // The rest goes out before the base class stops the device, because a handler accepts no
        // data after its onStop().
        deliver(1000);
        CTAVAudioRecordDevice::stop();
    }

    tUINT32 m_uDelivered = 0;
    tUINT32 m_uWritten = 0;
    tINT32 m_iUpdates = 0;

private:
    void deliver(tUINT32 bytes)
    {
        std::string chunk(bytes, '\0');
        // The pattern runs on the position in the whole stream and not in the chunk, so a lost,
        // doubled or swapped chunk can show up in the file.
        for (tUINT32 i = 0; i < bytes; ++i)
            chunk[i] = static_cast<char>((m_uDelivered + i) * 7);
        m_uWritten += m_pHandler->onData(chunk.data(), bytes);
        m_uDelivered += bytes;
        ++m_iUpdates;
    }

    bool m_bOpens;
};

class RecordingTest : public AudioEngineTest
{
protected:
    CAudioHostFolder m_Folder;
};
} // namespace

TEST_F(RecordingTest, ARecordingIsTheRawCapturedBytesWithoutHeader)
{
    ASSERT_TRUE(m_Folder.mount("store", "/store"));
    CTAVAudioRecordHandlerToFile* pHandler = new CTAVAudioRecordHandlerToFile("store/r1.wav");
    CChunkRecordDevice device(pHandler, true);
    ASSERT_EQ(&device, m_pEngine->startRecordDevice(&device));
    for (tINT32 i = 0; i < 3; ++i)
        frame();
    m_pEngine->stopRecordDevice(&device);
    frame();
    EXPECT_EQ(4, device.m_iUpdates); // three frames and the last chunk, none after the stop
    EXPECT_EQ(3u * 16384u + 1000u, device.m_uWritten);

    std::string file = m_Folder.readHostFile("store/r1.wav");
    ASSERT_EQ(device.m_uDelivered, file.size());
    EXPECT_NE("RIFF", file.substr(0, 4));
    // The step is 16 * 256 + 1, so each probe meets the next value of the pattern, which repeats
    // every 256 bytes. The last probe, at 49164, falls in the short final chunk, which starts at
    // 49152.
    for (size_t i = 0; i < file.size(); i += 4097)
        EXPECT_EQ(static_cast<char>(i * 7), file[i]) << i;
    // Stopping twice does nothing more.
    m_pEngine->stopRecordDevice(&device);
    EXPECT_EQ(4, device.m_iUpdates);
    delete pHandler;
}

TEST_F(RecordingTest, WithoutTheStoreFolderTheDataIsDropped)
{
    captured().clear();
    CTAVAudioRecordHandlerToFile handler("store/r1.wav");
    EXPECT_TRUE(logged("Could not create file 'store/r1.wav'"));
    // Returning 0 bytes written is how the handler reports the loss; onStop() still succeeds.
    EXPECT_EQ(0u, handler.onData("abc", 3));
    EXPECT_EQ(1, handler.onStop());
    EXPECT_EQ(0u, handler.onData("abc", 3));
}

TEST_F(RecordingTest, ADeviceThatDidNotOpenIsNotStarted)
{
    CTAVAudioRecordHandler handler;
    CChunkRecordDevice device(&handler, false);
    captured().clear();
    EXPECT_EQ(nullptr, m_pEngine->startRecordDevice(&device));
    EXPECT_TRUE(logged("Warn : The record device could not be started"));
    frame();
    EXPECT_EQ(0, device.m_iUpdates);
    // The plain engine has no capture at all.
    EXPECT_EQ(nullptr, m_pEngine->startRecording(&handler, tavAudioRecordSettings()));
    // The old entry shows that the list is emptied even when there are no devices to report.
    std::vector<std::string> names = {"stale"};
    EXPECT_EQ(0, m_pEngine->listRecordDevices(names));
    EXPECT_TRUE(names.empty());
}

TEST(AudioRecordSettings, TheMicrophonePresetIsMonoSixteenBitAt22050)
{
    tavAudioRecordSettings settings;
    EXPECT_EQ(1u, settings.m_uChannels);
    EXPECT_EQ(22050u, settings.m_uFrequency);
    EXPECT_EQ(16u, settings.m_uBitsPerSample);
    EXPECT_EQ(0, settings.m_bPlayThrough);
    EXPECT_EQ(nullptr, settings.m_pDeviceName);
}
