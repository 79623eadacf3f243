// World 3, the guitar strummer: PLAY on the menu, then strum after strum
// down and up the strum area, a few pixels a turn so each string is crossed
// alone, with a chord button pressed before every down-strum.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kPlay = {240, 288};
const int kStrumX = 380;
const int kStrumTop = 10;
const int kStrumBottom = 256;
const int kStrumTurns = 30;
const int kFirstStrum = 90;
// A chord, a strum down, a strum up, each with a pause after it.
const int kChordTurn = 0;
const int kDownTurn = 10;
const int kUpTurn = kDownTurn + kStrumTurns + 10;
const int kRoundTurns = kUpTurn + kStrumTurns + 10;
// C, G, A minor and F from the chord buttons: majors in the upper row,
// minors below, one key to a column.
const PlayPoint kChords[] = {{21, 275}, {301, 275}, {381, 303}, {221, 275}};

void playGuitar(int turn)
{
    tavBench::clickAt(turn, 30, kPlay);
    if (turn < kFirstStrum)
        return;
    const int round = (turn - kFirstStrum) / kRoundTurns;
    const int inRound = (turn - kFirstStrum) % kRoundTurns;
    tavBench::clickAt(inRound, kChordTurn, kChords[round % 4]);
    tavBench::dragAlong(inRound, kDownTurn, kStrumTurns, {kStrumX, kStrumTop}, {kStrumX, kStrumBottom});
    tavBench::dragAlong(inRound, kUpTurn, kStrumTurns, {kStrumX, kStrumBottom}, {kStrumX, kStrumTop});
}

const bool s_Added = tavBench::addPlayScript(3, &playGuitar);
} // namespace
