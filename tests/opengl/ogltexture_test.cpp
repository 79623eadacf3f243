/*
 * Checks one texture surface at a time against the device, without the engine. A surface is built
 * from a block of pixels or from none, bound, and then read back through GL's texture queries or
 * drawn as a square whose pixels are compared. The queries speak of the texture bound at that
 * moment, so the order of binding and asking matters throughout. The lock tests follow the pixels
 * the other way, from the surface or the frame into an image and back.
 */
#include "drivers/common/opengl/ogltexture.h"

#include "drivers/common/opengl/utils.h"
#include "tests/support/gl_test_window.h"

#include <GL/gl.h>

#include <memory>
#include <vector>

using namespace gltest;

namespace
{
// 64 x 64: red, green / blue, white cells of 32 x 32, top row first.
std::vector<tUINT8> quarters(tUINT32 bytesPerPixel, tUINT8 alpha = 255)
{
    // Pixel (40, 10) takes cell 0 * 2 + 1 = 1, the green one. The alpha is added just for four
    // bytes per pixel; with three the cells follow each other without padding.
    const tUINT8 cells[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    std::vector<tUINT8> pixels;
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 64; ++x)
        {
            const tUINT8* cell = cells[(y / 32) * 2 + x / 32];
            pixels.insert(pixels.end(), cell, cell + 3);
            if (bytesPerPixel == 4)
                pixels.push_back(alpha);
        }
    }
    return pixels;
}

// Gives each test a cleared window with one unit per pixel and y running down, so the numbers used
// to draw are the ones used to read pixels. The helpers draw with the given surface and query the
// bound texture.
class OpenGLSurfaceTest : public GLWindowTest
{
protected:
    void SetUp() override
    {
        GLWindowTest::SetUp();
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        tavGLClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, windowWidth(), windowHeight(), 0, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    // Draws the bound texture over the square from (x, y) with the side.
    static void drawTextured(CTAVOpenGLSurface& surface, float x, float y, float side)
    {
        tavGLEnable(GL_TEXTURE_2D);
        // Binding also sets the texture environment and, for RGBA, the blend function, so it has
        // to come before the corners are sent.
        surface.bind();
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(x, y);
        glTexCoord2f(1, 0);
        glVertex2f(x + side, y);
        glTexCoord2f(1, 1);
        glVertex2f(x + side, y + side);
        glTexCoord2f(0, 1);
        glVertex2f(x, y + side);
        glEnd();
    }

    // Asks the texture bound at the moment, so the surface in question must be bound before.
    static GLint parameter(GLenum name)
    {
        GLint value = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
        return value;
    }

    // GL gives a width of 0 for a level that was never specified, which the tests use to see that
    // a level is absent.
    static GLint levelWidth(GLint level)
    {
        GLint width = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &width);
        return width;
    }

    // The four cells of the quarters picture drawn at (x, y) with the side.
    static void expectQuarters(int x, int y, int side)
    {
        // A quarter of the side leads to the middle of the first cell and three quarters to the
        // second: 32 and 96 for a side of 128, away from the filtered edges.
        int q = side / 4;
        EXPECT_TRUE(pixelIs(x + q, y + q, kRed));
        EXPECT_TRUE(pixelIs(x + 3 * q, y + q, kGreen));
        EXPECT_TRUE(pixelIs(x + q, y + 3 * q, kBlue));
        EXPECT_TRUE(pixelIs(x + 3 * q, y + 3 * q, kWhite));
    }
};
} // namespace

