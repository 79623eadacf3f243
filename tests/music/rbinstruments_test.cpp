/*
 * Feeds button presses to the drum, bass and guitar handlers and checks the notes they ask for.
 * attach() hangs the settings on the joypad, hold() and let() change its buttons, one rbUpdate
 * call stands for a frame, and RecordingPlayer writes down the resulting calls in order. The
 * settings keep mode and channel between frames. Presses act on button edges, so a repeated press
 * needs a nextFrame() after the last press and another after the release.
 */
#include "worlds/music/rbinstruments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Starts and stops share one list, so a test can check their order against each other.
struct PlayedNote
{
    bool on;
    tINT32 channel, note;
    tFLOAT32 delay;
};

class RecordingPlayer : public CRBInstrumentPlayer
{
public:
    void noteOn(tINT32 channel, tINT32 note, tINT32 velocity, tFLOAT32 delay) override
    {
        played.push_back({true, channel, note, delay});
        lastVelocity = velocity;
    }
    void noteOff(tINT32 channel, tINT32 note, tFLOAT32 delay) override { played.push_back({false, channel, note, delay}); }
    tINT32 getChordRoot() const override { return chordRoot; }
    // Zero keeps the expected notes unshifted.
    tINT32 getKeyOffset() const override { return 0; }

    // Leaves out the stops but keeps the order of the starts, which for a guitar is the order of
    // the strings.
    std::vector<tINT32> notesOn() const
    {
        std::vector<tINT32> notes;
        for (const PlayedNote& note : played)
            if (note.on)
                notes.push_back(note.note);
        return notes;
    }

    std::vector<PlayedNote> played;
    tINT32 lastVelocity = 0;
    tINT32 chordRoot = 0;
};

// A joypad whose buttons the test sets, one frame at a time.
class ControllerTest : public ::testing::Test
{
protected:
    ControllerTest() : m_Joypad(0) {}

    // The fixture owns the settings, while the joypad carries just their address as a number.
    // Attaching again deletes the earlier settings.
    void attach(CRBInstrumentSettings* settings)
    {
        m_pSettings.reset(settings);
        m_Joypad.setUserWord(reinterpret_cast<tUINTPTR>(settings));
    }
    // The buttons count as pressed in the same frame and stay down until let() names them, so
    // frets carry over to later strums.
    void hold(std::initializer_list<tUINT32> buttons)
    {
        for (tUINT32 button : buttons)
            m_Joypad.getButton(button).press();
    }
    void let(std::initializer_list<tUINT32> buttons)
    {
        for (tUINT32 button : buttons)
            m_Joypad.getButton(button).release();
    }
    // The frame ends: the edges go.
    void nextFrame() { m_Joypad.clearButtonEdges(); }

    tavJoypad m_Joypad;
    std::unique_ptr<CRBInstrumentSettings> m_pSettings;
    RecordingPlayer m_Player;
};

TEST_F(ControllerTest, DrumPadsPlayTheirSetAndReleaseThreeSecondsLater)
{
    attach(new CRBDrumSettings);
    hold({1});
    rbUpdateDrums(m_Joypad, m_Player);
    // Both calls come in the frame of the press: the stop carries a delay instead of waiting for
    // the button to come up.
    ASSERT_EQ(m_Player.played.size(), 2u);
    EXPECT_TRUE(m_Player.played[0].on);
    EXPECT_EQ(m_Player.played[0].note, 49);
    EXPECT_FALSE(m_Player.played[1].on);
    EXPECT_EQ(m_Player.played[1].note, 49);
    EXPECT_FLOAT_EQ(m_Player.played[1].delay, 3.0f);
    for (tINT32 press = 0; press < 3; ++press)
    {
        // The old edge has to go, then the button has to come up, before pressing 13 counts as
        // new. Button 1 is still down all this time but has no edge, so it plays nothing more.
        nextFrame();
        let({13});
        nextFrame();
        hold({13});
        rbUpdateDrums(m_Joypad, m_Player);
    }
    EXPECT_EQ(m_pSettings->mode, 2);
    nextFrame();
    hold({4});
    rbUpdateDrums(m_Joypad, m_Player);
    EXPECT_EQ(m_Player.notesOn().back(), 77);
}

TEST_F(ControllerTest, ChannelButtonsStayInTheControllersRange)
{
    attach(new CRBBassSettings);
    // Lowest channel, highest channel and the current one. Button 14 steps down and is stopped at
    // 2.
    m_pSettings->setChannels(2, 5, 2);
    hold({14});
    rbUpdateBass(m_Joypad, m_Player);
    EXPECT_EQ(m_pSettings->channel, 2);
    // Four presses from channel 2 give 3, 4, 5 and 5 again.
    for (tINT32 press = 0; press < 4; ++press)
    {
        nextFrame();
        let({15});
        nextFrame();
        hold({15});
        rbUpdateBass(m_Joypad, m_Player);
    }
    EXPECT_EQ(m_pSettings->channel, 5);
}

TEST_F(ControllerTest, FretsMakeTheChordTable)
{
    struct Case
    {
        std::vector<tUINT32> frets;
        tINT32 value;
    };
    // No fret gives -1, because 0 is already the value of the first fret. Combinations have values
    // of their own and are not sums: frets 0 and 1 give 2, not 0 + 4.
    for (const Case& c : std::vector<Case>{{{}, -1}, {{0}, 0}, {{1}, 4}, {{2}, 11}, {{3}, 7}, {{4}, 12},
                                           {{0, 1}, 2}, {{1, 2, 3, 4}, 12}, {{0, 1, 2, 3, 4}, 24}})
    {
        // A new joypad for each case, so no fret stays down from the one before.
        tavJoypad joypad(0);
        for (tUINT32 fret : c.frets)
            joypad.getButton(fret).press();
        EXPECT_EQ(rbGetFretChord(joypad), c.value) << c.frets.size();
    }
}

