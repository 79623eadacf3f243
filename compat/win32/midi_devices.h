// The devices behind the MIDI calls: what an opened output sends to, what an
// opened input reads from, and the table that lists them in their fixed order.
#pragma once

#include "include/win_midi.h"

#include <functional>
#include <string>
#include <vector>

// What one open MIDI-out handle sends to. Messages arrive whole: a short
// message is its status and data bytes, a long one is a system-exclusive block.
class CMidiOutPort
{
public:
    virtual ~CMidiOutPort() {}
    virtual bool send(const BYTE* bytes, DWORD length) = 0;
};

// A byte stream that an open input reads besides the bytes injected into it
// (a FIFO, a sequencer port). The delivery thread polls its descriptor.
class CMidiInSource
{
public:
    virtual ~CMidiInSource() {}
    virtual int descriptor() = 0;
    // As read(2): the bytes waiting (at most capacity), 0 when the source
    // has ended, -1 with errno EAGAIN when nothing is waiting.
    virtual long read(BYTE* bytes, DWORD capacity) = 0;
};

enum class eMidiInKind
{
    eSequencer,
    eLoopback,
    eTest
};

struct MidiOutDevice
{
    MIDIOUTCAPSA caps;
    // Null when the device cannot be opened now.
    std::function<CMidiOutPort*()> open;
};

struct MidiInDevice
{
    std::string name;
    eMidiInKind kind;
    // Null result: no byte source besides what is injected.
    std::function<CMidiInSource*()> openSource;
};

// The devices as they are now: the synth, the sequencer ports, then the
// virtual devices whose variables are set.
std::vector<MidiOutDevice> midiOutDevices();
std::vector<MidiInDevice> midiInDevices();
MIDIOUTCAPSA midiMapperCaps();

// Seconds on the stand-in's clock.
double midiNow();
// The byte length of a message by its status (1 for a lone status byte);
// 0 for data bytes and system exclusive.
DWORD midiMessageLength(BYTE status);

// The software synth: one shared instance behind every handle opened on it.
CMidiOutPort* midiSynthOpen();

// Virtual devices.
CMidiOutPort* midiRecorderOpen(const char* logPath);
CMidiOutPort* midiLoopbackOutOpen();
CMidiInSource* midiFileSourceOpen(const char* path);
// Hands bytes to the open and started input of that kind; false when none.
bool midiDeliverTo(eMidiInKind kind, const BYTE* bytes, DWORD length);

// A sequencer port as the sequencer lists it: capabilities are the ALSA
// SND_SEQ_PORT_CAP_* bits.
struct MidiSequencerPort
{
    int client = 0;
    int port = 0;
    std::string name;
    unsigned capabilities = 0;
};

class CMidiSequencer
{
public:
    virtual ~CMidiSequencer() {}
    virtual std::vector<MidiSequencerPort> listPorts() = 0;
    virtual CMidiOutPort* openOutput(const MidiSequencerPort& port) = 0;
    virtual CMidiInSource* openInput(const MidiSequencerPort& port) = 0;
};

// The ALSA sequencer when /dev/snd/seq exists, or the one a test installed.
CMidiSequencer* midiSequencer();
// Installs a sequencer (not owned) in place of ALSA's; null restores ALSA.
void midiSetSequencer(CMidiSequencer* sequencer);
// The ports that play (outputs) or that are played (inputs): subscribable,
// exported and not the sequencer's own system client.
bool midiSequencerIsOutput(const MidiSequencerPort& port);
bool midiSequencerIsInput(const MidiSequencerPort& port);
