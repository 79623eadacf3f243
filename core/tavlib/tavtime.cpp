#include "core/tavlib/tavtime.h"

#include "windows.h"

namespace
{
const tUINT32 kSecondsPerDay = 86400;
// The longest sleep asked of the system at once, well below its "forever".
const tFLOAT64 kLongestSleepMs = 0x7FFFFFFF;

// Adds count to field; a result of limit or more wraps and carries.
tINT32 addWithCarry(tUINT32& field, tUINT32 count, tUINT32 limit, tUINT32& carry)
{
    field += count;
    if (field < limit)
        return 0;
    carry = field / limit;
    field %= limit;
    return 1;
}
} // namespace

tUINT64 tavTimeOfDay::millisecondsOfDay() const
{
    return ((static_cast<tUINT64>(hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
}

tFLOAT64 tavTimeOfDay::secondsSince(const tavTimeOfDay& earlier) const
{
    tFLOAT64 diff = (static_cast<tFLOAT64>(millisecondsOfDay()) - static_cast<tFLOAT64>(earlier.millisecondsOfDay())) / 1000.0;
    if (earlier.millisecondsOfDay() > millisecondsOfDay())
        diff += kSecondsPerDay;
    return diff;
}

tINT32 tavTimeOfDay::addHours(tUINT32 count)
{
    tUINT32 days = 0;
    return addWithCarry(hours, count, 24, days);
}

tINT32 tavTimeOfDay::addMinutes(tUINT32 count)
{
    tUINT32 carried = 0;
    if (!addWithCarry(minutes, count, 60, carried))
        return 0;
    addHours(carried);
    return 1;
}

tINT32 tavTimeOfDay::addSeconds(tUINT32 count)
{
    tUINT32 carried = 0;
    if (!addWithCarry(seconds, count, 60, carried))
        return 0;
    addMinutes(carried);
    return 1;
}

void tavGetLocalDateTime(tavDateTime& out)
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    out.day = now.wDay;
    out.month = now.wMonth - 1;
    out.year = now.wYear;
    out.dayOfWeek = now.wDayOfWeek;
    out.hours = now.wHour;
    out.minutes = now.wMinute;
    out.seconds = now.wSecond;
    out.milliseconds = now.wMilliseconds;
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
    if (!(milliseconds >= 1.0))
        return;
    if (milliseconds > kLongestSleepMs)
        milliseconds = kLongestSleepMs;
    SleepEx(static_cast<DWORD>(milliseconds), FALSE);
}
