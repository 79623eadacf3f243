// The checked memory primitives: every destination passes the memory watch
// first, so a null destination halts.
#pragma once

#include "core/tavlib/types.h"

#include <cstddef>

// Overlapping ranges are logged and then moved correctly.
void* tavMemcpy(void* dst, const void* src, size_t n);
void* tavMemmove(void* dst, const void* src, size_t n);
// Fills with the low byte of value.
void* tavMemset(void* dst, tINT32 value, size_t n);
void tavMemswap(void* a, void* b, size_t n);

// The count of outstanding locks a surface holds.
class tavLockCounter
{
public:
    tINT32 lock();
    // 1 when the last lock has gone.
    tINT32 unlock();
    tINT32 getCount() const { return m_iCount; }

private:
    tINT32 m_iCount = 0;
};
