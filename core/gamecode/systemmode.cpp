/*
 * Keeps modes as bare pointers and forwards update and draw to the last one pushed, so a mode must
 * stay alive while it is stacked.
 */
#include "core/gamecode/systemmode.h"

#include <vector>

namespace
{
std::vector<CTAVSystemMode*>& modeStack()
{
    // Built on first call, so it is ready even for a push during static initialisation.
    static std::vector<CTAVSystemMode*> stack;
    return stack;
}
} // namespace

void tavPushSystemMode(CTAVSystemMode* mode)
{
    if (mode)
        modeStack().push_back(mode);
}

CTAVSystemMode* tavGetTopSystemMode()
{
    return modeStack().empty() ? nullptr : modeStack().back();
}

void tavUpdateSystemMode(tFLOAT32 dt)
{
    CTAVSystemMode* top = tavGetTopSystemMode();
    if (top)
        top->update(dt);
}

void tavDrawSystemMode()
{
    CTAVSystemMode* top = tavGetTopSystemMode();
    if (top)
        top->draw();
}
