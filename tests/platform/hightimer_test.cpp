/*
 * Checks the nanosecond performance counter and the timers built on it against clocks read
 * independently from the system. The timing tests take readings just inside and just outside an
 * interval, or sleep for a known minimum, so their bounds follow from the order of the calls. The
 * singleton tests run on a fixture that empties the shared timer slot before and after each test,
 * because create() and get() depend on whether a timer already exists.
 */
#include "core/helpers/tavlog.h"
#include "core/time/hightimer.h"
#include "drivers/wintel32/core/time/wintel32timer.h"
#include "tests/support/logcapture.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
typedef std::unique_ptr<CHighTimer> TimerPtr;

double steadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

TEST(PerformanceCounterTest, CountsMonotonicNanoseconds)
{
    LARGE_INTEGER frequency;
    ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
    // At this frequency one count is one nanosecond, so QuadPart can be compared with a timespec
    // converted to nanoseconds without scaling.
    EXPECT_EQ(1000000000LL, frequency.QuadPart);

    LARGE_INTEGER before;
    LARGE_INTEGER after;
    struct timespec now;
    ASSERT_TRUE(QueryPerformanceCounter(&before));
    // Reading the system clock between the two counter reads means before <= monotonic <= after
    // holds without a tolerance, provided both share one epoch.
    clock_gettime(CLOCK_MONOTONIC, &now);
    ASSERT_TRUE(QueryPerformanceCounter(&after));
    LONGLONG monotonic = static_cast<LONGLONG>(now.tv_sec) * 1000000000LL + now.tv_nsec;
    EXPECT_LE(before.QuadPart, monotonic);
    EXPECT_LE(monotonic, after.QuadPart);
    EXPECT_FALSE(QueryPerformanceCounter(nullptr));
}

TEST(HighTimerTest, ElapsedTracksARealSleep)
{
    // This is the shared singleton, so it is held by a raw pointer and not deleted here.
    CHighTimer* timer = CWintel32HighTimer::create();
    double outerStart = steadySeconds();
    timer->reset();
    double innerStart = steadySeconds();
    double immediate = timer->getElapsed();
    EXPECT_GE(immediate, 0.0);
    EXPECT_LT(immediate, 0.01);

    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    double innerEnd = steadySeconds();
    double elapsed = timer->getElapsed();
    double outerEnd = steadySeconds();
    // The sleep lasts at least 50 ms but may overrun, so only the lower bound is a fixed number.
    EXPECT_GE(elapsed, 0.05);
    // Bracketed by the standard library's clock read just inside and just
    // outside the timed interval.
    EXPECT_LE(innerEnd - innerStart, elapsed);
    EXPECT_GE(outerEnd - outerStart, elapsed);
}

TEST(HighTimerTest, MadeTimersRunIndependently)
{
    TimerPtr first(CWintel32HighTimer::create()->createTimer());
    TimerPtr second(first->createTimer());
    ASSERT_NE(first.get(), second.get());
    first->reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    second->reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    double firstElapsed = first->getElapsed();
    double secondElapsed = second->getElapsed();
    EXPECT_GE(firstElapsed, 0.04);
    EXPECT_GE(secondElapsed, 0.02);
    // The first timer was reset one 20 ms sleep earlier, so readings near 0.040 and 0.020 differ
    // by 0.020. A reset shared between them would bring the difference close to zero.
    EXPECT_GE(firstElapsed - secondElapsed, 0.02);
}

TEST(HighTimerTest, BeforeTheFirstResetElapsedCountsFromTheClocksEpoch)
{
    // Built directly, without reset(), so that the untouched start value is what gets measured.
    TimerPtr timer(new CWintel32HighTimer);
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    double sinceEpoch = static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
    EXPECT_NEAR(sinceEpoch, timer->getElapsed(), 0.01);
}

namespace
{
// The timer singleton lives for the process: these tests start without one,
// as a process does, and leave none behind.
class HighTimerSingletonTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        CSingletonReset::clear();
        LogCaptureTest::SetUp();
    }
    void TearDown() override
    {
        LogCaptureTest::TearDown();
        CSingletonReset::clear();
    }

private:
    // Derives from CHighTimer only to reach its static pointer. Deleting null is harmless, and
    // setting null afterwards keeps the next clear() from deleting the same timer twice.
    struct CSingletonReset : CHighTimer
    {
        static void clear()
        {
            delete ms_pSingleton;
            ms_pSingleton = nullptr;
        }
    };
};
} // namespace

TEST_F(HighTimerSingletonTest, WithoutADriverTheBaseTimerReportsZero)
{
    CHighTimer::destroy();
    CHighTimer* timer = CHighTimer::get();
    ASSERT_NE(nullptr, timer);
    EXPECT_EQ(timer, CHighTimer::get());
    timer->reset();
    EXPECT_EQ(0.0, timer->getElapsed());
    TimerPtr made(timer->createTimer());
    ASSERT_NE(nullptr, made);
    made->reset();
    // Gives a running clock time to move, so that exactly 0.0 shows the base timer measures
    // nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(0.0, made->getElapsed());
    CHighTimer::destroy();
}

using HighTimerLogTest = HighTimerSingletonTest;

TEST_F(HighTimerLogTest, SecondCreateWarnsAndKeepsTheFirst)
{
    CHighTimer::destroy();
    CHighTimer* first = CWintel32HighTimer::create();
    CHighTimer* again = CWintel32HighTimer::create();
    EXPECT_EQ(first, again);
    EXPECT_EQ(first, CHighTimer::get());
    ASSERT_TRUE(loggedOnce("): Warn : Attempting to re-create the singleton, CWintel32HighTimer"));
    EXPECT_EQ(0u, captured()[0].find("drivers/wintel32/core/time/wintel32timer.cpp("));
}
