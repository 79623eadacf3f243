/*
 * Checks the midiOut and midiIn calls: device lists, refused arguments, recorded output, callbacks
 * and incoming bytes. MidiStandInTest alone runs without variables and finds just the synth, while
 * MidiVirtualTest sets three that add a recorder and a loopback output, and a loopback and a test
 * input. A device id is a place in its list, so sequencer ports shift the ids of the virtual
 * devices behind them. Output is checked through the recorded messages, the log file or the
 * vectors of FakeSequencer; input goes to a MidiInCollector, on which the tests wait.
 */
#include "midifixture.h"

#include <alsa/asoundlib.h>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// A failing query gives "?", so it shows up as a wrong name in the compared list.
std::string nameOf(UINT device)
{
    MIDIOUTCAPSA caps = {};
    if (midiOutGetDevCapsA(device, &caps, sizeof(caps)) != MMSYSERR_NOERROR)
        return "?";
    return caps.szPname;
}

// Asks for the ids from 0 upwards, so an index in the result is the device id to open.
std::vector<std::string> outNames()
{
    std::vector<std::string> names;
    for (UINT i = 0; i < midiOutGetNumDevs(); ++i)
        names.push_back(nameOf(i));
    return names;
}

std::vector<std::string> inNames()
{
    std::vector<std::string> names;
    for (const MidiInDevice& device : midiInDevices())
        names.push_back(device.name);
    return names;
}

// Records what reaches a sequencer port.
class FakeSequencerPort : public CMidiOutPort
{
public:
    // Keeps a reference to the vector of the FakeSequencer that made the port, so the sequencer
    // must outlive its ports.
    explicit FakeSequencerPort(std::vector<std::string>& sent) : m_Sent(sent) {}
    bool send(const BYTE* bytes, DWORD length) override
    {
        // The length is passed on its own because a message may hold zero bytes, at which a plain
        // C string would end.
        m_Sent.push_back(std::string(reinterpret_cast<const char*>(bytes), length));
        return true;
    }

private:
    std::vector<std::string>& m_Sent;
};

// The ports a desktop with a USB keyboard and a hardware synth lists.
class FakeSequencer : public CMidiSequencer
{
public:
    std::vector<MidiSequencerPort> listPorts() override
    {
        // A port is expected in a list only with both the plain and the subscription capability
        // for that direction: port 24:1 has write alone and appears nowhere. The ports of client 0
        // and the one marked NO_EXPORT are expected to be left out too.
        const unsigned read = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
        const unsigned write = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
        return {
            {0, 0, "Timer", read | write},
            {0, 1, "Announce", read},
            {14, 0, "Midi Through Port-0", read | write},
            {20, 0, "USB Keyboard MIDI 1", read},
            {24, 0, "Hardware Synth", write},
            {24, 1, "Synth, write without subscription", SND_SEQ_PORT_CAP_WRITE},
            {128, 0, "Private port", read | write | SND_SEQ_PORT_CAP_NO_EXPORT},
        };
    }
    CMidiOutPort* openOutput(const MidiSequencerPort& port) override
    {
        // Notes the name, so that a test can tell which port an id led to. Nothing here deletes
        // the new port; it passes to the caller.
        opened.push_back(port.name);
        return new FakeSequencerPort(sent);
    }
    // Null stands for a port that cannot be opened, which midiInOpen must turn into an error.
    CMidiInSource* openInput(const MidiSequencerPort& port) override { return nullptr; }

    std::vector<std::string> opened;
    std::vector<std::string> sent;
};

void CALLBACK countOutMessages(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                               DWORD_PTR param2)
{
    // The instance value is the address of the vector that the test gave to midiOutOpen.
    reinterpret_cast<std::vector<UINT>*>(instance)->push_back(message);
}

class MidiVirtualTest : public MidiStandInTest
{
protected:
    void SetUp() override
    {
        // The base must come first: it makes the folder that path() needs and clears the variables
        // set below.
        MidiStandInTest::SetUp();
        setenv("TAV_MIDI_LOG", path("midi.log").c_str(), 1);
        setenv("TAV_MIDI_LOOPBACK", "1", 1);
        // No file is made here. The test input is listed and opens without one, and the tests that
        // need a FIFO or a file put it there before opening.
        setenv("TAV_MIDI_INPUT", path("input.fifo").c_str(), 1);
    }

    HMIDIOUT openRecorder()
    {
        HMIDIOUT handle = nullptr;
        // The recorder has id 1 only while no sequencer ports stand between it and the synth.
        EXPECT_EQ(MMSYSERR_NOERROR, midiOutOpen(&handle, 1, 0, 0, CALLBACK_NULL));
        return handle;
    }
};
} // namespace

