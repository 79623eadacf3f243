/*
 * Draws 2D overlays and some 3D shapes with the engine, then compares pixels read back from the
 * window, or GL state, with worked-out values. The fixture makes a 320 x 480 display surface on
 * top of the engine set up by its base class. Picture tests hand their drawing to frame() as a
 * lambda and read pixels after it returns; state tests call the engine directly and query GL. Rows
 * count from the top, and kGrey is the colour of an untouched pixel. Probe points keep away from
 * edges, or accept either neighbour, so that rounding does not decide a result.
 */
#include "drivers/common/opengl/ogldrawsurface_manager.h"
#include "tests/opengl/gl_engine.h"

#include <GL/gl.h>

#include <vector>

using namespace gltest;

namespace
{
const Rgb kYellow{255, 255, 0};
const Rgb kMagenta{255, 0, 255};
const Rgb kCyan{0, 255, 255};
const Rgb kOrange{255, 128, 0};

class OverlayTest : public GLEngineTest
{
protected:
    void SetUp() override
    {
        GLEngineTest::SetUp();
        m_pSurface = CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
    }

    // 64 x 64 in red, green / blue, white quarters, one region over all.
    CTAVTexture* quarters(tUINT32 format = tavImageData::eRGBA)
    {
        CTAVTexture* texture = makeTexture(64, 64, format, {kRed, kGreen, kBlue, kWhite});
        // The region spans the full picture, so a sprite drawn from it measures 64 x 64 on the
        // surface.
        texture->addRegion(0, 0, 64, 64);
        m_Textures.push_back(texture);
        return texture;
    }

    // The four cells of quarters drawn from (x, y) at 64 x 64.
    static void expectQuarters(int x, int y, const Rgb cells[4])
    {
        // 16 and 48 are the centres of the two 32-pixel halves, so blending between neighbouring
        // cells at offset 32 does not reach the probes.
        EXPECT_TRUE(pixelIs(x + 16, y + 16, cells[0]));
        EXPECT_TRUE(pixelIs(x + 48, y + 16, cells[1]));
        EXPECT_TRUE(pixelIs(x + 16, y + 48, cells[2]));
        EXPECT_TRUE(pixelIs(x + 48, y + 48, cells[3]));
    }

    CTAVDrawSurface* m_pSurface = nullptr;
};
} // namespace

TEST_F(OverlayTest, AFilledRectangleLandsOnItsPixels)
{
    frame([&] {
        m_pSurface->clearTexture();
        m_pSurface->setColor(tavColorRGBA::Blue);
        m_pSurface->drawRect(10, 20, 110, 70);
    });
    EXPECT_TRUE(pixelIs(60, 45, kBlue));
    // The rectangle spans x 10 to 110 and y 20 to 70. The probes sit one or two pixels inside two
    // opposite corners, and the grey ones below lie two or more outside, so one pixel of edge
    // rounding is tolerated.
    EXPECT_TRUE(pixelIs(11, 21, kBlue));
    EXPECT_TRUE(pixelIs(108, 68, kBlue));
    EXPECT_TRUE(pixelIs(5, 5, kGrey));
    EXPECT_TRUE(pixelIs(112, 45, kGrey));
    EXPECT_TRUE(pixelIs(60, 72, kGrey));
}

TEST_F(OverlayTest, TexturedSpritesShowThePictureRGBAndRGBA)
{
    CTAVTexture* rgba = quarters(tavImageData::eRGBA);
    CTAVTexture* rgb = quarters(tavImageData::eRGB);
    frame([&] {
        m_pSurface->setColor(tavColorRGBA::White);
        m_pSurface->setTexture(rgba, 0);
        m_pSurface->drawSprite(100, 100, 1);
        // The RGB texture follows the RGBA one in the same frame under the same colour, so a
        // mistake tied to one pixel format shows up in one sprite only.
        m_pSurface->setTexture(rgb, 0);
        m_pSurface->drawSprite(100, 300, 1);
    });
    const Rgb cells[4] = {kRed, kGreen, kBlue, kWhite};
    expectQuarters(100, 100, cells);
    expectQuarters(100, 300, cells);
    // The sprite covers x 100 to 164; 98 and 166 are two pixels beyond either side.
    EXPECT_TRUE(pixelIs(98, 132, kGrey));
    EXPECT_TRUE(pixelIs(166, 132, kGrey));
}

