// World 16, the arcade shooter: the play button on the title, then, once the
// get-ready banner has gone, the pointer sweeps the field and fires a blast
// every few turns, so germs fly and blasts grow all through the run.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kPlayButton = {320, 370};
// The banner stands for its seconds after the click; firing starts after.
const int kFirstShot = 240;
const int kTurnsPerShot = 24;
// The sweep's corners: the field inside the teeth and the shot icons.
const int kLeft = 80;
const int kTop = 70;
const int kWidth = 480;
const int kHeight = 250;
const int kSweepTurns = 97;

// A point of a zigzag across the field, a step further every turn.
PlayPoint sweepPoint(int turn)
{
    const int across = turn % (2 * kSweepTurns);
    const int x = across < kSweepTurns ? across : 2 * kSweepTurns - across;
    const int down = (turn / 3) % (2 * kHeight);
    const int y = down < kHeight ? down : 2 * kHeight - down;
    return {kLeft + x * kWidth / kSweepTurns, kTop + y};
}

void playShooter(int turn)
{
    tavBench::clickAt(turn, 20, kPlayButton);
    if (turn < kFirstShot)
        return;
    const PlayPoint aim = sweepPoint(turn);
    tavBench::pointerTo(aim.x, aim.y);
    const int sinceFirst = turn - kFirstShot;
    tavBench::clickAt(sinceFirst % kTurnsPerShot, 0, aim);
}

const bool s_Added = tavBench::addPlayScript(16, &playShooter);
} // namespace
