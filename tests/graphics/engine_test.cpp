/*
 * Checks the state an engine keeps between draws: views, cameras, fog, lights, matrices, colour
 * and modes. Tests on EngineTest call makeEngine before they use m_pEngine, which is null until
 * then, and mostly set a value through the engine and read it back. Some outputs are filled with a
 * wrong value beforehand, so that a getter which writes nothing fails. The tests for changes clear
 * the dirty mark of a cached state and look whether the next setter raises it again, which
 * brackets the tolerance from both sides.
 */
#include "engine_support.h"

#include "platform/wintel32/debugoutput.h"

#include <gtest/gtest.h>

using namespace gfxtest;

namespace
{
TEST(GraphicsEngineParams, DefaultsAndTitleFallback)
{
    tavGraphicsEngineParams params;
    EXPECT_STREQ("TAV - Engine", params.getTitle());
    EXPECT_EQ(640, params.width);
    EXPECT_EQ(640, params.height);
    EXPECT_EQ(65536, params.scratchSize);
    EXPECT_EQ(128, params.translucentCapacity);
    EXPECT_EQ(1, params.windowed);
    EXPECT_EQ(0, params.resizable);
    EXPECT_EQ(0, params.statistics);
    params.title = "TAV: The Engine";
    EXPECT_STREQ("TAV: The Engine", params.getTitle());
}

TEST_F(EngineTest, SingletonWarnsOnImplicitAndRepeatedCreation)
{
    // No engine exists yet, so get has to build one and warn about it.
    CTAVGraphicsEngine* implicit = CTAVGraphicsEngine::get();
    ASSERT_NE(nullptr, implicit);
    EXPECT_TRUE(logged("Warn", "The 'CTAVGraphicsEngine' singleton is being created implicitly from a get()."));
    // Built by create itself: a plain engine, initialised.
    EXPECT_EQ(16, implicit->getNumLights());
    // The plain engine has 16 lights, where the OpenGL engine of the other tests has 8, so the
    // count also tells which kind was built. Index 15 is the last one.
    EXPECT_NE(nullptr, implicit->getLight(15));
    // Creating again hands back the living engine and warns, which is why the plain engine is
    // destroyed below before makeEngine installs its own.
    EXPECT_EQ(implicit, CTAVGraphicsEngine::create(tavGraphicsEngineParams()));
    EXPECT_TRUE(logged("Warn", "Attempting to re-create the singleton, CTAVGraphicsEngine"));
    implicit->release();
    CTAVGraphicsEngine::destroy();
    EXPECT_EQ(nullptr, CTAVGraphicsEngine::existing());

    // A given instance becomes the engine as it is.
    TracingEngine* engine = makeEngine();
    EXPECT_EQ(engine, COpenGLEngine::get());
}

TEST_F(EngineTest, RenderOptionsStartAtTheirDefaults)
{
    // Both clears start switched on, so a frame wipes colour and depth unless told otherwise; the
    // frame tests build on that.
    makeEngine();
    EXPECT_EQ(1, m_pEngine->getOption("std.clear_zbuffer"));
    EXPECT_EQ(1, m_pEngine->getOption("std.clear_color"));
    EXPECT_EQ(0, m_pEngine->getOption("std.batch_quads"));
    m_pEngine->setOption("std.batch_quads", 1);
    EXPECT_EQ(1, m_pEngine->getOption("std.batch_quads"));
}

struct Rect
{
    tINT32 x, y, width, height;
};

// One layout request and the rectangles it must give, in view order, in pixels of a 320 by 480
// screen.
struct LayoutCase
{
    tINT32 count, alternate;
    std::vector<Rect> views;
};

TEST_F(EngineTest, ViewLayoutsScaleTheTableToTheScreen)
{
    tavGraphicsEngineParams params;
    params.width = 320;
    params.height = 480;
    makeEngine(params);
    // The alternate flag turns columns into rows for two and three views and changes nothing for
    // one and four. Fractions are cut off, and each position is scaled by itself instead of adding
    // up widths: a third of 320 is 106, but the third column starts at 213, not at 106 + 106 =
    // 212.
    const LayoutCase cases[] = {
        {1, 0, {{0, 0, 320, 480}}},
        {1, 1, {{0, 0, 320, 480}}},
        {2, 0, {{0, 0, 160, 480}, {160, 0, 160, 480}}},
        {2, 1, {{0, 0, 320, 240}, {0, 240, 320, 240}}},
        {3, 0, {{0, 0, 106, 480}, {106, 0, 106, 480}, {213, 0, 106, 480}}},
        {3, 1, {{0, 0, 320, 160}, {0, 160, 320, 160}, {0, 320, 320, 160}}},
        {4, 0, {{0, 0, 160, 240}, {160, 0, 160, 240}, {0, 240, 160, 240}, {160, 240, 160, 240}}},
        {4, 1, {{0, 0, 160, 240}, {160, 0, 160, 240}, {0, 240, 160, 240}, {160, 240, 160, 240}}},
    };
    for (const LayoutCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.count) + " views, alternate " + std::to_string(c.alternate));
        m_pEngine->setViewLayout(c.count, c.alternate);
        ASSERT_EQ(c.count, m_pEngine->getNumViews());
        for (size_t i = 0; i < c.views.size(); ++i)
        {
            const tavViewport& view = m_pEngine->getViewRect(static_cast<tUINT32>(i));
            EXPECT_EQ(c.views[i].x, view.x);
            EXPECT_EQ(c.views[i].y, view.y);
            EXPECT_EQ(c.views[i].width, view.width);
            EXPECT_EQ(c.views[i].height, view.height);
        }
    }

    // 426 divides evenly by three, so the rows must land on exactly 142 and 284. A product that
    // came out a hair too small would be cut to 141 or 283.
    m_pEngine->setScreenSize(640, 426);
    m_pEngine->setViewLayout(3, 1);
    EXPECT_EQ(142, m_pEngine->getViewRect(1).y);
    EXPECT_EQ(284, m_pEngine->getViewRect(2).y);
    EXPECT_EQ(142, m_pEngine->getViewRect(2).height);
}

