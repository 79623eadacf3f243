/*
 * Takes one OpenGL engine through registration, init, two close-downs and destruction, checking on
 * the way which draw-surface manager init leaves behind and that the handler hears of the close.
 */
#include "drivers/common/opengl/ogldrawsurface_manager.h"
#include "drivers/common/opengl/oglengine.h"

#include <gtest/gtest.h>

namespace
{
class CountingHandler : public tavGraphicsEngineCallbackHandler
{
public:
    void onClose() override { ++closes; }
    int closes = 0;
};
} // namespace

TEST(OpenGLEngineLifeCycle, InitMakesTheOpenGLDrawSurfacesAndCloseDownTellsTheHandler)
{
    tavGraphicsEngineParams params;
    COpenGLEngine* engine = new COpenGLEngine(params);
    CTAVGraphicsEngine::create(params, engine);
    engine->init();
    EXPECT_NE(dynamic_cast<CDriverOpenGLDrawSurfaceManager*>(CTAVDrawSurfaceManager::existing()), nullptr);
    EXPECT_EQ(COpenGLEngine::get(), engine);
    EXPECT_EQ(engine->getNumLights(), 8);
    // Runs before a handler is set, so the count of 1 below comes from the second close-down
    // alone.
    engine->closeDown();
    CountingHandler handler;
    engine->setCallbackHandler(&handler);
    engine->closeDown();
    EXPECT_EQ(handler.closes, 1);
    CTAVGraphicsEngine::destroy();
    CTAVDrawSurfaceManager::destroy();
}
