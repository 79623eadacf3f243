/*
 * Holds the sound options in one global block and passes them on to the audio engine. The setters
 * change the block and then call applyGameOptions, which sends the volume of all four groups anew;
 * code that writes to g_GameOptions directly has to call it as well. Bad values are met in two
 * places: findDamagedGameOption names the field, and applyGroup limits what is sent.
 */
#include "app/gameoptions.h"

#include "audio/soundengine.h"
#include "core/tavlib/mathutils.h"

GameOptions g_GameOptions;

GameOptions::GameOptions()
    : m_uGroup2Enabled(1),
      m_fGroup2Volume(0.7f),
      m_uMusicEnabled(1),
      m_fMusicVolume(0.6f),
      m_uGroup3Enabled(1),
      m_fGroup3Volume(0.7f),
      m_uEffectsEnabled(1),
      m_fEffectsVolume(0.7f),
      m_uSaveWord(1)
{
}

// NaN is no volume either.
static bool isUnitVolume(tFLOAT32 volume)
{
    return volume >= 0.0f && volume <= 1.0f;
}

const char* findDamagedGameOption(const GameOptions& options)
{
    // The tests all run while the table is built, and the first failure in table order is named: a
    // music switch of 2 together with an effects volume of 1.5 gives "music switch". m_uSaveWord
    // is not tested.
    const struct
    {
        bool sound;
        const char* name;
    } fields[] = {{options.m_uMusicEnabled <= 1, "music switch"},
                  {options.m_uEffectsEnabled <= 1, "effects switch"},
                  {options.m_uGroup2Enabled <= 1, "group 2 switch"},
                  {options.m_uGroup3Enabled <= 1, "group 3 switch"},
                  {isUnitVolume(options.m_fMusicVolume), "music volume"},
                  {isUnitVolume(options.m_fEffectsVolume), "effects volume"},
                  {isUnitVolume(options.m_fGroup2Volume), "group 2 volume"},
                  {isUnitVolume(options.m_fGroup3Volume), "group 3 volume"}};
    for (const auto& field : fields)
    {
        if (!field.sound)
            return field.name;
    }
    return nullptr;
}

void resetGameOptions()
{
    g_GameOptions = GameOptions();
}

// Options may come from a damaged save: volumes outside 0..1, and NaN, never
// reach the audio engine.
static tFLOAT32 validVolume(tFLOAT32 volume)
{
    // NaN fails the comparison and so gives 0, as does -0.2; 1.5 gives 1.
    return volume >= 0.0f ? tavMin(volume, 1.0f) : 0.0f;
}

static void applyGroup(tUINT32 group, tUINT32 enabled, tFLOAT32 volume)
{
    // A disabled group is sent 0 while its stored volume stays, so enabling it again brings back
    // the old level.
    CTAVAudioEngine::get()->setNormalizationGroupVolume(group, enabled ? validVolume(volume) : 0.0f);
}

void applyGameOptions()
{
    const GameOptions& options = g_GameOptions;
    applyGroup(0, options.m_uMusicEnabled, options.m_fMusicVolume);
    applyGroup(1, options.m_uEffectsEnabled, options.m_fEffectsVolume);
    applyGroup(2, options.m_uGroup2Enabled, options.m_fGroup2Volume);
    applyGroup(3, options.m_uGroup3Enabled, options.m_fGroup3Volume);
}

tFLOAT32 getMusicVolume()
{
    return g_GameOptions.m_fMusicVolume;
}

tFLOAT32 getEffectsVolume()
{
    return g_GameOptions.m_fEffectsVolume;
}

void setMusicVolume(tFLOAT32 volume)
{
    g_GameOptions.m_fMusicVolume = tavClamp(volume, 0.0f, 1.0f);
    applyGameOptions();
}

void setEffectsVolume(tFLOAT32 volume)
{
    g_GameOptions.m_fEffectsVolume = tavClamp(volume, 0.0f, 1.0f);
    applyGameOptions();
}
