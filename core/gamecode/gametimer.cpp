/*
 * Turns clock readings into a frame step and feeds that step to periodic sub-timers. advance()
 * adds the elapsed time to the last reading and calls update(), which has stepFor() apply the
 * current mode to the raw difference. The sub-timers therefore run on the resulting step, not on
 * wall-clock time, and calling update() alone does not move them.
 */
#include "core/gamecode/gametimer.h"

#include "core/helpers/tavlog.h"

CGameSubTimer::CGameSubTimer()
    : m_iFireCount(0), m_iRepeatLimit(0), m_fPeriod(0.0f), m_bActive(0), m_bPaused(0), m_fAccumulated(0.0f),
      m_pHandler(nullptr)
{
}

void CGameSubTimer::reset()
{
    m_bActive = 0;
    m_bPaused = 0;
}

void CGameSubTimer::start(tFLOAT32 period, tINT32 repeatLimit, tavGameTimerCallbackHandler* handler)
{
    m_iFireCount = 0;
    m_iRepeatLimit = repeatLimit;
    m_fPeriod = period;
    m_bActive = 1;
    m_bPaused = 0;
    m_fAccumulated = 0.0f;
    m_pHandler = handler;
}

// The fire count and accumulated time stay readable. Clearing the pause does not revive a stopped
// timer; that takes start().
void CGameSubTimer::stop()
{
    m_bActive = 0;
}

void CGameSubTimer::setPaused(tINT32 paused)
{
    m_bPaused = paused ? 1 : 0;
}

tINT32 CGameSubTimer::isRunning() const
{
    return (m_bActive && !m_bPaused) ? 1 : 0;
}

void CGameSubTimer::advance(tFLOAT32 dt)
{
    if (!isRunning())
        return;
    m_fAccumulated += dt;
    if (m_fPeriod > m_fAccumulated)
        return;
    ++m_iFireCount;
    // The remainder is carried over, so late frames do not slow the average rate: with period 0.5,
    // 0.375 accumulated and a step of 0.25, the sum 0.625 fires and leaves 0.125.
    m_fAccumulated -= m_fPeriod;
    // Stopping before the handler runs lets the handler call start() on the last firing and keep
    // the timer going, provided it returns nonzero.
    if (m_iRepeatLimit != 0 && m_iFireCount == m_iRepeatLimit)
        stop();
    if (m_pHandler && m_pHandler->onTimer(this) == 0)
        stop();
}

CGameTimer* CGameTimer::get()
{
    static CGameTimer timer;
    return &timer;
}

CGameTimer::CGameTimer()
    : m_dLastTime(0.0), m_fScale(1.0f), m_fFixedStep(0.0f), m_fFramePeriod(1.0f / 60.0f), m_fMaxStep(1.0f / 15.0f),
      m_fMinStep(1.0f / 60.0f), m_fDelta(0.0f), m_fRawDelta(0.0f), m_iStepMode(eTimerScaledRealTime)
{
    for (CGameSubTimer& subTimer : m_SubTimers)
        subTimer.reset();
}

void CGameTimer::setRealTime()
{
    m_iStepMode = eTimerScaledRealTime;
}

void CGameTimer::setFrameRate(tFLOAT32 framesPerSecond)
{
    // Written as a negation so that NaN is refused too.
    if (!(framesPerSecond > 0.0f))
    {
        TAV_LOG(eLogWarn, "Frame rate %f ignored: it must be positive", static_cast<double>(framesPerSecond));
        return;
    }
    m_fFramePeriod = 1.0f / framesPerSecond;
    m_iStepMode = eTimerFramePeriod;
}

void CGameTimer::setStepMode(tTimerMode mode)
{
    m_iStepMode = mode;
}

void CGameTimer::setScale(tFLOAT32 scale)
{
    m_fScale = scale;
}

void CGameTimer::setFixedStep(tFLOAT32 step)
{
    m_fFixedStep = step;
}

void CGameTimer::setStepBounds(tFLOAT32 minimum, tFLOAT32 maximum)
{
    m_fMinStep = minimum;
    m_fMaxStep = maximum;
}

tFLOAT32 CGameTimer::stepFor(tFLOAT32 rawDelta) const
{
    switch (m_iStepMode)
    {
    case eTimerScaledRealTime:
        return rawDelta * m_fScale;
    case eTimerFixedStep:
        return m_fFixedStep;
    case eTimerFramePeriod:
        return m_fFramePeriod;
    // The bounds apply before the scale, so the step itself may lie outside them: with a maximum
    // of 1/15 and scale 2, a raw 0.2 becomes 2/15.
    case eTimerClamped:
        if (rawDelta < m_fMinStep)
            return m_fMinStep * m_fScale;
        if (rawDelta > m_fMaxStep)
            return m_fMaxStep * m_fScale;
        return rawDelta * m_fScale;
    default:
        return rawDelta;
    }
}

tFLOAT32 CGameTimer::update(tFLOAT64 now)
{
    // Subtracting in double and narrowing afterwards keeps a small difference exact enough even
    // when both times are large.
    m_fRawDelta = static_cast<tFLOAT32>(now - m_dLastTime);
    m_fDelta = stepFor(m_fRawDelta);
    m_dLastTime = now;
    return m_fDelta;
}

tFLOAT32 CGameTimer::advance(tFLOAT64 elapsed)
{
    tFLOAT32 delta = update(m_dLastTime + elapsed);
    for (CGameSubTimer& subTimer : m_SubTimers)
        subTimer.advance(delta);
    return delta;
}

CGameSubTimer* CGameTimer::getSubTimer(tUINT32 index)
{
    return index < kNumSubTimers ? &m_SubTimers[index] : nullptr;
}
