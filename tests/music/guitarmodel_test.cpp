/*
 * Checks the guitar's fingering through two views of the same state: the note a string sounds and
 * the mask of strings held at a fret. Chord codes pick a row of the fingering table, while clicks
 * on single cells toggle frets, and both change what the strings sound. Strings run from 0 (high
 * E, note 64) to 5 (low E, note 40), and -1 marks a muted string both in the table and as a note.
 * The last tests cover the range mapping that turns drag speed into velocity.
 */
#include "worlds/music/guitarmodel.h"

#include "audio/midinotes.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// Muted strings stay in the result as -1, so an index is always a string number and a whole
// fingering compares as one vector.
std::vector<tINT32> notes(const GuitarModel& model)
{
    std::vector<tINT32> result;
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
        result.push_back(model.getNote(string));
    return result;
}

GuitarModel fingered(tINT32 code)
{
    GuitarModel model;
    model.setChord(code);
    return model;
}

// The shapes as a guitarist writes them, string 0 (high E) first.
const tINT32 kGolden[24][6] = {
    {0, 1, 0, 2, 3, -1}, {1, 2, 1, 3, 4, -1}, {2, 3, 2, 4, 5, -1}, {3, 4, 3, 1, -1, -1}, {0, 0, 1, 2, 2, 0},
    {1, 1, 2, 3, -1, -1}, {2, 2, 3, 4, 4, 2}, {3, 0, 0, 0, 2, 3}, {4, 1, 1, 1, -1, -1}, {0, 2, 2, 2, 0, -1},
    {1, 3, 3, 3, 1, -1}, {2, 4, 4, 4, 2, -1}, {3, 1, 0, 1, 3, -1}, {4, 5, 6, 6, 4, -1}, {1, 3, 2, 0, -1, -1},
    {2, 4, 3, 1, -1, -1}, {0, 0, 0, 2, 2, 0}, {1, 1, 1, 3, 3, 1}, {2, 2, 2, 4, 4, 2}, {3, 3, 3, 5, 5, 3},
    {4, 4, 4, 6, 6, 4}, {0, 1, 2, 2, 0, -1}, {1, 2, 3, 3, 1, -1}, {2, 3, 4, 4, 2, -1},
};
} // namespace

TEST(GuitarModelTest, EveryStringStartsOpenOnStandardTuning)
{
    GuitarModel model;
    EXPECT_EQ(notes(model), (std::vector<tINT32>{64, 59, 55, 50, 45, 40}));
    // A fret mask has one bit per string, bit 0 for string 0, so 0x3F says that all six strings
    // are on the open row.
    EXPECT_EQ(model.getFretMask(0), 0x3Fu);
    for (tINT32 fret = 1; fret < GuitarModel::kFrets; ++fret)
        EXPECT_EQ(model.getFretMask(fret), 0u) << fret;
}

TEST(GuitarModelTest, TheFingeringTableHoldsTheShapesAndBMinorHoldsTheAStringOnB)
{
    for (tINT32 row = 0; row < kGuitarChordRows; ++row)
        for (tINT32 string = 0; string < kGuitarStrings; ++string)
            EXPECT_EQ(kGuitarFingerings[row][string], kGolden[row][string]) << row << " " << string;
    // Row 23 has fret 2 on string 4, so the open 45 becomes 47, a B.
    EXPECT_EQ(fingered(11 | eMidiChordMinor).getNote(4), 47);
}

// Every row sounds its own triad and its root: the pitch classes of the
// strings played are the chord's three and nothing else.
TEST(GuitarModelTest, EveryChordRowSoundsItsTriad)
{
    for (tINT32 row = 0; row < kGuitarChordRows; ++row)
    {
        const tINT32 root = row % 12;
        const bool minor = row >= kGuitarMinorRow;
        const GuitarModel model = fingered(root | (minor ? eMidiChordMinor : eMidiChordMajor));
        // The modulo wraps thirds and fifths past the octave: B minor, root 11, gives 11, 2 and 6.
        const std::set<tINT32> triad = {root, (root + (minor ? 3 : 4)) % 12, (root + 7) % 12};
        std::set<tINT32> heard;
        // Muted strings must be skipped because -1 % 12 is -1 in C++, which would enter the set as
        // a fourth pitch class. Doubled notes collapse in the set, so six sounding strings can
        // still match three classes.
        for (tINT32 note : notes(model))
            if (note >= 0)
                heard.insert(note % 12);
        EXPECT_EQ(heard, triad) << "row " << row;
    }
}

