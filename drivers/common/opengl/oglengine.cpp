/*
 * Drives the device for the engine's frames: clearing, fog, lights, the 2D and 3D projections,
 * alpha-sorted drawing and frame capture. Many settings are held as states with a dirty mark and
 * are sent when that mark is set, so an unchanged setting costs no device call and markDirty
 * forces a resend. The two projections share one cached state, so switching to either makes the
 * next request for the other set up the device again. After setting up, both read the matrices
 * back for the base class. Batched quads have to be flushed before a 3D projection or a capture.
 */
#include "drivers/common/opengl/oglengine.h"

#include "core/gamecode/gametimer.h"
#include "drivers/common/opengl/ogldrawsurface_manager.h"
#include "drivers/common/opengl/oglmatrix.h"
#include "graphics/texture.h"

#include <GL/glu.h>

#include <algorithm>

namespace
{
// One sum for the whole program, whichever engine is updated.
tFLOAT32 s_fRedrawAccumulator = 0.0f;

// Cull mode 0 back, 1 front, 2 none, 3 both.
const GLenum kCullFaces[4] = {GL_BACK, GL_FRONT, 0, GL_FRONT_AND_BACK};
} // namespace

COpenGLEngine* COpenGLEngine::get()
{
    // Null when there is no engine or the current one is of another type.
    return dynamic_cast<COpenGLEngine*>(CTAVGraphicsEngine::get());
}