TEST_F(ControllerTest, AStrumPlaysTheFingeredChordStringByString)
{
    attach(new CRBGuitarSettings);
    hold({0, 1, 12});
    rbUpdateGuitar(m_Joypad, m_Player, 10.0);
    // The previous chord stops first; D minor leaves strings 4 and 5 silent.
    ASSERT_FALSE(m_Player.played.empty());
    EXPECT_FALSE(m_Player.played[0].on);
    EXPECT_EQ(m_Player.played[0].note, 0);
    EXPECT_EQ(m_Player.notesOn(), (std::vector<tINT32>{65, 62, 57, 50}));
    // Entry 0 is the stop and entry 1 the first string, so the first pair of strings to compare is
    // 1 and 2.
    for (size_t i = 2; i < m_Player.played.size(); ++i)
        EXPECT_GE(m_Player.played[i].delay, m_Player.played[i - 1].delay);
    EXPECT_EQ(m_Player.lastVelocity, 120);
}

TEST_F(ControllerTest, AQuickSecondStrumSoundsAllStringsAtOnce)
{
    attach(new CRBGuitarSettings);
    // Frets 1 to 4 together have the value 12, and button 13 strums from the low strings to the
    // high ones.
    hold({1, 2, 3, 4, 13});
    rbUpdateGuitar(m_Joypad, m_Player, 10.0);
    // Drops what the first strum played, so that the checks see the second one alone.
    m_Player.played.clear();
    nextFrame();
    let({13});
    nextFrame();
    hold({13});
    rbUpdateGuitar(m_Joypad, m_Player, 10.05);
    // C major from string 5 up; with (0, 1) every delay is 0.
    EXPECT_EQ(m_Player.notesOn(), (std::vector<tINT32>{48, 52, 55, 60, 64}));
    for (const PlayedNote& note : m_Player.played)
        EXPECT_EQ(note.delay, 0.0f);
}

TEST_F(ControllerTest, TheHighestFretValueSoundsOnlyInTheHighRegister)
{
    attach(new CRBGuitarSettings);
    // All five frets have the value 24, which plays nothing unless button 8 is held too. With it a
    // single note sounds, 84.
    hold({0, 1, 2, 3, 4, 12});
    rbUpdateGuitar(m_Joypad, m_Player, 1.0);
    EXPECT_TRUE(m_Player.notesOn().empty());
    nextFrame();
    let({12});
    nextFrame();
    hold({8, 12});
    rbUpdateGuitar(m_Joypad, m_Player, 2.0);
    EXPECT_EQ(m_Player.notesOn(), (std::vector<tINT32>{84}));
}

TEST_F(ControllerTest, ChordFollowAddsTheKeyboardsChordRoot)
{
    attach(new CRBGuitarSettings);
    m_pSettings->mode = 2;
    m_Player.chordRoot = 7;
    // Fret value 5 (buttons 1 and 3) on G: root 12, C major.
    hold({1, 3, 12});
    rbUpdateGuitar(m_Joypad, m_Player, 1.0);
    // The same five notes as C major in the quick strum above, but highest first, because button
    // 12 strums the opposite way to 13.
    EXPECT_EQ(m_Player.notesOn(), (std::vector<tINT32>{64, 60, 55, 52, 48}));
}

TEST_F(ControllerTest, TheOpenStringsSoundFromTheMainRoot)
{
    attach(new CRBGuitarSettings);
    // Fret value 4 is E minor, which keeps strings 0, 1, 2 and 5 open.
    hold({1, 12});
    rbUpdateGuitar(m_Joypad, m_Player, 1.0);
    // Strings 3 and 4 are the fretted ones, at 52 and 47: two semitones above 50 and 45, their
    // open notes in standard tuning.
    EXPECT_EQ(m_Player.notesOn(), (std::vector<tINT32>{64, 59, 55, 52, 47, 40}));
}

TEST_F(ControllerTest, TheBassPlaysSingleNotesAndReleasesWithTheBar)
{
    attach(new CRBBassSettings);
    hold({12});
    rbUpdateBass(m_Joypad, m_Player);
    // The bar without a fret starts nothing, yet letting it go still sends the stop for note 0.
    EXPECT_TRUE(m_Player.played.empty());
    nextFrame();
    let({12});
    rbUpdateBass(m_Joypad, m_Player);
    ASSERT_EQ(m_Player.played.size(), 1u);
    EXPECT_FALSE(m_Player.played[0].on);
    EXPECT_EQ(m_Player.played[0].note, 0);
    nextFrame();
    hold({3, 12});
    rbUpdateBass(m_Joypad, m_Player);
    // Fret 3 has the value 7 in the chord table, and 36 + 7 = 43.
    EXPECT_EQ(m_Player.notesOn(), (std::vector<tINT32>{43}));
}

TEST_F(ControllerTest, AGuitarAtRestWithNoFretReleasesItsChannelEveryFrame)
{
    attach(new CRBGuitarSettings);
    rbUpdateGuitar(m_Joypad, m_Player, 1.0);
    rbUpdateGuitar(m_Joypad, m_Player, 1.1);
    // Not one button was touched, so both stops come from the idle state itself, one for each
    // frame. Note 0 is the form the world takes as a release of every held key of the channel.
    ASSERT_EQ(m_Player.played.size(), 2u);
    EXPECT_FALSE(m_Player.played[1].on);
    EXPECT_EQ(m_Player.played[1].note, 0);
}
} // namespace
