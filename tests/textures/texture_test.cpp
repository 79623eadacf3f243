/*
 * Checks how textures divide into regions, how the texture manager selects and shares them, and
 * how the OpenGL loader turns a picture and its region file into a texture. The region tests work
 * on surfaces without pixels and need no files. The loader tests write their files first, mount
 * the folder and then load, and read pixels back to see that rows land in the right place.
 * Textures loaded directly are deleted by the test, while those loaded for the scenario or as
 * resident go with the engine's lists.
 */
#include "texture_support.h"

#include "core/gamecode/managementengine.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "platform/wintel32/debugoutput.h"

#include <cstring>

using namespace textest;

namespace
{
// A texture over a surface of the given size without pixels.
CTAVTexture* bareTexture(tUINT32 width, tUINT32 height)
{
    // The texture takes over the surface and frees it, so a test deletes just the texture.
    return new CTAVTexture(new CTAVSurface(width, height, tavImageData::eRGBA, nullptr, 0));
}

void expectUV(const tavUVRect& uv, tFLOAT32 left, tFLOAT32 top, tFLOAT32 right, tFLOAT32 bottom)
{
    EXPECT_FLOAT_EQ(left, uv.fLeft);
    EXPECT_FLOAT_EQ(top, uv.fTop);
    EXPECT_FLOAT_EQ(right, uv.fRight);
    EXPECT_FLOAT_EQ(bottom, uv.fBottom);
}

// Counts bind calls in place of the real binding, so a test can tell when the manager binds.
class CountingSurface : public CTAVSurface
{
public:
    CountingSurface() : CTAVSurface(64, 64, tavImageData::eRGBA, nullptr, 0) {}
    void bind() override { ++m_iBinds; }
    tINT32 m_iBinds = 0;
};

// Whitens every pixel it is shown.
class WhiteningCallback : public tavImageCallback
{
public:
    void onImageLoaded(tavImageData& image) override
    {
        // Works on whole rows by their stride and sets alpha along with the colours. The cast
        // makes the product a size_t.
        memset(image.pPixels, 255, static_cast<size_t>(image.iStride) * image.iHeight);
    }
};
} // namespace

TEST(TextureRegions, GridByCountRowByRow)
{
    CTAVTexture* texture = bareTexture(256, 128);
    // A region that is already there shows that a grid is appended and that the call returns the
    // number of its first cell, here 1.
    texture->addRegion(0, 0, 1, 1);
    EXPECT_EQ(1u, texture->createRegionsByCount(4, 2));
    ASSERT_EQ(9u, texture->getNumRegions());
    // Region 5 of the grid is the second cell of the second row.
    tavRect rect = texture->getRegionPixelRect(6);
    // Cells are 256 / 4 = 64 by 128 / 2 = 64 pixels, and each ends one pixel early: this one runs
    // from 64 to 64 + 64 - 1 = 127 both ways.
    EXPECT_EQ(64, rect.left);
    EXPECT_EQ(127, rect.right);
    EXPECT_EQ(64, rect.top);
    EXPECT_EQ(127, rect.bottom);
    EXPECT_EQ(63u, texture->getRegionPixelWidth(6));
    EXPECT_EQ(63u, texture->getRegionPixelHeight(6));
    // The coordinates follow the shortened cell: 64 / 256 = 0.25 on the left, but 127 / 256 on the
    // right.
    expectUV(texture->getRegion(6).UV, 0.25f, 0.5f, 127.0f / 256, 127.0f / 128);
    delete texture;
}

TEST(TextureRegions, SingleCellKeepsItsLastPixelFree)
{
    CTAVTexture* texture = bareTexture(64, 64);
    EXPECT_EQ(0u, texture->createRegionsByCount(1, 1));
    // Even a single cell over the whole texture gives up its last column and row, so 64 becomes
    // 63.
    EXPECT_EQ(63u, texture->getRegionPixelWidth(0));
    EXPECT_FLOAT_EQ(63.0f / 64, texture->getRegion(0).UV.fRight);
    // The quarters are added behind region 0, so the call returns 1 and they are regions 1 to 4.
    EXPECT_EQ(0u, texture->createQuarterRegions() - 1);
    // A quarter is 32 pixels wide, less the one left free.
    EXPECT_EQ(31u, texture->getRegionPixelWidth(4));
    delete texture;
}

