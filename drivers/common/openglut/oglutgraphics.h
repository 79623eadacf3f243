// The GLUT display: the program's window or full-screen game mode, and the
// cursor over it.
#pragma once

#include "core/tavlib/types.h"

// "800x600:24" for a width of 800, "1024x768:24" for 1024, otherwise
// "640x480:24".
const char* tavGlutGameModeString(tINT32 width);

// Opens a double-buffered window with a depth buffer at (0, 0), or enters
// the game mode when windowed is 0 or the platform runs only full screen.
// onClose runs when the user closes the window. A held key arrives as one
// press until its release. A null title gives "TAV - Engine".
void tavGlutOpenDisplay(const char* title, tINT32 width, tINT32 height, tINT32 windowed, tINT32 resizable,
                        void (*onClose)());

// The right-arrow cursor when show is not 0, no cursor otherwise.
void tavGlutShowCursor(tINT32 show);
