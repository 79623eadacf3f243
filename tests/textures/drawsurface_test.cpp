/*
 * Checks the state a draw surface keeps, such as texture region, UVs, transform, colours and clip,
 * and the quads and lines its drawing calls end in. Where output matters the tests draw on a
 * CRecordingSurface, which collects its calls in m_Quads and m_Lines; they are compared by index,
 * so drawing order counts, and loops over cases clear them or start a new surface. Colours and the
 * selected texture also travel on to shared engine and manager objects. Tests that fill the draw
 * surface or font manager destroy it before they return, because state left there would reach the
 * next test.
 */
#include "recording_surface.h"

#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/gfx_font_regioned_texture.h"
#include "platform/wintel32/debugoutput.h"

using namespace textest;

namespace
{
// The arguments go left, right, top, bottom, following the fields of tavRect, while the drawing
// calls take left, top, right, bottom. Swapping the two orders still compiles.
void expectRect(const tavRect& rect, tINT32 left, tINT32 right, tINT32 top, tINT32 bottom)
{
    EXPECT_EQ(left, rect.left);
    EXPECT_EQ(right, rect.right);
    EXPECT_EQ(top, rect.top);
    EXPECT_EQ(bottom, rect.bottom);
}

// Nine regions of w x h in a row of three by three.
std::vector<std::vector<tUINT32>> framePieces(tUINT32 w, tUINT32 h)
{
    std::vector<std::vector<tUINT32>> regions;
    // Regions are numbered row by row, each as left, top, right, bottom. With w = 32 and h = 16,
    // region 5 is column 2, row 1, which gives {64, 16, 96, 32}.
    for (tUINT32 i = 0; i < 9; ++i)
        regions.push_back({(i % 3) * w, (i / 3) * h, (i % 3) * w + w, (i / 3) * h + h});
    return regions;
}

// Keeps the order of drawing, so a comparison with the result checks the sequence as well as which
// regions were used.
std::vector<tINT32> regionsDrawn(const CRecordingSurface& surface)
{
    std::vector<tINT32> regions;
    for (const tavRecordedQuad& quad : surface.m_Quads)
        regions.push_back(quad.region);
    return regions;
}
} // namespace

TEST_F(DrawingTest, NewSurfaceState)
{
    CTAVDrawSurface surface(320, 480);
    expectRect(surface.getRect(), 0, 320, 0, 480);
    expectRect(surface.getClipRect(), 0, 320, 0, 480);
    // The colour behind getColorRGBA starts black while the one behind getColorRGB starts white:
    // they are two separate values.
    EXPECT_EQ(tavColorRGBA::Black, surface.getColorRGBA());
    EXPECT_EQ(tavColorRGBA::White, surface.getTextColor());
    EXPECT_EQ(tavColorRGB::White, surface.getColorRGB());
    EXPECT_EQ(nullptr, surface.getTexture());
    EXPECT_EQ(nullptr, surface.getFont());
    EXPECT_FALSE(surface.isColorSet());
}

