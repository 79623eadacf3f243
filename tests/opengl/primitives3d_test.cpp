/*
 * Draws spheres, polygons, strips and boxes through the engine and checks the pixels they leave,
 * along with the GL state and the engine's own record of it afterwards. The camera stands 10 units
 * away, where one unit is about 42 pixels and (160, 240) is the middle of the screen; the probe
 * offsets follow from that. Several tests mix 3D shapes with surface sprites or translucent
 * colours, because state left over by one draw shows in the next. Drawing goes into frame(), and
 * results are read once it has returned.
 */
#include "graphics/drawsurface_manager.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/opengl/gl_engine.h"

#include <GL/gl.h>

using namespace gltest;

TEST_F(GLEngineTest, ASolidSphereFillsItsDisc)
{
    // Lighting is the world's business: here it is off.
    frame([&] {
        tavGLDisable(GL_LIGHTING);
        m_pEngine->setColor(tavColorRGBA::Green);
        m_pEngine->drawSphere(tavGfxSphere(1.0f), tavMatrix43());
    });
    // Radius 1 at distance 10: about 42 pixels on the screen.
    EXPECT_TRUE(pixelIs(160, 240, kGreen));
    // 30 pixels is inside the radius of about 42 and 50 is outside it, so both the filling and the
    // size are checked.
    EXPECT_TRUE(pixelIs(160, 240 + 30, kGreen));
    EXPECT_TRUE(pixelIs(160, 240 + 50, kGrey));
    EXPECT_TRUE(pixelIs(160 + 50, 240, kGrey));
}

TEST_F(GLEngineTest, ATexturedPolygonShowsItsTextureWhereItsVerticesAre)
{
    CTAVTexture* texture = makeTexture(64, 64, tavImageData::eRGBA, {kRed, kGreen, kBlue, kWhite});
    m_Textures.push_back(texture);
    tavGfxPolygon square;
    square.m_pTexture = texture;
    // The camera looks along +z with x to the left on the screen.
    square.m_Vertices = {corner(2, 2, 0, 0), corner(-2, 2, 1, 0), corner(-2, -2, 1, 1), corner(2, -2, 0, 1)};
    frame([&] {
        tavGLDisable(GL_LIGHTING);
        m_pEngine->setColor(tavColorRGBA::White);
        m_pEngine->drawPolygon(square, tavMatrix43());
    });
    // The square reaches 2 units, about 84 pixels, from the middle. An offset of 30 stays well
    // inside each texture quarter, and 100 is beyond the edge.
    int q = 30;
    EXPECT_TRUE(pixelIs(160 - q, 240 - q, kRed));
    EXPECT_TRUE(pixelIs(160 + q, 240 - q, kGreen));
    EXPECT_TRUE(pixelIs(160 - q, 240 + q, kBlue));
    EXPECT_TRUE(pixelIs(160 + q, 240 + q, kWhite));
    EXPECT_TRUE(pixelIs(160, 240 + 100, kGrey));
}

TEST_F(GLEngineTest, TheTranslucentFlushRestoresWhatItChanged)
{
    tavColorRGBA colour(0.2f, 0.4f, 0.6f, 0.5f);
    frame([&] {
        // Alpha 0.5 makes the sphere translucent, so it goes through the alpha queue.
        m_pEngine->setColor(colour);
        m_pEngine->drawSphere(tavGfxSphere(1.0f), tavMatrix43());
        // Red is set after the sphere was submitted. The flush needs the sphere's own colour to
        // draw it and must put red back afterwards.
        m_pEngine->setColor(tavColorRGBA::Red);
    });
    tavColorRGBA after;
    m_pEngine->getColor(after);
    EXPECT_EQ(after, tavColorRGBA::Red);
    // Starts as false so that a query that writes nothing cannot pass the check.
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    // Device and cache are both checked: if they disagreed, later code relying on the cached value
    // would work from a wrong state.
    EXPECT_FALSE(tavGLCache().capabilities[GL_ALPHA_TEST]);
    // An entry left in the queue could be drawn again by a later flush.
    EXPECT_TRUE(m_pEngine->getAlphaQueue().isEmpty());
}

TEST_F(GLEngineTest, APreparedPolygonDrawsTheSameAndLeavesLaterSpritesAlone)
{
    CTAVTexture* texture = makeTexture(64, 64, tavImageData::eRGBA, {kRed, kGreen, kBlue, kWhite});
    m_Textures.push_back(texture);
    texture->addRegion(0, 0, 64, 64);
    tavGfxPolygon square;
    square.m_pTexture = texture;
    square.m_Vertices = {corner(2, 2, 0, 0), corner(-2, 2, 1, 0), corner(-2, -2, 1, 1), corner(2, -2, 0, 1)};
    m_pEngine->preparePolygon(square);
    // Stops the test here if nothing was prepared, since the direct draw below is meant to use
    // this data.
    ASSERT_NE(square.m_pPlatformData, nullptr);
    CTAVDrawSurface* display = CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
    // The sprite before and the one after the polygon use the same texture and colour, so a
    // difference between them points to state that the polygon left behind.
    auto sprite = [&](int y) {
        display->setColor(tavColorRGBA::White);
        display->setTexture(texture, 0);
        display->drawSprite(10, y, 1);
    };
    frame([&] {
        tavGLDisable(GL_LIGHTING);
        sprite(10);
        m_pEngine->setColor(tavColorRGBA::White);
        m_pEngine->drawPolygonDirect(square, tavMatrix43());
        sprite(400);
    });
    int q = 30;
    EXPECT_TRUE(pixelIs(160 - q, 240 - q, kRed));
    EXPECT_TRUE(pixelIs(160 + q, 240 + q, kWhite));
    EXPECT_TRUE(pixelIs(26, 26, kRed));
    // The second sprite starts at (10, 400): its red cell is centred on (26, 416) and its white
    // one on (58, 448).
    EXPECT_TRUE(pixelIs(26, 416, kRed));
    EXPECT_TRUE(pixelIs(58, 448, kWhite));
    // An enabled normal array would be read by later array draws as well, although sprites supply
    // no normals.
    EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
}

