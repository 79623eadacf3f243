// World 0, the slider puzzle: the first picture on the menu, then, once the
// board has shuffled itself, a slide every half second. Four clicks along
// the top row bring the gap to its right-hand corner whatever the shuffle
// left (the click in the gap's column moves it into the row, the later ones
// along the row); from there every click on the next corner slides a row or
// a column of three tiles.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kFirstPicture = {82, 242};
// The board's cells, as the world cuts the game screen's main area.
const int kColumns = 4;
const int kAreaLeft = 10;
const int kAreaTop = 60;
const int kCellWidth = 72;
const int kCellHeight = 87;
// The fade and the shuffle take about six seconds after the picture's click.
const int kFirstSlide = 400;
const int kTurnsPerSlide = 30;
const int kCorners[] = {15, 12, 0, 3};

PlayPoint cellCentre(int cell)
{
    return {kAreaLeft + (cell % kColumns) * kCellWidth + kCellWidth / 2,
            kAreaTop + (cell / kColumns) * kCellHeight + kCellHeight / 2};
}

void playSlider(int turn)
{
    tavBench::clickAt(turn, 20, kFirstPicture);
    if (turn < kFirstSlide)
        return;
    const int slide = (turn - kFirstSlide) / kTurnsPerSlide;
    const int cell = slide < kColumns ? slide : kCorners[(slide - kColumns) % 4];
    tavBench::clickAt((turn - kFirstSlide) % kTurnsPerSlide, 0, cellCentre(cell));
}

const bool s_Added = tavBench::addPlayScript(0, &playSlider);
} // namespace
