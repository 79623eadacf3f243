// A graphics engine for the tests: an OpenGL engine over a recording device;
// its frame steps and the device calls land in one trace, in order.
#pragma once

#include "drivers/common/opengl/oglengine.h"
#include "drivers/common/opengl/utils.h"
#include "graphics_support.h"

#include <string>
#include <vector>

namespace gfxtest
{
class TracingEngine : public COpenGLEngine
{
public:
    TracingEngine(const tavGraphicsEngineParams& params, CTAVGLRecordingDevice& trace)
        : COpenGLEngine(params), m_Trace(trace)
    {
    }

    void setCullMode(tINT32 mode) override { step("setCullMode(" + std::to_string(mode) + ")"); COpenGLEngine::setCullMode(mode); }
    void setViewportToDisplay() override { step("setViewportToDisplay"); COpenGLEngine::setViewportToDisplay(); }
    void resetFrame() override { COpenGLEngine::resetFrame(); step("counters reset"); }
    void prepareFrame() override { step("prepareFrame"); COpenGLEngine::prepareFrame(); }
    void clearFrameBuffer() override { step("clearFrameBuffer"); COpenGLEngine::clearFrameBuffer(); }
    void clearZBuffer() override { step("clearZBuffer"); COpenGLEngine::clearZBuffer(); }
    void clear() override { step("clear"); COpenGLEngine::clear(); }
    void onBeginFrame() override { step("onBeginFrame"); }
    void preDrawView() override { step("preDrawView"); COpenGLEngine::preDrawView(); }
    void predrawObjectsInWorld() override { step("predrawObjectsInWorld"); COpenGLEngine::predrawObjectsInWorld(); }
    void drawSky() override { step("drawSky"); COpenGLEngine::drawSky(); }
    void drawWorldSceneGraph() override { step("drawWorldSceneGraph"); COpenGLEngine::drawWorldSceneGraph(); }
    void drawObjectsInWorld() override { step("drawObjectsInWorld"); COpenGLEngine::drawObjectsInWorld(); }
    void drawOverlays() override { step("drawOverlays"); COpenGLEngine::drawOverlays(); }
    void flushBatches() override { step("flushBatches"); }
    void flushAlphaSorted() override { step("flushAlphaSorted"); }
    void postdrawObjectsInWorld() override { step("postdrawObjectsInWorld"); COpenGLEngine::postdrawObjectsInWorld(); }
    void setProjection2D() override { step("setProjection2D"); }
    void setProjection3D() override { step("setProjection3D"); }
    void onEndFrame() override { step("onEndFrame"); }
    bool checkScratch() override { step("checkScratch"); return true; }
    void reportStatistics() override { step("reportStatistics"); COpenGLEngine::reportStatistics(); }

    // What the cache keeps, for the tests to look at.
    const tavStateTemplate<tavColorRGBA>& colourState() const { return m_Color; }
    const tavStateTemplate<tavFogging>& fogState() const { return m_Fog; }
    const tavStateTemplate<CTAVCamera>& cameraState(tUINT32 view) const { return m_ViewCamera[view]; }
    tavStateRenderMode& renderModeState() { return m_RenderMode; }

private:
    void step(const std::string& name) { m_Trace.mark(name); }

    CTAVGLRecordingDevice& m_Trace;
};

// A fresh engine per test, initialised, over the recording device, with a
// fresh render-state cache.
class EngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the engine singleton and initialises it.
    TracingEngine* makeEngine(const tavGraphicsEngineParams& params = tavGraphicsEngineParams());
    // Steps and device calls since the last call, in order.
    std::vector<std::string> takeTrace();

    TracingEngine* m_pEngine = nullptr;
    CTAVGLRecordingDevice m_Device;
};
} // namespace gfxtest
