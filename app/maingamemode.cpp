#include "app/maingamemode.h"

#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "game/framerateaverager.h"
#include "game/scenario.h"
#include "graphics/graphics.h"
#include "input/inputmanager.h"
#include "platform/wintel32/pointerstate.h"

tavFrameRateAverager* g_pUpdateAverager = nullptr;
tavFrameRateAverager* g_pDrawAverager = nullptr;

void CMainGameMode::update(tFLOAT32 dt)
{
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
