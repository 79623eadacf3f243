// The virtual test devices: the recorder, the loopback's output half and the
// FIFO or file that feeds the test input.
#include "midi_devices.h"
#include "windows.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::mutex& recordLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& recorded()
{
    static std::vector<std::string> messages;
    return messages;
}

std::string toHex(const BYTE* bytes, DWORD length)
{
    std::string text;
    char digits[4];
    for (DWORD i = 0; i < length; ++i)
    {
        snprintf(digits, sizeof(digits), i ? " %02X" : "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

class CRecorderPort : public CMidiOutPort
{
public:
    explicit CRecorderPort(FILE* log) : m_pLog(log) {}
    ~CRecorderPort() override { fclose(m_pLog); }

    bool send(const BYTE* bytes, DWORD length) override
    {
        std::string text = toHex(bytes, length);
        std::lock_guard<std::mutex> guard(recordLock());
        recorded().push_back(text);
        // Flushed at once, so a reader sees every line while the program runs.
        bool written = fprintf(m_pLog, "%.6f %s\r\n", midiNow(), text.c_str()) > 0;
        return fflush(m_pLog) == 0 && written;
    }

private:
    FILE* m_pLog;
};

class CLoopbackPort : public CMidiOutPort
{
public:
    // Nobody listening is no failure: the bytes are on the wire.
    bool send(const BYTE* bytes, DWORD length) override
    {
        midiDeliverTo(eMidiInKind::eLoopback, bytes, length);
        return true;
    }
};

class CFileSource : public CMidiInSource
{
public:
    explicit CFileSource(int descriptor) : m_iDescriptor(descriptor) {}
    ~CFileSource() override { close(m_iDescriptor); }
    int descriptor() override { return m_iDescriptor; }
    long read(BYTE* bytes, DWORD capacity) override { return ::read(m_iDescriptor, bytes, capacity); }

private:
    int m_iDescriptor;
};
} // namespace

CMidiOutPort* midiRecorderOpen(const char* logPath)
{
    FILE* log = fopen(logPath, "ab");
    if (!log)
    {
        OutputDebugStringA("MIDI recorder: the log file cannot be opened\n");
        return nullptr;
    }
    return new CRecorderPort(log);
}

CMidiOutPort* midiLoopbackOutOpen()
{
    return new CLoopbackPort;
}

CMidiInSource* midiFileSourceOpen(const char* path)
{
    struct stat info;
    if (stat(path, &info) != 0 || !(S_ISFIFO(info.st_mode) || S_ISREG(info.st_mode)))
        return nullptr;
    // A FIFO opened for writing too never reads as ended when its writers go.
    int flags = (S_ISFIFO(info.st_mode) ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC;
    int descriptor = open(path, flags);
    return descriptor < 0 ? nullptr : new CFileSource(descriptor);
}

std::vector<std::string> midiRecordedMessages()
{
    std::lock_guard<std::mutex> guard(recordLock());
    return recorded();
}

void midiClearRecordedMessages()
{
    std::lock_guard<std::mutex> guard(recordLock());
    recorded().clear();
}
