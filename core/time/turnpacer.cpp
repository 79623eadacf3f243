/*
 * Moves one deadline on by each turn's step and sleeps off what is left until it.
 */
#include "core/time/turnpacer.h"

#include "core/time/hightimer.h"

CTurnPacer::CTurnPacer(CHighTimer& clock, CTurnSleeper& sleeper)
    : m_Clock(clock), m_Sleeper(sleeper), m_dDeadline(0.0), m_bStarted(0)
{
}

tFLOAT64 CTurnPacer::endTurn(tFLOAT64 step)
{
    tFLOAT64 now = m_Clock.getElapsed();
    if (!m_bStarted)
    {
        m_bStarted = 1;
        m_dDeadline = now;
        return 0.0;
    }
    m_dDeadline += step;
    tFLOAT64 wait = m_dDeadline - now;
    // At a step of 0.02 s, a turn 0.05 s late keeps its deadline so that later turns catch up;
    // beyond 0.08 s it restarts at now.
    if (wait > 0.0)
        m_Sleeper.sleep(wait);
    else if (-wait > kStallSteps * step)
        m_dDeadline = now;
    return wait;
}