TEST_F(EngineTest, ViewCountsOutsideOneToFourAreClamped)
{
    makeEngine();
    m_pEngine->setViewLayout(5, 0);
    EXPECT_EQ(4, m_pEngine->getNumViews());
    EXPECT_TRUE(logged("Warn", "5 views are not supported; using 4"));
    m_pEngine->setViewLayout(0, 0);
    EXPECT_EQ(1, m_pEngine->getNumViews());
    EXPECT_EQ(640, m_pEngine->getViewWidth());
}

TEST_F(EngineTest, CurrentViewOutsideAFrameReadsTheLastView)
{
    makeEngine();
    m_pEngine->setViewLayout(2, 0);
    // The view counter ends at 2, one past the last index. The size getters must still answer from
    // view 1, which is half of 640 wide and the full 640 high.
    m_pEngine->renderViews();
    EXPECT_EQ(2, m_pEngine->getCurrentView());
    EXPECT_EQ(320, m_pEngine->getViewWidth());
    EXPECT_EQ(640, m_pEngine->getViewHeight());
}

TEST_F(EngineTest, CamerasStartAtTheDefaultAndChangeOnlyWhenDifferent)
{
    makeEngine();
    CTAVCamera camera;
    // A wrong value on purpose: reading 60 below proves that getCamera overwrote it.
    camera.fov = 1.0f;
    m_pEngine->getCamera(camera);
    EXPECT_FLOAT_EQ(-10.0f, camera.eye.z);
    EXPECT_FLOAT_EQ(10.0f, camera.target.z);
    EXPECT_FLOAT_EQ(0.0f, camera.eye.x);
    EXPECT_FLOAT_EQ(60.0f, camera.fov);
    EXPECT_FLOAT_EQ(3.1415927f, camera.roll);
    EXPECT_FLOAT_EQ(2.0f, camera.zNear);
    EXPECT_FLOAT_EQ(4000.0f, camera.zFar);
    for (tUINT32 view = 0; view < 4; ++view)
        EXPECT_TRUE(m_pEngine->cameraState(view).isDirty());

    // The accessor is const, but the test has to take the dirty mark away before it can see
    // whether a setter brings it back.
    auto& state = const_cast<tavStateTemplate<CTAVCamera>&>(m_pEngine->cameraState(1));
    state.clearDirty();
    CTAVCamera nearly;
    // A shift of 0.00005 lies inside the tolerance and leaves the state clean, while 0.001 on the
    // field of view lies outside it and marks the state dirty.
    nearly.eye.x = 0.00005f;
    m_pEngine->setViewCamera(1, nearly);
    EXPECT_FALSE(state.isDirty());
    nearly.fov = 60.001f;
    m_pEngine->setViewCamera(1, nearly);
    EXPECT_TRUE(state.isDirty());

    // Sets eye and target of view 0 and leaves the lens alone, so the field of view is still 60.
    m_pEngine->setCameraLookAt({1, 2, 3}, {4, 5, 6});
    m_pEngine->getViewCamera(0, camera);
    EXPECT_FLOAT_EQ(2.0f, camera.eye.y);
    EXPECT_FLOAT_EQ(6.0f, camera.target.z);
    EXPECT_FLOAT_EQ(60.0f, camera.fov);
}

