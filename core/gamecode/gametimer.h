// The frame step: turns the wall-clock time between frames into the step
// every update of the frame receives, and runs 16 periodic sub-timers.
#pragma once

#include "core/tavlib/types.h"

typedef tINT32 tTimerMode;

enum
{
    eTimerScaledRealTime = 0,
    eTimerFixedStep = 1,
    eTimerFramePeriod = 2,
    eTimerClamped = 3
};

class CGameSubTimer;

class tavGameTimerCallbackHandler
{
public:
    virtual ~tavGameTimerCallbackHandler() {}
    // Returns 0 to stop the sub-timer.
    virtual tINT32 onTimer(CGameSubTimer* timer) = 0;
};

class CGameSubTimer
{
public:
    CGameSubTimer();

    // Inactive and not paused.
    void reset();
    // Runs from zero: fires every period seconds, at most repeatLimit times
    // (0 = no limit), calling the handler (may be null) each time.
    void start(tFLOAT32 period, tINT32 repeatLimit, tavGameTimerCallbackHandler* handler);
    void stop();
    void setPaused(tINT32 paused);
    tINT32 isRunning() const;
    // Fires at most once per advance, however large dt is.
    void advance(tFLOAT32 dt);

    tINT32 getFireCount() const { return m_iFireCount; }
    tFLOAT32 getAccumulatedTime() const { return m_fAccumulated; }

private:
    tINT32 m_iFireCount;
    tINT32 m_iRepeatLimit;
    tFLOAT32 m_fPeriod;
    tINT32 m_bActive;
    tINT32 m_bPaused;
    tFLOAT32 m_fAccumulated;
    tavGameTimerCallbackHandler* m_pHandler;
};

class CGameTimer
{
public:
    static const tUINT32 kNumSubTimers = 16;

    // Made on first use; lives until the process ends.
    static CGameTimer* get();

    CGameTimer();
    CGameTimer(const CGameTimer&) = delete;
    CGameTimer& operator=(const CGameTimer&) = delete;

    void setRealTime();
    // Every step becomes 1 / framesPerSecond; a rate that is not positive is
    // refused.
    void setFrameRate(tFLOAT32 framesPerSecond);
    void setStepMode(tTimerMode mode);
    void setScale(tFLOAT32 scale);
    void setFixedStep(tFLOAT32 step);
    void setStepBounds(tFLOAT32 minimum, tFLOAT32 maximum);

    tFLOAT32 getDelta() const { return m_fDelta; }
    tFLOAT32 getRawDelta() const { return m_fRawDelta; }
    tFLOAT32 getMinStep() const { return m_fMinStep; }
    tFLOAT64 getLastTime() const { return m_dLastTime; }
    tTimerMode getStepMode() const { return m_iStepMode; }

    // now is the time since the start; returns the step it gives.
    tFLOAT32 update(tFLOAT64 now);
    // Moves time on by elapsed seconds and advances the sub-timers by the
    // resulting step, which it returns.
    tFLOAT32 advance(tFLOAT64 elapsed);

    // Null for an index beyond the sixteen.
    CGameSubTimer* getSubTimer(tUINT32 index);

private:
    tFLOAT32 stepFor(tFLOAT32 rawDelta) const;

    // Double: a float sum of a long run's frame times loses the step's
    // precision within hours.
    tFLOAT64 m_dLastTime;
    tFLOAT32 m_fScale;
    tFLOAT32 m_fFixedStep;
    tFLOAT32 m_fFramePeriod;
    tFLOAT32 m_fMaxStep;
    tFLOAT32 m_fMinStep;
    tFLOAT32 m_fDelta;
    tFLOAT32 m_fRawDelta;
    tTimerMode m_iStepMode;
    CGameSubTimer m_SubTimers[kNumSubTimers];
};
