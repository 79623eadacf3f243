/*
 * Copies engine matrices into sixteen floats the caller owns and returns that same pointer, so a
 * conversion can stand directly as the argument of a device call.
 */
#include "drivers/common/opengl/oglmatrix.h"

#include "core/helpers/tavlog.h"

#include <cstring>

tFLOAT32* tavMatrixToDevice(tFLOAT32* m44, const tavMatrix44& matrix)
{
    TAV_ASSERT(m44);
    memcpy(m44, matrix.m, sizeof(matrix.m));
    return m44;
}

tFLOAT32* tavMatrixToDevice(tFLOAT32* m44, const tavMatrix43& matrix)
{
    TAV_ASSERT(m44);
    for (tINT32 row = 0; row < 4; ++row)
    {
        for (tINT32 column = 0; column < 3; ++column)
            m44[row * 4 + column] = matrix.m[row * 3 + column];
        m44[row * 4 + 3] = row == 3 ? 1.0f : 0.0f;
    }
    return m44;
}
