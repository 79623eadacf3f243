// The engine's display surface, materials, frame capture and sprites,
// without a device.
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture_manager.h"
#include "graphics_support.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/support/teardown.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace gfxtest;

namespace
{
// Keeps the polygons that would be drawn.
class SpriteEngine : public CTAVGraphicsEngine
{
public:
    explicit SpriteEngine(const tavGraphicsEngineParams& params) : CTAVGraphicsEngine(params) {}
    // Stands in for the device's drawing. The polygon is copied, so tests can look at it after the
    // call; the transform is not recorded.
    void drawPolygon(const tavPrimitivePolygon& polygon, const tavMatrix43& transform) override
    {
        m_Drawn.push_back(polygon);
    }
    // In drawing order. A reference to an element is valid until the next draw, which may move the
    // storage.
    std::vector<tavPrimitivePolygon> m_Drawn;
};

// Gives each test a fresh engine with a 320 by 480 screen, and captures the log while the test
// runs.
class PlainEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        startLogCapture();
        CTAVTextureManager::create();
        tavGraphicsEngineParams params;
        params.width = 320;
        params.height = 480;
        m_pEngine = new SpriteEngine(params);
        // The engine is built here and handed over, so that the shared engine is the recording
        // one.
        CTAVGraphicsEngine::create(params, m_pEngine);
        m_pEngine->init();
    }

    void TearDown() override
    {
        // The test owns the textures it made, and they go before the engine is released and torn
        // down.
        for (CTAVTexture* texture : m_Textures)
            delete texture;
        m_pEngine->release();
        tearDownEngines();
        stopLogCapture();
    }

    // A texture of the size split into the given regions across.
    CTAVTexture* texture(tUINT32 width, tUINT32 height, tUINT32 regionsAcross = 1)
    {
        // The pixels are never filled in, as the tests using this texture look at its size and
        // regions alone.
        tavImageData image(width, height, tavImageData::eRGBA);
        CTAVTexture* made = CTAVTextureManager::get()->createTexture(&image, 0);
        // Removes whatever regions exist already, so the new ones are numbered from 0.
        made->clearRegions();
        made->createRegionsByCount(regionsAcross, 1);
        // Remembered for deletion in TearDown; a test must not delete the texture itself.
        m_Textures.push_back(made);
        return made;
    }

    // The corner is fixed at the origin, so right and bottom equal the width and height.
    void expectViewport(tINT32 width, tINT32 height)
    {
        tavRect viewport;
        m_pEngine->getViewport(viewport);
        EXPECT_EQ(0, viewport.left);
        EXPECT_EQ(0, viewport.top);
        EXPECT_EQ(width, viewport.right);
        EXPECT_EQ(height, viewport.bottom);
    }

    SpriteEngine* m_pEngine = nullptr;
    std::vector<CTAVTexture*> m_Textures;
};

void expectUV(const tavUVRect& want, const tavUVRect& got)
{
    EXPECT_FLOAT_EQ(want.fLeft, got.fLeft);
    EXPECT_FLOAT_EQ(want.fTop, got.fTop);
    EXPECT_FLOAT_EQ(want.fRight, got.fRight);
    EXPECT_FLOAT_EQ(want.fBottom, got.fBottom);
}

TEST_F(PlainEngineTest, TheViewportFollowsTheDisplaySurfaceElseTheScreen)
{
    // Neither kind of display surface: the screen.
    EXPECT_EQ(nullptr, m_pEngine->getDisplaySurface());
    m_pEngine->setViewportToDisplay();
    expectViewport(320, 480);

    // The one the set-up makes in the manager, whatever the window's size.
    CTAVDrawSurface* managed = CTAVDrawSurfaceManager::get()->createDisplaySurface(160, 240);
    EXPECT_EQ(managed, m_pEngine->getDisplaySurface());
    // The window size now differs from the surface. The viewport of the next frame still follows
    // the surface, while the screen width stays 100: a managed surface doesn't set the screen
    // size, unlike one given to the engine.
    m_pEngine->setScreenSize(100, 150);
    m_pEngine->beginFrame();
    expectViewport(160, 240);
    EXPECT_EQ(100, m_pEngine->getScreenWidth());

    // One given to the engine wins and sets the screen size.
    CTAVDrawSurface given(400, 300);
    m_pEngine->setDisplaySurface(&given);
    EXPECT_EQ(&given, m_pEngine->getDisplaySurface());
    EXPECT_EQ(400, m_pEngine->getScreenWidth());
    EXPECT_EQ(300, m_pEngine->getScreenHeight());
    m_pEngine->setViewportToDisplay();
    expectViewport(400, 300);

    // Taken back, the manager's counts again; the screen size stays.
    m_pEngine->setDisplaySurface(nullptr);
    EXPECT_EQ(managed, m_pEngine->getDisplaySurface());
    EXPECT_EQ(400, m_pEngine->getScreenWidth());
}

