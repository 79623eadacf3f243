/*
 * Builds, inverts and multiplies transforms for row vectors, so each row of the linear part is the
 * image of one axis. Rotations go through the sine table and one common setter that leaves the
 * translation alone. Inversion and multiplication compute into a local matrix and copy it out
 * last, which lets the output be one of the inputs.
 */
#include "core/tavlib/matrix.h"

#include <cstring>

tavMatrix43::tavMatrix43()
{
    setIdentity();
}

void tavMatrix43::setIdentity()
{
    setLinear(1, 0, 0, 0, 1, 0, 0, 0, 1);
    setTranslation(tavPoint3f());
}

void tavMatrix43::setLinear(tFLOAT32 m0, tFLOAT32 m1, tFLOAT32 m2, tFLOAT32 m3, tFLOAT32 m4, tFLOAT32 m5,
                            tFLOAT32 m6, tFLOAT32 m7, tFLOAT32 m8)
{
    m[0] = m0;
    m[1] = m1;
    m[2] = m2;
    m[3] = m3;
    m[4] = m4;
    m[5] = m5;
    m[6] = m6;
    m[7] = m7;
    m[8] = m8;
}

void tavMatrix43::setRotationX(tFLOAT32 angle)
{
    tFLOAT32 s = tavTableSin(angle);
    tFLOAT32 c = tavTableCos(angle);
    // The y axis becomes (0, c, s), so a positive angle turns +y towards +z.
    setLinear(1, 0, 0, 0, c, s, 0, -s, c);
}

void tavMatrix43::setRotationY(tFLOAT32 angle)
{
    tFLOAT32 s = tavTableSin(angle);
    tFLOAT32 c = tavTableCos(angle);
    // Here a positive angle turns +z towards +x, hence the signs opposite to the other two.
    setLinear(c, 0, -s, 0, 1, 0, s, 0, c);
}

void tavMatrix43::setRotationZ(tFLOAT32 angle)
{
    tFLOAT32 s = tavTableSin(angle);
    tFLOAT32 c = tavTableCos(angle);
    // A positive angle turns +x towards +y.
    setLinear(c, s, 0, -s, c, 0, 0, 0, 1);
}

void tavMatrix43::setRotationAxis(tFLOAT32 angle, tFLOAT32 x, tFLOAT32 y, tFLOAT32 z)
{
    tFLOAT32 s = tavTableSin(angle);
    tFLOAT32 c = tavTableCos(angle);
    tFLOAT32 t = 1.0f - c;
    // The axis-angle rotation formula, laid out for row vectors. With the axis (0, 0, 1) it
    // reduces to the matrix of setRotationZ: c, s, 0, -s, c, 0, 0, 0, 1.
    setLinear(x * x + (1.0f - x * x) * c, x * y * t + z * s, x * z * t - y * s,
              x * y * t - z * s, y * y + (1.0f - y * y) * c, y * z * t + x * s,
              x * z * t + y * s, y * z * t - x * s, z * z + (1.0f - z * z) * c);
}

tavPoint3f tavMatrix43::getTranslation() const
{
    tavPoint3f position;
    position.x = m[9];
    position.y = m[10];
    position.z = m[11];
    return position;
}

void tavMatrix43::setTranslation(const tavPoint3f& position)
{
    m[9] = position.x;
    m[10] = position.y;
    m[11] = position.z;
}

tINT32 tavMatrix43::invert(tavMatrix43& out) const
{
    // Cofactors of the first column give the determinant.
    tFLOAT32 c0 = m[4] * m[8] - m[5] * m[7];
    tFLOAT32 c3 = m[5] * m[6] - m[3] * m[8];
    tFLOAT32 c6 = m[3] * m[7] - m[4] * m[6];
    tFLOAT32 det = m[0] * c0 + m[1] * c3 + m[2] * c6;
    // Only a determinant of exactly zero is refused; a tiny one goes on and gives very large
    // entries.
    if (det == 0.0f)
        return 0;

    tFLOAT32 inv = 1.0f / det;
    // Kept apart from out because the entries of this matrix are still read below, and out may be
    // this matrix.
    tavMatrix43 result;
    result.setLinear(c0 * inv, (m[2] * m[7] - m[1] * m[8]) * inv, (m[1] * m[5] - m[2] * m[4]) * inv,
                     c3 * inv, (m[0] * m[8] - m[2] * m[6]) * inv, (m[2] * m[3] - m[0] * m[5]) * inv,
                     c6 * inv, (m[1] * m[6] - m[0] * m[7]) * inv, (m[0] * m[4] - m[1] * m[3]) * inv);
    // Translation: -(T x R^-1).
    for (tINT32 column = 0; column < 3; ++column)
    {
        // Undoing p x R + T needs (p - T) x R^-1, so the translation goes through the inverted
        // linear part, which must be set by now. A scale of 2 with translation 4 on x inverts to a
        // scale of 0.5 and a translation of -(4 * 0.5) = -2.
        result.m[9 + column] = -(m[9] * result.m[column] + m[10] * result.m[3 + column] +
                                 m[11] * result.m[6 + column]);
    }
    out = result;
    return 1;
}

tavMatrix43& tavMatrix43::getInverse(tavMatrix43& out) const
{
    // The result code is dropped: for a singular matrix the caller gets back out with whatever it
    // held before.
    invert(out);
    return out;
}

tavMatrix44::tavMatrix44()
{
    memset(m, 0, sizeof(m));
}

tavMatrix44::tavMatrix44(const tFLOAT32 (&row0)[4], const tFLOAT32 (&row1)[4], const tFLOAT32 (&row2)[4],
                         const tFLOAT32 (&row3)[4])
{
    // The parameters are references to arrays, so sizeof gives the full 16 bytes of a row and not
    // the size of a pointer.
    memcpy(m, row0, sizeof(row0));
    memcpy(m + 4, row1, sizeof(row1));
    memcpy(m + 8, row2, sizeof(row2));
    memcpy(m + 12, row3, sizeof(row3));
}

void tavMatrix44::multiply(tavMatrix44& out, const tavMatrix44& other) const
{
    // With row vectors, the product applies this matrix first and other second.
    tavMatrix44 product;
    for (tINT32 row = 0; row < 4; ++row)
    {
        for (tINT32 column = 0; column < 4; ++column)
        {
            tFLOAT32 sum = 0.0f;
            for (tINT32 k = 0; k < 4; ++k)
                sum += at(row, k) * other.at(k, column);
            product.m[row * 4 + column] = sum;
        }
    }
    out = product;
}
