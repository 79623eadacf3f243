/*
 * Checks how measured time becomes game steps and how those steps drive sub timers and system
 * modes. The main timer turns each elapsed time into a step by its mode and passes that step to
 * its sub timers, which add it up and call a handler when their period is reached. The system
 * modes form a stack whose top entry alone gets update and draw. That stack is shared by the whole
 * process, so the test of the empty stack runs in a new one.
 */
#include "core/gamecode/gametimer.h"
#include "core/gamecode/systemmode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
tUINT32 floatBits(tFLOAT32 value)
{
    tUINT32 bits;
    // Copying the bytes reads the bit pattern without breaking the aliasing rules, as a pointer
    // cast would.
    memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// Counts its calls and answers with a fixed result.
class CCountingHandler : public tavGameTimerCallbackHandler
{
public:
    explicit CCountingHandler(tINT32 answer) : m_iAnswer(answer) {}
    tINT32 onTimer(CGameSubTimer* timer) override
    {
        ++m_iCalls;
        m_pLast = timer;
        return m_iAnswer;
    }

    // Returned from onTimer: 0 stops the sub timer and 1 lets it go on.
    tINT32 m_iAnswer;
    tINT32 m_iCalls = 0;
    CGameSubTimer* m_pLast = nullptr;
};
} // namespace

TEST(GameTimerTest, StartsInRealTimeWithTheFramePeriods)
{
    CGameTimer timer;
    EXPECT_EQ(eTimerScaledRealTime, timer.getStepMode());
    EXPECT_EQ(0.0f, timer.getDelta());
    // Comparing bits pins the exact float nearest to 1/60, with no tolerance.
    EXPECT_EQ(0x3C888889u, floatBits(timer.getMinStep()));
    EXPECT_EQ(0.016666668f, timer.getMinStep());
}

TEST(GameTimerTest, FrameRateGivesTheFramePeriodWhateverTheElapsedTime)
{
    CGameTimer timer;
    timer.setFrameRate(60.0f);
    EXPECT_EQ(eTimerFramePeriod, timer.getStepMode());
    EXPECT_EQ(0.016666668f, timer.advance(0.001));
    EXPECT_DOUBLE_EQ(0.001, timer.getLastTime());
    EXPECT_EQ(0.016666668f, timer.advance(0.5));
    // The clock keeps real time even though the step is fixed: 0.001 + 0.5 = 0.501.
    EXPECT_DOUBLE_EQ(0.501, timer.getLastTime());
    EXPECT_EQ(0.016666668f, timer.getDelta());
    EXPECT_FLOAT_EQ(0.5f, timer.getRawDelta());

    timer.setFrameRate(30.0f);
    EXPECT_EQ(1.0f / 30.0f, timer.advance(0.001));
}

TEST(GameTimerTest, StepModes)
{
    struct Case
    {
        tTimerMode mode;
        tFLOAT32 scale;
        tFLOAT64 elapsed;
        tFLOAT32 expected;
    } cases[] = {
        {eTimerScaledRealTime, 1.0f, 0.02, 0.02f},
        {eTimerScaledRealTime, 0.5f, 0.02, 0.01f},
        {eTimerFixedStep, 2.0f, 0.5, 0.125f},
        {eTimerClamped, 1.0f, 0.001, 1.0f / 60.0f},
        {eTimerClamped, 1.0f, 0.03, 0.03f},
        {eTimerClamped, 1.0f, 0.2, 1.0f / 15.0f},
        {eTimerClamped, 2.0f, 0.2, 2.0f / 15.0f},
        {7, 3.0f, 0.25, 0.25f},
    };
    // The fixed step ignores both scale and elapsed time. Clamping comes before scaling: 0.2 is
    // cut to 1/15 and then doubled to 2/15. An unknown mode such as 7 yields the elapsed time
    // unscaled.
    for (const Case& c : cases)
    {
        CGameTimer timer;
        timer.setStepMode(c.mode);
        timer.setScale(c.scale);
        timer.setFixedStep(0.125f);
        EXPECT_FLOAT_EQ(c.expected, timer.advance(c.elapsed)) << c.mode << " " << c.elapsed;
    }

    CGameTimer timer;
    timer.setFrameRate(60.0f);
    timer.setRealTime();
    EXPECT_FLOAT_EQ(0.02f, timer.advance(0.02));
}

