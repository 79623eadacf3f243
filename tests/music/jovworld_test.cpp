/*
 * Plays the music world through keys, widgets, direct note calls and MIDI input, then checks its
 * state and the messages that reach the MIDI recorder. SetUp() prepares the environment and the
 * savedata folder, and start() then makes the world and clicks it into the playing state, so
 * settings have to be written before start(). Most commands follow one pattern: press() picks the
 * command, the next note-on supplies its value and the note-off returns to play mode. Output is
 * sent by a thread of its own, so tests wait for a message before they rely on it.
 */
#include "compat/win32/include/win_midi.h"
#include "drivers/wintel32/core/threading/wintel32threadmanager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "tests/support/worldfixture.h"
#include "worlds/music/jov_structure.h"
#include "worlds/music/jovinterfaceworld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The point start() clicks; afterwards the world is in eStatePlaying.
const tINT32 kStartX = 320, kStartY = 255;

// World 4 with the recorder as its output, the test input as its input,
// and a savedata folder of its own (a copy of the generated one).
class JOVWorldTest : public WorldTest
{
protected:
    JOVWorldTest() : WorldTest(4) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        // Static, so the manager is made once per process and shared by the tests that follow.
        static CTAVThreadManager* manager = CDriverWintel32ThreadManager::create();
        (void)manager;
        // The last argument 1 replaces a value already in the environment. Both variables are in
        // place before start() makes the world.
        setenv("TAV_MIDI_LOG", (workingFolder() + "/midi.log").c_str(), 1);
        setenv("TAV_MIDI_INPUT", (workingFolder() + "/none").c_str(), 1);
        // The recorder outlives a single test, so messages left from an earlier one would
        // otherwise satisfy countOf() here.
        midiClearRecordedMessages();
        const std::string savedata = workingFolder() + "/savedata";
        std::filesystem::remove(savedata);
        // Without the recursive option, copy() takes the files of the folder but not its
        // subfolders. Saves made by a test land in the copy and leave the generated folder
        // unchanged.
        std::filesystem::copy(assetFolder() + "/savedata", savedata);
    }

    void TearDown() override
    {
        // The world goes first, while its environment and folder still stand. One test has already
        // deleted its world by now, so this must also work when there is none.
        deleteWorld();
        unsetenv("TAV_MIDI_LOG");
        unsetenv("TAV_MIDI_INPUT");
        WorldTest::TearDown();
    }

    // Replaces the whole settings.xml that came with the copy. Call it before start().
    void writeSettings(const std::string& text)
    {
        std::ofstream(workingFolder() + "/savedata/settings.xml", std::ios::binary) << text;
    }

    CJOVInterfaceWorld* start()
    {
        m_pWorld = dynamic_cast<CJOVInterfaceWorld*>(makeWorld());
        frame();
        // The frame before the click lets the new world run once, and the one after it handles the
        // click.
        click(kStartX, kStartY);
        frame();
        return m_pWorld;
    }

    // Calls the world's handler directly, without a pointer event. The ASSERT leaves only this
    // helper, so the calling test runs on after a missing widget.
    void press(tINT32 id)
    {
        tavWidget* widget = CTAVGUI::get()->getRoot()->findChildById(static_cast<tUINTPTR>(id));
        ASSERT_NE(widget, nullptr) << id;
        m_pWorld->onActivated(widget);
    }

    static size_t countOf(const std::string& message)
    {
        // One local copy, so that begin() and end() belong to the same list while the output
        // thread goes on recording.
        const std::vector<std::string> sent = midiRecordedMessages();
        return static_cast<size_t>(std::count(sent.begin(), sent.end(), message));
    }

    // Waits until the recorder saw the message (the MIDI-out thread sends it).
    static void waitForMessage(const std::string& message, size_t count = 1)
    {
        // Returns once the count is reached and has no time limit, so use it for messages that
        // must come. That a message did not come is checked with countOf().
        while (countOf(message) < count)
            std::this_thread::yield();
    }

    CJOVInterfaceWorld* m_pWorld = nullptr;
};

