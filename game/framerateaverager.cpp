/*
 * Sums frame times and counts frames until the period is reached, then turns both into a rate that
 * stands until the next period ends. The times come from the caller or from the timer, which the
 * scope starts when it opens and reads when it closes.
 */
#include "game/framerateaverager.h"

#include "core/tavlib/utils.h"
#include "core/time/hightimer.h"

tavFrameRateAverager::tavFrameRateAverager(tUINT32 periodSeconds)
    : m_pTimer(CHighTimer::get()->createTimer()), m_fSummedTime(0.0f), m_fFrameCount(0.0f),
      m_fPeriod(static_cast<tFLOAT32>(periodSeconds)), m_fRate(0.0f)
{
}

tavFrameRateAverager::~tavFrameRateAverager()
{
    delete m_pTimer;
}

// Leaves the rate alone, so format keeps showing the last one.
void tavFrameRateAverager::clear()
{
    m_fSummedTime = 0.0f;
    m_fFrameCount = 0.0f;
}

void tavFrameRateAverager::addFrameTime(tFLOAT32 dt)
{
    m_fSummedTime += dt;
    m_fFrameCount += 1.0f;
    // A zero period with zero steps would divide by zero.
    if (m_fPeriod <= m_fSummedTime && m_fSummedTime > 0.0f)
    {
        // Divides by the time really summed, not the period: with a period of 1, three steps of
        // 0.4 give 3 / 1.2 = 2.5.
        m_fRate = m_fFrameCount / m_fSummedTime;
        clear();
    }
}

void tavFrameRateAverager::beginTiming()
{
    m_pTimer->reset();
}

void tavFrameRateAverager::endTiming()
{
    addFrameTime(static_cast<tFLOAT32>(m_pTimer->getElapsed()));
}

void tavFrameRateAverager::format(std::string& out) const
{
    tavSprintf(out, "FPS : %.2f", m_fRate);
}

tavFrameRateScope::tavFrameRateScope(tavFrameRateAverager& averager, tFLOAT32 dt)
    : m_Averager(averager), m_bTiming(dt == 0.0f)
{
    if (m_bTiming)
        m_Averager.beginTiming();
    else
        m_Averager.addFrameTime(dt);
}

tavFrameRateScope::~tavFrameRateScope()
{
    if (m_bTiming)
        m_Averager.endTiming();
}
