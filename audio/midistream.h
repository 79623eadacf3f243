// MIDI streams: the state of all 16 channels (notes down, programs,
// pressure, pitch bend, controllers) as sent to an output device or as
// received from an input device. The tables are written by the MIDI input
// thread and read by the main thread, so every entry is an atomic word.
#pragma once

#include "core/tavlib/types.h"

#include <atomic>

typedef std::atomic<tINT32> tavMidiNoteRow[128];

// The output device of a stream.
class tavMidiOutDevice
{
public:
    virtual ~tavMidiOutDevice() {}
    virtual tINT32 send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) = 0;
    // Data bytes are cut to 7 bits first, so any values make a valid message.
    virtual tINT32 sendMasked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) = 0;
    virtual tINT32 sendBytes(const tUINT8* pBytes, tUINT32 length) = 0;
    virtual tINT32 close() = 0;
    virtual tINT32 sendRaw(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2) = 0;
    virtual tINT32 reset() = 0;
};

// The input device of a stream.
class tavMidiInDevice
{
public:
    virtual ~tavMidiInDevice() {}
    virtual tINT32 reset() = 0;
    virtual tINT32 close() = 0;
};

// Offered every message an input stream receives, on the input thread.
class tavMidiInprocess
{
public:
    virtual ~tavMidiInprocess() {}
    // Kept for handlers that take a pair of values; no stream calls it.
    virtual tINT32 processPair(tINT32 value1, tINT32 value2) { return 0; }
    // Non-zero when the handler consumed the message.
    virtual tINT32 process(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2) = 0;
    virtual tINT32 onClock() = 0;
};

class tavMidiStream
{
public:
    tavMidiStream();
    virtual ~tavMidiStream();

    virtual void reset() {}
    virtual void close();
    virtual void start();
    virtual void stop();
    virtual tINT32 isNoteOn(tINT32 channel, tINT32 note) const;
    // Only the 88 notes 0 to 87 count.
    virtual tINT32 isAnyNoteOn(tINT32 channel) const;
    virtual tINT32 getProgram(tINT32 channel) const;
    virtual tINT32 getChannelPressure(tINT32 channel) const;
    virtual tINT32 getPitchBend(tINT32 channel) const;
    // The [16][128] note table.
    virtual tavMidiNoteRow* getNoteTable();
    virtual void clearNotes();

    tINT32 isRunning() const { return m_bRunning.load(std::memory_order_relaxed); }
    // One controller table serves all channels.
    tINT32 getController(tINT32 controller) const;

protected:
    // Records a channel message whose channel and data bytes are in range.
    void record(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2);

    std::atomic<tINT32> m_bRunning;
    tavMidiNoteRow m_aNotes[16];
    std::atomic<tINT32> m_aControllers[128];
    std::atomic<tINT32> m_aPrograms[16];
    std::atomic<tINT32> m_aPressure[16];
    std::atomic<tINT32> m_aPitchBend[16];
};

class tavMidiOut : public tavMidiStream
{
public:
    tavMidiOut() {}
    ~tavMidiOut() override;

    // Stops, then closes and deletes the device.
    void close() override;
    // 1 when the message was valid and passed to a device.
    tINT32 send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2);
    // Straight to the device, masked, and not recorded.
    tINT32 sendUntracked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2);
    tINT32 programChange(tINT32 channel, tINT32 program);
    // The stream owns the device from now on.
    tINT32 setDevice(tavMidiOutDevice* pDevice);
    tavMidiOutDevice* getDevice() const { return m_pDevice; }

private:
    tavMidiOutDevice* m_pDevice = nullptr;
};

class tavMidiIn : public tavMidiStream
{
public:
    tavMidiIn() {}
    ~tavMidiIn() override;

    void reset() override;
    // Stops, then closes and deletes the device.
    void close() override;
    // Returns the previous handler.
    tavMidiInprocess* setInprocess(tavMidiInprocess* pHandler);
    // The stream owns the device from now on.
    tINT32 setDevice(tavMidiInDevice* pDevice);
    void receive(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2);
    void onClock();

private:
    tavMidiInDevice* m_pDevice = nullptr;
    std::atomic<tavMidiInprocess*> m_pInprocess{nullptr};
};
