/*
 * Plays the guitar world through simulated pointer and keyboard input and checks the MIDI messages
 * that come out. The fixture starts the world, swaps in a recording output device and clicks
 * through to the playing state, so a test begins with open strings. Tests then drag across the
 * strings, click chords or frets, or feed in keys, and compare the recorded list, whose order
 * matters because a note must be switched off before it is struck again. Input takes effect as
 * frames run, so pointer moves and frames have to alternate.
 */
#include "worlds/music/guitarstrummer.h"

#include "audio/midinotes.h"
#include "audio/midistream.h"
#include "tests/support/worldfixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
// Where the generated design puts the game screen's widgets.
const tINT32 kPlayX = 240, kPlayY = 288;
const tINT32 kStrumX = 380, kAboveStrings = 10, kBelowStrings = 250;
// These are the heights of the strings, each in the middle of a fretboard cell 42 pixels high: 6 +
// 21 = 27 for string 0, then 42 more per string. The strum heights 10 and 250 lie just outside the
// first and last.
const tINT32 kLines[6] = {27, 69, 111, 153, 195, 237};
const tINT32 kNeckLeft = 8, kNeckTop = 6;

struct Message
{
    tINT32 status, channel, data1, data2;
    bool operator==(const Message& other) const
    {
        return status == other.status && channel == other.channel && data1 == other.data1 && data2 == other.data2;
    }
};

// Notes what the world sends, in order.
class RecordingDevice : public tavMidiOutDevice
{
public:
    // The device keeps a reference to the caller's list, so the list has to outlive it.
    explicit RecordingDevice(std::vector<Message>& sent) : m_Sent(sent) {}
    tINT32 send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        m_Sent.push_back({status, channel, data1, data2});
        return 1;
    }
    // Masked and raw sends are recorded like plain ones, so the list shows a message whichever way
    // it was sent.
    tINT32 sendMasked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        return send(status, channel, data1, data2);
    }
    tINT32 sendBytes(const tUINT8*, tUINT32) override { return 1; }
    tINT32 close() override { return 1; }
    tINT32 sendRaw(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        return send(status, channel, data1, data2);
    }
    tINT32 reset() override { return 1; }

private:
    std::vector<Message>& m_Sent;
};

class GuitarStrummerTest : public WorldTest
{
protected:
    GuitarStrummerTest() : WorldTest(3) {}

    void SetUp() override
    {
        // The recorder is then the first output port, so no synth starts.
        setenv("TAV_MIDI_LOG", "/dev/null", 1);
        WorldTest::SetUp();
        m_pGuitar = dynamic_cast<CGuitarStrummerWorld*>(makeWorld());
        ASSERT_NE(m_pGuitar, nullptr);
        // The recorder has to be in place before play begins; m_Sent then holds what the strings
        // send.
        m_pGuitar->getOutput()->setDevice(new RecordingDevice(m_Sent));
        frame();
        click(kPlayX, kPlayY);
        ASSERT_EQ(m_pGuitar->getState(), CMatrixGameEngineWorld::eStatePlaying);
    }

    void TearDown() override
    {
        // The environment is shared by the whole process, so the variable is removed again, after
        // the world that ran with it is gone.
        WorldTest::TearDown();
        unsetenv("TAV_MIDI_LOG");
    }

    // Status 0x90 picks note-ons and 0x80 note-offs; data1 is the note number, and the sending
    // order is kept.
    std::vector<tINT32> notesOf(tINT32 status) const
    {
        std::vector<tINT32> notes;
        for (const Message& m : m_Sent)
            if (m.status == status)
                notes.push_back(m.data1);
        return notes;
    }

    // Down the strum area a few pixels a frame.
    void strumDown() { drag(kStrumX, kAboveStrings, kStrumX, kBelowStrings, 30); }

    // The pointer pressed at from and moved frame by frame through the ys.
    void dragThrough(tINT32 from, const std::vector<tINT32>& ys)
    {
        pointerAt(kStrumX, from);
        pressLeft();
        // This frame registers the press at the starting height, so the first move is measured
        // from there. One frame per height makes the gap between neighbouring heights the speed of
        // that frame.
        frame();
        for (tINT32 y : ys)
        {
            pointerAt(kStrumX, y);
            frame();
        }
        releaseLeft();
        frame();
    }

