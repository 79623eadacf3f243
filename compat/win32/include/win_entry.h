// The program's entry point, called by the stand-in runtime's main.
#pragma once

#include "win_types.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);
