// The GLUT callbacks of the window: window-system keys become engine key
// codes, and key, button and pointer events go to the input manager; the
// display, idle, reshape and close events go to the GLUT engine. Each does
// nothing while there is no GLUT engine.
#pragma once

#include "core/tavlib/types.h"
#include "input/inputmanager.h"

namespace tavGlut
{
// Letters to upper case, control bytes 1-12 to 150-161, the rest unchanged.
tavInputKeyCode translateKey(tUINT8 key);
// GLUT special-key numbers (function keys, arrows, paging) to engine codes;
// a number of 256 or more halts.
tavInputKeyCode translateSpecialKey(tINT32 key);

// Key events pass on only when their held entry changes, so a key the
// window system repeats while held is one press until its release.
// Ordinary and special keys share the table by raw number. freeglut's own
// special keys 109-119 (Num Lock, Begin, Delete and the modifiers) are not
// passed on.
void onKeyDown(unsigned char key, int x, int y);
void onKeyUp(unsigned char key, int x, int y);
void onSpecialKeyDown(int key, int x, int y);
void onSpecialKeyUp(int key, int x, int y);
// Pointer positions are mapped through the display surface.
void onMouseButton(int button, int state, int x, int y);
void onMouseMotion(int x, int y);

// Draws a frame at once, whether or not a redraw is due.
void onDisplay();
// One turn of the main loop: the engine's idle.
void onIdle();
// The new window size becomes the screen size and the views follow; the
// frame is drawn at once.
void onReshape(int width, int height);
// The user closed the window: the engine closes down.
void onWindowClose();

// Makes the callbacks above GLUT's for the current window (the close
// callback is the window's own, made with it).
void registerGlutCallbacks();

// Clears the held-key table, as at program start.
void resetHeldKeys();
}