TEST(TextureRegions, GridBySize)
{
    CTAVTexture* texture = bareTexture(64, 64);
    EXPECT_EQ(0u, texture->createRegionsBySize(32, 16));
    // Two columns of 32 and four rows of 16 fill the 64 by 64 texture.
    ASSERT_EQ(8u, texture->getNumRegions());
    for (tUINT32 i = 0; i < 8; ++i)
    {
        tavRect rect = texture->getRegionPixelRect(i);
        // Cells are numbered along a row first: number 5 is column 1 of row 2, with its corner at
        // (32, 32).
        EXPECT_EQ(static_cast<tINT32>(32 * (i % 2)), rect.left);
        EXPECT_EQ(static_cast<tINT32>(16 * (i / 2)), rect.top);
        EXPECT_EQ(31u, texture->getRegionPixelWidth(i));
        EXPECT_EQ(15u, texture->getRegionPixelHeight(i));
    }
    // A cell taller than the texture adds nothing.
    EXPECT_EQ(8u, texture->createRegionsBySize(32, 100));
    // As nothing was added, the call above returned 8, the number the next region would get.
    EXPECT_EQ(8u, texture->getNumRegions());
    delete texture;
}

TEST(TextureRegions, HalfTexelInsetLeavesTheStoredRegion)
{
    CTAVTexture* texture = bareTexture(256, 128);
    texture->addRegion(0, 0, 256, 128);
    // Half a texel is 0.5 / 256 = 0.001953125 across and 0.5 / 128 = 0.00390625 down, taken off at
    // each edge.
    expectUV(texture->getRegionUV(0), 0.001953125f, 0.00390625f, 0.998046875f, 0.99609375f);
    // The inset belongs to what getRegionUV returns; the stored rectangle and the pixel sizes
    // below still cover the whole texture.
    expectUV(texture->getRegion(0).UV, 0, 0, 1, 1);
    EXPECT_EQ(256u, texture->getRegionPixelWidth(0));
    EXPECT_EQ(128u, texture->getRegionPixelHeight(0));
    delete texture;
}

TEST(TextureRegions, PixelSizesFromCoordinates)
{
    CTAVTexture* texture = bareTexture(256, 64);
    tavUVRect uv;
    uv.fLeft = 0.25f;
    uv.fRight = 0.5f;
    uv.fTop = 0.0f;
    uv.fBottom = 0.5f;
    EXPECT_EQ(0u, texture->addRegionUV(uv));
    // (0.5 - 0.25) * 256 = 64 across and 0.5 * 64 = 32 down.
    EXPECT_EQ(64u, texture->getRegionPixelWidth(0));
    EXPECT_EQ(32u, texture->getRegionPixelHeight(0));
    tavPoint2i size = texture->getUVPixelSize(uv);
    EXPECT_EQ(64, size.x);
    EXPECT_EQ(32, size.y);
    // Numbers past the table have no size.
    EXPECT_EQ(0u, texture->getRegionPixelWidth(1));
    EXPECT_EQ(0u, texture->getRegionPixelHeight(1));
    delete texture;
}

