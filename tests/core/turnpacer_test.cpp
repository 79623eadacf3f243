#include "core/time/turnpacer.h"
#include "tests/support/fakepacing.h"

#include <gtest/gtest.h>

#include <random>

namespace
{
const double kStep = 1.0 / 60;
// Far from zero, as a clock that has run since the machine started.
const double kClockStart = 5000.25;
const double kExact = 1e-9;

// A pacer on a fake clock; turns are given as their work in steps.
struct PacedRun
{
    PacedRun() : clock(kClockStart), sleeper(clock), pacer(clock, sleeper) {}

    double turn(double workSteps)
    {
        clock.pass(workSteps * kStep);
        return pacer.endTurn(kStep);
    }

    CFakeClock clock;
    CFakeSleeper sleeper;
    CTurnPacer pacer;
};
} // namespace

TEST(TurnPacerTest, FirstTurnSetsTheFirstDeadlineWithoutSleeping)
{
    PacedRun run;
    EXPECT_EQ(0.0, run.turn(0.3));
    EXPECT_TRUE(run.sleeper.getSleeps().empty());

    EXPECT_NEAR(0.75 * kStep, run.turn(0.25), kExact);
    ASSERT_EQ(1u, run.sleeper.getSleeps().size());
    EXPECT_NEAR(0.75 * kStep, run.sleeper.getSleeps()[0], kExact);
    EXPECT_NEAR(kClockStart + 1.3 * kStep, run.clock.getElapsed(), kExact);
}

TEST(TurnPacerTest, SixHundredTurnsOfRandomWorkLastSixHundredSteps)
{
    PacedRun run;
    std::mt19937 random(38);
    std::uniform_real_distribution<double> work(0.0, kStep);
    // Every sleep wakes up to half a millisecond late, as real ones do.
    std::uniform_real_distribution<double> wakeLate(0.0, 0.0005);
    run.turn(0.0);
    double start = run.clock.getElapsed();
    for (int turn = 0; turn < 600; ++turn)
    {
        run.sleeper.setWakeLate(wakeLate(random));
        run.clock.pass(work(random));
        run.pacer.endTurn(kStep);
    }
    EXPECT_NEAR(600 * kStep, run.clock.getElapsed() - start, 0.001);
}

TEST(TurnPacerTest, LateTurnDoesNotSleepAndTheNextKeepsToItsOwnDeadline)
{
    PacedRun run;
    run.turn(0.0);
    EXPECT_NEAR(-0.5 * kStep, run.turn(1.5), kExact);
    EXPECT_TRUE(run.sleeper.getSleeps().empty());

    // Its deadline is two steps after the first, not a step after the late end.
    EXPECT_NEAR(0.4 * kStep, run.turn(0.1), kExact);
    ASSERT_EQ(1u, run.sleeper.getSleeps().size());
    EXPECT_NEAR(0.4 * kStep, run.sleeper.getSleeps()[0], kExact);
}

TEST(TurnPacerTest, StallOfMoreThanFourStepsStartsTheDeadlinesAgainFromItsEnd)
{
    const struct
    {
        double stallSteps;
        // Left until the deadline of the next turn, whose work is 0.25 steps.
        double nextWaitSteps;
    } cases[] = {
        {1.5, 0.25},   // half a step late: the next deadline is two steps after the first
        {4.9, -3.15},  // 3.9 steps late: the old deadlines hold, so the next turn runs late too
        {5.1, 0.75},   // 4.1 steps late: the next deadline is a step after the stall's end
        {300.0, 0.75}, // five seconds asleep
    };
    for (const auto& c : cases)
    {
        PacedRun run;
        run.turn(0.0);
        EXPECT_NEAR((1.0 - c.stallSteps) * kStep, run.turn(c.stallSteps), kExact) << c.stallSteps;
        EXPECT_TRUE(run.sleeper.getSleeps().empty()) << c.stallSteps;
        EXPECT_NEAR(c.nextWaitSteps * kStep, run.turn(0.25), kExact) << c.stallSteps;
    }
}

TEST(TurnPacerTest, AfterAStallTurnsAverageTheStepAgain)
{
    PacedRun run;
    run.turn(0.0);
    run.turn(10.0);
    double stallEnd = run.clock.getElapsed();
    for (int turn = 0; turn < 60; ++turn)
        run.turn(0.5);
    EXPECT_NEAR(60 * kStep, run.clock.getElapsed() - stallEnd, kExact);
}
