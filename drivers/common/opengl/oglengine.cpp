#include "drivers/common/opengl/oglengine.h"

#include "core/gamecode/gametimer.h"
#include "drivers/common/opengl/utils.h"

namespace
{
// One sum for the whole program, whichever engine is updated.
tFLOAT32 s_fRedrawAccumulator = 0.0f;
} // namespace

COpenGLEngine* COpenGLEngine::get()
{
    return dynamic_cast<COpenGLEngine*>(CTAVGraphicsEngine::get());
}

COpenGLEngine::COpenGLEngine(const tavGraphicsEngineParams& params) : CTAVGraphicsEngine(params) {}

void COpenGLEngine::advanceFrameTimer(tFLOAT32 dt)
{
    s_fRedrawAccumulator += dt;
    if (s_fRedrawAccumulator >= CGameTimer::get()->getMinStep())
    {
        m_iRedraw = 1;
        s_fRedrawAccumulator = 0.0f;
    }
}

void COpenGLEngine::prepareFrame()
{
    clearFrameBuffer();
    clearZBuffer();
    clear();
}

void COpenGLEngine::clear()
{
    GLbitfield mask = 0;
    if (getOption("std.clear_color") != 0)
    {
        mask |= GL_COLOR_BUFFER_BIT;
        if (m_PendingColorClear.applyIfDirty())
        {
            const tavColorRGB& colour = m_PendingColorClear.get();
            tavGLDevice().clearColor(colour.r, colour.g, colour.b, 1.0f);
        }
    }
    if (getOption("std.clear_zbuffer") != 0)
    {
        mask |= GL_DEPTH_BUFFER_BIT;
        if (m_PendingDepthClear.applyIfDirty())
            tavGLDevice().clearDepth(1.0);
    }
    CTAVGraphicsEngine::clear();
    tavGLClear(mask);
}

void COpenGLEngine::drawView()
{
    CTAVGraphicsEngine::drawView();
    flushAlphaSorted();
}
