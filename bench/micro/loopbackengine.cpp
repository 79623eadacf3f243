/*
 * Brings up the sound engine on a loopback device and mixes it on demand, one sixtieth of a second
 * at a time. The constructor creates the companions before the engine, and the destructor destroys
 * the engine first and then the companions in reverse. turn() updates the engine and renders into
 * the sample buffer that lastTurnPeak() scans.
 */
#include "loopbackengine.h"

#include "benchsupport.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "drivers/common/openal/openalsoundengine.h"
#include "drivers/wintel32/core/threading/wintel32threadmanager.h"

#include <algorithm>
#include <cstdlib>

CLoopbackEngine::CLoopbackEngine()
{
    tavBenchQuietLog();
    // The engine's audio thread needs the thread manager, made once for the process.
    static CTAVThreadManager* const s_pThreads = CDriverWintel32ThreadManager::create();
    (void)s_pThreads;
    CTAVHappening::create();
    CTAVManagementEngine::create();
    COpenALSettings settings;
    settings.m_pContext = m_Loopback.getContext();
    if (settings.m_pContext)
        m_pEngine = COpenALSoundEngine::create(settings);
}

CLoopbackEngine::~CLoopbackEngine()
{
    CTAVAudioEngine::destroy();
    CTAVManagementEngine::destroy();
    CTAVHappening::destroy();
}

bool CLoopbackEngine::isReady() const
{
    // Without a loopback context the engine pointer stays null, so it is tested before the cast.
    return m_pEngine && static_cast<COpenALSoundEngine*>(m_pEngine)->hasDevice();
}

void CLoopbackEngine::turn()
{
    const tFLOAT32 dt = 1.0f / kTurnsPerSecond;
    m_pEngine->update(dt);
    m_pEngine->postUpdate(dt);
    m_Loopback.render(m_Samples.data(), kFramesPerTurn);
}

tINT32 CLoopbackEngine::lastTurnPeak() const
{
    tINT32 peak = 0;
    // Each sample is widened before abs, so -32768 gives 32768, which 16 bits cannot hold.
    for (tINT16 sample : m_Samples)
        peak = std::max(peak, std::abs(static_cast<tINT32>(sample)));
    return peak;
}
