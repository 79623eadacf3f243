// The sample asset generator: each part writes its files below the asset
// root, a folder of the virtual file tree mounted over the output folder.
#pragma once

#include "core/tavlib/types.h"

#include <string>
#include <vector>

// The folders every start mounts ("store", "card") and the language text
// table "text/en/en.dat".
bool assetgenWriteFolders(const std::string& root);
// A world's four folders "audio%d", "data%d", "gui%d" and "layout%d".
bool assetgenWriteWorldFolders(const std::string& root, tINT32 world);
// Every world of the world table: its folders and its own assets.
bool assetgenWriteWorlds(const std::string& root);

// The arcade shooter's effects "sfx/...".
bool assetgenWriteSounds(const std::string& root);
// The engine cues every world plays, into "audio%d".
bool assetgenWriteWorldCues(const std::string& root, tINT32 world);
// A micro game's "/game/winsfx" and "/game/failsfx" into one game folder
// (world 16's data folder; the picture book's game pages may use it too).
bool assetgenWriteMicroGameSounds(const std::string& gameFolder);
// The animal sorting game's pick-up, drop and splash and the verdicts
// "good", "supergood" and "superbad", into its game folder.
bool assetgenWriteAnimalSortingSounds(const std::string& gameFolder);
// One effects sample N (N.dat and N.dat.wav): a tone gliding from f0 to f1 Hz.
bool assetgenWriteChirpSample(const std::string& name, tFLOAT64 seconds, tFLOAT64 f0, tFLOAT64 f1, tFLOAT64 decay);

// One sample N: a phrase of soft bell notes (Hz), one every step seconds,
// the last ringing out.
bool assetgenWriteMelodySample(const std::string& name, const std::vector<tFLOAT64>& notes, tFLOAT64 step);

// Pictures and the files that go with them. Paths are virtual paths below
// the asset root; folders are made as needed.
struct tavAssetRegion
{
    // Pixel edges; the right and bottom edges are exclusive.
    tUINT32 x, y, x2, y2;
};

struct tavAssetFrame
{
    tINT32 region;
    tFLOAT32 seconds;
    // Packed 0xRRGGBBAA.
    tUINT32 colour;
};

struct tavAssetAnimation
{
    // Stored as the CRC-32 of the name.
    std::string name;
    tUINT8 mode;
    std::vector<tavAssetFrame> frames;
};

// An RGBA picture, rows top to bottom.
struct tavAssetPicture
{
    tavAssetPicture(tUINT32 w, tUINT32 h) : width(w), height(h), pixels(size_t(w) * h * 4, 0) {}
    void set(tUINT32 x, tUINT32 y, tUINT32 packed);
    // The packed colour of a pixel inside the picture.
    tUINT32 get(tUINT32 x, tUINT32 y) const;

    tUINT32 width;
    tUINT32 height;
    std::vector<tUINT8> pixels;
};

bool assetgenWritePNG(const std::string& path, const tavAssetPicture& picture);
// Through the engine's TGA writer.
bool assetgenWriteTGA(const std::string& path, const tavAssetPicture& picture);
bool assetgenWriteRegionFile(const std::string& path, const std::vector<tavAssetRegion>& regions);
bool assetgenWriteAnimationSet(const std::string& path, const std::vector<tavAssetAnimation>& animations);
// A texture named N: N.dat.png and its region file N.dat.
bool assetgenWriteTexture(const std::string& name, const tavAssetPicture& picture,
                          const std::vector<tavAssetRegion>& regions);

// The engine folder "tav": the fonts "tav/kingpin" and "tav/futura_pixel".
bool assetgenWriteFonts(const std::string& root);
// One texture "<folder>/<c>" per character, white in DejaVu Sans Bold of
// the pixel height, as a font of one texture per character reads them.
bool assetgenWriteCharacterFont(const std::string& folder, const char* characters, tINT32 size);
// A font of one texture's regions, N.dat.png and N.dat, from the DejaVu file
// at the pixel size, for a world's own small labels.
bool assetgenWriteRegionedFont(const std::string& name, const char* dejaVuFile, tINT32 size, tUINT32 atlasWidth);
// The width in pixels of a line of DejaVu Sans Bold of the pixel size.
tINT32 assetgenTextWidth(const char* text, tINT32 size);
// A line of DejaVu Sans Bold in the packed colour (its alpha scales the ink),
// centred on centreX with its cell's top at top.
bool assetgenDrawTextCentred(tavAssetPicture& picture, const char* text, tINT32 centreX, tINT32 top, tINT32 size,
                             tUINT32 colour);
