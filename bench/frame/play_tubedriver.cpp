// World 2, the tube driver: START, DRIVE from the depot, the doors shut and
// GO, so the train runs round the line with the track scrolling past; an
// announcement is made every few seconds on the way.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kStart = {240, 290};
const PlayPoint kDrive = {350, 106};
const PlayPoint kCloseDoors = {330, 282};
const PlayPoint kGo = {60, 282};
const PlayPoint kSpeak = {420, 282};
const int kFirstAnnouncement = 160;
const int kAnnouncementTurns = 180;

void playTubeDriver(int turn)
{
    tavBench::clickAt(turn, 10, kStart);
    tavBench::clickAt(turn, 50, kDrive);
    tavBench::clickAt(turn, 90, kCloseDoors);
    tavBench::clickAt(turn, 110, kGo);
    if (turn >= kFirstAnnouncement)
        tavBench::clickAt((turn - kFirstAnnouncement) % kAnnouncementTurns, 0, kSpeak);
}

const bool s_Added = tavBench::addPlayScript(2, &playTubeDriver);
} // namespace