TEST_F(GLEngineTest, SpritesAfterASphereDrawFromTheirOwnArrays)
{
    CTAVTexture* texture = makeTexture(64, 64, tavImageData::eRGBA, {kRed, kGreen, kBlue, kWhite});
    m_Textures.push_back(texture);
    texture->addRegion(0, 0, 64, 64);
    CTAVDrawSurface* display = CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
    auto sprite = [&](int y) {
        display->setColor(tavColorRGBA::White);
        display->setTexture(texture, 0);
        display->drawSprite(10, y, 1);
    };
    // The sphere is drawn in both modes, and each must leave the vertex arrays usable for the
    // sprite that follows.
    for (tINT32 mode : {0, 1})
    {
        frame([&] {
            tavGLDisable(GL_LIGHTING);
            sprite(10);
            m_pEngine->setPrimitiveMode(mode);
            m_pEngine->setColor(tavColorRGBA::Green);
            m_pEngine->drawSphere(tavGfxSphere(1.0f), tavMatrix43());
            // Only the sphere is meant to use the mode under test; the last sprite is drawn in
            // mode 0 on both rounds.
            m_pEngine->setPrimitiveMode(0);
            sprite(400);
        });
        // The device reads the vertices where the cache says it does.
        void* pointer = nullptr;
        glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
        EXPECT_EQ(tavGLCache().vertexPointer.get(), pointer) << mode;
        glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &pointer);
        EXPECT_EQ(tavGLCache().uvPointer.get(), pointer) << mode;
        EXPECT_TRUE(pixelIs(26, 416, kRed)) << mode;
        EXPECT_TRUE(pixelIs(58, 448, kWhite)) << mode;
    }
}

TEST_F(GLEngineTest, StripsAndTexturedBoxesDrawAtOnce)
{
    std::vector<CTAVTexture*> faces;
    // One plain colour per face, in index order, so the colour on the screen tells which face is
    // seen. Index 1 is green.
    for (const Rgb& colour : {kRed, kGreen, kBlue, kWhite, kBlack, kRed})
    {
        faces.push_back(makeTexture(32, 32, tavImageData::eRGB, {colour}));
        m_Textures.push_back(faces.back());
    }
    // The vertices zigzag between top and bottom, as a strip needs to form two triangles that
    // share an edge. With x from 3 to 5 the strip stays clear of the box, which ends at 1.
    std::vector<tavPolygonVertex> strip = {corner(5, 1, 0, 0), corner(5, -1, 0, 1), corner(3, 1, 1, 0),
                                           corner(3, -1, 1, 1)};
    frame([&] {
        m_pEngine->setColor(tavColorRGBA::White);
        // Face 1 (z = z0) faces the camera.
        m_pEngine->drawTexturedBox(faces.data(), tavPoint3f{-1, -1, -1}, tavPoint3f{1, 1, 1}, tavMatrix43());
        tavGLDisable(GL_LIGHTING);
        m_pEngine->setColor(tavColorRGBA::Yellow);
        m_pEngine->drawTriangleStrip(nullptr, strip);
    });
    EXPECT_TRUE(pixelIs(160, 240, kGreen));
    tavPoint3f middle;
    // Projects the centre of the strip to find its screen column, so the probe follows the camera
    // and needs no fixed number. Its y is 0, which is row 240.
    m_pEngine->projectToScreen(middle, tavPoint3f{4.0f, 0.0f, 0.0f});
    EXPECT_TRUE(pixelIs(static_cast<int>(middle.x), 240, Rgb{255, 255, 0}));
}

TEST_F(GLEngineTest, AQuadStripTakesOnlyWholeQuads)
{
    std::vector<tavPolygonVertex> three(3);
    // The block runs in a child process, so the debug output handler and the exit do not touch
    // this one. Three vertices break the multiple-of-four rule; the child must end with code 3 and
    // print the failed condition to stderr.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            m_pEngine->drawQuadStrip(nullptr, three);
        },
        ::testing::ExitedWithCode(3), "\\(vtx.size\\(\\) % 4\\) == 0");
}

TEST_F(GLEngineTest, ATranslucentPolygonBlendsWithWhatIsBehindIt)
{
    const tavColorRGBA halfRed(1.0f, 0.0f, 0.0f, 0.5f);
    tavGfxPolygon square;
    square.m_Vertices = {corner(2, 2, 0, 0), corner(-2, 2, 1, 0), corner(-2, -2, 1, 1), corner(2, -2, 0, 1)};
    // The vertices carry the same half-transparent red as the engine colour set below.
    for (tavPolygonVertex& vertex : square.m_Vertices)
        vertex.color = halfRed;
    frame([&] {
        tavGLDisable(GL_LIGHTING);
        // Whatever drew before left blending off.
        tavGLDisable(GL_BLEND);
        // Blending is off at this point, so the draw has to switch it on itself. Red becomes 0.5 *
        // 255 + 0.5 * 128 = 191, and green and blue 64; the alpha is used as given, without the
        // factor 1.3 that the cuboids get.
        m_pEngine->setColor(halfRed);
        m_pEngine->drawPolygon(square, tavMatrix43());
    });
    // Half red over the grey clear.
    EXPECT_TRUE(pixelIs(160, 240, Rgb{191, 64, 64}, 4));
}
