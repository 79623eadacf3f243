// World 8, the museum guide: a round of visits, again and again. From the
// home page to the floor plan, onto the paintings room's marker and into the
// room (each page slides in), then one exhibit after another from the
// thumbnail strip, and the first navigator button slides back home.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kPlan = {160, 286};
const PlayPoint kPaintingsMarker = {86, 164};
const PlayPoint kVisitRoom = {215, 400};
const PlayPoint kHome = {48, 68};
// The strip's cells are 80 pixels wide.
const int kThumbnailY = 336;
const int kThumbnailWidth = 80;
// The fourth is a link to the next room.
const int kThumbnails = 3;
const int kStepTurns = 60;
const int kFirstThumbnailStep = 3;
const int kRoundSteps = kFirstThumbnailStep + kThumbnails + 1;

void playMuseum(int turn)
{
    const int inRound = turn % (kRoundSteps * kStepTurns);
    const int step = inRound / kStepTurns;
    const int inStep = inRound % kStepTurns;
    switch (step)
    {
    case 0: tavBench::clickAt(inStep, 10, kPlan); break;
    case 1: tavBench::clickAt(inStep, 10, kPaintingsMarker); break;
    case 2: tavBench::clickAt(inStep, 10, kVisitRoom); break;
    case kRoundSteps - 1: tavBench::clickAt(inStep, 10, kHome); break;
    default:
    {
        const int cell = step - kFirstThumbnailStep;
        tavBench::clickAt(inStep, 10, {kThumbnailWidth / 2 + cell * kThumbnailWidth, kThumbnailY});
        break;
    }
    }
}

const bool s_Added = tavBench::addPlayScript(8, &playMuseum);
} // namespace
