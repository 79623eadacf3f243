// World 16's generated assets as the shooter reads them: every picture it
// loads, its digits font and a design that leaves the GUI to the shooter.
#include "book_support.h"

#include "filesystem/filesys.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/texture_manager.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/book/asteroids.h"

#include <filesystem>

namespace
{
// Mounts the generated picture folders under the names the shooter asks for, so each test can load
// pictures by short paths such as "gfx/score".
class ShooterAssetsTest : public MicroGameTest
{
protected:
    void SetUp() override
    {
        MicroGameTest::SetUp();
        usePNGParser();
        // A folder that cannot be mounted fails the set-up here, and googletest then skips the
        // test body instead of reporting a run of missing pictures.
        for (const char* folder : {"gfx", "std"})
            ASSERT_TRUE(CTAVFileSystem::get()->mountDevice(assetFolder() + "/" + folder,
                                                            folder, true));
    }

    // Measures region 0 alone. A picture that is not there gives a default point, so it shows up
    // as a wrong size and the remaining pictures are still checked.
    static tavPoint2i size(CTAVTexture* texture)
    {
        return texture ? texture->getRegionPixelSize(0) : tavPoint2i();
    }
};
} // namespace

TEST_F(ShooterAssetsTest, EveryPictureTheShooterLoadsIsThereAtItsSize)
{
    AsteroidsGame game;
    game.loadTextures();
    struct Table
    {
        const char* name;
        // Points at the game's own array, so the table may only be used while the game object
        // lives.
        CTAVTexture* const* textures;
        tINT32 count;
        tINT32 width, height;
    } tables[] = {{"teeth", game.m_pToothTextures, AsteroidsGame::kToothTextures, 70, 85},
                  {"blasts", game.m_pBlastTextures, AsteroidsGame::kBlastTextures, 32, 32},
                  {"attackers", game.m_pAttackerTextures, 24, 32, 32}};
    for (const Table& table : tables)
        for (tINT32 i = 0; i < table.count; ++i)
        {
            // Names the failing entry, for example "teeth 3", since the expectations themselves
            // are the same for each picture.
            SCOPED_TRACE(std::string(table.name) + " " + std::to_string(i));
            EXPECT_EQ(table.width, size(table.textures[i]).x);
            EXPECT_EQ(table.height, size(table.textures[i]).y);
        }
    struct Named
    {
        const char* name;
        tINT32 width, height;
    } named[] = {{"gfx/getready", 320, 200}, {"gfx/gameover", 320, 200}, {"gfx/endwave", 320, 200},
                 {"gfx/playarea", 640, 426}, {"gfx/titlescreen", 640, 426}, {"gfx/btn_play", 120, 40},
                 {"gfx/bang", 64, 64},       {"gfx/score", 96, 24},        {"gfx/level", 96, 24},
                 {"gfx/lives", 96, 24},      {"gfx/toofpaste", 30, 30}};
    for (const Named& n : named)
    {
        SCOPED_TRACE(n.name);
        CTAVTexture* texture = CTAVTextureManager::get()->findTexture(n.name);
        EXPECT_EQ(n.width, size(texture).x);
        EXPECT_EQ(n.height, size(texture).y);
    }
    // The size check above read region 0 only, so 120x40 is the size of one button state and not
    // of the whole picture.
    EXPECT_EQ(3u, CTAVTextureManager::get()->findTexture("gfx/btn_play")->getNumRegions())
        << "pressed, normal and lit";
}

TEST_F(ShooterAssetsTest, TheDigitsFontHasEveryDigitTheShooterPrints)
{
    tavFontDescriptor descriptor(10, tavFontDescriptor::eMultipleTextures);
    CTAVFont* font = CTAVFontManager::get()->loadFont("std", "std/fonts/std", &descriptor);
    ASSERT_NE(nullptr, font);
    EXPECT_EQ(20, font->getHeight());
    for (char digit = '0'; digit <= '9'; ++digit)
        EXPECT_GT(font->getCharWidth(static_cast<tUINT8>(digit)), 0) << digit;
    // Comparing pointers proves that the name "std" leads back to the same object and that no
    // second font is built.
    EXPECT_EQ(font, CTAVFontManager::get()->loadFont("std", "std/fonts/std", &descriptor))
        << "a second load keeps the first font";
    // The font manager is shared by the whole process, so it is torn down here and the font does
    // not stay loaded for the next test.
    CTAVFontManager::destroy();
}

TEST_F(ShooterAssetsTest, TheDesignHasResultScreensButNoneThatTakesTheGUI)
{
    CTAVFileSystem* files = CTAVFileSystem::get();
    // Whatever was mounted at /game goes first, so that "game/design" below can only come from
    // World 16's own data16 folder.
    files->umount("/game");
    ASSERT_TRUE(files->mountDevice(assetFolder() + "/data16", "/game", false));
    GUIDesign* design = loadGUIDesign("game/design");
    ASSERT_NE(nullptr, design);
    EXPECT_NE(nullptr, design->findScreen("win"));
    EXPECT_NE(nullptr, design->findScreen("fail"));
    EXPECT_EQ(nullptr, design->findScreen("game")) << "it would replace the title's play button";
    EXPECT_EQ(nullptr, design->findScreen("help"));
    // The loaded design belongs to the caller, so the test frees it.
    delete design;
}
