/*
 * Sends and receives MIDI through the Windows multimedia API. Output calls pack a message into one
 * DWORD for midiOutShortMsg, or lend a longer run of bytes to the driver and wait until it is
 * done. Input travels the other way: the driver calls tavMidiInCallback, which unpacks the DWORD
 * and calls the tavMidiIn whose address was given at open. The open functions obtain a handle
 * first and build the device object around it; that object then owns the handle, and close clears
 * it so that the destructor cannot close it twice.
 */
#include "drivers/wintel32/midi/wintel32mididevice.h"

#include "core/helpers/tavlog.h"

namespace
{
// Indexed by wTechnology, whose MOD_ values run from 1 to 7; entry 0 serves any value outside the
// table.
const char* const kTechnologyNames[8] = {"Unknown",
                                         "Output port",
                                         "Generic internal synth",
                                         "Square qave internal synth",
                                         "FM internal synth",
                                         "MIDI mapper",
                                         "Hardware wavetable synth",
                                         "Software synth"};

// Status and channel share the low byte, followed by data1 and data2, the layout midiOutShortMsg
// expects. Status 0x90, channel 2, data 60 and 100 give 0x00643C92.
DWORD packShort(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2)
{
    return static_cast<DWORD>((status | channel) & 0xFF) | (static_cast<DWORD>(data1 & 0xFF) << 8) |
           (static_cast<DWORD>(data2 & 0xFF) << 16);
}

// CALLBACK_FUNCTION at open calls for a function. sendLong learns by polling that its buffer is
// finished, so nothing has to happen here.
void CALLBACK ignoreOutMessage(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                               DWORD_PTR param2)
{
}

void listOutDevice(UINT index, const MIDIOUTCAPSA& caps)
{
    CTAVLog* log = tavLogGet();
    tavMessage(log, "MIDI Out device %d : %s", index, caps.szPname);
    tavMessage(log, "%d/%d:", caps.wMid, caps.wPid);
    tavMessage(log, "Device type: %s", kTechnologyNames[caps.wTechnology < 8 ? caps.wTechnology : 0]);
    tavMessage(log, "Num voices: %d", caps.wVoices);
    tavMessage(log, "Channel mask: %d", caps.wChannelMask);
    tavMessage(log, "Polyphony: %d", caps.wNotes);
    tavMessage(log, "Supported: %x", caps.dwSupport);
    tavMessage(log, "%s", "");
}
} // namespace

CDeviceWintel32MidiOutDevice::~CDeviceWintel32MidiOutDevice()
{
    close();
}

tINT32 CDeviceWintel32MidiOutDevice::send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2)
{
    return sendRaw(status, channel, data1, data2);
}

tINT32 CDeviceWintel32MidiOutDevice::sendRaw(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2)
{
    return midiOutShortMsg(m_hHandle, packShort(status, channel, data1, data2)) == MMSYSERR_NOERROR;
}

tINT32 CDeviceWintel32MidiOutDevice::sendMasked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2)
{
    // The channel is cut too: a larger one would change the message's kind.
    tINT32 kind = status & 0xF0;
    // Program change (0xC0) and channel pressure (0xD0) have a single data byte, so the unused
    // second one goes out as zero.
    tINT32 second = (kind == 0xC0 || kind == 0xD0) ? 0 : (data2 & 0x7F);
    return sendRaw(status, channel & 0x0F, data1 & 0x7F, second);
}

tINT32 CDeviceWintel32MidiOutDevice::sendBytes(const tUINT8* pBytes, tUINT32 length)
{
    if (!pBytes || length == 0)
        return 0;
    if (length > 4)
        return sendLong(pBytes, length);
    // The first byte lands lowest, as in packShort: 90 3C 64 becomes 0x00643C90.
    DWORD message = 0;
    for (tUINT32 i = 0; i < length; ++i)
        message |= static_cast<DWORD>(pBytes[i]) << (8 * i);
    return midiOutShortMsg(m_hHandle, message) == MMSYSERR_NOERROR;
}

tINT32 CDeviceWintel32MidiOutDevice::sendLong(const tUINT8* pBytes, tUINT32 length)
{
    // The driver works on this stack header and on the caller's bytes until the message is
    // finished, so the function must not return before the header is released.
    MIDIHDR header = {};
    header.lpData = reinterpret_cast<LPSTR>(const_cast<tUINT8*>(pBytes));
    header.dwBufferLength = length;
    if (midiOutPrepareHeader(m_hHandle, &header, sizeof(header)) != MMSYSERR_NOERROR)
        return 0;
    bool sent = midiOutLongMsg(m_hHandle, &header, sizeof(header)) == MMSYSERR_NOERROR;
    // The driver answers MIDIERR_STILLPLAYING while it holds the buffer. Any other result ends the
    // wait, so a message that was refused does not block here.
    while (midiOutUnprepareHeader(m_hHandle, &header, sizeof(header)) == MIDIERR_STILLPLAYING)
        Sleep(1);
    return sent ? 1 : 0;
}

