// The program's entry point, called by the stand-in runtime's main.
#pragma once

#include "win_types.h"

#include <string>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPSTR commandLine, int showCommand);

// The command-line text Windows hands WinMain: the arguments after the
// program name, joined with single blanks.
std::string tavCommandLineText(int argc, char** argv);
