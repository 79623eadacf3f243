/*
 * Checks the engine by what reaches the device: matrices, lights, fog and buffers read back from
 * GL, and pixels read from the window after a frame. Most drawing goes through frame(), which runs
 * the given painting inside the engine's views. The engine skips state it believes is set already,
 * so some tests change the device directly and then look whether the engine notices or sends
 * again. Expected positions rest on the 320 x 480 window and on the default camera, ten units in
 * front of the origin.
 */
#include "tests/opengl/gl_engine.h"

#include <GL/gl.h>

using namespace gltest;

namespace
{
// Both matrices are in GL's column order: element 5 is the y scale, and 12 to 14 are the
// translation.
struct DeviceMatrices
{
    GLfloat projection[16];
    GLfloat modelView[16];
};

DeviceMatrices readMatrices()
{
    DeviceMatrices m;
    glGetFloatv(GL_PROJECTION_MATRIX, m.projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, m.modelView);
    return m;
}

// Replaces the device projection behind the engine's back, to see whether
// the engine sets it again.
void spoilProjection()
{
    GLint mode = 0;
    // The matrix mode goes back afterwards, so that the projection matrix is the one thing
    // changed.
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(mode);
}

// Centred on the origin with edges of twice the given length, so cube(1.0f) has its front face at
// z = -1.
tavGfxCuboid cube(tFLOAT32 half)
{
    return tavGfxCuboid(tavPoint3f{-half, -half, -half}, tavPoint3f{half, half, half});
}
} // namespace

TEST_F(GLEngineTest, ThePerspectiveOfAPortraitViewUsesAFloatAspect)
{
    m_pEngine->setProjection3D();
    DeviceMatrices m = readMatrices();
    // The y scale is 1 / tan 30 = 1.732, and the x scale is that divided by 320 / 480, which gives
    // 2.598. An integer division would make the aspect zero.
    EXPECT_NEAR(m.projection[0], 2.5980762f, 1e-5);
    EXPECT_NEAR(m.projection[5], 1.7320508f, 1e-5);
    // Elements 10 and 14 together fix the depth range: a near plane at 2 and a far plane at 4000
    // give -4002 / 3998 and -16000 / 3998.
    EXPECT_NEAR(m.projection[10], -1.0010005f, 1e-5);
    EXPECT_NEAR(m.projection[11], -1.0f, 1e-6);
    EXPECT_NEAR(m.projection[14], -4.0020010f, 1e-5);
    EXPECT_NEAR(m.modelView[0], -1.0f, 1e-5);
    EXPECT_NEAR(m.modelView[5], 1.0f, 1e-5);
    EXPECT_NEAR(m.modelView[10], -1.0f, 1e-5);
    EXPECT_NEAR(m.modelView[14], -10.0f, 1e-5);
    tavPoint3f screen;
    // The camera looks at the origin, so it lands in the middle of the window.
    ASSERT_EQ(m_pEngine->projectToScreen(screen, tavPoint3f()), 1);
    EXPECT_NEAR(screen.x, 160.0f, 1e-3);
    EXPECT_NEAR(screen.y, 240.0f, 1e-3);
}

TEST_F(GLEngineTest, TheScreenProjectionMapsDisplayPixelsWithTheOriginTopLeft)
{
    m_pEngine->setProjection2D();
    DeviceMatrices m = readMatrices();
    // Pixel (0, 0) goes to (-1, 1) and pixel (320, 480) to (1, -1); the negative y scale puts the
    // origin at the top.
    EXPECT_FLOAT_EQ(m.projection[0], 2.0f / 320.0f);
    EXPECT_FLOAT_EQ(m.projection[5], -2.0f / 480.0f);
    EXPECT_FLOAT_EQ(m.projection[12], -1.0f);
    EXPECT_FLOAT_EQ(m.projection[13], 1.0f);
    // Elements 0, 5, 10 and 15 are the diagonal, so this asks for the identity.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.modelView[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 320);
    EXPECT_EQ(viewport[3], 480);
}