TEST_F(OverlayTest, TheFirstSpriteAfterATextureChangeIsTintedLikeTheRest)
{
    CTAVTexture* first = quarters();
    CTAVTexture* second = quarters();
    frame([&] {
        m_pSurface->setColor(tavColorRGBA::White);
        m_pSurface->setTexture(first, 0);
        m_pSurface->drawSprite(10, 10, 1);
        // The colour changes before the texture does, so the first sprite with the new texture
        // must already carry the new tint and not the white of the sprite before.
        m_pSurface->setColor(tavColorRGBA(1.0f, 0.5f, 0.0f, 1.0f));
        m_pSurface->setTexture(second, 0);
        m_pSurface->drawSprite(100, 100, 1);
        // Nothing changes between these two sprites, so both must give the same picture.
        m_pSurface->drawSprite(200, 100, 1);
    });
    // The tint multiplies the texture by (1, 0.5, 0): red stays, green 255 becomes 128, blue
    // becomes black and white becomes (255, 128, 0).
    const Rgb tinted[4] = {kRed, Rgb{0, 128, 0}, kBlack, kOrange};
    expectQuarters(100, 100, tinted);
    expectQuarters(200, 100, tinted);
}

TEST_F(OverlayTest, ANinePieceFrameDrawsItsPiecesAroundTheCentre)
{
    const std::vector<Rgb> pieces = {kRed, kGreen, kBlue, kYellow, kMagenta, kCyan, kWhite, kBlack, kOrange};
    CTAVTexture* texture = makeTexture(96, 96, tavImageData::eRGBA, pieces);
    m_Textures.push_back(texture);
    // Regions are added row by row, so region row * 3 + column lies on the colour with the same
    // index in pieces, and index 4 is the centre.
    for (tUINT32 row = 0; row < 3; ++row)
        for (tUINT32 column = 0; column < 3; ++column)
            texture->addRegion(column * 32, row * 32, column * 32 + 32, row * 32 + 32);
    frame([&] {
        m_pSurface->setTranslation(tavPoint2f{100.0f, 200.0f});
        m_pSurface->setColor(tavColorRGBA::White);
        m_pSurface->setTexture(texture, 0);
        // The frame is 96 wide with 32-pixel pieces, so nothing has to stretch. With false as the
        // last argument the centre is left undrawn, which the check for piece 4 relies on.
        m_pSurface->drawFrame(0, 0, 96, 96, false);
        m_pSurface->resetTransform();
    });
    for (int piece = 0; piece < 9; ++piece)
    {
        // Probes the centre of each piece: piece 5 is column 2, row 1, so x = 100 + 64 + 16 = 180
        // and y = 200 + 32 + 16 = 248, where cyan is expected.
        int x = 100 + (piece % 3) * 32 + 16;
        int y = 200 + (piece / 3) * 32 + 16;
        EXPECT_TRUE(pixelIs(x, y, piece == 4 ? kGrey : pieces[piece])) << piece;
    }
    EXPECT_TRUE(pixelIs(98, 216, kGrey));
}

TEST_F(OverlayTest, LinesLandOnTheirRowsAndMoveWithTheSurface)
{
    frame([&] {
        m_pSurface->setColor(tavColorRGBA::Red);
        m_pSurface->drawLine(20, 400, 200, 400);
        // The same coordinates are drawn again, now moved up by 100, so the green line must come
        // out at row 300 while the red one stays at 400.
        m_pSurface->setTranslation(tavPoint2f{0.0f, -100.0f});
        m_pSurface->setColor(tavColorRGBA::Green);
        m_pSurface->drawLine(20, 400, 200, 400);
        m_pSurface->resetTransform();
    });
    // A line at y = 400 runs along the boundary between rows 399 and 400, and either row may
    // receive it.
    auto onRow = [](int x, int row, const Rgb& colour) {
        return near(readPixel(x, row), colour) || near(readPixel(x, row - 1), colour);
    };
    EXPECT_TRUE(onRow(100, 400, kRed));
    EXPECT_TRUE(onRow(100, 300, kGreen));
    EXPECT_TRUE(pixelIs(100, 395, kGrey));
    EXPECT_TRUE(pixelIs(100, 405, kGrey));
    EXPECT_TRUE(pixelIs(210, 400, kGrey));
}

