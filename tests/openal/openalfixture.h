// openal-soft configured by the test: its wave-file writer records the mix
// into a WAV file of the test's own folder, which the test then measures.
#pragma once

#include "../audio/audiolog.h"
#include "../audio/hostfolder.h"
#include "audio/riff.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "drivers/common/openal/openalsoundengine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

tINT32 tavCountThreads();
void tavTestSleepMs(tINT32 milliseconds);

// What the written WAV holds.
struct tavRecordedSound
{
    std::vector<tINT16> samples;
    tUINT32 rate = 0;
    // Span of samples louder than the threshold, in seconds.
    tFLOAT64 loudSeconds(tINT16 threshold, tUINT32 from = 0) const;
    // Frequency from the zero crossings of the loud span.
    tFLOAT64 frequency(tINT16 threshold, tUINT32 from = 0) const;
    // First loud sample at or after from; samples.size() when none.
    tUINT32 firstLoud(tINT16 threshold, tUINT32 from = 0) const;
    tUINT32 lastLoud(tINT16 threshold) const;
    // Seconds of the 10 ms windows that hold a sample louder than the
    // threshold, and the frequency from the zero crossings inside them: the
    // gaps a loaded machine leaves in a stream count for neither.
    tFLOAT64 soundingSeconds(tINT16 threshold) const;
    tFLOAT64 soundingFrequency(tINT16 threshold) const;

private:
    // The first sample of every sounding window, windows of rate / 100 samples.
    std::vector<tUINT32> soundingWindows(tINT16 threshold) const;
};

class OpenALTest : public LogCaptureTest
{
protected:
    static int countLogged(const std::string& part) { return countHolding(captured(), part); }
    static bool logged(const std::string& part) { return countLogged(part) > 0; }

    void SetUp() override;
    void TearDown() override;

    // Sets up the wave writer ("wave"); without a driver name no device opens.
    void configure(const char* pDriver);
    CTAVAudioEngine* startEngine();
    // Threads with no engine, after a first round has let the libraries make
    // their own lasting threads.
    tINT32 countThreadsAtRest();
    void stopEngine();
    // Frames of the main thread, 10 ms apart, until the condition holds or
    // the time runs out; true when it held.
    template <class Condition> bool runFramesUntil(Condition condition, tFLOAT64 seconds = 5.0);
    void frame();
    tavRecordedSound readRecording() const;

    CAudioHostFolder m_Folder;
    CTAVAudioEngine* m_pEngine = nullptr;
};

template <class Condition> bool OpenALTest::runFramesUntil(Condition condition, tFLOAT64 seconds)
{
    for (tINT32 i = 0; i < tINT32(seconds * 100.0); ++i)
    {
        if (condition())
            return true;
        frame();
        tavTestSleepMs(10);
    }
    return condition();
}
