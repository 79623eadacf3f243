/*
 * Formats texts into static buffers and sends them to a single output hook; with no hook set they
 * are dropped. Each formatting function holds the lock from before it writes its buffer until the
 * hook returns, so no other thread can change the text meanwhile. Fatal texts end in tavHalt(),
 * which does not return.
 */
#include "core/helpers/tavlog.h"

#include "windows.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace
{
const char* const kLevelNames[7] = {"", "Info", "Msg", "Warn", "Error", "Fatal", ""};
const char* const kHaltDashes = "-----------------------------------";
const char* const kHaltMessage = "-  The processor has been halted  -";
const int kHaltExitStatus = 3;

CTAVLog* g_pLog = nullptr;
tavOutputHook g_pOutputHook = nullptr;

// One buffer per kind of text, so a hook may send a message while it handles a log line. A nested
// call of the same kind overwrites the text the hook was given.
char g_LogBuffer[TAV_LOG_BUFFER_SIZE];
char g_MessageBuffer[TAV_LOG_BUFFER_SIZE];
char g_FatalBuffer[TAV_LOG_BUFFER_SIZE];

// Audio and MIDI threads log too: one lock keeps each text whole and the
// static buffers unshared. Recursive, because a hook or halt may log again.
std::recursive_mutex& logLock()
{
    static std::recursive_mutex lock;
    return lock;
}

tINT32 clampLevel(tINT32 level, tINT32 low, tINT32 high)
{
    return level < low ? low : (level > high ? high : level);
}

void formatInto(char* buffer, size_t size, const char* format, va_list args)
{
    if (size == 0)
        return;
    int written = vsnprintf(buffer, size, format, args);
    if (written < 0)
        buffer[0] = '\0';
}
} // namespace

CTAVLog::CTAVLog(tINT32 minimumLevel) : m_iMinimumLevel(clampLevel(minimumLevel, 0, 6)) {}

CTAVLog* tavLogGet()
{
    std::lock_guard<std::recursive_mutex> guard(logLock());
    if (!g_pLog)
        g_pLog = new CTAVLog(0);
    return g_pLog;
}

tINT32 tavLog(CTAVLog* log, tLogLevel level, const char* file, tINT32 line, const char* format, ...)
{
    // Filtered calls return before taking the lock, and also before the halt test below. Without a
    // log nothing is filtered by level.
    if (!format || (log && level < log->getMinimumLevel()))
        return 0;

    std::lock_guard<std::recursive_mutex> guard(logLock());
    // Clamping keeps the index on the named entries: level 0 prints as Info, level 9 as Fatal.
    const char* levelName = kLevelNames[clampLevel(level, 1, 5)];
    int prefix = snprintf(g_LogBuffer, sizeof(g_LogBuffer), "%s(%d): %s : ", file ? file : "", line, levelName);
    if (prefix < 0)
        prefix = 0;
    // snprintf returns the length it wanted, not what it wrote. If a 512-byte buffer were asked
    // for 600 characters, used would be 511, leaving room for just the terminator.
    size_t used = static_cast<size_t>(prefix) < sizeof(g_LogBuffer) ? static_cast<size_t>(prefix) : sizeof(g_LogBuffer) - 1;

    va_list args;
    va_start(args, format);
    formatInto(g_LogBuffer + used, sizeof(g_LogBuffer) - used, format, args);
    va_end(args);

    tavOutput(g_LogBuffer);
    if (level == eLogFatal)
        tavHalt();
    return 1;
}

tINT32 tavMessage(CTAVLog* log, const char* format, ...)
{
    if (!format)
        return 0;
    std::lock_guard<std::recursive_mutex> guard(logLock());
    va_list args;
    va_start(args, format);
    formatInto(g_MessageBuffer, sizeof(g_MessageBuffer), format, args);
    va_end(args);
    tavOutput(g_MessageBuffer);
    return 1;
}

void tavFatal(CTAVLog* log, const char* format, ...)
{
    std::lock_guard<std::recursive_mutex> guard(logLock());
    va_list args;
    va_start(args, format);
    // A null format still halts, with an empty text.
    formatInto(g_FatalBuffer, sizeof(g_FatalBuffer), format ? format : "", args);
    va_end(args);
    tavOutput(g_FatalBuffer);
    tavHalt();
}

void tavHalt()
{
    // The lock is held until the process ends, so no other thread writes
    // after the banner.
    logLock().lock();
    tavOutput(kHaltDashes);
    tavOutput(kHaltMessage);
    tavOutput(kHaltDashes);
    // _Exit need not flush the streams, so it is done by hand.
    fflush(stdout);
    fflush(stderr);
    // No destructors: other threads may still be running.
    std::_Exit(kHaltExitStatus);
}

void tavOutput(const char* text)
{
    std::lock_guard<std::recursive_mutex> guard(logLock());
    if (g_pOutputHook && text)
        g_pOutputHook(text);
}

void tavSetOutputHook(tavOutputHook hook)
{
    // Since the hook runs under this lock, no other thread is still inside the old hook once this
    // returns.
    std::lock_guard<std::recursive_mutex> guard(logLock());
    g_pOutputHook = hook;
}

void tavDebugBreak()
{
    // Without a debugger attached, the breakpoint exception would normally end the process.
    if (IsDebuggerPresent())
        DebugBreak();
}
