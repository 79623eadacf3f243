/*
 * Tests the MIDI output and input streams with fake devices and a fake handler in place of
 * hardware. An output stream checks a message, records notes and programs in its tables and passes
 * the message to its device; an input stream offers a message to its handler first and records
 * what the handler leaves. Both start out stopped and must be started before messages have an
 * effect. The fakes keep what they were given or count calls, and the tests compare that with what
 * the stream's readers report.
 */
#include "audio/midistream.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{
// Keeps what it is asked to send; the results are what a device answers.
class RecordingOutDevice : public tavMidiOutDevice
{
public:
    // The optional counter belongs to the test and outlives the device. close() adds 1 and the
    // destructor 10, so one number tells both apart: 11 is one close and one delete, 21 would be
    // two deletes.
    explicit RecordingOutDevice(int* pClosed = nullptr) : m_pClosed(pClosed) {}
    ~RecordingOutDevice() override
    {
        if (m_pClosed)
            *m_pClosed += 10;
    }

    tINT32 send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        sent.push_back({status, channel, data1, data2});
        return 1;
    }
    tINT32 sendMasked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        // Kept apart from sent, so a test can tell by which of the two calls a message arrived.
        masked.push_back({status, channel, data1, data2});
        return 1;
    }
    tINT32 sendBytes(const tUINT8* pBytes, tUINT32 length) override { return 1; }
    tINT32 close() override
    {
        if (m_pClosed)
            ++*m_pClosed;
        return 1;
    }
    tINT32 sendRaw(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override { return 1; }
    tINT32 reset() override { return 1; }

    std::vector<std::array<tINT32, 4>> sent;
    std::vector<std::array<tINT32, 4>> masked;

private:
    int* m_pClosed;
};

class CountingInDevice : public tavMidiInDevice
{
public:
    // The close count is a reference into the test, which can then read it without touching the
    // device after the stream has closed it.
    explicit CountingInDevice(int& closes) : m_iCloses(closes) {}
    tINT32 reset() override { return ++resets; }
    tINT32 close() override { return ++m_iCloses; }
    int resets = 0;

private:
    int& m_iCloses;
};

// Consumes note ons only and counts clock ticks.
class NoteOnHandler : public tavMidiInprocess
{
public:
    tINT32 process(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2) override
    {
        ++offered;
        // A nonzero result consumes the message, and the stream then does not record it. The
        // offered count goes up either way.
        return kind == 0x90;
    }
    tINT32 onClock() override { return ++clocks; }
    int offered = 0;
    int clocks = 0;
};

struct SendCase
{
    tINT32 status, channel, data1, data2;
    tINT32 result;
};

class MidiOutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The stream takes the device over and deletes it on close, so the fixture has no delete
        // of its own. m_pDevice is kept just for looking at what arrived.
        m_pDevice = new RecordingOutDevice;
        m_Out.setDevice(m_pDevice);
        m_Out.start();
    }
    tavMidiOut m_Out;
    RecordingOutDevice* m_pDevice = nullptr;
};
} // namespace

TEST(MidiStream, StartsStoppedWithEmptyTables)
{
    tavMidiOut out;
    EXPECT_EQ(0, out.isRunning());
    // A valid message, refused because the stream has not been started.
    EXPECT_EQ(0, out.send(0x90, 0, 60, 100));
    for (tINT32 channel = 0; channel < 16; ++channel)
    {
        EXPECT_EQ(0, out.isAnyNoteOn(channel));
        EXPECT_EQ(0, out.getProgram(channel));
        EXPECT_EQ(0, out.getChannelPressure(channel));
        EXPECT_EQ(0, out.getPitchBend(channel));
    }
    EXPECT_EQ(0, out.getController(7));
}

TEST_F(MidiOutTest, NoteOnSetsAndNoteOffClearsTheFlag)
{
    EXPECT_EQ(1, m_Out.send(0x90, 0, 60, 100));
    EXPECT_EQ(1, m_Out.isNoteOn(0, 60));
    // The table is indexed by channel, then note, and its entries are read through load().
    EXPECT_EQ(1, m_Out.getNoteTable()[0][60].load());
    EXPECT_EQ(1, m_Out.send(0x80, 0, 60, 0));
    EXPECT_EQ(0, m_Out.isNoteOn(0, 60));
    ASSERT_EQ(2u, m_pDevice->sent.size());
    EXPECT_EQ((std::array<tINT32, 4>{0x90, 0, 60, 100}), m_pDevice->sent[0]);
}

