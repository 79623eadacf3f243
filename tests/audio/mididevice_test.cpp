/*
 * Tests the MIDI device layer against virtual devices that environment variables switch on. Output
 * is checked through the recorder's log or the synth's WAV file, input through the note table of a
 * stream. Variables must be set before a device is opened, since they decide which devices exist.
 * Loopback input arrives on another thread, so those tests send a clock tick after their messages
 * and wait for it before they look at the stream.
 */
#include "../compat/midifixture.h"
#include "audio/midistream.h"
#include "core/helpers/tavlog.h"
#include "drivers/wintel32/midi/wintel32mididevice.h"

#include <memory>
#include <thread>

namespace
{
// Kept outside the fixture because the output hook is a plain function and has no object to reach.
std::vector<std::string>& logged()
{
    static std::vector<std::string> texts;
    return texts;
}

void captureLog(const char* text)
{
    logged().push_back(text);
}

// Leaves every message to the stream and tells when a clock tick came, which
// the tests send after the messages they wait for.
class ClockWaiter : public tavMidiInprocess
{
public:
    tINT32 process(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2) override { return 0; }
    // Runs on the delivering thread, so the count changes under the lock that the waiting test
    // also takes.
    tINT32 onClock() override
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        ++m_iTicks;
        m_Tick.notify_all();
        return 1;
    }
    // Takes the total since construction, not a further number: after waiting for 1, the next tick
    // is awaited with 2. A tick that came before the call still counts. Returns false after 20
    // seconds, so a lost message fails the test instead of hanging it.
    bool waitForTicks(int ticks)
    {
        std::unique_lock<std::mutex> guard(m_Lock);
        return m_Tick.wait_for(guard, std::chrono::seconds(20), [this, ticks]() { return m_iTicks >= ticks; });
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Tick;
    int m_iTicks = 0;
};

class MidiDeviceTest : public MidiStandInTest
{
protected:
    void SetUp() override
    {
        MidiStandInTest::SetUp();
        logged().clear();
        tavSetOutputHook(captureLog);
    }
    void TearDown() override
    {
        tavSetOutputHook(nullptr);
        MidiStandInTest::TearDown();
    }

    // With both variables set, the outputs are synth 0, recorder 1 and loopback 2. The numbers
    // passed when opening are one higher, so 2 opens the recorder and 3 the loopback; 0 asks for
    // the mapper.
    void useVirtualDevices()
    {
        setenv("TAV_MIDI_LOG", path("midi.log").c_str(), 1);
        setenv("TAV_MIDI_LOOPBACK", "1", 1);
    }

    void useSynthWave() { setenv("TAV_MIDI_SYNTH_WAV", path("synth.wav").c_str(), 1); }

    static std::unique_ptr<tavMidiOutDevice> openNumbered(tINT32 number)
    {
        return std::unique_ptr<tavMidiOutDevice>(tavMidiOutOpenDevice(nullptr, &number));
    }

    // The synth was opened when it wrote its WAV.
    bool synthWasOpened() const { return readFile("synth.wav").size() >= 44; }
};

// A stream fed by the loopback, waiting for clock ticks.
class MidiLoopbackTest : public MidiDeviceTest
{
protected:
    // Opening an output with a stream attaches the device to it, whereas the input device is
    // attached by hand through setDevice.
    void SetUp() override
    {
        MidiDeviceTest::SetUp();
        useVirtualDevices();
        m_Out.start();
        const tINT32 loopbackOut = 3;
        ASSERT_NE(nullptr, tavMidiOutOpenDevice(&m_Out, &loopbackOut));
        m_In.start();
        m_In.setInprocess(&m_Waiter);
        const tINT32 loopbackIn = 1;
        tavMidiInDevice* device = tavMidiInOpenDevice(&m_In, &loopbackIn);
        ASSERT_NE(nullptr, device);
        m_In.setDevice(device);
    }
    // Closes both streams while the surroundings set up by the base class are still there.
    void TearDown() override
    {
        m_In.close();
        m_Out.close();
        MidiDeviceTest::TearDown();
    }

