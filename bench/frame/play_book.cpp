// World 14, the picture book: chapter 1 from the chapter menu, then its
// first three pages read over and over, forward and back, each page's tune
// played on the way (the page after them is a game's).
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

// The middle of the first chapter's button.
const PlayPoint kChapterOne = {116, 290};
const PlayPoint kListen = {512, 714};
const PlayPoint kNext = {932, 260};
const PlayPoint kPrevious = {92, 260};
const PlayPoint kRound[] = {kListen, kNext, kListen, kNext, kListen, kPrevious, kPrevious};
const int kRoundSteps = sizeof(kRound) / sizeof(kRound[0]);
const int kFirstStep = 90;
const int kStepTurns = 90;

void playBook(int turn)
{
    tavBench::clickAt(turn, 30, kChapterOne);
    if (turn < kFirstStep)
        return;
    const int step = (turn - kFirstStep) / kStepTurns;
    tavBench::clickAt((turn - kFirstStep) % kStepTurns, 0, kRound[step % kRoundSteps]);
}

const bool s_Added = tavBench::addPlayScript(14, &playBook);
} // namespace
