// The options block: sound switches and volumes, saved with every save game.
#pragma once

#include "core/tavlib/types.h"

// Nine 32-bit words; enable flags are non-zero for on, volumes run 0..1.
struct GameOptions
{
    GameOptions();

    tUINT32 m_uGroup2Enabled;
    tFLOAT32 m_fGroup2Volume;
    tUINT32 m_uMusicEnabled;
    tFLOAT32 m_fMusicVolume;
    tUINT32 m_uGroup3Enabled;
    tFLOAT32 m_fGroup3Volume;
    tUINT32 m_uEffectsEnabled;
    tFLOAT32 m_fEffectsVolume;
    // Only carried through the save file.
    tUINT32 m_uSaveWord;
};

extern GameOptions g_GameOptions;

// The first field a save of this game never holds (a flag other than 0 or 1,
// a volume outside 0..1 or not a number), or null when every field is sound.
const char* findDamagedGameOption(const GameOptions& options);

// Back to the defaults; the audio engine is not told.
void resetGameOptions();
// Sets the volume of normalization groups 0 (music), 1 (effects), 2 and 3,
// in that order: the group's volume when it is enabled, else silence.
void applyGameOptions();

tFLOAT32 getMusicVolume();
tFLOAT32 getEffectsVolume();
// Clamped to 0..1, then applied.
void setMusicVolume(tFLOAT32 volume);
void setEffectsVolume(tFLOAT32 volume);