TEST_F(EngineTest, CameraViewsBeyondTheFourHalt)
{
    // In this style the child process runs the test again from its start, so the debug output and
    // the engine are set up there too. The halt, with exit code 3, ends only the child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    installWintel32DebugOutput();
    makeEngine();
    CTAVCamera camera;
    EXPECT_EXIT(m_pEngine->setViewCamera(4, camera), ::testing::ExitedWithCode(3),
                "camera_view < m_ViewCamera.size\\(\\)");
    EXPECT_EXIT(m_pEngine->getViewCamera(7, camera), ::testing::ExitedWithCode(3), "camera_view");
}

TEST(CameraTest, UpVectorComesFromTheSineTable)
{
    // The up vector follows (sin roll, -cos roll, 0), so the default roll of pi is the upright
    // camera: sin is 0 and -cos is 1. A roll of 0 turns it upside down.
    const struct
    {
        tFLOAT32 roll, x, y;
    } cases[] = {{3.1415927f, 0, 1}, {0.0f, 0, -1}, {1.5707964f, 1, 0}, {-1.5707964f, -1, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.roll);
        CTAVCamera camera;
        camera.roll = c.roll;
        tavPoint3f up = camera.getUpVector();
        EXPECT_NEAR(c.x, up.x, 1e-6);
        EXPECT_NEAR(c.y, up.y, 1e-6);
        EXPECT_EQ(0.0f, up.z);
    }
    CTAVCamera a;
    CTAVCamera b;
    // In floats this is the neighbour of the default roll, about 0.0000002 away, and already
    // counts as different. The roll thus gets none of the slack that lets 0.00009 pass on the
    // target below.
    b.roll = 3.1415926f;
    EXPECT_FALSE(a.isEqual(b));
    b = a;
    b.target.y = 0.00009f;
    EXPECT_TRUE(a.isEqual(b));
}

