// World 12, the clock: START, then the clock set running by its buttons,
// a second on four times a second, a minute on now and then and an hour
// more seldom, so the LED digits change all the time.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kStart = {160, 434};
const PlayPoint kAddHour = {60, 300};
const PlayPoint kAddMinute = {160, 300};
const PlayPoint kAddSecond = {260, 300};
const int kFirstTurn = 60;
const int kSecondTurns = 15;
// Of the seconds' clicks, every sixth is a minute's and every 24th an hour's instead.
const int kMinuteEvery = 6;
const int kHourEvery = 24;

void playClock(int turn)
{
    tavBench::clickAt(turn, 10, kStart);
    if (turn < kFirstTurn)
        return;
    const int click = (turn - kFirstTurn) / kSecondTurns;
    const PlayPoint button = click % kHourEvery == kHourEvery - 1       ? kAddHour
                             : click % kMinuteEvery == kMinuteEvery - 1 ? kAddMinute
                                                                        : kAddSecond;
    tavBench::clickAt((turn - kFirstTurn) % kSecondTurns, 0, button);
}

const bool s_Added = tavBench::addPlayScript(12, &playClock);
} // namespace