// World 16: its pictures "gfx/...", its digits "std/fonts/std/<c>" and its
// game design "data16/design".
bool assetgenWriteShooter(const std::string& root);
// The picture book's third and fourth games, each into the game page folder
// it is given (a "book/%d" folder without "en.dat"): the musical memory
// game's design, keys, bells, staff, prompts and notes; the colouring book's
// designs, its picture "colimg3" with the picture's mask, swatch discs and
// splashes.
bool assetgenWriteMemoryGame(const std::string& gameFolder);
bool assetgenWriteColouringBook(const std::string& gameFolder);
// Their sounds: "note0" to "note7" (a C major scale), "bumnote" and "win";
// "splat0" to "splat4".
bool assetgenWriteMemoryGameSounds(const std::string& gameFolder);
bool assetgenWriteColouringSounds(const std::string& gameFolder);
// The engine folder "tav": the GUI skin "tav/interface" and an animation set
// over it, "tav/interface_anim".
bool assetgenWriteSkin(const std::string& root);
// The picture book's game pages, each into the game folder it is given (a
// "book/%d" folder without "en.dat"): the animal sorting game's design,
// animals, pens and sounds; the jigsaw's design, picture and empty cell.
bool assetgenWriteAnimalSorting(const std::string& gameFolder);
bool assetgenWriteJigsaw(const std::string& gameFolder);
// World 14, the picture book "book": its design "book/layout", the pages of
// its chapters (picture, text, voice, animation) and a game page at the end
// of every chapter that has a game.
bool assetgenWriteBook(const std::string& root);
// World 0, the slider puzzle: its design, pictures and slide sounds; the
// front end's credits.
bool assetgenWriteSlider(const std::string& root);
// World 11, the cube-spin demo: its face picture "data11/cubeface".
bool assetgenWriteCubeSpin(const std::string& root);
// World 12, the clock: its design "gui12/main", digit strip and pictures.
bool assetgenWriteClock(const std::string& root);
// World 15, the software synthesizer: its design "gui15/main", its panel and
// test-button pictures and the sample "game/test1".
bool assetgenWriteSynth(const std::string& root);
// World 8, the museum guide: its designs "gui8/...", handler files
// "layout8/...", exhibit files and pictures "data8/...", and its texts
// "text/en/mainlang.dat", "text/en/de.dat" and "text/en/museum/...".
bool assetgenWriteMuseum(const std::string& root);
// World 4, the MIDI processing station: its design "gui4/main", its
// backgrounds, the textures "dotw", "dotb" and "braces", and the sample
// "savedata" folder (settings and starting profiles).
bool assetgenWriteJOV(const std::string& root);
// World 9, the mannequin: its design "gui9/main", figure, buttons and the
// garment sheets "data9/style0" and "data9/style1".
bool assetgenWriteMannequin(const std::string& root);
// World 10, the toy world: its design "gui10/main" and pictures.
bool assetgenWriteToyWorld(const std::string& root);
// World 1, the map view: its design "gui1/main", the city map "data1/ldn1"
// and the picture "data1/london".
bool assetgenWriteMapView(const std::string& root);
// World 2, the tube driver: its design of nine screens "gui2/main", the track,
// studio and face pictures, the television's shows and every sound.
bool assetgenWriteTubeDriver(const std::string& root);
// World 6, the board games: the front end's design "gui6/main", the game
// designs "gui6/game3", "gui6/game4", "gui6/game10" and "gui6/game100" with
// their boards and piece sets, and the front end's samples.
bool assetgenWriteBoardGames(const std::string& root);
// Worlds 5 and 7, the picture editor at 480 x 320 and at 1024 x 768: each its
// design "gui%d/main", faces, tiles, backgrounds and panel font; both the
// example rule sets "card/demo0" to "card/demo7".
bool assetgenWritePictureEditorSmall(const std::string& root);
bool assetgenWritePictureEditorLarge(const std::string& root);
// World 3, the guitar strummer: its design "gui3/main", the neck and body,
// the strings, the chord buttons and the finger markers.
bool assetgenWriteGuitar(const std::string& root);
