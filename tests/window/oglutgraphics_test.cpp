/*
 * Opens a real GLUT window with the Win32 OpenGL engine and checks creation, cursor, frame timing,
 * resizing and closing. The tests call the GLUT callbacks directly instead of entering the main
 * loop, so each turn happens exactly when asked for. A counting system mode on top records updates
 * and draws, and an engine subclass samples the pixel in the middle of a frame as it is presented.
 * The fixture needs an X display and a process in which GLUT has not been started. Mode strings
 * and callbacks without an engine are tested without a window.
 */
#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"

#include "core/gamecode/gametimer.h"
#include "core/gamecode/systemmode.h"
#include "drivers/common/opengl/oglcallbacks.h"
#include "drivers/common/opengl/utils.h"
#include "platform/wintel32/hwplatformwintel32.h"
#include "tests/support/gldriverleaks.h"
#include "tests/support/logcapture.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace
{
TEST(GlutGameMode, ModeStringFollowsTheWidth)
{
    // Only widths 800 and 1024 have modes of their own. Any other width listed, be it larger,
    // smaller or zero, falls back to 640x480, so 1280 does not get the nearest larger mode.
    const struct
    {
        tINT32 width;
        const char* mode;
    } cases[] = {{800, "800x600:24"}, {1024, "1024x768:24"}, {640, "640x480:24"},
                 {1280, "640x480:24"}, {320, "640x480:24"}, {0, "640x480:24"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.mode, tavGlutGameModeString(c.width)) << "width " << c.width;
}

// With no engine the callbacks must return quietly, and they must not bring one into being either.
TEST(GlutCallbacksWithoutEngine, DoNothing)
{
    tavGlut::onIdle();
    tavGlut::onDisplay();
    tavGlut::onReshape(10, 10);
    tavGlut::onWindowClose();
    EXPECT_EQ(nullptr, CTAVGraphicsEngine::existing());
}

// Counts its turns and frames.
class CountingMode : public CTAVSystemMode
{
public:
    void update(tFLOAT32 dt) override
    {
        ++updates;
        lastStep = dt;
        // The mode passes the step on to the engine itself, so in these tests engine time moves
        // only on turns that update the mode.
        CTAVGraphicsEngine::get()->update(dt);
    }
    void draw() override { ++draws; }

    int updates = 0;
    int draws = 0;
    tFLOAT32 lastStep = 0.0f;
};

class CountingCloseHandler : public tavGraphicsEngineCallbackHandler
{
public:
    void onClose() override { ++closes; }
    int closes = 0;
};

// Reads the middle pixel of every frame it presents, before the swap leaves
// the back buffer undefined.
class ReadingEngine : public CWin32OpenGLEngine
{
public:
    using CWin32OpenGLEngine::CWin32OpenGLEngine;

    void present() override
    {
        ++presents;
        // One RGB pixel is three bytes; with an alignment of 1 the row needs no padding and
        // matches the array's size.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(getScreenWidth() / 2, getScreenHeight() / 2, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel.data());
        CWin32OpenGLEngine::present();
    }

    int presents = 0;
    std::array<unsigned char, 3> pixel = {0, 0, 0};
};

// Each test runs in its own process, so each may open GLUT's display once.
class GlutEngineTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        // gtest skips the test body after a skip in SetUp but still runs TearDown, so whatever
        // TearDown calls has to cope with no engine and no platform made.
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        if (glutGet(GLUT_INIT_STATE))
            GTEST_SKIP() << "GLUT opens its display once a process; ctest runs each test alone";
        LogCaptureTest::SetUp();
        tavHardwarePlatformCreateInfo platform = {1};
        CHardwarePlatformWinTel32::create(&platform);
        // Sets the frame length that the idle test measures its half steps against.
        CGameTimer::get()->setFrameRate(60.0f);
        params.title = "TAV: The Engine";
        params.width = 320;
        params.height = 480;
    }
    void TearDown() override
    {
        tavKeepGLDriverLoaded();
        CTAVGraphicsEngine::destroy();
        LogCaptureTest::TearDown();
    }

    // Looks for part inside the captured texts and is content with one or more matches; use
    // loggedOnce where the number matters.
    bool logged(const std::string& part) const
    {
        for (const std::string& text : captured())
        {
            if (text.find(part) != std::string::npos)
                return true;
        }
        return false;
    }

    // An engine that reads back its frames, made as the program makes its
    // own, with the counting mode on top.
    ReadingEngine* startEngine()
    {
        // The engine is installed first, then init is run on it, and the mode is pushed last. A
        // test that calls a callback after this reaches both. The mode is a fixture member so that
        // its address stays good for the whole test.
        ReadingEngine* engine = new ReadingEngine(params);
        CTAVGraphicsEngine::create(params, engine);
        engine->init();
        tavPushSystemMode(&mode);
        return engine;
    }

    CountingMode mode;

    tavGraphicsEngineParams params;
};

