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

void CWin32OpenGLEngine::idle()
{
    tavTimeOfDay turnStart;
    tavGetTimeOfDay(turnStart);
    COpenGLEngineGlut::idle();
    tavPaceTurn(turnStart);
}

tFLOAT64 tavPaceTurn(const tavTimeOfDay& turnStart)
{
    tavTimeOfDay turnEnd;
    tavGetTimeOfDay(turnEnd);
    tFLOAT64 elapsed = turnEnd.secondsSince(turnStart);
    tFLOAT64 wait = CGameTimer::get()->advance(elapsed) - elapsed;
    if (wait > 0.0)
        tavSleep(static_cast<tFLOAT32>(wait));
    return wait;
}
