/*
 * Checks one-shot waitable timers through the Windows calls: when a wait ends, when the signal is
 * cleared, and which settings are refused. Due times are relative, in units of 100 ns, and elapsed
 * time is measured with the steady clock. Only lower bounds are checked, because a busy machine
 * may wake a thread late but a timer must not fire early.
 */
#include "windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>

namespace
{
typedef std::chrono::steady_clock SteadyClock;

// 100 ns units before now, as a relative due time.
LARGE_INTEGER unitsFromNow(LONGLONG units)
{
    LARGE_INTEGER due;
    // A negative due time is relative: 25000 units become -25000, which is 2.5 ms from the call.
    due.QuadPart = -units;
    return due;
}

HANDLE makeTimer(DWORD flags)
{
    // Without the manual reset flag, a successful wait resets the timer.
    return CreateWaitableTimerExA(nullptr, nullptr, flags | CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
}

void onTimer(LPVOID, DWORD, DWORD) {}
} // namespace

TEST(WaitableTimerTest, WaitLastsUntilTheRelativeDueTimeThenTheTimerResets)
{
    HANDLE timer = makeTimer(0);
    ASSERT_NE(nullptr, timer);
    // 2.5 ms: no whole number of milliseconds.
    LARGE_INTEGER due = unitsFromNow(25000);
    // Taken before the timer is set, so the measured time covers the whole due time.
    SteadyClock::time_point start = SteadyClock::now();
    ASSERT_TRUE(SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(timer, INFINITE));
    EXPECT_GE(SteadyClock::now() - start, std::chrono::microseconds(2500));
    // The wait above used up the signal, and with a period of 0 no other follows.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(timer, 0));
    EXPECT_TRUE(CloseHandle(timer));
}

TEST(WaitableTimerTest, ManualResetTimerStaysSignalledUntilSetAgain)
{
    HANDLE timer = makeTimer(CREATE_WAITABLE_TIMER_MANUAL_RESET);
    LARGE_INTEGER soon = unitsFromNow(1);
    ASSERT_TRUE(SetWaitableTimer(timer, &soon, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(timer, INFINITE));
    // A second wait succeeds as well, since the first did not reset the signal.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(timer, 0));

    // 600000000 units are 60 seconds. Setting the timer again must clear the old signal at once.
    LARGE_INTEGER later = unitsFromNow(600000000LL);
    ASSERT_TRUE(SetWaitableTimer(timer, &later, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(timer, 0));
    CloseHandle(timer);
}

TEST(WaitableTimerTest, TimeOutComesFirstWhenEarlierThanTheDueTime)
{
    HANDLE timer = makeTimer(0);
    LARGE_INTEGER minute = unitsFromNow(600000000LL);
    ASSERT_TRUE(SetWaitableTimer(timer, &minute, 0, nullptr, nullptr, FALSE));
    SteadyClock::time_point start = SteadyClock::now();
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(timer, 3));
    EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(3));
    CloseHandle(timer);
}

TEST(WaitableTimerTest, TimerNeverSetTimesOutOrFailsAWaitWithoutEnd)
{
    HANDLE timer = makeTimer(0);
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(timer, 1));
    // Nothing could ever end this wait, so it has to fail instead of hanging.
    EXPECT_EQ(WAIT_FAILED, WaitForSingleObject(timer, INFINITE));
    CloseHandle(timer);
}

TEST(WaitableTimerTest, LongestRelativeDueTimeIsKeptFarAhead)
{
    HANDLE timer = makeTimer(0);
    LARGE_INTEGER longest;
    // This value has no positive counterpart in 64 bits, so negating it would overflow; the timer
    // must not come out as already due.
    longest.QuadPart = LLONG_MIN;
    ASSERT_TRUE(SetWaitableTimer(timer, &longest, 0, nullptr, nullptr, FALSE));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(timer, 0));
    CloseHandle(timer);
}

TEST(WaitableTimerTest, WhatTheStandInDoesNotOfferIsRefused)
{
    EXPECT_EQ(nullptr, CreateWaitableTimerExA(nullptr, "named", 0, TIMER_ALL_ACCESS));

    HANDLE timer = makeTimer(0);
    LARGE_INTEGER relative = unitsFromNow(1);
    LARGE_INTEGER absolute;
    // A positive value means an absolute time.
    absolute.QuadPart = 10000;
    LARGE_INTEGER zero;
    zero.QuadPart = 0;
    // A valid handle of the wrong kind, to show that the type is checked as well as null.
    HANDLE mutex = CreateMutexA(nullptr, FALSE, nullptr);
    const struct
    {
        const char* what;
        HANDLE handle;
        const LARGE_INTEGER* due;
        LONG period;
        PTIMERAPCROUTINE completion;
    } cases[] = {
        {"an absolute due time", timer, &absolute, 0, nullptr},
        {"a due time of zero", timer, &zero, 0, nullptr},
        {"a period", timer, &relative, 10, nullptr},
        {"a completion routine", timer, &relative, 0, onTimer},
        {"no due time", timer, nullptr, 0, nullptr},
        {"no handle", nullptr, &relative, 0, nullptr},
        {"a mutex", mutex, &relative, 0, nullptr},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(SetWaitableTimer(c.handle, c.due, c.period, c.completion, nullptr, FALSE)) << c.what;
    // None of them set the timer, which would be due by now.
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(timer, 2));
    CloseHandle(mutex);
    CloseHandle(timer);
}