TEST_F(PlainEngineTest, AMaterialSetsWhatItsFlagsName)
{
    CTAVTextureManager* textures = CTAVTextureManager::get();
    CTAVTexture* sheet = texture(64, 32, 2);
    tavColorRGBA red(1.0f, 0.0f, 0.0f, 0.5f);

    // Nothing, and a material without flags, change nothing.
    m_pEngine->setMaterial(nullptr);
    tavGraphicsMaterial material;
    material.pTexture = sheet;
    material.Color = red;
    m_pEngine->setMaterial(&material);
    EXPECT_EQ(nullptr, textures->getSelectedTexture());
    tavColorRGBA colour;
    m_pEngine->getColor(colour);
    EXPECT_EQ(tavColorRGBA::White, colour);

    // The colour in the material is still red, but its flag is not set, so it plays no part in
    // this step.
    material.flags = tavGraphicsMaterial::eValidTexture | tavGraphicsMaterial::eValidRegion;
    material.iRegion = 1;
    m_pEngine->applyMaterial(&material);
    EXPECT_EQ(sheet, textures->getSelectedTexture());
    expectUV(sheet->getRegionUV(1), textures->getUVRect());

    // The texture flag is gone now, yet the sheet stays selected from the step before: what the
    // flags leave out keeps its earlier value.
    material.flags = tavGraphicsMaterial::eValidUV | tavGraphicsMaterial::eValidColor;
    material.UV = tavUVRect{0.25f, 0.5f, 0.75f, 1.0f};
    m_pEngine->setMaterial(&material);
    EXPECT_EQ(sheet, textures->getSelectedTexture());
    expectUV(material.UV, textures->getUVRect());
    m_pEngine->getColor(colour);
    EXPECT_EQ(red, colour);
}

TEST_F(PlainEngineTest, ARegionTheTextureLacksGivesTheWholePicture)
{
    CTAVTextureManager* textures = CTAVTextureManager::get();
    tavGraphicsMaterial material;
    material.flags = tavGraphicsMaterial::eValidRegion;
    material.iRegion = 0;
    // No texture selected at all.
    textures->setUVRect(tavUVRect{0.1f, 0.1f, 0.2f, 0.2f});
    m_pEngine->setMaterial(&material);
    expectUV(tavUVRect(), textures->getUVRect());

    material.flags = tavGraphicsMaterial::eValidTexture | tavGraphicsMaterial::eValidRegion;
    material.pTexture = texture(32, 32, 2);
    // Two regions make 0 and 1 valid, so these are the first number past the end and one below
    // zero.
    for (tINT32 region : {2, -1})
    {
        material.iRegion = region;
        // Set again on each pass; otherwise the second would find the whole picture left by the
        // first and pass without proving anything.
        textures->setUVRect(tavUVRect{0.1f, 0.1f, 0.2f, 0.2f});
        m_pEngine->setMaterial(&material);
        expectUV(tavUVRect(), textures->getUVRect());
    }
}

TEST_F(PlainEngineTest, AMaterialWithBothUVAndRegionHalts)
{
    // The child process runs the test binary afresh instead of carrying on from a fork, which is
    // unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    tavGraphicsMaterial material;
    material.flags = tavGraphicsMaterial::eValidUV | tavGraphicsMaterial::eValidRegion;
    // The debug output is installed inside the statement, so it exists in the child alone. The
    // child must print the message and leave with code 3.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            m_pEngine->setMaterial(&material);
        },
        ::testing::ExitedWithCode(3), "You can only specific one of UV or region, for a texture, not both");
}

struct CaptureCase
{
    tINT32 screenWidth, screenHeight;
    bool powerOfTwo;
    tUINT32 width, height;
};

