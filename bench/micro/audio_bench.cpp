#include "benchsupport.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "filesystem/filesys.h"
#include "loopbackengine.h"
#include "realtimemeter.h"
#include "tests/audio/fakechannels.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
const tUINT32 kChannels = 16;

// The plain engine with its two companions and one fake sample per channel,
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

// The first sounds of the folder in name order, at most the count.
std::vector<std::string> soundNames(const std::string& folder, tUINT32 count)
{
    const std::string extension = ".dat.wav";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        const std::string file = entry.path().filename().string();
        const size_t stem = file.size() - std::min(file.size(), extension.size());
        if (stem > 0 && file.compare(stem, extension.size(), extension) == 0)
            names.push_back(file.substr(0, stem));
    }
    std::sort(names.begin(), names.end());
    names.resize(std::min<size_t>(names.size(), count));
    return names;
}
} // namespace

// Sixteen of world 2's generated sounds (16-bit mono, 22050 Hz), each looping
// on a channel of its own at its own pitch and gain, mixed by openal-soft into
// 44.1 kHz stereo. One iteration is one game turn of 1/60 s: the engine's
// update and mix, then the turn's 735 frames rendered. Every run, the smoke
// run too, makes the same ten seconds of sound (600 turns, a few hundred
// milliseconds of work).
static void BM_AudioMix16Channels(benchmark::State& state)
{
    tavBenchSetUpFileSystem();
    const std::string folder = std::filesystem::absolute("audio2").string();
    if (!std::filesystem::is_directory(folder) || !CTAVFileSystem::get()->mountDevice(folder, "/audio", true))
    {
        state.SkipWithError("no audio2 folder: run in the generated asset tree (build/assets)");
        return;
    }
    {
        CLoopbackEngine bench;
        if (!bench.isReady())
        {
            state.SkipWithError("no loopback device: the OpenAL library lacks ALC_SOFT_loopback");
            return;
        }
        CTAVAudioEngine* pEngine = bench.getEngine();
        const std::vector<std::string> names = soundNames(folder, kChannels);
        for (tUINT32 i = 0; i < names.size(); ++i)
        {
            tavAudioPlayParams params;
            params.m_bLoop = 1;
            // Pitches from 0.7 to 1.45 and gains from 1.0 down to 0.4: no two
            // channels resample alike.
            params.m_fPitch = 0.7f + 0.05f * i;
            params.m_fGain = 1.0f - 0.04f * i;
            pEngine->playSampleAtOrigin(pEngine->loadSample("/audio/" + names[i], 0), nullptr, &params);
        }
        CRealTimeMeter meter;
        for (auto _ : state)
            bench.turn();
        meter.report(state, static_cast<tFLOAT64>(state.iterations()) / CLoopbackEngine::kTurnsPerSecond);

        int playing = 0;
        for (tUINT32 i = 0; i < pEngine->getNumChannels(); ++i)
            playing += pEngine->getChannel(i)->isPlaying() ? 1 : 0;
        // The figure only means something with every channel sounding to the end.
        state.counters["channels_playing"] = playing;
        state.counters["last_turn_peak"] = bench.lastTurnPeak();
        if (playing != static_cast<int>(kChannels) || bench.lastTurnPeak() == 0)
            state.SkipWithError("not every channel sounded to the end");
    }
    CTAVFileSystem::get()->umount("/audio");
}
BENCHMARK(BM_AudioMix16Channels)->Iterations(CLoopbackEngine::kTurnsOfTenSeconds);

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
