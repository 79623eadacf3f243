// Local time, sleeping and waitable timers.
#pragma once

#include "win_handle.h"
#include "win_types.h"

typedef struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth; // 1 to 12
    WORD wDayOfWeek; // 0 Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

void GetLocalTime(LPSYSTEMTIME time);
void Sleep(DWORD milliseconds);
// Never alertable here: there are no queued callbacks to run. Returns 0.
DWORD SleepEx(DWORD milliseconds, BOOL alertable);

typedef void* LPSECURITY_ATTRIBUTES;
typedef void(CALLBACK* PTIMERAPCROUTINE)(LPVOID argument, DWORD timerLowValue, DWORD timerHighValue);

#define CREATE_WAITABLE_TIMER_MANUAL_RESET 0x00000001u
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002u
#define TIMER_ALL_ACCESS 0x001F0003u

// Unnamed timers only; every timer here has the high resolution. Its
// WaitForSingleObject returns once the due time has come on the monotonic
// clock; a synchronisation timer is then reset, a manual-reset one stays
// signalled until it is set again. A wait without end on a timer that is not
// set fails (WAIT_FAILED) instead of blocking for ever. One thread at a time
// sets or waits on a timer.
HANDLE CreateWaitableTimerExA(LPSECURITY_ATTRIBUTES security, LPCSTR name, DWORD flags, DWORD desiredAccess);
// Due times are relative (negative, in units of 100 ns); absolute times,
// periods and completion routines are refused with FALSE.
BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE completion,
                      LPVOID argument, BOOL resume);
