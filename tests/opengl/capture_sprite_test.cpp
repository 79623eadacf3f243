// Frames captured into new textures, and sprites that face the camera, on
// the real device.
#include "tests/opengl/gl_engine.h"

#include <GL/gl.h>

using namespace gltest;

namespace
{
::testing::AssertionResult texelIs(const tavImageData& image, tINT32 x, tINT32 y, const tavColorRGBA& want)
{
    tavColorRGBA got;
    if (!image.getPixel(got, x, y))
        return ::testing::AssertionFailure() << "no pixel at " << x << ", " << y;
    if (got == want)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "at " << x << ", " << y << ": " << got.r << " " << got.g << " " << got.b;
}

// A square of side 4 around the origin, where the camera looks.
tavSprite3D square(CTAVTexture* texture)
{
    tavSprite3D sprite;
    sprite.corners[0] = tavPoint2f{-2.0f, 2.0f};
    sprite.corners[1] = tavPoint2f{2.0f, 2.0f};
    sprite.corners[2] = tavPoint2f{2.0f, -2.0f};
    sprite.corners[3] = tavPoint2f{-2.0f, -2.0f};
    sprite.pTexture = texture;
    return sprite;
}
} // namespace

// A frame of red with a green 10 x 10 square in the top-left corner.
class CaptureTest : public GLEngineTest
{
protected:
    // The frame captured into a new texture of the given size.
    void capture(bool powerOfTwo, tUINT32 width, tUINT32 height, tavImageData& image)
    {
        m_pEngine->setClearColor(tavColorRGB::Red);
        frame([&] {
            m_pEngine->setColor(tavColorRGBA::Green);
            m_pEngine->drawRect2D(tavPoint2i{0, 0}, tavPoint2i{10, 10});
        });
        CTAVTexture* captured = m_pEngine->captureToTexture(powerOfTwo);
        ASSERT_NE(nullptr, captured);
        m_Textures.push_back(captured);
        EXPECT_EQ(width, captured->getWidth());
        EXPECT_EQ(height, captured->getHeight());
        ASSERT_TRUE(captured->getImage(image));
    }
};

TEST_F(CaptureTest, ACapturedTextureHoldsTheFrameTheRightWayUp)
{
    tavImageData image;
    ASSERT_NO_FATAL_FAILURE(capture(false, 320, 480, image));
    EXPECT_TRUE(texelIs(image, 0, 0, tavColorRGBA::Green));
    EXPECT_TRUE(texelIs(image, 9, 9, tavColorRGBA::Green));
    EXPECT_TRUE(texelIs(image, 5, 470, tavColorRGBA::Red));
    EXPECT_TRUE(texelIs(image, 100, 5, tavColorRGBA::Red));
}

TEST_F(CaptureTest, APowerOfTwoCaptureKeepsBlackWhereTheWindowEnds)
{
    tavImageData image;
    ASSERT_NO_FATAL_FAILURE(capture(true, 512, 512, image));
    // The 320 x 480 window fills the bottom-left of the square, its top row
    // at texture row 32.
    EXPECT_TRUE(texelIs(image, 0, 32, tavColorRGBA::Green));
    EXPECT_TRUE(texelIs(image, 9, 41, tavColorRGBA::Green));
    EXPECT_TRUE(texelIs(image, 100, 300, tavColorRGBA::Red));
    EXPECT_TRUE(texelIs(image, 319, 511, tavColorRGBA::Red));
    // Nothing beyond the window is read.
    EXPECT_TRUE(texelIs(image, 5, 5, tavColorRGBA::Black));
    EXPECT_TRUE(texelIs(image, 320, 300, tavColorRGBA::Black));
    EXPECT_TRUE(texelIs(image, 511, 511, tavColorRGBA::Black));
}

TEST_F(GLEngineTest, ASpriteReadsTheRightWayRoundAndTurnsAboutItsCentre)
{
    CTAVTexture* picture = makeTexture(64, 64, tavImageData::eRGBA, {kRed, kGreen, kBlue, kWhite});
    m_Textures.push_back(picture);
    struct Case
    {
        tFLOAT32 angle;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    // A quarter turn counter-clockwise brings the picture's top right to the
    // top left.
    const Case cases[] = {
        {0.0f, kRed, kGreen, kBlue, kWhite},
        {1.5707964f, kGreen, kWhite, kRed, kBlue},
    };
    for (const Case& c : cases)
    {
        tavSprite3D sprite = square(picture);
        sprite.fAngle = c.angle;
        frame([&] {
            tavGLDisable(GL_LIGHTING);
            m_pEngine->setColor(tavColorRGBA::White);
            m_pEngine->drawSprite3D(sprite);
        });
        // Side 4 at distance 10: about 83 pixels either way of the centre.
        int q = 30;
        EXPECT_TRUE(pixelIs(160 - q, 240 - q, c.topLeft)) << c.angle;
        EXPECT_TRUE(pixelIs(160 + q, 240 - q, c.topRight)) << c.angle;
        EXPECT_TRUE(pixelIs(160 - q, 240 + q, c.bottomLeft)) << c.angle;
        EXPECT_TRUE(pixelIs(160 + q, 240 + q, c.bottomRight)) << c.angle;
        EXPECT_TRUE(pixelIs(160, 240 + 100, kGrey)) << c.angle;
    }
}

TEST_F(GLEngineTest, ASpriteFrameShowsOneRegionOfTheSheet)
{
    CTAVTexture* sheet = makeTexture(64, 32, tavImageData::eRGBA, {kRed, kBlue});
    m_Textures.push_back(sheet);
    sheet->clearRegions();
    sheet->createRegionsByCount(2, 1);
    frame([&] {
        tavGLDisable(GL_LIGHTING);
        m_pEngine->setColor(tavColorRGBA::White);
        m_pEngine->drawSpriteFrame(square(sheet), 1);
    });
    EXPECT_TRUE(pixelIs(160 - 30, 240 - 30, kBlue));
    EXPECT_TRUE(pixelIs(160 + 30, 240 + 30, kBlue));
    EXPECT_TRUE(pixelIs(160, 240 + 100, kGrey));
}
