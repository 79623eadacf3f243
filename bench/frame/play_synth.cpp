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

void playSynth(int turn)
{
    tavBench::clickAt(turn, 20, kTestButton);
    // The pad's voice ends with each two-second stroke and starts again
    // with the next.
    tavBench::dragToAndFro(turn, 40, 120, 6, kPadTopLeft, kPadBottomRight);
}

const bool s_Added = tavBench::addPlayScript(15, &playSynth);
} // namespace
