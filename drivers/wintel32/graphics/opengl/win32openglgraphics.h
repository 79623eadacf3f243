// Frame pacing for the Windows main loop: each turn lasts one game-timer step.
#pragma once

#include "core/tavlib/tavtime.h"
#include "core/tavlib/types.h"

// Ends a turn that began at turnStart: advances the game timer by the time
// the turn took and sleeps what is left of the step it returns. Returns the
// wait, which is not slept when it is not positive.
tFLOAT64 tavPaceTurn(const tavTimeOfDay& turnStart);
