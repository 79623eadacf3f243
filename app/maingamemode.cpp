#include "app/maingamemode.h"

#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "core/time/hightimer.h"
#include "game/framerateaverager.h"
#include "game/scenario.h"
#include "graphics/graphics.h"
#include "input/inputmanager.h"
#include "platform/wintel32/pointerstate.h"

tavFrameRateAverager* g_pUpdateAverager = nullptr;
tavFrameRateAverager* g_pDrawAverager = nullptr;

CMainGameMode::CMainGameMode() : m_pClock(CHighTimer::get()->createTimer()) {}

CMainGameMode::~CMainGameMode()
{
    delete m_pClock;
}

void CMainGameMode::update(tFLOAT32 dt)
{
    if (m_iFrames++ == 0)
        m_pClock->reset();
    m_dRunTime = m_pClock->getElapsed();
    tavFrameRateScope scope(*g_pUpdateAverager, dt);
    CTAVInputManager::get()->update(dt);
    CTAVAudioEngine::get()->update(dt);
    updatePointerState();
    // Scenario changes come last, once every engine has seen this frame.
    CTAVGameEngine::get()->update(dt);
    CTAVGraphicsEngine::get()->update(dt);
    CTAVAudioEngine::get()->postUpdate(dt);
    CTAVScenarioManager::get()->update(dt);
}

void CMainGameMode::draw()
{
    g_pDrawAverager->beginTiming();
    CTAVGraphicsEngine::get()->renderViews();
    g_pDrawAverager->endTiming();
}
