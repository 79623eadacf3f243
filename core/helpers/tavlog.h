// The engine's log: a level filter, three formatting functions, the halt and
// the one output hook through which every finished text leaves the system.
#pragma once

#include "core/tavlib/types.h"

typedef tINT32 tLogLevel;

enum
{
    eLogInfo = 1,
    eLogMsg = 2,
    eLogWarn = 3,
    eLogError = 4,
    eLogFatal = 5
};

// Size of each formatting buffer, terminator included.
#define TAV_LOG_BUFFER_SIZE 20480

class CTAVLog
{
public:
    // The minimum level is kept clamped to 0..6.
    explicit CTAVLog(tINT32 minimumLevel);
    tINT32 getMinimumLevel() const { return m_iMinimumLevel; }

private:
    tINT32 m_iMinimumLevel;
};

typedef void (*tavOutputHook)(const char* text);

CTAVLog* tavLogGet();

tINT32 tavLog(CTAVLog* log, tLogLevel level, const char* file, tINT32 line, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
tINT32 tavMessage(CTAVLog* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void tavFatal(CTAVLog* log, const char* format, ...) __attribute__((format(printf, 2, 3)));
[[noreturn]] void tavHalt();

void tavOutput(const char* text);
void tavSetOutputHook(tavOutputHook hook);
void tavDebugBreak();

// Logs with the calling source file and line.
#define TAV_LOG(level, ...) tavLog(tavLogGet(), (level), __FILE__, __LINE__, __VA_ARGS__)

// A failed condition is logged as an error with its source text, then halts.
#define TAV_ASSERT(condition)                                                   \
    do                                                                          \
    {                                                                           \
        if (!(condition))                                                       \
        {                                                                       \
            if (tavLog(tavLogGet(), eLogError, __FILE__, __LINE__, "%s", #condition)) \
                tavHalt();                                                      \
        }                                                                       \
    } while (0)