// Sizes and numbers from files: empty grids make nothing, an oversized or
// inverted region is kept empty, a number past the regions draws empty.
TEST_F(TextureTest, BadRegionDataIsLoggedAndDrawsEmpty)
{
    CTAVTexture* texture = bareTexture(64, 64);
    EXPECT_EQ(0u, texture->createRegionsByCount(0, 1));
    EXPECT_EQ(0u, texture->createRegionsBySize(4, 0));
    // The calls above return 0, which is also a valid region number, so the count has to prove
    // that nothing was made.
    EXPECT_EQ(0u, texture->getNumRegions());
    EXPECT_TRUE(textest::logged("A grid of 0x1 regions has none; no region is made"));
    EXPECT_TRUE(textest::logged("Regions of 4x0 pixels are empty; no region is made"));

    tavUVRect uv = texture->getRegionUV(3);
    EXPECT_EQ(0.0f, uv.fRight - uv.fLeft);
    EXPECT_EQ(0, texture->getRegionPixelRect(3).right);
    EXPECT_TRUE(textest::logged("Region 3 asked of a texture of 0 regions; it is drawn empty"));

    // 65536 is the first size past the limit and 70000 lies well beyond it.
    for (tUINT32 x2 : {70000u, 65536u})
    {
        // The bad region is still added and gets a number, but its size is zero.
        tUINT32 region = texture->addRegion(0, 0, x2, 1);
        EXPECT_EQ(0u, texture->getRegionPixelWidth(region)) << x2;
    }
    EXPECT_EQ(0u, texture->getRegionPixelWidth(texture->addRegion(5, 0, 1, 1)));
    // The largest side that is accepted. The texture is just 64 wide, so addRegion limits the size
    // of a region without holding it to the texture's edges.
    EXPECT_EQ(65535u, texture->getRegionPixelWidth(texture->addRegion(0, 0, 65535, 1)));
    EXPECT_TRUE(textest::logged("A region (0, 0, 70000, 1) is not a region of at most 65535 pixels a side; it is left empty"));
    delete texture;
}

TEST_F(TextureTest, SelectionBindsOnlyOnChange)
{
    CTAVTextureManager* manager = CTAVTextureManager::create();
    // The pointer is kept to read the counter; the texture made from it owns the surface.
    CountingSurface* surface = new CountingSurface();
    CTAVTexture* texture = new CTAVTexture(surface);
    tavUVRect inner;
    inner.fLeft = inner.fTop = 0.25f;
    inner.fRight = inner.fBottom = 0.75f;

    manager->bindTexture(texture);
    EXPECT_EQ(1, surface->m_iBinds);
    // Narrows the rectangle so that a reset by the next bind would show.
    manager->setUVRect(inner);
    // Binding the selected texture again is no change: no bind, and the
    // rectangle stays.
    manager->bindTexture(texture);
    EXPECT_EQ(1, surface->m_iBinds);
    expectUV(manager->getUVRect(), 0.25f, 0.25f, 0.75f, 0.75f);
    // Null is selected without a bind; the texture then binds again.
    manager->bindTexture(nullptr);
    EXPECT_EQ(nullptr, manager->getSelectedTexture());
    // selectTexture returns the previous selection: null the first time, the texture itself the
    // second.
    EXPECT_EQ(nullptr, manager->selectTexture(texture));
    EXPECT_EQ(texture, manager->selectTexture(texture));
    manager->bindTexture(texture);
    // From the null selection to here the surface was bound exactly once more.
    EXPECT_EQ(2, surface->m_iBinds);
    // Selecting the texture anew has put the rectangle back to the whole texture.
    expectUV(manager->getUVRect(), 0, 0, 1, 1);
    delete texture;
    // A dead texture is no longer the selection.
    EXPECT_EQ(nullptr, manager->getSelectedTexture());
}

TEST_F(TextureTest, MapUVClampsIntoTheRectangle)
{
    CTAVTextureManager* manager = CTAVTextureManager::create();
    tavUVRect inner;
    inner.fLeft = inner.fTop = 0.25f;
    inner.fRight = inner.fBottom = 0.75f;
    manager->setUVRect(inner);
    struct Case
    {
        // Coordinates are clamped, not scaled into the rectangle: 1.5 becomes 0.75 and 0.0 becomes
        // 0.25, while 0.5 stays as it is.
        tFLOAT32 u, v, mappedU, mappedV;
    } cases[] = {{1.5f, -0.5f, 0.75f, 0.25f}, {0.5f, 0.5f, 0.5f, 0.5f}, {0.0f, 1.0f, 0.25f, 0.75f}};
    for (const Case& c : cases)
    {
        tavPoint2f uv;
        uv.x = c.u;
        uv.y = c.v;
        manager->mapUVForSelected(uv);
        EXPECT_FLOAT_EQ(c.mappedU, uv.x);
        EXPECT_FLOAT_EQ(c.mappedV, uv.y);
    }
}

