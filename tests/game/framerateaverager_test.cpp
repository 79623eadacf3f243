/*
 * Checks how an averager sums frame times and publishes a rate once a full period is reached, and
 * how a scope object feeds it with either a given step or a measured time. The counting timer
 * replaces the process-wide one and always reports a quarter second, which makes the timed result
 * exact. It has to be installed before a scope is built. The last test uses the driver's timer
 * instead and can therefore only set bounds.
 */
#include "core/time/hightimer.h"
#include "drivers/wintel32/core/time/wintel32timer.h"
#include "game/framerateaverager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
// Kept outside the timer, so uses add up whichever instance they go through.
int g_resets = 0;
int g_reads = 0;

// A timer that counts its use and always reports a quarter second.
class CountingTimer : public CHighTimer
{
public:
    // In place of the timer an earlier test of the process installed.
    static void install()
    {
        delete ms_pSingleton;
        ms_pSingleton = new CountingTimer;
    }
    // Gives out the same kind of timer, so one obtained this way is counted as well.
    CHighTimer* createTimer() override { return new CountingTimer; }
    void reset() override { ++g_resets; }
    tFLOAT64 getElapsed() override
    {
        ++g_reads;
        return 0.25;
    }
};
} // namespace

TEST(FrameRateAveragerTest, SixtyFramesAFloatSecondReachThePeriodOnTheSixtyFirst)
{
    CountingTimer::install();
    tavFrameRateAverager averager(1);
    const tFLOAT32 step = 1.0f / 60.0f;
    for (int i = 0; i < 60; ++i)
        averager.addFrameTime(step);
    // The float sum of 60 steps stays just below 1.
    EXPECT_EQ(0.0f, averager.getRate());
    EXPECT_FLOAT_EQ(0.9999997f, averager.getSummedTime());

    averager.addFrameTime(step);
    // The 61st step lifts the sum to about 1.0167. The rate divides by that real sum and not by
    // the period, which gives just under 60 and prints as 60.00.
    EXPECT_FLOAT_EQ(61.0f / 1.0166664f, averager.getRate());
    // The excess over the period is dropped, not carried into the next one.
    EXPECT_EQ(0.0f, averager.getSummedTime());
    EXPECT_EQ(0.0f, averager.getFrameCount());
    std::string text;
    averager.format(text);
    EXPECT_EQ("FPS : 60.00", text);
}

TEST(FrameRateAveragerTest, RateStaysUntilTheNextPeriodCompletes)
{
    CountingTimer::install();
    tavFrameRateAverager averager(2);
    std::string text;
    averager.format(text);
    EXPECT_EQ("FPS : 0.00", text);
    // Four halves make exactly 2 seconds, so the rate is 4 / 2 = 2.
    for (int i = 0; i < 4; ++i)
        averager.addFrameTime(0.5f);
    EXPECT_FLOAT_EQ(2.0f, averager.getRate());
    for (int i = 0; i < 3; ++i)
        averager.addFrameTime(0.25f);
    EXPECT_FLOAT_EQ(2.0f, averager.getRate());
    // Drops the three quarter-second frames. Had they stayed, the next result would be 4 / 2.75
    // and not 1 / 2.
    averager.clear();
    EXPECT_EQ(0.0f, averager.getFrameCount());
    averager.addFrameTime(2.0f);
    EXPECT_FLOAT_EQ(0.5f, averager.getRate());
}

TEST(FrameRateAveragerTest, AZeroPeriodWithZeroStepsGivesNoRate)
{
    CountingTimer::install();
    tavFrameRateAverager averager(0);
    // A zero period is complete at once, but the sum is zero too and can't be divided by. The
    // frame stays counted, so the next step gives 2 / 0.5 = 4.
    averager.addFrameTime(0.0f);
    EXPECT_EQ(0.0f, averager.getRate());
    averager.addFrameTime(0.5f);
    EXPECT_FLOAT_EQ(4.0f, averager.getRate());
}

TEST(FrameRateScopeTest, AGivenStepIsAddedAtOnceWithoutTheTimer)
{
    CountingTimer::install();
    tavFrameRateAverager averager(1);
    {
        tavFrameRateScope scope(averager, 0.5f);
        EXPECT_FLOAT_EQ(0.5f, averager.getSummedTime());
        EXPECT_EQ(1.0f, averager.getFrameCount());
    }
    // Unchanged after the scope ends: a given step is added on construction and not a second time
    // on destruction.
    EXPECT_FLOAT_EQ(0.5f, averager.getSummedTime());
    EXPECT_EQ(0, g_resets);
    EXPECT_EQ(0, g_reads);
}

TEST(FrameRateScopeTest, AZeroStepTimesTheScopeAsOneFrame)
{
    CountingTimer::install();
    tavFrameRateAverager averager(1);
    {
        // A step of zero asks for timing: construction resets the timer, and the end of the scope
        // reads it and adds the frame.
        tavFrameRateScope scope(averager, 0.0f);
        EXPECT_EQ(1, g_resets);
        EXPECT_EQ(0.0f, averager.getFrameCount());
    }
    EXPECT_EQ(1, g_reads);
    EXPECT_EQ(1.0f, averager.getFrameCount());
    EXPECT_FLOAT_EQ(0.25f, averager.getSummedTime());
}

TEST(FrameRateScopeTest, WallTimeIsMeasuredWithTheDriversTimer)
{
    CWintel32HighTimer::create();
    tavFrameRateAverager averager(1);
    {
        tavFrameRateScope scope(averager, 0.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    EXPECT_EQ(1.0f, averager.getFrameCount());
    // The sleep sets the lower bound; the upper one leaves room for a busy machine.
    EXPECT_GE(averager.getSummedTime(), 0.03f);
    EXPECT_LT(averager.getSummedTime(), 0.5f);
}