TEST_F(OverlayTest, TheClipRectangleCutsQuadsAndHoldsAgainAfterTheNextClear)
{
    // Two frames with different colours: red left over from the first frame cannot pass for the
    // green of the second.
    for (const tavColorRGBA& colour : {tavColorRGBA::Red, tavColorRGBA::Green})
    {
        frame([&] {
            m_pSurface->setClipRect(0, 0, 50, 480);
            // The rectangle reaches from x 10 to 110 but the clip ends at 50, so x = 30 must be
            // coloured and x = 70 must stay grey.
            m_pSurface->setColor(colour);
            m_pSurface->drawRect(10, 300, 110, 350);
        });
        EXPECT_TRUE(pixelIs(30, 325, Rgb{static_cast<int>(colour.r * 255), static_cast<int>(colour.g * 255), 0}));
        EXPECT_TRUE(pixelIs(70, 325, kGrey));
    }
}

TEST_F(OverlayTest, TheScissorIsScaledFromDisplayToScreenPixelsAndCut)
{
    struct Case
    {
        tINT32 screenWidth, screenHeight;
        tavRect record;
        GLint box[4];
    };
    // Records are left, right, top, bottom in display units from the top; boxes are x, y, width,
    // height in screen pixels from the bottom, as GL counts. On 640 x 960 the scale is 2, so {10,
    // 110, 20, 220} gives x 20, y 960 - 440 = 520, width 200, height 400. In the last case the
    // negative left and top are cut to 0, which leaves 50 x 100 with y 480 - 100 = 380.
    const Case cases[] = {
        {640, 960, {10, 110, 20, 220}, {20, 520, 200, 400}},
        {640, 960, {0, 320, 0, 480}, {0, 0, 640, 960}},
        {320, 480, {10, 110, 20, 220}, {10, 260, 100, 200}},
        {320, 480, {-10, 50, -5, 100}, {0, 380, 50, 100}},
    };
    for (const Case& c : cases)
    {
        m_pEngine->setScreenSize(c.screenWidth, c.screenHeight);
        m_pEngine->setViewportRect(c.record);
        // Drawn for its effect on the scissor state, which is read after it; no pixel of this
        // rectangle is checked.
        m_pEngine->drawRect2D(tavPoint2i{0, 0}, tavPoint2i{1, 1});
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(box[i], c.box[i]) << c.record.left << " " << i;
    }
}

TEST_F(OverlayTest, ASurfaceTranslationHoldsForOverlaysAfterA3DPass)
{
    frame([&] {
        m_pEngine->setColor(tavColorRGBA::Green);
        m_pEngine->drawCuboid(tavGfxCuboid(tavPoint3f{-1, -1, -1}, tavPoint3f{1, 1, 1}), tavMatrix43());
        m_pSurface->setTranslation(tavPoint2f{10.0f, 20.0f});
        m_pSurface->setColor(tavColorRGBA::Blue);
        m_pSurface->drawRect(0, 0, 20, 20);
        m_pEngine->drawCuboid(tavGfxCuboid(tavPoint3f{-1, -1, -1}, tavPoint3f{1, 1, 1}), tavMatrix43());
        // Neither translation nor colour is set again after the second cuboid, so both have to
        // survive the 3D pass. Shifted by (10, 20), the rectangle covers x 10 to 30 and y 120 to
        // 140.
        m_pSurface->drawRect(0, 100, 20, 120);
        m_pSurface->resetTransform();
    });
    EXPECT_TRUE(pixelIs(20, 30, kBlue));
    EXPECT_TRUE(pixelIs(5, 5, kGrey));
    EXPECT_TRUE(pixelIs(20, 130, kBlue));
    // This point lies inside the rectangle as given but outside the shifted one; blue here would
    // mean that the translation was lost. The probe at (5, 5) does the same for the first
    // rectangle.
    EXPECT_TRUE(pixelIs(5, 105, kGrey));
}

