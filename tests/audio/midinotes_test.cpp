/*
 * Checks the MIDI note helpers against fixed tables of expected results: instrument names, note
 * names, natural and accidental keys, pitch in both directions, and chord recognition. The chord
 * tests run a whole path: notes are sent to a started tavMidiOut, its note table is searched for a
 * chord, and the resulting code is turned into text. The small wrappers at the top supply the
 * buffers, so a test can compare strings by value.
 */
#include "audio/midinotes.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace
{
std::string noteName(tINT32 note)
{
    char buffer[8];
    // The std::string copies the text before the local buffer goes out of scope. A null result may
    // not pass through here, so the null buffer is tested by a direct call.
    return tavMidiGetNoteName(buffer, note);
}

std::string chordName(tINT32 chord)
{
    char buffer[TAV_MIDI_CHORD_NAME_SIZE];
    return tavMidiGetChordName(buffer, chord);
}

// The chord of the notes, held down on channel 3 of a fresh stream.
tINT32 chordOf(std::initializer_list<tINT32> notes, tINT32 low = 0, tINT32 high = 127)
{
    std::unique_ptr<tavMidiOut> stream(new tavMidiOut);
    // A stopped stream records nothing. No device is attached, so send() returns 0, but the notes
    // still reach the table.
    stream->start();
    for (tINT32 note : notes)
        stream->send(0x90, 3, note, 100);
    return tavMidiRecogniseChord(stream->getNoteTable(), 3, low, high);
}
} // namespace

TEST(MidiNotes, InstrumentNamesAreTheGeneralMidiListAsTheSystemSpellsIt)
{
    EXPECT_STREQ("Acoustic Grand Piano", tavMidiGetInstrumentName(0));
    EXPECT_STREQ("draw Organ", tavMidiGetInstrumentName(16));
    EXPECT_STREQ("Acoustic Guitar (nylon)", tavMidiGetInstrumentName(24));
    EXPECT_STREQ("Picclo", tavMidiGetInstrumentName(72));
    EXPECT_STREQ("Lead 5 (Square)", tavMidiGetInstrumentName(80));
    EXPECT_STREQ("Lead 5 (Bass+lead)", tavMidiGetInstrumentName(87));
    EXPECT_STREQ("Gunshot", tavMidiGetInstrumentName(127));
    EXPECT_STREQ("", tavMidiGetInstrumentName(128));
    // A program outside 0 to 127 gives an empty string and not null, so callers can read the first
    // character without a check.
    EXPECT_STREQ("", tavMidiGetInstrumentName(-1));
    for (tINT32 program = 0; program < 128; ++program)
        EXPECT_NE('\0', tavMidiGetInstrumentName(program)[0]) << program;
}

