#include "windows.h"

#include "compat/win32/systemtime.h"

#include <cerrno>
#include <ctime>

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
