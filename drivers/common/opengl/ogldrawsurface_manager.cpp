/*
 * Draws surface quads and lines through the current graphics engine and makes the surfaces. A quad
 * goes through the base class first, then the surface's display matrix becomes the engine's
 * transform and the quad is drawn under it. Texture surfaces do the same inside a temporary
 * viewport of their target's size. The manager keeps one display and one working surface; others
 * are simply returned to the caller.
 */
#include "drivers/common/opengl/ogldrawsurface_manager.h"

#include "core/helpers/tavlog.h"
#include "drivers/common/opengl/oglengine.h"
#include "graphics/texture_manager.h"

namespace
{
// One display and one working surface per run.
void checkNoneKept(const CTAVDrawSurface* kept, const char* condition)
{
    if (kept && tavLog(tavLogGet(), eLogError, __FILE__, __LINE__, "%s", condition))
        tavHalt();
}

void drawQuadOnEngine(const tavMatrix43& transform, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2,
                      tINT32 y2, tINT32 x3, tINT32 y3)
{
    CTAVGraphicsEngine* engine = CTAVGraphicsEngine::get();
    engine->setTransform(transform);
    engine->drawQuad2DInt(x0, y0, x1, y1, x2, y2, x3, y3);
}
} // namespace

void CDriverOpenGLDrawSurface::lineTo(tINT32 x, tINT32 y)
{
    CTAVGraphicsEngine* engine = CTAVGraphicsEngine::get();
    engine->setTransform(m_DisplayTransform.Matrix);
    engine->drawLine2D(m_PenX, m_PenY, x, y);
    // Comes last because the draw above still needs the old pen; the next line then starts where
    // this one ended.
    moveTo(x, y);
}

void CDriverOpenGLDrawSurface::drawQuad(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3,
                                        tINT32 y3)
{
    CTAVDrawSurface::drawQuad(x0, y0, x1, y1, x2, y2, x3, y3);
    drawQuadOnEngine(m_DisplayTransform.Matrix, x0, y0, x1, y1, x2, y2, x3, y3);
}

void CDriverOpenGLTextureSurface::drawQuad(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2,
                                           tINT32 x3, tINT32 y3)
{
    CTAVDrawSurface::drawQuad(x0, y0, x1, y1, x2, y2, x3, y3);
    CTAVTexture* target = getTargetTexture();
    GLint viewport[4];
    tavGLDevice().getIntegerv(GL_VIEWPORT, viewport);
    tavGLDevice().viewport(0, 0, target->getWidth(), target->getHeight());
    drawQuadOnEngine(m_DisplayTransform.Matrix, x0, y0, x1, y1, x2, y2, x3, y3);
    // The engine gathers quads in a batch, so this one is drawn now, while the viewport is the
    // target's. Left in the batch, it would come out under the viewport restored below.
    CTAVGraphicsEngine::get()->flushQuadBatch();
    // Later screen drawing in the same projection keeps the view's viewport.
    tavGLDevice().viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    CTAVTextureManager::get()->bindTexture(target);
}

CTAVDrawSurfaceManager* CDriverOpenGLDrawSurfaceManager::create()
{
    // A manager installed earlier stays, whatever its type, so repeated calls make no second one.
    if (existing())
        return existing();
    return install(new CDriverOpenGLDrawSurfaceManager());
}

CTAVDrawSurface* CDriverOpenGLDrawSurfaceManager::createDrawSurface(tINT32 width, tINT32 height)
{
    return new CDriverOpenGLDrawSurface(width, height);
}

CTAVDrawSurface* CDriverOpenGLDrawSurfaceManager::createDisplaySurface(tINT32 width, tINT32 height)
{
    // Checked before the new surface is made; the condition text is what the log shows.
    checkNoneKept(getDisplaySurface(), "m_pDisplay==NULL");
    return keepDisplaySurface(new CDriverOpenGLDrawSurface(width, height));
}

CTAVDrawSurface* CDriverOpenGLDrawSurfaceManager::createWorkingSurface(tINT32 width, tINT32 height)
{
    checkNoneKept(getWorkingSurface(), "m_pWorking==NULL");
    return keepWorkingSurface(new CDriverOpenGLDrawSurface(width, height));
}

CTAVTextureSurface* CDriverOpenGLDrawSurfaceManager::createTextureSurface(tINT32 width, tINT32 height)
{
    return new CDriverOpenGLTextureSurface(width, height);
}
