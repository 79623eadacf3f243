// The engine folder "tav" as the asset generator writes it into the build
// tree, read back through the engine's own loaders.
#include "texture_support.h"

#include "app/worldtable.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "filesystem/filesys.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/texture_animation.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

using namespace textest;

namespace
{
// Puts the generated folder on "/tav" and makes the OpenGL texture manager, on top of the log
// capture, file system and picture parsers that TextureTest sets up. The assets are found by a
// relative path, so the tests must run from the directory that holds "assets/tav".
class GeneratedAssetsTest : public TextureTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because it creates the file system that mountDevice needs
        // below.
        TextureTest::SetUp();
        std::string tav = std::filesystem::absolute("assets/tav").string();
        ASSERT_TRUE(std::filesystem::is_directory(tav)) << "the build writes the assets before the tests run";
        ASSERT_TRUE(CTAVFileSystem::get()->mountDevice(tav, "/tav", true));
        // This manager takes the single texture manager slot, so load() reaches its loader through
        // CTAVTextureManager::get().
        CTAVOpenGLTextureManager::create();
    }

    // Each call makes a new texture that the caller must delete. The null argument means no
    // callback sees the picture.
    CTAVTexture* load(const char* name) { return CTAVTextureManager::get()->loadTextureByName(name, nullptr); }

    // The fonts as the game's set-up loads them.
    static void loadStartUpFonts(CTAVFont*& titleFont, CTAVFont*& mainFont)
    {
        // The title font asks for 32 and the main font for 20, yet StartUpFontsLoad gets a height
        // of 20 from both. That is the height of their cells, so the number given here does not
        // decide it.
        tavFontDescriptor title(32, tavFontDescriptor::eRegionedTexture);
        tavFontDescriptor main(20, tavFontDescriptor::eRegionedTexture);
        titleFont = CTAVFontManager::get()->loadFont("titlefont", "/tav/kingpin", &title);
        mainFont = CTAVFontManager::get()->loadFont("mainfont", "/tav/futura_pixel", &main);
        // A fatal assertion needs a function that returns nothing, which is why the fonts come
        // back through the parameters. It ends this function alone, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(nullptr, titleFont);
        ASSERT_NE(nullptr, mainFont);
    }
};

// Every file below a folder, by its path relative to the folder.
std::map<std::string, std::string> readTree(const std::string& folder)
{
    // The map sorts by path, so two trees compare equal whatever order the directory iterator
    // visits them in.
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        // Keys are relative to the folder so that trees under different roots can match:
        // "<folder>/tav/x" is stored as "tav/x".
        files[std::filesystem::relative(entry.path(), folder).string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}
} // namespace