TEST_F(EngineTest, FogDefaultsAndNormalisation)
{
    makeEngine();
    tavFogging fog;
    fog.enabled = 5;
    m_pEngine->getFog(fog);
    const tavFogging defaults;
    EXPECT_TRUE(fog == defaults);
    EXPECT_EQ(0, fog.enabled);
    EXPECT_FLOAT_EQ(0.7f, fog.alpha);
    EXPECT_FLOAT_EQ(10.0f, fog.end);
    EXPECT_FLOAT_EQ(0.1f, fog.density);

    // Each kind of field is treated in its own way: linear becomes 0 or 1, the colour parts and
    // the density are held between 0 and 1, and enabled, start and end are kept as given, even 5
    // and -3.
    tavFogging wild;
    wild.enabled = 5;
    wild.linear = 7;
    wild.red = 1.5f;
    wild.green = -1.0f;
    wild.blue = 0.5f;
    wild.alpha = 2.0f;
    wild.start = -3.0f;
    wild.end = 300.0f;
    wild.density = 3.0f;
    m_pEngine->setFog(wild);
    m_pEngine->getFog(fog);
    EXPECT_EQ(5, fog.enabled);
    EXPECT_EQ(1, fog.linear);
    EXPECT_FLOAT_EQ(1.0f, fog.red);
    EXPECT_FLOAT_EQ(0.0f, fog.green);
    EXPECT_FLOAT_EQ(0.5f, fog.blue);
    EXPECT_FLOAT_EQ(1.0f, fog.alpha);
    EXPECT_FLOAT_EQ(-3.0f, fog.start);
    EXPECT_FLOAT_EQ(300.0f, fog.end);
    EXPECT_FLOAT_EQ(1.0f, fog.density);
}

TEST_F(EngineTest, LightsAreClampedAndCountedInRange)
{
    makeEngine();
    EXPECT_EQ(8, m_pEngine->getNumLights());
    // An index out of range is pulled to the nearest end, 20 to 7 and -1 to 0, so callers get a
    // light and not null while lights exist.
    EXPECT_EQ(m_pEngine->getLight(7), m_pEngine->getLight(20));
    EXPECT_EQ(m_pEngine->getLight(0), m_pEngine->getLight(-1));
    EXPECT_NE(m_pEngine->getLight(0), m_pEngine->getLight(7));

    CTAVLight* light = m_pEngine->getLight(0);
    EXPECT_TRUE(light->m_Enabled.isDirty());
    EXPECT_TRUE(light->m_Type.isDirty());
    EXPECT_FLOAT_EQ(20.0f, light->m_Range.get());
    EXPECT_FLOAT_EQ(1.0f, light->m_Intensity.get());
    // The point is 20 away from the light at the origin, as 144 + 256 = 400, which is exactly the
    // default range. It is not counted yet, because lights start disabled.
    EXPECT_EQ(0, m_pEngine->findLightsInRange({12, 16, 0}));
    light->m_Enabled = 1;
    EXPECT_EQ(1, m_pEngine->findLightsInRange({12, 16, 0}));
    // One step in z makes it the root of 401, just over 20, so the range includes its edge and
    // nothing beyond.
    EXPECT_EQ(0, m_pEngine->findLightsInRange({12, 16, 1}));
    // Light 3 sits on the point itself, while light 0 is still out of reach, so the count is 1 and
    // not 2.
    m_pEngine->getLight(3)->m_Position = tavPoint3f{12, 16, 1};
    m_pEngine->getLight(3)->m_Enabled = 1;
    EXPECT_EQ(1, m_pEngine->findLightsInRange({12, 16, 1}));

    m_pEngine->removeAllLights();
    EXPECT_EQ(nullptr, m_pEngine->getLight(0));
    EXPECT_EQ(0, m_pEngine->findLightsInRange({0, 0, 0}));
}

