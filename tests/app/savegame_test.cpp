/*
 * Saves, loads and deletes game slots through a real file system over a working folder, and checks
 * the exact bytes written. The options live in the global g_GameOptions, and extra content comes
 * from whichever CGameSaveData object is current, so a test that wants it keeps one alive around
 * saveGame. A load that fails has to leave the defaults, not the values set before it. File names
 * are built from the global game name and the slot number.
 */
#include "app/gameoptions.h"
#include "app/mounts.h"
#include "app/savegame.h"
#include "apptestsupport.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"
#include "tests/support/teardown.h"
#include "tests/filesystem/fs_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The defaults with a plain save data: two zero bytes, words 8, 6 and 2,
// the volumes 0.7, 0.6 and 0.7, words 0 and 4, word 5 and the data's own 1.
const unsigned char kDefaultSave[42] = {
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
    0x33, 0x33, 0x33, 0x3f, 0x9a, 0x99, 0x19, 0x3f, 0x33, 0x33, 0x33, 0x3f, 0x01, 0x00,
    0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x33, 0x33, 0x33, 0x3f, 0x01, 0x00, 0x00, 0x00};

class SaveGameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTAVDriverWintel32Filesystem::create();
        mountStorage();
        resetGameOptions();
        setGameName("");
    }
    // The options and the game name are globals that outlive the fixture, so they are put back
    // here as well as in SetUp; SaveFileNameTest, for one, expects an empty name at its start.
    void TearDown() override
    {
        tearDownEngines();
        resetGameOptions();
        setGameName("");
    }

    // Apart from m_uGroup3Enabled, which stays at 1, each value here differs from its default, so
    // a later check can tell a loaded or reset value from a leftover. The fractions are exact in
    // binary, which lets the tests compare with EXPECT_EQ.
    static void setOddOptions()
    {
        g_GameOptions.m_uGroup2Enabled = 0;
        g_GameOptions.m_fGroup2Volume = 0.25f;
        g_GameOptions.m_uMusicEnabled = 0;
        g_GameOptions.m_fMusicVolume = 0.5f;
        g_GameOptions.m_uGroup3Enabled = 1;
        g_GameOptions.m_fGroup3Volume = 1.0f;
        g_GameOptions.m_uEffectsEnabled = 0;
        g_GameOptions.m_fEffectsVolume = 0.125f;
        g_GameOptions.m_uSaveWord = 9;
    }

    CWorkingFolder m_Folder;
};
}

TEST_F(SaveGameTest, TheDefaultSaveIsFortyTwoBytesPaddedToTheCardsFileSize)
{
    // Constructing the object makes it the current save data; its own word is the last field of
    // the 42 bytes, at 38 to 41.
    CGameSaveData data;
    ASSERT_EQ(saveGame(0), 1);
    std::string bytes = m_Folder.readFile("card/_0.gam");
    ASSERT_EQ(bytes.size(), 4096u);
    EXPECT_EQ(bytes.substr(0, 42), std::string(reinterpret_cast<const char*>(kDefaultSave), 42));
    EXPECT_EQ(bytes.substr(42), std::string(4096 - 42, '\0'));
}

TEST_F(SaveGameTest, ASaveReadsBackIntoTheOptions)
{
    CGameSaveData data;
    setGameName("chess");
    setOddOptions();
    ASSERT_EQ(saveGame(2), 1);
    std::string bytes = m_Folder.readFile("card/chess_2.gam");
    ASSERT_EQ(bytes.size(), 4096u);
    // Word 8 follows the two leading bytes, word 5 ends the options block.
    EXPECT_EQ(bytes.substr(2, 4), std::string("\x09\x00\x00\x00", 4));
    EXPECT_EQ(bytes.substr(34, 4), std::string("\x00\x00\x80\x3f", 4));

    // Back to the defaults before the load, so the odd values below can only have come from the
    // file.
    resetGameOptions();
    ASSERT_EQ(loadGame(2), 1);
    EXPECT_EQ(g_GameOptions.m_uGroup2Enabled, 0u);
    EXPECT_EQ(g_GameOptions.m_fGroup2Volume, 0.25f);
    EXPECT_EQ(g_GameOptions.m_uMusicEnabled, 0u);
    EXPECT_EQ(g_GameOptions.m_fMusicVolume, 0.5f);
    EXPECT_EQ(g_GameOptions.m_uGroup3Enabled, 1u);
    EXPECT_EQ(g_GameOptions.m_fGroup3Volume, 1.0f);
    EXPECT_EQ(g_GameOptions.m_uEffectsEnabled, 0u);
    EXPECT_EQ(g_GameOptions.m_fEffectsVolume, 0.125f);
    EXPECT_EQ(g_GameOptions.m_uSaveWord, 9u);
}

TEST_F(SaveGameTest, AMissingSlotFailsAndLeavesTheDefaults)
{
    setOddOptions();
    EXPECT_EQ(saveSlotExists(0), 0);
    EXPECT_EQ(loadGame(0), 0);
    EXPECT_EQ(g_GameOptions.m_fMusicVolume, 0.6f);
    EXPECT_EQ(g_GameOptions.m_uSaveWord, 1u);
}

