#include "drivers/wintel32/core/time/wintel32turnsleeper.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/tavtime.h"
#include "windows.h"

#include <cmath>

namespace
{
// Waitable timers count in units of 100 ns.
const tFLOAT64 kTimerUnitsPerSecond = 1e7;
// The longest sleep asked for at once, far beyond any turn.
const tFLOAT64 kLongestSleepSeconds = 3600.0;
} // namespace

CWintel32TurnSleeper::CWintel32TurnSleeper()
    : m_hTimer(CreateWaitableTimerExA(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS))
{
    if (!m_hTimer)
        TAV_LOG(eLogWarn, "Can not create a high-resolution timer: turns sleep whole milliseconds.");
}

CWintel32TurnSleeper::~CWintel32TurnSleeper()
{
    if (m_hTimer)
        CloseHandle(m_hTimer);
}

void CWintel32TurnSleeper::sleep(tFLOAT64 seconds)
{
    if (!(seconds > 0.0))
        return;
    if (seconds > kLongestSleepSeconds)
        seconds = kLongestSleepSeconds;
    if (!m_hTimer)
    {
        tavSleep(static_cast<tFLOAT32>(seconds));
        return;
    }
    // Rounded up, so that a turn never wakes before its deadline; negative
    // means relative to now.
    LARGE_INTEGER dueTime;
    dueTime.QuadPart = -static_cast<LONGLONG>(std::ceil(seconds * kTimerUnitsPerSecond));
    if (SetWaitableTimer(m_hTimer, &dueTime, 0, nullptr, nullptr, FALSE))
        WaitForSingleObject(m_hTimer, INFINITE);
}
