// Scripted play for the frame benchmark: each world's player drives the
// world's main action through the input manager (or the world's own test
// hooks), one call a turn, so that the benchmark measures the world in play
// rather than an idle title screen.
#pragma once

#include "input/inputmanager.h"

namespace tavBench
{
// Called at the start of every turn, before the world's update; the first
// turn is 0.
using PlayScript = void (*)(int turn);

// Adds a world's player; each play_*.cpp calls it from a static initialiser:
//     const bool s_Added = tavBench::addPlayScript(16, &playShooter);
bool addPlayScript(int world, PlayScript script);
// The world's player, or null when it has none (the world then idles).
PlayScript playScriptFor(int world);

// The pointer and keys as the window reports them.
inline void pointerTo(int x, int y)
{
    CTAVInputManager::get()->setPointerPosition(x, y);
}
inline void leftButton(bool down)
{
    CTAVInputManager::get()->setMouseButton(0, down ? 1 : 0);
}
inline void rightButton(bool down)
{
    CTAVInputManager::get()->setMouseButton(1, down ? 1 : 0);
}
inline void keyDown(tavInputKeyCode key, bool down)
{
    if (down)
        CTAVInputManager::get()->pressKey(key);
    else
        CTAVInputManager::get()->releaseKey(key);
}
} // namespace tavBench
