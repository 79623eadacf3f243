#include "drivers/common/opengl/oglcallbacks.h"

#include "core/helpers/tavlog.h"
#include "drivers/common/openglut/oglutgraphics.h"
#include "graphics/drawsurface_manager.h"

#include <GL/freeglut.h>

#include <cstring>

namespace
{
const tINT32 kHeldKeyCount = 256;
tINT32 s_HeldKeys[kHeldKeyCount];

void keyEvent(tINT32 entry, tavInputKeyCode code, tINT32 down)
{
    CTAVInputManager* input = CTAVInputManager::get();
    if (down)
    {
        if (s_HeldKeys[entry])
            return;
        input->keyDown(code);
    }
    else
    {
        input->keyUp(code);
    }
    s_HeldKeys[entry] = down;
}

// freeglut reports Num Lock, Begin, Delete and the Shift, Ctrl, Alt and Super
// keys as special keys 109-119, which a Windows GLUT never does. Passed on,
// they would hold the table entries of 'm' to 'w' (Alt held would swallow
// 't') and reach the input manager as codes that mean nothing there.
bool isFreeglutOnlyKey(int key)
{
    return key >= GLUT_KEY_NUM_LOCK && key <= GLUT_KEY_SUPER_R;
}

// Window pixels become display-surface pixels, which is what the GUI and the
// worlds work in; without a display surface they stay window pixels.
void movePointer(CTAVInputManager* input, int x, int y)
{
    CTAVDrawSurfaceManager* surfaces = CTAVDrawSurfaceManager::existing();
    CTAVDrawSurface* display = surfaces ? surfaces->getDisplaySurface() : nullptr;
    if (display)
    {
        x = display->screenToSurfaceX(x);
        y = display->screenToSurfaceY(y);
    }
    input->setPointerPosition(x, y);
}

// GLUT numbers the middle button 1 and the right 2; the engine the other way.
tINT32 engineButton(int glutButton)
{
    switch (glutButton)
    {
    case GLUT_LEFT_BUTTON:
        return 0;
    case GLUT_MIDDLE_BUTTON:
        return 2;
    case GLUT_RIGHT_BUTTON:
        return 1;
    default:
        return -1;
    }
}
}

namespace tavGlut
{
tavInputKeyCode translateKey(tUINT8 key)
{
    if (key >= 'a' && key <= 'z')
        return key - 32;
    if (key >= 1 && key <= 12)
        return key + 149;
    return key;
}

tavInputKeyCode translateSpecialKey(tINT32 key)
{
    TAV_ASSERT(key<256); // written tight: the halt message quotes it
    if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12)
        return key + 149;
    switch (key)
    {
    case GLUT_KEY_LEFT:
        return 160;
    case GLUT_KEY_UP:
        return 162;
    case GLUT_KEY_RIGHT:
        return 161;
    case GLUT_KEY_DOWN:
        return 163;
    case GLUT_KEY_PAGE_UP:
        return 105;
    case GLUT_KEY_PAGE_DOWN:
        return 106;
    case GLUT_KEY_HOME:
        return 103;
    case GLUT_KEY_END:
        return 104;
    default:
        return key;
    }
}

void onKeyDown(unsigned char key, int x, int y)
{
    keyEvent(key, translateKey(key), 1);
}

void onKeyUp(unsigned char key, int x, int y)
{
    keyEvent(key, translateKey(key), 0);
}

void onSpecialKeyDown(int key, int x, int y)
{
    if (!isFreeglutOnlyKey(key))
        keyEvent(key, translateSpecialKey(key), 1);
}

void onSpecialKeyUp(int key, int x, int y)
{
    if (!isFreeglutOnlyKey(key))
        keyEvent(key, translateSpecialKey(key), 0);
}

void onMouseButton(int button, int state, int x, int y)
{
    CTAVInputManager* input = CTAVInputManager::get();
    movePointer(input, x, y);
    tINT32 engine = engineButton(button);
    if (engine >= 0)
        input->setMouseButton(engine, state == GLUT_DOWN ? 1 : 0);
}

void onMouseMotion(int x, int y)
{
    movePointer(CTAVInputManager::get(), x, y);
}

void onDisplay()
{
    if (COpenGLEngineGlut* engine = COpenGLEngineGlut::existing())
        engine->drawFrame();
}

void onIdle()
{
    if (COpenGLEngineGlut* engine = COpenGLEngineGlut::existing())
        engine->idle();
}

void onReshape(int width, int height)
{
    COpenGLEngineGlut* engine = COpenGLEngineGlut::existing();
    if (!engine)
        return;
    engine->setScreenSize(width, height);
    engine->updateViews();
    onDisplay();
}

void onWindowClose()
{
    if (COpenGLEngineGlut* engine = COpenGLEngineGlut::existing())
        engine->closeDown();
}

void registerGlutCallbacks()
{
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyDown);
    glutSpecialFunc(onSpecialKeyDown);
    glutKeyboardUpFunc(onKeyUp);
    glutSpecialUpFunc(onSpecialKeyUp);
    glutMouseFunc(onMouseButton);
    glutMotionFunc(onMouseMotion);
    glutPassiveMotionFunc(onMouseMotion);
}

void resetHeldKeys()
{
    std::memset(s_HeldKeys, 0, sizeof(s_HeldKeys));
}
}