TEST_F(MidiStandInTest, WithoutVariablesOnlyTheSynthIsListed)
{
    EXPECT_EQ(1u, midiOutGetNumDevs());
    MIDIOUTCAPSA caps = {};
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutGetDevCapsA(0, &caps, sizeof(caps)));
    EXPECT_STREQ("TAV General MIDI synth", caps.szPname);
    EXPECT_EQ(MOD_SWSYNTH, caps.wTechnology);
    EXPECT_EQ(0xFFFF, caps.wChannelMask);
    EXPECT_EQ(MMSYSERR_BADDEVICEID, midiOutGetDevCapsA(1, &caps, sizeof(caps)));
    // The mapper answers although it is not counted among the devices.
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutGetDevCapsA(MIDI_MAPPER, &caps, sizeof(caps)));
    EXPECT_EQ(MOD_MAPPER, caps.wTechnology);
    EXPECT_TRUE(midiInDevices().empty());
    HMIDIIN in = nullptr;
    EXPECT_EQ(MMSYSERR_BADDEVICEID, midiInOpen(&in, 0, 0, 0, CALLBACK_NULL));
}

TEST_F(MidiStandInTest, WindowsConstantsAndRecordSizes)
{
    EXPECT_EQ(0xFFFFFFFFu, MIDI_MAPPER);
    EXPECT_EQ(0x00030000u, CALLBACK_FUNCTION);
    EXPECT_EQ(0x3C3, MIM_DATA);
    EXPECT_EQ(65, MIDIERR_STILLPLAYING);
    // 2 + 2 + 4 bytes of ids and version, 32 of name, four 2-byte fields and 4 bytes of support
    // flags make 52.
    EXPECT_EQ(52u, sizeof(MIDIOUTCAPSA));
    // sizeof does not evaluate its operand, so the null pointer is never followed.
    EXPECT_EQ(32u, sizeof(static_cast<MIDIOUTCAPSA*>(nullptr)->szPname));
}

TEST_F(MidiStandInTest, CapsCopyNoMoreThanTheCallerAsks)
{
    MIDIOUTCAPSA caps;
    // The fill pattern shows which bytes were written. Four bytes cover wMid and wPid, so the name
    // behind them must still hold 0x55.
    memset(&caps, 0x55, sizeof(caps));
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutGetDevCapsA(0, &caps, 4));
    EXPECT_EQ(0xFFFF, caps.wMid);
    EXPECT_EQ(0x55, static_cast<unsigned char>(caps.szPname[0]));
    EXPECT_EQ(MMSYSERR_INVALPARAM, midiOutGetDevCapsA(0, nullptr, sizeof(caps)));
}

TEST_F(MidiVirtualTest, VirtualDevicesFollowTheSynthInAFixedOrder)
{
    EXPECT_EQ((std::vector<std::string>{"TAV General MIDI synth", "TAV MIDI recorder", "TAV MIDI loopback out"}),
              outNames());
    EXPECT_EQ((std::vector<std::string>{"TAV MIDI loopback in", "TAV MIDI test input"}), inNames());
    MIDIOUTCAPSA caps = {};
    midiOutGetDevCapsA(1, &caps, sizeof(caps));
    EXPECT_EQ(MOD_MIDIPORT, caps.wTechnology);
    EXPECT_EQ(0, caps.wVoices);
}

