// The midiOut and midiIn calls over the device table of midi_devices.h.
#include "midi_devices.h"
#include "windows.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <set>
#include <thread>
#include <unistd.h>

// An output handle is a pointer to this struct. It owns its port, so deleting it also destroys the
// port.
struct HMIDIOUT__
{
    std::unique_ptr<CMidiOutPort> port;
    MIDIOUTPROC callback = nullptr;
    DWORD_PTR instance = 0;
};

namespace
{
// The open handles of one direction and the lock that guards them.
template <class Handle, class Mutex> struct HandleTable
{
    Mutex lock;
    std::set<Handle> handles;
    // Compares the pointer value only, so a closed or unknown handle is refused without being
    // dereferenced. The caller must hold the lock.
    bool holds(Handle handle) const { return handles.count(handle) != 0; }
};

template <class Handle> void setCallback(Handle handle, DWORD flags, DWORD_PTR callback, DWORD_PTR instance)
{
    // For other callback types the pointer keeps its null default, which notify takes as nothing
    // to call. The decltype lets input and output handles share this code.
    if ((flags & CALLBACK_TYPEMASK) == CALLBACK_FUNCTION)
        handle->callback = reinterpret_cast<decltype(handle->callback)>(callback);
    handle->instance = instance;
}

// Runs on the calling thread. Output notifications run with outLock held, input ones without
// inLock.
template <class Handle> void notify(Handle handle, UINT message, DWORD_PTR param1, DWORD_PTR param2)
{
    if (handle->callback)
        handle->callback(handle, message, handle->instance, param1, param2);
}

// Guards every output handle and what it sends; recursive because a
// callback may call back into the output calls.
HandleTable<HMIDIOUT, std::recursive_mutex>& outTable()
{
    static HandleTable<HMIDIOUT, std::recursive_mutex> table;
    return table;
}

std::recursive_mutex& outLock()
{
    return outTable().lock;
}

std::atomic<MIDICLOCKPROC> g_Clock{nullptr};

// Minus one at pointer width. In a 64-bit build this differs from a 32-bit minus one widened
// without sign, so isMapper accepts both.
const UINT_PTR kMapperWide = static_cast<UINT_PTR>(-1);

bool isMapper(UINT_PTR deviceId)
{
    return deviceId == MIDI_MAPPER || deviceId == kMapperWide;
}

// Clears the handle and checks the callback arguments, as every open does.
template <class Handle> MMRESULT startOpen(Handle* handle, DWORD flags, DWORD_PTR callback)
{
    // The handle is cleared before the remaining checks, so an open that fails later leaves the
    // caller with null rather than an old value.
    if (!handle)
        return MMSYSERR_INVALPARAM;
    *handle = nullptr;
    DWORD type = flags & CALLBACK_TYPEMASK;
    if (type != CALLBACK_NULL && type != CALLBACK_FUNCTION)
        return MMSYSERR_INVALFLAG;
    if (type == CALLBACK_FUNCTION && !callback)
        return MMSYSERR_INVALPARAM;
    return MMSYSERR_NOERROR;
}

// The mapper opens the synth, as output device 0 does.
bool findOutDevice(UINT_PTR deviceId, MidiOutDevice& device)
{
    if (isMapper(deviceId))
    {
        device = {midiMapperCaps(), midiSynthOpen};
        return true;
    }
    // The list is fetched for each lookup, and the id is simply an index into it, so an id means
    // something only for the devices present at that moment.
    std::vector<MidiOutDevice> devices = midiOutDevices();
    if (deviceId >= devices.size())
        return false;
    device = devices[deviceId];
    return true;
}

// Call with outLock held, and keep it while using the result; otherwise midiOutClose on another
// thread could delete the handle.
HMIDIOUT findOut(HMIDIOUT handle)
{
    return outTable().holds(handle) ? handle : nullptr;
}

bool validHeader(LPMIDIHDR header, UINT headerSize)
{
    return header && headerSize == sizeof(MIDIHDR);
}
} // namespace

