// Worlds 5 and 7, the picture editor. In 7 the picture grows: Start, then
// the space key every few seconds for a new seed, which grows it again from
// the first point. In 5 it is edited: Start, then the image panel dragged up
// onto one tile after another, the picture grown again after each choice.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const int kStartTurn = 10;
const int kFirstAction = 90;

const PlayPoint kLargeStart = {512, 628};
const int kRegrowTurns = 240;

void playGrowingPicture(int turn)
{
    tavBench::clickAt(turn, kStartTurn, kLargeStart);
    // G: one iteration a turn, so the picture is painted a little more on
    // every frame instead of all at once.
    tavBench::tapKey(turn, kFirstAction - 20, 'G');
    if (turn >= kFirstAction)
        tavBench::tapKey((turn - kFirstAction) % kRegrowTurns, 0, ' ');
}

const PlayPoint kSmallStart = {240, 256};
// The image panel, the second of the row under the picture; its tiles
// stand in a column above it, a panel's height apart.
const PlayPoint kImagePanel = {72, 296};
const int kPanelHeight = 44;
const int kTiles = 4;
const int kDragTurns = 30;
const int kChoiceTurns = 90;

void playEditedPicture(int turn)
{
    tavBench::clickAt(turn, kStartTurn, kSmallStart);
    if (turn < kFirstAction)
        return;
    const int choice = (turn - kFirstAction) / kChoiceTurns;
    const PlayPoint tile = {kImagePanel.x, kImagePanel.y - kPanelHeight * (1 + choice % kTiles)};
    const int inChoice = (turn - kFirstAction) % kChoiceTurns;
    tavBench::dragAlong(inChoice, 0, kDragTurns, kImagePanel, tile);
    // The picture grown again, with the tile chosen.
    tavBench::tapKey(inChoice, kDragTurns + 5, ' ');
}

const bool s_AddedLarge = tavBench::addPlayScript(7, &playGrowingPicture);
const bool s_AddedSmall = tavBench::addPlayScript(5, &playEditedPicture);
} // namespace
