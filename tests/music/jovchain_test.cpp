/*
 * Sends notes through chains of profiles and checks what is queued and what reaches the MIDI
 * device. A note entering a channel passes its profiles in order: input steps change the message,
 * the note step turns it into one or more queued events, and outputs send those once their delay
 * has run out. The first fixture does the sending by hand, either popping due events to look at
 * them or dispatching them to a recording device. The second starts the real output thread, so the
 * recorder's list is shared between threads and guarded by a mutex.
 */
#include "audio/midistream.h"
#include "drivers/wintel32/core/threading/wintel32threadmanager.h"
#include "worlds/music/jov_outthread.h"
#include "worlds/music/jov_structure.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Notes what reaches the device, as "status channel data1 data2".
class RecordingDevice : public tavMidiOutDevice
{
public:
    explicit RecordingDevice(std::vector<std::string>* sent, std::mutex* lock) : m_pSent(sent), m_pLock(lock) {}
    tINT32 send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        // In the thread tests the output thread sends while the test thread reads the list, so
        // appending needs the lock.
        std::lock_guard<std::mutex> guard(*m_pLock);
        char text[32];
        snprintf(text, sizeof(text), "%02X %d %d %d", status, channel, data1, data2);
        m_pSent->push_back(text);
        return 1;
    }
    tINT32 sendMasked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        // MIDI data bytes have seven bits; the mask drops anything above, so 128 would be recorded
        // as 0.
        return send(status, channel, data1 & 0x7F, data2 & 0x7F);
    }
    tINT32 sendBytes(const tUINT8*, tUINT32) override { return 1; }
    tINT32 close() override { return 1; }
    tINT32 sendRaw(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        return send(status, channel, data1, data2);
    }
    tINT32 reset() override { return 1; }

private:
    std::vector<std::string>* m_pSent;
    std::mutex* m_pLock;
};

// A null step is left out, so a test names only the stages it needs. Without an output the events
// can still be queued and popped.
JOVProfile* profileOf(JOVProcessInput* input, JOVProcessNote* note, JOVProcessOutput* output)
{
    JOVProfile* profile = new JOVProfile;
    if (input)
        profile->addInput(input);
    if (note)
        profile->addNote(note);
    if (output)
        profile->addOutput(output);
    return profile;
}

class ChainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Stream.start();
        m_Stream.setDevice(new RecordingDevice(&m_Sent, &m_Lock));
        m_Structure.setMidiOut(&m_Stream);
    }

    // The notes queued now, in queue order.
    std::vector<tINT32> queuedNotes()
    {
        // Popping removes the events, so this also serves to throw away notes a test does not care
        // about. Events whose delay has not run out stay in the queue.
        std::vector<tINT32> notes;
        JOVEvent event;
        while (m_Structure.popDueEvent(event))
            notes.push_back(event.note);
        return notes;
    }

    // Sends every due event as the MIDI-out thread would.
    void sendDue()
    {
        // Dispatching returns true as long as it found a due event, so the loop ends with only
        // waiting events left.
        while (m_Structure.dispatchDueEvent())
        {
        }
    }

    std::vector<std::string> sent()
    {
        // A copy is returned, so the caller can go on reading after the lock is released and more
        // messages arrive.
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Sent;
    }

    // Members are destroyed in reverse order: the structure goes before the stream it was given,
    // and the list and mutex the recorder points at go last.
    std::mutex m_Lock;
    std::vector<std::string> m_Sent;
    tavMidiOut m_Stream;
    JOVStructure m_Structure;
};

TEST_F(ChainTest, ATranspositionIsSeenByTheProfilesAfterIt)
{
    m_Structure.addProfile(0, profileOf(new JOVProcessInputTranspose(12), new JOVProcessNoteNull, nullptr));
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteNull, nullptr));
    m_Structure.noteIn(0, 40, 100, 0.0f);
    // The second profile has no input step and still gets 52, so the change to 40 is made on the
    // message that the profiles share.
    EXPECT_EQ(queuedNotes(), (std::vector<tINT32>{52, 52}));
}