TEST_F(DrawingTest, TextureRegionSelection)
{
    CTAVDrawSurface surface(320, 480);
    CTAVTexture* three = texture(256, 64, {{0, 0, 8, 8}, {8, 0, 16, 8}, {16, 0, 24, 8}});
    surface.setTexture(three, 1);
    // The texture has regions 0 to 2, so index 3 is refused and region 1 stays selected. Once
    // addRegion has added a fourth, the same call succeeds.
    surface.setTexture(three, 3);
    EXPECT_EQ(1, surface.getRegion());
    EXPECT_EQ(three, surface.getTexture());
    EXPECT_EQ(three, CTAVTextureManager::get()->getSelectedTexture());
    three->addRegion(64, 32, 96, 64);
    surface.setTexture(three, 3);
    EXPECT_EQ(3, surface.getRegion());
    expectRect(surface.getPixelRect(), 64, 96, 32, 64);
    tavUVRect uv = three->getRegionUV(3);
    EXPECT_FLOAT_EQ(uv.fLeft, surface.getUVRect().fLeft);
    EXPECT_FLOAT_EQ(uv.fBottom, surface.getUVRect().fBottom);

    // UVs are scaled by the 256 x 64 texture: 0.25 and 0.5 become x = 64 and 128, 0 and 1 become y
    // = 0 and 64. A free rectangle belongs to no region, hence -1.
    surface.setTextureUV(0.25f, 0.0f, 0.5f, 1.0f);
    expectRect(surface.getPixelRect(), 64, 128, 0, 64);
    EXPECT_EQ(-1, surface.getRegion());
    // The same conversion the other way: 64 / 256 = 0.25, 128 / 256 = 0.5 and 32 / 64 = 0.5.
    surface.setTexturePixelRect(64, 0, 128, 32);
    EXPECT_FLOAT_EQ(0.25f, surface.getUVRect().fLeft);
    EXPECT_FLOAT_EQ(0.5f, surface.getUVRect().fRight);
    EXPECT_FLOAT_EQ(0.5f, surface.getUVRect().fBottom);
    // Without a texture the rectangle operations change nothing.
    surface.clearTexture();
    surface.setTextureUV(0.0f, 0.0f, 1.0f, 1.0f);
    expectRect(surface.getPixelRect(), 64, 128, 0, 32);
    // setTexture passes no ownership, so the test frees the texture itself.
    delete three;
}

TEST_F(DrawingTest, TransformsReplaceAndOnlyTranslationDraws)
{
    CTAVDrawSurface surface(100, 100);
    // The rotation marks the transform dirty but leaves the matrix unrotated: m[0] stays 1, where
    // the cosine of 1 radian would be about 0.54.
    surface.rotateZ(1.0f);
    tavDisplayTransform shown = surface.getTransform();
    EXPECT_TRUE(shown.bDirty && shown.bInverseDirty);
    EXPECT_FLOAT_EQ(1.0f, shown.Matrix.m[0]);
    EXPECT_FLOAT_EQ(0.0f, shown.Matrix.m[1]);
    tavPoint2f offset;
    offset.x = 10;
    offset.y = 20;
    surface.setTranslation(offset);
    EXPECT_FLOAT_EQ(20.0f, surface.getTransform().Matrix.getTranslation().y);
    offset.x = offset.y = 5;
    // translate sets the offset instead of adding to it: after 10 the result is 5, not 15. The
    // inverse carries the negated offset.
    surface.translate(offset);
    EXPECT_FLOAT_EQ(5.0f, surface.getTransform().Matrix.getTranslation().x);
    EXPECT_FLOAT_EQ(-5.0f, surface.getTransform().Inverse.getTranslation().x);
    // The target is 100 wide and 200 high for a surface of 100 x 100, so the vertical scale is 200
    // / 100 = 2. The scale goes into the surface transform, the offset of 10 into the display
    // transform, where it replaces the earlier 5.
    surface.mapToRect(10, 20, 110, 220);
    EXPECT_FLOAT_EQ(2.0f, surface.getSurfaceTransform().m[4]);
    EXPECT_FLOAT_EQ(1.0f, surface.getTransform().Matrix.m[4]);
    EXPECT_FLOAT_EQ(10.0f, surface.getTransform().Matrix.getTranslation().x);
    surface.resetTransform();
    EXPECT_FLOAT_EQ(0.0f, surface.getTransform().Matrix.getTranslation().x);
}

TEST_F(DrawingTest, ScreenToSurface)
{
    // The screen is twice the surface in both directions, so coordinates are halved. The result is
    // cut to an integer: 101 gives 50.
    CTAVGraphicsEngine::get()->setScreenSize(640, 960);
    CTAVDrawSurface surface(320, 480);
    EXPECT_EQ(50, surface.screenToSurfaceX(100));
    EXPECT_EQ(50, surface.screenToSurfaceY(101));
    tavPoint2f offset;
    offset.x = 10;
    surface.setTranslation(offset);
    // The offset is taken off in screen units before scaling: (100 - 10) / 2 = 45. Taking it off
    // afterwards would give 40.
    EXPECT_EQ(45, surface.screenToSurfaceX(100));
}

