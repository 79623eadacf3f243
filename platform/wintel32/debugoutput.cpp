/*
 * Sends log texts to the Windows debugger, each followed by a separate newline.
 */
#include "platform/wintel32/debugoutput.h"

#include "core/helpers/tavlog.h"
#include "windows.h"

void wintel32DebugOutput(const char* text)
{
    OutputDebugStringA(text);
    OutputDebugStringA("\n");
}

void installWintel32DebugOutput()
{
    tavSetOutputHook(wintel32DebugOutput);
}
