/*
 * Checks that constructing the sleeper logs nothing and that a request for 0.0025 seconds lasts at
 * least 2500 microseconds on the steady clock.
 */
#include "drivers/wintel32/core/time/wintel32turnsleeper.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <chrono>

class TurnSleeperTest : public LogCaptureTest
{
};

TEST_F(TurnSleeperTest, SleepsTheFractionOfAMillisecondToo)
{
    CWintel32TurnSleeper sleeper;
    EXPECT_TRUE(captured().empty());
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    sleeper.sleep(0.0025);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::microseconds(2500));
}
