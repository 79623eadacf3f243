#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"

#include "core/gamecode/gametimer.h"

tFLOAT64 tavPaceTurn(const tavTimeOfDay& turnStart)
{
    tavTimeOfDay turnEnd;
    tavGetTimeOfDay(turnEnd);
    tFLOAT64 elapsed = turnEnd.secondsSince(turnStart);
    tFLOAT64 wait = CGameTimer::get()->advance(elapsed) - elapsed;
    if (wait > 0.0)
        tavSleep(static_cast<tFLOAT32>(wait));
    return wait;
}
