// The Windows log hook: every log text goes to the debugger output.
#pragma once

void wintel32DebugOutput(const char* text);
void installWintel32DebugOutput();