// The spoiled identity matrix has a 1 in its first element. If it is still there after the second
// call, the engine skipped the work; after setScreenSize, even with the same size, it must set the
// matrix again. The real values, 0.00625 in 2D and 2.598 in 3D, cannot be mistaken for 1.
TEST_F(GLEngineTest, AProjectionIsSetOnceUntilTheScreenSizeChanges)
{
    for (bool threeD : {false, true})
    {
        auto project = [&] { threeD ? m_pEngine->setProjection3D() : m_pEngine->setProjection2D(); };
        project();
        GLfloat set = readMatrices().projection[0];
        spoilProjection();
        project();
        EXPECT_EQ(readMatrices().projection[0], 1.0f) << threeD;
        m_pEngine->setScreenSize(320, 480);
        project();
        EXPECT_EQ(readMatrices().projection[0], set) << threeD;
    }
}

TEST_F(GLEngineTest, ACameraWithRollZeroLooksWithUpDown)
{
    CTAVCamera camera;
    camera.roll = 0.0f;
    m_pEngine->setCamera(camera);
    m_pEngine->setProjection3D();
    DeviceMatrices m = readMatrices();
    // Up (0, -1, 0) turns the view upside down against the default camera.
    EXPECT_NEAR(m.modelView[0], 1.0f, 1e-4);
    EXPECT_NEAR(m.modelView[5], -1.0f, 1e-4);
}

TEST_F(GLEngineTest, ACuboidOfTranslucentColourBlendsWithWhatIsBehindIt)
{
    tavGfxCuboid box = cube(1.0f);
    // The engine's colour is white during the draw, so the red and the half alpha come from the
    // cuboid itself.
    box.setColor(tavColorRGBA(1.0f, 0.0f, 0.0f, 0.5f));
    frame([&] {
        m_pEngine->setColor(tavColorRGBA::White);
        m_pEngine->drawCuboid(box, tavMatrix43());
    });
    // Red over the grey background: more red than grey, less green.
    const gltest::Rgb seen = gltest::readPixel(160, 240);
    EXPECT_GT(seen.r, kGrey.r + 40);
    EXPECT_LT(seen.g, kGrey.g - 40);
    EXPECT_GT(seen.g, 5);
    // The cuboid has neither green nor blue, so what is left of both comes from the grey behind it
    // in equal parts.
    EXPECT_EQ(seen.g, seen.b);
}

TEST_F(GLEngineTest, ACuboidCoversItsProjectedBoxAndLaterOverlaysAreInScreenPixels)
{
    frame([&] {
        m_pEngine->setColor(tavColorRGBA::Green);
        m_pEngine->drawCuboid(cube(1.0f), tavMatrix43());
        m_pEngine->setColor(tavColorRGBA::Blue);
        m_pEngine->drawRect2D(tavPoint2i{10, 20}, tavPoint2i{40, 50});
    });
    // The front face at distance 9 spans 1 / (9 tan 30) of the half view:
    // 46 pixels each way from the centre.
    EXPECT_TRUE(pixelIs(160, 240, kGreen));
    // Four pixels inside the edge at 46 and, below, five outside it, which leaves room for
    // rounding at the edge.
    for (int d : {-42, 42})
    {
        EXPECT_TRUE(pixelIs(160 + d, 240, kGreen));
        EXPECT_TRUE(pixelIs(160, 240 + d, kGreen));
    }
    for (int d : {-51, 51})
    {
        EXPECT_TRUE(pixelIs(160 + d, 240, kGrey));
        EXPECT_TRUE(pixelIs(160, 240 + d, kGrey));
    }
    // The rectangle comes after a 3D draw, so the engine has to change to the screen projection by
    // itself. It spans x from 10 to 40, which leaves 45 outside.
    EXPECT_TRUE(pixelIs(25, 35, kBlue));
    EXPECT_TRUE(pixelIs(45, 35, kGrey));
}