TEST_F(MidiOutTest, OutOfRangeMessagesAreRefusedAndNeitherRecordedNorSent)
{
    const SendCase cases[] = {
        {0x90, 16, 60, 100, 0}, // channel 16
        {0x90, -1, 60, 100, 0}, // a negative channel
        {0x90, 0, 128, 100, 0}, // note 128
        {0x90, 0, -4, 100, 0},  // a negative note, as a transposition may give
        {0x90, 0, 60, 200, 0},  // a velocity rescaled past 127
        {0xB0, 16, 7, 100, 0},  // 0xB0 | 16 would be a program change
        {0xB0, 0, 7, 128, 0},   // a controller value that is a status byte
        {0xE0, 0, 0, 255, 0},   // pitch bend, second data byte
        {0xC0, 0, 128, 0, 0},   // program 128
        {0x91, 0, 60, 100, 0},  // channel bits in the status
        {0x40, 0, 60, 100, 0},  // not a status at all
        {0xF0, 0, 60, 100, 0},  // system messages are no channel messages
        {0xB0, 15, 127, 127, 1},
        {0xE0, 0, 127, 127, 1},
    };
    for (const SendCase& c : cases)
        EXPECT_EQ(c.result, m_Out.send(c.status, c.channel, c.data1, c.data2))
            << std::hex << c.status << " " << std::dec << c.channel << " " << c.data1 << " " << c.data2;
    // The two accepted rows at the end of the table, both at the upper limit of 127, are what
    // reached the device. A refused message must leave the tables alone as well, which the next
    // two checks cover.
    EXPECT_EQ(2u, m_pDevice->sent.size());
    EXPECT_EQ(0, m_Out.isAnyNoteOn(0));
    EXPECT_EQ(0, m_Out.getProgram(0));
}

TEST_F(MidiOutTest, ProgramChangeIsRecordedOtherStatusesAreOnlySent)
{
    EXPECT_EQ(1, m_Out.programChange(3, 24));
    EXPECT_EQ(24, m_Out.getProgram(3));
    EXPECT_EQ(1, m_Out.send(0xB0, 0, 7, 100));
    EXPECT_EQ(1, m_Out.send(0xD0, 0, 50, 0));
    EXPECT_EQ(1, m_Out.send(0xE0, 0, 1, 2));
    // The output side keeps no controller, pressure or bend values: these readers stay at 0
    // although the device got the messages. The input stream does record them.
    EXPECT_EQ(0, m_Out.getController(7));
    EXPECT_EQ(0, m_Out.getChannelPressure(0));
    EXPECT_EQ(0, m_Out.getPitchBend(0));
    EXPECT_EQ(4u, m_pDevice->sent.size());
}

TEST_F(MidiOutTest, NoteOnWithVelocityZeroStillSetsTheFlag)
{
    // MIDI receivers commonly take a note on with velocity 0 as a note off. The table goes by the
    // status alone, so it takes a 0x80 message or clearNotes() to clear this flag.
    m_Out.send(0x90, 2, 40, 0);
    EXPECT_EQ(1, m_Out.isNoteOn(2, 40));
}

TEST_F(MidiOutTest, StoppedOrWithoutDeviceSendReportsZero)
{
    // A stopped stream neither records nor sends. A running one without a device records and still
    // returns 0, so a result of 0 does not mean that the table is unchanged.
    m_Out.stop();
    EXPECT_EQ(0, m_Out.send(0x90, 0, 60, 100));
    EXPECT_EQ(0, m_Out.isNoteOn(0, 60));
    EXPECT_EQ(0, m_Out.sendUntracked(0xB0, 4, 64, 65));
    m_Out.start();
    m_Out.setDevice(nullptr);
    // Recorded all the same: the table is what the system meant to play.
    EXPECT_EQ(0, m_Out.send(0x90, 0, 60, 100));
    EXPECT_EQ(1, m_Out.isNoteOn(0, 60));
    EXPECT_EQ(0, m_Out.sendUntracked(0xB0, 4, 64, 65));
}

TEST_F(MidiOutTest, UntrackedGoesMaskedToTheDeviceAndIsNotRecorded)
{
    EXPECT_EQ(1, m_Out.sendUntracked(0x90, 4, 64, 65));
    EXPECT_EQ(0, m_Out.isNoteOn(4, 64));
    // The message went through sendMasked() and not send(), and the result of 1 is the device's
    // answer.
    ASSERT_EQ(1u, m_pDevice->masked.size());
    EXPECT_TRUE(m_pDevice->sent.empty());
}

TEST(MidiStream, AnyNoteOnCountsNotesZeroTo87Only)
{
    tavMidiOut out;
    out.start();
    // Notes 88 and 127 are recorded but lie above the range that isAnyNoteOn() scans; 87 is the
    // last one it sees.
    out.send(0x90, 1, 88, 100);
    out.send(0x90, 1, 127, 100);
    EXPECT_EQ(0, out.isAnyNoteOn(1));
    out.send(0x90, 1, 87, 100);
    EXPECT_EQ(1, out.isAnyNoteOn(1));
    out.clearNotes();
    EXPECT_EQ(0, out.isAnyNoteOn(1));
    // isAnyNoteOn() would not notice a leftover 127, so this note is asked for directly.
    EXPECT_EQ(0, out.isNoteOn(1, 127));
}