TEST_F(ChainTest, TheRangeHoldsBothEndsAndNothingBeyond)
{
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteNull, nullptr));
    // A profile starts with the range 0 to 87, both ends included, so 88 is the first note to be
    // turned away.
    for (const auto& [note, reached] : std::vector<std::pair<tINT32, size_t>>{{0, 1}, {87, 1}, {88, 0}, {90, 0}})
    {
        m_Structure.noteIn(0, note, 100, 0.0f);
        EXPECT_EQ(queuedNotes().size(), reached) << note;
    }
}

TEST_F(ChainTest, NotesTransposedBelowZeroReachNoRangeAndNoOutput)
{
    // The profile covers everything, so the wrapped note reaches its output.
    JOVProfile* first = profileOf(new JOVProcessInputTranspose(-50), new JOVProcessNoteNull, new JOVProcessOutputMIDI);
    first->setRange(0, 0x7FFFFFFF);
    m_Structure.addProfile(0, first);
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteNull, new JOVProcessOutputMIDI));
    m_Structure.noteIn(0, 10, 100, 0.0f);
    // 10 - 50 lies below zero. Only the widened first profile queues it, the second keeps its
    // default range, and the output then has to refuse the one event that is left.
    EXPECT_EQ(m_Structure.getQueuedCount(), 1u);
    sendDue();
    EXPECT_TRUE(sent().empty());
}

TEST_F(ChainTest, SingleFingerChordsAreMajorUnlessABlackKeyBelowIsHeld)
{
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteSingleFingerChords, nullptr));
    m_Structure.noteIn(0, 60, 100, 0.0f);
    // The order is root, fifth, third: 60, 60 + 7, 60 + 4.
    EXPECT_EQ(queuedNotes(), (std::vector<tINT32>{60, 67, 64}));
    m_Structure.noteOff(0, 60, 0.0f);
    queuedNotes();
    m_Structure.noteIn(0, 58, 100, 0.0f);
    // The chord of 58 itself is dropped here, while the key stays held and turns the next chord's
    // third from 64 into 63.
    queuedNotes();
    m_Structure.noteIn(0, 60, 100, 0.0f);
    EXPECT_EQ(queuedNotes(), (std::vector<tINT32>{60, 67, 63}));
}

TEST_F(ChainTest, AChordReleasesTheNotesItStartedWhateverWasReleasedBefore)
{
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteSingleFingerChords, nullptr));
    m_Structure.noteIn(0, 58, 100, 0.0f);
    m_Structure.noteIn(0, 60, 100, 0.0f);
    m_Structure.noteOff(0, 58, 0.0f);
    queuedNotes();
    m_Structure.noteOff(0, 60, 0.0f);
    // Key 58 is already up, so working the chord out again would give 64 and leave 63 sounding.
    // The release has to use the notes remembered from the start.
    EXPECT_EQ(queuedNotes(), (std::vector<tINT32>{60, 67, 63}));
}

TEST_F(ChainTest, VolumeRescaleMapsTheVelocityRange)
{
    JOVProcessInputVolumeRescale rescale(80, 120);
    // Velocities 1 to 127 spread over 80 to 120: 64 gives 80 + 63 * 40 / 126 = 100. Zero passes
    // unchanged because a note-on with velocity 0 means note off.
    for (const auto& [in, out] : std::vector<std::pair<tUINT16, tUINT16>>{{127, 120}, {1, 80}, {64, 100}, {0, 0}})
    {
        JOVMessage message = {60, in, 0};
        rescale.process(message);
        EXPECT_EQ(message.velocity, out) << in;
    }
}

TEST_F(ChainTest, VolumeRescaleKeepsItsEndsToVelocities)
{
    // From 0 would turn velocity 1 into a note off, 200 would leave the data-byte range.
    JOVProcessInputVolumeRescale rescale(0, 200);
    EXPECT_EQ(rescale.getFrom(), 1);
    EXPECT_EQ(rescale.getTo(), 127);
    JOVMessage message = {60, 127, 0};
    rescale.process(message);
    EXPECT_EQ(message.velocity, 127);
}