TEST_F(DrawingTest, ColoursReachTheEngine)
{
    CTAVDrawSurface surface(32, 32);
    // The setter returns the colour it replaces, so a caller can put it back later.
    EXPECT_EQ(tavColorRGBA::Black, surface.setColor(tavColorRGBA::Red));
    EXPECT_TRUE(surface.isColorSet());
    EXPECT_EQ(tavColorRGBA::Red, engineColour());
    // Unclamped on the surface.
    surface.setColor(2.0f, 0.0f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(2.0f, surface.getColorRGBA().r);
    surface.resetColor();
    EXPECT_FALSE(surface.isColorSet());
    // The previous colour comes back as RGB with red at 1, although 2.0 was set before resetColor.
    EXPECT_EQ(tavColorRGB(1, 0, 0), surface.setColor(tavColorRGB::Blue));
    // setColorRGB replaces its own value, still white here, and sends green to the engine, while
    // getColor goes on reporting blue.
    EXPECT_EQ(tavColorRGB::White, surface.setColorRGB(tavColorRGB::Green));
    EXPECT_EQ(tavColorRGBA::Green, engineColour());
    EXPECT_EQ(tavColorRGB::Blue, surface.getColor());

    // An RGB text colour leaves the draw colour; an RGBA one takes it too.
    surface.setTextColor(tavColorRGB::Yellow);
    EXPECT_EQ(tavColorRGB::Blue, surface.getColor());
    EXPECT_EQ(tavColorRGBA::Yellow, surface.getTextColor());
    // The RGBA overload returns the old text colour, and the new one reaches the engine at once.
    EXPECT_EQ(tavColorRGBA::Yellow, surface.setTextColor(tavColorRGBA::Magenta));
    EXPECT_EQ(tavColorRGB::Magenta, surface.getColor());
    EXPECT_EQ(tavColorRGBA::Magenta, engineColour());
}

TEST_F(DrawingTest, MaterialsApplyWhatTheirFlagsSay)
{
    CTAVDrawSurface surface(32, 32);
    CTAVTexture* pieces = texture(64, 64, framePieces(16, 16));
    tavGraphicsMaterial material;
    material.pTexture = pieces;
    material.iRegion = 4;
    material.Color = tavColorRGBA::Cyan;
    material.flags = tavGraphicsMaterial::eValidTexture | tavGraphicsMaterial::eValidRegion |
                     tavGraphicsMaterial::eValidColor;
    surface.setMaterial(&material);
    // A null material is accepted and leaves the selection from the previous call in place, which
    // the next three checks rely on.
    surface.setMaterial(nullptr);
    EXPECT_EQ(pieces, surface.getTexture());
    EXPECT_EQ(4, surface.getRegion());
    EXPECT_EQ(tavColorRGBA::Cyan, surface.getColorRGBA());
    // With just the UV flag set, the texture already selected is used and the region is dropped.
    // The right edge at 0.5 of 64 pixels gives 32.
    material.flags = tavGraphicsMaterial::eValidUV;
    material.UV.fRight = 0.5f;
    surface.setMaterial(&material);
    EXPECT_EQ(-1, surface.getRegion());
    expectRect(surface.getPixelRect(), 0, 32, 0, 64);
    delete pieces;
}

TEST_F(DrawingTest, MisuseHalts)
{
    installWintel32DebugOutput();
    CTAVDrawSurface surface(32, 32);
    tavGraphicsMaterial both;
    both.flags = tavGraphicsMaterial::eValidUV | tavGraphicsMaterial::eValidRegion;
    // A UV rectangle and a region both choose the part of the texture to draw, so a material that
    // claims both halts with exit code 3. EXPECT_EXIT runs the statement in a child process, so
    // this test carries on afterwards.
    EXPECT_EXIT(surface.setMaterial(&both), ::testing::ExitedWithCode(3),
                "You can only specific one of UV or region, for a texture, not both");
    CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
    // The first display surface was made in the parent process, so the child starts with one in
    // place and halts on the second. The working surface follows the same rule of one at a time.
    EXPECT_EXIT(CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480), ::testing::ExitedWithCode(3),
                "m_pDisplay==NULL");
    CTAVDrawSurfaceManager::get()->createWorkingSurface(32, 32);
    EXPECT_EXIT(CTAVDrawSurfaceManager::get()->createWorkingSurface(32, 32), ::testing::ExitedWithCode(3),
                "m_pWorking==NULL");
    // Without this the next test to create a display surface through the manager would find one
    // there and halt.
    CTAVDrawSurfaceManager::destroy();
}

