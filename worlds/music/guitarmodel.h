// The guitar as the strummer plays it: which fret each string is held at,
// which strings are muted, and the note each string sounds.
#pragma once

#include "core/tavlib/types.h"
#include "worlds/music/guitarfingering.h"

class GuitarModel
{
public:
    static const tINT32 kFrets = 16;

    GuitarModel();

    // Every string open and sounding.
    void reset();
    // The sounding note of the string, -1 when it is muted or held nowhere.
    tINT32 getNote(tINT32 string) const;
    // Fingers the chord of a recognised chord code: minor chords their minor
    // row, every other kind the major row of the root. Roots above 11 are
    // ignored.
    void setChord(tINT32 code);
    // A click on the fretboard cell of the fret and string: fret 0 toggles
    // the mute, a higher fret holds or releases the string there.
    void clickCell(tINT32 fret, tINT32 string);

    tINT32 isMuted(tINT32 string) const { return m_aMuted[string]; }
    tUINT32 getFretMask(tINT32 fret) const { return m_aFretMasks[fret]; }

private:
    void removeFromFrets(tINT32 string);

    tINT32 m_iStringCount;
    tINT32 m_iFretCount;
    tINT32 m_iOctaveOffset;
    tINT32 m_iTransposition;
    tINT32 m_aOpenNotes[kGuitarStrings];
    tINT32 m_aMuted[kGuitarStrings];
    // Bit s set: string s is held at that fret; fret 0 means open.
    tUINT32 m_aFretMasks[kFrets];
};

// Maps the value, clamped to the input range, linearly onto the output
// range; an empty input range gives the output's low end.
tUINT32 guitarMapRange(tUINT32 value, tUINT32 inLow, tUINT32 inHigh, tUINT32 outLow, tUINT32 outHigh);