TEST_F(GlutEngineTest, CreateOpensTheWindowAndBecomesTheGraphicsEngine)
{
    CTAVGraphicsEngine* engine = CWin32OpenGLEngine::create(params);
    EXPECT_NE(nullptr, dynamic_cast<CWin32OpenGLEngine*>(engine));
    EXPECT_EQ(engine, CTAVGraphicsEngine::existing());
    EXPECT_EQ(engine, COpenGLEngineGlut::existing());
    // GLUT is asked as well as the engine, since the engine's size alone would not show that the
    // window really has it.
    EXPECT_EQ(320, glutGet(GLUT_WINDOW_WIDTH));
    EXPECT_EQ(480, glutGet(GLUT_WINDOW_HEIGHT));
    EXPECT_EQ(0, glutGet(GLUT_WINDOW_X));
    EXPECT_EQ(0, glutGet(GLUT_WINDOW_Y));
    EXPECT_EQ(1, glutGet(GLUT_WINDOW_DOUBLEBUFFER));
    EXPECT_LT(0, glutGet(GLUT_WINDOW_DEPTH_SIZE));
    EXPECT_EQ(1, glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT));
    EXPECT_EQ(320, engine->getScreenWidth());
    EXPECT_EQ(480, engine->getScreenHeight());
    // The device's start state is set on the new window's context.
    GLint depthFunction = 0;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunction);
    EXPECT_EQ(GL_LEQUAL, depthFunction);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(GlutEngineTest, NonResizingWindowIsRefusedWithAWarning)
{
    params.resizable = 0;
    CWin32OpenGLEngine::create(params);
    EXPECT_TRUE(logged("This platform does not support non-resizing windows"));
    // The refusal concerns only the fixed size: the window still opens at the width asked for.
    EXPECT_EQ(320, glutGet(GLUT_WINDOW_WIDTH));
}

TEST_F(GlutEngineTest, ResizableWindowOpensWithoutWarning)
{
    params.resizable = 1;
    CWin32OpenGLEngine::create(params);
    EXPECT_FALSE(logged("non-resizing"));
}

TEST_F(GlutEngineTest, GameModeTheDisplayCannotShowOpensAWindow)
{
    // Xvfb has no modes to switch to.
    params.windowed = 0;
    params.width = 800;
    params.height = 600;
    params.resizable = 1;
    CWin32OpenGLEngine::create(params);
    EXPECT_TRUE(loggedOnce("The display cannot show the game mode 800x600:24; a window opens instead"));
    EXPECT_FALSE(glutGameModeGet(GLUT_GAME_MODE_ACTIVE));
    EXPECT_EQ(800, glutGet(GLUT_WINDOW_WIDTH));
    EXPECT_EQ(1, glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT));
}

TEST_F(GlutEngineTest, SecondCreateKeepsTheFirstEngine)
{
    CTAVGraphicsEngine* first = CWin32OpenGLEngine::create(params);
    // Drops what the first create logged, so that the count below covers the second call alone.
    captured().clear();
    // A different width shows that the second call's parameters are ignored: the engine must still
    // report 320.
    params.width = 800;
    EXPECT_EQ(first, CWin32OpenGLEngine::create(params));
    EXPECT_TRUE(loggedOnce("Attempting to re-create the singleton, CWin32OpenGLEngine"));
    EXPECT_EQ(320, first->getScreenWidth());
}

TEST_F(GlutEngineTest, CursorShowsAsTheArrowOrNone)
{
    CTAVGraphicsEngine* engine = CWin32OpenGLEngine::create(params);
    engine->showCursor(0);
    EXPECT_EQ(GLUT_CURSOR_NONE, glutGet(GLUT_WINDOW_CURSOR));
    // Any nonzero value is meant to show the cursor, so 7 stands for more than a plain 1.
    engine->showCursor(7);
    EXPECT_EQ(GLUT_CURSOR_RIGHT_ARROW, glutGet(GLUT_WINDOW_CURSOR));
    engine->hideCursor();
    EXPECT_EQ(GLUT_CURSOR_NONE, glutGet(GLUT_WINDOW_CURSOR));
}