TEST_F(GLEngineTest, ACuboidsTransformIsAppliedOnce)
{
    tavMatrix43 moved;
    moved.setTranslation(tavPoint3f{1.5f, 0.0f, 0.0f});
    frame([&] {
        m_pEngine->setColor(tavColorRGBA::Green);
        m_pEngine->drawCuboid(cube(0.5f), moved);
    });
    m_pEngine->setProjection3D();
    tavPoint3f once;
    tavPoint3f twice;
    // The front face of this cube is at z = -0.5. Moved once its centre is at x = 1.5, moved twice
    // it would be at 3.0, about 94 and 29 pixels from the left, too far apart for the cube to
    // cover both.
    m_pEngine->projectToScreen(once, tavPoint3f{1.5f, 0.0f, -0.5f});
    m_pEngine->projectToScreen(twice, tavPoint3f{3.0f, 0.0f, -0.5f});
    // Makes sure that the second place lies in the window, since a pixel outside it would prove
    // nothing.
    ASSERT_GT(twice.x, 0.0f);
    EXPECT_TRUE(pixelIs(static_cast<int>(once.x), 240, kGreen));
    EXPECT_TRUE(pixelIs(static_cast<int>(twice.x), 240, kGrey));
    EXPECT_TRUE(pixelIs(160, 240, kGrey));
}

TEST_F(GLEngineTest, ACameraChangeAfterATranslucentFrameTakesEffectInTheNextFrame)
{
    auto paint = [&] {
        // An alpha just under 1 makes the cube translucent yet nearly pure green; the tolerance of
        // 6 takes up the bit of background that shows through.
        m_pEngine->setColor(tavColorRGBA(0.0f, 1.0f, 0.0f, 0.99f));
        m_pEngine->drawCuboid(cube(1.0f), tavMatrix43());
        m_pEngine->setColor(tavColorRGBA::Blue);
        m_pEngine->drawRect2D(tavPoint2i{0, 0}, tavPoint2i{20, 20});
    };
    frame(paint);
    EXPECT_TRUE(pixelIs(160, 240, kGreen, 6));
    // The camera moves to the right: the cube goes left on the screen.
    m_pEngine->setCameraLookAt(tavPoint3f{-3.0f, 0.0f, -10.0f}, tavPoint3f{-3.0f, 0.0f, 10.0f});
    frame(paint);
    EXPECT_TRUE(pixelIs(160, 240, kGrey));
    tavPoint3f screen;
    // The middle of the front face, nine units from the camera, now lies about 21 pixels from the
    // left edge.
    m_pEngine->projectToScreen(screen, tavPoint3f{0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(pixelIs(static_cast<int>(screen.x), 240, kGreen, 6));
    EXPECT_TRUE(pixelIs(10, 10, kBlue));
}

TEST_F(GLEngineTest, EveryFaceIsDrawnWhateverTheCullMode)
{
    // Clockwise on the screen: a back face for the device.
    auto paint = [&] {
        m_pEngine->setProjection2D();
        tavGLDisable(GL_TEXTURE_2D);
        tavGLDisable(GL_LIGHTING);
        glColor4f(1, 0, 0, 1);
        // The colour went to the device directly, so the cached one no longer holds. Without this
        // a later request for the cached colour would be skipped and the red would stay.
        tavGLCache().color.markDirty();
        glBegin(GL_TRIANGLES);
        glVertex2f(100, 300);
        glVertex2f(100, 100);
        glVertex2f(300, 200);
        glEnd();
    };
    // The repeated 1 asks for a mode that is set already, which must not upset the device or the
    // cache.
    for (tINT32 mode : {1, 1, 3, 0})
    {
        m_pEngine->setCullMode(mode);
        frame(paint);
        EXPECT_TRUE(pixelIs(150, 200, kRed)) << mode;
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE) != 0, tavGLCache().capabilities[GL_CULL_FACE]);
    }
}

// The first fog is linear and red. The second is off but also asks for another mode and more
// green, and neither of these may reach the device.
TEST_F(GLEngineTest, FogSwitchedOffIgnoresItsOtherFields)
{
    tavFogging fog;
    fog.enabled = 1;
    fog.linear = 1;
    fog.red = 1.0f;
    fog.green = 0.0f;
    fog.blue = 0.0f;
    m_pEngine->setFog(fog);
    frame([] {});
    EXPECT_TRUE(glIsEnabled(GL_FOG));
    GLint mode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    GLfloat colour[4];
    glGetFloatv(GL_FOG_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], 1.0f);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);

    fog.enabled = 0;
    fog.linear = 0;
    fog.green = 1.0f;
    m_pEngine->setFog(fog);
    frame([] {});
    EXPECT_FALSE(glIsEnabled(GL_FOG));
    glGetIntegerv(GL_FOG_MODE, &mode);
    EXPECT_EQ(mode, GL_LINEAR);
    glGetFloatv(GL_FOG_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.0f);
}

