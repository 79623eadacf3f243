// The GLUT engine on Windows: its main-loop turns are paced to the game
// timer's step by sleeping until each turn's deadline.
#pragma once

#include "core/tavlib/types.h"
#include "core/time/turnpacer.h"
#include "drivers/common/openglut/oglutgraphics.h"
#include "drivers/wintel32/core/time/wintel32timer.h"
#include "drivers/wintel32/core/time/wintel32turnsleeper.h"

class CWin32OpenGLEngine : public COpenGLEngineGlut
{
public:
    // An existing graphics engine is kept, with a warning. Otherwise the
    // engine is made, opens its window, becomes the graphics engine and is
    // initialised.
    static CTAVGraphicsEngine* create(const tavGraphicsEngineParams& params);

    explicit CWin32OpenGLEngine(const tavGraphicsEngineParams& params);

    // The GLUT engine's turn, then asleep until the turn's deadline.
    void idle() override;

private:
    // Its own clock, so that nobody's reset of the shared timer moves the
    // deadlines.
    CWintel32HighTimer m_TurnClock;
    CWintel32TurnSleeper m_TurnSleeper;
    CTurnPacer m_TurnPacer;
    // When the last turn advanced the game timer, on the turn clock.
    tFLOAT64 m_dLastTurn;
};

// Ends a turn: advances the game timer by the wall time since the last turn
// advanced it (the time between two frames) and lets the pacer sleep until the
// deadline of the step the timer returns; in the modes whose step follows the
// clock, of the timer's minimum step (the redraw interval). Returns the
// pacer's wait, which is not slept when it is not positive.
tFLOAT64 tavPaceTurn(CTurnPacer& pacer, tFLOAT64 sinceLastTurn);
