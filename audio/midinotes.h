// General MIDI program names, note names and frequencies, and the chord that
// the notes down in a stream's note table form.
#pragma once

#include "audio/midistream.h"

// Chord codes: root pitch class in bits 0 to 7, the kind, the bass pitch
// class in bits 16 to 23, and the extension flags.
enum : tINT32
{
    eMidiChordMajor = 0x100,
    eMidiChordMinor = 0x200,
    eMidiChordAugmented = 0x300,
    eMidiChordDiminished = 0x400,
    eMidiChordKindMask = 0xF00,
    eMidiChordSeventh = 0x1000000,
    eMidiChordNinth = 0x2000000,
    eMidiChordMajorSeventh = 0x4000000
};

// Bytes a chord name needs, terminator included.
#define TAV_MIDI_CHORD_NAME_SIZE 17

// The empty string outside 0 to 127.
const char* tavMidiGetInstrumentName(tINT32 program);
tINT32 tavMidiIsNaturalNote(tINT32 note);
tINT32 tavMidiIsAccidentalNote(tINT32 note);
// "C 5" for note 60, "ERR" outside 0 to 127; the buffer holds at least 5 bytes.
char* tavMidiGetNoteName(char* pBuffer, tINT32 note);
// Equal temperament from the table of notes 60 to 71; 0.0 outside 0 to 127.
tFLOAT32 tavMidiNoteToFrequency(tINT32 note);
// The nearest of notes 0 to 126 (the lower on a tie), 0 when none is nearer
// than 20000 Hz.
tINT32 tavMidiFrequencyToNote(tFLOAT32 frequency);
// The chord of the channel's notes from low to high (inclusive), or -1.
tINT32 tavMidiRecogniseChord(const tavMidiNoteRow* pTable, tINT32 channel, tINT32 low, tINT32 high);
// The buffer holds at least TAV_MIDI_CHORD_NAME_SIZE bytes.
char* tavMidiGetChordName(char* pBuffer, tINT32 chord);
