// The high-resolution timer. The platform set-up makes the driver's timer;
// every timer can make further independent timers of its kind.
#pragma once

#include "core/tavlib/types.h"

class CHighTimer
{
public:
    // Without a driver's timer, a base timer that reports 0 is made.
    static CHighTimer* get();
    // Deletes the timer that get returns; the next get or create makes one anew.
    static void destroy();

    virtual ~CHighTimer() {}
    CHighTimer() = default;
    CHighTimer(const CHighTimer&) = delete;
    CHighTimer& operator=(const CHighTimer&) = delete;
    // A new timer of the same kind; the caller owns it.
    virtual CHighTimer* createTimer();
    virtual void reset() {}
    // Seconds since the last reset.
    virtual tFLOAT64 getElapsed() { return 0.0; }

protected:
    static CHighTimer* ms_pSingleton;
};
