#include "loopbackengine.h"
#include "realtimemeter.h"
#include "worlds/music/synthvoice.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// The synthesizer's stream buffer: 8192 bytes, 4096 samples, 93 ms of sound.
const tUINT32 kSamplesPerBuffer = 4096;
// The buffers of ten seconds, the last one partly.
const tUINT32 kBuffersOfTenSeconds = (10 * kSynthSampleRate + kSamplesPerBuffer - 1) / kSamplesPerBuffer;

// The synthesizer as the world sets it up: a sine with four harmonics, the
// default envelope, and all four voices sounding.
class SynthBench
{
public:
    SynthBench()
    {
        instrument.kind = eSynthSine;
        for (tUINT32 h = 0; h < 4; ++h)
            instrument.amplitudes[h] = 1.0f / (h + 1);
        synthBuildWavetable(wavetable, instrument);
        handler.setWavetable(&wavetable);
        handler.setEnvelope(&envelope);
        for (tUINT32 v = 0; v < CSoftSynthHandler::kVoices; ++v)
            handler.allocateVoice(frequency(v, 0));
    }

    // A new target every buffer keeps every voice gliding.
    static tFLOAT32 frequency(tUINT32 voice, tINT64 buffer) { return 130.81f + 40.0f * voice + (buffer % 2) * 100.0f; }
    void retune(tINT64 buffer)
    {
        for (tUINT32 v = 0; v < CSoftSynthHandler::kVoices; ++v)
            handler.getVoice(v).setFrequency(frequency(v, buffer));
    }
    int activeVoices()
    {
        int active = 0;
        for (tUINT32 v = 0; v < CSoftSynthHandler::kVoices; ++v)
            active += handler.getVoice(v).isActive() ? 1 : 0;
        return active;
    }

    SynthInstrument instrument;
    SynthWavetable wavetable;
    SynthEnvelope envelope;
    CSoftSynthHandler handler;
};
} // namespace

// The synthesis alone: one iteration is one stream buffer with all four
// voices sounding and gliding; every run makes ten seconds of sound.
static void BM_SynthReadFourGlidingVoices(benchmark::State& state)
{
    SynthBench* bench = new SynthBench;
    std::vector<tINT16> buffer(kSamplesPerBuffer);
    tINT64 buffers = 0;
    CRealTimeMeter meter;
    for (auto _ : state)
    {
        bench->retune(buffers);
        benchmark::DoNotOptimize(bench->handler.read(buffer.data(), kSamplesPerBuffer * 2));
        benchmark::ClobberMemory();
        ++buffers;
    }
    meter.report(state, static_cast<tFLOAT64>(buffers) * kSamplesPerBuffer / kSynthSampleRate);
    state.counters["voices_active"] = bench->activeVoices();
    delete bench;
}
BENCHMARK(BM_SynthReadFourGlidingVoices)->Iterations(kBuffersOfTenSeconds);

// The world's whole path: the four voices' stream played by the engine and
// mixed by openal-soft into 44.1 kHz stereo on a loopback device. One
// iteration is one game turn of 1/60 s; every run makes ten seconds of sound.
static void BM_SynthStreamThroughTheEngine(benchmark::State& state)
{
    CLoopbackEngine engine;
    if (!engine.isReady())
    {
        state.SkipWithError("no loopback device: the OpenAL library lacks ALC_SOFT_loopback");
        return;
    }
    SynthBench* bench = new SynthBench;
    CTAVAudioEngine* pAudio = engine.getEngine();
    CAudioDataSource* pStream = pAudio->createStreamingSource(&bench->handler);
    pAudio->playSampleAtOrigin(pStream, nullptr, nullptr);
    tINT64 turns = 0;
    CRealTimeMeter meter;
    for (auto _ : state)
    {
        // The voices change under the engine lock, as in the world.
        {
            std::lock_guard<std::recursive_mutex> lock(pAudio->getLock());
            bench->retune(turns / 6);
        }
        engine.turn();
        ++turns;
    }
    meter.report(state, static_cast<tFLOAT64>(turns) / CLoopbackEngine::kTurnsPerSecond);
    state.counters["voices_active"] = bench->activeVoices();
    state.counters["last_turn_peak"] = engine.lastTurnPeak();
    if (engine.lastTurnPeak() == 0)
        state.SkipWithError("the stream did not sound to the end");
    {
        std::lock_guard<std::recursive_mutex> lock(pAudio->getLock());
        pAudio->killSample(pStream);
    }
    delete pStream;
    delete bench;
}
BENCHMARK(BM_SynthStreamThroughTheEngine)->Iterations(CLoopbackEngine::kTurnsOfTenSeconds);