TEST_F(MidiVirtualTest, SequencerPortsComeBetweenTheSynthAndTheVirtualDevices)
{
    FakeSequencer sequencer;
    // Stays in force until TearDown sets the sequencer back to null.
    midiSetSequencer(&sequencer);
    EXPECT_EQ((std::vector<std::string>{"TAV General MIDI synth", "Midi Through Port-0", "Hardware Synth",
                                        "TAV MIDI recorder", "TAV MIDI loopback out"}),
              outNames());
    EXPECT_EQ((std::vector<std::string>{"Midi Through Port-0", "USB Keyboard MIDI 1", "TAV MIDI loopback in",
                                        "TAV MIDI test input"}),
              inNames());
    HMIDIOUT handle = nullptr;
    // Id 2 is the third output name above, "Hardware Synth".
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutOpen(&handle, 2, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(handle, 0x643C90));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutClose(handle));
    EXPECT_EQ((std::vector<std::string>{"Hardware Synth"}), sequencer.opened);
    EXPECT_EQ((std::vector<std::string>{"\x90\x3C\x64"}), sequencer.sent);
    // A port that cannot be opened fails the open.
    HMIDIIN in = nullptr;
    // Input 1 is the USB keyboard, for which openInput returns null.
    EXPECT_EQ(MMSYSERR_ERROR, midiInOpen(&in, 1, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(nullptr, in);
}

TEST_F(MidiVirtualTest, RecorderKeepsAndLogsEveryMessageWithItsTime)
{
    HMIDIOUT handle = openRecorder();
    clock().store(1.5);
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(handle, 0x643C90));
    // A program change has two bytes, so the log must show C3 18 without the zero above them; the
    // clock byte F8 further down stands alone in the same way.
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(handle, 0x0018C3));
    clock().store(2.25);
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(handle, 0x0000F8));
    BYTE sysex[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    MIDIHDR header = {};
    header.lpData = reinterpret_cast<LPSTR>(sysex);
    header.dwBufferLength = sizeof(sysex);
    // The header must be refused until it is prepared.
    EXPECT_EQ(MIDIERR_UNPREPARED, midiOutLongMsg(handle, &header, sizeof(header)));
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutPrepareHeader(handle, &header, sizeof(header)));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutLongMsg(handle, &header, sizeof(header)));
    // Sending adds MHDR_DONE and keeps MHDR_PREPARED; unpreparing then clears only the latter.
    EXPECT_EQ(MHDR_DONE | MHDR_PREPARED, header.dwFlags);
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutUnprepareHeader(handle, &header, sizeof(header)));
    EXPECT_EQ(MHDR_DONE, header.dwFlags);
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutClose(handle));

    EXPECT_EQ((std::vector<std::string>{"90 3C 64", "C3 18", "F8", "F0 7E 7F 09 01 F7"}), midiRecordedMessages());
    // Each line has the clock in seconds with six decimals, the bytes in hex and a CR LF. The
    // times are exact because only the test moves the clock.
    EXPECT_EQ("1.500000 90 3C 64\r\n1.500000 C3 18\r\n2.250000 F8\r\n2.250000 F0 7E 7F 09 01 F7\r\n",
              readFile("midi.log"));
}

TEST_F(MidiVirtualTest, ResetSendsSustainOffAndAllNotesOffOnEveryChannel)
{
    HMIDIOUT handle = openRecorder();
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutReset(handle));
    std::vector<std::string> sent = midiRecordedMessages();
    // Two messages for each of 16 channels. Channel c has places 2c and 2c + 1, so the last, 31,
    // is all notes off on channel 15, status BF.
    ASSERT_EQ(32u, sent.size());
    EXPECT_EQ("B0 40 00", sent[0]);
    EXPECT_EQ("B0 7B 00", sent[1]);
    EXPECT_EQ("BF 7B 00", sent[31]);
    midiOutClose(handle);
}