TEST_F(EngineTest, MatrixStackPushesPopsAndReplacesTheTop)
{
    makeEngine();
    tavMatrix43 out;
    out.m[0] = 5.0f;
    // Nothing to pop gives 0, and reading the empty stack gives the identity, which replaces the 5
    // put into out.
    EXPECT_EQ(0, m_pEngine->popMatrix());
    m_pEngine->getMatrix(out);
    EXPECT_FLOAT_EQ(1.0f, out.m[0]);

    tavMatrix43 a;
    a.m[9] = 1.0f;
    tavMatrix43 b;
    b.m[9] = 2.0f;
    m_pEngine->setTransform(a);
    m_pEngine->pushMatrix(b);
    m_pEngine->getMatrix(out);
    EXPECT_FLOAT_EQ(2.0f, out.m[9]);
    a.m[9] = 3.0f;
    // Replaces the pushed matrix b and leaves the entry below it alone.
    m_pEngine->setTransform(a);
    m_pEngine->getMatrix(out);
    EXPECT_FLOAT_EQ(3.0f, out.m[9]);
    // The result is the depth before the pop: the entry made by the first setTransform and the
    // pushed one. The entry left on top still reads 1 although a has since been changed to 3, so
    // the stack holds copies.
    EXPECT_EQ(2, m_pEngine->popMatrix());
    m_pEngine->getMatrix(out);
    EXPECT_FLOAT_EQ(1.0f, out.m[9]);
    m_pEngine->clearMatrixStack();
    EXPECT_EQ(0, m_pEngine->popMatrix());
}

tavMatrix44 identity()
{
    // Fills in the diagonal only and relies on a new tavMatrix44 being zero elsewhere, as does the
    // ortho matrix further down.
    tavMatrix44 m;
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}

TEST_F(EngineTest, ProjectToScreenMapsThroughTheCombinedMatrix)
{
    tavGraphicsEngineParams params;
    params.width = 320;
    params.height = 480;
    makeEngine(params);
    m_pEngine->setModelViewMatrix(identity());
    m_pEngine->setProjectionMatrix(identity());
    // Called again after every change of a matrix in this test, since projectToScreen works from
    // the product and not from the two parts.
    m_pEngine->updateCombinedMatrix();
    tavPoint3f out;
    EXPECT_EQ(1, m_pEngine->projectToScreen(out, {0, 0, 0}));
    EXPECT_FLOAT_EQ(160.0f, out.x);
    EXPECT_FLOAT_EQ(240.0f, out.y);
    EXPECT_EQ(1, m_pEngine->projectToScreen(out, {1, 1, 0}));
    EXPECT_FLOAT_EQ(320.0f, out.x);
    EXPECT_FLOAT_EQ(480.0f, out.y);

    // The screen projection as the device holds it (column after column):
    // left 0, right 320, bottom 480, top 0. Window y counts upwards.
    tavMatrix44 ortho;
    ortho.m[0] = 2.0f / 320.0f;
    ortho.m[5] = -2.0f / 480.0f;
    ortho.m[10] = -1.0f;
    ortho.m[12] = -1.0f;
    ortho.m[13] = 1.0f;
    ortho.m[15] = 1.0f;
    m_pEngine->setProjectionMatrix(ortho);
    m_pEngine->updateCombinedMatrix();
    // x: 10 * 2 / 320 - 1 = -0.9375, which maps back to 10. y: 1 - 20 * 2 / 480 = 0.9167, which
    // maps to 460, that is 480 - 20.
    EXPECT_EQ(1, m_pEngine->projectToScreen(out, {10, 20, 0}));
    EXPECT_NEAR(10.0f, out.x, 1e-3);
    EXPECT_NEAR(460.0f, out.y, 1e-3);

    // With the last element at 0 the origin gets w = 0 and cannot be divided. The call reports 0
    // and must leave out as it was, hence the 7.
    tavMatrix44 flat = identity();
    flat.m[15] = 0.0f;
    m_pEngine->setProjectionMatrix(flat);
    m_pEngine->updateCombinedMatrix();
    out.x = 7.0f;
    EXPECT_EQ(0, m_pEngine->projectToScreen(out, {0, 0, 0}));
    EXPECT_FLOAT_EQ(7.0f, out.x);
}