tINT32 CDeviceWintel32MidiOutDevice::close()
{
    if (m_hHandle)
        midiOutClose(m_hHandle);
    m_hHandle = nullptr;
    return 1;
}

tINT32 CDeviceWintel32MidiOutDevice::reset()
{
    midiOutReset(m_hHandle);
    return 1;
}

CDeviceWintel32MidiInDevice::CDeviceWintel32MidiInDevice(HMIDIIN handle) : m_hHandle(handle)
{
    // An opened input handle delivers no MIDI data until it is started.
    midiInStart(m_hHandle);
}

CDeviceWintel32MidiInDevice::~CDeviceWintel32MidiInDevice()
{
    close();
}

tINT32 CDeviceWintel32MidiInDevice::reset()
{
    midiInReset(m_hHandle);
    return 1;
}

tINT32 CDeviceWintel32MidiInDevice::close()
{
    if (m_hHandle)
    {
        midiInStop(m_hHandle);
        midiInClose(m_hHandle);
    }
    m_hHandle = nullptr;
    return 1;
}

void CALLBACK tavMidiInCallback(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                DWORD_PTR param2)
{
    // Open, close and long-data notices are dropped here, as is everything when the device was
    // opened without a stream.
    if (message != MIM_DATA || !instance)
        return;
    // This is the raw pointer given to midiInOpen, so the stream must stay alive until the device
    // is closed.
    tavMidiIn* pStream = reinterpret_cast<tavMidiIn*>(instance);
    tINT32 status = static_cast<tINT32>(param1 & 0xFF);
    // System real-time messages have no channel or data bytes, so they are handled before the
    // status is split. Start (0xFA) and continue (0xFB) both start the stream; others, such as
    // active sensing (0xFE), are ignored.
    if (status >= 0xF8)
    {
        if (status == 0xF8)
            pStream->onClock();
        else if (status == 0xFA || status == 0xFB)
            pStream->start();
        else if (status == 0xFC)
            pStream->stop();
        return;
    }
    tINT32 kind = status & 0xF0;
    tINT32 data1 = static_cast<tINT32>((param1 >> 8) & 0xFF);
    tINT32 data2 = static_cast<tINT32>((param1 >> 16) & 0xFF);
    // By MIDI convention a note-on with velocity 0 is a note-off: 0x92, 60, 0 arrives as kind 0x80
    // on channel 2.
    if (kind == 0x90 && data2 == 0)
        kind = 0x80;
    pStream->receive(kind, status & 0x0F, data1, data2);
}

tavMidiOutDevice* tavMidiOutOpenDevice(tavMidiOut* pStream, const tINT32* pNumber)
{
    UINT count = midiOutGetNumDevs();
    // MIDI_MAPPER is no real device index, so it also marks that no output port has been found
    // yet.
    UINT firstPort = MIDI_MAPPER;
    for (UINT i = 0; i < count; ++i)
    {
        MIDIOUTCAPSA caps = {};
        if (midiOutGetDevCapsA(i, &caps, sizeof(caps)) != MMSYSERR_NOERROR)
            continue;
        listOutDevice(i, caps);
        if (caps.wTechnology == MOD_MIDIPORT && firstPort == MIDI_MAPPER)
            firstPort = i;
    }
    UINT chosen = firstPort;
    if (pNumber && *pNumber > 0)
    {
        // Numbers count from 1: 3 opens index 2, or index 0 when only two devices exist. Zero or a
        // negative number keeps the default choice.
        chosen = static_cast<UINT>(*pNumber - 1);
        if (chosen >= count)
            chosen = 0;
    }
    HMIDIOUT handle = nullptr;
    if (midiOutOpen(&handle, chosen, reinterpret_cast<DWORD_PTR>(ignoreOutMessage), 0, CALLBACK_FUNCTION) !=
        MMSYSERR_NOERROR)
        return nullptr;
    CDeviceWintel32MidiOutDevice* pDevice = new CDeviceWintel32MidiOutDevice(handle);
    if (pStream)
        pStream->setDevice(pDevice);
    return pDevice;
}

tavMidiInDevice* tavMidiInOpenDevice(tavMidiIn* pStream, const tINT32* pNumber)
{
    // There is no fallback for a number past the end, unlike for output: midiInOpen refuses the
    // index and the caller gets null.
    UINT index = (pNumber && *pNumber > 0) ? static_cast<UINT>(*pNumber - 1) : 0;
    HMIDIIN handle = nullptr;
    if (midiInOpen(&handle, index, reinterpret_cast<DWORD_PTR>(tavMidiInCallback),
                   reinterpret_cast<DWORD_PTR>(pStream), CALLBACK_FUNCTION) != MMSYSERR_NOERROR)
        return nullptr;
    // The constructor starts input, so the stream may receive messages before this function
    // returns.
    return new CDeviceWintel32MidiInDevice(handle);
}
