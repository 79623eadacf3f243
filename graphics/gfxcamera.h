// A view's camera: where it looks from and to, its field of view, roll and
// depth range.
#pragma once

#include "core/tavlib/mathutils.h"
#include "graphics/statetemplate.h"

// Points are the same when every coordinate is within 0.0001.
bool tavPointsNear(const tavPoint3f& a, const tavPoint3f& b);

template <>
inline bool tavStateEqual<tavPoint3f>(const tavPoint3f& a, const tavPoint3f& b)
{
    return tavPointsNear(a, b);
}

class CTAVCamera
{
public:
    // Eye (0, 0, -10) towards (0, 0, 10), 60 degrees, roll pi, depth 2 to 4000.
    CTAVCamera();
    CTAVCamera(const tavPoint3f& eye, const tavPoint3f& target);

    void reset();
    // (sin roll, -cos roll, 0) from the engine's sine table.
    tavPoint3f getUpVector() const;
    // Field of view, roll and depth range exactly; eye and target nearly.
    bool isEqual(const CTAVCamera& other) const;

    tavPoint3f eye;
    tavPoint3f target;
    // Degrees.
    tFLOAT32 fov;
    // Radians.
    tFLOAT32 roll;
    tFLOAT32 zNear;
    tFLOAT32 zFar;
};

template <>
inline bool tavStateEqual<CTAVCamera>(const CTAVCamera& a, const CTAVCamera& b)
{
    return a.isEqual(b);
}