// A region of no width comes from a file: tiling with it draws nothing.
TEST_F(DrawingTest, TilingWithAnEmptyTileDrawsNothing)
{
    CRecordingSurface tiles(64, 64);
    // Left and right are both 0. A loop stepping by the tile's width would never get across the 64
    // pixels.
    CTAVTexture* flat = texture(64, 64, {{0, 0, 0, 16}});
    tiles.setTexture(flat, 0);
    tiles.drawTiled(0, 0, 64, 64);
    EXPECT_TRUE(tiles.m_Quads.empty());
    delete flat;
}

TEST_F(DrawingTest, SpritesByAlignment)
{
    CRecordingSurface surface(320, 480);
    // No texture is selected yet, so there is no size to draw with and no quad appears.
    surface.drawSprite(100, 100, 0);
    EXPECT_TRUE(surface.m_Quads.empty());
    CTAVTexture* sprite = texture(64, 64, {{0, 0, 33, 21}});
    surface.setTexture(sprite, 0);
    struct Case
    {
        // Alignment says which point of the 33 x 21 sprite lies on (100, 100). 0 is the centre,
        // with halves rounded down: 100 - 16 = 84 and 100 - 10 = 90. 1 is the top left, 2 the top
        // right (100 - 33 = 67), 3 the bottom left (100 - 21 = 79) and 4 the bottom right. The
        // unknown value 7 acts like 1.
        tINT32 alignment, left, top;
    } cases[] = {{0, 84, 90}, {1, 100, 100}, {2, 67, 100}, {3, 100, 79}, {4, 67, 79}, {7, 100, 100}};
    for (const Case& c : cases)
    {
        surface.m_Quads.clear();
        surface.drawSprite(100, 100, c.alignment);
        ASSERT_EQ(1u, surface.m_Quads.size());
        const tavRecordedQuad& quad = surface.m_Quads[0];
        EXPECT_EQ(c.left, quad.x[0]) << c.alignment;
        EXPECT_EQ(c.top, quad.y[0]) << c.alignment;
        // Clockwise from the top left.
        EXPECT_EQ(c.left + 33, quad.x[1]);
        EXPECT_EQ(c.top, quad.y[1]);
        EXPECT_EQ(c.left + 33, quad.x[2]);
        EXPECT_EQ(c.top + 21, quad.y[2]);
        EXPECT_EQ(c.left, quad.x[3]);
        EXPECT_EQ(c.top + 21, quad.y[3]);
    }
    // The quad hands its rectangle to the texture manager.
    tavUVRect uv = CTAVTextureManager::get()->getUVRect();
    EXPECT_FLOAT_EQ(sprite->getRegionUV(0).fRight, uv.fRight);
    surface.m_Quads.clear();
    tavPoint2i centre;
    centre.x = centre.y = 10;
    // The half size is rounded down, so the square starts at 10 - 2 = 8 and ends at 8 + 5 = 13.
    surface.drawSquare(centre, 5);
    EXPECT_EQ(8, surface.m_Quads[0].left());
    EXPECT_EQ(13, surface.m_Quads[0].bottom());
    delete sprite;
}