TEST_F(MidiVirtualTest, CallsRefuseBadHandlesIdsFlagsAndMessages)
{
    HMIDIOUT handle = openRecorder();
    // The low byte 0x3C is below 0x80 and so no status: a short message cannot rely on running
    // status. 0xF0 begins a system exclusive, which goes through midiOutLongMsg.
    EXPECT_EQ(MMSYSERR_INVALPARAM, midiOutShortMsg(handle, 0x3C3C));
    EXPECT_EQ(MMSYSERR_INVALPARAM, midiOutShortMsg(handle, 0xF0));
    MIDIHDR header = {};
    // The empty header has neither data nor a length; the second call also gives a size too small
    // for a MIDIHDR.
    EXPECT_EQ(MMSYSERR_INVALPARAM, midiOutPrepareHeader(handle, &header, sizeof(header)));
    EXPECT_EQ(MMSYSERR_INVALPARAM, midiOutPrepareHeader(handle, &header, 8));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutClose(handle));
    // Once closed, the same handle value must be refused by each call, a second close included.
    EXPECT_EQ(MMSYSERR_INVALHANDLE, midiOutShortMsg(handle, 0x643C90));
    EXPECT_EQ(MMSYSERR_INVALHANDLE, midiOutReset(handle));
    EXPECT_EQ(MMSYSERR_INVALHANDLE, midiOutClose(handle));

    HMIDIOUT other = nullptr;
    // The outputs are 0 to 2, so 3 is the first bad id; for the inputs below it is 2.
    EXPECT_EQ(MMSYSERR_BADDEVICEID, midiOutOpen(&other, 3, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(MMSYSERR_INVALFLAG, midiOutOpen(&other, 1, 0, 0, 0x00010000));
    // Asks for a callback function but passes none.
    EXPECT_EQ(MMSYSERR_INVALPARAM, midiOutOpen(&other, 1, 0, 0, CALLBACK_FUNCTION));
    EXPECT_EQ(MMSYSERR_INVALPARAM, midiOutOpen(nullptr, 1, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(nullptr, other);
    HMIDIIN in = nullptr;
    EXPECT_EQ(MMSYSERR_BADDEVICEID, midiInOpen(&in, 2, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(MMSYSERR_INVALHANDLE, midiInStart(in));
}

TEST_F(MidiVirtualTest, OutputCallbackHearsOpenDoneAndClose)
{
    // Must exist before the open and until after the close, as both report to the callback.
    std::vector<UINT> messages;
    HMIDIOUT handle = nullptr;
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutOpen(&handle, 1, reinterpret_cast<DWORD_PTR>(countOutMessages),
                                            reinterpret_cast<DWORD_PTR>(&messages), CALLBACK_FUNCTION));
    BYTE sysex[] = {0xF0, 0x01, 0xF7};
    MIDIHDR header = {};
    header.lpData = reinterpret_cast<LPSTR>(sysex);
    header.dwBufferLength = sizeof(sysex);
    midiOutPrepareHeader(handle, &header, sizeof(header));
    midiOutLongMsg(handle, &header, sizeof(header));
    midiOutClose(handle);
    EXPECT_EQ((std::vector<UINT>{MOM_OPEN, MOM_DONE, MOM_CLOSE}), messages);
}

TEST_F(MidiVirtualTest, RecorderWithoutItsLogCannotOpen)
{
    // Replaces the path from SetUp. Its folder does not exist, so the log cannot be created and
    // the open has to fail.
    setenv("TAV_MIDI_LOG", path("missing/folder/midi.log").c_str(), 1);
    HMIDIOUT handle = nullptr;
    EXPECT_EQ(MMSYSERR_ERROR, midiOutOpen(&handle, 1, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(nullptr, handle);
}

TEST_F(MidiVirtualTest, InjectedBytesArriveParsedOnTheDeliveryThread)
{
    MidiInCollector collector;
    HMIDIIN in = nullptr;
    ASSERT_EQ(MMSYSERR_NOERROR, midiInOpen(&in, 1, reinterpret_cast<DWORD_PTR>(MidiInCollector::callback),
                                           collector.instance(), CALLBACK_FUNCTION));
    const BYTE early[] = {0x90, 0x3C, 0x64};
    // Before the start the bytes are refused and must not turn up later: the list expected below
    // holds 0x643C90 only once.
    EXPECT_EQ(MMSYSERR_ERROR, midiInInject(early, 3));
    ASSERT_EQ(MMSYSERR_NOERROR, midiInStart(in));
    // Running status, a clock byte inside a message, system exclusive skipped.
    const BYTE bytes[] = {0x90, 0x3C, 0x64, 0x40, 0xF8, 0x7F, 0xF0, 0x01, 0x02, 0xF7, 0xC1, 0x18, 0xFC, 0x80, 0x3C, 0x00};
    ASSERT_EQ(MMSYSERR_NOERROR, midiInInject(bytes, sizeof(bytes)));
    // 40 7F has no status of its own and takes over 90, giving 0x7F4090. The clock byte F8 between
    // the two is delivered at once, so it comes before that note. F0 to F7 gives nothing, and C1
    // 18 becomes 0x18C1.
    EXPECT_EQ((std::vector<DWORD>{0x643C90, 0xF8, 0x7F4090, 0x18C1, 0xFC, 0x003C80}), collector.waitForData(6));
    EXPECT_EQ(MMSYSERR_NOERROR, midiInStop(in));
    EXPECT_EQ(MMSYSERR_ERROR, midiInInject(bytes, sizeof(bytes)));
    HMIDIIN second = nullptr;
    // Stopping does not free the device; only the close does.
    EXPECT_EQ(MMSYSERR_ALLOCATED, midiInOpen(&second, 1, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(MMSYSERR_NOERROR, midiInClose(in));
    std::vector<UINT> kinds = collector.kinds();
    EXPECT_EQ(static_cast<UINT>(MIM_OPEN), kinds.front());
    EXPECT_EQ(static_cast<UINT>(MIM_CLOSE), kinds.back());
    // MIM_OPEN, six MIM_DATA and MIM_CLOSE. Counted after the close, so that the last one is
    // included.
    EXPECT_EQ(8u, kinds.size());
}

TEST_F(MidiVirtualTest, TheInputFifoFeedsTheTestInput)
{
    ASSERT_EQ(0, mkfifo(path("input.fifo").c_str(), 0600));
    MidiInCollector collector;
    HMIDIIN in = nullptr;
    ASSERT_EQ(MMSYSERR_NOERROR, midiInOpen(&in, 1, reinterpret_cast<DWORD_PTR>(MidiInCollector::callback),
                                           collector.instance(), CALLBACK_FUNCTION));
    ASSERT_EQ(MMSYSERR_NOERROR, midiInStart(in));
    // Opening a FIFO for writing blocks until a reader has it open, so the input has to be opened
    // and started first.
    int writer = open(path("input.fifo").c_str(), O_WRONLY);
    ASSERT_GE(writer, 0);
    const BYTE bytes[] = {0xB0, 0x07, 0x50, 0xFA};
    ASSERT_EQ(4, write(writer, bytes, sizeof(bytes)));
    // The writer going away does not end the input.
    close(writer);
    EXPECT_EQ((std::vector<DWORD>{0x5007B0, 0xFA}), collector.waitForData(2));
    EXPECT_EQ(MMSYSERR_NOERROR, midiInClose(in));
}

TEST_F(MidiVirtualTest, AFileFeedsTheTestInputOnce)
{
    {
        // The inner block closes the stream, so the bytes are in the file before the device opens
        // it.
        const char bytes[] = {'\x90', '\x30', '\x40', '\x80', '\x30', '\x00'};
        std::ofstream script(path("input.fifo"), std::ios::binary);
        script.write(bytes, sizeof(bytes));
    }
    MidiInCollector collector;
    HMIDIIN in = nullptr;
    ASSERT_EQ(MMSYSERR_NOERROR, midiInOpen(&in, 1, reinterpret_cast<DWORD_PTR>(MidiInCollector::callback),
                                           collector.instance(), CALLBACK_FUNCTION));
    ASSERT_EQ(MMSYSERR_NOERROR, midiInStart(in));
    const BYTE after[] = {0xFE};
    EXPECT_EQ((std::vector<DWORD>{0x403090, 0x003080}), collector.waitForData(2));
    ASSERT_EQ(MMSYSERR_NOERROR, midiInInject(after, 1));
    // waitForData returns everything since the open, so the first two appear again. The injected
    // FE as the third shows that the file was not read a second time and that its end did not stop
    // the input.
    EXPECT_EQ((std::vector<DWORD>{0x403090, 0x003080, 0xFE}), collector.waitForData(3));
    EXPECT_EQ(MMSYSERR_NOERROR, midiInClose(in));
}

TEST_F(MidiVirtualTest, LoopbackCarriesWhatIsSentToItsInput)
{
    MidiInCollector collector;
    HMIDIIN in = nullptr;
    HMIDIOUT out = nullptr;
    ASSERT_EQ(MMSYSERR_NOERROR, midiInOpen(&in, 0, reinterpret_cast<DWORD_PTR>(MidiInCollector::callback),
                                           collector.instance(), CALLBACK_FUNCTION));
    // Output 2 is the loopback, whose other end is input 0.
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutOpen(&out, 2, 0, 0, CALLBACK_NULL));
    // Nobody listens before the start: nothing is kept for later.
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(out, 0x7F3090));
    ASSERT_EQ(MMSYSERR_NOERROR, midiInStart(in));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(out, 0x643C90));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(out, 0x2040E0));
    EXPECT_EQ((std::vector<DWORD>{0x643C90, 0x2040E0}), collector.waitForData(2));
    midiOutClose(out);
    EXPECT_EQ(MMSYSERR_NOERROR, midiInReset(in));
    EXPECT_EQ(MMSYSERR_NOERROR, midiInClose(in));
    EXPECT_EQ(MMSYSERR_INVALHANDLE, midiInClose(in));
}

TEST_F(MidiStandInTest, MessageLengthsByStatus)
{
    // Zero marks bytes that cannot begin a short message: data bytes below 0x80, and F0 and F7 of
    // a system exclusive.
    const struct
    {
        BYTE status;
        DWORD length;
    } cases[] = {{0x3C, 0}, {0x80, 3}, {0x9F, 3}, {0xA0, 3}, {0xB0, 3}, {0xC5, 2}, {0xD0, 2}, {0xE0, 3},
                 {0xF0, 0}, {0xF1, 2}, {0xF2, 3}, {0xF3, 2}, {0xF6, 1}, {0xF7, 0}, {0xF8, 1}, {0xFF, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.length, midiMessageLength(c.status)) << std::hex << int(c.status);
}
