#include "benchsupport.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "tests/audio/fakechannels.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
const tUINT32 kChannels = 16;

// The plain engine with its two companions, on fake device channels that
// never finish (so every channel stays mixed), and one sample per channel,
// registered under the names a world uses.
class AudioBench
{
public:
    AudioBench()
    {
        tavBenchQuietLog();
        CTAVHappening::create();
        CTAVManagementEngine::create();
        m_pEngine = CTAVAudioEngine::create(nullptr);
        for (tUINT32 i = 0; i < kChannels; ++i)
        {
            m_Names.push_back("/audio/sample" + std::to_string(i));
            m_pEngine->addSample(m_Names.back(), new CFakeSource(m_Devices));
        }
    }
    ~AudioBench()
    {
        CTAVManagementEngine::destroy();
        CTAVAudioEngine::destroy();
        CTAVHappening::destroy();
    }

    CTAVAudioEngine* m_pEngine;
    std::vector<std::string> m_Names;
    std::vector<CFakeDeviceChannel> m_Devices = std::vector<CFakeDeviceChannel>(kChannels);
};
} // namespace

// One frame's audio work with all 16 channels sounding: the update and the
// mixes of every channel.
static void BM_AudioMix16Channels(benchmark::State& state)
{
    AudioBench bench;
    for (const std::string& name : bench.m_Names)
        bench.m_pEngine->playSampleByName(name);
    const tFLOAT32 dt = 1.0f / 60.0f;
    for (auto _ : state)
    {
        bench.m_pEngine->update(dt);
        bench.m_pEngine->postUpdate(dt);
    }
    int playing = 0;
    for (tUINT32 i = 0; i < bench.m_pEngine->getNumChannels(); ++i)
        playing += bench.m_pEngine->getChannel(i)->isPlaying() ? 1 : 0;
    // The figure only means something with every channel sounding.
    state.counters["channels_playing"] = playing;
}
BENCHMARK(BM_AudioMix16Channels);

// Finding a sample by the short name a world plays it by.
static void BM_SampleLookup(benchmark::State& state)
{
    AudioBench bench;
    tUINT32 next = 0;
    std::vector<std::string> shortNames;
    for (tUINT32 i = 0; i < kChannels; ++i)
        shortNames.push_back("sample" + std::to_string(i));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(bench.m_pEngine->findSample(shortNames[next].c_str()));
        next = (next + 1) % kChannels;
    }
}
BENCHMARK(BM_SampleLookup);
