// The one shared random generator (Marsaglia's KISS) and its draws. The
// state is not locked: all draws happen on the main thread.
#pragma once

#include "core/tavlib/types.h"

void tavRandomSeed(tUINT32 z, tUINT32 w, tUINT32 jsr, tUINT32 jcong);
// In [0, 1).
tFLOAT32 tavRandomFloat();
// In [0, n) for n > 0.
tINT32 tavRandomInt(tINT32 n);
// In [from, to) for from < to; truncated toward zero.
tINT32 tavRandomRange(tINT32 from, tINT32 to);
// Fills pList with listSize distinct values of the closed range [from, to];
// a list larger than the range halts.
void tavRandomUniqueList(tINT32* pList, tINT32 listSize, tINT32 from, tINT32 to);