TEST_F(TextureTest, SelectRegionChecksSelectionAndRange)
{
    CTAVTextureManager* manager = CTAVTextureManager::create();
    manager->selectRegion(0);
    EXPECT_TRUE(logged("Warn : No texture selection"));
    CTAVTexture* texture = bareTexture(256, 128);
    // Makes regions 0 and 1, so 2 is the first number out of range.
    texture->createRegionsByCount(2, 1);
    manager->selectTexture(texture);
    manager->selectRegion(2);
    EXPECT_TRUE(logged("Warn : Region is out of range."));
    // The refused number leaves the rectangle on the whole texture.
    expectUV(manager->getUVRect(), 0, 0, 1, 1);
    manager->selectRegion(1);
    // The manager takes the rectangle with the half-texel inset, not the stored one.
    tavUVRect expected = texture->getRegionUV(1);
    expectUV(manager->getUVRect(), expected.fLeft, expected.fTop, expected.fRight, expected.fBottom);
    delete texture;
}

TEST_F(TextureTest, BaseManagerSharesOneSurfacePerName)
{
    makeFile("pic.tga", tgaBytes(16, 8));
    mount();
    CTAVTextureManager* manager = CTAVTextureManager::create();
    CTAVTexture* first = manager->loadTexture("/tex/pic.tga", nullptr);
    CTAVTexture* second = manager->loadTexture("/tex/pic.tga", nullptr);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getSurface(), second->getSurface());
    // With two textures of one name, the later one is found.
    EXPECT_EQ(second, manager->findTexture("/tex/pic.tga"));
    // The base manager's single region leaves its last pixel free, 15 of 16, where the OpenGL
    // loader's covers the full width.
    EXPECT_EQ(15u, second->getRegionPixelWidth(0));
    // The surface serves the second texture after the first goes; the last
    // texture frees it (the leak checker would see it otherwise).
    delete first;
    // The green byte of the first pixel in row 5, which rowPicture sets to twice the row number.
    EXPECT_EQ(2 * 5, second->getPixels()[16 * 4 * 5 + 1]);
    EXPECT_EQ(second, manager->findTexture("/tex/pic.tga"));
    delete second;
    EXPECT_EQ(nullptr, manager->findTexture("/tex/pic.tga"));
    EXPECT_EQ(nullptr, manager->loadTexture("/tex/missing.tga", nullptr));
}

TEST_F(TextureTest, ScenarioAndResidentTexturesJoinTheEngineLists)
{
    makeFile("pic.tga", tgaBytes(4, 4));
    mount();
    CTAVTextureManager* manager = CTAVTextureManager::create();
    // Both textures come from one picture but join different lists. The lists delete them, so this
    // test deletes neither.
    CTAVTexture* scenario = manager->loadTextureForScenario("/tex/pic.tga");
    CTAVTexture* resident = manager->loadTextureResident("/tex/pic.tga");
    EXPECT_TRUE(manager->hasScenarioObject(scenario));
    EXPECT_TRUE(manager->hasPersistentObject(resident));
    EXPECT_EQ(nullptr, manager->loadTextureForScenario("/tex/none.tga"));
    // A scenario change deletes the scenario texture.
    CTAVManagementEngine::get()->deleteScenarioObjects();
    // Empties the manager's own list, whose texture the call above has already deleted.
    manager->clearScenarioObjects();
    // The resident texture outlives the scenario change, although it shares its name with the
    // deleted one.
    EXPECT_EQ(resident, manager->findTexture("/tex/pic.tga"));
    manager->deletePersistentObjects();
    EXPECT_EQ(nullptr, manager->findTexture("/tex/pic.tga"));
}