TEST_F(PlainEngineTest, ACaptureTextureHasTheScreenOrTheNextPowerOfTwoSquare)
{
    // The longer side decides the square: 480 goes up to 512. A side that is a power of two
    // already, such as 512 or 64, is not raised further.
    const CaptureCase cases[] = {
        {320, 480, true, 512, 512},
        {320, 480, false, 320, 480},
        {512, 256, true, 512, 512},
        {64, 64, true, 64, 64},
    };
    for (const CaptureCase& c : cases)
    {
        m_pEngine->setScreenSize(c.screenWidth, c.screenHeight);
        CTAVTexture* captured = m_pEngine->captureToTexture(c.powerOfTwo);
        ASSERT_NE(nullptr, captured);
        // The caller owns a captured texture, so it joins the list that TearDown deletes.
        m_Textures.push_back(captured);
        // Getting the default texture back would mean that the capture had fallen short of making
        // one.
        EXPECT_NE(CTAVTextureManager::get()->getDefaultTexture(), captured);
        EXPECT_EQ(c.width, captured->getWidth()) << c.screenWidth << "x" << c.screenHeight;
        EXPECT_EQ(c.height, captured->getHeight()) << c.screenWidth << "x" << c.screenHeight;
        // One region covers the whole texture, including the part a power-of-two square adds
        // beyond the screen.
        ASSERT_EQ(1u, captured->getNumRegions());
        tavRect region = captured->getRegionPixelRect(0);
        EXPECT_EQ(0, region.left);
        EXPECT_EQ(0, region.top);
        EXPECT_EQ(static_cast<tINT32>(c.width), region.right);
        EXPECT_EQ(static_cast<tINT32>(c.height), region.bottom);
        // No device wrote the frame: it is all black, not undefined.
        tavImageData image;
        ASSERT_TRUE(captured->getImage(image));
        EXPECT_EQ(static_cast<tUINT32>(tavImageData::eRGB), image.iFormat);
        tavColorRGBA corner;
        // The last pixel lies farthest from the origin; for 320 by 480 in a 512 square it is
        // outside the screen area, so the added part must be black too.
        ASSERT_TRUE(image.getPixel(corner, c.width - 1, c.height - 1));
        EXPECT_EQ(tavColorRGBA::Black, corner);
    }
}

// The vertex positions of the one drawn polygon.
std::vector<tavPoint3f> positions(const tavPrimitivePolygon& polygon)
{
    std::vector<tavPoint3f> out;
    for (const tavPolygonVertex& vertex : polygon.m_Vertices)
        out.push_back(tavPoint3f{vertex.x, vertex.y, vertex.z});
    return out;
}

// The size check comes first and leaves the helper on a mismatch, so the loop can't run past the
// shorter list. The tolerance absorbs the rounding of the turned corners.
void expectPoints(const std::vector<tavPoint3f>& want, const std::vector<tavPoint3f>& got)
{
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i)
    {
        EXPECT_NEAR(want[i].x, got[i].x, 0.01f) << "corner " << i;
        EXPECT_NEAR(want[i].y, got[i].y, 0.01f) << "corner " << i;
        EXPECT_NEAR(want[i].z, got[i].z, 0.01f) << "corner " << i;
    }
}

// A square with sides of 2, its corners given as offsets from the centre, clockwise from the top
// left. The centre differs on each axis, so mixed-up axes show in the positions.
tavSprite3D unitSprite()
{
    tavSprite3D sprite;
    sprite.centre = tavPoint3f{1.0f, 2.0f, 3.0f};
    sprite.corners[0] = tavPoint2f{-1.0f, 1.0f};
    sprite.corners[1] = tavPoint2f{1.0f, 1.0f};
    sprite.corners[2] = tavPoint2f{1.0f, -1.0f};
    sprite.corners[3] = tavPoint2f{-1.0f, -1.0f};
    return sprite;
}

