// Local date and time of day, and sleeping.
#pragma once

#include "core/tavlib/types.h"

struct tavTimeOfDay
{
    tUINT32 hours = 0;
    tUINT32 minutes = 0;
    tUINT32 seconds = 0;
    tUINT32 milliseconds = 0;

    // Seconds from earlier to this time; an earlier time later in the day
    // means midnight was crossed. Double, so the result keeps whole
    // milliseconds at any hour.
    tFLOAT64 secondsSince(const tavTimeOfDay& earlier) const;
    // Each returns 1 when the field ran over and carried into the next.
    tINT32 addHours(tUINT32 count);
    tINT32 addMinutes(tUINT32 count);
    tINT32 addSeconds(tUINT32 count);

private:
    tUINT64 millisecondsOfDay() const;
    // Adds count to field; at limit or more it wraps and carries the excess
    // into the next field up (none for the hours).
    tINT32 addWithCarry(tUINT32& field, tUINT32 count, tUINT32 limit, tINT32 (tavTimeOfDay::*carryInto)(tUINT32));
};

struct tavDateTime
{
    tINT32 day = 0; // of the month
    tINT32 month = 0; // 0 to 11
    tINT32 year = 0;
    tINT32 dayOfWeek = 0; // 0 Sunday
    tINT32 hours = 0;
    tINT32 minutes = 0;
    tINT32 seconds = 0;
    tINT32 milliseconds = 0;
};

void tavGetLocalDateTime(tavDateTime& out);
tavTimeOfDay& tavGetTimeOfDay(tavTimeOfDay& out);

// Sleeps whole milliseconds; under one millisecond returns at once.
void tavSleep(tFLOAT32 seconds);