TEST_F(OverlayTest, BatchingQuadsGivesTheSamePicture)
{
    CTAVTexture* a = quarters();
    CTAVTexture* b = makeTexture(32, 32, tavImageData::eRGBA, {kYellow});
    b->addRegion(0, 0, 32, 32);
    m_Textures.push_back(b);
    // Kept as one lambda so that both frames receive exactly the same calls. The sprites overlap
    // and alternate between two textures, which makes the drawing order visible in the result.
    auto paint = [&] {
        m_pSurface->setColor(tavColorRGBA::White);
        for (int i = 0; i < 6; ++i)
        {
            m_pSurface->setTexture(i % 2 ? b : a, 0);
            m_pSurface->drawSprite(20 + i * 30, 40 + i * 20, 1);
            // Set after the sprite, so it applies to the next one: i = 0 and i = 3 give half alpha
            // to sprites 1 and 4.
            m_pSurface->setColor(tavColorRGBA(1.0f, 1.0f, 1.0f, i % 3 ? 1.0f : 0.5f));
        }
        m_pSurface->clearTexture();
        m_pSurface->setColor(tavColorRGBA::Magenta);
        m_pSurface->drawRect(60, 60, 100, 100);
        m_pSurface->setTexture(a, 0);
        m_pSurface->setColor(tavColorRGBA::White);
        m_pSurface->drawSprite(80, 80, 1);
    };
    std::vector<Rgb> unbatched;
    frame(paint);
    // The step of 7 does not divide the 32-pixel cells, so samples fall at varying offsets within
    // them. The loops after the second frame must walk the same grid in the same order, because i
    // pairs the pixels by position.
    for (int y = 30; y < 260; y += 7)
        for (int x = 10; x < 280; x += 7)
            unbatched.push_back(readPixel(x, y));
    m_pEngine->setOption("std.batch_quads", 1);
    frame(paint);
    size_t i = 0;
    for (int y = 30; y < 260; y += 7)
        for (int x = 10; x < 280; x += 7)
            EXPECT_TRUE(near(readPixel(x, y), unbatched[i++], 2)) << x << ", " << y;
    // (96, 96) lies in the magenta rectangle and 16 pixels into the last sprite, in its red cell,
    // so red proves that the sprite was still drawn last. Comparing the two frames alone would
    // miss an order that is wrong in both.
    EXPECT_TRUE(pixelIs(96, 96, kRed));
}

TEST_F(OverlayTest, TranslucentPrimitivesGivenNearFirstAreDrawnFarFirst)
{
    frame([&] {
        m_pEngine->setColor(tavColorRGBA(0.0f, 0.0f, 1.0f, 0.5f));
        m_pEngine->drawCuboid(tavGfxCuboid(tavPoint3f{-1, -1, -1}, tavPoint3f{1, 1, 1}), tavMatrix43());
        tavMatrix43 far;
        // The camera looks along +z, so this moves the second cube behind the first although it is
        // submitted later.
        far.setTranslation(tavPoint3f{0.0f, 0.0f, 5.0f});
        m_pEngine->setColor(tavColorRGBA(1.0f, 0.0f, 0.0f, 0.5f));
        m_pEngine->drawCuboid(tavGfxCuboid(tavPoint3f{-1, -1, -1}, tavPoint3f{1, 1, 1}), far);
    });
    // Faces are drawn with alpha 0.5 x 1.3, every face: a cube puts its
    // front and its back over what lies behind it.
    const float a = 0.65f;
    // Each pass keeps 0.35 of what lies below. A blue cube over grey 128 gives 0.65 * 255 + 0.35 *
    // 128 = 210.6 after one face and 239.4 after two.
    auto cubeOver = [a](float colour, float below) {
        for (int face = 0; face < 2; ++face)
            below = a * colour + (1.0f - a) * below;
        return below;
    };
    // The cast cuts off the fraction, so adding 0.5 rounds these non-negative values to the
    // nearest integer.
    auto expected = [&](float r, float g, float b) {
        return Rgb{static_cast<int>(r + 0.5f), static_cast<int>(g + 0.5f), static_cast<int>(b + 0.5f)};
    };
    // The inner call is the cube drawn first. Far first comes to about (29, 2, 226), mostly the
    // blue of the near cube; near first comes to about (226, 2, 29).
    Rgb farFirst = expected(cubeOver(0, cubeOver(255, 128)), cubeOver(0, cubeOver(0, 128)),
                            cubeOver(255, cubeOver(0, 128)));
    Rgb nearFirst = expected(cubeOver(255, cubeOver(0, 128)), cubeOver(0, cubeOver(0, 128)),
                             cubeOver(0, cubeOver(255, 128)));
    // Makes sure that the two orders differ by more than the tolerance used below, since otherwise
    // the pixel check would prove nothing.
    ASSERT_FALSE(near(farFirst, nearFirst, 4));
    EXPECT_TRUE(pixelIs(160, 240, farFirst, 4));
    // Outside the far cube only the near one blends over the grey.
    EXPECT_TRUE(pixelIs(160 + 40, 240, expected(cubeOver(0, 128), cubeOver(0, 128), cubeOver(255, 128)), 4));
}