// The cut at byte 20 falls inside the music volume, which takes bytes 18 to 21, so the data runs
// out halfway through a field.
TEST_F(SaveGameTest, AShortFileFailsTheLoad)
{
    CGameSaveData data;
    ASSERT_EQ(saveGame(1), 1);
    CTAVFileSystem::destroy();
    // Cut inside the options block.
    m_Folder.writeFile("card/_1.gam", m_Folder.readFile("card/_1.gam").substr(0, 20));
    CTAVDriverWintel32Filesystem::create();
    mountStorage();
    setOddOptions();
    EXPECT_EQ(loadGame(1), 0);
    EXPECT_EQ(g_GameOptions.m_fEffectsVolume, 0.7f);
}

// A save the game could not have written fails to load and leaves the
// defaults, whatever part of it is wrong; the file stays as it is.
TEST_F(SaveGameTest, ADamagedSaveIsRefusedAndTheDefaultsKept)
{
    CGameSaveData data;
    ASSERT_EQ(saveGame(6), 1);
    const std::string good = m_Folder.readFile("card/_6.gam");
    // Replaces as many bytes as it is given, so the size stays 4096 and only one field goes bad:
    // at 10 the music switch, at 14 the effects volume, at 18 the music volume.
    auto patched = [&good](size_t at, const std::string& bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    std::string noise(4096, '\0');
    // The bytes run from 1 to 251 and never hit 0; the first is 13 % 251 + 1 = 14, the number the
    // log message below names.
    for (size_t i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251 + 1);
    const std::string nan("\x00\x00\xc0\x7f", 4);
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"all 0xFF", std::string(4096, '\xff'), "Save game card/_6.gam is damaged: it starts with 255, not 0"},
        {"random bytes", noise, "Save game card/_6.gam is damaged: it starts with 14, not 0"},
        {"10 MB", std::string(10 << 20, '\0'), "Card file _6.gam is damaged: larger than 4096 bytes"},
        {"NaN music volume", patched(18, nan), "Save game card/_6.gam is damaged: its music volume is out of range; "
                                               "the defaults are kept"},
        {"effects volume 2", patched(14, std::string("\x00\x00\x00\x40", 4)),
         "Save game card/_6.gam is damaged: its effects volume is out of range; the defaults are kept"},
        {"switch 2", patched(10, std::string("\x02", 1)),
         "Save game card/_6.gam is damaged: its music switch is out of range; the defaults are kept"},
    };
    for (const Case& c : cases)
    {
        CTAVFileSystem::destroy();
        m_Folder.writeFile("card/_6.gam", c.bytes);
        CTAVDriverWintel32Filesystem::create();
        mountStorage();
        // Set anew in each round, since the previous failed load left the defaults and the checks
        // below would then pass by themselves.
        setOddOptions();
        tavtest::startLogCapture();
        EXPECT_EQ(loadGame(6), 0) << c.what;
        tavtest::stopLogCapture();
        EXPECT_TRUE(fstest::logged("Warn", c.message)) << c.what;
        EXPECT_EQ(g_GameOptions.m_fMusicVolume, 0.6f) << c.what;
        EXPECT_EQ(g_GameOptions.m_uSaveWord, 1u) << c.what;
        EXPECT_EQ(m_Folder.readFile("card/_6.gam").size(), c.bytes.size()) << c.what;
    }
}

// Writes more than a card file holds.
class COversizedSaveData : public CGameSaveData
{
public:
    // The 1100 four-byte words alone come to 4400 bytes, over the 4096 of a card file. The return
    // is 1 either way, so the failure has to come from what the file could not take, not from this
    // method.
    tINT32 serialize(CTAVFile& file) override
    {
        CGameSaveData::serialize(file);
        for (tUINT32 i = 0; i < 1100; i++)
            serializeUInt(file, &i);
        return 1;
    }
};

TEST_F(SaveGameTest, ASaveTheCardCannotHoldFails)
{
    COversizedSaveData data;
    EXPECT_EQ(saveGame(5), 0);
}

TEST_F(SaveGameTest, WithoutSaveDataTheFileHoldsTheLeadingByteOnly)
{
    // The option words are nonzero by default, so a file of zeros shows that the options block is
    // left out too, not just the data's own part.
    ASSERT_EQ(getCurrentSaveData(), nullptr);
    ASSERT_EQ(saveGame(3), 1);
    EXPECT_EQ(m_Folder.readFile("card/_3.gam"), std::string(4096, '\0'));
}

TEST_F(SaveGameTest, SlotsExistAfterASaveAndGoWhenDeleted)
{
    CGameSaveData data;
    ASSERT_EQ(saveGame(4), 1);
    EXPECT_EQ(saveSlotExists(4), 1);
    EXPECT_EQ(deleteSaveSlot(4), 1);
    EXPECT_EQ(saveSlotExists(4), 0);
    EXPECT_EQ(deleteSaveSlot(4), 0);
}

TEST(SaveDataTest, TheLatestMadeIsCurrentUntilItGoes)
{
    CGameSaveData first;
    {
        CGameSaveData second;
        EXPECT_EQ(getCurrentSaveData(), &second);
    }
    // The end of the current object leaves none current, even though first is still alive: there
    // is no falling back to an earlier one.
    EXPECT_EQ(getCurrentSaveData(), nullptr);
}

TEST(SaveFileNameTest, NamesCarryTheGameAndTheSlot)
{
    std::string name;
    makeSaveFileName(name, 0);
    EXPECT_EQ(name, "card/_0.gam");
    setGameName("othello");
    makeSaveFileName(name, 12);
    EXPECT_EQ(name, "card/othello_12.gam");
    setGameName("");
}