    CGuitarStrummerWorld* m_pGuitar = nullptr;
    std::vector<Message> m_Sent;
};
} // namespace

TEST_F(GuitarStrummerTest, ADragDownSoundsTheOpenStringsInCrossingOrderOnChannelZero)
{
    strumDown();
    EXPECT_EQ(notesOf(0x90), (std::vector<tINT32>{64, 59, 55, 50, 45, 40}));
    for (const Message& m : m_Sent)
        EXPECT_EQ(m.channel, 0);
    // No string was ringing before this strum, so there was nothing to switch off.
    EXPECT_TRUE(notesOf(0x80).empty());
}

TEST_F(GuitarStrummerTest, ADragUpCrossesTheStringsTheOtherWay)
{
    drag(kStrumX, kBelowStrings, kStrumX, kAboveStrings, 30);
    EXPECT_EQ(notesOf(0x90), (std::vector<tINT32>{40, 45, 50, 55, 59, 64}));
}

TEST_F(GuitarStrummerTest, VelocityFollowsThePixelsMovedInTheFrame)
{
    // 5 px onto string 0, 9 px onto string 1, 30 px onto string 2.
    dragThrough(kLines[0] - 5, {kLines[0], kLines[1] - 9, kLines[1], kLines[2] - 30, kLines[2]});
    // Speeds of 0 to 10 pixels map onto velocities 80 to 127: 5 gives 103, 9 gives 122, and 30 is
    // held at 127. The moves in between, such as 27 to 60, cross no string and so add no message.
    EXPECT_EQ(m_Sent, (std::vector<Message>{{0x90, 0, 64, 103}, {0x90, 0, 59, 122}, {0x90, 0, 55, 127}}));
}

TEST_F(GuitarStrummerTest, ADragOutsideTheStrumAreaSoundsNothing)
{
    drag(200, kAboveStrings, 200, kBelowStrings, 30);
    EXPECT_TRUE(m_Sent.empty());
}

TEST_F(GuitarStrummerTest, ThreeSecondsAfterAStrumTheNotesAreSwitchedOff)
{
    strumDown();
    // The release has to come after these 150 frames but within the 50 that follow.
    frames(150);
    EXPECT_TRUE(notesOf(0x80).empty());
    frames(50);
    EXPECT_EQ(notesOf(0x80), (std::vector<tINT32>{64, 59, 55, 50, 45, 40}));
    for (const Message& m : m_Sent)
    {
        if (m.status == 0x80)
        {
            // Notes that time out carry 127 as their release value, unlike the 0 sent when a
            // ringing string is struck again.
            EXPECT_EQ(m.data2, 127);
        }
    }
    for (tINT32 note : {64, 59, 55, 50, 45, 40})
        EXPECT_FALSE(m_pGuitar->getOutput()->isNoteOn(0, note)) << note;
    // Nothing more once they are off.
    const size_t sent = m_Sent.size();
    frames(10);
    EXPECT_EQ(m_Sent.size(), sent);
}

TEST_F(GuitarStrummerTest, ReStrummingARingingStringSwitchesItOffFirst)
{
    dragThrough(kLines[0] - 5, {kLines[0] + 5});
    dragThrough(kLines[0] + 5, {kLines[0] - 5});
    // Both drags move 10 pixels across string 0, which gives the top velocity.
    EXPECT_EQ(m_Sent, (std::vector<Message>{{0x90, 0, 64, 127}, {0x80, 0, 64, 0}, {0x90, 0, 64, 127}}));
}

