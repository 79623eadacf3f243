// World 13 selects no world: the game's own set-up runs the GUI alone. Its
// player opens the template's front end instead, the menus the worlds build
// on, and goes round them: English from the languages, then from the main
// menu the options and back, the credits rolling a while and back again.
// Its clicks stay clear of Quit, so the run ends as the benchmark's does.
#include "app/worldswitch.h"
#include "bench/frame/playsteps.h"
#include "game/scenario.h"

namespace
{
using tavBench::PlayPoint;

// The menus' items stand in a column from the first; the main menu's
// Options and Credits are its third and fourth.
const PlayPoint kFirstItem = {160, 100};
const PlayPoint kOptions = {160, 170};
const PlayPoint kCredits = {160, 206};
const int kStepTurns = 60;
const int kFirstRound = 120;
// The credits roll over steps 3 to 5; a press anywhere ends them.
const PlayPoint kRound[] = {kOptions, kFirstItem, kCredits, {}, {}, {}, kFirstItem};
const int kRoundSteps = sizeof(kRound) / sizeof(kRound[0]);

void playFrontEnd(int turn)
{
    if (turn == 1)
        CTAVScenarioManager::get()->setScenario(getMenuSystemScenario(), 0);
    tavBench::clickAt(turn, 60, kFirstItem);
    if (turn < kFirstRound)
        return;
    const int step = (turn - kFirstRound) / kStepTurns % kRoundSteps;
    if (kRound[step].x > 0)
        tavBench::clickAt((turn - kFirstRound) % kStepTurns, 0, kRound[step]);
}

const bool s_Added = tavBench::addPlayScript(13, &playFrontEnd);
} // namespace
