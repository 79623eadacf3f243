// Small numeric helpers: minimum, maximum and clamp, float helpers, integer
// rectangles, 2D and 3D points and the engine's sine table.
#pragma once

#include "core/tavlib/types.h"

template <typename T>
T tavMin(const T& a, const T& b)
{
    return b <= a ? b : a;
}

template <typename T>
T tavMax(const T& a, const T& b)
{
    return b >= a ? b : a;
}

template <typename T>
T tavClamp(const T& value, const T& lo, const T& hi)
{
    if (value < lo)
        return lo;
    if (value > hi)
        return hi;
    return value;
}

inline tFLOAT32 tavAbs(tFLOAT32 v)
{
    return v < 0.0f ? -v : v;
}

// 1 when a and b are at least epsilon apart.
tINT32 tavFloatDiffers(tFLOAT32 a, tFLOAT32 b, tFLOAT32 epsilon);

// Maps value from the input range (either order) onto the output range; the
// value is clamped to the input range first.
tFLOAT32 tavMapRange(tFLOAT32 value, tFLOAT32 inFrom, tFLOAT32 inTo, tFLOAT32 outFrom, tFLOAT32 outTo);

// Sine and cosine through the 1024-entry table (about 0.006 radians apart).
tFLOAT32 tavTableSin(tFLOAT32 angle);
tFLOAT32 tavTableCos(tFLOAT32 angle);
// Table entry i is sin(2 pi i / 1024) to six decimal places.
tFLOAT32 tavSineTableEntry(tINT32 index);

// The smallest power of two not below the value; 1 for 0 and 1.
tUINT32 tavNextPowerOfTwo(tUINT32 value);

struct tavPoint2i
{
    tINT32 x = 0;
    tINT32 y = 0;
};

struct tavPoint2f
{
    tFLOAT32 x = 0.0f;
    tFLOAT32 y = 0.0f;
};

struct tavPoint3f
{
    tFLOAT32 x = 0.0f;
    tFLOAT32 y = 0.0f;
    tFLOAT32 z = 0.0f;

    // A zero vector stays zero.
    void normalise();
    tFLOAT32 distanceSquared(const tavPoint3f& other) const;
    tFLOAT32 distance(const tavPoint3f& other) const;
    // This point moved by t of the way to other, per component.
    tavPoint3f lerp(const tavPoint3f& other, tFLOAT32 t) const;
};

// Rotates point about centre by angle, in place.
void tavRotateAround(tavPoint2f& point, const tavPoint2f& centre, tFLOAT32 angle);

// Half-open: (x, y) is inside when left <= x < right and top <= y < bottom.
struct tavRect
{
    tINT32 left = 0;
    tINT32 right = 0;
    tINT32 top = 0;
    tINT32 bottom = 0;

    tINT32 isInside(tINT32 x, tINT32 y) const;
    // 1 when all four corners of other are inside.
    tINT32 contains(const tavRect& other) const;
    // 1 when some but not all four corners of other are inside.
    tINT32 straddles(const tavRect& other) const;
    // Moves this rectangle by delta and copies the result to out.
    void translate(tavRect& out, const tavPoint2i& delta);

private:
    tINT32 cornersInside(const tavRect& other) const;
};