    void sendBytes(std::initializer_list<tUINT8> bytes)
    {
        std::vector<tUINT8> buffer(bytes);
        ASSERT_EQ(1, m_Out.getDevice()->sendBytes(buffer.data(), static_cast<tUINT32>(buffer.size())));
    }

    tavMidiOut m_Out;
    tavMidiIn m_In;
    ClockWaiter m_Waiter;
};

// One message and the state expected after it. param1 packs the status in the low byte and the
// data above it: 0x643C90 is 90 3C 64, note 60 on channel 0 with velocity 100.
struct CallbackCase
{
    UINT message;
    DWORD_PTR param1;
    tINT32 running;
    tINT32 note60;
};
} // namespace

// Opening a device logs the whole list, not just the device that was asked for. An empty text
// closes each device's block.
TEST_F(MidiDeviceTest, ListingNamesEveryOutputDeviceAndItsCapabilities)
{
    useVirtualDevices();
    std::unique_ptr<tavMidiOutDevice> device = openNumbered(2);
    ASSERT_NE(nullptr, device);
    const std::vector<std::string> expected = {
        "MIDI Out device 0 : TAV General MIDI synth", "65535/1:", "Device type: Software synth", "Num voices: 256",
        "Channel mask: 65535", "Polyphony: 256", "Supported: 0", "",
        "MIDI Out device 1 : TAV MIDI recorder", "65535/3:", "Device type: Output port", "Num voices: 0",
        "Channel mask: 65535", "Polyphony: 0", "Supported: 0", "",
        "MIDI Out device 2 : TAV MIDI loopback out", "65535/4:", "Device type: Output port", "Num voices: 0",
        "Channel mask: 65535", "Polyphony: 0", "Supported: 0", ""};
    EXPECT_EQ(expected, logged());
}

// Device 0 is a synth, not a port, so the recorder is chosen. Its log shows the message in hex: 60
// is 3C and 100 is 64.
TEST_F(MidiDeviceTest, WithoutANumberTheFirstOutputPortIsOpenedAndAttached)
{
    useVirtualDevices();
    tavMidiOut out;
    out.start();
    tavMidiOutDevice* device = tavMidiOutOpenDevice(&out, nullptr);
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(device, out.getDevice());
    EXPECT_EQ(1, out.send(0x90, 0, 60, 100));
    EXPECT_EQ((std::vector<std::string>{"90 3C 64"}), midiRecordedMessages());
}

TEST_F(MidiDeviceTest, WithoutAnyOutputPortTheMapperIsOpened)
{
    useSynthWave();
    const tINT32 none = 0;
    tavMidiOut out;
    out.start();
    ASSERT_NE(nullptr, tavMidiOutOpenDevice(&out, &none));
    EXPECT_EQ(1, out.send(0x90, 0, 69, 100));
    out.close();
    EXPECT_TRUE(synthWasOpened());
}

TEST_F(MidiDeviceTest, ANumberPastTheDevicesOpensDeviceZero)
{
    // Without the loopback there are just the synth and the recorder, so 5 is out of range.
    setenv("TAV_MIDI_LOG", path("midi.log").c_str(), 1);
    useSynthWave();
    std::unique_ptr<tavMidiOutDevice> device = openNumbered(5);
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(1, device->send(0x90, 0, 60, 100));
    // This is the reset of unique_ptr: it destroys the device, unlike the device's own reset().
    // The WAV file is looked at only afterwards.
    device.reset();
    EXPECT_TRUE(synthWasOpened());
    EXPECT_TRUE(midiRecordedMessages().empty());
}

TEST_F(MidiDeviceTest, NumberedDeviceIsTheOneOpened)
{
    useVirtualDevices();
    std::unique_ptr<tavMidiOutDevice> device = openNumbered(2);
    ASSERT_NE(nullptr, device);
    EXPECT_EQ(1, device->sendRaw(0xB0, 0, 7, 100));
    EXPECT_EQ((std::vector<std::string>{"B0 07 64"}), midiRecordedMessages());
}