double midiNow()
{
    // An installed clock replaces the system one for each caller, including the input timestamps.
    MIDICLOCKPROC clock = g_Clock.load(std::memory_order_relaxed);
    if (clock)
        return clock();
    timespec now;
    // The monotonic clock does not jump when the wall clock is set. 2 s and 500000000 ns give 2.5.
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void midiSetClock(MIDICLOCKPROC clock)
{
    g_Clock.store(clock, std::memory_order_relaxed);
}

// For channel messages the low four bits are the channel and do not affect the length: 0x93 has
// kind 0x90 and takes 3 bytes, 0xC5 has kind 0xC0 and takes 2.
DWORD midiMessageLength(BYTE status)
{
    if (status < 0x80 || status == 0xF0 || status == 0xF7)
        return 0;
    if (status < 0xF0)
    {
        BYTE kind = status & 0xF0;
        return (kind == 0xC0 || kind == 0xD0) ? 2 : 3;
    }
    if (status == 0xF2)
        return 3;
    if (status == 0xF1 || status == 0xF3)
        return 2;
    return 1;
}

UINT midiOutGetNumDevs()
{
    return static_cast<UINT>(midiOutDevices().size());
}

MMRESULT midiOutGetDevCapsA(UINT_PTR deviceId, LPMIDIOUTCAPSA caps, UINT capsSize)
{
    if (!caps || capsSize == 0)
        return MMSYSERR_INVALPARAM;
    MidiOutDevice device;
    if (!findOutDevice(deviceId, device))
        return MMSYSERR_BADDEVICEID;
    // Copies no more than the caller has room for; a smaller size receives just the leading part
    // of the structure.
    memcpy(caps, &device.caps, std::min<size_t>(capsSize, sizeof(device.caps)));
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutOpen(LPHMIDIOUT handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
{
    MMRESULT result = startOpen(handle, flags, callback);
    if (result != MMSYSERR_NOERROR)
        return result;
    MidiOutDevice device;
    if (!findOutDevice(deviceId, device))
        return MMSYSERR_BADDEVICEID;
    // The port is opened before a handle exists, so a failure here leaves nothing to undo.
    CMidiOutPort* port = device.open();
    if (!port)
        return MMSYSERR_ERROR;
    HMIDIOUT opened = new HMIDIOUT__;
    opened->port.reset(port);
    setCallback(opened, flags, callback, instance);
    std::lock_guard<std::recursive_mutex> guard(outLock());
    // The handle enters the table and reaches the caller before MOM_OPEN is sent, so the callback
    // can already use it.
    outTable().handles.insert(opened);
    *handle = opened;
    notify(opened, MOM_OPEN, 0, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message)
{
    std::lock_guard<std::recursive_mutex> guard(outLock());
    if (!findOut(handle))
        return MMSYSERR_INVALHANDLE;
    // The status is in the lowest byte: 0x00643C90 unpacks to 90 3C 64, a three-byte note-on.
    BYTE bytes[3] = {static_cast<BYTE>(message), static_cast<BYTE>(message >> 8), static_cast<BYTE>(message >> 16)};
    DWORD length = midiMessageLength(bytes[0]);
    // Refuses a message that starts with a data byte, so callers cannot rely on running status,
    // and refuses system exclusive, which goes through midiOutLongMsg.
    if (length == 0)
        return MMSYSERR_INVALPARAM;
    return handle->port->send(bytes, length) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

MMRESULT midiOutPrepareHeader(HMIDIOUT handle, LPMIDIHDR header, UINT headerSize)
{
    std::lock_guard<std::recursive_mutex> guard(outLock());
    if (!findOut(handle))
        return MMSYSERR_INVALHANDLE;
    if (!validHeader(header, headerSize) || !header->lpData)
        return MMSYSERR_INVALPARAM;
    // Leaves the header prepared, not done and not queued, so it can be sent; other flags are
    // kept.
    header->dwFlags = (header->dwFlags | MHDR_PREPARED) & ~(MHDR_DONE | MHDR_INQUEUE);
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutLongMsg(HMIDIOUT handle, LPMIDIHDR header, UINT headerSize)
{
    std::lock_guard<std::recursive_mutex> guard(outLock());
    if (!findOut(handle))
        return MMSYSERR_INVALHANDLE;
    if (!validHeader(header, headerSize) || !header->lpData || header->dwBufferLength == 0)
        return MMSYSERR_INVALPARAM;
    if (!(header->dwFlags & MHDR_PREPARED))
        return MIDIERR_UNPREPARED;
    header->dwFlags &= ~MHDR_DONE;
    bool sent = handle->port->send(reinterpret_cast<const BYTE*>(header->lpData), header->dwBufferLength);
    // The ports send at once, so the buffer is done when the call returns.
    header->dwFlags |= MHDR_DONE;
    // The callback receives the header's address as its first parameter. The recursive lock lets
    // it unprepare or resend the buffer from there.
    notify(handle, MOM_DONE, reinterpret_cast<DWORD_PTR>(header), 0);
    // A failed send still marks the buffer done and sends MOM_DONE; the return value alone reports
    // the failure.
    return sent ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, LPMIDIHDR header, UINT headerSize)
{
    std::lock_guard<std::recursive_mutex> guard(outLock());
    if (!findOut(handle))
        return MMSYSERR_INVALHANDLE;
    if (!validHeader(header, headerSize))
        return MMSYSERR_INVALPARAM;
    if (header->dwFlags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    header->dwFlags &= ~MHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutReset(HMIDIOUT handle)
{
    std::lock_guard<std::recursive_mutex> guard(outLock());
    if (!findOut(handle))
        return MMSYSERR_INVALHANDLE;
    // Sustain off and all notes off, on every channel.
    for (BYTE channel = 0; channel < 16; ++channel)
    {
        // Sustain is released first, so that a held pedal does not keep notes sounding after the
        // notes-off. Channel 2 gets B2 40 00, then B2 7B 00.
        const BYTE sustainOff[3] = {static_cast<BYTE>(0xB0 | channel), 64, 0};
        const BYTE notesOff[3] = {static_cast<BYTE>(0xB0 | channel), 123, 0};
        handle->port->send(sustainOff, 3);
        handle->port->send(notesOff, 3);
    }
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutClose(HMIDIOUT handle)
{
    std::lock_guard<std::recursive_mutex> guard(outLock());
    if (!findOut(handle))
        return MMSYSERR_INVALHANDLE;
    // Removed before MOM_CLOSE, so a callback that tries to use the handle gets
    // MMSYSERR_INVALHANDLE, while the struct itself lives until the callback returns.
    outTable().handles.erase(handle);
    notify(handle, MOM_CLOSE, 0, 0);
    delete handle;
    return MMSYSERR_NOERROR;
}

// Input: each open handle has a pipe that injected and looped-back bytes are
// written into, a second pipe that wakes its delivery thread to stop, and an
// optional byte source; the thread parses the bytes into messages.
struct HMIDIIN__
{
    eMidiInKind kind = eMidiInKind::eTest;
    MIDIINPROC callback = nullptr;
    DWORD_PTR instance = 0;
    std::unique_ptr<CMidiInSource> source;
    // -1 means no descriptor, which lets closePipe run on a handle whose pipes were only partly
    // made.
    int data[2] = {-1, -1};
    int wake[2] = {-1, -1};
    std::thread delivery;
    bool started = false;
    // Set by midiInStart before the thread is created, so the thread reads it without the lock.
    double startTime = 0.0;

    // Parser state, used by the delivery thread only.
    BYTE status = 0;
    BYTE bytes[2] = {0, 0};
    DWORD count = 0;
    bool inSysex = false;
};

namespace
{
// Guards the input handles' table and their started flags. Never held while
// a callback runs, so a callback may send to the loopback.
HandleTable<HMIDIIN, std::mutex>& inTable()
{
    static HandleTable<HMIDIIN, std::mutex> table;
    return table;
}

std::mutex& inLock()
{
    return inTable().lock;
}

// The caller must hold inLock while using the set.
std::set<HMIDIIN>& inHandles()
{
    return inTable().handles;
}

HMIDIIN findIn(HMIDIIN handle)
{
    return inTable().holds(handle) ? handle : nullptr;
}

void deliver(HMIDIIN handle, DWORD message)
{
    // Time since midiInStart: started at 10.0 s and now at 12.5 s gives 2500.
    DWORD milliseconds = static_cast<DWORD>((midiNow() - handle->startTime) * 1000.0);
    notify(handle, MIM_DATA, message, milliseconds);
}

// One byte of the stream: real-time bytes go alone, system exclusive is
// skipped (no input buffers are offered), running status is kept for
// channel messages.
void parseByte(HMIDIIN handle, BYTE byte)
{
    // Real-time bytes may fall between the bytes of another message, so they leave the parser
    // state untouched.
    if (byte >= 0xF8)
    {
        deliver(handle, byte);
        return;
    }
    if (byte >= 0x80)
    {
        // Any other status byte ends a system-exclusive block and drops a half-received message.
        // For 0xF0 and 0xF7 the length is 0, so no status is kept and following data bytes are
        // ignored.
        handle->inSysex = byte == 0xF0;
        handle->status = midiMessageLength(byte) ? byte : 0;
        handle->count = 0;
        if (midiMessageLength(byte) == 1)
        {
            deliver(handle, byte);
            handle->status = 0;
        }
        return;
    }
    if (handle->inSysex || !handle->status)
        return;
    handle->bytes[handle->count++] = byte;
    // The 1 counts the status byte. After 90 3C, 1 + 1 < 3 waits for more; after C0 05, 2 < 2 is
    // false and the message goes out.
    if (handle->count + 1 < midiMessageLength(handle->status))
        return;
    // Packed as midiOutShortMsg unpacks it: 90 3C 64 becomes 0x643C90.
    DWORD message = handle->status | (DWORD(handle->bytes[0]) << 8);
    if (handle->count == 2)
        message |= DWORD(handle->bytes[1]) << 16;
    deliver(handle, message);
    // The status stays for running status: after 90 3C 64, the bytes 3E 64 alone give 0x643E90.
    // System common messages do not carry over, so theirs is cleared.
    handle->count = 0;
    if (handle->status >= 0xF0)
        handle->status = 0;
}

// Reads what is waiting; false when the descriptor has ended.
bool readInto(HMIDIIN handle, int descriptor, CMidiInSource* source)
{
    BYTE bytes[256];
    long got = source ? source->read(bytes, sizeof(bytes)) : read(descriptor, bytes, sizeof(bytes));
    // Nothing waiting or an interrupted read is not an end, so the descriptor stays in use.
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return true;
    for (long i = 0; i < got; ++i)
        parseByte(handle, bytes[i]);
    return got > 0;
}

// Body of the delivery thread. It sleeps in poll without a timeout until stopDelivery writes to
// the wake pipe, and MIM_DATA callbacks run on this thread.
void deliveryLoop(HMIDIIN handle)
{
    // poll skips negative descriptors, so the third entry is idle for a handle without a source.
    pollfd fds[3] = {{handle->wake[0], POLLIN, 0}, {handle->data[0], POLLIN, 0}, {-1, POLLIN, 0}};
    if (handle->source)
        fds[2].fd = handle->source->descriptor();
    for (;;)
    {
        if (poll(fds, 3, -1) < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        // Checked first, so a stop takes effect before any more waiting data is read.
        if (fds[0].revents)
            return;
        if (fds[1].revents)
            readInto(handle, fds[1].fd, nullptr);
        // An ended source is taken out of the set; its descriptor could otherwise keep poll
        // returning at once.
        if (fds[2].revents && !readInto(handle, fds[2].fd, handle->source.get()))
            fds[2].fd = -1;
    }
}

bool makePipe(int ends[2])
{
    // Non-blocking, so a full pipe cannot hold up a sender and the drain loop in stopDelivery ends
    // once the pipe is empty.
    return pipe2(ends, O_NONBLOCK | O_CLOEXEC) == 0;
}

void closePipe(int ends[2])
{
    for (int i = 0; i < 2; ++i)
    {
        if (ends[i] >= 0)
            close(ends[i]);
        ends[i] = -1;
    }
}

// Ends delivery and waits for the thread; no callback runs afterwards.
void stopDelivery(HMIDIIN handle)
{
    {
        // Clearing the flag first stops midiDeliverTo from writing. The lock must be released
        // before the join, because a callback still running may need it to send to the loopback.
        std::lock_guard<std::mutex> guard(inLock());
        handle->started = false;
    }
    // Not started, or already stopped: there is no thread to wait for.
    if (!handle->delivery.joinable())
        return;
    const BYTE stop = 1;
    while (write(handle->wake[1], &stop, 1) < 0 && errno == EINTR)
    {
    }
    // Must not be reached from the handle's own callback on the delivery thread, as a thread
    // cannot join itself.
    handle->delivery.join();
    BYTE drained[16];
    // A stop byte left in the pipe would end the next delivery thread as soon as it started.
    while (read(handle->wake[0], drained, sizeof(drained)) > 0)
    {
    }
}

// The delivery thread must have been joined before this, since destroying a joinable std::thread
// ends the program.
void freeIn(HMIDIIN handle)
{
    closePipe(handle->data);
    closePipe(handle->wake);
    delete handle;
}
} // namespace

bool midiDeliverTo(eMidiInKind kind, const BYTE* bytes, DWORD length)
{
    // Held across the write so that midiInClose, which needs the lock to take the handle out,
    // cannot close the pipe meanwhile.
    std::lock_guard<std::mutex> guard(inLock());
    for (HMIDIIN handle : inHandles())
    {
        // Only the first started handle of the kind receives the bytes.
        if (handle->kind != kind || !handle->started)
            continue;
        // A full pipe drops the bytes rather than blocking the sender.
        return write(handle->data[1], bytes, length) == static_cast<ssize_t>(length);
    }
    return false;
}

MMRESULT midiInInject(const BYTE* bytes, DWORD length)
{
    if (!bytes || length == 0)
        return MMSYSERR_INVALPARAM;
    return midiDeliverTo(eMidiInKind::eTest, bytes, length) ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

MMRESULT midiInOpen(LPHMIDIIN handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags)
{
    MMRESULT result = startOpen(handle, flags, callback);
    if (result != MMSYSERR_NOERROR)
        return result;
    std::vector<MidiInDevice> devices = midiInDevices();
    if (deviceId >= devices.size())
        return MMSYSERR_BADDEVICEID;
    const MidiInDevice& device = devices[deviceId];
    {
        // Each input device serves one handle at a time, as on Windows.
        std::lock_guard<std::mutex> guard(inLock());
        // Sequencer inputs are exempt because several ports share that one kind, so an equal kind
        // does not mean the same device.
        for (HMIDIIN open : inHandles())
            if (open->kind == device.kind && device.kind != eMidiInKind::eSequencer)
                return MMSYSERR_ALLOCATED;
    }
    HMIDIIN opened = new HMIDIIN__;
    opened->kind = device.kind;
    setCallback(opened, flags, callback, instance);
    if (device.openSource)
        opened->source.reset(device.openSource());
    // A sequencer input is useless without its source and fails; the other kinds can work from the
    // data pipe alone.
    if (!makePipe(opened->data) || !makePipe(opened->wake) ||
        (device.kind == eMidiInKind::eSequencer && !opened->source))
    {
        freeIn(opened);
        return MMSYSERR_ERROR;
    }
    {
        std::lock_guard<std::mutex> guard(inLock());
        inHandles().insert(opened);
    }
    *handle = opened;
    // Sent after inLock is released, since that lock is not recursive and the callback may need
    // it.
    notify(opened, MIM_OPEN, 0, 0);
    return MMSYSERR_NOERROR;
}

MMRESULT midiInStart(HMIDIIN handle)
{
    std::lock_guard<std::mutex> guard(inLock());
    if (!findIn(handle))
        return MMSYSERR_INVALHANDLE;
    // Starting twice succeeds and keeps the first start time and thread.
    if (handle->started)
        return MMSYSERR_NOERROR;
    handle->startTime = midiNow();
    handle->started = true;
    handle->delivery = std::thread(deliveryLoop, handle);
    return MMSYSERR_NOERROR;
}

MMRESULT midiInStop(HMIDIIN handle)
{
    {
        std::lock_guard<std::mutex> guard(inLock());
        if (!findIn(handle))
            return MMSYSERR_INVALHANDLE;
    }
    // Called outside the lock, because stopDelivery takes inLock itself.
    stopDelivery(handle);
    return MMSYSERR_NOERROR;
}

MMRESULT midiInReset(HMIDIIN handle)
{
    // No input buffers are ever queued, so a reset is a stop.
    return midiInStop(handle);
}

MMRESULT midiInClose(HMIDIIN handle)
{
    {
        std::lock_guard<std::mutex> guard(inLock());
        if (!findIn(handle))
            return MMSYSERR_INVALHANDLE;
    }
    stopDelivery(handle);
    {
        std::lock_guard<std::mutex> guard(inLock());
        inHandles().erase(handle);
    }
    // By now the thread is joined and the handle is out of the table, so MIM_CLOSE is the last
    // message. The memory is freed only after the callback returns.
    notify(handle, MIM_CLOSE, 0, 0);
    freeIn(handle);
    return MMSYSERR_NOERROR;
}
