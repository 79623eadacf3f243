// The engine's matrices as the device takes them. Engine matrices are row
// vectors times matrix, stored row by row, which is exactly the device's
// column-major array for column vectors.
#pragma once

#include "core/tavlib/matrix.h"

// Copies the 4x4 matrix into the sixteen floats at m44.
tFLOAT32* tavMatrixToDevice(tFLOAT32* m44, const tavMatrix44& matrix);
// Widens the 4x3 transform: each row gets a fourth entry, 0 for the three
// linear rows and 1 for the translation row.
tFLOAT32* tavMatrixToDevice(tFLOAT32* m44, const tavMatrix43& matrix);