TEST_F(DrawingTest, RectanglesMeetingTheClipAreDrawnWhole)
{
    CRecordingSurface surface(320, 480);
    struct Case
    {
        // The edges are not treated alike: a rectangle ending exactly at 0 still counts as meeting
        // the clip, while one starting at 320 or 480 does not.
        tINT32 x0, y0, x1, y1;
        bool drawn;
    } cases[] = {
        {-50, 10, -10, 20, false},  // wholly left
        {-10, 10, 400, 20, true},   // a band across, no corner inside
        {-10, -10, 400, 500, true}, // encloses the clip
        {-10, -10, 0, 0, true},     // a corner on the clip's top left
        {320, 10, 400, 20, false},  // starts on the clip's right edge
        {10, 480, 20, 490, false},  // starts on the clip's bottom edge
        {20, 20, 10, 10, true},     // corners given the other way round
    };
    for (const Case& c : cases)
    {
        surface.m_Quads.clear();
        // The return value must agree with what was recorded: true with one quad, false with none.
        EXPECT_EQ(c.drawn, surface.drawRect(c.x0, c.y0, c.x1, c.y1)) << c.x0 << "," << c.y0;
        EXPECT_EQ(c.drawn ? 1u : 0u, surface.m_Quads.size());
    }
    // A clip rectangle off the surface leaves nothing of it.
    surface.setClipRect(400, 0, 500, 100);
    EXPECT_FALSE(surface.drawRect());
    surface.resetClipRect();
    EXPECT_TRUE(surface.drawRect());
    EXPECT_EQ(320, surface.m_Quads.back().right());
}

TEST_F(DrawingTest, TilesKeepTheirSize)
{
    CRecordingSurface surface(320, 480);
    CTAVTexture* tile = texture(64, 64, {{0, 0, 32, 32}});
    surface.setTexture(tile, 0);
    // Tiles of 32 need four columns to cover 100 and two rows to cover 50, which makes 8 quads,
    // row by row. The last column runs from 96 to 128 and the last row from 32 to 64, past the
    // requested area, since tiles are not cut.
    surface.drawTiled(0, 0, 100, 50);
    ASSERT_EQ(8u, surface.m_Quads.size());
    EXPECT_EQ(96, surface.m_Quads[3].left());
    EXPECT_EQ(128, surface.m_Quads[3].right());
    EXPECT_EQ(32, surface.m_Quads[7].top());
    EXPECT_EQ(64, surface.m_Quads[7].bottom());
    delete tile;
}

