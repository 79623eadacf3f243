// The GLUT engine on Windows: its main-loop turns are paced to the game
// timer's step by sleeping.
#pragma once

#include "core/tavlib/tavtime.h"
#include "core/tavlib/types.h"
#include "drivers/common/openglut/oglutgraphics.h"

class CWin32OpenGLEngine : public COpenGLEngineGlut
{
public:
    // An existing graphics engine is kept, with a warning. Otherwise the
    // engine is made, opens its window, becomes the graphics engine and is
    // initialised.
    static CTAVGraphicsEngine* create(const tavGraphicsEngineParams& params);

    explicit CWin32OpenGLEngine(const tavGraphicsEngineParams& params) : COpenGLEngineGlut(params) {}

    // The GLUT engine's turn, then the rest of the step asleep.
    void idle() override;
};

// Ends a turn that began at turnStart: advances the game timer by the time
// the turn took and sleeps what is left of the step it returns. Returns the
// wait, which is not slept when it is not positive.
tFLOAT64 tavPaceTurn(const tavTimeOfDay& turnStart);