TEST_F(TextureTest, TextureWithAlphaMergesTwoPictures)
{
    makeFile("colour.tga", tgaBytes(4, 4));
    // This picture's own alpha is 255 throughout, so the small value checked below can come only
    // from its red channel.
    makeFile("alpha.tga", tgaBytes(4, 4));
    mount();
    CTAVTextureManager* manager = CTAVTextureManager::create();
    CTAVTexture* texture = manager->loadTextureWithAlpha("/tex/colour.tga", "/tex/alpha.tga");
    ASSERT_NE(nullptr, texture);
    EXPECT_TRUE(texture->hasAlpha());
    // Row 2 has alpha 2 (the alpha picture's red byte).
    EXPECT_EQ(2, texture->getPixels()[4 * 4 * 2 + 3]);
    // The merged texture is known by the name of its colour picture.
    EXPECT_EQ(texture, manager->findTexture("/tex/colour.tga"));
    EXPECT_EQ(nullptr, manager->loadTextureWithAlpha("/tex/colour.tga", "/tex/none.tga"));
    delete texture;
}

class OpenGLLoaderTest : public TextureTest
{
protected:
    // The first call creates the manager. Later calls in the same test return that manager and log
    // a warning.
    CTAVTextureManager* manager() { return CTAVOpenGLTextureManager::create(); }
};

TEST_F(OpenGLLoaderTest, PowerOfTwoPictureWithoutRegionFile)
{
    makeFile("a.dat.png", pngBytes(256, 128));
    mount();
    CTAVTexture* texture = manager()->loadTextureByName("/tex/a", nullptr);
    ASSERT_NE(nullptr, texture);
    // Without "a.dat" beside the picture, the loader makes one region over all of it.
    ASSERT_EQ(1u, texture->getNumRegions());
    EXPECT_EQ(256u, texture->getWidth());
    // The full 256 pixels, with no free last pixel.
    EXPECT_EQ(256u, texture->getRegionPixelWidth(0));
    EXPECT_EQ(128u, texture->getRegionPixelHeight(0));
    expectUV(texture->getRegion(0).UV, 0, 0, 1, 1);
    expectUV(texture->getRegionUV(0), 0.001953125f, 0.00390625f, 0.998046875f, 0.99609375f);
    EXPECT_TRUE(texture->hasAlpha());
    EXPECT_FALSE(loggedExactly("Non power-to-two texture loaded. Am resizing..."));
    delete texture;
}

TEST_F(OpenGLLoaderTest, OtherSizesAreEnlargedAndKeepTheirRegion)
{
    makeFile("b.dat.png", pngBytes(100, 60));
    mount();
    CTAVTexture* texture = manager()->loadTextureByName("/tex/b", nullptr);
    ASSERT_NE(nullptr, texture);
    EXPECT_TRUE(loggedExactly("Non power-to-two texture loaded. Am resizing..."));
    EXPECT_EQ(128u, texture->getWidth());
    EXPECT_EQ(64u, texture->getHeight());
    EXPECT_EQ(100u, texture->getRegionPixelWidth(0));
    EXPECT_EQ(60u, texture->getRegionPixelHeight(0));
    // The region keeps the picture's size within the enlarged texture: 100 / 128 = 0.78125 and 60
    // / 64 = 0.9375.
    expectUV(texture->getRegion(0).UV, 0, 0, 0.78125f, 0.9375f);
    // The picture sits in the top-left corner, row by row; the margin is clear.
    const tUINT8* pixels = texture->getPixels();
    // The picture's last pixel, row 59 and column 99. Rows are 128 pixels apart now, and green is
    // 2 * 59 = 118.
    EXPECT_EQ(59 * 2, pixels[(59 * 128 + 99) * 4 + 1]);
    // The first pixel to the right of the picture, and after it the first one below, must have
    // zero alpha.
    EXPECT_EQ(0, pixels[(59 * 128 + 100) * 4 + 3]);
    EXPECT_EQ(0, pixels[(60 * 128) * 4 + 3]);
    delete texture;
}