TEST_F(GeneratedAssetsTest, FontsHaveOneEquallyTallCellPerCharacter)
{
    struct Case
    {
        const char* name;
        tUINT32 height;
    } cases[] = {{"/tav/futura_pixel", 20}, {"/tav/kingpin", 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTAVTexture* font = load(c.name);
        ASSERT_NE(nullptr, font);
        // One region for each printable ASCII character from 32 (space) to 126 ('~'), so a
        // character's region number is its code minus 32.
        ASSERT_EQ(95u, font->getNumRegions());
        // Six bytes of header and 95 records of four 32-bit numbers: 6 + 95 * 16 = 1526.
        EXPECT_EQ(1526, CTAVFileSystem::get()->getFileSize(std::string(c.name) + ".dat"));
        for (tUINT32 region = 0; region < 95; ++region)
        {
            EXPECT_EQ(c.height, font->getRegionPixelHeight(region)) << region;
            EXPECT_GE(font->getRegionPixelWidth(region), 1u) << region;
            // A loose upper bound: with cells 20 pixels tall, no character may be wider than 40.
            EXPECT_LE(font->getRegionPixelWidth(region), c.height * 2) << region;
        }
        // Proportional: 'W' is wider than 'i', and '0' to '9' share one advance.
        EXPECT_GT(font->getRegionPixelWidth('W' - 32), font->getRegionPixelWidth('i' - 32));
        // Regions 16 and 24. The two digits stand for the whole row of digits here.
        EXPECT_EQ(font->getRegionPixelWidth('0' - 32), font->getRegionPixelWidth('8' - 32));
        delete font;
    }
    // The loader logs this text when it has to enlarge a picture, so its absence shows that both
    // font sheets already have power-of-two sides.
    EXPECT_FALSE(loggedExactly("Non power-to-two texture loaded. Am resizing..."));
}

TEST_F(GeneratedAssetsTest, StartUpFontsLoad)
{
    CTAVFont* titleFont = nullptr;
    CTAVFont* mainFont = nullptr;
    ASSERT_NO_FATAL_FAILURE(loadStartUpFonts(titleFont, mainFont));
    EXPECT_EQ(20, titleFont->getHeight());
    EXPECT_EQ(20, mainFont->getHeight());
    // The lower bound catches a font that loads but measures its text as nothing.
    EXPECT_GT(mainFont->getStringWidth("TAV: The Engine"), 100);
    // Both fonts are 20 pixels tall, so the title font has to be wider through its letter shapes
    // alone.
    EXPECT_LT(mainFont->getStringWidth("TAV: The Engine"), titleFont->getStringWidth("TAV: The Engine"));
    // Runs before the fixture's tear-down, so the font manager goes while the texture manager is
    // still there.
    CTAVFontManager::destroy();
}

TEST_F(GeneratedAssetsTest, GlyphsAreWhiteOnTransparentBlack)
{
    CTAVTexture* font = load("/tav/futura_pixel");
    ASSERT_NE(nullptr, font);
    tavRect cell = font->getRegionPixelRect('H' - 32);
    const tUINT8* pixels = font->getPixels();
    tUINT32 inked = 0;
    // The cell's bottom and right edges are exclusive.
    for (tINT32 y = cell.top; y < cell.bottom; ++y)
    {
        for (tINT32 x = cell.left; x < cell.right; ++x)
        {
            const tUINT8* pixel = pixels + (y * font->getWidth() + x) * 4;
            // The OR of the three channels is 0 only when all of them are 0, so one check proves
            // black.
            if (pixel[3] == 0)
                EXPECT_EQ(0, pixel[0] | pixel[1] | pixel[2]);
            else
            {
                // The AND is 255 only when all three channels are 255. Partly transparent edge
                // pixels must therefore be pure white too, with the softness held in alpha alone.
                EXPECT_EQ(255, pixel[0] & pixel[1] & pixel[2]);
                ++inked;
            }
        }
    }
    // An empty cell would pass the loop above, so a minimum of inked pixels is required.
    EXPECT_GT(inked, 20u);
    // The space has no ink.
    tavRect space = font->getRegionPixelRect(0);
    // Samples the alpha byte along row 10, halfway down the 20-pixel cell.
    for (tINT32 x = space.left; x < space.right; ++x)
        EXPECT_EQ(0, pixels[(space.top + 10) * font->getWidth() * 4 + x * 4 + 3]);
    delete font;
}

TEST_F(GeneratedAssetsTest, SkinRegionsGiveTheWidgetSizes)
{
    CTAVTexture* skin = load("/tav/interface");
    ASSERT_NE(nullptr, skin);
    ASSERT_EQ(38u, skin->getNumRegions());
    // The same layout as the font files: 6 + 38 * 16 = 614 bytes.
    EXPECT_EQ(614, CTAVFileSystem::get()->getFileSize("/tav/interface.dat"));
    struct Range
    {
        // Both ends are inclusive, and the ranges follow on from 0 to 37 without a gap. A region
        // added to the skin needs an entry here and a new count above.
        tUINT32 first, last, width, height;
    } ranges[] = {{0, 3, 32, 32},   {4, 11, 48, 48},  {12, 12, 32, 30}, {13, 13, 16, 30}, {14, 15, 32, 30},
                  {16, 16, 16, 30}, {17, 17, 32, 30}, {18, 25, 48, 48}, {26, 26, 32, 30}, {27, 27, 16, 30},
                  {28, 28, 32, 30}, {29, 31, 32, 32}, {32, 37, 16, 16}};
    for (const Range& range : ranges)
    {
        for (tUINT32 region = range.first; region <= range.last; ++region)
        {
            EXPECT_EQ(range.width, skin->getRegionPixelWidth(region)) << region;
            EXPECT_EQ(range.height, skin->getRegionPixelHeight(region)) << region;
        }
    }
    // The default button is four caps wide.
    EXPECT_EQ(128u, 4 * skin->getRegionPixelWidth(12));
    delete skin;
}

namespace
{
// The generated skin, its regions' pixels packed 0xRRGGBBAA by their place
// in the region.
class GeneratedSkinTest : public GeneratedAssetsTest
{
protected:
    void SetUp() override
    {
        GeneratedAssetsTest::SetUp();
        skin.reset(load("/tav/interface"));
        ASSERT_NE(nullptr, skin);
    }
    void TearDown() override
    {
        // The texture must go before the base tear-down ends the engines, because deleting a
        // texture also removes it from the manager's look-up. Left to the member's destructor, it
        // would be deleted after that.
        skin.reset();
        GeneratedAssetsTest::TearDown();
    }

    tavRect rect(tUINT32 region) const { return skin->getRegionPixelRect(region); }
    tINT32 width(tUINT32 region) const { return rect(region).right - rect(region).left; }
    tINT32 height(tUINT32 region) const { return rect(region).bottom - rect(region).top; }
    // Coordinates count from the region's top-left corner and are not checked against its size. A
    // half transparent red pixel (255, 0, 0, 128) comes back as 0xFF000080.
    tUINT32 at(tUINT32 region, tINT32 x, tINT32 y) const
    {
        const tavRect r = rect(region);
        // The width is cast to a signed number so that the whole offset is worked out in signed
        // arithmetic, like the rectangle's edges.
        const tUINT8* pixel = skin->getPixels() + ((r.top + y) * static_cast<tINT32>(skin->getWidth()) + r.left + x) * 4;
        return tUINT32(pixel[0]) << 24 | tUINT32(pixel[1]) << 16 | tUINT32(pixel[2]) << 8 | pixel[3];
    }
    tUINT32 alpha(tUINT32 region, tINT32 x, tINT32 y) const { return at(region, x, y) & 0xFF; }
    // 0..255, as the eye weighs the channels.
    tINT32 brightness(tUINT32 region, tINT32 x, tINT32 y) const
    {
        const tUINT32 p = at(region, x, y);
        // The weights add up to 1000, so white gives 255 and black 0. Pure red gives 299 * 255 /
        // 1000 = 76, rounded down. Alpha plays no part.
        return static_cast<tINT32>((299 * (p >> 24) + 587 * ((p >> 16) & 255) + 114 * ((p >> 8) & 255)) / 1000);
    }
    // Averages all pixels of the region, its corners included, and rounds down. The region must
    // not be empty, since the pixel count is the divisor.
    tINT32 meanBrightness(tUINT32 region) const
    {
        tINT32 sum = 0;
        for (tINT32 y = 0; y < height(region); ++y)
            for (tINT32 x = 0; x < width(region); ++x)
                sum += brightness(region, x, y);
        return sum / (width(region) * height(region));
    }

    std::unique_ptr<CTAVTexture> skin;
};

// Side of the square at each corner that the opacity check leaves out, so it must cover the
// rounding. In a region 32 wide it takes in columns 0 to 6 and 25 to 31.
const tINT32 kSkinCorner = 7;
} // namespace

// Panels, boxes, strip pieces and tracks are opaque but for their rounded
// corners; discs inside their circle; the pointer along its arrow, on
// transparent ground.
TEST_F(GeneratedSkinTest, SkinRegionsAreOpaqueWhereWidgetsShowThem)
{
    for (tUINT32 region = 0; region < 38; ++region)
    {
        SCOPED_TRACE(region);
        const tINT32 w = width(region), h = height(region);
        // The two pointer regions have no simple outline, so they are checked at two points on the
        // arrow and at the two right-hand corners.
        if (region == 29 || region == 30)
        {
            EXPECT_EQ(255u, alpha(region, 4, 10));
            EXPECT_EQ(255u, alpha(region, 3, 4));
            EXPECT_EQ(0u, alpha(region, w - 1, 0));
            EXPECT_EQ(0u, alpha(region, w - 1, h - 1));
            continue;
        }
        const bool disc = region == 2 || region == 3 || region == 31;
        for (tINT32 y = 0; y < h; ++y)
            for (tINT32 x = 0; x < w; ++x)
            {
                // Twice the distance from the region's centre, which keeps the arithmetic in whole
                // numbers although the centre of an even size lies between two pixels. For a width
                // of 32, dx runs from -31 to 31.
                const tINT32 dx = 2 * x + 1 - w, dy = 2 * y + 1 - h;
                const bool inCorner = std::min(x, w - 1 - x) < kSkinCorner && std::min(y, h - 1 - y) < kSkinCorner;
                // In doubled units a disc's radius is w - 6, so a disc 32 wide must be opaque
                // within 13 pixels of its centre. The rim outside that is left unchecked, apart
                // from the corner pixel below.
                const bool shown = disc ? dx * dx + dy * dy < (w - 6) * (w - 6) : !inCorner;
                if (shown)
                {
                    ASSERT_EQ(255u, alpha(region, x, y)) << x << ", " << y;
                }
            }
        if (disc)
        {
            EXPECT_EQ(0u, alpha(region, 0, 0));
        }
    }
}

// Each strip's middle piece repeats without a seam and meets both caps: all
// its columns (rows, down the screen) equal the caps' inner ones.
TEST_F(GeneratedSkinTest, SkinStripPiecesJoinSeamlessly)
{
    struct Strip
    {
        // A strip is three consecutive regions: start cap, middle and end cap. The first entry is
        // 12, 13 and 14; the last, which runs down the screen, is 35, 36 and 37.
        tUINT32 first;
        bool across;
    } strips[] = {{12, true}, {15, true}, {26, true}, {32, true}, {35, false}};
    for (const Strip& strip : strips)
    {
        SCOPED_TRACE(strip.first);
        const tUINT32 start = strip.first, middle = strip.first + 1, end = strip.first + 2;
        const tINT32 length = strip.across ? width(middle) : height(middle);
        const tINT32 thickness = strip.across ? height(middle) : width(middle);
        // The start cap must be as thick as the middle piece, or the comparison below would read
        // pixels outside the cap's region.
        ASSERT_EQ(thickness, strip.across ? height(start) : width(start));
        // The pixel a step along the strip and across it.
        auto pixel = [&](tUINT32 region, tINT32 along, tINT32 across) {
            // Swaps the coordinates for a strip that runs down the screen, so one loop serves both
            // directions.
            return strip.across ? at(region, along, across) : at(region, across, along);
        };
        const tINT32 startLast = (strip.across ? width(start) : height(start)) - 1;
        for (tINT32 across = 0; across < thickness; ++across)
            for (tINT32 along = 0; along < length; ++along)
            {
                // Comparing all the middle's columns with the same cap column also proves them
                // equal to one another, which is what lets the piece repeat.
                ASSERT_EQ(pixel(start, startLast, across), pixel(middle, along, across)) << along << ", " << across;
                ASSERT_EQ(pixel(end, 0, across), pixel(middle, along, across)) << along << ", " << across;
            }
    }
}

// Pressed is darker than normal, normal darker than lit, for the button
// strips and the image buttons; every button face stays light under dark text.
TEST_F(GeneratedSkinTest, SkinStatesShadeFromPressedToLit)
{
    struct States
    {
        // In the first entry these are the middle pieces of the three button strips; the other
        // entries are the image buttons.
        tUINT32 pressed, normal, lit;
    } states[] = {{13, 16, 27}, {4, 5, 22}, {6, 7, 23}, {8, 9, 24}, {10, 11, 25}};
    for (const States& s : states)
    {
        SCOPED_TRACE(s.normal);
        EXPECT_LT(meanBrightness(s.pressed), meanBrightness(s.normal));
        EXPECT_LT(meanBrightness(s.normal), meanBrightness(s.lit));
    }
    // Covers the three button strips, 12 to 17 and 26 to 28, and skips 18 to 25. The sample is the
    // centre pixel, for example (16, 15) in a 32 by 30 cap.
    for (tUINT32 region = 12; region < 29; ++region)
    {
        if (region < 18 || region > 25)
        {
            EXPECT_GT(brightness(region, width(region) / 2, height(region) / 2), 130) << region;
        }
    }
}

TEST_F(GeneratedAssetsTest, AnimationSetLoadsBack)
{
    // The lengths are given because the data holds zero bytes, at which a plain string literal
    // would end. The header takes 7 bytes and the two frames 20 each, 47 in all.
    std::string expected = std::string("\x48\x42\xC8\x41\x02\x02\x00", 7) +
                           std::string("\x00\x00\x00\x00\xCD\xCC\xCC\x3D\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xFF\xFF\xFF", 20) +
                           std::string("\x01\x00\x00\x00\xCD\xCC\xCC\x3D\x00\x00\x00\x00\x00\x00\x00\x00\xFF\x00\x00\xFF", 20);
    // Reads the file straight from the host to compare its exact bytes; the load below goes
    // through the engine's mounted "/tav".
    std::ifstream in("assets/tav/interface_anim.dat", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(expected, bytes);

    CTAVTextureAnimationData* set = tavLoadTextureAnimations("/tav/interface_anim");
    ASSERT_EQ(1u, set->getNumAnimations());
    tavTextureAnimation* idle = set->findAnimationByName("idle");
    ASSERT_NE(nullptr, idle);
    // The file's first four bytes, 48 42 C8 41, read with the lowest byte first.
    EXPECT_EQ(0x41C84248u, idle->iID);
    // Names are matched with regard to case.
    EXPECT_EQ(nullptr, set->findAnimationByName("Idle"));
    ASSERT_EQ(2u, idle->Frames.size());
    EXPECT_EQ(2, idle->iMode);
    EXPECT_EQ(1, idle->Frames[1].iRegion);
    EXPECT_FLOAT_EQ(0.1f, idle->Frames[1].fDuration);
    EXPECT_EQ(tavColorRGBA(1, 0, 0, 1), idle->Frames[1].Color);
    EXPECT_EQ(tavColorRGBA::White, idle->Frames[0].Color);
    delete set;
}

// Uses no fixture, because it runs the generator as a separate program and compares what it leaves
// on disk. "./assetgen" must be in the current directory.
TEST(GeneratedAssets, TwoRunsWriteTheSameBytes)
{
    CTempFolder temp("tavgen");
    ASSERT_FALSE(temp.path().empty());
    const std::string& folder = temp.path();
    ASSERT_EQ(0, std::system(("./assetgen " + folder + "/a > /dev/null 2>&1").c_str()));
    ASSERT_EQ(0, std::system(("./assetgen " + folder + "/b > /dev/null 2>&1").c_str()));
    std::map<std::string, std::string> first = readTree(folder + "/a");
    std::map<std::string, std::string> second = readTree(folder + "/b");
    // Two runs that wrote nothing would also compare equal, so a minimum number of files is
    // required first.
    EXPECT_GT(first.size(), 7u);
    EXPECT_TRUE(first.count("tav/futura_pixel.dat.png"));
    // Compares the paths as well as the contents, so a file missing from one run fails too.
    EXPECT_TRUE(first == second);
}

// The template's front end on the generated skin and title font, on the
// smallest screen of the world table: the two answer buttons stand 16 pixels
// either side of the centre, the language menu's six rows start at 85 and
// step by four thirds of a button, and no title runs past the screen's edge.
TEST_F(GeneratedAssetsTest, TheFrontEndFitsEveryWorldsScreen)
{
    tINT32 width = 0, height = 0;
    for (tINT32 number = 0; number < 100; ++number)
        if (const tavWorldRow* row = tavFindWorld(number))
        {
            // Zero means that no row has been seen yet. The smallest width and the smallest height
            // are taken separately and may come from different worlds.
            width = width ? std::min(width, row->width) : row->width;
            height = height ? std::min(height, row->height) : row->height;
        }
    ASSERT_EQ(320, width);
    ASSERT_EQ(320, height);
    CTAVTexture* skin = load("/tav/interface");
    ASSERT_NE(nullptr, skin);
    const tINT32 buttonWidth = 4 * static_cast<tINT32>(skin->getRegionPixelWidth(12));
    const tINT32 buttonHeight = static_cast<tINT32>(skin->getRegionPixelHeight(12));
    // With buttons of 4 * 32 = 128 pixels, the left one starts at 160 - 16 - 128 = 16.
    EXPECT_GE(width / 2 - 16 - buttonWidth, 0);
    // The right button ends at 160 + 16 + 128 = 304 of 320.
    EXPECT_LE(width / 2 + 16 + buttonWidth, width);
    // A button 30 tall gives a step of 40, so the sixth row ends at 85 + 5 * 40 + 30 = 315 of 320.
    // A button even one pixel taller would end at 321.
    EXPECT_LE(85 + 5 * (buttonHeight * 4 / 3) + buttonHeight, height);
    delete skin;

    CTAVFont* titleFont = nullptr;
    CTAVFont* mainFont = nullptr;
    ASSERT_NO_FATAL_FAILURE(loadStartUpFonts(titleFont, mainFont));
    // On a screen 320 wide, a title may take up to 304 pixels.
    for (const char* words : {"Please select a language...", "Do you want to continue?", "Save Game Slots"})
        EXPECT_LE(titleFont->getStringWidth(words), width - 16) << words;
    // The widest labels of the menus stay inside their buttons.
    for (const char* words : {"Portuguese", "Load Slot 4", "Empty Slot", "Load Game"})
        EXPECT_LE(mainFont->getStringWidth(words), buttonWidth - 8) << words;
    CTAVFontManager::destroy();
}
