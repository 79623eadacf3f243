/*
 * Runs one frame of the game: update reads the input, hands it to the GUI and then steps the
 * engines, while draw renders the views. Both time themselves with global averagers that must be
 * set before the first frame. Input comes before the GUI, so that widgets react to the keys and
 * pointer of the same frame.
 */
#include "app/maingamemode.h"

#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "core/time/hightimer.h"
#include "game/framerateaverager.h"
#include "game/scenario.h"
#include "graphics/graphics.h"
#include "gui/gui.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"

tavFrameRateAverager* g_pUpdateAverager = nullptr;
tavFrameRateAverager* g_pDrawAverager = nullptr;

CMainGameMode::CMainGameMode() : m_pClock(CHighTimer::get()->createTimer()) {}

CMainGameMode::~CMainGameMode()
{
    delete m_pClock;
}

namespace
{
const tavInputKeyCode kFocusBackKey = 13;
const tavInputKeyCode kActivateKey = 32;

// Pointer, left button and the two focus keys, then the widgets' own turn:
// their handlers (worlds, menus) run here.
void updateGUI(tFLOAT32 dt)
{
    CTAVGUI* pGUI = CTAVGUI::get();
    CTAVInputManager* pInput = CTAVInputManager::get();
    tavPoint2i pointer;
    pointer.x = tavPointerState.m_iX;
    pointer.y = tavPointerState.m_iY;
    // Position before button, so that a press meets the widget under the pointer as it is now.
    pGUI->setPointerPosition(pointer);
    if (tavPointerState.m_bLeftHeld)
        pGUI->setPointerButtonDown();
    else
        pGUI->setPointerButtonUp();
    if (pInput->wasKeyPressed(kFocusBackKey))
        pGUI->focusPreviousWidget();
    if (pInput->wasKeyPressed(kActivateKey))
        pGUI->activateFocusWidget();
    pGUI->update(dt);
}
}

void CMainGameMode::update(tFLOAT32 dt)
{
    // Restarting the clock on the first frame keeps the set-up time out of the run time.
    if (m_iFrames++ == 0)
        m_pClock->reset();
    m_dRunTime = m_pClock->getElapsed();
    // Lives until the function returns, so the scenario changes at the end are timed too.
    tavFrameRateScope scope(*g_pUpdateAverager, dt);
    CTAVInputManager::get()->update(dt);
    CTAVAudioEngine::get()->update(dt);
    updatePointerState();
    updateGUI(dt);
    CTAVGameEngine::get()->update(dt);
    CTAVGraphicsEngine::get()->update(dt);
    CTAVAudioEngine::get()->postUpdate(dt);
    // Scenario changes come last, once every engine has seen this frame.
    CTAVScenarioManager::get()->update(dt);
}

void CMainGameMode::draw()
{
    g_pDrawAverager->beginTiming();
    CTAVGraphicsEngine::get()->renderViews();
    g_pDrawAverager->endTiming();
}
