// The ALSA sequencer's ports as MIDI devices: every port that plays is an
// output, every port that is played (a keyboard) is an input. Each open
// device is a client of its own with one port connected to the chosen one.
#include "midi_devices.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <cerrno>
#include <unistd.h>

namespace
{
// Holds the sequencer set by midiSetSequencer; null selects ALSA.
std::atomic<CMidiSequencer*> g_pInstalled{nullptr};
// The engine's own ports stay out of the device lists.
const unsigned kOwnPort = SND_SEQ_PORT_CAP_NO_EXPORT;

// Each call makes a separate client, which the caller must close. Returns null when ALSA cannot be
// opened.
snd_seq_t* openClient(int streams)
{
    snd_seq_t* seq = nullptr;
    if (snd_seq_open(&seq, "default", streams, SND_SEQ_NONBLOCK) < 0)
        return nullptr;
    snd_seq_set_client_name(seq, "TAV Engine");
    return seq;
}

// Owns the client and the encoder passed to it and releases both when the MIDI-out handle is
// closed.
class CAlsaOutPort : public CMidiOutPort
{
public:
    CAlsaOutPort(snd_seq_t* seq, int port, snd_midi_event_t* encoder)
        : m_pSeq(seq), m_iPort(port), m_pEncoder(encoder)
    {
    }
    ~CAlsaOutPort() override
    {
        snd_midi_event_free(m_pEncoder);
        snd_seq_close(m_pSeq);
    }

    bool send(const BYTE* bytes, DWORD length) override
    {
        snd_seq_event_t event;
        snd_seq_ev_clear(&event);
        // System exclusive skips the encoder, whose buffer is just 16 bytes. The event points at
        // the caller's bytes instead of copying them, which works because the event is sent before
        // this returns. The length must be at least 1, as the first byte is read here.
        if (bytes[0] == 0xF0)
            snd_seq_ev_set_sysex(&event, length, const_cast<BYTE*>(bytes));
        else
        {
            // Resetting drops any status or partial message left by the previous send, so each
            // call stands alone.
            snd_midi_event_reset_encode(m_pEncoder);
            // SND_SEQ_EVENT_NONE means the bytes did not make up a complete message.
            if (snd_midi_event_encode(m_pEncoder, bytes, length, &event) < 0 || event.type == SND_SEQ_EVENT_NONE)
                return false;
        }
        snd_seq_ev_set_source(&event, m_iPort);
        // Addressed to the port's subscribers, which is the target that openOutput connected.
        // Direct means it bypasses the queues and goes out without scheduling.
        snd_seq_ev_set_subs(&event);
        snd_seq_ev_set_direct(&event);
        return snd_seq_event_output_direct(m_pSeq, &event) >= 0;
    }

private:
    snd_seq_t* m_pSeq;
    int m_iPort;
    snd_midi_event_t* m_pEncoder;
};

// Turns sequencer events back into MIDI bytes for the input's delivery thread. It owns the client
// and the decoder.
class CAlsaInSource : public CMidiInSource
{
public:
    CAlsaInSource(snd_seq_t* seq, snd_midi_event_t* decoder, int descriptor)
        : m_pSeq(seq), m_pDecoder(decoder), m_iDescriptor(descriptor)
    {
        // Every message with its own status byte.
        snd_midi_event_no_status(m_pDecoder, 1);
    }
    ~CAlsaInSource() override
    {
        snd_midi_event_free(m_pDecoder);
        snd_seq_close(m_pSeq);
    }

    int descriptor() override { return m_iDescriptor; }