TEST_F(DrawingTest, NinePieceFrames)
{
    CTAVTexture* square = texture(256, 256, framePieces(32, 32));
    CTAVTexture* wide = texture(256, 256, framePieces(32, 16));
    struct Case
    {
        CTAVTexture* pieces;
        tINT32 x1, y1;
        bool centre;
        // Expected regions in drawing order. At 96 x 96 the corners of 32 leave 32 between them,
        // room for one piece per edge and one in the centre. At 40 x 40 nothing is left between
        // the corners, so just 0, 2, 6 and 8 are drawn.
        std::vector<tINT32> regions;
    } cases[] = {
        {square, 96, 96, false, {0, 1, 2, 3, 5, 6, 7, 8}},
        {square, 96, 96, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {square, 40, 40, true, {0, 2, 6, 8}},
        {wide, 96, 48, true, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case& c : cases)
    {
        CRecordingSurface surface(320, 480);
        surface.setTexture(c.pieces, 0);
        surface.drawFrame(0, 0, c.x1, c.y1, c.centre);
        EXPECT_EQ(c.regions, regionsDrawn(surface));
        // drawFrame changes the selected region as it goes and leaves the last piece selected.
        EXPECT_EQ(c.regions.back(), surface.getRegion());
    }
    // Rows advance by the height of the pieces, 16, and not by their width of 32. With all nine
    // drawn, quads 3 and 6 begin the second and third rows.
    CRecordingSurface rows(320, 480);
    rows.setTexture(wide, 0);
    rows.drawFrame(0, 0, 96, 48, true);
    EXPECT_EQ(16, rows.m_Quads[3].top());
    EXPECT_EQ(32, rows.m_Quads[6].top());
    EXPECT_EQ(48, rows.m_Quads[6].bottom());
    delete square;
    delete wide;
}

TEST_F(DrawingTest, FramesWithoutPiecesDrawNothing)
{
    CRecordingSurface surface(320, 480);
    // No texture is selected for this call. The single check at the end covers all three attempts.
    surface.drawFrame(0, 0, 96, 96, true);
    // Too few regions, and a zero-sized edge from a region file.
    CTAVTexture* few = texture(64, 64, {{0, 0, 32, 32}, {32, 0, 64, 32}});
    surface.setTexture(few, 0);
    surface.drawFrame(0, 0, 96, 96, true);
    std::vector<std::vector<tUINT32>> flat = framePieces(32, 32);
    // Region 3 is the left edge. Its height of 0 is enough to stop the whole frame, corners
    // included.
    flat[3] = {0, 0, 32, 0};
    CTAVTexture* empty = texture(128, 128, flat);
    surface.setTexture(empty, 0);
    surface.drawFrame(0, 0, 96, 96, true);
    EXPECT_TRUE(surface.m_Quads.empty());
    delete few;
    delete empty;
}

TEST_F(DrawingTest, LinesFollowThePen)
{
    CRecordingSurface surface(320, 480);
    // The outline goes clockwise from the top left: along the top to x = 30, then down to y = 40.
    // Its fourth line ends at the start, so the pen is back at (1, 2).
    surface.drawRectOutline(1, 2, 30, 40);
    ASSERT_EQ(4u, surface.m_Lines.size());
    EXPECT_EQ(1, surface.m_Lines[0].x[0]);
    EXPECT_EQ(30, surface.m_Lines[0].x[1]);
    EXPECT_EQ(40, surface.m_Lines[1].y[1]);
    EXPECT_EQ(1, surface.getPen().x);
    EXPECT_EQ(2, surface.getPen().y);
    // The base surface only moves the pen.
    CTAVDrawSurface plain(32, 32);
    plain.drawLine(1, 1, 9, 7);
    EXPECT_EQ(9, plain.getPen().x);
    EXPECT_EQ(7, plain.getPen().y);
}

TEST_F(DrawingTest, TextWithoutAFontDrawsNothing)
{
    CRecordingSurface surface(320, 480);
    CTAVFontManager* fonts = CTAVFontManager::get();
    // This font has no texture, so it could draw nothing itself. The point is that drawing text on
    // a surface without a font leaves the manager's current font alone.
    CTAVFontRegionedTexture current(nullptr);
    fonts->setCurrentFont(&current);
    surface.drawText("abc", 0, 0, tavFontTextOptions());
    surface.drawTextLines({"abc"}, 0, 0, tavFontTextOptions());
    EXPECT_TRUE(surface.m_Quads.empty());
    EXPECT_EQ(&current, fonts->getCurrentFont());
    EXPECT_EQ(nullptr, surface.setFontByName("nothing"));
    // The manager holds a pointer to a local variable, which has to be cleared before that
    // variable goes out of scope.
    fonts->setCurrentFont(nullptr);
    CTAVFontManager::destroy();
}

TEST_F(DrawingTest, ManagerMakesAndKeepsSurfaces)
{
    CTAVDrawSurfaceManager* manager = CTAVDrawSurfaceManager::get();
    EXPECT_EQ(manager, CTAVDrawSurfaceManager::get());
    CTAVDrawSurface* display = manager->createDisplaySurface(320, 480);
    EXPECT_EQ(display, manager->getDisplaySurface());
    EXPECT_EQ(320, display->getWidth());
    CTAVDrawSurface* working = manager->createWorkingSurface(64, 64);
    EXPECT_EQ(working, manager->getWorkingSurface());
    // Surfaces from createDrawSurface and createTextureSurface belong to the caller, who deletes
    // them below. The display and working surfaces are left to the manager.
    CTAVDrawSurface* own = manager->createDrawSurface(10, 10);
    CTAVTextureSurface* target = manager->createTextureSurface(64, 32);
    ASSERT_NE(nullptr, target->getTargetTexture());
    EXPECT_EQ(64u, target->getTargetTexture()->getWidth());
    EXPECT_EQ(3, target->getTargetTexture()->getSurface()->getProperty());
    // Deleting through the base type frees the target texture too.
    CTAVDrawSurface* asBase = target;
    delete asBase;
    delete own;
    CTAVDrawSurfaceManager::destroy();
    // existing() reports the manager without making one. Calling get() here would create a new
    // one.
    EXPECT_EQ(nullptr, CTAVDrawSurfaceManager::existing());
}
