/*
 * Checks how the global game options become the volumes of four normalization groups. The
 * recording engine notes each group and volume it is given, so a test changes fields of
 * g_GameOptions, applies them and compares the list, order included. The options outlive a test,
 * so the fixture resets them before and after each one.
 */
#include "app/gameoptions.h"
#include "apptestsupport.h"
#include "tests/support/teardown.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace
{
class GameOptionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetGameOptions();
        CTAVAudioEngine::create(m_pAudio);
        m_pAudio->init();
        // Drops whatever init() may have recorded, so a test sees only the volumes it causes.
        m_pAudio->m_Volumes.clear();
    }
    void TearDown() override
    {
        tearDownEngines();
        resetGameOptions();
    }

    typedef std::vector<std::pair<tUINT32, tFLOAT32>> tVolumes;
    CRecordingAudioEngine* m_pAudio = new CRecordingAudioEngine;
};
}

TEST_F(GameOptionsTest, ApplySetsTheFourGroupsInOrder)
{
    applyGameOptions();
    EXPECT_EQ(m_pAudio->m_Volumes, (tVolumes{{0, 0.6f}, {1, 0.7f}, {2, 0.7f}, {3, 0.7f}}));
}

TEST_F(GameOptionsTest, ADisabledGroupIsSilentWhateverItsVolume)
{
    g_GameOptions.m_uMusicEnabled = 0;
    g_GameOptions.m_uGroup3Enabled = 0;
    // The stored 0.9 must not reach the engine while the group is off.
    g_GameOptions.m_fGroup3Volume = 0.9f;
    applyGameOptions();
    EXPECT_EQ(m_pAudio->m_Volumes, (tVolumes{{0, 0.0f}, {1, 0.7f}, {2, 0.7f}, {3, 0.0f}}));
}

TEST_F(GameOptionsTest, VolumesFromADamagedSaveAreKeptInRange)
{
    // NaN compares false with every limit, so a clamp built on comparisons needs care with it;
    // silence is expected here. 5 becomes 1, -1 becomes 0, and group 3 keeps its default.
    g_GameOptions.m_fMusicVolume = std::nanf("");
    g_GameOptions.m_fEffectsVolume = 5.0f;
    g_GameOptions.m_fGroup2Volume = -1.0f;
    applyGameOptions();
    EXPECT_EQ(m_pAudio->m_Volumes, (tVolumes{{0, 0.0f}, {1, 1.0f}, {2, 0.0f}, {3, 0.7f}}));
}

TEST_F(GameOptionsTest, VolumeSettersClampAndApply)
{
    struct Case
    {
        void (*set)(tFLOAT32);
        tFLOAT32 (*get)();
        tFLOAT32 given;
        tFLOAT32 stored;
    };
    const Case cases[] = {
        {setMusicVolume, getMusicVolume, 1.5f, 1.0f},   {setMusicVolume, getMusicVolume, 0.3f, 0.3f},
        {setMusicVolume, getMusicVolume, -1.0f, 0.0f},  {setEffectsVolume, getEffectsVolume, -0.2f, 0.0f},
        {setEffectsVolume, getEffectsVolume, 0.4f, 0.4f}, {setEffectsVolume, getEffectsVolume, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        m_pAudio->m_Volumes.clear();
        c.set(c.given);
        EXPECT_EQ(c.get(), c.stored) << "given " << c.given;
        // Group 0 is the music and 1 the effects. One setter call sends all four groups, hence the
        // size of 4.
        const tUINT32 group = c.set == setMusicVolume ? 0 : 1;
        ASSERT_EQ(m_pAudio->m_Volumes.size(), 4u);
        EXPECT_EQ(m_pAudio->m_Volumes[group], std::make_pair(group, c.stored)) << "given " << c.given;
    }
}

TEST_F(GameOptionsTest, ResetRestoresTheDefaultsWithoutTellingTheAudio)
{
    g_GameOptions.m_fMusicVolume = 0.1f;
    g_GameOptions.m_uEffectsEnabled = 0;
    resetGameOptions();
    EXPECT_EQ(getMusicVolume(), 0.6f);
    EXPECT_EQ(g_GameOptions.m_uEffectsEnabled, 1u);
    EXPECT_TRUE(m_pAudio->m_Volumes.empty());
}