TEST_F(ChainTest, MidiOutputWithoutChannelUsesTheEventsAndChangesTheProgramOnce)
{
    // Channel -1 keeps the channel of the event, here 3, and 5 is the program.
    m_Structure.addProfile(3, profileOf(nullptr, new JOVProcessNoteNull, new JOVProcessOutputMIDI(-1, 5)));
    m_Structure.noteIn(3, 60, 100, 0.0f);
    m_Structure.noteOff(3, 60, 0.0f);
    m_Structure.noteIn(3, 62, 90, 0.0f);
    sendDue();
    // The program change comes before the first note and is not repeated for the second, since the
    // channel already has program 5.
    EXPECT_EQ(sent(), (std::vector<std::string>{"C0 3 5 0", "90 3 60 100", "80 3 60 0", "90 3 62 90"}));
}

TEST_F(ChainTest, TheFirstNoteSendsTheChannelsProgramWhenTheStreamHasAnother)
{
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteNull, new JOVProcessOutputMIDI(2, -1)));
    // The output names no program of its own, so the one set for channel 2 is used. Its scale of
    // 0.5 turns velocity 100 into 50.
    m_Structure.getChannelOutput(2).program = 40;
    m_Structure.getChannelOutput(2).volumeScale = 0.5f;
    m_Structure.noteIn(0, 60, 100, 0.0f);
    sendDue();
    EXPECT_EQ(sent(), (std::vector<std::string>{"C0 2 40 0", "90 2 60 50"}));
}

TEST_F(ChainTest, DueEventsLeaveInQueueOrderAndLaterOnesWait)
{
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteNull, nullptr));
    m_Structure.noteIn(0, 61, 100, 0.5f);
    m_Structure.noteIn(0, 62, 100, 0.0f);
    m_Structure.noteIn(0, 63, 100, 0.5f);
    EXPECT_EQ(queuedNotes(), (std::vector<tINT32>{62}));
    // Halves and quarters are exact in binary, so two steps of 0.25 use up a delay of 0.5 with no
    // remainder. The two late notes then leave in the order they were queued.
    m_Structure.advanceDelays(0.25f);
    EXPECT_TRUE(queuedNotes().empty());
    m_Structure.advanceDelays(0.25f);
    EXPECT_EQ(queuedNotes(), (std::vector<tINT32>{61, 63}));
}

TEST_F(ChainTest, ClearDropsTheEventsOfTheProfilesItDeletes)
{
    m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteNull, new JOVProcessOutputMIDI));
    m_Structure.noteIn(0, 60, 100, 1.0f);
    m_Structure.clear();
    EXPECT_EQ(m_Structure.getQueuedCount(), 0u);
    // Moving past the delay of 1.0 would make a surviving event due, and sendDue would then show
    // it.
    m_Structure.advanceDelays(2.0f);
    sendDue();
    EXPECT_TRUE(sent().empty());
}

TEST_F(ChainTest, ChannelsOfSixteenOrMoreReachNothing)
{
    EXPECT_FALSE(m_Structure.addProfile(16, new JOVProfile));
    EXPECT_EQ(m_Structure.getProfiles(16), nullptr);
    // 16 is the first number past the last MIDI channel and -1 lies before the first; neither may
    // be used to look up a profile.
    m_Structure.noteIn(16, 60, 100, 0.0f);
    m_Structure.noteIn(-1, 60, 100, 0.0f);
    EXPECT_EQ(m_Structure.getQueuedCount(), 0u);
}

TEST_F(ChainTest, OutputChannelsAndPatchesOutsideTheirRangesCountAsUnset)
{
    // Both values are one past their last valid number, 15 for channels and 127 for patches.
    JOVProcessOutputMIDI output(16, 128);
    EXPECT_EQ(output.getChannel(), -1);
    EXPECT_EQ(output.getPatch(), -1);
}

TEST_F(ChainTest, FindProcessSearchesInputsNotesThenOutputsWithoutCase)
{
    JOVProfile* profile = profileOf(new JOVProcessInputTranspose(3), new JOVProcessNoteNull, new JOVProcessOutputMIDI);
    m_Structure.addProfile(0, profile);
    // Capitals find the input step, so case is ignored; a name that no step has gives null.
    EXPECT_EQ(profile->findProcess("TRANSPOSE"), profile->getInputs()[0]);
    EXPECT_EQ(profile->findProcess("out_midi"), profile->getOutputs()[0]);
    EXPECT_EQ(profile->findProcess("volume"), nullptr);
}

