// A draw surface that records the geometry it is given instead of drawing,
// with the graphics engine and texture manager it needs.
#pragma once

#include "graphics/drawsurface.h"
#include "graphics/graphics.h"
#include "graphics/texture_manager.h"
#include "tests/support/teardown.h"

#include <gtest/gtest.h>

#include <vector>

namespace textest
{
struct tavRecordedQuad
{
    tINT32 x[4];
    tINT32 y[4];
    tINT32 region;
    CTAVTexture* texture;
    tavUVRect uv;

    tINT32 left() const { return x[0]; }
    tINT32 top() const { return y[0]; }
    tINT32 right() const { return x[2]; }
    tINT32 bottom() const { return y[2]; }
};

class CRecordingSurface : public CTAVDrawSurface
{
public:
    CRecordingSurface(tINT32 width, tINT32 height) : CTAVDrawSurface(width, height) {}

    void drawQuad(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 x2, tINT32 y2, tINT32 x3, tINT32 y3) override
    {
        CTAVDrawSurface::drawQuad(x0, y0, x1, y1, x2, y2, x3, y3);
        m_Quads.push_back({{x0, x1, x2, x3}, {y0, y1, y2, y3}, m_iRegion, m_pTexture, m_UVRect});
    }
    void lineTo(tINT32 x, tINT32 y) override
    {
        m_Lines.push_back({{m_PenX, x, 0, 0}, {m_PenY, y, 0, 0}, m_iRegion, m_pTexture, m_UVRect});
        CTAVDrawSurface::lineTo(x, y);
    }

    std::vector<tavRecordedQuad> m_Quads;
    std::vector<tavRecordedQuad> m_Lines;
};

// The engine and the texture manager exist for every test.
class DrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTAVGraphicsEngine::create(tavGraphicsEngineParams());
        CTAVTextureManager::create();
    }
    void TearDown() override { tearDownEngines(); }

    // A texture without pixels whose regions are the given pixel edges.
    static CTAVTexture* texture(tUINT32 width, tUINT32 height, const std::vector<std::vector<tUINT32>>& regions)
    {
        CTAVTexture* made = new CTAVTexture(new CTAVSurface(width, height, tavImageData::eRGBA, nullptr, 0));
        for (const std::vector<tUINT32>& r : regions)
            made->addRegion(r[0], r[1], r[2], r[3]);
        return made;
    }

    static tavColorRGBA engineColour()
    {
        tavColorRGBA colour;
        CTAVGraphicsEngine::get()->getColor(colour);
        return colour;
    }
};
} // namespace textest
