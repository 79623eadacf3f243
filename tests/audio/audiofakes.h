// Headless stand-ins for the driver: device channels whose state the test
// sets, and data sources that play on them.
#pragma once

#include "audio/datasource.h"
#include "audio/recording.h"
#include "audio/soundengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "audiolog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class CFakeDeviceChannel : public CAudioDeviceChannel
{
public:
    void pause() override { ++m_iPauses; }
    void resume() override { ++m_iResumes; }
    void stop() override { ++m_iStops; }
    bool isFinished() override { return m_bFinished; }

    bool m_bFinished = false;
    tINT32 m_iPauses = 0;
    tINT32 m_iResumes = 0;
    tINT32 m_iStops = 0;
};

// Plays on the fake device channel of the logical channel's index.
class CFakeSource : public CAudioDataSource
{
public:
    explicit CFakeSource(std::vector<CFakeDeviceChannel>& devices) : CAudioDataSource(0), m_Devices(devices) {}

    CAudioDeviceChannel* playOnChannel(CLogicalChannel* pChannel) override
    {
        CTAVAudioEngine* pEngine = CTAVAudioEngine::get();
        pEngine->computeMix(pEngine->getMix(pChannel), pChannel, 0.0f);
        return &m_Devices[pChannel->m_uIndex];
    }
    void update(tFLOAT32 dt) override { ++m_iUpdates; }

    tINT32 m_iUpdates = 0;

private:
    std::vector<CFakeDeviceChannel>& m_Devices;
};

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
