/*
 * Provides the Windows sleeps, local time and waitable timers on POSIX clocks. Setting a timer
 * only stores its due moment and marks a signal as pending; no thread runs in the background, and
 * the waiting thread itself sleeps until that moment or its own limit. Timers use the monotonic
 * clock, so setting the wall clock does not move them.
 */
#include "windows.h"

#include "compat/win32/systemtime.h"

#include <cerrno>
#include <climits>
#include <ctime>

namespace
{
const LONGLONG kNanosecondsPerSecond = 1000000000LL;
// Waitable timers count in units of 100 ns.
const LONGLONG kNanosecondsPerTimerUnit = 100;
// Longer relative due times are cut to this, so that their nanoseconds fit.
const LONGLONG kLongestTimerUnits = LLONG_MAX / kNanosecondsPerTimerUnit;

// Seconds and remainder are added apart, so a large span does not overflow. At 0.7 s past a
// second, 1500000000 ns give a total of 1200000000: 1 + 1 seconds are added and 200000000 ns
// remain.
timespec monotonicAfter(LONGLONG nanoseconds)
{
    timespec at = {};
    clock_gettime(CLOCK_MONOTONIC, &at);
    LONGLONG total = static_cast<LONGLONG>(at.tv_nsec) + nanoseconds % kNanosecondsPerSecond;
    at.tv_sec += static_cast<time_t>(nanoseconds / kNanosecondsPerSecond + total / kNanosecondsPerSecond);
    at.tv_nsec = static_cast<long>(total % kNanosecondsPerSecond);
    return at;
}

bool isBefore(const timespec& first, const timespec& second)
{
    return first.tv_sec < second.tv_sec || (first.tv_sec == second.tv_sec && first.tv_nsec < second.tv_nsec);
}

void sleepUntil(const timespec& at)
{
    // A signal cuts the sleep short; it goes on to the same moment.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR)
    {
    }
}

struct WaitableTimerObject : WinKernelObject
{
    bool manualReset = false;
    // True from SetWaitableTimer on, even before the due moment; due has a meaning only while this
    // is set.
    bool signalPending = false;
    timespec due = {};

    DWORD wait(DWORD milliseconds) override
    {
        // Windows would block for ever on a timer that nothing will signal.
        if (!signalPending && milliseconds == INFINITE)
            return WAIT_FAILED;
        // Starts from the due moment and takes the limit instead if that comes first or no signal
        // is pending. A timer due in 50 ms and waited on for 20 ms times out and stays pending.
        // With a limit of 0 a timer already due still succeeds, as its moment is before the limit.
        timespec until = due;
        bool timesOut = !signalPending;
        if (milliseconds != INFINITE)
        {
            timespec limit = monotonicAfter(static_cast<LONGLONG>(milliseconds) * 1000000LL);
            if (timesOut || isBefore(limit, due))
            {
                until = limit;
                timesOut = true;
            }
        }
        sleepUntil(until);
        if (timesOut)
            return WAIT_TIMEOUT;
        // An automatic timer serves one wait and must then be set again; a manual one keeps its
        // past due moment, so later waits return at once.
        if (!manualReset)
            signalPending = false;
        return WAIT_OBJECT_0;
    }
};
} // namespace

void GetLocalTime(LPSYSTEMTIME time)
{
    if (!time)
        return;
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local = {};
    localtime_r(&now.tv_sec, &local);
    tavCompatFillSystemTime(local, static_cast<WORD>(now.tv_nsec / 1000000), time);
}

void tavCompatFillSystemTime(const tm& parts, WORD milliseconds, SYSTEMTIME* systemTime)
{
    // C counts years from 1900 and months from 0: 124 and 0 become 2024 and 1. Weekdays start with
    // Sunday as 0 in both.
    systemTime->wYear = static_cast<WORD>(parts.tm_year + 1900);
    systemTime->wMonth = static_cast<WORD>(parts.tm_mon + 1);
    systemTime->wDayOfWeek = static_cast<WORD>(parts.tm_wday);
    systemTime->wDay = static_cast<WORD>(parts.tm_mday);
    systemTime->wHour = static_cast<WORD>(parts.tm_hour);
    systemTime->wMinute = static_cast<WORD>(parts.tm_min);
    // A leap second reads as the last second of its minute.
    systemTime->wSecond = static_cast<WORD>(parts.tm_sec > 59 ? 59 : parts.tm_sec);
    systemTime->wMilliseconds = milliseconds;
}

void Sleep(DWORD milliseconds)
{
    SleepEx(milliseconds, FALSE);
}

DWORD SleepEx(DWORD milliseconds, BOOL alertable)
{
    timespec remaining = {};
    remaining.tv_sec = milliseconds / 1000;
    remaining.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal cuts nanosleep short; the rest is slept too.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
    return 0;
}

HANDLE CreateWaitableTimerExA(LPSECURITY_ATTRIBUTES security, LPCSTR name, DWORD flags, DWORD desiredAccess)
{
    // Named timers are refused, since nothing here could find one by its name.
    if (name)
        return nullptr;
    WaitableTimerObject* timer = new WaitableTimerObject;
    timer->manualReset = (flags & CREATE_WAITABLE_TIMER_MANUAL_RESET) != 0;
    return timer;
}

BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE completion,
                      LPVOID argument, BOOL resume)
{
    WaitableTimerObject* waitable = dynamic_cast<WaitableTimerObject*>(static_cast<WinKernelObject*>(timer));
    // Only a single shot at a relative time is taken, which Windows marks by a negative value;
    // absolute times, periods and completion routines are refused.
    if (!waitable || !dueTime || dueTime->QuadPart >= 0 || period != 0 || completion)
        return FALSE;
    // -5000000 becomes 5000000 units, half a second. The comparison comes before the negation,
    // because the lowest LONGLONG has no positive counterpart.
    LONGLONG units = dueTime->QuadPart < -kLongestTimerUnits ? kLongestTimerUnits : -dueTime->QuadPart;
    waitable->due = monotonicAfter(units * kNanosecondsPerTimerUnit);
    waitable->signalPending = true;
    return TRUE;
}
