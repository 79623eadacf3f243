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
    PacingTest() : clock(100.0), sleeper(clock), pacer(clock, sleeper) {}

    void SetUp() override { CGameTimer::get()->setFrameRate(60.0f); }
    void TearDown() override { CGameTimer::get()->setFrameRate(60.0f); }

    double turn(double work)
    {
        clock.pass(work);
        return tavPaceTurn(pacer, work);
    }

    CFakeClock clock;
    CFakeSleeper sleeper;
    CTurnPacer pacer;
};
} // namespace

TEST_F(PacingTest, TurnAdvancesTheGameTimerByItsWorkAndSleepsToTheStepsDeadline)
{
    CGameTimer* timer = CGameTimer::get();
    turn(0.002);
    double lastTime = timer->getLastTime();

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
    EXPECT_NEAR(10.0, gameTime, 0.001);
    EXPECT_NEAR(gameTime, clock.getElapsed() - start, 0.001);
}

TEST_F(PacingTest, InRealTimeTheStepIsTheWorkAndNoTurnSleeps)
{
    CGameTimer::get()->setRealTime();
    for (double work : {0.004, 0.010, 0.030, 0.001})
    {
        // The window system's own time between two turns.
        clock.pass(0.0002);
        EXPECT_GE(0.0, turn(work)) << work;
        EXPECT_FLOAT_EQ(static_cast<float>(work), CGameTimer::get()->getDelta());
    }
    EXPECT_TRUE(sleeper.getSleeps().empty());
}