TEST_F(MidiDeviceTest, DeviceThatCannotOpenGivesNullAndLeavesTheStreamWithout)
{
    // The log's folder does not exist, so the recorder cannot open its file.
    setenv("TAV_MIDI_LOG", path("missing/midi.log").c_str(), 1);
    tavMidiOut out;
    out.start();
    const tINT32 recorder = 2;
    EXPECT_EQ(nullptr, tavMidiOutOpenDevice(&out, &recorder));
    EXPECT_EQ(nullptr, out.getDevice());
    EXPECT_EQ(0, out.send(0x90, 0, 60, 100));
    tavMidiIn in;
    EXPECT_EQ(nullptr, tavMidiInOpenDevice(&in, nullptr));
}

TEST_F(MidiDeviceTest, OutDeviceMasksSendsBytesAndResets)
{
    useVirtualDevices();
    std::unique_ptr<tavMidiOutDevice> device = openNumbered(2);
    ASSERT_NE(nullptr, device);
    // The channel keeps 4 bits and the data 7: 17 becomes 1, 200 becomes 72 (48 hex) and 300
    // becomes 44 (2C hex).
    EXPECT_EQ(1, device->sendMasked(0x90, 17, 200, 300));
    // This message kind has a single data byte, so the second value is dropped and D2 05 is
    // recorded.
    EXPECT_EQ(1, device->sendMasked(0xD0, 2, 0x85, 0x7F));
    const tUINT8 shortBytes[] = {0xC0, 0x18};
    const tUINT8 sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_EQ(0, device->sendBytes(shortBytes, 0));
    EXPECT_EQ(1, device->sendBytes(shortBytes, 2));
    EXPECT_EQ(1, device->sendBytes(sysex, sizeof(sysex)));
    EXPECT_EQ(1, device->reset());
    std::vector<std::string> sent = midiRecordedMessages();
    // Four messages were sent by hand, as the empty one reports 0 and records nothing; the other
    // 32 come from the reset.
    ASSERT_EQ(4u + 32u, sent.size());
    EXPECT_EQ("91 48 2C", sent[0]);
    EXPECT_EQ("D2 05", sent[1]);
    EXPECT_EQ("C0 18", sent[2]);
    EXPECT_EQ("F0 7E 7F 09 01 F7", sent[3]);
    EXPECT_EQ(1, device->close());
    EXPECT_EQ(0, device->sendRaw(0x90, 0, 60, 100));
}