TEST_F(GlutEngineTest, IdleUpdatesEveryTurnAndDrawsWhenARedrawIsDue)
{
    ReadingEngine* engine = startEngine();
    engine->setClearColor(tavColorRGB(0.0f, 1.0f, 0.0f));
    // Half a step at a time: every second turn is due for a redraw.
    CGameTimer::get()->setFixedStep(0.5f / 60);
    CGameTimer::get()->setStepMode(eTimerFixedStep);
    CGameTimer::get()->advance(0.0);
    // Four turns of half a frame make two frames: the mode is updated 4 times but drawn and
    // presented only twice. The second draw falls on the last turn, so no redraw is due
    // afterwards.
    for (int turn = 0; turn < 4; ++turn)
        tavGlut::onIdle();
    EXPECT_EQ(4, mode.updates);
    EXPECT_FLOAT_EQ(0.5f / 60, mode.lastStep);
    EXPECT_EQ(2, mode.draws);
    EXPECT_EQ(2, engine->presents);
    EXPECT_FALSE(engine->isRedrawDue());
    EXPECT_EQ((std::array<unsigned char, 3>{0, 255, 0}), engine->pixel);
}

TEST_F(GlutEngineTest, DisplayDrawsAFrameWhetherOrNotARedrawIsDue)
{
    ReadingEngine* engine = startEngine();
    tavGlut::onDisplay();
    EXPECT_EQ(1, mode.draws);
    // The display callback only draws; time does not move on, so the mode sees no update.
    EXPECT_EQ(0, mode.updates);
    EXPECT_EQ(1, engine->presents);
    // The engine's own clear colour.
    EXPECT_EQ((std::array<unsigned char, 3>{128, 128, 128}), engine->pixel);
}

TEST_F(GlutEngineTest, AFrameEndsWithTheSwapThroughTheGLDevice)
{
    ReadingEngine* engine = startEngine();
    // While this device is set, the engine's calls are noted down instead of reaching the window.
    // It is a local, so it must be unset before the test returns.
    CTAVGLRecordingDevice device;
    tavGLSetDevice(&device);
    tavGlut::onDisplay();
    tavGLSetDevice(nullptr);
    // What the cache believes was sent never reached the window.
    tavGLCache().forget();
    EXPECT_EQ(1, engine->presents);
    ASSERT_FALSE(device.calls().empty());
    EXPECT_EQ("glutSwapBuffers()", device.calls().back());
    // Together with the check above, this shows that the swap comes last and happens once, so
    // nothing is drawn after it.
    EXPECT_EQ(1, std::count(device.calls().begin(), device.calls().end(), "glutSwapBuffers()"));
}

TEST_F(GlutEngineTest, ReshapeResizesTheScreenAndViewsAndDrawsAtOnce)
{
    ReadingEngine* engine = startEngine();
    // Doubles both sides of the 320 by 480 window. View 0 has to grow with the screen, and the
    // frame is drawn inside this call, with no idle or display turn needed.
    tavGlut::onReshape(640, 960);
    EXPECT_EQ(640, engine->getScreenWidth());
    EXPECT_EQ(960, engine->getScreenHeight());
    const tavViewport& view = engine->getViewRect(0);
    EXPECT_EQ(0, view.x);
    EXPECT_EQ(0, view.y);
    EXPECT_EQ(640, view.width);
    EXPECT_EQ(960, view.height);
    EXPECT_EQ(1, mode.draws);
    EXPECT_EQ(1, engine->presents);
}

TEST_F(GlutEngineTest, ClosingTheWindowRunsTheCloseHandler)
{
    startEngine();
    CountingCloseHandler handler;
    CTAVGraphicsEngine::get()->setCallbackHandler(&handler);
    // Calls the callback directly, so the handler is reached without the window really being
    // closed.
    tavGlut::onWindowClose();
    EXPECT_EQ(1, handler.closes);
}

TEST_F(GlutEngineTest, CloseDownWithoutHandlerLeavesTheEngineUsable)
{
    ReadingEngine* engine = startEngine();
    engine->closeDown();
    // A frame drawn after closeDown shows that, with no handler set, the engine and its mode are
    // still in place.
    tavGlut::onDisplay();
    EXPECT_EQ(1, mode.draws);
}
}
