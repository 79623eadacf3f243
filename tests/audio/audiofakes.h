// The audio tests' fixture: a plain engine on the fake device channels of
// fakechannels.h, and a recorder of channel events.
#pragma once

#include "audio/recording.h"
#include "audio/soundengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "audiolog.h"
#include "fakechannels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Records the channel events it hears.
class CEventRecorder : public tavAudioLogicalChannelCallbackHandler
{
public:
    tINT32 onStop(CLogicalChannel*) override { return note("stop"); }
    tINT32 onKill(CLogicalChannel*) override { return note("kill"); }
    tINT32 onPause(CLogicalChannel*) override { return note("pause"); }
    tINT32 onResume(CLogicalChannel*) override { return note("resume"); }

    std::vector<std::string> m_Events;

private:
    tINT32 note(const char* pEvent)
    {
        m_Events.push_back(pEvent);
        return 1;
    }
};

// A plain engine with its two companions, and 16 fake device channels.
class AudioEngineTest : public LogCaptureTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static bool logged(const std::string& part) { return countLogged(part) > 0; }
    static int countLogged(const std::string& part) { return countHolding(captured(), part); }

    CFakeSource* addSource(const std::string& name);
    // One frame of the main thread: update, then the mixes.
    void frame(tFLOAT32 dt = 1.0f / 60.0f);

    std::vector<CFakeDeviceChannel> m_Devices = std::vector<CFakeDeviceChannel>(16);
    // Outlives the engine, which may still call it while it shuts down.
    CEventRecorder m_Recorder;
    CTAVAudioEngine* m_pEngine = nullptr;
};