TEST_F(MidiDeviceTest, RefusedLongMessageReportsZero)
{
    useSynthWave();
    std::unique_ptr<tavMidiOutDevice> device(tavMidiOutOpenDevice(nullptr, nullptr));
    ASSERT_NE(nullptr, device);
    // No end byte: the synth cannot take it.
    const tUINT8 unterminated[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01};
    EXPECT_EQ(0, device->sendBytes(unterminated, sizeof(unterminated)));
    // The same bytes with the end byte F7 are accepted, so the missing end was the reason for the
    // refusal.
    const tUINT8 gmOn[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_EQ(1, device->sendBytes(gmOn, sizeof(gmOn)));
}

TEST(MidiInCallback, ReceiveRulesOfTheInputCallback)
{
    // The cases share one stream, so their order matters: each expectation includes what earlier
    // messages left. The second FC, for example, stops recording but leaves note 60 on.
    const CallbackCase cases[] = {
        {MIM_DATA, 0x643C90, 1, 1}, // note on
        {MIM_DATA, 0x003C90, 1, 0}, // note on with velocity 0 is a note off
        {MIM_DATA, 0x643C91, 1, 0}, // another channel
        {MIM_OPEN, 0x643C90, 1, 0}, // not data
        {MIM_DATA, 0xFC, 0, 0},     // stop
        {MIM_DATA, 0x643C90, 0, 0}, // nothing recorded while stopped
        {MIM_DATA, 0xFE, 0, 0},     // active sensing changes nothing
        {MIM_DATA, 0xFF, 0, 0},
        {MIM_DATA, 0xFA, 1, 0}, // start
        {MIM_DATA, 0x643C90, 1, 1},
        {MIM_DATA, 0xFC, 0, 1},
        {MIM_DATA, 0xFB, 1, 1}, // continue
        {MIM_DATA, 0x003C80, 1, 0},
    };
    tavMidiIn in;
    in.start();
    for (const CallbackCase& c : cases)
    {
        tavMidiInCallback(nullptr, c.message, reinterpret_cast<DWORD_PTR>(&in), c.param1, 0);
        EXPECT_EQ(c.running, in.isRunning()) << std::hex << c.param1;
        EXPECT_EQ(c.note60, in.isNoteOn(0, 60)) << std::hex << c.param1;
    }
    // Controller 7 is set to 40 hex and program 18 hex is chosen, both on channel 5. The
    // controller is read back without a channel, the program with one.
    tavMidiInCallback(nullptr, MIM_DATA, reinterpret_cast<DWORD_PTR>(&in), 0x4007B5, 0);
    tavMidiInCallback(nullptr, MIM_DATA, reinterpret_cast<DWORD_PTR>(&in), 0x0018C5, 0);
    EXPECT_EQ(0x40, in.getController(7));
    EXPECT_EQ(0x18, in.getProgram(5));
}

TEST_F(MidiLoopbackTest, NoteSentOutArrivesInTheInStreamsTable)
{
    EXPECT_EQ(1, m_Out.send(0x90, 2, 60, 100));
    // The tick follows the note along the same path, so once it is counted the note has been
    // handled.
    sendBytes({0xF8});
    ASSERT_TRUE(m_Waiter.waitForTicks(1));
    EXPECT_EQ(1, m_In.isNoteOn(2, 60));
    // Note 60 on channel 2 with velocity 0, which must switch the note off.
    sendBytes({0x92, 0x3C, 0x00});
    sendBytes({0xF8});
    ASSERT_TRUE(m_Waiter.waitForTicks(2));
    EXPECT_EQ(0, m_In.isNoteOn(2, 60));
}

// Note 62 falls between stop and start and must be missing; 64 follows a start and 65 a continue,
// so both are recorded. One tick at the end covers the whole sequence.
TEST_F(MidiLoopbackTest, StopAndStartMessagesToggleRecording)
{
    sendBytes({0xFC});
    m_Out.send(0x90, 0, 62, 100);
    sendBytes({0xFA});
    m_Out.send(0x90, 0, 64, 100);
    sendBytes({0xFC});
    sendBytes({0xFB});
    m_Out.send(0x90, 0, 65, 100);
    sendBytes({0xF8});
    ASSERT_TRUE(m_Waiter.waitForTicks(1));
    EXPECT_EQ(0, m_In.isNoteOn(0, 62));
    EXPECT_EQ(1, m_In.isNoteOn(0, 64));
    EXPECT_EQ(1, m_In.isNoteOn(0, 65));
}

TEST_F(MidiDeviceTest, ClosingTheInputEndsDeliveryBeforeTheStreamGoes)
{
    setenv("TAV_MIDI_INPUT", path("none").c_str(), 1);
    // Repeats the shutdown, since a clash between the two threads would not show in every round.
    for (int round = 0; round < 20; ++round)
    {
        // Declared before the stream that points to it, so it is destroyed after it.
        ClockWaiter waiter;
        std::unique_ptr<tavMidiIn> in(new tavMidiIn);
        in->start();
        in->setInprocess(&waiter);
        std::unique_ptr<tavMidiInDevice> device(tavMidiInOpenDevice(in.get(), nullptr));
        ASSERT_NE(nullptr, device);
        // Delivery is under way before the burst.
        const BYTE tick = 0xF8;
        ASSERT_EQ(MMSYSERR_NOERROR, midiInInject(&tick, 1));
        ASSERT_TRUE(waiter.waitForTicks(1));
        // Running status: 90 is sent once and covers the notes 30, 40 and 50 hex, each with
        // velocity 40 hex, until B0 starts a controller message.
        const BYTE notes[] = {0x90, 0x30, 0x40, 0x40, 0x40, 0x50, 0x40, 0xB0, 0x07, 0x10};
        for (int burst = 0; burst < 20; ++burst)
            ASSERT_EQ(MMSYSERR_NOERROR, midiInInject(notes, sizeof(notes)));
        // Read on this thread while the delivery thread writes.
        in->isNoteOn(0, 0x30);
        // Closing comes before the stream is deleted, because delivery writes into the stream. The
        // refused injection shows that nothing more can arrive.
        device->close();
        EXPECT_EQ(MMSYSERR_ERROR, midiInInject(notes, sizeof(notes)));
        in.reset();
    }
}
