// The sample asset generator: each part writes its files below the asset
// root, a folder of the virtual file tree mounted over the output folder.
#pragma once

#include <string>

// Engine cues of every world, the micro games' and the arcade shooter's sounds.
bool assetgenWriteSounds(const std::string& root);
// A micro game's "/game/winsfx" and "/game/failsfx" into one game folder
// (world 16's data folder; the picture book's game pages may use it too).
bool assetgenWriteMicroGameSounds(const std::string& gameFolder);
// The worlds' GUI designs.
bool assetgenWriteDesigns(const std::string& root);
