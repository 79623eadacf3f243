// The OpenGL engine in a GLUT window: opens the window or the full-screen game
// mode, hands GLUT's events to the callbacks, shows finished frames, sets the
// cursor and runs GLUT's main loop.
#pragma once

#include "drivers/common/opengl/oglengine.h"

// "800x600:24" for a width of 800, "1024x768:24" for 1024, otherwise
// "640x480:24".
const char* tavGlutGameModeString(tINT32 width);

class COpenGLEngineGlut : public COpenGLEngine
{
public:
    // Opens the display at once: a window at (0, 0) when the parameters ask
    // for one and the platform allows it, otherwise the game mode; a window
    // all the same, with a warning, when the display cannot show that mode.
    explicit COpenGLEngineGlut(const tavGraphicsEngineParams& params);

    // The right-arrow cursor when show is not 0, no cursor otherwise.
    void showCursor(tINT32 show) override;
    void hideCursor() override;
    void present() override;

    // One turn: the top system mode's update with the game timer's step,
    // then the frame when a redraw is due.
    virtual void idle();
    // The top system mode's frame, shown at once.
    void drawFrame();
    // Does not return.
    virtual void runMainLoop();
    // The OpenGL engine's close (in the running program the handler's
    // onClose is the program's shut-down and does not return); then no more
    // turns, and the screen gets its own mode back.
    void closeDown() override;

    // The engine singleton when it is a GLUT engine, else null; never
    // creates one.
    static COpenGLEngineGlut* existing();
};
