// World 4, the MIDI processing station: START, then a tune on the computer
// keyboard's piano keys, each note held into the next, so notes sound and
// their dots stand on the on-screen piano all the time.
#include "bench/frame/playsteps.h"

namespace
{
const tavBench::PlayPoint kStart = {320, 252};
// Up the C major chord and down again, over two octaves.
const tavInputKeyCode kTune[] = {'Z', 'C', 'B', ',', 'E', 'T', 'I', 'T', 'E', ','};
const int kTuneNotes = sizeof(kTune) / sizeof(kTune[0]);
const int kFirstNote = 60;
const int kNoteTurns = 12;
// Turns into a note when the one before it is let go.
const int kOverlapTurns = 8;

void playJov(int turn)
{
    tavBench::clickAt(turn, 10, kStart);
    if (turn < kFirstNote)
        return;
    const int step = turn - kFirstNote;
    const int note = step / kNoteTurns;
    if (step % kNoteTurns == 0)
        tavBench::keyDown(kTune[note % kTuneNotes], true);
    else if (step % kNoteTurns == kOverlapTurns && note > 0)
        tavBench::keyDown(kTune[(note - 1) % kTuneNotes], false);
}

const bool s_Added = tavBench::addPlayScript(4, &playJov);
} // namespace
