// The MIDI devices over the Windows multimedia MIDI handles, the input
// callback that feeds an input stream, and the functions that list, choose
// and open the devices.
#pragma once

#include "audio/midistream.h"

#include <windows.h>

class CDeviceWintel32MidiOutDevice : public tavMidiOutDevice
{
public:
    explicit CDeviceWintel32MidiOutDevice(HMIDIOUT handle) : m_hHandle(handle) {}
    // Closes the handle when nobody did.
    ~CDeviceWintel32MidiOutDevice() override;

    tINT32 send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override;
    tINT32 sendMasked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override;
    // One short message for 1 to 4 bytes, a long one for more; 1 when sent.
    tINT32 sendBytes(const tUINT8* pBytes, tUINT32 length) override;
    tINT32 close() override;
    tINT32 sendRaw(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) override;
    tINT32 reset() override;

private:
    tINT32 sendLong(const tUINT8* pBytes, tUINT32 length);

    HMIDIOUT m_hHandle;
};

class CDeviceWintel32MidiInDevice : public tavMidiInDevice
{
public:
    // Input starts at once.
    explicit CDeviceWintel32MidiInDevice(HMIDIIN handle);
    // Closes the handle when nobody did, so no message outlives the device.
    ~CDeviceWintel32MidiInDevice() override;

    tINT32 reset() override;
    // Stops input (waiting for the delivery to end) and closes the handle.
    tINT32 close() override;

private:
    HMIDIIN m_hHandle;
};

// The function callback of every input device; the instance is its tavMidiIn.
void CALLBACK tavMidiInCallback(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                DWORD_PTR param2);

// Lists the output devices, then opens device *pNumber - 1 (device 0 when
// that is past the end), or without a number the first output port, or the
// MIDI mapper when there is none. Given a stream, the device is attached to it.
tavMidiOutDevice* tavMidiOutOpenDevice(tavMidiOut* pStream, const tINT32* pNumber);
// Opens input device *pNumber - 1, or device 0, feeding the stream; the
// device is not attached to the stream.
tavMidiInDevice* tavMidiInOpenDevice(tavMidiIn* pStream, const tINT32* pNumber);
