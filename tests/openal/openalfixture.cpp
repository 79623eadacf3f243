/*
 * Runs the engine on openal-soft's wave writer and measures the WAV it leaves. configure() writes
 * the library's settings, startEngine() and stopEngine() bound the recording, and readRecording()
 * turns the file into samples that the measuring functions search by loudness and zero crossings.
 * The folder is shared by the whole process, so each configure() clears what the last recording
 * left there.
 */
#include "openalfixture.h"

#include "drivers/wintel32/core/threading/wintel32threadmanager.h"
#include "tests/support/tempfolder.h"

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <thread>

tINT32 tavCountThreads()
{
    tINT32 count = 0;
    DIR* pTasks = opendir("/proc/self/task");
    while (pTasks && readdir(pTasks))
        ++count;
    if (pTasks)
        closedir(pTasks);
    return count - 2; // "." and ".."
}

void tavTestSleepMs(tINT32 milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

tUINT32 tavRecordedSound::firstLoud(tINT16 threshold, tUINT32 from) const
{
    for (tUINT32 i = from; i < samples.size(); ++i)
    {
        if (samples[i] > threshold || samples[i] < -threshold)
            return i;
    }
    return static_cast<tUINT32>(samples.size());
}

// Counts down from one past the end, so the unsigned index never has to go below 0. A result of 0
// can also mean that nothing was loud; loudSeconds() tells the two apart through firstLoud().
tUINT32 tavRecordedSound::lastLoud(tINT16 threshold) const
{
    for (tUINT32 i = static_cast<tUINT32>(samples.size()); i > 0; --i)
    {
        if (samples[i - 1] > threshold || samples[i - 1] < -threshold)
            return i - 1;
    }
    return 0;
}

tFLOAT64 tavRecordedSound::loudSeconds(tINT16 threshold, tUINT32 from) const
{
    tUINT32 first = firstLoud(threshold, from);
    tUINT32 last = lastLoud(threshold);
    // Both ends count: loud samples 0 to 22049 at 22050 Hz give 22050 / 22050, one second. Quiet
    // stretches between them are included.
    return (first >= samples.size() || rate == 0 || last < first) ? 0.0 : tFLOAT64(last - first + 1) / rate;
}

tFLOAT64 tavRecordedSound::frequency(tINT16 threshold, tUINT32 from) const
{
    tUINT32 first = firstLoud(threshold, from);
    tUINT32 last = lastLoud(threshold);
    if (first >= last)
        return 0.0;
    tINT32 crossings = 0;
    for (tUINT32 i = first + 1; i <= last; ++i)
    {
        if ((samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    // A wave crosses zero twice a cycle, so 880 crossings in one second are 440 Hz.
    return crossings / 2.0 / (tFLOAT64(last - first) / rate);
}

std::vector<tUINT32> tavRecordedSound::soundingWindows(tINT16 threshold) const
{
    std::vector<tUINT32> windows;
    const tUINT32 size = rate / 100;
    // A rate under 100 makes size 0, and the check on it keeps the loop from standing still. A
    // last part shorter than a window is left out.
    for (tUINT32 start = 0; size && start + size <= samples.size(); start += size)
    {
        if (firstLoud(threshold, start) < start + size)
            windows.push_back(start);
    }
    return windows;
}

tFLOAT64 tavRecordedSound::soundingSeconds(tINT16 threshold) const
{
    return soundingWindows(threshold).size() / 100.0;
}

tFLOAT64 tavRecordedSound::soundingFrequency(tINT16 threshold) const
{
    // Only windows between two sounding ones: an edge window is part silence.
    const std::vector<tUINT32> windows = soundingWindows(threshold);
    const tUINT32 size = rate / 100;
    tINT32 crossings = 0;
    tINT32 counted = 0;
    for (size_t w = 1; w + 1 < windows.size(); ++w)
    {
        if (windows[w - 1] + size != windows[w] || windows[w] + size != windows[w + 1])
            continue;
        ++counted;
        for (tUINT32 i = windows[w]; i < windows[w] + size; ++i)
        {
            // For the last i the next sample lies in the following window, which the check above
            // has shown to be there.
            if ((samples[i] < 0) != (samples[i + 1] < 0))
                ++crossings;
        }
    }
    return counted ? crossings / 2.0 / (counted / 100.0) : 0.0;
}

void OpenALTest::SetUp()
{
    LogCaptureTest::SetUp();
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    CDriverWintel32ThreadManager::create();
    CTAVHappening::create();
    CTAVManagementEngine::create();
}

void OpenALTest::TearDown()
{
    // The engine goes first, while the managers created before it still exist, and the log capture
    // last, so that it hears the shutdown.
    stopEngine();
    CTAVManagementEngine::destroy();
    CTAVHappening::destroy();
    LogCaptureTest::TearDown();
}

namespace
{
// openal-soft reads its configuration once a process, so all tests of one
// process share it: the wave writer, into this folder's "out.wav".
const CTempFolder& processFolder()
{
    static const CTempFolder folder("tavopenal");
    return folder;
}
} // namespace

void OpenALTest::configure(const char* pDriver)
{
    const CTempFolder& shared = processFolder();
    std::ofstream conf(shared.host("alsoft.conf"));
    conf << "[general]\ndrivers=wave\n"
         << "channels=mono\nsample-type=int16\nfrequency=22050\n"
         << "[wave]\nfile=" << shared.host("out.wav") << "\n";
    // Closed now so that the text is written out before the library reads it.
    conf.close();
    setenv("ALSOFT_CONF", shared.host("alsoft.conf").c_str(), 1);
    // This variable would override the drivers line of the file.
    unsetenv("ALSOFT_DRIVERS");
    // Without a driver no device opens: a folder in the WAV file's place
    // keeps the wave writer from opening.
    std::error_code ignored;
    // An earlier configure() may have left a file or a folder of this name, and remove_all() takes
    // both.
    std::filesystem::remove_all(shared.host("out.wav"), ignored);
    if (!pDriver)
        std::filesystem::create_directory(shared.host("out.wav"));
}

CTAVAudioEngine* OpenALTest::startEngine()
{
    m_pEngine = COpenALSoundEngine::create(COpenALSettings());
    return m_pEngine;
}

tINT32 OpenALTest::countThreadsAtRest()
{
    startEngine();
    stopEngine();
    return tavCountThreads();
}

void OpenALTest::stopEngine()
{
    // The device closes with the engine, which finishes the WAV file.
    CTAVAudioEngine::destroy();
    m_pEngine = nullptr;
}

void OpenALTest::frame()
{
    tFLOAT32 dt = 0.01f;
    m_pEngine->update(dt);
    m_pEngine->postUpdate(dt);
}

tavRecordedSound OpenALTest::readRecording() const
{
    tavRecordedSound sound;
    std::string bytes = processFolder().readFile("out.wav");
    tavRiffChunkList* pChunks =
        tavParseRiffChunks(reinterpret_cast<const tUINT8*>(bytes.data()), tUINT32(bytes.size()), 1, 1);
    tavRiffChunk* pFormat = findRiffChunk(pChunks, eRiffChunkFmt);
    tavRiffChunk* pData = findRiffChunk(pChunks, eRiffChunkData);
    tavWaveFormat format;
    // Anything but 16-bit mono leaves the result empty with rate 0, for which the measures give 0.
    if (pFormat && pData && tavReadWaveFormat(*pFormat, format) && format.m_uBitsPerSample == 16 &&
        format.m_uChannels == 1)
    {
        sound.rate = format.m_uSamplesPerSec;
        sound.samples.resize(pData->m_uSize / 2);
        // Low byte first: 0x18 and 0xFC make 0xFC18, which as a signed 16-bit number is -1000.
        for (size_t i = 0; i < sound.samples.size(); ++i)
            sound.samples[i] = tINT16(pData->m_pData[2 * i] | (pData->m_pData[2 * i + 1] << 8));
    }
    freeRiffChunks(pChunks);
    return sound;
}
