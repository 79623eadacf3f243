// The guitar's standard tuning and chord shapes, shared by every part of the
// program that plays or shows a guitar.
#pragma once

#include "core/tavlib/types.h"

const tINT32 kGuitarStrings = 6;
const tINT32 kGuitarChordRows = 24;
// Rows 0 to 11 are the major chords on C to B, rows 12 to 23 the minor ones.
const tINT32 kGuitarMinorRow = 12;
// A string the chord does not play.
const tINT32 kGuitarNotPlayed = -1;

// String 0 (high E) first, one octave below the sounding pitch.
const tINT32 kGuitarOpenNotes[kGuitarStrings] = {52, 47, 43, 38, 33, 28};

// The fret of each string, string 0 first. Bm holds the A string on fret 2
// (B), so the row sounds B, D and F sharp only.
const tINT32 kGuitarFingerings[kGuitarChordRows][kGuitarStrings] = {
    {0, 1, 0, 2, 3, -1}, // C
    {1, 2, 1, 3, 4, -1}, // Db
    {2, 3, 2, 4, 5, -1}, // D
    {3, 4, 3, 1, -1, -1}, // Eb
    {0, 0, 1, 2, 2, 0},  // E
    {1, 1, 2, 3, -1, -1}, // F
    {2, 2, 3, 4, 4, 2},  // Gb
    {3, 0, 0, 0, 2, 3},  // G
    {4, 1, 1, 1, -1, -1}, // Ab
    {0, 2, 2, 2, 0, -1}, // A
    {1, 3, 3, 3, 1, -1}, // Bb
    {2, 4, 4, 4, 2, -1}, // B
    {3, 1, 0, 1, 3, -1}, // Cm
    {4, 5, 6, 6, 4, -1}, // Dbm
    {1, 3, 2, 0, -1, -1}, // Dm
    {2, 4, 3, 1, -1, -1}, // Ebm
    {0, 0, 0, 2, 2, 0},  // Em
    {1, 1, 1, 3, 3, 1},  // Fm
    {2, 2, 2, 4, 4, 2},  // Gbm
    {3, 3, 3, 5, 5, 3},  // Gm
    {4, 4, 4, 6, 6, 4},  // Abm
    {0, 1, 2, 2, 0, -1}, // Am
    {1, 2, 3, 3, 1, -1}, // Bbm
    {2, 3, 4, 4, 2, -1}, // Bm
};

// The names of the roots, as the chord buttons show them.
const char* const kGuitarRootNames[12] = {"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};
