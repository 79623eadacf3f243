/*
 * Turns MIDI numbers into names and frequencies, and a range of held notes into a packed chord
 * code that a further function spells out. A note splits into a pitch class (note % 12, 0 being C)
 * and an octave (note / 12), so 60 is class 0 of octave 5. Chord recognition folds the held notes
 * into twelve flags, matches them against a rule table, then adds extension and bass bits. Nothing
 * is kept between calls.
 */
#include "audio/midinotes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace
{
const char* const kInstrumentNames[128] = {
    "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
    "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavinet",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone",
    "Marimba", "Xylophone", "Tubular Bells", "Dulcimer",
    "draw Organ", "Percussive Organ", "Rock Organ", "Church Organ",
    "Reed Organ", "Accordian", "Harmonica", "Tango Accordian",
    "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)", "Electric Guitar (clean)",
    "Electric Guitar (muted)", "Overdriven Guitar", "Distortion Guitar", "Guitar harmonics",
    "Acoustic bass", "Electric Bass (finger)", "Electric Bass (picked)", "Fretless Bass",
    "Slap Bass 1", "Slap Bass 2", "Synth bass 1", "Synth bass 2",
    "Violin", "Viola", "Cello", "Contrabass",
    "Tremolo strings", "Pizzicato strings", "Orchestral harp", "Timpani",
    "String ensemble 1", "String ensemble 2", "Synth strings 1", "Synth strings 2",
    "Choir Ahhs", "Voice oohs", "Synth voice", "Orchestra hit",
    "Trumpet", "Trombone", "Tuba", "Muted trumpet",
    "French horn", "Brass section", "Synth brass 1", "Synth brass 2",
    "Soprano sax", "Alto sax", "Tenor sax", "Baritone sax",
    "Oboe", "English horn", "Bassoon", "Clarinet",
    "Picclo", "Flute", "Recorder", "Pan Flute",
    "Bottle Blow", "Shakuhachi", "Whistle", "Ocarina",
    "Lead 5 (Square)", "Lead 5 (Sawtooth)", "Lead 5 (Calliope)", "Lead 5 (Chiff)",
    "Lead 5 (Charang)", "Lead 5 (Voice)", "Lead 5 (Fifths)", "Lead 5 (Bass+lead)",
    "Pad 1 (New age)", "Pad 2 (Warm)", "Pad 3 (Polysynth)", "Pad 4 (Choir)",
    "Pad 5 (Bowed)", "Pad 6 (Metallic)", "Pad 7 (Halo)", "Pad 8 (Sweep)",
    "FX 1 (Rain)", "FX 2 (Soundtrack)", "FX 3 (Crystal)", "FX 4 (Atmosphere)",
    "FX 5 (Brightness)", "FX 6 (Goblins)", "FX 7 (Echoes)", "FX 8 (Sci-fi)",
    "Sitar", "Banjo", "Shamisen", "Koto",
    "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    "Tinkle bell", "Agogo", "Steel drums", "Woodblock",
    "Taiko drum", "Melodic tom", "Synth drum", "Reverse cymbal",
    "Guitar fret noise", "Breath noise", "Seashore", "Bird tweet",
    "Telephone ring", "Helicopter", "Applause", "Gunshot",
};

// Each name is two characters wide, naturals being padded with a space; the buffer sizes in the
// header count on that width.
const char* const kPitchClassNames[12] = {"C ", "Db", "D ", "Eb", "E ", "F ", "Gb", "G ", "Ab", "A ", "Bb", "B "};

// Notes 60 to 71 (octave 5).
const tFLOAT32 kOctaveFive[12] = {261.63f, 277.18f, 293.66f, 311.13f, 329.63f, 349.23f,
                                  369.99f, 392.0f,  415.3f,  440.0f,  466.16f, 493.88f};

bool isNote(tINT32 note)
{
    return static_cast<tUINT32>(note) < 128;
}

const char* pitchClassName(tINT32 pitchClass)
{
    return kPitchClassNames[static_cast<tUINT32>(pitchClass) < 12 ? pitchClass : 0];
}

// Chord rules in the order they are tried: two pitch classes above the
// lowest class present, m, and the root they give (m plus an offset, or
// the bass note's class).
struct ChordRule
{
    tINT32 first;
    tINT32 second;
    tINT32 rootOffset; // kRootIsBass: the bass note's class
    tINT32 kind;
};

// Cannot clash with a real offset, as those are 0 to 11. An augmented chord splits the octave into
// equal steps of four semitones, so its classes alone do not tell the root.
const tINT32 kRootIsBass = -1;

// The second diminished rule also wants no m + 3, which the first one has
// already taken.
const ChordRule kChordRules[] = {
    {3, 8, 8, eMidiChordMajor},           {5, 9, 5, eMidiChordMajor},
    {4, 7, 0, eMidiChordMajor},           {4, 9, 9, eMidiChordMinor},
    {5, 8, 5, eMidiChordMinor},           {3, 7, 0, eMidiChordMinor},
    {3, 6, kRootIsBass, eMidiChordDiminished}, {6, 9, kRootIsBass, eMidiChordDiminished},
    {4, 8, kRootIsBass, eMidiChordAugmented},
};

// Returns root | kind for the first rule that matches, so the order settles ambiguous sets: C E G
// A (0, 4, 7, 9) meets {4, 7} before {4, 9} and gives C major, not A minor.
tINT32 chordRootAndKind(const bool present[12], tINT32 m, tINT32 bass)
{
    for (const ChordRule& rule : kChordRules)
    {
        // As m is the lowest class present, an index that wraps lands below m and finds nothing. A
        // matching m + rootOffset thus stays under 12, clear of the kind bits.
        if (present[(m + rule.first) % 12] && present[(m + rule.second) % 12])
            return (rule.rootOffset == kRootIsBass ? bass : m + rule.rootOffset) | rule.kind;
    }
    return -1;
}
} // namespace

