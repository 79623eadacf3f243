/*
 * Measures elapsed seconds as the difference between two readings of the performance counter,
 * divided by its frequency. A reset sets the starting point, so it belongs before the first
 * measurement.
 */
#include "drivers/wintel32/core/time/wintel32timer.h"

#include "core/tavlib/singleton.h"
#include "windows.h"

namespace
{
tINT64 counterNow()
{
    LARGE_INTEGER count;
    count.QuadPart = 0;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}
} // namespace

CHighTimer* CWintel32HighTimer::create()
{
    if (ms_pSingleton)
    {
        TAV_WARN_RECREATE("CWintel32HighTimer");
        return ms_pSingleton;
    }
    ms_pSingleton = new CWintel32HighTimer;
    return ms_pSingleton;
}

CWintel32HighTimer::CWintel32HighTimer() : m_iFrequency(0), m_dFrequency(0.0), m_iStartCount(0)
{
    LARGE_INTEGER frequency;
    // On failure the frequency stays 0, which getElapsed tests to avoid dividing by it.
    if (!QueryPerformanceFrequency(&frequency) || frequency.QuadPart <= 0)
    {
        TAV_LOG(eLogWarn, "Can not query performance timer.");
        return;
    }
    m_iFrequency = frequency.QuadPart;
    m_dFrequency = static_cast<tFLOAT64>(m_iFrequency);
}

CHighTimer* CWintel32HighTimer::createTimer()
{
    return new CWintel32HighTimer;
}

void CWintel32HighTimer::reset()
{
    m_iStartCount = counterNow();
}

tFLOAT64 CWintel32HighTimer::getElapsed()
{
    if (m_iFrequency == 0)
        return 0.0;
    // The counts are subtracted as integers, before rounding can occur: 5000000 counts at a
    // frequency of 10000000 give 0.5 seconds.
    return static_cast<tFLOAT64>(counterNow() - m_iStartCount) / m_dFrequency;
}
