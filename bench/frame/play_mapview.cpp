// World 1, the map view: PLAY on the menu, then the city map dragged one
// way and back again, over and over, so its viewport scrolls all the time.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kPlay = {160, 404};
// On the map's picture; the drag runs up and to the left and back.
const PlayPoint kMapNear = {250, 330};
const PlayPoint kMapFar = {100, 180};

void playMapView(int turn)
{
    tavBench::clickAt(turn, 10, kPlay);
    tavBench::dragToAndFro(turn, 40, 60, 10, kMapNear, kMapFar);
}

const bool s_Added = tavBench::addPlayScript(1, &playMapView);
} // namespace
