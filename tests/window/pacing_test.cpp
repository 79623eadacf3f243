/*
 * Drives the turn pacer with a fake clock and a fake sleeper, so that work, sleeps and late wakes
 * are known numbers. The fixture's turn lets the work pass on the clock, then hands tavPaceTurn
 * the time since the turn before; the tests compare the wait it returns, the sleeps noted and the
 * game timer's step. The game timer is shared by the tests, so the fixture sets its frame rate to
 * 60 before and after each one.
 */
#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"

#include "core/gamecode/gametimer.h"
#include "tests/support/fakepacing.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
// The game timer's step is a float.
const double kStep = 1.0f / 60.0f;
const double kExact = 1e-9;

class PacingTest : public ::testing::Test
{
protected:
    PacingTest() : clock(100.0), sleeper(clock), pacer(clock, sleeper), lastTurn(clock.getElapsed()) {}

    void SetUp() override { CGameTimer::get()->setFrameRate(60.0f); }
    // The timer outlives the fixture, so a test that calls setRealTime must not leave that mode to
    // the tests after it.
    void TearDown() override { CGameTimer::get()->setFrameRate(60.0f); }

    // A turn as the main loop runs it: its work, then the timer and the pacer.
    double turn(double work)
    {
        clock.pass(work);
        // Read before the pacer sleeps, so the time handed over is the sleep of the turn before
        // plus the work of this one.
        double now = clock.getElapsed();
        double wait = tavPaceTurn(pacer, now - lastTurn);
        lastTurn = now;
        return wait;
    }

    // Members are built in the order they are declared: the sleeper needs the clock, the pacer
    // needs both and lastTurn reads the clock, so the clock must stay first.
    CFakeClock clock;
    CFakeSleeper sleeper;
    CTurnPacer pacer;
    double lastTurn;
};
} // namespace

TEST_F(PacingTest, TurnAdvancesTheGameTimerByItsWorkAndSleepsToTheStepsDeadline)
{
    CGameTimer* timer = CGameTimer::get();
    turn(0.002);
    double lastTime = timer->getLastTime();

    // A step of 16.67 ms less 5 ms of work leaves about 11.67 ms to sleep. The count of one below
    // shows that the first turn did not sleep.
    EXPECT_NEAR(kStep - 0.005, turn(0.005), kExact);
    EXPECT_NEAR(lastTime + 0.005, timer->getLastTime(), kExact);
    EXPECT_FLOAT_EQ(0.005f, timer->getRawDelta());
    EXPECT_EQ(static_cast<float>(kStep), timer->getDelta());
    ASSERT_EQ(1u, sleeper.getSleeps().size());
    EXPECT_NEAR(kStep - 0.005, sleeper.getSleeps()[0], kExact);
}

TEST_F(PacingTest, GameTimeKeepsToTheClock)
{
    std::mt19937 random(60);
    std::uniform_real_distribution<double> work(0.0, kStep);
    std::uniform_real_distribution<double> wakeLate(0.0, 0.0005);
    turn(0.0);
    double start = clock.getElapsed();
    double gameTime = 0.0;
    for (int i = 0; i < 600; ++i)
    {
        sleeper.setWakeLate(wakeLate(random));
        turn(work(random));
        gameTime += CGameTimer::get()->getDelta();
    }
    // 600 steps of 1/60 s make 10 s. Wakes late by 0.25 ms on average would add up to 0.15 s if
    // each delayed the next deadline, far outside the tolerance of 1 ms.
    EXPECT_NEAR(10.0, gameTime, 0.001);
    EXPECT_NEAR(gameTime, clock.getElapsed() - start, 0.001);
}

TEST_F(PacingTest, InRealTimeTheStepIsTheTimeBetweenTurnsWhichKeepToTheRedrawInterval)
{
    CGameTimer* timer = CGameTimer::get();
    timer->setRealTime();
    std::mt19937 random(4);
    std::uniform_real_distribution<double> work(0.0, kStep);
    turn(0.001);
    double start = clock.getElapsed();
    double gameTime = 0.0;
    for (int i = 0; i < 600; ++i)
    {
        EXPECT_LT(0.0, turn(work(random))) << i;
        gameTime += timer->getDelta();
    }
    // Each step is the wall time that passed since the turn before.
    EXPECT_NEAR(lastTurn - start, gameTime, 0.001);
    EXPECT_NEAR(10.0, clock.getElapsed() - start, 0.001);

    // A turn longer than the interval does not sleep; its step holds the sleep
    // before it too.
    size_t sleeps = sleeper.getSleeps().size();
    EXPECT_GE(0.0, turn(0.030));
    EXPECT_EQ(sleeps, sleeper.getSleeps().size());
    EXPECT_LT(0.030, timer->getDelta());
}
