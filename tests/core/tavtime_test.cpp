/*
 * Checks time-of-day arithmetic on fixed values, then the clock reading and the sleep against the
 * system's clocks. Differences are taken forwards, so a later time with a smaller hour counts as
 * past midnight. The clock test brackets its reading between two calls of time(), so it holds at
 * whatever moment it runs.
 */
#include "core/tavlib/tavtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace
{
tavTimeOfDay timeOfDay(tUINT32 h, tUINT32 m, tUINT32 s, tUINT32 ms)
{
    tavTimeOfDay t;
    t.hours = h;
    t.minutes = m;
    t.seconds = s;
    t.milliseconds = ms;
    return t;
}
} // namespace

TEST(TimeOfDayTest, SecondsSince)
{
    struct Case
    {
        tavTimeOfDay earlier, later;
        tFLOAT64 expected;
    } cases[] = {
        {timeOfDay(23, 59, 59, 0), timeOfDay(0, 0, 1, 0), 2.0},
        {timeOfDay(11, 59, 59, 500), timeOfDay(12, 0, 0, 0), 0.5},
        {timeOfDay(8, 0, 0, 0), timeOfDay(8, 0, 0, 0), 0.0},
        // Late in the day a single millisecond still counts.
        {timeOfDay(23, 0, 0, 0), timeOfDay(23, 0, 0, 1), 0.001},
        {timeOfDay(20, 30, 0, 16), timeOfDay(20, 30, 0, 33), 0.017},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, c.later.secondsSince(c.earlier)) << c.expected;
}

TEST(TimeOfDayTest, AddCarriesUpwards)
{
    // 125 seconds are 2 minutes and 5 seconds, so 23:59:00 wraps to 00:01:05.
    tavTimeOfDay t = timeOfDay(23, 59, 0, 0);
    EXPECT_EQ(1, t.addSeconds(125));
    EXPECT_EQ(0u, t.hours);
    EXPECT_EQ(1u, t.minutes);
    EXPECT_EQ(5u, t.seconds);

    EXPECT_EQ(0, t.addSeconds(10));
    EXPECT_EQ(15u, t.seconds);
    EXPECT_EQ(0, t.addMinutes(58));
    // Minute 59 plus 1 carries into the hour and gives 1, although midnight is not passed.
    EXPECT_EQ(1, t.addMinutes(1));
    EXPECT_EQ(1u, t.hours);
    EXPECT_EQ(0u, t.minutes);
    EXPECT_EQ(0, t.addHours(22));
    // 23 + 50 is 73, which leaves hour 1 after three midnights. The result is still 1, so it
    // reports a carry and not its size.
    EXPECT_EQ(1, t.addHours(50));
    EXPECT_EQ(1u, t.hours);
}

TEST(LocalTimeTest, ReadsTheClockInLocalTime)
{
    // timegm below reads its fields as UTC, so local time has to be UTC for the two to agree.
    setenv("TZ", "UTC", 1);
    tzset();
    time_t before = time(nullptr);
    tavDateTime now;
    tavGetLocalDateTime(now);
    time_t after = time(nullptr);

    tm fields = {};
    fields.tm_year = now.year - 1900;
    fields.tm_mon = now.month;
    fields.tm_mday = now.day;
    fields.tm_hour = now.hours;
    fields.tm_min = now.minutes;
    fields.tm_sec = now.seconds;
    time_t read = timegm(&fields);
    EXPECT_LE(before, read);
    EXPECT_GE(after, read);
    // timegm also fills in tm_wday from the date, which gives a weekday to compare with.
    EXPECT_EQ(fields.tm_wday, now.dayOfWeek);
    EXPECT_GE(now.month, 0);
    EXPECT_LE(now.month, 11);
    EXPECT_LT(now.milliseconds, 1000);

    tavTimeOfDay today;
    EXPECT_EQ(&today, &tavGetTimeOfDay(today));
    EXPECT_LT(today.hours, 24u);
    EXPECT_LE(today.secondsSince(timeOfDay(now.hours, now.minutes, now.seconds, now.milliseconds)), 2.0);
}

TEST(SleepTest, SleepsAtLeastTheWholeMilliseconds)
{
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    tavSleep(0.02f);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
}