TEST_F(PlainEngineTest, ASpriteIsTurnedAboutItsCentreAndFacesTheCamera)
{
    tavSprite3D sprite = unitSprite();
    sprite.pTexture = texture(32, 32);
    m_pEngine->setColor(tavColorRGBA(0.0f, 1.0f, 0.0f, 1.0f));
    // The identity model-view: the camera's axes are the world's.
    m_pEngine->setModelViewMatrix(tavMatrix44({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}));
    m_pEngine->drawSprite3D(sprite);
    ASSERT_EQ(1u, m_pEngine->m_Drawn.size());
    // This reference is used up before the next draw, which may move the recorded polygons.
    const tavPrimitivePolygon& plain = m_pEngine->m_Drawn[0];
    EXPECT_EQ(sprite.pTexture, plain.m_pTexture);
    // The first corner is the centre (1, 2, 3) plus the offset (-1, 1), which gives (0, 3, 3).
    expectPoints({{0, 3, 3}, {2, 3, 3}, {2, 1, 3}, {0, 1, 3}}, positions(plain));
    // The texture's origin belongs to the top-left corner and v grows downwards, against the
    // direction of the world's y.
    const tFLOAT32 u[4] = {0, 1, 1, 0};
    const tFLOAT32 v[4] = {0, 0, 1, 1};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(u[i], plain.m_Vertices[i].u);
        EXPECT_FLOAT_EQ(v[i], plain.m_Vertices[i].v);
        // The sprite brings no colour here; its vertices take the engine's current one.
        EXPECT_EQ(tavColorRGBA(0.0f, 1.0f, 0.0f, 1.0f), plain.m_Vertices[i].color);
    }

    // A quarter turn counter-clockwise: the top-left corner goes bottom left.
    sprite.fAngle = 1.5707964f;
    m_pEngine->drawSprite3D(sprite);
    // The offset (-1, 1) turns into (-1, -1), so the first vertex moves to (0, 1, 3). The vertices
    // keep their order, and with it their texture coordinates.
    expectPoints({{0, 1, 3}, {0, 3, 3}, {2, 3, 3}, {2, 1, 3}}, positions(m_pEngine->m_Drawn[1]));

    // A camera whose right is the world's z: the sprite lies in the y-z plane.
    sprite.fAngle = 0.0f;
    // The camera's axes lie across the columns: right is read from elements 0, 4 and 8, up from 1,
    // 5 and 9. That is why right along z is element 8.
    tavMatrix44 view;
    view.m[8] = 1.0f;  // right = (0, 0, 1)
    view.m[5] = 1.0f;  // up = (0, 1, 0)
    view.m[2] = -1.0f; // back = (-1, 0, 0)
    view.m[15] = 1.0f;
    m_pEngine->setModelViewMatrix(view);
    m_pEngine->drawSprite3D(sprite);
    // Offsets along the sprite's width now change z and leave x at 1: the first corner is (1, 2 +
    // 1, 3 - 1) = (1, 3, 2).
    expectPoints({{1, 3, 2}, {1, 3, 4}, {1, 1, 4}, {1, 1, 2}}, positions(m_pEngine->m_Drawn[2]));
}

TEST_F(PlainEngineTest, ASpriteFrameIsARegionOfItsTexture)
{
    tavSprite3D sprite = unitSprite();
    sprite.pTexture = texture(64, 32, 2);
    // A rectangle that matches neither region, so each draw shows which source its coordinates
    // came from.
    sprite.UV = tavUVRect{0.1f, 0.2f, 0.3f, 0.4f};
    m_pEngine->drawSpriteFrame(sprite, 1);
    // A frame beyond the regions keeps the sprite's own rectangle.
    m_pEngine->drawSpriteFrame(sprite, 2);
    // The frame out of range is still drawn, not skipped.
    ASSERT_EQ(2u, m_pEngine->m_Drawn.size());
    const tavUVRect frame = sprite.pTexture->getRegionUV(1);
    // Vertices 0 and 2 are opposite corners, so together they give all four edges of the
    // rectangle.
    const tavPolygonVertex& topLeft = m_pEngine->m_Drawn[0].m_Vertices[0];
    const tavPolygonVertex& bottomRight = m_pEngine->m_Drawn[0].m_Vertices[2];
    EXPECT_FLOAT_EQ(frame.fLeft, topLeft.u);
    EXPECT_FLOAT_EQ(frame.fTop, topLeft.v);
    EXPECT_FLOAT_EQ(frame.fRight, bottomRight.u);
    EXPECT_FLOAT_EQ(frame.fBottom, bottomRight.v);
    // Left edge and bottom edge of the sprite's own rectangle, taken from the second draw.
    EXPECT_FLOAT_EQ(0.1f, m_pEngine->m_Drawn[1].m_Vertices[0].u);
    EXPECT_FLOAT_EQ(0.4f, m_pEngine->m_Drawn[1].m_Vertices[2].v);
}
} // namespace