TEST_F(JOVWorldTest, ConstructionSetsTheGuitarProgramThenSustainOnTheHighChannels)
{
    start();
    ASSERT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    std::vector<std::string> expected = {"C0 18"};
    for (tINT32 channel = 4; channel < 16; ++channel)
    {
        char text[16];
        // 0xB0 is a control change, whose low digit is the channel: channel 4 prints "B4 40 41"
        // and channel 15 "BF 40 41". Controller 0x40 is the sustain pedal, which counts as down
        // from value 64, and 0x41 is 65.
        snprintf(text, sizeof(text), "%X 40 41", 0xB0 + channel);
        expected.push_back(text);
    }
    const std::vector<std::string> sent = midiRecordedMessages();
    // Must be fatal: the 13 taken below are 1 program change plus 12 pedal messages, and a shorter
    // list would be read past its end.
    ASSERT_GE(sent.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + 13), expected);
}

TEST_F(JOVWorldTest, KeysPlayFromTheKeyboardRoot)
{
    start();
    // Z plays the keyboard root itself: 0x24 is note 36, with velocity 0x78, or 120. P lies 28
    // semitones higher, at 0x40, or 64.
    tapKey('Z');
    waitForMessage("90 24 78");
    waitForMessage("80 24 00");
    tapKey('P');
    waitForMessage("90 40 78");
    // The start-up program sounds: no switch back to program 0 came first.
    EXPECT_EQ(countOf("C0 00"), 0u);
}

TEST_F(JOVWorldTest, CommaAndQTogetherPlayTheSameNoteTwice)
{
    start();
    // Stands for two keys that map to note 48, or 0x30. The second note-on is sent although the
    // note is already held, hence the count of 2.
    m_pWorld->noteOn(0, 48, 120, 0.0f);
    m_pWorld->noteOn(0, 48, 120, 0.0f);
    waitForMessage("90 30 78", 2);
}

TEST_F(JOVWorldTest, NotesFromTheMidiInputPassThroughTheChain)
{
    start();
    // One raw three-byte message: note-on for channel 0, note 62, velocity 99. It comes out
    // unchanged as "90 3E 63".
    const BYTE notes[] = {0x90, 62, 99};
    ASSERT_EQ(midiInInject(notes, sizeof(notes)), MMSYSERR_NOERROR);
    waitForMessage("90 3E 63");
    // The world consumes every message: the input stream holds none.
    EXPECT_EQ(m_pWorld->isHeld(0, 62), 1);
}

TEST_F(JOVWorldTest, SetChannelTakesTheNextNoteAndEndsAtItsRelease)
{
    start();
    // The channels fit the note minus 36, held to 0 to 15: 40 gives 4, 30 gives -6 and so 0, 60
    // gives 24 and so 15.
    for (const auto& [note, channel] : std::vector<std::pair<tINT32, tINT32>>{{40, 4}, {30, 0}, {60, 15}})
    {
        press(CJOVInterfaceWorld::eButtonSetChannel);
        m_pWorld->noteOn(0, note, 100, 0.0f);
        EXPECT_EQ(m_pWorld->getCurrentChannel(), channel) << note;
        EXPECT_EQ(m_pWorld->getMode(), CJOVInterfaceWorld::eModeSetChannel);
        m_pWorld->noteOff(0, note, 0.0f);
        EXPECT_EQ(m_pWorld->getMode(), CJOVInterfaceWorld::eModePlay);
    }
}

