#include "audio/datasource.h"
#include "openalfixture.h"
#include "worlds/music/synthvoice.h"

#include <mutex>

namespace
{
typedef std::lock_guard<std::recursive_mutex> tavLock;

class SynthStreamTest : public OpenALTest
{
protected:
    void build(tINT32 kind)
    {
        SynthInstrument instrument;
        instrument.kind = kind;
        synthBuildWavetable(m_Wavetable, instrument);
    }
    void runFrames(tINT32 count)
    {
        tINT32 done = 0;
        runFramesUntil([&] { return done++ >= count; }, count / 50.0);
    }

    SynthWavetable m_Wavetable;
    SynthEnvelope m_Envelope;
};
} // namespace

// The audio thread renders the voices while the main thread changes them and
// the wavetable under the engine lock, as the synthesizer world does; the
// test tone reaches the written WAV at 44100/101 Hz, and the stream stops
// cleanly before its handler goes.
TEST_F(SynthStreamTest, TheTestToneStreamsThroughOpenALWhileTheMainThreadChangesIt)
{
    configure("wave");
    startEngine();
    build(eSynthSine);
    CSoftSynthHandler* handler = new CSoftSynthHandler;
    handler->setWavetable(&m_Wavetable);
    handler->setEnvelope(&m_Envelope);
    CAudioDataSource* stream = m_pEngine->createStreamingSource(handler);
    ASSERT_NE(m_pEngine->playSampleAtOrigin(stream, nullptr, nullptr), nullptr);
    SynthVoice* voice = nullptr;
    {
        tavLock lock(m_pEngine->getLock());
        voice = handler->allocateVoice(440.0f);
    }
    runFrames(80);
    {
        tavLock lock(m_pEngine->getLock());
        build(eSynthSquare);
        voice->setVolume(0.8f);
    }
    runFrames(80);
    {
        tavLock lock(m_pEngine->getLock());
        m_pEngine->killSample(stream);
        delete stream;
        delete handler;
    }
    runFrames(5);
    stopEngine();

    const tavRecordedSound sound = readRecording();
    EXPECT_GT(sound.loudSeconds(100), 1.0);
    EXPECT_NEAR(sound.frequency(100), 44100.0 / 101.0, 1.0);
}
