// A clock that moves only when told and a sleeper that moves it, so that the
// turn pacer can be run through any number of turns without waiting.
#pragma once

#include "core/time/hightimer.h"
#include "core/time/turnpacer.h"

#include <vector>

class CFakeClock : public CHighTimer
{
public:
    explicit CFakeClock(tFLOAT64 start) : m_dNow(start) {}

    tFLOAT64 getElapsed() override { return m_dNow; }
    void pass(tFLOAT64 seconds) { m_dNow += seconds; }

private:
    tFLOAT64 m_dNow;
};

// Records every sleep asked of it and passes the clock by it, plus the
// lateness of its next wake-up (a real sleeper never wakes early).
class CFakeSleeper : public CTurnSleeper
{
public:
    explicit CFakeSleeper(CFakeClock& clock) : m_Clock(clock) {}

    void sleep(tFLOAT64 seconds) override
    {
        m_Sleeps.push_back(seconds);
        m_Clock.pass(seconds + m_dWakeLate);
    }

    void setWakeLate(tFLOAT64 seconds) { m_dWakeLate = seconds; }
    const std::vector<tFLOAT64>& getSleeps() const { return m_Sleeps; }

private:
    CFakeClock& m_Clock;
    tFLOAT64 m_dWakeLate = 0.0;
    std::vector<tFLOAT64> m_Sleeps;
};
