// The system-mode stack: the program's top-level modes, of which only the top
// one is updated and drawn. The stack does not own its modes.
#pragma once

#include "core/tavlib/types.h"

class CTAVSystemMode
{
public:
    virtual ~CTAVSystemMode() {}
    virtual void update(tFLOAT32 dt) {}
    virtual void draw() {}
};

// The mode becomes the top; null is ignored.
void tavPushSystemMode(CTAVSystemMode* mode);
// Null when the stack is empty.
CTAVSystemMode* tavGetTopSystemMode();
// These do nothing on an empty stack.
void tavUpdateSystemMode(tFLOAT32 dt);
void tavDrawSystemMode();
