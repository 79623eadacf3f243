// The device table, built anew from the synth, the sequencer's ports and the
// variables of the virtual devices on every call that asks for it.
#include "midi_devices.h"

#include <cstdlib>
#include <cstring>

namespace
{
// Unmapped manufacturer, as Windows names devices of no registered maker.
const WORD kManufacturer = 0xFFFF;
// The high byte is the major version, the low byte the minor: 1.0.
const MMVERSION kDriverVersion = 0x0100;

// Product ids that tell the kinds of device apart, since they share one manufacturer id; all
// sequencer ports have the same one.
enum : WORD
{
    eProductSynth = 1,
    eProductSequencerPort = 2,
    eProductRecorder = 3,
    eProductLoopback = 4,
    eProductMapper = 5
};

// A variable set to nothing counts as unset. The pointer belongs to the environment, so callers
// copy the text if they keep it.
const char* variable(const char* name)
{
    const char* value = getenv(name);
    return value && *value ? value : nullptr;
}

// The structure is zeroed first because strncpy writes no terminator when the name fills the
// space; a longer name is cut to MAXPNAMELEN - 1 characters.
MIDIOUTCAPSA makeCaps(const char* name, WORD productId, WORD technology)
{
    MIDIOUTCAPSA caps;
    memset(&caps, 0, sizeof(caps));
    caps.wMid = kManufacturer;
    caps.wPid = productId;
    caps.vDriverVersion = kDriverVersion;
    strncpy(caps.szPname, name, MAXPNAMELEN - 1);
    caps.wTechnology = technology;
    // One bit for each of the 16 channels.
    caps.wChannelMask = 0xFFFF;
    return caps;
}

MIDIOUTCAPSA midiPortCaps(const char* name, WORD productId)
{
    return makeCaps(name, productId, MOD_MIDIPORT);
}

// Its voices are the synth's polyphony.
MIDIOUTCAPSA midiSynthCaps()
{
    MIDIOUTCAPSA caps = makeCaps("TAV General MIDI synth", eProductSynth, MOD_SWSYNTH);
    // Must be kept equal to kPolyphony in midi_synth.cpp.
    caps.wVoices = 256;
    caps.wNotes = 256;
    return caps;
}
} // namespace

MIDIOUTCAPSA midiMapperCaps()
{
    return makeCaps("TAV MIDI mapper", eProductMapper, MOD_MAPPER);
}

// Building the list opens no output: each entry carries a function that does so later. The synth
// comes first, so its place does not shift when sequencer ports come and go, while the places
// after the ports do.
std::vector<MidiOutDevice> midiOutDevices()
{
    std::vector<MidiOutDevice> devices;
    devices.push_back({midiSynthCaps(), midiSynthOpen});
    if (CMidiSequencer* sequencer = midiSequencer())
    {
        // Each opener keeps its own copy of the port, as the list is gone after the loop.
        for (const MidiSequencerPort& port : sequencer->listPorts())
            if (midiSequencerIsOutput(port))
                devices.push_back({midiPortCaps(port.name.c_str(), eProductSequencerPort),
                                   [sequencer, port]() { return sequencer->openOutput(port); }});
    }
    if (const char* log = variable("TAV_MIDI_LOG"))
    {
        // Copied for the opener, which may run after the environment has changed.
        std::string path = log;
        devices.push_back({midiPortCaps("TAV MIDI recorder", eProductRecorder),
                           [path]() { return midiRecorderOpen(path.c_str()); }});
    }
    if (variable("TAV_MIDI_LOOPBACK"))
        devices.push_back({midiPortCaps("TAV MIDI loopback out", eProductLoopback), midiLoopbackOutOpen});
    return devices;
}

// Sources are in the order sequencer ports, loopback, test input; an empty list is possible here,
// unlike for the outputs.
std::vector<MidiInDevice> midiInDevices()
{
    std::vector<MidiInDevice> devices;
    if (CMidiSequencer* sequencer = midiSequencer())
    {
        for (const MidiSequencerPort& port : sequencer->listPorts())
            if (midiSequencerIsInput(port))
                devices.push_back({port.name, eMidiInKind::eSequencer,
                                   [sequencer, port]() { return sequencer->openInput(port); }});
    }
    // There is no source to open: the loopback's output half delivers its bytes straight to inputs
    // of this kind.
    if (variable("TAV_MIDI_LOOPBACK"))
        devices.push_back({"TAV MIDI loopback in", eMidiInKind::eLoopback, nullptr});
    if (const char* input = variable("TAV_MIDI_INPUT"))
    {
        std::string path = input;
        devices.push_back({"TAV MIDI test input", eMidiInKind::eTest,
                           [path]() { return midiFileSourceOpen(path.c_str()); }});
    }
    return devices;
}
