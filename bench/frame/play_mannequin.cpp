// World 9, the mannequin: dressed over and over. A garment, then a colour
// disc for it, then the next style from the preview's arrow, garment after
// garment, the colours going round the palette's first row.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

// The garment buttons stand in a column, the colour discs in a row.
const PlayPoint kFirstGarment = {252, 71};
const int kGarmentPitch = 34;
const int kGarments = 5;
const PlayPoint kFirstColour = {218, 272};
const int kColourPitch = 44;
const int kColours = 6;
const PlayPoint kNextStyle = {378, 229};
const int kFirstTurn = 30;
const int kStepTurns = 20;
const int kStepsAGarment = 3;

void playMannequin(int turn)
{
    if (turn < kFirstTurn)
        return;
    const int step = (turn - kFirstTurn) / kStepTurns;
    const int inStep = (turn - kFirstTurn) % kStepTurns;
    const int dressing = step / kStepsAGarment;
    switch (step % kStepsAGarment)
    {
    case 0:
        tavBench::clickAt(inStep, 0, {kFirstGarment.x, kFirstGarment.y + kGarmentPitch * (dressing % kGarments)});
        break;
    case 1:
        tavBench::clickAt(inStep, 0, {kFirstColour.x + kColourPitch * (dressing % kColours), kFirstColour.y});
        break;
    default: tavBench::clickAt(inStep, 0, kNextStyle); break;
    }
}

const bool s_Added = tavBench::addPlayScript(9, &playMannequin);
} // namespace