TEST_F(GuitarStrummerTest, AChordButtonSwitchesOffTheStringsWhoseNoteChangesAndMutesLowE)
{
    strumDown();
    m_Sent.clear();
    // C major, the first of the major row.
    click(21, 275);
    // The open strings 64, 59, 55, 50, 45, 40 become 64, 60, 55, 52, 48 and muted. Strings 0 and 2
    // keep their notes and ring on, so only the other four are switched off.
    EXPECT_EQ(notesOf(0x80), (std::vector<tINT32>{59, 50, 45, 40}));
    m_Sent.clear();
    strumDown();
    EXPECT_EQ(notesOf(0x90), (std::vector<tINT32>{64, 60, 55, 52, 48}));
    // Re-strummed strings that rang on: off first, then on.
    EXPECT_EQ(notesOf(0x80), (std::vector<tINT32>{64, 55}));
}

TEST_F(GuitarStrummerTest, MinorButtonsFingerTheMinorRows)
{
    // D minor, the third of the minor row.
    click(2 + 40 * 2 + 19, 304);
    strumDown();
    // The row's frets 1, 3, 2, 0 give 64 + 1, 59 + 3, 55 + 2 and 50; the two low strings are muted
    // and stay silent.
    EXPECT_EQ(notesOf(0x90), (std::vector<tINT32>{65, 62, 57, 50}));
}

TEST_F(GuitarStrummerTest, TheFretboardCellsFollowTheFretsRectangle)
{
    const GuitarFretboard& board = m_pGuitar->getFretboard();
    for (tINT32 row = 0; row < 7; ++row)
        for (tINT32 string = 0; string < 6; ++string)
        {
            // Frets run along x and strings down y, and neighbours share an edge: row 2, string 1
            // spans x 88 to 128 and y 48 to 90.
            const tavRect& cell = board.cell(row, string);
            EXPECT_EQ(cell.left, kNeckLeft + 40 * row);
            EXPECT_EQ(cell.right, kNeckLeft + 40 * (row + 1));
            EXPECT_EQ(cell.top, kNeckTop + 42 * string);
            EXPECT_EQ(cell.bottom, kNeckTop + 42 * (string + 1));
        }
}

TEST_F(GuitarStrummerTest, FretClicksHoldReleaseAndMuteStrings)
{
    // Fret 2 on the G string, then the low E's open cell.
    click(kNeckLeft + 40 * 2 + 20, kLines[2]);
    EXPECT_EQ(m_pGuitar->getModel().getNote(2), 57);
    click(kNeckLeft + 20, kLines[5]);
    EXPECT_TRUE(m_pGuitar->getModel().isMuted(5));
    strumDown();
    EXPECT_EQ(notesOf(0x90), (std::vector<tINT32>{64, 59, 57, 50, 45}));
    m_Sent.clear();
    // Releasing the ringing G switches its fretted note off; it sounds open.
    click(kNeckLeft + 40 * 2 + 20, kLines[2]);
    // The note-off has to name 57, the note that is sounding, although the string's own note is 55
    // after the click.
    EXPECT_EQ(notesOf(0x80), (std::vector<tINT32>{57}));
    EXPECT_EQ(m_pGuitar->getModel().getNote(2), 55);
}

TEST_F(GuitarStrummerTest, AChordHeldOnTheKeyboardIsFingered)
{
    struct Case
    {
        std::vector<tINT32> keys;
        tINT32 string1;
        tINT32 mutedLowE;
    };
    // A minor, then C major; the first string shows the row.
    const Case cases[] = {{{57, 60, 64}, 60, 1}, {{60, 64, 67}, 60, 1}, {{52, 56, 60}, 59, 0}};
    for (const Case& c : cases)
    {
        for (tINT32 key : c.keys)
            m_pGuitar->getInput()->receive(0x90, 0, key, 100);
        // The keys are only read as a chord once a frame runs, so all three must be down before
        // it.
        frame();
        EXPECT_EQ(m_pGuitar->getModel().getNote(1), c.string1) << c.keys[0];
        EXPECT_EQ(m_pGuitar->getModel().isMuted(5), c.mutedLowE) << c.keys[0];
        // Keys left down would mix with those of the next case and form another chord.
        for (tINT32 key : c.keys)
            m_pGuitar->getInput()->receive(0x80, 0, key, 0);
    }
}