TEST_F(GLEngineTest, AnAmbientLightGivesItsColourAndOthersOnlyTheirPlace)
{
    // Positions are taken through the model-view matrix of the moment.
    m_pEngine->setProjection2D();
    CTAVLight* ambient = m_pEngine->getLight(0);
    ambient->m_Color = tavColorRGB(0.25f, 0.5f, 0.75f);
    ambient->m_Position = tavPoint3f{1.0f, 2.0f, 3.0f};
    ambient->m_Enabled = 1;
    CTAVLight* placed = m_pEngine->getLight(1);
    placed->m_Type = 1;
    placed->m_Color = tavColorRGB(1.0f, 1.0f, 1.0f);
    placed->m_Position = tavPoint3f{4.0f, 5.0f, 6.0f};
    m_pEngine->preDrawView();

    GLfloat value[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, value);
    EXPECT_FLOAT_EQ(value[0], 0.25f);
    EXPECT_FLOAT_EQ(value[2], 0.75f);
    EXPECT_FLOAT_EQ(value[3], 1.0f);
    glGetLightfv(GL_LIGHT0, GL_POSITION, value);
    EXPECT_FLOAT_EQ(value[1], 2.0f);
    // A fourth component of zero makes GL treat the position as a direction.
    EXPECT_FLOAT_EQ(value[3], 0.0f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));

    glGetLightfv(GL_LIGHT1, GL_AMBIENT, value);
    // The light's colour is white, yet its ambient part stays black, because its type is not the
    // ambient one. It was not enabled either, so GL keeps it off.
    EXPECT_FLOAT_EQ(value[0], 0.0f);
    glGetLightfv(GL_LIGHT1, GL_POSITION, value);
    EXPECT_FLOAT_EQ(value[2], 6.0f);
    EXPECT_FLOAT_EQ(value[3], 0.0f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT1));
    EXPECT_EQ(m_pEngine->getNumLights(), 8);
    // A number past the last light gives the last one, number 7 of 0 to 7.
    EXPECT_EQ(m_pEngine->getLight(20), m_pEngine->getLight(7));
}

TEST_F(GLEngineTest, OnlyTheTwoKnownDrawBuffersAreSelected)
{
    GLint before = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &before);
    // An unknown number must leave the selected buffer as it was.
    m_pEngine->setDrawBuffer(2);
    GLint after = 0;
    glGetIntegerv(GL_DRAW_BUFFER, &after);
    EXPECT_EQ(after, before);
    m_pEngine->setDrawBuffer(0);
    glGetIntegerv(GL_DRAW_BUFFER, &after);
    EXPECT_EQ(after, GL_BACK);
}

TEST_F(GLEngineTest, CaptureFrameReturnsTheFrameTheRightWayUp)
{
    m_pEngine->setClearColor(tavColorRGB::Red);
    frame([&] {
        m_pEngine->setColor(tavColorRGBA::Green);
        m_pEngine->drawRect2D(tavPoint2i{0, 0}, tavPoint2i{10, 10});
    });
    tavImageData blank(320, 480, tavImageData::eRGB);
    CTAVTexture* texture = CTAVTextureManager::get()->createTexture(&blank, 0);
    // Listed before the checks, so that TearDown frees it even when one of them ends the test
    // early.
    m_Textures.push_back(texture);
    m_pEngine->captureFrame(texture);
    tavImageData image;
    ASSERT_TRUE(texture->getImage(image));
    tavColorRGBA colour;
    // GL reads rows from the bottom up. Without a flip the green corner would be in rows 470 to
    // 479, which the second check would find; the third rules out a wrong place across the row.
    ASSERT_TRUE(image.getPixel(colour, 0, 0));
    EXPECT_EQ(colour, tavColorRGBA::Green);
    ASSERT_TRUE(image.getPixel(colour, 5, 470));
    EXPECT_EQ(colour, tavColorRGBA::Red);
    ASSERT_TRUE(image.getPixel(colour, 100, 5));
    EXPECT_EQ(colour, tavColorRGBA::Red);
}
