// The engine's matrices. Points are row vectors transformed as p x M.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"

// A 4x3 affine transform: entries 0 to 8 are the 3x3 linear part row by row,
// entries 9 to 11 the translation row.
struct tavMatrix43
{
    tFLOAT32 m[12];

    // The identity.
    tavMatrix43();

    void setIdentity();
    // Rotations replace the 3x3 part and keep the translation; sine and
    // cosine come from the engine's table.
    void setRotationX(tFLOAT32 angle);
    void setRotationY(tFLOAT32 angle);
    void setRotationZ(tFLOAT32 angle);
    // The axis must be of unit length.
    void setRotationAxis(tFLOAT32 angle, tFLOAT32 x, tFLOAT32 y, tFLOAT32 z);

    tavPoint3f getTranslation() const;
    void setTranslation(const tavPoint3f& position);

    // Writes the transform that undoes this one to out; 0 (out unchanged)
    // when the 3x3 part is singular.
    tINT32 invert(tavMatrix43& out) const;
    tavMatrix43& getInverse(tavMatrix43& out) const;

private:
    void setLinear(tFLOAT32 m0, tFLOAT32 m1, tFLOAT32 m2, tFLOAT32 m3, tFLOAT32 m4, tFLOAT32 m5,
                   tFLOAT32 m6, tFLOAT32 m7, tFLOAT32 m8);
};

// A 4x4 matrix, sixteen entries row by row.
struct tavMatrix44
{
    tFLOAT32 m[16];

    // All zero.
    tavMatrix44();
    tavMatrix44(const tFLOAT32 (&row0)[4], const tFLOAT32 (&row1)[4], const tFLOAT32 (&row2)[4],
                const tFLOAT32 (&row3)[4]);

    tFLOAT32 at(tINT32 row, tINT32 column) const { return m[row * 4 + column]; }
    // out = this x other; out may be this or other.
    void multiply(tavMatrix44& out, const tavMatrix44& other) const;
};
