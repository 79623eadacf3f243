// Paces the main loop's turns to deadlines on a clock. Each turn's deadline is
// the last one's plus the step, so turns average exactly the step, however long
// each turn's work took and however late each sleep woke.
#pragma once

#include "core/tavlib/types.h"

class CHighTimer;

// Sleeps for a span finer than a millisecond; tests put in their own.
class CTurnSleeper
{
public:
    virtual ~CTurnSleeper() {}
    virtual void sleep(tFLOAT64 seconds) = 0;
};

class CTurnPacer
{
public:
    // A turn that ends more steps than this after its deadline has stalled:
    // the deadlines start again from its end instead of racing to catch up.
    static const tINT32 kStallSteps = 4;

    // The time is the clock's elapsed seconds; clock and sleeper outlive the
    // pacer.
    CTurnPacer(CHighTimer& clock, CTurnSleeper& sleeper);
    CTurnPacer(const CTurnPacer&) = delete;
    CTurnPacer& operator=(const CTurnPacer&) = delete;

    // Ends a turn of step seconds: sleeps until its deadline when that lies
    // ahead. The first turn's deadline is its end. Returns the time left until
    // the deadline, not positive for a turn that ended late.
    tFLOAT64 endTurn(tFLOAT64 step);

private:
    CHighTimer& m_Clock;
    CTurnSleeper& m_Sleeper;
    tFLOAT64 m_dDeadline;
    tINT32 m_bStarted;
};
