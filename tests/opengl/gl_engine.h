// The OpenGL engine on the test window: a 320 x 480 engine with the OpenGL
// texture manager, its start state set, and objects whose drawing runs in
// the engine's views.
#pragma once

#include "drivers/common/opengl/oglengine.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "tests/support/gl_test_window.h"

#include <functional>
#include <vector>

namespace gltest
{
// Runs the given drawing when the engine draws its objects.
class Painter : public CGameObject
{
public:
    explicit Painter(std::function<void()> paint) : m_Paint(std::move(paint)) {}
    void draw() override { m_Paint(); }

private:
    std::function<void()> m_Paint;
};

// A picture of one colour per 32 x 32 cell, rows of cells top first.
// A polygon corner in the z = 0 plane with its texture coordinates.
tavPolygonVertex corner(tFLOAT32 x, tFLOAT32 y, tFLOAT32 u, tFLOAT32 v);

CTAVTexture* makeTexture(tUINT32 width, tUINT32 height, tUINT32 format, const std::vector<Rgb>& cells,
                         tUINT8 alpha = 255);
} // namespace gltest

class GLEngineTest : public GLWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // One whole frame whose objects' drawing is the given one.
    void frame(const std::function<void()>& paint);

    COpenGLEngine* m_pEngine = nullptr;
    std::vector<CTAVTexture*> m_Textures;
};
