// Steps the scripted players are made of: a click at a point on a given
// turn, a drag between two points over a span of turns, a key tapped. Each
// acts only on the turns it names, so a player is a list of them; none
// allocates.
#pragma once

#include "bench/frame/playscript.h"

namespace tavBench
{
// Turns a button or key stays down in a click or a tap: long enough for the
// GUI to see the press in one snapshot and the release in a later one.
const int kHoldTurns = 3;

struct PlayPoint
{
    int x;
    int y;
};

// Down on the turn `at`, up kHoldTurns later.
inline void clickAt(int turn, int at, PlayPoint point)
{
    if (turn == at)
    {
        pointerTo(point.x, point.y);
        leftButton(true);
    }
    else if (turn == at + kHoldTurns)
    {
        leftButton(false);
    }
}

// Pressed at `from` on the turn `at`, moved a step a turn to `to`, which it
// reaches after `turns` turns, and released there.
inline void dragAlong(int turn, int at, int turns, PlayPoint from, PlayPoint to)
{
    const int step = turn - at;
    if (step < 0 || step > turns)
        return;
    pointerTo(from.x + (to.x - from.x) * step / turns, from.y + (to.y - from.y) * step / turns);
    if (step == 0)
        leftButton(true);
    else if (step == turns)
        leftButton(false);
}

// Down on the turn `at`, up `hold` turns later.
inline void tapKey(int turn, int at, tavInputKeyCode key, int hold = kHoldTurns)
{
    if (turn == at)
        keyDown(key, true);
    else if (turn == at + hold)
        keyDown(key, false);
}
// From `a` to `b` over `turns` turns and back again, a pause of `pause`
// turns after each, round after round from the turn `at` on.
inline void dragToAndFro(int turn, int at, int turns, int pause, PlayPoint a, PlayPoint b)
{
    if (turn < at)
        return;
    const int inRound = (turn - at) % (2 * (turns + pause));
    dragAlong(inRound, 0, turns, a, b);
    dragAlong(inRound, turns + pause, turns, b, a);
}
} // namespace tavBench
