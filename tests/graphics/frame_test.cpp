/*
 * Runs whole frames or single frame steps and compares what they leave behind. The engine's steps,
 * the device calls and the marks of TracedObject all go into one recording device, so the order
 * between them can be checked as a single list. takeTrace empties that list, and its result is
 * ignored where earlier calls would blur the part under test. The counter tests read the engine's
 * statistics instead, which are kept only when the engine is built with withStatistics.
 */
#include "engine_support.h"

#include "core/gamecode/gametimer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace gfxtest;

namespace
{
using Trace = std::vector<std::string>;

// Spells a device call with one argument the way the recording device does, with the constant or
// bit mask as a decimal number.
std::string call(const char* name, GLenum value)
{
    return std::string(name) + "(" + std::to_string(value) + ")";
}

// Records its own frame operations into the engine's trace.
class TracedObject : public CGameObject
{
public:
    TracedObject(CTAVGLRecordingDevice& trace, const char* name) : m_Trace(trace), m_Name(name) {}
    void preDraw() override { m_Trace.mark(m_Name + ".preDraw"); }
    void draw() override { m_Trace.mark(m_Name + ".draw"); }
    void postDraw() override { m_Trace.mark(m_Name + ".postDraw"); }

private:
    CTAVGLRecordingDevice& m_Trace;
    std::string m_Name;
};

class FrameTest : public EngineTest
{
protected:
    tavGraphicsEngineParams withStatistics()
    {
        tavGraphicsEngineParams params;
        params.statistics = 1;
        return params;
    }

