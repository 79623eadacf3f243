// World 11, the cube spin: Escape sets the cube turning, and it turns for
// the rest of the run.
#include "bench/frame/playsteps.h"

namespace
{
const tavInputKeyCode kSpinKey = 27;

void playCubeSpin(int turn)
{
    tavBench::tapKey(turn, 30, kSpinKey);
}

const bool s_Added = tavBench::addPlayScript(11, &playCubeSpin);
} // namespace
