/*
 * Every draw advances one global state of four words and scales the 32-bit result to a fraction,
 * from which the float, integer and range draws are derived. Because they share that state, the
 * sequence depends on the order of all calls, and reseeding with the same four words repeats it.
 * The unique list adds a search on top that resolves collisions.
 */
#include "core/tavlib/random.h"

#include "core/helpers/tavlog.h"

namespace
{
struct KissState
{
    tUINT32 z;
    tUINT32 w;
    tUINT32 jsr;
    tUINT32 jcong;
};

KissState g_State = {362436069u, 521288629u, 123456789u, 380116160u};

// The single-precision value nearest 2.328306e-10, widened.
const double kScale = static_cast<double>(2.328306e-10f);

tUINT32 kissStep()
{
    KissState& s = g_State;
    // Multiply with carry: the low 16 bits are the value, the high 16 bits the carry added to the
    // next product.
    s.z = 36969u * (s.z & 0xFFFFu) + (s.z >> 16);
    s.w = 18000u * (s.w & 0xFFFFu) + (s.w >> 16);
    tUINT32 mwc = (s.z << 16) + (s.w & 0xFFFFu);
    s.jcong = 69069u * s.jcong + 1234567u;
    // These xor-shifts map zero to zero, so a jsr seeded with 0 stays 0 and adds nothing to the
    // result.
    s.jsr ^= s.jsr << 17;
    s.jsr ^= s.jsr >> 13;
    s.jsr ^= s.jsr << 5;
    return (mwc ^ s.jcong) + s.jsr;
}

double drawUnit()
{
    // The scale is slightly under 1 / 2^32, so even the largest step gives about 0.9999998 and
    // stays below 1 after narrowing to float.
    return kissStep() * kScale;
}
} // namespace

void tavRandomSeed(tUINT32 z, tUINT32 w, tUINT32 jsr, tUINT32 jcong)
{
    g_State = {z, w, jsr, jcong};
}

tFLOAT32 tavRandomFloat()
{
    return static_cast<tFLOAT32>(drawUnit());
}

tINT32 tavRandomInt(tINT32 n)
{
    return static_cast<tINT32>(drawUnit() * n);
}

tINT32 tavRandomRange(tINT32 from, tINT32 to)
{
    // Widened before subtracting, as to - from can exceed the 32-bit range.
    return static_cast<tINT32>(drawUnit() * (static_cast<double>(to) - from) + from);
}

void tavRandomUniqueList(tINT32* pList, tINT32 listSize, tINT32 from, tINT32 to)
{
    TAV_ASSERT(pList);
    const tINT64 rangeSize = static_cast<tINT64>(to) - from + 1;
    TAV_ASSERT(listSize <= rangeSize && "The list cannot hold more distinct values than the range has");

    for (tINT32 i = 0; i < listSize; ++i)
        pList[i] = from - 1;
    for (tINT32 i = 0; i < listSize; ++i)
    {
        tINT32 value = tavRandomRange(from, to);
        // A taken value steps on to the next one of the range, and the scan
        // starts again.
        for (tINT32 j = 0; j < i; ++j)
        {
            if (pList[j] == value)
            {
                // Wraps from the end of the range to its start: in 1..3 a taken 3 becomes 1 + (3 -
                // 1 + 1) % 3 = 1. A free value exists because fewer than rangeSize are taken.
                value = static_cast<tINT32>(from + (static_cast<tINT64>(value) - from + 1) % rangeSize);
                // The loop's increment brings this back to 0, so the new value is checked against
                // all earlier entries.
                j = -1;
            }
        }
        pList[i] = value;
    }
}