TEST_F(JOVWorldTest, SetRootTakesTheNextNoteForTheKeyboard)
{
    start();
    press(CJOVInterfaceWorld::eButtonSetRoot);
    m_pWorld->noteOn(0, 50, 100, 0.0f);
    EXPECT_EQ(m_pWorld->getKeyboardRoot(), 50);
    m_pWorld->noteOff(0, 50, 0.0f);
    EXPECT_EQ(m_pWorld->getMode(), CJOVInterfaceWorld::eModePlay);
    // Z sounds the root, so it now gives 50, or 0x32, where the default gave 0x24.
    tapKey('Z');
    waitForMessage("90 32 78");
}

TEST_F(JOVWorldTest, TheInspectedChannelsProgramAndVolumeAreShown)
{
    start();
    m_pWorld->getStructure()->getChannelOutput(5).program = 40;
    press(CJOVInterfaceWorld::eInspectButtons + 5);
    frame();
    const auto text = [](tINT32 id) {
        auto* widget = dynamic_cast<tavGUIStaticText*>(CTAVGUI::get()->getRoot()->findChildById(static_cast<tUINTPTR>(id)));
        // A missing widget turns into "(none)", which shows in the failure text instead of
        // crashing on a null pointer.
        return widget ? widget->getText() : std::string("(none)");
    };
    // The display counts from one: channel index 5 is shown as 6 and program 40 as 41.
    EXPECT_EQ(text(CJOVInterfaceWorld::eTextChannel), "Channel: 6");
    EXPECT_EQ(text(CJOVInterfaceWorld::eTextProgram), "Violin (41)");
    EXPECT_EQ(text(CJOVInterfaceWorld::eTextVolume), "Volume: 255");
    // Commands other than play wait for their key with the other commands off.
    press(CJOVInterfaceWorld::eButtonSave);
    tavWidget* root = CTAVGUI::get()->getRoot();
    EXPECT_FALSE(root->findChildById(CJOVInterfaceWorld::eButtonSetRoot)->isEnabled());
    // Load stays enabled while Save waits for its key, unlike Set root.
    EXPECT_TRUE(root->findChildById(CJOVInterfaceWorld::eButtonLoad)->isEnabled());
}

TEST_F(JOVWorldTest, ProgramEntryTakesDigitsThenTheSetKey)
{
    start();
    press(CJOVInterfaceWorld::eButtonProgram);
    // Note 74 enters 1 and note 75 enters 2; each new digit multiplies the number by ten first, so
    // 1 then 2 gives 1 * 10 + 2 = 12.
    m_pWorld->noteOn(2, 74, 100, 0.0f);
    EXPECT_EQ(m_pWorld->getEnteredNumber(), 1);
    m_pWorld->noteOff(2, 74, 0.0f);
    m_pWorld->noteOn(2, 75, 100, 0.0f);
    m_pWorld->noteOff(2, 75, 0.0f);
    EXPECT_EQ(m_pWorld->getEnteredNumber(), 12);
    EXPECT_EQ(m_pWorld->getMode(), CJOVInterfaceWorld::eModeProgram);
    // Note 84 is the set key. It writes the program at the note-on, to channel 2 on which the keys
    // were played, but the mode lasts until its release. The message shows the program as it is
    // stored, without adding one.
    m_pWorld->noteOn(2, 84, 100, 0.0f);
    EXPECT_EQ(m_pWorld->getStructure()->getChannelOutput(2).program, 12);
    EXPECT_EQ(m_pWorld->getMessage(), "Program set to Marimba (12)");
    m_pWorld->noteOff(2, 84, 0.0f);
    EXPECT_EQ(m_pWorld->getMode(), CJOVInterfaceWorld::eModePlay);
}

TEST_F(JOVWorldTest, TheEnteredNumberStaysAProgramNumber)
{
    start();
    press(CJOVInterfaceWorld::eButtonProgram);
    // Counting on from 74 as 1, note 82 is digit 9. Twelve nines would overflow 32 bits, so the
    // limit has to hold at each digit: 9, 99, then 999 is cut to 127, and 1279 is cut to 127
    // again.
    for (tINT32 i = 0; i < 12; ++i)
        m_pWorld->noteOn(0, 82, 100, 0.0f);
    EXPECT_EQ(m_pWorld->getEnteredNumber(), 127);
}