TEST(GameTimerTest, ClampBoundsCanBeSet)
{
    CGameTimer timer;
    timer.setStepMode(eTimerClamped);
    timer.setStepBounds(0.01f, 0.02f);
    EXPECT_FLOAT_EQ(0.01f, timer.advance(0.001));
    EXPECT_FLOAT_EQ(0.02f, timer.advance(1.0));
    EXPECT_FLOAT_EQ(0.01f, timer.getMinStep());
}

TEST(GameTimerTest, NonPositiveFrameRateIsRefused)
{
    CGameTimer timer;
    timer.setFrameRate(0.0f);
    timer.setFrameRate(-10.0f);
    EXPECT_EQ(eTimerScaledRealTime, timer.getStepMode());
    timer.setFrameRate(60.0f);
    timer.setFrameRate(0.0f);
    // A refused rate leaves the earlier one in force, so the step is still 1/60.
    EXPECT_EQ(0.016666668f, timer.advance(0.1));
}

TEST(GameTimerTest, LongRunsKeepTheRealTimeStep)
{
    CGameTimer timer;
    // Eighteen hours in: a float sum would give steps of 1/64 s here.
    timer.update(18.0 * 3600.0);
    // Floats near 64800 are 1/256 apart, so 1/60, about 4.27 of those, would round to 4/256 =
    // 1/64. That is off by about 0.001, far beyond the tolerance.
    EXPECT_NEAR(1.0 / 60.0, timer.advance(1.0 / 60.0), 1e-6);
}

TEST(GameSubTimerTest, FiresWhenThePeriodIsReached)
{
    struct Case
    {
        tFLOAT32 step;
        tFLOAT32 remainder;
    } cases[] = {{0.25f, 0.0f}, {0.4f, 0.30000001f}};
    for (const Case& c : cases)
    {
        CGameSubTimer subTimer;
        subTimer.start(0.5f, 0, nullptr);
        subTimer.advance(c.step);
        EXPECT_EQ(0, subTimer.getFireCount()) << c.step;
        // Reaching the period exactly is enough: 0.25 + 0.25 fires at 0.5. With 0.4 the sum is
        // 0.8, and the 0.3 past the period is carried into the next one.
        subTimer.advance(c.step);
        EXPECT_EQ(1, subTimer.getFireCount()) << c.step;
        EXPECT_FLOAT_EQ(c.remainder, subTimer.getAccumulatedTime()) << c.step;
        EXPECT_EQ(1, subTimer.isRunning());
    }
}

TEST(GameSubTimerTest, LargeStepFiresOnce)
{
    CGameSubTimer subTimer;
    subTimer.start(0.1f, 0, nullptr);
    subTimer.advance(1.0f);
    // A step of ten periods fires once, not ten times; one period is taken off and 0.9 stays.
    EXPECT_EQ(1, subTimer.getFireCount());
    EXPECT_FLOAT_EQ(0.9f, subTimer.getAccumulatedTime());
}

TEST(GameSubTimerTest, StopsAtTheRepeatLimitOrWhenTheHandlerSaysSo)
{
    struct Case
    {
        tINT32 repeatLimit;
        tINT32 answer;
        tINT32 expectedFires;
    } cases[] = {{2, 1, 2}, {0, 0, 1}, {0, 1, 5}, {3, 0, 1}};
    // A limit of 0 means no limit, so {0, 1} fires on all five steps. An answer of 0 stops after
    // the first call, even where the limit would allow three.
    for (const Case& c : cases)
    {
        CCountingHandler handler(c.answer);
        CGameSubTimer subTimer;
        subTimer.start(1.0f, c.repeatLimit, &handler);
        for (int step = 0; step < 5; ++step)
            subTimer.advance(1.0f);
        EXPECT_EQ(c.expectedFires, subTimer.getFireCount()) << c.repeatLimit << " " << c.answer;
        EXPECT_EQ(c.expectedFires, handler.m_iCalls);
        EXPECT_EQ(&subTimer, handler.m_pLast);
        EXPECT_EQ(c.expectedFires < 5 ? 0 : 1, subTimer.isRunning());
    }
}

