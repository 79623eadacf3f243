/*
 * Puts an engine on the test window and draws frames with it. SetUp opens the window first, since
 * the GL calls need its context, then the texture manager and the engine. Each frame wraps the
 * drawing in a stack object, which is taken off the engine again before it dies. TearDown deletes
 * the textures while the engines still stand.
 */
#include "tests/opengl/gl_engine.h"

#include "graphics/drawsurface_manager.h"
#include "tests/support/teardown.h"

#include <memory>

namespace gltest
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

CTAVTexture* makeTexture(tUINT32 width, tUINT32 height, tUINT32 format, const std::vector<Rgb>& cells,
                         tUINT8 alpha)
{
    tavImageData image(width, height, format);
    tUINT32 columns = (width + 31) / 32;
    for (tUINT32 y = 0; y < height; ++y)
    {
        for (tUINT32 x = 0; x < width; ++x)
        {
            // With 64 pixels across there are two columns, so pixel (40, 40) takes cell 1 * 2 + 1
            // = 3. The remainder starts the list again when it is shorter than the grid.
            const Rgb& cell = cells[((y / 32) * columns + x / 32) % cells.size()];
            tavColorRGBA colour(cell.r / 255.0f, cell.g / 255.0f, cell.b / 255.0f, alpha / 255.0f);
            image.setPixel(colour, x, y);
        }
    }
    return CTAVTextureManager::get()->createTexture(&image, 0);
}
} // namespace gltest

void GLEngineTest::SetUp()
{
    GLWindowTest::SetUp();
    CTAVOpenGLTextureManager::create();
    tavGraphicsEngineParams params;
    params.width = 320;
    params.height = 480;
    m_pEngine = new COpenGLEngine(params);
    CTAVGraphicsEngine::create(params, m_pEngine);
    m_pEngine->init();
    m_pEngine->initRenderState();
}

void GLEngineTest::TearDown()
{
    for (CTAVTexture* texture : m_Textures)
        delete texture;
    tearDownEngines();
}

void GLEngineTest::frame(const std::function<void()>& paint)
{
    gltest::Painter painter(paint);
    m_pEngine->addScenarioObject(&painter);
    m_pEngine->beginFrame();
    m_pEngine->renderViews();
    m_pEngine->endFrame();
    m_pEngine->removeScenarioObject(&painter);
}
