/*
 * Wraps the C memory functions with a call to the memory watch before they write, and adds a byte
 * swap and a lock counter. tavMemcpy() hands overlapping ranges to tavMemmove(), which makes the
 * watch call itself.
 */
#include "core/memory/memory.h"

#include "core/helpers/memwatch.h"
#include "core/helpers/tavlog.h"

#include <cstring>

namespace
{
bool rangesOverlap(const void* dst, const void* src, size_t n)
{
    const tUINTPTR d = reinterpret_cast<tUINTPTR>(dst);
    const tUINTPTR s = reinterpret_cast<tUINTPTR>(src);
    // The strict comparisons let touching ranges pass: source 96 and destination 100 overlap for 8
    // bytes but not for 4. Equal addresses give false and are handled by the caller.
    return (s < d && s + n > d) || (d < s && d + n > s);
}
} // namespace

void* tavMemcpy(void* dst, const void* src, size_t n)
{
    if (rangesOverlap(dst, src, n))
    {
        TAV_LOG(eLogWarn, "tavMemcpy overlaps! We should use tavMemmove");
        return tavMemmove(dst, src, n);
    }
    // A zero count still reaches the watch but skips memcpy, as does copying a range onto itself.
    tavMemWatchCheck(dst, n);
    if (n > 0 && dst != src)
        memcpy(dst, src, n);
    return dst;
}

void* tavMemmove(void* dst, const void* src, size_t n)
{
    tavMemWatchCheck(dst, n);
    if (n > 0)
        memmove(dst, src, n);
    return dst;
}

void* tavMemset(void* dst, tINT32 value, size_t n)
{
    tavMemWatchCheck(dst, n);
    if (n > 0)
        memset(dst, value & 0xFF, n);
    return dst;
}

void tavMemswap(void* a, void* b, size_t n)
{
    tUINT8* left = static_cast<tUINT8*>(a);
    tUINT8* right = static_cast<tUINT8*>(b);
    for (size_t i = 0; i < n; ++i)
    {
        tUINT8 byte = left[i];
        left[i] = right[i];
        right[i] = byte;
    }
}

tINT32 tavLockCounter::lock()
{
    ++m_iCount;
    return 1;
}

tINT32 tavLockCounter::unlock()
{
    --m_iCount;
    // After two locks, the first unlock returns 0 and the second returns 1.
    return m_iCount == 0 ? 1 : 0;
}