TEST(GameSubTimerTest, PausedAndResetTimersDoNotAdvance)
{
    CGameSubTimer subTimer;
    EXPECT_EQ(0, subTimer.isRunning());
    subTimer.advance(5.0f);
    EXPECT_EQ(0, subTimer.getFireCount());

    subTimer.start(1.0f, 0, nullptr);
    subTimer.setPaused(1);
    EXPECT_EQ(0, subTimer.isRunning());
    subTimer.advance(5.0f);
    // Time that passes during a pause is dropped, not saved up for later.
    EXPECT_EQ(0.0f, subTimer.getAccumulatedTime());
    subTimer.setPaused(0);
    subTimer.advance(0.5f);
    EXPECT_EQ(0.5f, subTimer.getAccumulatedTime());

    subTimer.reset();
    // A reset timer stays idle until start() is called again.
    EXPECT_EQ(0, subTimer.isRunning());
}

TEST(GameTimerTest, AdvanceMovesEverySubTimerByTheStep)
{
    CGameTimer timer;
    timer.setFrameRate(60.0f);
    // Valid indexes end at kNumSubTimers - 1; the one after that gives null.
    EXPECT_EQ(nullptr, timer.getSubTimer(CGameTimer::kNumSubTimers));
    CGameSubTimer* first = timer.getSubTimer(0);
    CGameSubTimer* last = timer.getSubTimer(CGameTimer::kNumSubTimers - 1);
    first->start(0.25f, 0, nullptr);
    last->start(0.5f, 0, nullptr);
    for (int frame = 0; frame < 30; ++frame)
        timer.advance(0.2);
    // The frame rate sets the step, not the 0.2 passed in: 30 frames of 1/60 s make half a second,
    // which is two periods of 0.25 and one of 0.5.
    EXPECT_EQ(2, first->getFireCount());
    EXPECT_EQ(1, last->getFireCount());
    EXPECT_EQ(0, timer.getSubTimer(5)->isRunning());
}

TEST(GameTimerTest, SingletonIsMadeOnFirstUse)
{
    CGameTimer* timer = CGameTimer::get();
    ASSERT_NE(nullptr, timer);
    EXPECT_EQ(timer, CGameTimer::get());
}

namespace
{
class CCountingMode : public CTAVSystemMode
{
public:
    void update(tFLOAT32 dt) override
    {
        ++m_iUpdates;
        m_fLastStep = dt;
    }
    void draw() override { ++m_iDraws; }

    tINT32 m_iUpdates = 0;
    tINT32 m_iDraws = 0;
    tFLOAT32 m_fLastStep = 0.0f;
};
} // namespace

TEST(SystemModeTest, OnlyTheTopModeRuns)
{
    // Modes outlive the stack, which never shrinks.
    static CCountingMode lower, upper;

    tavPushSystemMode(&lower);
    // Pushing null is ignored, so lower stays on top.
    tavPushSystemMode(nullptr);
    EXPECT_EQ(&lower, tavGetTopSystemMode());
    tavUpdateSystemMode(0.5f);
    tavPushSystemMode(&upper);
    tavUpdateSystemMode(0.25f);
    tavDrawSystemMode();

    // Lower got the update before upper was pushed and nothing after that.
    EXPECT_EQ(1, lower.m_iUpdates);
    EXPECT_EQ(0, lower.m_iDraws);
    EXPECT_EQ(1, upper.m_iUpdates);
    EXPECT_EQ(1, upper.m_iDraws);
    EXPECT_EQ(0.25f, upper.m_fLastStep);
}

TEST(SystemModeDeathTest, EmptyStackDoesNothing)
{
    // A fresh process, whatever other tests pushed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The "threadsafe" style runs the test binary again for the child, and the child reports
    // through its exit code: 0 when no mode is on top.
    EXPECT_EXIT(
        {
            tavUpdateSystemMode(0.5f);
            tavDrawSystemMode();
            std::_Exit(tavGetTopSystemMode() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
