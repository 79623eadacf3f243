/*
 * Sets up a scene with one cube and a camera steered by the mouse, and turns the cube while the
 * world says so. The world handles keys and drags; the cube registers itself with the graphics and
 * game engines and asks the world through isSpinning on each update. Angle and axis become a
 * matrix in rebuildTransform, which draw hands over with the cuboid.
 */
#include "worlds/other/cubespindemo.h"

#include "core/gamecode/gameengine.h"
#include "core/gamecode/gametimer.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfxcamera.h"
#include "graphics/graphics.h"
#include "graphics/texture_manager.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"

#include <cmath>

namespace
{
const tavInputKeyCode kSpinKey = 27;
const tavInputKeyCode kOutlineKey = 87;
const tINT32 kViews = 4;
// Ten pixels of drag move the camera by one unit.
const tFLOAT32 kDragScale = 0.1f;

// This frame's drag step, or none: the step is kept from the last drag, and
// reading it without a drag (a left button still held after a right drag
// ended) would move the camera on by itself.
void dragStep(tFLOAT32& dx, tFLOAT32& dy)
{
    dx = tavPointerState.m_bDragging ? static_cast<tFLOAT32>(tavPointerState.m_iDragStepX) : 0.0f;
    dy = tavPointerState.m_bDragging ? static_cast<tFLOAT32>(tavPointerState.m_iDragStepY) : 0.0f;
}

// With up at (0, 1, 0) and dy = 10 the point's y drops by 1.
tavPoint3f movedAlong(const tavPoint3f& point, const tavPoint3f& up, tFLOAT32 dy)
{
    return tavPoint3f{point.x - kDragScale * dy * up.x, point.y - kDragScale * dy * up.y,
                      point.z - kDragScale * dy * up.z};
}
} // namespace

void CCubeSpinDemoWorld::init()
{
    CTAVGraphicsEngine* graphics = CTAVGraphicsEngine::get();
    graphics->setPrimitiveMode(2);
    m_bSpinning = 0;
    m_pTexture = CTAVTextureManager::get()->loadTextureForScenario("game/cubeface");
    CTAVCamera camera;
    // The current camera is read first so that its remaining settings carry over; only eye and
    // target are replaced.
    graphics->getCamera(camera);
    camera.eye = tavPoint3f{0.0f, 0.0f, 75.0f};
    camera.target = tavPoint3f{0.0f, 0.0f, 0.0f};
    // The pointer is not kept: the constructor registers the cube with both engines. The texture
    // has to be loaded before this.
    new CCubeSpinObject(this, m_pTexture);
    graphics->setViewLayout(1, 1);
    for (tINT32 view = kViews - 1; view >= 0; --view)
        graphics->setViewCamera(static_cast<tUINT32>(view), camera);
}

void CCubeSpinDemoWorld::update(tFLOAT32 dt)
{
    CTAVInputManager* input = CTAVInputManager::get();
    CTAVGraphicsEngine* graphics = CTAVGraphicsEngine::get();
    if (input->wasKeyPressed(kSpinKey))
        m_bSpinning = m_bSpinning ? 0 : 1;
    else if (input->wasKeyPressed(kOutlineKey))
    {
        const tPrimitiveMode mode = graphics->getPrimitiveMode();
        // 3 - mode swaps 1 and 2; other modes are left as they are.
        if (mode == 1 || mode == 2)
            graphics->setPrimitiveMode(3 - mode);
    }
    tFLOAT32 dx = 0.0f, dy = 0.0f;
    dragStep(dx, dy);
    if (tavPointerState.m_bRightHeld)
    {
        CTAVCamera camera;
        graphics->getCamera(camera);
        // The up vector is taken before the eye moves. A drag of dx = 20 then adds 2 to the eye's
        // z.
        camera.eye = movedAlong(camera.eye, camera.getUpVector(), dy);
        camera.eye.z += kDragScale * dx;
        graphics->setCamera(camera);
    }
    if (tavPointerState.m_bLeftHeld)
    {
        CTAVCamera camera;
        // Read again, so that with both buttons held this builds on the eye moved just above.
        graphics->getCamera(camera);
        camera.target = movedAlong(camera.target, camera.getUpVector(), dy);
        camera.target.x += kDragScale * dx;
        graphics->setCamera(camera);
    }
}

// The world's address travels as the object's identifier and world() casts it back, so the world
// must outlive the cube.
CCubeSpinObject::CCubeSpinObject(const CCubeSpinDemoWorld* world, CTAVTexture* texture)
    : CGameObject(reinterpret_cast<tUINTPTR>(world)),
      m_pTexture(texture),
      m_Cuboid(tavPoint3f{-5.0f, -5.0f, -5.0f}, tavPoint3f{5.0f, 5.0f, 5.0f})
{
    m_Cuboid.setColor(tavColorRGBA(1.0f, 1.0f, 1.0f, 0.5f));
    m_Cuboid.setTexture(texture);
    const tFLOAT32 x = -0.2f, y = 1.7f, z = 0.9f;
    // Scales the axis to length 1: the squares add up to 3.74, so the factor is about 0.517.
    // rebuildTransform needs the finished axis, and registering comes last, when the cube is
    // complete.
    const tFLOAT32 scale = 1.0f / std::sqrt(x * x + y * y + z * z);
    m_Axis = tavPoint3f{x * scale, y * scale, z * scale};
    rebuildTransform();
    CTAVGraphicsEngine::get()->addScenarioObject(this);
    CTAVGameEngine::get()->addScenarioObject(this);
}

void CCubeSpinObject::release()
{
    CTAVGraphicsEngine::get()->removeScenarioObject(this);
    CTAVGameEngine::get()->removeScenarioObject(this);
}

void CCubeSpinObject::rebuildTransform()
{
    tavMatrix43 transform;
    transform.setRotationAxis(m_fAngle, m_Axis.x, m_Axis.y, m_Axis.z);
    setTransform(transform);
}

// Without spinning the last transform stays. Otherwise time gathers until it exceeds the timer's
// minimum step; the angle then grows by one step, however long dt was, and the count starts again
// from zero.
void CCubeSpinObject::update(tFLOAT32 dt)
{
    if (!world()->isSpinning())
        return;
    m_fTime += dt;
    const tFLOAT32 step = CGameTimer::get()->getMinStep();
    if (step < m_fTime)
    {
        m_fAngle += step;
        m_fTime = 0.0f;
    }
    rebuildTransform();
}

void CCubeSpinObject::draw()
{
    CTAVGraphicsEngine* graphics = CTAVGraphicsEngine::get();
    // The flat picture is issued first, with clip and transform reset so that no earlier drawing
    // shifts or cuts it; the cube follows.
    graphics->setProjection2D();
    CTAVDrawSurface* display = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    display->setClipRect(0, 0, 640, 480);
    display->resetTransform();
    display->setTexture(m_pTexture, 0);
    display->drawRect(tavPoint2i{10, 20}, tavPoint2i{300, 200});
    graphics->drawCuboid(m_Cuboid, m_Transform);
}