TEST_F(JOVWorldTest, TransposeTakesTheIntervalOfTwoHeldKeys)
{
    start();
    press(CJOVInterfaceWorld::eChannelButtons + 1);
    // The sample's channel 1: chords below note 40, an octave up from 40.
    JOVProfile* profile = (*m_pWorld->getStructure()->getProfiles(1))[1];
    m_pWorld->selectProfile(profile);
    press(CJOVInterfaceWorld::eButtonTranspose);
    m_pWorld->noteOn(1, 60, 100, 0.0f);
    m_pWorld->noteOn(1, 67, 100, 0.0f);
    // The first release ends the command even though 60 is still down: 67 - 60 = 7.
    m_pWorld->noteOff(1, 67, 0.0f);
    // The pointer is used again after the second command, so the test relies on the process being
    // changed in place and not replaced.
    auto* transpose = static_cast<JOVProcessInputTranspose*>(profile->findProcess("transpose"));
    EXPECT_EQ(transpose->getBy(), 7);
    EXPECT_EQ(m_pWorld->getMode(), CJOVInterfaceWorld::eModePlay);
    press(CJOVInterfaceWorld::eButtonTranspose);
    // A single key is both ends of the interval, 60 - 60 = 0, which is how a transposition is
    // taken back.
    m_pWorld->noteOn(1, 60, 100, 0.0f);
    m_pWorld->noteOff(1, 60, 0.0f);
    EXPECT_EQ(transpose->getBy(), 0);
}

TEST_F(JOVWorldTest, ReleasingNoteZeroReleasesEveryHeldKeyOfTheChannel)
{
    start();
    m_pWorld->noteOn(0, 40, 100, 0.0f);
    m_pWorld->noteOn(0, 43, 100, 0.0f);
    // A note-off for note 0 stands for the whole channel. The held notes 40 and 43 each get a
    // note-off of their own, 0x28 and 0x2B.
    m_pWorld->noteOff(0, 0, 0.0f);
    EXPECT_EQ(m_pWorld->isHeld(0, 40), 0);
    EXPECT_EQ(m_pWorld->isHeld(0, 43), 0);
    waitForMessage("80 28 00");
    waitForMessage("80 2B 00");
}

TEST_F(JOVWorldTest, NotesOutsideTheHeldKeysAreNotRecorded)
{
    start();
    // Piano widgets 500 to 502 stand for notes -3 to -1.
    for (tINT32 note : {-3, -1, 88, 200})
        m_pWorld->noteOn(0, note, 100, 0.0f);
    // Looks at every key and not just the edges, so a bad note recorded under some other key would
    // show too.
    for (tINT32 key = 0; key < CJOVInterfaceWorld::kHeldKeys; ++key)
        EXPECT_EQ(m_pWorld->isHeld(0, key), 0) << key;
}

TEST_F(JOVWorldTest, TheHeldKeysFormAChordOnTheStatusLine)
{
    start();
    // C, E and G. The root is a pitch class, so note 48 counts as 48 % 12 = 0.
    for (tINT32 note : {48, 52, 55})
        m_pWorld->noteOn(0, note, 100, 0.0f);
    frame();
    EXPECT_EQ(m_pWorld->getChordRoot(), 0);
    auto* status = dynamic_cast<tavGUIStaticText*>(CTAVGUI::get()->getRoot()->findChildByName("status"));
    ASSERT_NE(status, nullptr);
    // rfind() with start 0 can match at the very beginning and nowhere else, so this asks whether
    // the text starts with the given words.
    EXPECT_EQ(status->getText().rfind("Profile: C2-C4. Chord: C", 0), 0u) << status->getText();
    EXPECT_NE(status->getText().find("(48)"), std::string::npos) << status->getText();
}

