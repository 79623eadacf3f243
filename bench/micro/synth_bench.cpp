#include "worlds/music/synthvoice.h"

#include <benchmark/benchmark.h>

#include <vector>

// One stream buffer of the synthesizer (8192 bytes, 4096 samples, 93 ms of
// sound) with all four voices sounding and gliding; the counter
// "realtime" is how many seconds of sound one second of work makes.
static void BM_SynthReadFourGlidingVoices(benchmark::State& state)
{
    SynthInstrument instrument;
    instrument.kind = eSynthSine;
    for (tUINT32 h = 0; h < 4; ++h)
        instrument.amplitudes[h] = 1.0f / (h + 1);
    SynthWavetable wavetable;
    synthBuildWavetable(wavetable, instrument);
    SynthEnvelope envelope;
    CSoftSynthHandler* handler = new CSoftSynthHandler;
    handler->setWavetable(&wavetable);
    handler->setEnvelope(&envelope);
    for (tUINT32 v = 0; v < CSoftSynthHandler::kVoices; ++v)
        handler->allocateVoice(130.81f + 40.0f * v);
    std::vector<tINT16> buffer(4096);
    tINT64 buffers = 0;
    for (auto _ : state)
    {
        // A new target every buffer keeps every voice gliding.
        for (tUINT32 v = 0; v < CSoftSynthHandler::kVoices; ++v)
            handler->getVoice(v).setFrequency(130.81f + 40.0f * v + (buffers % 2) * 100.0f);
        benchmark::DoNotOptimize(handler->read(buffer.data(), 8192));
        benchmark::ClobberMemory();
        ++buffers;
    }
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(buffers) * 4096.0 / 44100.0, benchmark::Counter::kIsRate);
    delete handler;
}
BENCHMARK(BM_SynthReadFourGlidingVoices);
