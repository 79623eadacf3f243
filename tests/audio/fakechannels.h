// Headless stand-ins for the driver: device channels whose state the test
// sets, and data sources that play on them. Free of the test framework, so
// the audio benchmarks use them too.
#pragma once

#include "audio/datasource.h"
#include "audio/soundengine.h"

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
