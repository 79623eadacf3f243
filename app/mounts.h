// The folders the engine and the worlds read, mounted into the file tree.
#pragma once

#include "core/tavlib/types.h"

// "tav", "store" and the memory card "card".
void mountStorage();
// The world's "audio%d", "data%d", "gui%d" and "layout%d" at "/audio",
// "/game", "/gui" and "/layout", replacing any world mounted before; then
// logs the mount tree.
void mountWorldData(tINT32 world);
// "text/<code>" at "text".
void mountLanguageText(const char* code);