    // A name that was not counted reads as 0, the same as a counter that was reset.
    tINT32 counter(const char* name) { return m_pEngine->getStatistics().getInt(name, 0); }
};

TEST_F(FrameTest, OneFrameRunsItsStepsInOrder)
{
    makeEngine();
    TracedObject object(m_Device, "object");
    m_pEngine->addPersistentObject(&object);
    m_pEngine->renderFrame();
    // TracingEngine mostly marks a step before it runs the base version, so device calls and
    // object marks follow the step that caused them. Only the counter reset is marked after it is
    // done.
    Trace expected = {
        "setCullMode(1)", "setViewportToDisplay", "counters reset",
        "prepareFrame", "clearFrameBuffer", "clearZBuffer", "clear",
        "glClearColor(0.5, 0.5, 0.5, 1)", "glClearDepth(1)",
        call("glClear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT),
        "onBeginFrame",
        "preDrawView", "predrawObjectsInWorld", "object.preDraw",
    };
    // The view's lights reach the device in its first frame: the ambient
    // colour, the position at infinity, and the colour once more.
    for (GLenum light = GL_LIGHT0; light < GL_LIGHT0 + 8; ++light)
    {
        const std::string ambient = "glLightfv(" + std::to_string(light) + ", " + std::to_string(GL_AMBIENT);
        expected.push_back(ambient + ", 0, 0, 0, 1)");
        expected.push_back("glLightfv(" + std::to_string(light) + ", " + std::to_string(GL_POSITION) + ", 0, 0, 0, 0)");
        expected.push_back(ambient + ", 0, 0, 0, 1)");
    }
    // The two flushes come after the overlays and before the objects' postDraw, and the last three
    // steps close the frame once the views are done.
    const Trace rest = {
        "drawSky", "drawWorldSceneGraph", "drawObjectsInWorld", "object.draw", "drawOverlays",
        "flushBatches", "flushAlphaSorted",
        "postdrawObjectsInWorld", "object.postDraw",
        "onEndFrame", "checkScratch", "reportStatistics",
    };
    expected.insert(expected.end(), rest.begin(), rest.end());
    EXPECT_EQ(expected, takeTrace());
}

TEST_F(FrameTest, CountersReadOnePerPassPerView)
{
    makeEngine(withStatistics());
    m_pEngine->renderFrame();
    const char* passes[] = {"predrawobjectsinworld", "drawsky", "drawworldscenegraph", "drawobjectsinworld",
                            "drawoverlays", "postdrawobjectsinworld"};
    EXPECT_EQ(1, counter("framebuffer_clear"));
    EXPECT_EQ(1, counter("zbuffer_clear"));
    EXPECT_EQ(0, counter("zbuffer_refresh"));
    for (const char* pass : passes)
        EXPECT_EQ(1, counter(pass)) << pass;

    m_pEngine->setViewLayout(2, 0);
    m_pEngine->renderFrame();
    // Reset at the frame's start: one clear, two of every pass.
    EXPECT_EQ(1, counter("framebuffer_clear"));
    for (const char* pass : passes)
        EXPECT_EQ(2, counter(pass)) << pass;
    EXPECT_EQ(2, m_pEngine->getCurrentView());

    // Runs outside a frame, so the counts go on from the last one: the refresh clears the depth
    // buffer again, which takes zbuffer_clear from 1 to 2.
    m_pEngine->refreshZBuffer();
    EXPECT_EQ(1, counter("zbuffer_refresh"));
    EXPECT_EQ(2, counter("zbuffer_clear"));
    // TearDown releases the same engine once more, so release has to stand being called twice.
    m_pEngine->release();
    EXPECT_EQ(1, counter("gfxengine_release"));
}

TEST_F(FrameTest, WithoutStatisticsNothingIsCounted)
{
    makeEngine();
    m_pEngine->renderFrame();
    EXPECT_EQ(0, counter("drawsky"));
    EXPECT_EQ(0, counter("framebuffer_clear"));
}

TEST_F(FrameTest, StatisticsAreDumpedWhenTheStatsOptionIsOn)
{
    makeEngine(withStatistics());
    m_pEngine->renderFrame();
    // The counters ran in this frame too, but without the stats setting they stay out of the log.
    EXPECT_TRUE(capturedLog().empty());
    CConfiguration::get()->setInt("stats", 1);
    m_pEngine->renderFrame();
    // The whole log must match: names in alphabetical order, nothing for counters that were not
    // touched, and 1 instead of 2 because the first frame's counts were reset.
    const Trace expected = {"drawobjectsinworld => 1", "drawoverlays => 1", "drawsky => 1",
                            "drawworldscenegraph => 1", "framebuffer_clear => 1", "postdrawobjectsinworld => 1",
                            "predrawobjectsinworld => 1", "zbuffer_clear => 1"};
    EXPECT_EQ(expected, capturedLog());
}

TEST_F(FrameTest, ClearColourAndDepthReachTheDeviceOnlyWhenChanged)
{
    makeEngine();
    // The first frame sends the clear colour and depth, as they are new to the device. Its trace
    // is thrown away, so the second shows only what repeats in each frame.
    m_pEngine->beginFrame();
    takeTrace();
    m_pEngine->beginFrame();
    Trace second = takeTrace();
    const Trace clearsOnly = {"setCullMode(1)", "setViewportToDisplay", "counters reset", "prepareFrame",
                              "clearFrameBuffer", "clearZBuffer", "clear",
                              call("glClear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT), "onBeginFrame"};
    EXPECT_EQ(clearsOnly, second);

    // Only the colour changes, so only the colour is sent again, with an alpha of 1 added; the
    // depth value stays unsent.
    m_pEngine->setClearColor(tavColorRGB(0.0f, 0.25f, 1.0f));
    m_pEngine->beginFrame();
    Trace third = takeTrace();
    EXPECT_NE(third.end(), std::find(third.begin(), third.end(), "glClearColor(0, 0.25, 1, 1)"));
    EXPECT_EQ(third.end(), std::find(third.begin(), third.end(), "glClearDepth(1)"));
}

TEST_F(FrameTest, RenderOptionsChooseTheClearedBuffers)
{
    makeEngine();
    m_pEngine->setOption("std.clear_color", 0);
    m_pEngine->clearFrameBuffer();
    m_pEngine->clearZBuffer();
    takeTrace();
    // The qualified call goes past the tracing override, so the trace holds device calls without a
    // step name. With the colour option off, the mask has just the depth bit.
    m_pEngine->COpenGLEngine::clear();
    EXPECT_EQ((Trace{"glClearDepth(1)", call("glClear", GL_DEPTH_BUFFER_BIT)}), takeTrace());

    m_pEngine->setOption("std.clear_zbuffer", 0);
    m_pEngine->COpenGLEngine::clear();
    // With both options off the clear is still issued, with an empty mask.
    EXPECT_EQ(Trace{"glClear(0)"}, takeTrace());

    // Both back on: the base clear finished the pending clears while the
    // options were off, so only the buffers are cleared.
    m_pEngine->setOption("std.clear_color", 1);
    m_pEngine->setOption("std.clear_zbuffer", 1);
    m_pEngine->COpenGLEngine::clear();
    EXPECT_EQ(Trace{call("glClear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)}, takeTrace());
}

TEST_F(FrameTest, AClipLeftOnFromTheLastFrameDoesNotLimitTheClear)
{
    makeEngine();
    m_pEngine->renderFrame();
    // Stands for a clip that some drawing switched on and left on after the frame ended.
    tavGLEnable(GL_SCISSOR_TEST);
    takeTrace();
    m_pEngine->prepareFrame();
    Trace trace = takeTrace();
    auto scissorOff = std::find(trace.begin(), trace.end(), call("glDisable", GL_SCISSOR_TEST));
    auto clear = std::find(trace.begin(), trace.end(), call("glClear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT));
    ASSERT_NE(trace.end(), scissorOff);
    ASSERT_NE(trace.end(), clear);
    // OpenGL limits glClear to the scissor box while the test is on, so the disable has to reach
    // the device before the clear.
    EXPECT_LT(scissorOff - trace.begin(), clear - trace.begin());
    // The cache must know about the switch as well, or it would take the next enable for a repeat.
    EXPECT_FALSE(tavGLCache().capabilities[GL_SCISSOR_TEST]);
}

TEST_F(FrameTest, AnObjectInBothListsIsDrawnTwicePerView)
{
    makeEngine();
    TracedObject object(m_Device, "object");
    m_pEngine->addScenarioObject(&object);
    m_pEngine->addPersistentObject(&object);
    m_pEngine->setViewLayout(2, 0);
    m_pEngine->renderViews();
    Trace trace = takeTrace();
    // Two lists times two views makes four; the engine does not look for duplicates.
    EXPECT_EQ(4, std::count(trace.begin(), trace.end(), "object.draw"));
    EXPECT_EQ(4, std::count(trace.begin(), trace.end(), "object.preDraw"));
    EXPECT_EQ(2, m_pEngine->getCurrentView());
}

// The redraw sum is one for the whole program; each case ends on a request,
// which leaves it at 0 for the next.
TEST_F(FrameTest, RedrawsAreRequestedOnceTheStepsSumToTheMinimumStep)
{
    makeEngine();
    ASSERT_FLOAT_EQ(1.0f / 60.0f, CGameTimer::get()->getMinStep());
    // 1/120 is exactly half of 1/60 in floats too, so the second step brings the sum to the
    // minimum step without a rounding error. Reaching it is enough; it need not be passed.
    m_pEngine->update(1.0f / 120.0f);
    EXPECT_FALSE(m_pEngine->isRedrawDue());
    m_pEngine->update(1.0f / 120.0f);
    EXPECT_TRUE(m_pEngine->isRedrawDue());
    m_pEngine->clearRedraw();

    // A long step requests once, and the remainder is dropped.
    m_pEngine->update(1.0f / 30.0f);
    EXPECT_TRUE(m_pEngine->isRedrawDue());
    m_pEngine->clearRedraw();
    // Had the spare 1/60 of the long step been kept, this half step would already be due.
    m_pEngine->update(1.0f / 120.0f);
    EXPECT_FALSE(m_pEngine->isRedrawDue());
    m_pEngine->update(1.0f / 120.0f);
    EXPECT_TRUE(m_pEngine->isRedrawDue());

    tINT32 requests = 0;
    // Steps of exactly the minimum give one request each, with no drift that would skip one along
    // the way.
    for (tINT32 i = 0; i < 60; ++i)
    {
        m_pEngine->clearRedraw();
        m_pEngine->update(1.0f / 60.0f);
        requests += m_pEngine->isRedrawDue() ? 1 : 0;
    }
    EXPECT_EQ(60, requests);

    m_pEngine->clearRedraw();
    // An explicit request takes effect at once, whatever the sum is.
    m_pEngine->requestRedraw();
    EXPECT_TRUE(m_pEngine->isRedrawDue());
}
TEST_F(FrameTest, TheScratchStackIsClearedAtEveryFrameStart)
{
    makeEngine();
    CTAVMemoryAllocatorStack& scratch = m_pEngine->getScratchAllocator();
    ASSERT_NE(nullptr, scratch.allocateBlock(1000));
    // At least 1000, since the stack may use more than was asked for. A block is good only until
    // the next beginFrame, which sets the offset back to 0.
    EXPECT_LE(1000u, scratch.getOffset());
    m_pEngine->beginFrame();
    EXPECT_EQ(0u, scratch.getOffset());
    EXPECT_TRUE(m_pEngine->checkScratch());
}
} // namespace

namespace
{
TEST_F(FrameTest, ALineInSpaceIsDrawnThroughTheDevice)
{
    makeEngine();
    // Puts the render mode at 1, the 3D one, without applying it, and takes the dirty mark away,
    // so that the line finds its mode already in place.
    m_pEngine->renderModeState().assign(1);
    m_pEngine->renderModeState().clearDirty();
    takeTrace();
    m_pEngine->setColor(tavColorRGBA::Red);
    m_pEngine->drawLine3D(tavPoint3f{0.0f, 0.5f, 0.0f}, tavPoint3f{1.0f, 2.0f, 3.0f});
    const Trace trace = takeTrace();
    const Trace line = {call("glBegin", GL_LINES), "glVertex3f(0, 0.5, 0)", "glVertex3f(1, 2, 3)", "glEnd()",
                        "glPopMatrix()"};
    // Guards the step back from the end below, which would leave the trace if it had fewer than
    // five entries.
    ASSERT_GE(trace.size(), line.size());
    // Only the tail is compared in order. The push and the colour come somewhere before it, among
    // other state calls, so they are just searched for.
    EXPECT_EQ(line, Trace(trace.end() - static_cast<long>(line.size()), trace.end()));
    EXPECT_NE(trace.end(), std::find(trace.begin(), trace.end(), "glPushMatrix()"));
    EXPECT_NE(trace.end(), std::find(trace.begin(), trace.end(), "glColor4f(1, 0, 0, 1)"));
}
} // namespace
