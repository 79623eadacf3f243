/*
 * Trigonometry here trades accuracy for speed: angles are turned into indices of a 1024-entry sine
 * table, and cosine reads the same table a quarter turn on. Rotation of 2D points builds on those
 * lookups, so its results move in table steps. The rest is plain arithmetic on values, points and
 * half-open integer rectangles, where the containment tests come down to counting corners. The
 * only shared state is the table, which is read-only once built.
 */
#include "core/tavlib/mathutils.h"

#include <cmath>

namespace
{
// Must stay a power of two: the mask below wraps indices with a bitwise AND.
const tINT32 kSineTableSize = 1024;
const tINT32 kSineTableMask = kSineTableSize - 1;
const tINT32 kQuarterTurn = kSineTableSize / 4;
// 1024 / (2 pi) in single precision.
const tFLOAT32 kSineIndexFactor = 162.9746551513672f;
const tFLOAT32 kHalfPi = 1.5707963705062866f;

struct SineTable
{
    tFLOAT32 entries[kSineTableSize];

    SineTable()
    {
        for (tINT32 i = 0; i < kSineTableSize; ++i)
        {
            double value = std::sin(2.0 * M_PI * i / kSineTableSize);
            entries[i] = static_cast<tFLOAT32>(std::round(value * 1e6) / 1e6);
        }
    }
};

const SineTable& sineTable()
{
    // Built on the first call; C++ runs this initialisation once even when several threads arrive
    // together.
    static const SineTable table;
    return table;
}

// truncate(product) AND 1023, also for products beyond the int range (the
// remainder keeps the low bits, floats that large being whole numbers).
tINT32 tableIndex(tFLOAT32 product)
{
    if (!std::isfinite(product))
        return 0;
    // The AND wraps negative remainders to the end of the table: -1 becomes 1023, and -256 becomes
    // 768.
    return static_cast<tINT32>(std::fmod(product, static_cast<tFLOAT32>(kSineTableSize))) & kSineTableMask;
}
} // namespace

tINT32 tavFloatDiffers(tFLOAT32 a, tFLOAT32 b, tFLOAT32 epsilon)
{
    return tavAbs(a - b) >= epsilon ? 1 : 0;
}

tFLOAT32 tavMapRange(tFLOAT32 value, tFLOAT32 inFrom, tFLOAT32 inTo, tFLOAT32 outFrom, tFLOAT32 outTo)
{
    // An empty input range has no slope: everything maps to its start.
    if (inFrom == inTo)
        return outFrom;
    // A reversed range works because both differences below change sign: 2 mapped from 10..0 onto
    // 0..100 gives 100 * (2 - 10) / (0 - 10) = 80.
    tFLOAT32 v = tavClamp(value, tavMin(inFrom, inTo), tavMax(inFrom, inTo));
    return outFrom + (outTo - outFrom) * (v - inFrom) / (inTo - inFrom);
}

tFLOAT32 tavSineTableEntry(tINT32 index)
{
    return sineTable().entries[index & kSineTableMask];
}

tFLOAT32 tavTableSin(tFLOAT32 angle)
{
    return tavSineTableEntry(tableIndex(angle * kSineIndexFactor));
}

tFLOAT32 tavTableCos(tFLOAT32 angle)
{
    // Uses cos(a) = sin(a + a quarter turn). Angle 0 reads entry 256, which is 1; a product of
    // -256 becomes index 768, and 256 - 768 = -512 is wrapped to entry 512 by the lookup, which is
    // 0.
    return tavSineTableEntry(kQuarterTurn - tableIndex(-angle * kSineIndexFactor));
}

void tavPoint3f::normalise()
{
    tFLOAT32 length = std::sqrt(x * x + y * y + z * z);
    if (length == 0.0f)
        return;
    tFLOAT32 scale = 1.0f / length;
    x *= scale;
    y *= scale;
    z *= scale;
}

tFLOAT32 tavPoint3f::distanceSquared(const tavPoint3f& other) const
{
    tFLOAT32 dx = x - other.x;
    tFLOAT32 dy = y - other.y;
    tFLOAT32 dz = z - other.z;
    return dx * dx + dy * dy + dz * dz;
}

tFLOAT32 tavPoint3f::distance(const tavPoint3f& other) const
{
    return std::sqrt(distanceSquared(other));
}

tavPoint3f tavPoint3f::lerp(const tavPoint3f& other, tFLOAT32 t) const
{
    return tavPoint3f{x + (other.x - x) * t, y + (other.y - y) * t, z + (other.z - z) * t};
}

void tavRotateAround(tavPoint2f& point, const tavPoint2f& centre, tFLOAT32 angle)
{
    // Leaving early keeps the point exact; the table lookup would shift it slightly.
    if (angle == 0.0f)
        return;
    tFLOAT32 dx = point.x - centre.x;
    tFLOAT32 dy = point.y - centre.y;
    tFLOAT32 radius = std::sqrt(dx * dx + dy * dy);
    // atan2(dx, dy) less a quarter turn is the negated usual angle, matching the subtraction for y
    // below. The offset (1, 0) turned by a quarter ends at (0, -1).
    tFLOAT32 a = std::atan2(dx, dy) - kHalfPi + angle;
    point.x = centre.x + radius * tavTableCos(a);
    point.y = centre.y - radius * tavTableSin(a);
}

tINT32 tavRect::isInside(tINT32 x, tINT32 y) const
{
    return (left <= x && x < right && top <= y && y < bottom) ? 1 : 0;
}

tINT32 tavRect::cornersInside(const tavRect& other) const
{
    // As the right and bottom edges are exclusive, other's right and bottom must lie strictly
    // below this rectangle's for its far corners to count.
    return isInside(other.left, other.top) + isInside(other.right, other.top) +
           isInside(other.left, other.bottom) + isInside(other.right, other.bottom);
}

tINT32 tavRect::contains(const tavRect& other) const
{
    return cornersInside(other) == 4 ? 1 : 0;
}

tINT32 tavRect::straddles(const tavRect& other) const
{
    tINT32 inside = cornersInside(other);
    return (inside > 0 && inside < 4) ? 1 : 0;
}

void tavRect::translate(tavRect& out, const tavPoint2i& delta)
{
    left += delta.x;
    right += delta.x;
    top += delta.y;
    bottom += delta.y;
    out = *this;
}

tUINT32 tavNextPowerOfTwo(tUINT32 value)
{
    tUINT32 power = 1;
    // Stops at the top bit, since another shift would give 0 and the loop would not end; larger
    // values therefore return 0x80000000. For 5 the steps are 1, 2, 4, 8.
    while (power < value && power < 0x80000000u)
        power <<= 1;
    return power;
}
