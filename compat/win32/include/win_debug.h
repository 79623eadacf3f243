// Debug output: each text goes to standard error as it is given.
#pragma once

#include "win_types.h"

void OutputDebugStringA(LPCSTR text);
BOOL IsDebuggerPresent();
void DebugBreak();
