// The game's main function: reads the world number, sets every engine
// service up in order and enters the main loop. The world itself is built
// by the basic scenario, which set-up only requests.
#pragma once

#include "core/tavlib/types.h"

class CTAVCommandLine;

// WorldIndex from the option "game", read as C's atoi does; left as it is
// without the option. The command line may be null.
void selectWorld(const CTAVCommandLine* commandLine);
// Every option whose name holds a dot ("-nem.base_address URL") becomes the
// configuration's option of that name.
void copySettingsFromCommandLine(const CTAVCommandLine* commandLine);
tINT32 gameMain(const CTAVCommandLine* commandLine);
tINT32 initialiseGame();
tINT32 enterMainLoop();
// Deletes the basic scenario and its world, then ends the process.
[[noreturn]] void exitGame();