TEST_F(JOVWorldTest, ASavedSetLoadsBackIntoTheSameChains)
{
    start();
    press(CJOVInterfaceWorld::eButtonSave);
    // The key picks the file number: note 5 gives data5.xml, for saving and for loading alike.
    m_pWorld->noteOn(0, 5, 100, 0.0f);
    m_pWorld->noteOff(0, 5, 0.0f);
    EXPECT_EQ(m_pWorld->getMessage(), "Data saved to savedata/data5.xml");
    ASSERT_TRUE(std::filesystem::exists(workingFolder() + "/savedata/data5.xml"));
    // Emptied so that the profiles checked at the end can have come from nowhere but the file.
    m_pWorld->getStructure()->clear();
    press(CJOVInterfaceWorld::eButtonLoad);
    m_pWorld->noteOn(0, 5, 100, 0.0f);
    m_pWorld->noteOff(0, 5, 0.0f);
    EXPECT_EQ(m_pWorld->getMessage(), "Data loaded from savedata/data5.xml");
    ASSERT_EQ(m_pWorld->getStructure()->getProfiles(1)->size(), 2u);
    EXPECT_EQ((*m_pWorld->getStructure()->getProfiles(1))[1]->getFrom(), 40);
}

TEST_F(JOVWorldTest, SettingsNameControllersKeysAndChannelsSafely)
{
    // The first two joypad entries yield no instrument, yet just one warning is expected. The bass
    // entry is accepted with its numbers brought into 0 to 15: -3 becomes 0, while 99 and 40
    // become 15.
    writeSettings("<settings><keyboard mainroot=\"48\"/><rockband keyoffset=\"2\"/>"
                  "<joypad id=\"9\" handler=\"rb_drums\"/>"
                  "<joypad id=\"0\" handler=\"rb_piano\"/>"
                  "<joypad id=\"1\" handler=\"rb_bass\" channel_low=\"-3\" channel_high=\"99\" channel=\"40\"/>"
                  "</settings>");
    start();
    EXPECT_EQ(m_pWorld->getKeyboardRoot(), 48);
    EXPECT_EQ(m_pWorld->getKeyOffset(), 2);
    EXPECT_EQ(std::count_if(captured().begin(), captured().end(),
                            [](const std::string& text) { return text.find("No known controller") != std::string::npos; }),
              1);
    EXPECT_EQ(m_pWorld->getDrums(), nullptr);
    EXPECT_EQ(m_pWorld->getGuitar(), nullptr);
    ASSERT_NE(m_pWorld->getBass(), nullptr);
    const CRBInstrumentSettings* bass = rbSettingsOf(*m_pWorld->getBass());
    EXPECT_EQ(bass->channelLow, 0);
    EXPECT_EQ(bass->channelHigh, 15);
    EXPECT_EQ(bass->channel, 15);
}

TEST_F(JOVWorldTest, AWorldGoesWhileTheMidiInputPlays)
{
    start();
    // The flag guards no other data, so relaxed order is enough.
    std::atomic<bool> playing{true};
    std::thread keyboard([&] {
        // Two messages in one buffer: note 60 on with velocity 100, then off.
        const BYTE notes[] = {0x90, 60, 100, 0x80, 60, 0};
        while (playing.load(std::memory_order_relaxed))
            midiInInject(notes, sizeof(notes));
    });
    // Seeing the note at the output proves that input is flowing through the world before it is
    // deleted.
    waitForMessage("90 3C 64");
    // The thread is still injecting at this point, which is what the test is about; stopping it
    // first would leave nothing to check.
    deleteWorld();
    playing.store(false, std::memory_order_relaxed);
    // Must come before the end of the test: the thread uses the flag by reference, and destroying
    // a std::thread that was not joined ends the program.
    keyboard.join();
    EXPECT_EQ(world(), nullptr);
}
} // namespace
