// The engine's mutex. Mutexes are recursive: the owner may lock again.
#pragma once

#include "core/tavlib/types.h"

// The caller's location for lock; it names the place in reports.
#define TAV_MUTEX_CAPTURE __FILE__, __LINE__

class CMutex
{
public:
    virtual ~CMutex() {}
    virtual void lock(const char* file = "Unnamed file (suggest using TAV_MUTEX_CAPTURE)", tINT32 line = 0) = 0;
    // Whether some thread holds the mutex.
    virtual tINT32 isLocked() = 0;
    virtual void unlock() = 0;
    virtual void close() = 0;
};

// A new, unlocked mutex of the running platform.
CMutex* tavCreateMutex();
