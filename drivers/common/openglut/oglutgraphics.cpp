#include "drivers/common/openglut/oglutgraphics.h"

#include "core/gamecode/gametimer.h"
#include "core/gamecode/systemmode.h"
#include "core/helpers/tavlog.h"
#include "core/platform/hwplatform.h"
#include "drivers/common/opengl/oglcallbacks.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>

#include <string>

namespace
{
const tINT32 kFullScreenOnlyPlatform = 2;

bool isFullScreenOnlyPlatform()
{
    return CHardwarePlatform::get()->getPlatformType() == kFullScreenOnlyPlatform;
}

// The X server repeats a held key as release and press pairs, which the
// held-key table would let through. GLUT drops a pair only while the key is
// still down when it reads the pair, so the last pair before a release that
// is already queued slips through as an extra press. Asked for detectable
// repeat, the server sends this client the repeated presses alone, which the
// held table drops, as on Windows. Neither changes the server's own setting.
void ignoreKeyRepeat()
{
    glutIgnoreKeyRepeat(1);
    Bool supported = False;
    if (Display* display = glXGetCurrentDisplay())
        XkbSetDetectableAutoRepeat(display, True, &supported);
    if (!supported)
        TAV_LOG(eLogWarn, "Held keys may repeat: the display has no detectable key repeat");
}

void openDisplay(const tavGraphicsEngineParams& params)
{
    // GLUT keeps the argument list: it must outlive the call and be writable.
    static std::string s_Title;
    static char* s_Argv[2];
    s_Title = params.getTitle();
    s_Argv[0] = &s_Title[0];
    s_Argv[1] = nullptr;
    int argc = 1;
    glutInit(&argc, s_Argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(params.width, params.height);
    glutInitWindowPosition(0, 0);

    if (!params.windowed || isFullScreenOnlyPlatform())
    {
        const char* mode = tavGlutGameModeString(params.width);
        glutGameModeString(mode);
        if (glutGameModeGet(GLUT_GAME_MODE_POSSIBLE) && glutEnterGameMode())
        {
            ignoreKeyRepeat();
            return;
        }
        // Without a picture the program could not be used or closed.
        TAV_LOG(eLogWarn, "The display cannot show the game mode %s; a window opens instead", mode);
    }
    glutCreateWindow(s_Title.c_str());
    glutCloseFunc(tavGlut::onWindowClose);
    if (!params.resizable)
        TAV_LOG(eLogWarn, "This platform does not support non-resizing windows");
    ignoreKeyRepeat();
}
} // namespace

const char* tavGlutGameModeString(tINT32 width)
{
    if (width == 800)
        return "800x600:24";
    if (width == 1024)
        return "1024x768:24";
    return "640x480:24";
}

COpenGLEngineGlut::COpenGLEngineGlut(const tavGraphicsEngineParams& params) : COpenGLEngine(params)
{
    openDisplay(params);
    initRenderState();
    tavGlut::registerGlutCallbacks();
}

COpenGLEngineGlut* COpenGLEngineGlut::existing()
{
    return dynamic_cast<COpenGLEngineGlut*>(CTAVGraphicsEngine::existing());
}

void COpenGLEngineGlut::showCursor(tINT32 show)
{
    glutSetCursor(show ? GLUT_CURSOR_RIGHT_ARROW : GLUT_CURSOR_NONE);
}

void COpenGLEngineGlut::hideCursor()
{
    showCursor(0);
}

void COpenGLEngineGlut::present()
{
    tavGLDevice().swapBuffers();
}

void COpenGLEngineGlut::idle()
{
    tavUpdateSystemMode(CGameTimer::get()->getDelta());
    if (!isRedrawDue())
        return;
    drawFrame();
    clearRedraw();
}

void COpenGLEngineGlut::drawFrame()
{
    beginFrame();
    tavDrawSystemMode();
    endFrame();
    present();
}

void COpenGLEngineGlut::runMainLoop()
{
    glutMainLoop();
}

void COpenGLEngineGlut::closeDown()
{
    COpenGLEngine::closeDown();
    glutIdleFunc(nullptr);
    // Whatever entered the game mode, the screen gets its own mode back.
    if (glutGameModeGet(GLUT_GAME_MODE_ACTIVE))
        glutLeaveGameMode();
}
