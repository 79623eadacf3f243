#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"

#include "core/gamecode/gametimer.h"
#include "core/tavlib/singleton.h"

CTAVGraphicsEngine* CWin32OpenGLEngine::create(const tavGraphicsEngineParams& params)
{
    if (CTAVGraphicsEngine* engine = CTAVGraphicsEngine::existing())
    {
        TAV_WARN_RECREATE("CWin32OpenGLEngine");
        return engine;
    }
    CTAVGraphicsEngine* engine = CTAVGraphicsEngine::create(params, new CWin32OpenGLEngine(params));
    engine->init();
    return engine;
}

CWin32OpenGLEngine::CWin32OpenGLEngine(const tavGraphicsEngineParams& params)
    : COpenGLEngineGlut(params), m_TurnPacer(m_TurnClock, m_TurnSleeper), m_dLastTurn(0.0)
{
    m_TurnClock.reset();
}

void CWin32OpenGLEngine::idle()
{
    COpenGLEngineGlut::idle();
    tFLOAT64 now = m_TurnClock.getElapsed();
    tavPaceTurn(m_TurnPacer, now - m_dLastTurn);
    m_dLastTurn = now;
}

tFLOAT64 tavPaceTurn(CTurnPacer& pacer, tFLOAT64 sinceLastTurn)
{
    CGameTimer* timer = CGameTimer::get();
    tFLOAT32 step = timer->advance(sinceLastTurn);
    // Where the step follows the clock it is the time that passed, which sets
    // no length for a turn: those turns keep to the redraw interval instead of
    // spinning.
    tTimerMode mode = timer->getStepMode();
    bool followsClock = mode == eTimerScaledRealTime || mode == eTimerClamped;
    return pacer.endTurn(followsClock ? timer->getMinStep() : step);
}
