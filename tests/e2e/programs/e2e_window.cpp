// A window of the engine for the end-to-end tests. It paces at the game
// timer's 60 Hz, reports every input edge on standard output with its frame,
// and shows what is held: green while 'A' is held, blue while the left button
// is, grey otherwise. Closing the window reports the frame timing and ends
// with status 0.
#include "core/gamecode/gametimer.h"
#include "drivers/common/opengl/oglcallbacks.h"
#include "drivers/common/openglut/oglutgraphics.h"
#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"
#include "drivers/wintel32/input/wintel32inputmanager.h"
#include "platform/wintel32/debugoutput.h"
#include "platform/wintel32/hwplatformwintel32.h"

#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
const tINT32 kMouseButtons = 3;

tINT32 s_Frames = 0;
std::chrono::steady_clock::time_point s_FirstFrame;
std::chrono::steady_clock::time_point s_LastFrame;

void reportEdges(CTAVInputManager* input)
{
    for (tINT32 code = 0; code < 256; ++code)
    {
        if (input->wasKeyPressed(code))
            std::printf("frame %d key %d pressed\n", s_Frames, code);
        if (input->wasKeyReleased(code))
            std::printf("frame %d key %d released\n", s_Frames, code);
    }
    for (tINT32 button = 0; button < kMouseButtons; ++button)
    {
        if (input->wasMouseButtonPressed(button))
            std::printf("frame %d button %d pressed at %d %d\n", s_Frames, button, input->getPointerX(),
                        input->getPointerY());
        if (input->wasMouseButtonReleased(button))
            std::printf("frame %d button %d released\n", s_Frames, button);
    }
    std::fflush(stdout);
}

void draw()
{
    CTAVInputManager* input = CTAVInputManager::get();
    if (input->isKeyHeld('A'))
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    else if (input->isMouseButtonHeld(0))
        glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    else
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

void idle()
{
    tavTimeOfDay turnStart;
    tavGetTimeOfDay(turnStart);
    s_LastFrame = std::chrono::steady_clock::now();
    if (s_Frames == 0)
        s_FirstFrame = s_LastFrame;
    CTAVInputManager* input = CTAVInputManager::get();
    input->update(CGameTimer::get()->getDelta());
    reportEdges(input);
    draw();
    ++s_Frames;
    tavPaceTurn(turnStart);
}

void onClose()
{
    std::chrono::duration<double> span = s_LastFrame - s_FirstFrame;
    std::printf("closed after %d frames in %.6f s\n", s_Frames, span.count());
    std::fflush(stdout);
    CTAVInputManager::destroy();
    std::exit(0);
}
}

int main()
{
    installWintel32DebugOutput();
    tavHardwarePlatformCreateInfo platform = {1};
    CHardwarePlatformWinTel32::create(&platform);
    CWintel32InputManager::create();
    CGameTimer::get()->setFrameRate(60.0f);

    tavGlutOpenDisplay("TAV: The Engine", 320, 240, 1, 1, onClose);
    tavGlut::registerGlutInputCallbacks();
    glutDisplayFunc(draw);
    glutIdleFunc(idle);
    glutMainLoop();
    return 0;
}
