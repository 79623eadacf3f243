#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"

#include "core/gamecode/gametimer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
// The timer's step is a float; compare against it with a little slack.
const double kStep = 1.0 / 60;
const double kSlack = 1e-6;
const tUINT32 kMillisecondsPerDay = 86400000;

// The time of day the given milliseconds ago.
tavTimeOfDay millisecondsAgo(tUINT32 milliseconds)
{
    tavTimeOfDay now;
    tavGetTimeOfDay(now);
    tUINT32 ofDay = ((now.hours * 60 + now.minutes) * 60 + now.seconds) * 1000 + now.milliseconds;
    ofDay = (ofDay + kMillisecondsPerDay - milliseconds) % kMillisecondsPerDay;
    tavTimeOfDay earlier;
    earlier.milliseconds = ofDay % 1000;
    earlier.seconds = ofDay / 1000 % 60;
    earlier.minutes = ofDay / 60000 % 60;
    earlier.hours = ofDay / 3600000;
    return earlier;
}

class PacingTest : public ::testing::Test
{
protected:
    void SetUp() override { CGameTimer::get()->setFrameRate(60.0f); }
};

TEST_F(PacingTest, ShortTurnSleepsTheRestOfTheStep)
{
    auto start = std::chrono::steady_clock::now();
    double wait = tavPaceTurn(millisecondsAgo(3));
    double slept = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LE(wait, kStep - 0.003 + kSlack);
    EXPECT_GT(wait, 0.0);
    // Whole milliseconds of the wait are slept.
    EXPECT_GE(slept, wait - 0.001);
    EXPECT_FLOAT_EQ(static_cast<float>(kStep), CGameTimer::get()->getDelta());
}

TEST_F(PacingTest, TurnLongerThanTheStepDoesNotSleep)
{
    EXPECT_LE(tavPaceTurn(millisecondsAgo(20)), kStep - 0.020 + kSlack);
    EXPECT_FLOAT_EQ(static_cast<float>(kStep), CGameTimer::get()->getDelta());
}

TEST_F(PacingTest, TurnOverMidnightCountsFromTheDayBefore)
{
    tavTimeOfDay lateLastNight;
    lateLastNight.hours = 23;
    lateLastNight.minutes = 59;
    lateLastNight.seconds = 59;
    lateLastNight.milliseconds = 999;
    // However late it is now, the turn seems to have lasted most of a day.
    EXPECT_LT(tavPaceTurn(lateLastNight), 0.0);
}
}
