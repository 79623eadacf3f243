// The start and the end of a run: the basic services made before the game's
// own set-up, the set-up steps the game calls for audio, graphics and input,
// the main loop, and the shut-down that destroys every singleton in order and
// ends the process.
#pragma once

#include "core/tavlib/types.h"

class CTAVAudioEngine;
class CTAVFileSystem;
class CTAVInputManager;
struct COpenALSettings;

// Runs the Windows platform set-up; always 1.
tINT32 initialisePlatform();
// Allocator, platform description, text tables, log hook, timer, threads,
// network, XML parser and file system; returns the file system.
CTAVFileSystem* initialiseWintel32Platform(tINT32 reserved, tINT32 reservedToo);

// The OpenAL engine with the given settings, or the defaults for null; its
// creation opens the device and starts the audio thread.
CTAVAudioEngine* initialiseAudio(const COpenALSettings* settings);
// The screen size is {width, height}; the reserved word is not read.
void initialiseGraphics(tINT32 reserved, const tINT32* screenSize);
CTAVInputManager* createInputManager();

// Hands the window's close to the game's exit and runs frames until then.
void runMainLoop();
// Asks the window to close, which ends the process.
void quitApplication();

// Shuts the engine down and ends the process with exit status 0.
[[noreturn]] void exitPlatform();
// Destroys the singletons, last of them the text tables.
void shutdownEngine();