class OutThreadTest : public ChainTest
{
protected:
    void SetUp() override
    {
        ChainTest::SetUp();
        // A static local is set up once per process, so later tests reuse the manager that the
        // first one created. The tests reach it through CTAVThreadManager::get().
        static CTAVThreadManager* manager = CDriverWintel32ThreadManager::create();
        (void)manager;
        m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteNull, new JOVProcessOutputMIDI));
    }

    // Waits, without a time limit of its own, until the device saw count messages.
    void waitFor(size_t count)
    {
        while (sent().size() < count)
            std::this_thread::yield();
    }
};

TEST_F(OutThreadTest, TheThreadSendsDueEventsInOrderAndKeepsLaterOnes)
{
    JOVMIDIOutThread thread(&m_Structure);
    ASSERT_NE(CTAVThreadManager::get()->startThread(&thread), nullptr);
    m_Structure.noteIn(0, 60, 100, 0.0f);
    m_Structure.noteIn(0, 62, 100, 0.0f);
    // The delay is far longer than the test runs, so this event must still be queued at the end.
    m_Structure.noteIn(0, 64, 100, 1000.0f);
    waitFor(2);
    // The thread object lives on this stack and works on the fixture's structure, so it is stopped
    // before either goes away.
    CTAVThreadManager::get()->killThread(&thread);
    EXPECT_EQ(sent(), (std::vector<std::string>{"90 0 60 100", "90 0 62 100"}));
    EXPECT_EQ(m_Structure.getQueuedCount(), 1u);
}

TEST_F(OutThreadTest, NotesAndProfileChangesFromOtherThreadsMeetTheOutThreadSafely)
{
    JOVMIDIOutThread thread(&m_Structure);
    ASSERT_NE(CTAVThreadManager::get()->startThread(&thread), nullptr);
    // An input thread plays while the main thread replaces the profiles.
    std::atomic<bool> playing{true};
    std::thread input([&] {
        for (tINT32 i = 0; playing.load(std::memory_order_relaxed); ++i)
        {
            // One lock covers the note-on and its note-off, so the profiles cannot be replaced
            // between the two.
            JOVStructure::ChainGuard chain(m_Structure.getChainLock());
            m_Structure.noteIn(0, 40 + i % 20, 100, 0.0f);
            m_Structure.noteOff(0, 40 + i % 20, 0.0f);
        }
    });
    for (tINT32 round = 0; round < 50; ++round)
    {
        // Clearing and adding happen under the same lock, so the input thread does not find the
        // channel empty in between.
        JOVStructure::ChainGuard chain(m_Structure.getChainLock());
        m_Structure.clear();
        m_Structure.addProfile(0, profileOf(nullptr, new JOVProcessNoteSingleFingerChords, new JOVProcessOutputMIDI));
    }
    playing.store(false, std::memory_order_relaxed);
    // The input thread has to end before the queue is drained, or it could go on filling it.
    input.join();
    while (m_Structure.getQueuedCount() != 0)
        std::this_thread::yield();
    // Note 30 and its chord lie below the 40 to 59 played so far, so its messages stand out, and
    // no earlier key can be the black key below that would make it minor.
    m_Structure.noteIn(0, 30, 1, 0.0f);
    while (m_Structure.getQueuedCount() != 0)
        std::this_thread::yield();
    CTAVThreadManager::get()->killThread(&thread);
    EXPECT_EQ(thread.getHandle(), nullptr);
    const std::vector<std::string> messages = sent();
    // The chord of the last profile set, its notes in order.
    ASSERT_GE(messages.size(), 3u);
    // The size check above keeps end() - 3 inside the list. The number of earlier messages depends
    // on thread timing, so only the last three are compared.
    EXPECT_EQ(std::vector<std::string>(messages.end() - 3, messages.end()),
              (std::vector<std::string>{"90 0 30 1", "90 0 37 1", "90 0 34 1"}));
}
} // namespace
