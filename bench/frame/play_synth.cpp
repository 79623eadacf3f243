// World 15, the software synthesizer: the test tone switched on, then the
// touch pad stroked corner to corner and back, again and again, so a second
// voice sounds there nearly all the time, its pitch and loudness following
// the stroke.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kTestButton = {100, 288};
// Inside the pad's corners: low notes to the left, soft ones at the bottom.
const PlayPoint kPadTopLeft = {206, 50};
const PlayPoint kPadBottomRight = {462, 306};
const int kFirstStroke = 40;
const int kStrokeTurns = 120;
// The pad's voice ends with each stroke and starts again with the next.
const int kStrokeGap = 6;
const int kRound = 2 * (kStrokeTurns + kStrokeGap);

void playSynth(int turn)
{
    tavBench::clickAt(turn, 20, kTestButton);
    if (turn < kFirstStroke)
        return;
    const int inRound = (turn - kFirstStroke) % kRound;
    tavBench::dragAlong(inRound, 0, kStrokeTurns, kPadTopLeft, kPadBottomRight);
    tavBench::dragAlong(inRound, kStrokeTurns + kStrokeGap, kStrokeTurns, kPadBottomRight, kPadTopLeft);
}

const bool s_Added = tavBench::addPlayScript(15, &playSynth);
} // namespace
