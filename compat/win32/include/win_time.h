// Local time and sleeping.
#pragma once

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