    long read(BYTE* bytes, DWORD capacity) override
    {
        long filled = 0;
        snd_seq_event_t* event = nullptr;
        // Whole messages only: a short message needs at most three bytes.
        while (capacity - filled >= 3 && snd_seq_event_input(m_pSeq, &event) >= 0 && event)
        {
            // Events that do not decode to MIDI bytes give no positive count and are skipped.
            long got = snd_midi_event_decode(m_pDecoder, bytes + filled, capacity - filled, event);
            if (got > 0)
                filled += got;
        }
        // The delivery thread takes EAGAIN as nothing for now and keeps polling. 0 is not
        // returned, as it would mean the source had ended.
        if (filled == 0)
            errno = EAGAIN;
        return filled ? filled : -1;
    }

private:
    snd_seq_t* m_pSeq;
    snd_midi_event_t* m_pDecoder;
    int m_iDescriptor;
};

class CAlsaSequencer : public CMidiSequencer
{
public:
    // Uses a temporary client just for the query and returns an empty list when it cannot be
    // opened. The list is unfiltered; midiSequencerIsOutput and midiSequencerIsInput do the
    // choosing.
    std::vector<MidiSequencerPort> listPorts() override
    {
        std::vector<MidiSequencerPort> ports;
        snd_seq_t* seq = openClient(SND_SEQ_OPEN_DUPLEX);
        if (!seq)
            return ports;
        snd_seq_client_info_t* client;
        snd_seq_port_info_t* port;
        snd_seq_client_info_alloca(&client);
        snd_seq_port_info_alloca(&port);
        // -1 makes the query begin with the first client; the port is set back to -1 for each
        // client for the same reason.
        snd_seq_client_info_set_client(client, -1);
        while (snd_seq_query_next_client(seq, client) >= 0)
        {
            int id = snd_seq_client_info_get_client(client);
            snd_seq_port_info_set_client(port, id);
            snd_seq_port_info_set_port(port, -1);
            while (snd_seq_query_next_port(seq, port) >= 0)
            {
                MidiSequencerPort found;
                found.client = id;
                found.port = snd_seq_port_info_get_port(port);
                found.name = snd_seq_port_info_get_name(port);
                found.capabilities = snd_seq_port_info_get_capability(port);
                ports.push_back(found);
            }
        }
        snd_seq_close(seq);
        return ports;
    }

    CMidiOutPort* openOutput(const MidiSequencerPort& target) override
    {
        snd_seq_t* seq = openClient(SND_SEQ_OPEN_OUTPUT);
        if (!seq)
            return nullptr;
        snd_midi_event_t* encoder = nullptr;
        // The port is marked readable because the target subscribes to it and reads what the
        // engine sends. kOwnPort makes isListedPort leave it out.
        int port = snd_seq_create_simple_port(seq, "out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ | kOwnPort,
                                              SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        // The encoder is created last, so when any step fails only the client needs closing, and
        // that also removes its port and connection.
        if (port < 0 || snd_seq_connect_to(seq, port, target.client, target.port) < 0 ||
            snd_midi_event_new(16, &encoder) < 0)
        {
            snd_seq_close(seq);
            return nullptr;
        }
        return new CAlsaOutPort(seq, port, encoder);
    }

    CMidiInSource* openInput(const MidiSequencerPort& source) override
    {
        snd_seq_t* seq = openClient(SND_SEQ_OPEN_INPUT);
        if (!seq)
            return nullptr;
        snd_midi_event_t* decoder = nullptr;
        pollfd descriptor = {-1, 0, 0};
        int port = snd_seq_create_simple_port(seq, "in", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE | kOwnPort,
                                              SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
        // Exactly one descriptor is requested, since CMidiInSource offers one to poll. The decoder
        // comes last, so a failure again leaves only the client to close.
        if (port < 0 || snd_seq_connect_from(seq, port, source.client, source.port) < 0 ||
            snd_seq_poll_descriptors(seq, &descriptor, 1, POLLIN) < 1 || snd_midi_event_new(16, &decoder) < 0)
        {
            snd_seq_close(seq);
            return nullptr;
        }
        return new CAlsaInSource(seq, decoder, descriptor.fd);
    }
};

bool isListedPort(const MidiSequencerPort& port)
{
    return port.client != SND_SEQ_CLIENT_SYSTEM && !(port.capabilities & SND_SEQ_PORT_CAP_NO_EXPORT);
}
} // namespace

CMidiSequencer* midiSequencer()
{
    if (CMidiSequencer* installed = g_pInstalled.load())
        return installed;
    static CAlsaSequencer alsa;
    // The device node is checked on each call, so the answer can change while the program runs.
    // The static object is not to be deleted by callers.
    return access("/dev/snd/seq", R_OK | W_OK) == 0 ? &alsa : nullptr;
}

void midiSetSequencer(CMidiSequencer* sequencer)
{
    g_pInstalled.store(sequencer);
}

bool midiSequencerIsOutput(const MidiSequencerPort& port)
{
    // Both bits are needed: a port that is writable but does not accept subscriptions could not be
    // connected by openOutput.
    const unsigned wanted = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
    return isListedPort(port) && (port.capabilities & wanted) == wanted;
}

bool midiSequencerIsInput(const MidiSequencerPort& port)
{
    // The direction is seen from outside the port: a keyboard is an input for the engine because
    // others can read from it.
    const unsigned wanted = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
    return isListedPort(port) && (port.capabilities & wanted) == wanted;
}
