// World 10, the toy world: cells painted by drags, stroke after stroke,
// each along a row, of half the screen's width, starting further along than
// the last; the rows taken in a scattered order. A stroke that starts on a
// painted cell clears, so the picture keeps changing and the lines dent and
// straighten where the cells change.
#include "bench/frame/playsteps.h"

namespace
{
const int kRows = 16;
const int kRowHeight = 20;
const int kStrokeWidth = 240;
const int kStrokeShift = 52;
const int kStartSpan = 480 - kStrokeWidth;
const int kRowStep = 7;
const int kFirstTurn = 20;
const int kDragTurns = 30;
const int kStrokeTurns = kDragTurns + 6;

void playToyWorld(int turn)
{
    if (turn < kFirstTurn)
        return;
    const int stroke = (turn - kFirstTurn) / kStrokeTurns;
    const int y = kRowHeight / 2 + kRowHeight * (stroke * kRowStep % kRows);
    const int x = 4 + stroke * kStrokeShift % kStartSpan;
    tavBench::dragAlong((turn - kFirstTurn) % kStrokeTurns, 0, kDragTurns, {x, y}, {x + kStrokeWidth, y});
}

const bool s_Added = tavBench::addPlayScript(10, &playToyWorld);
} // namespace
