/*
 * Keeps tables of the latest MIDI state per stream and moves messages between them and a device.
 * On output, send checks a message, records notes and programs, then passes it to the device. On
 * input, receive offers the message to a handler first and records it only if the handler leaves
 * it. Both directions do nothing until start sets the running flag, and closing a stream clears
 * that flag before its device is deleted.
 */
#include "audio/midistream.h"

namespace
{
// Each entry stands alone, so atomic access is enough and no order between entries is promised: a
// reader scanning a table may see a later store without an earlier one.
const std::memory_order kRelaxed = std::memory_order_relaxed;

bool isChannel(tINT32 channel)
{
    return static_cast<tUINT32>(channel) < 16;
}

bool isDataByte(tINT32 value)
{
    return static_cast<tUINT32>(value) < 128;
}

// A channel-message kind: 0x80 to 0xE0 with the channel bits clear.
bool isChannelKind(tINT32 status)
{
    return status >= 0x80 && status <= 0xE0 && (status & 0x0F) == 0;
}

template <size_t count> void zero(std::atomic<tINT32> (&table)[count])
{
    for (std::atomic<tINT32>& entry : table)
        entry.store(0, kRelaxed);
}

// Streams own their devices: closed and deleted with the stream.
template <class Device> void closeDevice(Device*& pDevice)
{
    if (pDevice)
        pDevice->close();
    delete pDevice;
    // Nulling the slot makes a second close harmless, which matters because the destructors call
    // close again.
    pDevice = nullptr;
}

template <class Device> void replaceDevice(Device*& pSlot, Device* pDevice)
{
    // Setting the device already held must keep it alive; any other value, null included, replaces
    // and deletes the old one.
    if (pSlot != pDevice)
        delete pSlot;
    pSlot = pDevice;
}

template <size_t count> tINT32 readChannel(const std::atomic<tINT32> (&table)[count], tINT32 channel)
{
    return isChannel(channel) ? table[channel].load(kRelaxed) : 0;
}
} // namespace

// Before C++20 a default-constructed atomic holds no defined value, so each table is zeroed before
// anything reads it.
tavMidiStream::tavMidiStream() : m_bRunning(0)
{
    clearNotes();
    zero(m_aControllers);
    zero(m_aPrograms);
    zero(m_aPressure);
    zero(m_aPitchBend);
}

tavMidiStream::~tavMidiStream()
{
    m_bRunning.store(0, kRelaxed);
}

void tavMidiStream::close()
{
    m_bRunning.store(0, kRelaxed);
}

void tavMidiStream::start()
{
    m_bRunning.store(1, kRelaxed);
}

void tavMidiStream::stop()
{
    m_bRunning.store(0, kRelaxed);
}

tINT32 tavMidiStream::isNoteOn(tINT32 channel, tINT32 note) const
{
    return isChannel(channel) && isDataByte(note) && m_aNotes[channel][note].load(kRelaxed) != 0;
}

tINT32 tavMidiStream::isAnyNoteOn(tINT32 channel) const
{
    if (!isChannel(channel))
        return 0;
    for (tINT32 note = 0; note < 88; ++note)
        if (m_aNotes[channel][note].load(kRelaxed))
            return 1;
    return 0;
}

tINT32 tavMidiStream::getProgram(tINT32 channel) const
{
    return readChannel(m_aPrograms, channel);
}

tINT32 tavMidiStream::getChannelPressure(tINT32 channel) const
{
    return readChannel(m_aPressure, channel);
}

tINT32 tavMidiStream::getPitchBend(tINT32 channel) const
{
    return readChannel(m_aPitchBend, channel);
}

tINT32 tavMidiStream::getController(tINT32 controller) const
{
    return isDataByte(controller) ? m_aControllers[controller].load(kRelaxed) : 0;
}

tavMidiNoteRow* tavMidiStream::getNoteTable()
{
    return m_aNotes;
}

void tavMidiStream::clearNotes()
{
    for (tavMidiNoteRow& row : m_aNotes)
        zero(row);
}

// Indexes the tables unchecked, relying on send and receive to test the ranges first. Kinds
// without a case, such as 0xA0, change nothing.
void tavMidiStream::record(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2)
{
    switch (kind)
    {
    case 0x80: m_aNotes[channel][data1].store(0, kRelaxed); break;
    case 0x90: m_aNotes[channel][data1].store(1, kRelaxed); break;
    case 0xB0: m_aControllers[data1].store(data2, kRelaxed); break;
    case 0xC0: m_aPrograms[channel].store(data1, kRelaxed); break;
    case 0xD0: m_aPressure[channel].store(data1, kRelaxed); break;
    case 0xE0: m_aPitchBend[channel].store((data1 << 7) | data2, kRelaxed); break;
    default: break;
    }
}

tavMidiOut::~tavMidiOut()
{
    close();
}

void tavMidiOut::close()
{
    // Stopping first makes later send calls return at the running test, before they reach the
    // device pointer.
    stop();
    closeDevice(m_pDevice);
}

tINT32 tavMidiOut::send(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2)
{
    if (!isRunning())
        return 0;
    // Anything out of range would reach the device as another message.
    if (!isChannelKind(status) || !isChannel(channel) || !isDataByte(data1) || !isDataByte(data2))
        return 0;
    // Only what the system's senders use is kept: notes and programs.
    if (status == 0x80 || status == 0x90 || status == 0xC0)
        record(status, channel, data1, data2);
    // The tables are already updated here, so without a device a note still shows in isNoteOn
    // although the result is 0.
    if (!m_pDevice)
        return 0;
    m_pDevice->send(status, channel, data1, data2);
    return 1;
}

tINT32 tavMidiOut::sendUntracked(tINT32 status, tINT32 channel, tINT32 data1, tINT32 data2)
{
    if (!isRunning() || !m_pDevice)
        return 0;
    m_pDevice->sendMasked(status, channel, data1, data2);
    return 1;
}

tINT32 tavMidiOut::programChange(tINT32 channel, tINT32 program)
{
    return send(0xC0, channel, program, 0);
}

tINT32 tavMidiOut::setDevice(tavMidiOutDevice* pDevice)
{
    replaceDevice(m_pDevice, pDevice);
    return 1;
}

tavMidiIn::~tavMidiIn()
{
    close();
}

void tavMidiIn::reset()
{
    if (m_pDevice)
        m_pDevice->reset();
}

void tavMidiIn::close()
{
    stop();
    closeDevice(m_pDevice);
}

tavMidiInprocess* tavMidiIn::setInprocess(tavMidiInprocess* pHandler)
{
    // Uses the default ordering, not the relaxed one, so the input thread sees a new handler fully
    // built. The exchange does not wait for a process call already under way on the previous
    // handler.
    return m_pInprocess.exchange(pHandler);
}

tINT32 tavMidiIn::setDevice(tavMidiInDevice* pDevice)
{
    replaceDevice(m_pDevice, pDevice);
    return 1;
}

void tavMidiIn::receive(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2)
{
    if (!isRunning())
        return;
    // Loaded once, so the null test and the call use the same handler even if setInprocess swaps
    // it in between.
    tavMidiInprocess* pHandler = m_pInprocess.load();
    if (pHandler && pHandler->process(kind, channel, data1, data2))
        return;
    // The range test comes after the handler, which therefore has to cope with raw, unchecked
    // values.
    if (isChannel(channel) && isDataByte(data1) && isDataByte(data2))
        record(kind, channel, data1, data2);
}

void tavMidiIn::onClock()
{
    tavMidiInprocess* pHandler = m_pInprocess.load();
    if (isRunning() && pHandler)
        pHandler->onClock();
}