TEST(MidiNotes, NoteNamesHaveTwoCharacterPitchClassesAndTheOctave)
{
    // The octave is note / 12 and the pitch class note % 12: 127 is 10 * 12 + 7, hence "G 10".
    // Naturals carry a space where flats have their "b".
    const struct
    {
        tINT32 note;
        const char* name;
    } cases[] = {{60, "C 5"}, {61, "Db5"}, {0, "C 0"}, {127, "G 10"}, {70, "Bb5"},
                 {11, "B 0"}, {200, "ERR"}, {128, "ERR"}, {-1, "ERR"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.name, noteName(c.note)) << c.note;
    EXPECT_EQ(nullptr, tavMidiGetNoteName(nullptr, 60));
}

TEST(MidiNotes, NaturalAndAccidentalNotes)
{
    const tINT32 naturals[] = {0, 2, 4, 5, 7, 9, 11};
    const tINT32 accidentals[] = {1, 3, 6, 8, 10};
    for (tINT32 octave = 0; octave < 10; octave += 3)
    {
        for (tINT32 pitch : naturals)
            EXPECT_TRUE(tavMidiIsNaturalNote(octave * 12 + pitch) && !tavMidiIsAccidentalNote(octave * 12 + pitch));
        for (tINT32 pitch : accidentals)
            EXPECT_TRUE(!tavMidiIsNaturalNote(octave * 12 + pitch) && tavMidiIsAccidentalNote(octave * 12 + pitch));
    }
}

TEST(MidiNotes, NoteFrequenciesInSinglePrecision)
{
    const struct
    {
        tINT32 note;
        tFLOAT32 hertz;
    } cases[] = {{0, 8.1759377f},  {12, 16.351875f}, {48, 130.815f},   {57, 220.0f}, {60, 261.63f},
                 {69, 440.0f},     {81, 880.0f},     {126, 11839.68f}, {127, 12544.0f},
                 {128, 0.0f},      {-1, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.hertz, tavMidiNoteToFrequency(c.note)) << c.note;
}

TEST(MidiNotes, FrequencyToNearestNoteBelow127)
{
    // 445 Hz lies closer to 440 (note 69) than to the next semitone. Note 127 is never the answer,
    // so its own 12544 Hz gives 126, and 40000 Hz gives 0.
    const struct
    {
        tFLOAT32 hertz;
        tINT32 note;
    } cases[] = {{445.0f, 69}, {12544.0f, 126}, {40000.0f, 0}, {0.0f, 0}, {130.815f, 48}, {261.63f, 60}};
    for (const auto& c : cases)
        EXPECT_EQ(c.note, tavMidiFrequencyToNote(c.hertz)) << c.hertz;
}

TEST(MidiNotes, ChordCodesAndNames)
{
    // The low byte of a code is the root, the next one the triad (1 major, 2 minor, 3 augmented, 4
    // diminished), then comes the bass, and the top byte flags added notes. For 64, 67, 72 the
    // root is 0 and the bass 64 % 12 = 4, so the code is 0x00040100 and the name "C /E ". A bass
    // equal to the root is not printed.
    const struct
    {
        std::initializer_list<tINT32> notes;
        tINT32 code;
        const char* name;
    } cases[] = {
        {{60, 64, 67}, 0x00000100, "C "},
        {{64, 67, 72}, 0x00040100, "C /E "},
        {{57, 60, 64}, 0x00090209, "A m"},
        {{60, 63, 66}, 0x00000400, "C  dim"},
        {{60, 64, 68}, 0x00000300, "C  aug"},
        {{60, 64, 67, 70}, 0x01000100, "C +7"},
        {{60, 64, 67, 71}, 0x04000100, "C +7M"},
        {{60, 64, 67, 70, 74}, 0x03000100, "C +7+9"},
        {{57, 60, 64, 67}, 0x00090100, "C /A "},
        {{56, 60, 63}, 0x00080108, "Ab"},
        {{62, 65, 69}, 0x00020202, "D m"},
    };
    for (const auto& c : cases)
    {
        tINT32 code = chordOf(c.notes);
        EXPECT_EQ(c.code, code) << c.name;
        EXPECT_EQ(c.name, chordName(code)) << std::hex << code;
    }
}

TEST(MidiNotes, NoChordFromOneNoteNoNotesOrAReversedRange)
{
    EXPECT_EQ(-1, chordOf({60}));
    EXPECT_EQ(-1, chordOf({}));
    EXPECT_EQ(-1, chordOf({60, 64, 67}, 70, 50));
    EXPECT_EQ(-1, chordOf({60, 61}));
}

TEST(MidiNotes, ChordRangeIsInclusiveAndClampedToTheTable)
{
    EXPECT_EQ(0x00000100, chordOf({60, 64, 67}, 60, 67));
    // Starting at 61 leaves out the C, and E with G alone is no chord.
    EXPECT_EQ(-1, chordOf({60, 64, 67}, 61, 67));
    EXPECT_EQ(0x00000100, chordOf({60, 64, 67}, -20, 500));
    tavMidiOut stream;
    EXPECT_EQ(-1, tavMidiRecogniseChord(stream.getNoteTable(), 16, 0, 127));
}

TEST(MidiNotes, LongestChordNameFitsItsBuffer)
{
    // Each optional part is present once: 2 characters of root, 4 of " aug", 2 + 2 + 3 of
    // additions and 3 of bass make 16, plus the terminator.
    const tINT32 code = 0x01 | eMidiChordAugmented | eMidiChordSeventh | eMidiChordNinth | eMidiChordMajorSeventh |
                        (3 << 16);
    std::string name = chordName(code);
    EXPECT_EQ("Db aug+7+9+7M/Eb", name);
    EXPECT_EQ(TAV_MIDI_CHORD_NAME_SIZE - 1, static_cast<int>(name.size()));
    // Roots and basses past 11 count as C.
    EXPECT_EQ("C ", chordName(0x000C010C));
    EXPECT_EQ(nullptr, tavMidiGetChordName(nullptr, 0x100));
}
