/*
 * Reads the local clock through Windows, converts it to the engine's records and does arithmetic
 * on times of day. A time of day carries no date, so differences assume at most one midnight
 * between the two times, and additions drop whole days. Carrying runs upwards from seconds through
 * minutes to hours by way of one helper that is handed the next field's method.
 */
#include "core/tavlib/tavtime.h"
#include "core/tavlib/tavtime_win32.h"

#include "windows.h"

namespace
{
const tUINT32 kSecondsPerDay = 86400;
// The longest sleep asked of the system at once, well below its "forever".
const tFLOAT64 kLongestSleepMs = 0x7FFFFFFF;
} // namespace

tUINT64 tavTimeOfDay::millisecondsOfDay() const
{
    return ((static_cast<tUINT64>(hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

tFLOAT64 tavTimeOfDay::secondsSince(const tavTimeOfDay& earlier) const
{
    tFLOAT64 now = static_cast<tFLOAT64>(millisecondsOfDay());
    tFLOAT64 then = static_cast<tFLOAT64>(earlier.millisecondsOfDay());
    tFLOAT64 diff = (now - then) / 1000.0;
    // From 23:59:59 to 00:00:01 the raw difference is -86398 s; adding a day makes it 2 s.
    if (then > now)
        diff += kSecondsPerDay;
    return diff;
}

tINT32 tavTimeOfDay::addWithCarry(tUINT32& field, tUINT32 count, tUINT32 limit,
                                  tINT32 (tavTimeOfDay::*carryInto)(tUINT32))
{
    field += count;
    if (field < limit)
        return 0;
    // Adding 75 to 50 minutes gives 125: 2 is carried into the hours and 5 stays. The return value
    // tells of this field only, not of whether the next one wrapped too.
    tUINT32 carried = field / limit;
    field %= limit;
    if (carryInto)
        (this->*carryInto)(carried);
    return 1;
}

tINT32 tavTimeOfDay::addHours(tUINT32 count)
{
    // Nothing lies above the hours, so the carry past 24 is lost and the time wraps to the next
    // day.
    return addWithCarry(hours, count, 24, nullptr);
}

tINT32 tavTimeOfDay::addMinutes(tUINT32 count)
{
    return addWithCarry(minutes, count, 60, &tavTimeOfDay::addHours);
}

tINT32 tavTimeOfDay::addSeconds(tUINT32 count)
{
    return addWithCarry(seconds, count, 60, &tavTimeOfDay::addMinutes);
}

void tavGetLocalDateTime(tavDateTime& out)
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    tavDateTimeFromSystemTime(now, out);
}

void tavDateTimeFromSystemTime(const SYSTEMTIME& time, tavDateTime& out)
{
    out.day = time.wDay;
    // Windows counts months from 1, the engine from 0.
    out.month = time.wMonth - 1;
    out.year = time.wYear;
    out.dayOfWeek = time.wDayOfWeek;
    out.hours = time.wHour;
    out.minutes = time.wMinute;
    out.seconds = time.wSecond;
    out.milliseconds = time.wMilliseconds;
}

tavTimeOfDay& tavGetTimeOfDay(tavTimeOfDay& out)
{
    tavDateTime now;
    tavGetLocalDateTime(now);
    out.hours = static_cast<tUINT32>(now.hours);
    out.minutes = static_cast<tUINT32>(now.minutes);
    out.seconds = static_cast<tUINT32>(now.seconds);
    out.milliseconds = static_cast<tUINT32>(now.milliseconds);
    return out;
}

void tavSleep(tFLOAT32 seconds)
{
    // In single precision, so 0.007 s is 7 ms and not 6.99999.
    tFLOAT64 milliseconds = seconds * 1000.0f;
    // Written as a negation so that a NaN, which fails every comparison, also returns here.
    if (!(milliseconds >= 1.0))
        return;
    if (milliseconds > kLongestSleepMs)
        milliseconds = kLongestSleepMs;
    // FALSE makes the wait non-alertable, so queued asynchronous calls do not end it early. The
    // cast drops any fraction of a millisecond.
    SleepEx(static_cast<DWORD>(milliseconds), FALSE);
}