// The names follow each other because no surface is made in between. GL counts a name as a texture
// once it has been bound, so the true answer also shows that a surface without pixels binds its
// name when made.
TEST_F(OpenGLSurfaceTest, NamesComeFromACounterAndAreFreedWithTheSurface)
{
    CTAVOpenGLSurface first(4, 4, tavImageData::eRGB, nullptr, 0);
    auto second = std::make_unique<CTAVOpenGLSurface>(4, 4, tavImageData::eRGB, nullptr, 0);
    EXPECT_EQ(second->getTextureName(), first.getTextureName() + 1);
    GLuint name = second->getTextureName();
    EXPECT_TRUE(glIsTexture(name));
    second.reset();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(OpenGLSurfaceTest, RGBUploadBuildsMipmapsThatShowThePicture)
{
    std::vector<tUINT8> pixels = quarters(3);
    CTAVOpenGLSurface surface(64, 64, tavImageData::eRGB, pixels.data(), 0);
    surface.bind();
    EXPECT_EQ(levelWidth(1), 32);
    // Halving 64 six times gives 1, so level 6 is the last and the chain is complete.
    EXPECT_EQ(levelWidth(6), 1);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    drawTextured(surface, 0, 0, 128);
    expectQuarters(0, 0, 128);
    // Minified, the picture comes from the smaller levels.
    drawTextured(surface, 200, 0, 16);
    expectQuarters(200, 0, 16);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLSurfaceTest, RGBAUploadIsOneLevelAtTheExactSize)
{
    std::vector<tUINT8> pixels = quarters(4);
    CTAVOpenGLSurface surface(64, 64, tavImageData::eRGBA, pixels.data(), 0);
    surface.bind();
    EXPECT_EQ(levelWidth(0), 64);
    // There is no second level, so the filter must not ask for mipmaps: GL treats a texture with a
    // missing level as incomplete and draws without it.
    EXPECT_EQ(levelWidth(1), 0);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    drawTextured(surface, 20, 40, 128);
    expectQuarters(20, 40, 128);
}

TEST_F(OpenGLSurfaceTest, TheSurfaceKeepsItsOwnCopyOfThePixels)
{
    std::vector<tUINT8> pixels = quarters(3);
    CTAVOpenGLSurface surface(64, 64, tavImageData::eRGB, pixels.data(), 0);
    ASSERT_NE(surface.getPixels(), nullptr);
    EXPECT_NE(surface.getPixels(), pixels.data());
    // The creator may now drop its picture.
    pixels.assign(pixels.size(), 0);
    tavImageData view;
    ASSERT_TRUE(surface.getImage(view));
    tavColorRGBA colour;
    ASSERT_TRUE(view.getPixel(colour, 40, 40));
    EXPECT_EQ(colour, tavColorRGBA::White);
}

TEST_F(OpenGLSurfaceTest, WrapModesAndPropertiesReachTheTexture)
{
    struct Case
    {
        tINT32 mode;
        GLint s;
        GLint t;
    };
    // The last row is a mode outside the known four: it clamps both ways like 3, yet getWrapMode
    // still returns the 7 it was given.
    const Case cases[] = {{0, GL_REPEAT, GL_REPEAT},
                          {1, GL_REPEAT, GL_CLAMP_TO_EDGE},
                          {2, GL_CLAMP_TO_EDGE, GL_REPEAT},
                          {3, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE},
                          {7, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE}};
    CTAVOpenGLSurface surface(8, 8, tavImageData::eRGB, nullptr, 0);
    for (const Case& c : cases)
    {
        // Nothing is bound here by hand, so the surface has to be the bound texture after this
        // call for the queries to speak of it.
        surface.setWrapMode(c.mode);
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), c.s) << c.mode;
        EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), c.t) << c.mode;
        EXPECT_EQ(surface.getWrapMode(), c.mode);
    }

    struct Priority
    {
        tINT32 property;
        GLfloat priority;
    };
    // The property picks the priority: 1 gives the lowest, 2 the highest, and 0 and 3 the middle.
    for (const Priority& p : {Priority{0, 0.5f}, Priority{1, 0.0f}, Priority{2, 1.0f}, Priority{3, 0.5f}})
    {
        CTAVOpenGLSurface made(8, 8, tavImageData::eRGBA, nullptr, p.property);
        made.bind();
        // Outside GL's range of 0 to 1, so a query that wrote nothing would be noticed.
        GLfloat priority = -1.0f;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_PRIORITY, &priority);
        EXPECT_FLOAT_EQ(priority, p.priority) << p.property;
    }

    // With property 3 a surface gets its storage even without pixels. With property 0 it has no
    // level at all, as the upload test further down shows.
    CTAVOpenGLSurface target(16, 8, tavImageData::eRGBA, nullptr, 3);
    target.bind();
    EXPECT_EQ(levelWidth(0), 16);
    EXPECT_EQ(parameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(parameter(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
}

TEST_F(OpenGLSurfaceTest, BindSetsTheEnvironmentByBlendModeAndTheBlendFunctionForRGBA)
{
    struct Case
    {
        tINT32 blendMode;
        GLint environment;
    };
    CTAVOpenGLSurface surface(8, 8, tavImageData::eRGB, nullptr, 0);
    // Mode 9 is outside the known ones and falls to GL_REPLACE, as 3 does.
    for (const Case& c : {Case{0, GL_DECAL}, Case{1, GL_BLEND}, Case{2, GL_MODULATE}, Case{3, GL_REPLACE},
                          Case{9, GL_REPLACE}})
    {
        surface.setBlendMode(c.blendMode);
        surface.bind();
        GLint environment = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environment);
        EXPECT_EQ(environment, c.environment) << c.blendMode;
    }

    // Sets the cache and the device together to factors that differ from the RGBA ones. The RGB
    // surface must leave them alone, the RGBA surface must replace them.
    tavGLCache().blendFunc.setAndApply(tavGLBlendFactors{GL_ONE, GL_ZERO});
    GLint source = 0;
    surface.bind();
    glGetIntegerv(GL_BLEND_SRC, &source);
    EXPECT_EQ(source, GL_ONE);
    CTAVOpenGLSurface rgba(8, 8, tavImageData::eRGBA, nullptr, 0);
    rgba.bind();
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(source, GL_SRC_ALPHA);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(OpenGLSurfaceTest, LockCopiesTheOwnBlockAndReportsSuccess)
{
    std::vector<tUINT8> pixels(64 * 32 * 3);
    // The products wrap at 256 and repeat after 256 bytes, while a row has 192, so rows that were
    // shifted or swapped would not compare equal.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<tUINT8>(i * 7);
    CTAVOpenGLSurface surface(64, 32, tavImageData::eRGB, pixels.data(), 0);
    tavImageData image;
    EXPECT_TRUE(surface.lock(image));
    // The stride is 64 * 3 = 192 bytes, so the rows lie without gaps and the whole block can be
    // compared at once.
    ASSERT_EQ(image.iStride * image.iHeight, 64u * 32u * 3u);
    EXPECT_EQ(std::vector<tUINT8>(image.pPixels, image.pPixels + pixels.size()), pixels);
    EXPECT_TRUE(surface.unlock(image));
}

TEST_F(OpenGLSurfaceTest, UnlockStoresAndUploadsTheEditedImage)
{
    std::vector<tUINT8> pixels = quarters(4);
    CTAVOpenGLSurface surface(64, 64, tavImageData::eRGBA, pixels.data(), 0);
    tavImageData image;
    ASSERT_TRUE(surface.lock(image));
    for (tINT32 y = 0; y < 32; ++y)
        for (tINT32 x = 0; x < 32; ++x)
            image.setPixel(tavColorRGBA::Yellow, x, y);
    // The edits so far are in the image alone; this call carries them into the surface's block and
    // on to the device.
    EXPECT_TRUE(surface.unlock(image));
    // The first pixel was red, 255 and 0, so the second byte is the one that shows the yellow
    // arrived.
    EXPECT_EQ(surface.getPixels()[0], 255);
    EXPECT_EQ(surface.getPixels()[1], 255);
    drawTextured(surface, 0, 0, 128);
    EXPECT_TRUE(pixelIs(32, 32, Rgb{255, 255, 0}));
    EXPECT_TRUE(pixelIs(96, 32, kGreen));
}

TEST_F(OpenGLSurfaceTest, LockWithoutABlockReadsTheFrameTheRightWayUp)
{
    glClearColor(1, 0, 0, 1);
    tavGLClear(GL_COLOR_BUFFER_BIT);
    tavGLDisable(GL_TEXTURE_2D);
    glColor4f(0, 1, 0, 1);
    glRecti(0, 0, 10, 10);
    // Without pixels the surface has no block to copy, so lock takes the picture from the frame,
    // which has the same 320 x 480 size.
    CTAVOpenGLSurface surface(320, 480, tavImageData::eRGB, nullptr, 0);
    tavImageData image;
    EXPECT_TRUE(surface.lock(image));
    tavColorRGBA colour;
    // The green square was drawn at the top left. If the rows were left in GL's order from the
    // bottom, it would turn up at row 470 instead.
    ASSERT_TRUE(image.getPixel(colour, 2, 2));
    EXPECT_EQ(colour, tavColorRGBA::Green);
    ASSERT_TRUE(image.getPixel(colour, 2, 470));
    EXPECT_EQ(colour, tavColorRGBA::Red);
    surface.unlock(image);
}

TEST_F(OpenGLSurfaceTest, UploadWithNothingToSendLeavesTheTextureAlone)
{
    CTAVOpenGLSurface surface(8, 8, tavImageData::eRGB, nullptr, 0);
    surface.upload(nullptr);
    surface.bind();
    // Neither the argument nor the surface has pixels, so no level may be made and GL must not
    // report an error.
    EXPECT_EQ(levelWidth(0), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(OpenGLSurfaceTest, OnlyTheQuadricNameGivesAProperty)
{
    CTAVOpenGLSurface surface(8, 8, tavImageData::eRGB, nullptr, 0);
    EXPECT_FALSE(surface.setPropertyByName("sphere"));
    EXPECT_EQ(surface.getTextureProperty(), nullptr);
    EXPECT_TRUE(surface.setPropertyByName("quadric"));
    tavOpenGLTexturePropertyQuadric* first = surface.getTextureProperty();
    ASSERT_NE(first, nullptr);
    // Capitals do not matter. The property is fetched again after each call and not compared with
    // the first, so nothing here promises that the object stays the same.
    EXPECT_TRUE(surface.setPropertyByName("QUADRIC"));
    ASSERT_NE(surface.getTextureProperty(), nullptr);
    // A name that is not known returns false and also takes away the property set before, so an
    // old pointer to it must not be used after this.
    EXPECT_FALSE(surface.setPropertyByName(""));
    EXPECT_EQ(surface.getTextureProperty(), nullptr);
}

TEST_F(OpenGLSurfaceTest, AQuadricSphereSwitchesItsTextureCoordinatesOffAfterwards)
{
    std::vector<tUINT8> pixels = quarters(3);
    CTAVOpenGLSurface surface(64, 64, tavImageData::eRGB, pixels.data(), 0);
    ASSERT_TRUE(surface.setPropertyByName("QUADRIC"));
    surface.bind();
    // With the property set, bind switches on generated coordinates for the sphere. While they are
    // on GL ignores the coordinates sent with the vertices, so drawSphere must switch them off or
    // later textured drawing would come out wrong.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_GEN_T));
    EXPECT_EQ(surface.getTextureProperty()->drawSphere(10.0f), 1);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_S));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_GEN_T));
    // The cache has to agree with the device, or the next request to switch the generation on or
    // off could be skipped.
    EXPECT_FALSE(tavGLCache().capabilities[GL_TEXTURE_GEN_S]);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
