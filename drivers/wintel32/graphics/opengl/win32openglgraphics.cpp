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
    : COpenGLEngineGlut(params), m_TurnPacer(m_TurnClock, m_TurnSleeper)
{
    m_TurnClock.reset();
}

void CWin32OpenGLEngine::idle()
{
    tFLOAT64 turnStart = m_TurnClock.getElapsed();
    COpenGLEngineGlut::idle();
    tavPaceTurn(m_TurnPacer, m_TurnClock.getElapsed() - turnStart);
}

tFLOAT64 tavPaceTurn(CTurnPacer& pacer, tFLOAT64 workSeconds)
{
    return pacer.endTurn(CGameTimer::get()->advance(workSeconds));
}