TEST_F(OpenGLLoaderTest, RegionFileGivesTheRegions)
{
    makeFile("c.dat.png", pngBytes(64, 32));
    makeFile("c.dat", regionFile({{0, 0, 32, 32}, {32, 0, 64, 16}}));
    mount();
    EXPECT_EQ(38, CTAVFileSystem::get()->getFileSize("/tex/c.dat"));
    CTAVTexture* texture = manager()->loadTextureByName("/tex/c", nullptr);
    ASSERT_NE(nullptr, texture);
    ASSERT_EQ(2u, texture->getNumRegions());
    EXPECT_EQ(32u, texture->getRegionPixelWidth(0));
    EXPECT_EQ(32u, texture->getRegionPixelHeight(0));
    EXPECT_EQ(32u, texture->getRegionPixelWidth(1));
    EXPECT_EQ(16u, texture->getRegionPixelHeight(1));
    expectUV(texture->getRegion(0).UV, 0, 0, 0.5f, 1);
    // The second record, (32, 0) to (64, 16) in a 64 by 32 picture, gives 0.5 to 1 across and 0 to
    // 0.5 down.
    expectUV(texture->getRegion(1).UV, 0.5f, 0, 1, 0.5f);
    delete texture;
}

TEST_F(OpenGLLoaderTest, EmptyRegionFileActsLikeNone)
{
    makeFile("d.dat.png", pngBytes(32, 16));
    // Six bytes whose count is zero, so the loader falls back to one region over the whole
    // picture.
    makeFile("d.dat", regionFile({}));
    mount();
    CTAVTexture* texture = manager()->loadTextureByName("/tex/d", nullptr);
    ASSERT_EQ(1u, texture->getNumRegions());
    EXPECT_EQ(32u, texture->getRegionPixelWidth(0));
    EXPECT_EQ(16u, texture->getRegionPixelHeight(0));
    delete texture;
}

TEST_F(OpenGLLoaderTest, DamagedRegionFilesAreCheckedAndLogged)
{
    makeFile("e.dat.png", pngBytes(64, 64));
    // Three records announced, two present, the first inverted.
    makeFile("e.dat", regionFile({{10, 0, 5, 8}, {0, 0, 16, 16}}).replace(4, 2, u16(3)));
    makeFile("f.dat.png", pngBytes(64, 64));
    // Three bytes end before the count, which begins at byte 4.
    makeFile("f.dat", "abc");
    mount();
    CTAVTexture* texture = manager()->loadTextureByName("/tex/e", nullptr);
    // The announced count is cut down to the records that are really there.
    ASSERT_EQ(2u, texture->getNumRegions());
    EXPECT_TRUE(logged("The region file /tex/e.dat holds 2 of its 3 regions."));
    EXPECT_TRUE(logged("The region file /tex/e.dat has a bad region 0 (10, 0, 5, 8); it is left empty."));
    // The bad record keeps its place so that later numbers stay right.
    EXPECT_EQ(0u, texture->getRegionPixelWidth(0));
    EXPECT_EQ(16u, texture->getRegionPixelWidth(1));
    CTAVTexture* shortFile = manager()->loadTextureByName("/tex/f", nullptr);
    EXPECT_TRUE(logged("The region file /tex/f.dat has no region count."));
    // With no readable count, the texture gets the single whole-picture region.
    ASSERT_EQ(1u, shortFile->getNumRegions());
    EXPECT_EQ(64u, shortFile->getRegionPixelWidth(0));
    delete texture;
    delete shortFile;
}

// Found by fuzzing: a region far to the right of its picture made a pixel
// corner past what a pixel number holds.
TEST_F(OpenGLLoaderTest, RegionsReachingPastThePictureAreLeftEmpty)
{
    makeFile("g.dat.png", pngBytes(64, 64));
    // Region 0 is just 16 wide but starts at 2^31. Region 1 ends 4 pixels past the right edge,
    // region 2 one pixel past the bottom, and region 3 exactly on the picture's corner.
    makeFile("g.dat", regionFile({{0x80000000u, 0, 0x80000010u, 16}, {60, 0, 68, 8}, {0, 56, 8, 65}, {48, 48, 64, 64}}));
    mount();
    CTAVTexture* texture = manager()->loadTextureByName("/tex/g", nullptr);
    // Bad records are emptied rather than dropped, so the good one is still number 3.
    ASSERT_EQ(4u, texture->getNumRegions());
    EXPECT_TRUE(logged("The region file /tex/g.dat has a bad region 0 (2147483648, 0, 2147483664, 16); it is left "
                       "empty."));
    EXPECT_TRUE(logged("The region file /tex/g.dat has a bad region 1 (60, 0, 68, 8); it is left empty."));
    EXPECT_TRUE(logged("The region file /tex/g.dat has a bad region 2 (0, 56, 8, 65); it is left empty."));
    for (tUINT32 region = 0; region < 3; ++region)
    {
        tavRect rect = texture->getRegionPixelRect(region);
        EXPECT_EQ(0, rect.left);
        EXPECT_EQ(0, rect.right);
        EXPECT_EQ(0u, texture->getRegionPixelWidth(region));
    }
    // A region that ends on the picture's edge is whole.
    tavRect last = texture->getRegionPixelRect(3);
    EXPECT_EQ(48, last.left);
    EXPECT_EQ(64, last.right);
    delete texture;
}