TEST_F(OverlayTest, DisplayPixelsAreStretchedOverABiggerScreen)
{
    m_pEngine->setScreenSize(640, 960);
    m_pEngine->updateViews();
    m_pEngine->setProjection2D();
    GLfloat projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // Entries 0 and 5 are the x and y scales of the column-major matrix. They follow the 320 x 480
    // display and not the screen, and the minus sign makes y grow downwards; the enlargement comes
    // from the 640 x 960 viewport alone.
    EXPECT_FLOAT_EQ(projection[0], 2.0f / 320.0f);
    EXPECT_FLOAT_EQ(projection[5], -2.0f / 480.0f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 960);
}

TEST_F(OverlayTest, OutlineModeDrawsOnlyTheEdgesOfAnUntexturedQuad)
{
    frame([&] {
        // Mode 1 draws outlines, so the middle of the rectangle must stay grey.
        m_pEngine->setPrimitiveMode(1);
        m_pSurface->setColor(tavColorRGBA::Red);
        m_pSurface->drawRect(50, 50, 150, 150);
        m_pEngine->setPrimitiveMode(2);
    });
    EXPECT_TRUE(pixelIs(100, 100, kGrey));
    // The left side at x = 50 is the boundary between columns 49 and 50, so either may hold the
    // line.
    bool edge = near(readPixel(50, 100), kRed) || near(readPixel(49, 100), kRed);
    EXPECT_TRUE(edge);
}

TEST_F(OverlayTest, TheColourMaskReachesTheDevice)
{
    // Red and blue on, green and alpha off: a mask that exchanges neighbouring channels would not
    // pass.
    m_pEngine->setColorMask(true, false, true, false);
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    EXPECT_TRUE(mask[0]);
    EXPECT_FALSE(mask[1]);
    EXPECT_TRUE(mask[2]);
    EXPECT_FALSE(mask[3]);
    // The GL colour mask also limits glClear, so leaving it set would keep later clears in this
    // context from writing green and alpha.
    m_pEngine->setColorMask(true, true, true, true);
}

TEST_F(OverlayTest, AFrameOnAScreenSmallerThanTheDisplayClipsToTheWholeDisplay)
{
    // The window shrank: the display surface keeps its size and is squeezed
    // into the view in the window's bottom-left corner.
    m_pEngine->setScreenSize(160, 240);
    m_pEngine->updateViews();
    tavRect record;
    frame([&] {
        // Drawn by the engine, with the clip the frame started with.
        m_pEngine->getViewport(record);
        m_pEngine->setColor(tavColorRGBA::Green);
        // Covers the full 320 x 480 display. A clip taken from the 160 x 240 screen would leave
        // part of the view grey.
        m_pEngine->drawRect2D(tavPoint2i{0, 0}, tavPoint2i{320, 480});
    });
    EXPECT_EQ(320, record.right);
    EXPECT_EQ(480, record.bottom);
    // Window rows 240 and below hold the view; all of it is covered.
    EXPECT_TRUE(pixelIs(5, 245, kGreen));
    // The view fills columns 0 to 159 and rows 240 to 479, so this probe is close to its
    // bottom-right corner.
    EXPECT_TRUE(pixelIs(155, 475, kGreen));
    EXPECT_TRUE(pixelIs(150, 250, kGreen));
}
