/*
 * Stores a view's look-at parameters with defaults, turns the roll into an up vector and compares
 * cameras, near-equal points counting as the same.
 */
#include "graphics/gfxcamera.h"

namespace
{
const tFLOAT32 kPointTolerance = 0.0001f;
const tINT32 kSineTableSize = 1024;
const tFLOAT32 kTwoPi = 2.0f * 3.1415927f;
} // namespace

bool tavPointsNear(const tavPoint3f& a, const tavPoint3f& b)
{
    return tavAbs(a.x - b.x) < kPointTolerance && tavAbs(a.y - b.y) < kPointTolerance &&
           tavAbs(a.z - b.z) < kPointTolerance;
}

CTAVCamera::CTAVCamera()
{
    reset();
}

CTAVCamera::CTAVCamera(const tavPoint3f& eyePoint, const tavPoint3f& targetPoint)
{
    // reset runs first, as it would overwrite eye and target.
    reset();
    eye = eyePoint;
    target = targetPoint;
}

void CTAVCamera::reset()
{
    eye = {0.0f, 0.0f, -10.0f};
    target = {0.0f, 0.0f, 10.0f};
    fov = 60.0f;
    roll = 3.1415927f;
    zNear = 2.0f;
    zFar = 4000.0f;
}

tavPoint3f CTAVCamera::getUpVector() const
{
    // The mask wraps negative and multiple turns into 0 to 1023. For roll pi the step is 512 and
    // the cosine, 256 steps on, is entry 768, so up is about (0, 1, 0).
    tINT32 index = static_cast<tINT32>(roll * kSineTableSize / kTwoPi) & (kSineTableSize - 1);
    tavPoint3f up;
    up.x = tavSineTableEntry(index);
    up.y = -tavSineTableEntry((index + kSineTableSize / 4) & (kSineTableSize - 1));
    up.z = 0.0f;
    return up;
}

bool CTAVCamera::isEqual(const CTAVCamera& other) const
{
    return fov == other.fov && roll == other.roll && zNear == other.zNear && zFar == other.zFar &&
           tavPointsNear(eye, other.eye) && tavPointsNear(target, other.target);
}