const char* tavMidiGetInstrumentName(tINT32 program)
{
    return isNote(program) ? kInstrumentNames[program] : "";
}

tINT32 tavMidiIsNaturalNote(tINT32 note)
{
    static const bool kNatural[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
    return kNatural[static_cast<tUINT32>(note) % 12] ? 1 : 0;
}

tINT32 tavMidiIsAccidentalNote(tINT32 note)
{
    return !tavMidiIsNaturalNote(note);
}

char* tavMidiGetNoteName(char* pBuffer, tINT32 note)
{
    if (!pBuffer)
        return nullptr;
    if (!isNote(note))
        strcpy(pBuffer, "ERR");
    else
        sprintf(pBuffer, "%s%d", kPitchClassNames[note % 12], note / 12);
    return pBuffer;
}

// Takes the same pitch class in octave 5, then doubles or halves it once per octave of difference;
// at most one loop runs. Note 81 is class 9 of octave 6: 440 * 2 = 880 Hz.
tFLOAT32 tavMidiNoteToFrequency(tINT32 note)
{
    if (!isNote(note))
        return 0.0f;
    tFLOAT32 frequency = kOctaveFive[note % 12];
    for (tINT32 octave = note / 12; octave > 5; --octave)
        frequency *= 2.0f;
    for (tINT32 octave = note / 12; octave < 5; ++octave)
        frequency *= 0.5f;
    return frequency;
}

// Distance is taken in Hz, not in semitones: 453 Hz is 13 from note 69 (440) and 13.16 from note
// 70 (466.16), so the result is 69.
tINT32 tavMidiFrequencyToNote(tFLOAT32 frequency)
{
    tINT32 best = 0;
    tFLOAT32 bestDistance = 20000.0f;
    for (tINT32 note = 0; note < 127; ++note)
    {
        tFLOAT32 distance = std::fabs(tavMidiNoteToFrequency(note) - frequency);
        if (distance < bestDistance)
        {
            best = note;
            bestDistance = distance;
        }
    }
    return best;
}

// Notes 64, 67 and 72 (E, G, C) set classes 4, 7 and 0. With m = 0 they match {4, 7}, the bass is
// 4, and the code is 0x40100, named "C /E ".
tINT32 tavMidiRecogniseChord(const tavMidiNoteRow* pTable, tINT32 channel, tINT32 low, tINT32 high)
{
    if (low > high || !pTable || static_cast<tUINT32>(channel) >= 16)
        return -1;
    if (low < 0)
        low = 0;
    // A range wholly outside 0 to 127 now has low above high, so the loop finds no bass note and
    // the result is -1.
    if (high > 127)
        high = 127;
    bool present[12] = {};
    tINT32 bassNote = -1;
    for (tINT32 note = low; note <= high; ++note)
    {
        if (!pTable[channel][note].load(std::memory_order_relaxed))
            continue;
        present[note % 12] = true;
        if (bassNote < 0)
            bassNote = note;
    }
    if (bassNote < 0)
        return -1;
    // The bass note test guarantees one set flag; without it this search would run off the array.
    tINT32 m = 0;
    while (!present[m])
        ++m;
    tINT32 bass = bassNote % 12;
    tINT32 chord = chordRootAndKind(present, m, bass);
    if (chord < 0)
        return -1;
    // Extensions count from the root, not from m or the bass. For G B D F the root is 7 and (7 +
    // 10) % 12 = 5 is F, which sets the seventh.
    tINT32 root = chord & 0xFF;
    if (present[(root + 10) % 12])
        chord |= eMidiChordSeventh;
    if (present[(root + 11) % 12])
        chord |= eMidiChordMajorSeventh;
    if (present[(root + 2) % 12])
        chord |= eMidiChordNinth;
    return chord | (bass << 16);
}

// Callers filter out -1 first: with every bit set it would read as "C +7+9+7M". The longest names,
// such as "Db aug+7+9+7M/Eb", take 16 characters and the terminator.
char* tavMidiGetChordName(char* pBuffer, tINT32 chord)
{
    if (!pBuffer)
        return nullptr;
    tINT32 root = chord & 0xFF;
    tINT32 bass = (chord >> 16) & 0xFF;
    strcpy(pBuffer, pitchClassName(root));
    switch (chord & eMidiChordKindMask)
    {
    case eMidiChordMinor: strcat(pBuffer, "m"); break;
    case eMidiChordAugmented: strcat(pBuffer, " aug"); break;
    case eMidiChordDiminished: strcat(pBuffer, " dim"); break;
    default: break;
    }
    if (chord & eMidiChordSeventh)
        strcat(pBuffer, "+7");
    if (chord & eMidiChordNinth)
        strcat(pBuffer, "+9");
    if (chord & eMidiChordMajorSeventh)
        strcat(pBuffer, "+7M");
    // Folds out-of-range classes to 0 as pitchClassName does, so the slash part appears only when
    // the two names differ.
    if ((bass > 11 ? 0 : bass) != (root > 11 ? 0 : root))
    {
        strcat(pBuffer, "/");
        strcat(pBuffer, pitchClassName(bass));
    }
    return pBuffer;
}