COpenGLEngine::COpenGLEngine(const tavGraphicsEngineParams& params)
    : CTAVGraphicsEngine(params), m_pQuadBatch(new CTAVQuadBatch())
{
    for (tavGLBlendFactors& pair : m_BlendTable)
        pair = tavGLBlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

COpenGLEngine::~COpenGLEngine()
{
    delete m_pQuadBatch;
}

void COpenGLEngine::init()
{
    CDriverOpenGLDrawSurfaceManager::create();
    CTAVGraphicsEngine::init();
    // Fills the table again, so factors changed between construction and this call are lost.
    for (tavGLBlendFactors& pair : m_BlendTable)
        pair = tavGLBlendFactors{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void COpenGLEngine::advanceFrameTimer(tFLOAT32 dt)
{
    s_fRedrawAccumulator += dt;
    // The sum restarts at zero and the excess is dropped. With a minimum step of 0.02, two updates
    // of 0.015 reach 0.03: the second asks for a redraw, and the spare 0.01 is not carried over.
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
        // Asked only when colour clearing is on, so a colour changed while it is off stays pending
        // until it is turned on. It must reach the device before the clear at the end, which uses
        // the colour then set.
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

void COpenGLEngine::preDrawView()
{
    CTAVGraphicsEngine::preDrawView();
    applyFog();
    applyLights();
}

void COpenGLEngine::applyFog()
{
    // Fog is one state: a change to any part sends the whole set again. Linear fog uses start and
    // end, exponential fog uses density, and the device ignores the rest.
    if (!m_Fog.applyIfDirty())
        return;
    const tavFogging& fog = m_Fog.get();
    if (!fog.enabled)
    {
        tavGLDisable(GL_FOG);
        return;
    }
    tavGLEnable(GL_FOG);
    tavGLDevice().fogi(GL_FOG_MODE, fog.linear ? GL_LINEAR : GL_EXP);
    const GLfloat colour[4] = {fog.red, fog.green, fog.blue, fog.alpha};
    tavGLDevice().fogfv(GL_FOG_COLOR, colour);
    tavGLDevice().hint(GL_FOG_HINT, GL_DONT_CARE);
    tavGLDevice().fogf(GL_FOG_START, fog.start);
    tavGLDevice().fogf(GL_FOG_END, fog.end);
    tavGLDevice().fogf(GL_FOG_DENSITY, fog.density);
}

void COpenGLEngine::applyLights()
{
    // Lights beyond the number the engine supports are skipped; light 2 of the list is GL_LIGHT0 +
    // 2.
    tINT32 count = std::min(static_cast<tINT32>(m_Lights.size()), getNumLights());
    for (tINT32 i = 0; i < count; ++i)
    {
        CTAVLight& light = *m_Lights[i];
        GLenum id = GL_LIGHT0 + i;
        bool ambient = light.m_Type.get() == CTAVLight::eAmbient;
        const tavColorRGB& colour = light.m_Color.get();
        const GLfloat ambientColour[4] = {colour.r, colour.g, colour.b, 1.0f};
        // The colour is sent on a change of type too, because a colour set while the light was not
        // ambient had its mark cleared below without being sent. applyIfDirty stands first in the
        // condition so that the mark is cleared for either kind.
        if (light.m_Type.applyIfDirty() && ambient)
            tavGLDevice().lightfv(id, GL_AMBIENT, ambientColour);
        if (light.m_Position.applyIfDirty())
        {
            const tavPoint3f& p = light.m_Position.get();
            // A fourth component of 0 makes this a direction, not a place. GL transforms it by the
            // model-view matrix in force at the call.
            const GLfloat position[4] = {p.x, p.y, p.z, 0.0f};
            tavGLDevice().lightfv(id, GL_POSITION, position);
        }
        if (light.m_Color.applyIfDirty() && ambient)
            tavGLDevice().lightfv(id, GL_AMBIENT, ambientColour);
        if (light.m_Enabled.applyIfDirty())
        {
            if (light.m_Enabled.get())
                tavGLEnable(id);
            else
                tavGLDisable(id);
        }
    }
}

void COpenGLEngine::drawView()
{
    CTAVGraphicsEngine::drawView();
    // Comes after the view's other drawing, so that blended surfaces mix with what is already
    // behind them.
    flushAlphaSorted();
}

void COpenGLEngine::setScreenSize(tINT32 width, tINT32 height)
{
    CTAVGraphicsEngine::setScreenSize(width, height);
    // The projection's value does not change with the window, so without the mark the next request
    // would be skipped and the old size kept.
    tavGLCache().projection.markDirty();
    tavGLCache().clipRect.markDirty();
}

void COpenGLEngine::getDisplaySize(tINT32& width, tINT32& height) const
{
    const CTAVDrawSurface* display = getDisplaySurface();
    width = display ? display->getWidth() : m_iScreenWidth;
    height = display ? display->getHeight() : m_iScreenHeight;
}

const tavGLBlendFactors& COpenGLEngine::blendFactors() const
{
    // Modes outside 0 to 2 take the nearest entry: -1 uses 0 and 7 uses 2.
    return m_BlendTable[std::clamp(m_iBlendMode, 0, 2)];
}

void COpenGLEngine::setProjection2D()
{
    if (!tavGLCache().projection.setAndApply(eProjection2D))
        return;
    // Whoever asked, the render mode now matches the device.
    m_RenderMode.assign(2);
    m_RenderMode.clearDirty();
    m_MatrixMode.setAndApply(GL_PROJECTION);
    tavGLDevice().loadIdentity();
    const tavViewport& view = m_Views[viewIndex()].get();
    tavGLDevice().viewport(view.x, view.y, view.width, view.height);
    tINT32 displayWidth = 0;
    tINT32 displayHeight = 0;
    getDisplaySize(displayWidth, displayHeight);
    // Bottom is the larger value, so y grows downwards. With a view at 0, 0 of 1600 by 1200 and a
    // display surface of 800 by 600, one surface pixel covers two by two window pixels.
    tavGLDevice().ortho(view.x, displayWidth, displayHeight, view.y, -1.0, 1.0);
    m_MatrixMode.setAndApply(GL_MODELVIEW);
    tavGLDevice().loadIdentity();
    // The device matrix is now the identity, whatever the overlay state holds.
    m_OverlayMatrix.markDirty();
    getModelViewMatrix();
    getProjectionMatrix();
    updateCombinedMatrix();
}

void COpenGLEngine::setProjection3D()
{
    tavStateTemplate<tavViewport>& viewState = m_Views[viewIndex()];
    // A view with no camera of its own uses the last one.
    tavStateTemplate<CTAVCamera>& cameraState = m_ViewCamera[std::min<size_t>(viewIndex(), m_ViewCamera.size() - 1)];
    tavGLCache().projection.assign(eProjection3D);
    // A camera or view changed since the last 3D projection sets it again.
    if (viewState.isDirty() || cameraState.isDirty())
        tavGLCache().projection.markDirty();
    if (!tavGLCache().projection.applyIfDirty())
        return;
    // Quads gathered for the screen are drawn before their projection goes.
    m_pQuadBatch->flush();
    m_RenderMode.assign(1);
    m_RenderMode.clearDirty();
    const tavViewport& view = viewState.get();
    m_CurrentCamera = cameraState.get();
    tavPoint3f up = m_CurrentCamera.getUpVector();
    m_MatrixMode.setAndApply(GL_PROJECTION);
    tavGLDevice().loadIdentity();
    tavGLDevice().viewport(view.x, view.y, view.width, view.height);
    // The cast keeps the fraction: 800 by 600 gives 1.33, where integer division would give 1. A
    // view of height 0 gets 1 instead of a division by zero.
    GLdouble aspect = view.height ? static_cast<GLdouble>(view.width) / view.height : 1.0;
    tavGLDevice().perspective(m_CurrentCamera.fov, aspect, m_CurrentCamera.zNear, m_CurrentCamera.zFar);
    m_MatrixMode.setAndApply(GL_MODELVIEW);
    tavGLDevice().loadIdentity();
    const CTAVCamera& c = m_CurrentCamera;
    tavGLDevice().lookAt(c.eye.x, c.eye.y, c.eye.z, c.target.x, c.target.y, c.target.z, up.x, up.y, up.z);
    m_OverlayMatrix.markDirty();
    getModelViewMatrix();
    getProjectionMatrix();
    updateCombinedMatrix();
    // Cleared only here, once both have been used. The 2D projection leaves these marks alone, so
    // a camera moved during overlay drawing is still noticed by the next 3D request.
    viewState.clearDirty();
    cameraState.clearDirty();
}

void COpenGLEngine::getModelViewMatrix()
{
    // Despite the name, this fetches from the device and stores in the engine. A device that gives
    // no answer leaves the buffer as it was, and that older content is what gets stored.
    tavGLDevice().getFloatv(GL_MODELVIEW_MATRIX, m_ModelViewReadBack);
    tavMatrix44 matrix;
    std::copy(m_ModelViewReadBack, m_ModelViewReadBack + 16, matrix.m);
    setModelViewMatrix(matrix);
}

void COpenGLEngine::getProjectionMatrix()
{
    tavGLDevice().getFloatv(GL_PROJECTION_MATRIX, m_ProjectionReadBack);
    tavMatrix44 matrix;
    std::copy(m_ProjectionReadBack, m_ProjectionReadBack + 16, matrix.m);
    setProjectionMatrix(matrix);
}

void COpenGLEngine::setCullMode(tINT32 mode)
{
    CTAVGraphicsEngine::setCullMode(mode);
    // Only the table lookup is clamped; the base class received the mode as given.
    tavGLCache().cullFace.setAndApply(kCullFaces[std::clamp(mode, 0, 3)]);
    // No face is ever chosen on the device, so culling stays off and every
    // face is drawn; the capability set keeps saying so.
    tavGLDisable(GL_CULL_FACE);
}

void COpenGLEngine::setDrawBuffer(tINT32 which)
{
    // Values other than 0 and 1 leave the draw buffer as it is.
    if (which == 0)
        tavGLDevice().drawBuffer(GL_BACK);
    else if (which == 1)
        tavGLDevice().drawBuffer(GL_AUX0);
}

void COpenGLEngine::setColorMask(bool red, bool green, bool blue, bool alpha)
{
    tavGLDevice().colorMask(red, green, blue, alpha);
}

void COpenGLEngine::captureFrame(CTAVTexture* texture)
{
    // Gathered drawing has to reach the frame buffer first, or it would be missing from the pixels
    // read.
    flushBatches();
    tavImageData image;
    if (!texture || !texture->getImage(image))
        return;
    // Only the window's pixels are defined: a texture larger than the
    // window keeps what it held beyond them.
    GLsizei width = std::min<GLsizei>(image.iWidth, std::max(m_iScreenWidth, 0));
    GLsizei height = std::min<GLsizei>(image.iHeight, std::max(m_iScreenHeight, 0));
    // Rows are packed without padding: five RGB pixels take 15 bytes, where GL's default alignment
    // of 4 would make it 16. The row length below spaces rows by the image's width, so an
    // 800-pixel read into a 1024-pixel image skips 224 pixels after each row.
    tavGLDevice().pixelStorei(GL_PACK_ALIGNMENT, 1);
    tavGLDevice().pixelStorei(GL_PACK_ROW_LENGTH, image.iWidth);
    if (width > 0 && height > 0)
        tavGLDevice().readPixels(0, 0, width, height, image.iFormat == tavImageData::eRGBA ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                     image.pPixels);
    tavGLDevice().pixelStorei(GL_PACK_ROW_LENGTH, 0);
    // GL delivers the bottom row first.
    image.flipRows();
    texture->upload(image.pPixels);
}

void COpenGLEngine::flushAlphaSorted()
{
    if (m_pAlphaQueue->isEmpty())
        return;
    // The current colour is not among the attributes pushed below, so it is kept here and set
    // again at the end.
    tavColorRGBA colour = m_Color.get();
    tavGLPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT);
    tavGLEnable(GL_ALPHA_TEST);
    tavGLDevice().alphaFunc(GL_GREATER, 0.1f);
    // Blended surfaces are still tested against depth but do not write it, so they cannot hide one
    // another. The pop restores the mask; with writing left off, a later depth clear would do
    // nothing.
    tavGLDevice().depthMask(GL_FALSE);
    tavGLDisable(GL_CULL_FACE);
    CTAVGraphicsEngine::flushAlphaSorted();
    tavGLPopAttrib();
    setColor(colour);
}

void COpenGLEngine::initRenderState()
{
    tavGLEnable(GL_DEPTH_TEST);
    tavGLDisable(GL_ALPHA_TEST);
    // Equal depth passes, so something drawn again at the same depth still shows.
    tavGLDevice().depthFunc(GL_LEQUAL);
    tavGLDevice().hint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    tavGLDevice().hint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    tavGLDevice().hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    tavGLDevice().hint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
    tavGLDisable(GL_BLEND);
    tavGLCache().shadeModel.setAndApply(GL_SMOOTH);
    tavGLEnable(GL_TEXTURE_2D);
    // With lighting on, this lets the current colour act as the material's.
    tavGLEnable(GL_COLOR_MATERIAL);
    tavGLEnable(GL_LIGHTING);
    setCullMode(0);
    tavGLClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void COpenGLEngine::closeDown()
{
    // The handler is told before anything is released; the release follows with or without a
    // handler.
    if (m_pCallbackHandler)
        m_pCallbackHandler->onClose();
    release();
}