TEST_F(EngineTest, CombinedMatrixAppliesModelViewFirst)
{
    // The order shows in the translation: scaling first and moving afterwards would leave 1 there
    // instead of 2.
    makeEngine();
    tavMatrix44 move = identity();
    move.m[12] = 1.0f;
    tavMatrix44 scale = identity();
    scale.m[0] = 2.0f;
    m_pEngine->setModelViewMatrix(move);
    m_pEngine->setProjectionMatrix(scale);
    m_pEngine->updateCombinedMatrix();
    // (0, 0, 0) moved to x = 1, then scaled to 2.
    EXPECT_FLOAT_EQ(2.0f, m_pEngine->getCombinedMatrix().m[12]);
}

TEST_F(EngineTest, ColourStateChangesOnlyBeyondTheTolerance)
{
    makeEngine();
    auto& state = const_cast<tavStateTemplate<tavColorRGBA>&>(m_pEngine->colourState());
    state.clearDirty();
    m_pEngine->setColor(tavColorRGBA(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(state.isDirty());
    state.clearDirty();
    m_pEngine->setColor(tavColorRGBA(0.2f, 0.4f, 0.6f, 0.5f));
    // Every channel is off by 0.00005 at once, and that still counts as the same colour; 0.001 on
    // red alone does not.
    m_pEngine->setColor(tavColorRGBA(0.20005f, 0.40005f, 0.60005f, 0.50005f));
    EXPECT_FALSE(state.isDirty());
    m_pEngine->setColor(tavColorRGBA(0.201f, 0.4f, 0.6f, 0.5f));
    EXPECT_TRUE(state.isDirty());

    // A colour without alpha is stored as opaque, with alpha 1. Anything below 1 counts as
    // translucent, even 0.999.
    m_pEngine->setColorRGB(tavColorRGB(0.1f, 0.2f, 0.3f));
    tavColorRGBA colour;
    m_pEngine->getColor(colour);
    EXPECT_EQ(tavColorRGBA(0.1f, 0.2f, 0.3f, 1.0f), colour);
    tavColorRGB rgb;
    m_pEngine->getColorRGB(rgb);
    EXPECT_EQ(tavColorRGB(0.1f, 0.2f, 0.3f), rgb);
    EXPECT_FALSE(m_pEngine->isTranslucentColor(colour));
    EXPECT_TRUE(m_pEngine->isTranslucentColor(tavColorRGBA(1, 1, 1, 0.999f)));
}

TEST_F(EngineTest, InitSetsModesAndViewport)
{
    makeEngine();
    EXPECT_EQ(2, m_pEngine->getPrimitiveMode());
    EXPECT_EQ(0, m_pEngine->getBlendMode());
    tavRect viewport;
    m_pEngine->getViewport(viewport);
    EXPECT_EQ(640, viewport.right);
    EXPECT_EQ(640, viewport.bottom);
    // Four different numbers, so that two swapped sides cannot go unnoticed.
    tavRect rect;
    rect.left = 1;
    rect.right = 2;
    rect.top = 3;
    rect.bottom = 4;
    m_pEngine->setViewportRect(rect);
    m_pEngine->getViewport(viewport);
    EXPECT_EQ(1, viewport.left);
    EXPECT_EQ(2, viewport.right);
    EXPECT_EQ(3, viewport.top);
    EXPECT_EQ(4, viewport.bottom);
    m_pEngine->setTag(12);
    EXPECT_EQ(12, m_pEngine->getTag());
}
TEST_F(EngineTest, RenderModeStateAppliesTheMatchingProjection)
{
    makeEngine();
    tavStateRenderMode& mode = m_pEngine->renderModeState();
    EXPECT_TRUE(mode.isUnset());
    // The first call applies because the state is still unset, and the repeated 1 returns 0
    // without a step. Modes 2 and 0 both lead to the 2D projection, so four calls leave three
    // entries.
    EXPECT_EQ(1, mode.setAndApply(1));
    EXPECT_EQ(0, mode.setAndApply(1));
    EXPECT_EQ(1, mode.setAndApply(2));
    EXPECT_EQ(1, mode.setAndApply(0));
    EXPECT_EQ((std::vector<std::string>{"setProjection3D", "setProjection2D", "setProjection2D"}), takeTrace());
}
} // namespace
