#include "tests/opengl/gl_engine.h"

#include <GL/gl.h>

using namespace gltest;

namespace
{
tavPolygonVertex corner(tFLOAT32 x, tFLOAT32 y, tFLOAT32 u, tFLOAT32 v)
{
    tavPolygonVertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.u = u;
    vertex.v = v;
    return vertex;
}
} // namespace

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
        m_pEngine->setColor(colour);
        m_pEngine->drawSphere(tavGfxSphere(1.0f), tavMatrix43());
        m_pEngine->setColor(tavColorRGBA::Red);
    });
    tavColorRGBA after;
    m_pEngine->getColor(after);
    EXPECT_EQ(after, tavColorRGBA::Red);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_FALSE(tavGLCache().capabilities[GL_ALPHA_TEST]);
    EXPECT_TRUE(m_pEngine->getAlphaQueue().isEmpty());
}