TEST(GuitarModelTest, SetChordFingersTheRowsOfTheChordKinds)
{
    struct Case
    {
        tINT32 code;
        std::vector<tINT32> expected;
    };
    const Case cases[] = {
        {0 | eMidiChordMajor, {64, 60, 55, 52, 48, -1}},
        {2 | eMidiChordMinor, {65, 62, 57, 50, -1, -1}},
        {9 | eMidiChordMinor, {64, 60, 57, 52, 45, -1}},
        {11 | eMidiChordMinor, {66, 62, 59, 54, 47, -1}},
        // Augmented and diminished chords take the major row of their root.
        {4 | eMidiChordAugmented, {64, 59, 56, 52, 47, 40}},
        {7 | eMidiChordDiminished, {67, 59, 55, 50, 47, 43}},
        // Extensions do not change the row.
        {9 | eMidiChordMajor | eMidiChordSeventh, {64, 61, 57, 52, 45, -1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notes(fingered(c.code)), c.expected) << std::hex << c.code;
}

TEST(GuitarModelTest, SetChordIgnoresRootsAboveB)
{
    GuitarModel model;
    model.setChord(0 | eMidiChordMajor);
    // The C major shape is set first so that an ignored call can be told from one that resets the
    // strings or wraps 12 round to C minor.
    model.setChord(12 | eMidiChordMinor);
    EXPECT_EQ(notes(model), (std::vector<tINT32>{64, 60, 55, 52, 48, -1}));
}

TEST(GuitarModelTest, TheHighestHeldFretSounds)
{
    GuitarModel model;
    model.clickCell(2, 1);
    model.clickCell(5, 1);
    EXPECT_EQ(model.getNote(1), 59 + 5);
    // A second click on a held cell releases it. Fret 2 was still held underneath, so the string
    // falls back to 61 and not to the open 59.
    model.clickCell(5, 1);
    EXPECT_EQ(model.getNote(1), 59 + 2);
}

TEST(GuitarModelTest, HoldingAFretLiftsTheStringOffTheOpenRowAndReleasingItSoundsOpen)
{
    GuitarModel model;
    model.clickCell(3, 4);
    EXPECT_EQ(model.getNote(4), 48);
    // String 4 may not count as open while fret 3 is held, so its bit has to leave mask 0 and come
    // back on release.
    EXPECT_EQ(model.getFretMask(0) & (1u << 4), 0u);
    model.clickCell(3, 4);
    EXPECT_EQ(model.getNote(4), 45);
    EXPECT_EQ(model.getFretMask(3), 0u);
    EXPECT_NE(model.getFretMask(0) & (1u << 4), 0u);
}

TEST(GuitarModelTest, MutingByTheOpenCellDropsTheHeldFretsAndUnmutingSoundsOpen)
{
    GuitarModel model;
    model.clickCell(2, 3);
    model.clickCell(4, 3);
    // A click in row 0 mutes a sounding string instead of holding a fret, and it clears frets 2
    // and 4 as well.
    model.clickCell(0, 3);
    EXPECT_TRUE(model.isMuted(3));
    EXPECT_EQ(model.getNote(3), -1);
    EXPECT_EQ(model.getFretMask(2), 0u);
    EXPECT_EQ(model.getFretMask(4), 0u);
    // Had the frets survived the mute, this click would bring back 50 + 4 instead of the open 50.
    model.clickCell(0, 3);
    EXPECT_FALSE(model.isMuted(3));
    EXPECT_EQ(model.getNote(3), 50);
    // The other strings were never touched.
    EXPECT_EQ(notes(model), (std::vector<tINT32>{64, 59, 55, 50, 45, 40}));
}

TEST(GuitarModelTest, HoldingAFretUnmutesAMutedString)
{
    GuitarModel model;
    model.setChord(0 | eMidiChordMajor);
    ASSERT_TRUE(model.isMuted(5));
    // C major mutes the low E; holding fret 3 must lift the mute by itself, giving 40 + 3.
    model.clickCell(3, 5);
    EXPECT_FALSE(model.isMuted(5));
    EXPECT_EQ(model.getNote(5), 43);
}

// Another string on the same fret keeps its mask non-empty: the released
// string still ends up open.
TEST(GuitarModelTest, ReleasingAFretThatAnotherStringHoldsSoundsOpen)
{
    GuitarModel model;
    model.clickCell(2, 1);
    model.clickCell(2, 2);
    model.clickCell(2, 1);
    EXPECT_EQ(model.getNote(1), 59);
    EXPECT_EQ(model.getNote(2), 57);
    EXPECT_EQ(model.getFretMask(2), 1u << 2);
}

TEST(GuitarModelTest, CellsOutsideTheBoardAreIgnored)
{
    GuitarModel model;
    // Each pair breaks one bound only: fret below and above the board, then string below and above
    // it.
    for (const auto& cell : {std::pair<tINT32, tINT32>{-1, 0}, {16, 0}, {1, -1}, {1, 6}})
        model.clickCell(cell.first, cell.second);
    EXPECT_EQ(notes(model), (std::vector<tINT32>{64, 59, 55, 50, 45, 40}));
    EXPECT_EQ(model.getNote(-1), -1);
    EXPECT_EQ(model.getNote(6), -1);
}

TEST(GuitarMapRangeTest, DragSpeedsGiveVelocitiesFromSoftToLoud)
{
    // Inputs 0 to 10 map onto 80 to 127 with the fraction cut off: 5 gives 80 + 23.5, so 103.
    // Inputs above 10 stay at 127.
    const std::pair<tUINT32, tUINT32> cases[] = {{0, 80}, {1, 84}, {5, 103}, {9, 122}, {10, 127}, {250, 127}};
    for (const auto& c : cases)
        EXPECT_EQ(guitarMapRange(c.first, 0, 10, 80, 127), c.second) << c.first;
}

TEST(GuitarMapRangeTest, AnEmptyInputRangeGivesTheOutputsLowEnd)
{
    // With both input ends at 5 the span is zero and cannot be divided by, so the low output is
    // returned. The next check shows an input below its range held at the same end.
    EXPECT_EQ(guitarMapRange(7, 5, 5, 80, 127), 80u);
    EXPECT_EQ(guitarMapRange(3, 5, 9, 80, 127), 80u);
}