TEST_F(OpenGLLoaderTest, PngBeforeTgaAndMissingPictures)
{
    makeFile("both.dat.png", pngBytes(16, 16));
    makeFile("both.dat.tga", tgaBytes(32, 32));
    makeFile("tga.dat.tga", tgaBytes(8, 4));
    mount();
    CTAVTexture* both = manager()->loadTextureByName("/tex/both", nullptr);
    CTAVTexture* tga = manager()->loadTextureByName("/tex/tga", nullptr);
    ASSERT_NE(nullptr, both);
    ASSERT_NE(nullptr, tga);
    // The two pictures differ in size, so a width of 16 proves that the PNG was taken and not the
    // 32-pixel TGA.
    EXPECT_EQ(16u, both->getWidth());
    EXPECT_EQ(8u, tga->getWidth());
    EXPECT_EQ(nullptr, manager()->loadTextureByName("/tex/none", nullptr));
    delete both;
    delete tga;
}

TEST_F(OpenGLLoaderTest, EveryLoadMakesItsOwnTexture)
{
    makeFile("g.dat.png", pngBytes(8, 8));
    mount();
    CTAVTexture* first = manager()->loadTextureByName("/tex/g", nullptr);
    CTAVTexture* second = manager()->loadTextureByName("/tex/g", nullptr);
    ASSERT_NE(first, second);
    // Unlike the base manager's loadTexture, this loader shares no surface between textures of one
    // name.
    EXPECT_NE(first->getSurface(), second->getSurface());
    delete first;
    // Deleting one texture leaves the other to be found under the same name.
    EXPECT_EQ(second, manager()->findTexture("/tex/g"));
    // The blue byte at the start of the last row: 3 * 7 = 21.
    EXPECT_EQ(7 * 3, second->getPixels()[(7 * 8) * 4 + 2]);
    delete second;
}

TEST_F(OpenGLLoaderTest, CallbackSeesThePictureFirst)
{
    makeFile("h.dat.png", pngBytes(4, 4));
    mount();
    WhiteningCallback whiten;
    CTAVTexture* texture = manager()->loadTextureByName("/tex/h", &whiten);
    ASSERT_NE(nullptr, texture);
    // Row 0 is black in the file, so 255 here shows that the callback changed the pixels before
    // the texture took them.
    EXPECT_EQ(255, texture->getPixels()[0]);
    delete texture;
}

TEST_F(OpenGLLoaderTest, CreateWarnsOnASecondManager)
{
    CTAVTextureManager* first = manager();
    EXPECT_EQ(first, CTAVOpenGLTextureManager::create());
    EXPECT_TRUE(logged("Warn : Attempting to re-create the singleton, CTAVOpenGLTextureManager"));
    // Both classes share one slot, so the base class's create also returns the OpenGL manager and
    // logs its own name.
    EXPECT_EQ(first, CTAVTextureManager::create());
    EXPECT_TRUE(logged("Warn : Attempting to re-create the singleton, CTAVTextureManager"));
}

TEST(NextPowerOfTwo, Values)
{
    struct Case
    {
        // Powers of two stay as they are, other values go up to the next one, and 0 gives 1, so
        // the result is never zero.
        tUINT32 value, power;
    } cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 4}, {60, 64}, {100, 128}, {128, 128}, {129, 256}};
    for (const Case& c : cases)
        EXPECT_EQ(c.power, tavNextPowerOfTwo(c.value)) << c.value;
}