TEST(MidiStream, ReadersRefuseOutOfRangeArguments)
{
    tavMidiIn in;
    // A bad channel, note or controller reads as 0, the same as an entry that was never set, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(0, in.isNoteOn(16, 0));
    EXPECT_EQ(0, in.isNoteOn(0, -1));
    EXPECT_EQ(0, in.isNoteOn(-1, 200));
    EXPECT_EQ(0, in.isAnyNoteOn(-3));
    EXPECT_EQ(0, in.getProgram(16));
    EXPECT_EQ(0, in.getPitchBend(-1));
    EXPECT_EQ(0, in.getController(128));
}

TEST(MidiStream, CloseStopsClosesAndDeletesTheDevice)
{
    int closed = 0;
    tavMidiOut out;
    out.start();
    out.setDevice(new RecordingOutDevice(&closed));
    out.close();
    EXPECT_EQ(0, out.isRunning());
    EXPECT_EQ(11, closed); // one close, then the delete
    EXPECT_EQ(nullptr, out.getDevice());
    // The stream is stopped and has no device any more, so a late send is harmless and returns 0.
    EXPECT_EQ(0, out.send(0x90, 0, 60, 100));
}

struct ReceiveCase
{
    tINT32 kind, channel, data1, data2;
};

TEST(MidiIn, ReceiveRecordsEachKindWithItsDataBytes)
{
    tavMidiIn in;
    in.start();
    const ReceiveCase cases[] = {{0x90, 2, 60, 90}, {0xB0, 5, 7, 99}, {0xC0, 3, 24, 0},
                                 {0xD0, 4, 70, 0},  {0xE0, 6, 64, 5}, {0xA0, 1, 60, 40}};
    for (const ReceiveCase& c : cases)
        in.receive(c.kind, c.channel, c.data1, c.data2);
    EXPECT_EQ(1, in.isNoteOn(2, 60));
    // Controllers are stored by number alone: the value came in on channel 5, and the reader takes
    // no channel. A later message for controller 7 on another channel would land in the same
    // entry.
    EXPECT_EQ(99, in.getController(7));
    EXPECT_EQ(24, in.getProgram(3));
    EXPECT_EQ(70, in.getChannelPressure(4));
    // The first data byte forms the upper seven bits: 64 * 128 + 5 = 8197.
    EXPECT_EQ((64 << 7) | 5, in.getPitchBend(6));
    // The 0xA0 message named note 60 on channel 1, but key pressure does not count as a note on.
    EXPECT_EQ(0, in.isNoteOn(1, 60));
    in.receive(0x80, 2, 60, 0);
    EXPECT_EQ(0, in.isNoteOn(2, 60));
}

TEST(MidiIn, ReceiveIgnoresLargeDataBytesAndTheStoppedState)
{
    tavMidiIn in;
    // Sent before start(), so it must leave no trace.
    in.receive(0x90, 0, 60, 100);
    EXPECT_EQ(0, in.isNoteOn(0, 60));
    in.start();
    // Either data byte above 127 refuses the whole message: note 61 with velocity 128 is not
    // recorded with a clipped velocity, and a bend with 300 leaves the bend at 0.
    const ReceiveCase refused[] = {{0x90, 0, 128, 100}, {0x90, 0, 61, 128}, {0xC0, 0, 200, 0},
                                   {0x90, 16, 60, 100}, {0x90, 0, -1, 100}, {0xE0, 0, 1, 300}};
    for (const ReceiveCase& c : refused)
        in.receive(c.kind, c.channel, c.data1, c.data2);
    EXPECT_EQ(0, in.isAnyNoteOn(0));
    EXPECT_EQ(0, in.getProgram(0));
    EXPECT_EQ(0, in.getPitchBend(0));
}

TEST(MidiIn, HandlerSeesMessagesFirstAndMayConsumeThem)
{
    tavMidiIn in;
    NoteOnHandler handler;
    EXPECT_EQ(nullptr, in.setInprocess(&handler));
    in.start();
    in.receive(0x90, 0, 60, 100);
    in.receive(0xC0, 0, 5, 0);
    // Both messages were offered. The note on was consumed and so is not in the table, while the
    // program change passed through and was recorded.
    EXPECT_EQ(2, handler.offered);
    EXPECT_EQ(0, in.isNoteOn(0, 60));
    EXPECT_EQ(5, in.getProgram(0));
    in.onClock();
    EXPECT_EQ(1, handler.clocks);
    in.stop();
    in.onClock();
    EXPECT_EQ(1, handler.clocks);
    // setInprocess() returns the handler it replaces. Passing null here also detaches the local
    // handler, which is destroyed before the stream.
    EXPECT_EQ(&handler, in.setInprocess(nullptr));
}

TEST(MidiIn, ResetAndCloseReachAnAttachedDevice)
{
    tavMidiIn in;
    // Without a device a reset does nothing, and the count of 1 below comes from the second call.
    in.reset();
    int closes = 0;
    CountingInDevice* pDevice = new CountingInDevice(closes);
    in.setDevice(pDevice);
    in.start();
    in.reset();
    EXPECT_EQ(1, pDevice->resets);
    in.close();
    EXPECT_EQ(0, in.isRunning());
    EXPECT_EQ(1, closes);
}
