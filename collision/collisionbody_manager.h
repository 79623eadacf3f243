// Picks the pairwise collision test by the two bodies' class names.
#pragma once

#include "collision/collisionbody.h"

class tavCollisionBodyManager
{
public:
    // Runs the test for (a, b) after asking both bodies' handlers; pairs
    // without a test log a message. Always answers 1.
    static tINT32 dispatch(tavCollisionResult& result, tavCollisionBody& a, tavCollisionBody& b);
};
