#include "drivers/common/openglut/oglutgraphics.h"

#include "platform/wintel32/hwplatformwintel32.h"
#include "tests/support/gldriverleaks.h"
#include "tests/support/logcapture.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
TEST(GlutGameMode, ModeStringFollowsTheWidth)
{
    const struct
    {
        tINT32 width;
        const char* mode;
    } cases[] = {{800, "800x600:24"}, {1024, "1024x768:24"}, {640, "640x480:24"},
                 {1280, "640x480:24"}, {320, "640x480:24"}, {0, "640x480:24"}};
    for (const auto& c : cases)
        EXPECT_STREQ(c.mode, tavGlutGameModeString(c.width)) << "width " << c.width;
}

// Each test runs in its own process, so each may initialise GLUT once.
class GlutDisplayTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "needs an X display";
        LogCaptureTest::SetUp();
        tavHardwarePlatformCreateInfo platform = {1};
        CHardwarePlatformWinTel32::create(&platform);
    }

    static void onClose() {}

    GLDriverLeakScope driverLeaks;
};

TEST_F(GlutDisplayTest, WindowHasTheAskedSizeAtTheOrigin)
{
    tavGlutOpenDisplay("TAV: The Engine", 320, 480, 1, 1, onClose);
    EXPECT_EQ(320, glutGet(GLUT_WINDOW_WIDTH));
    EXPECT_EQ(480, glutGet(GLUT_WINDOW_HEIGHT));
    EXPECT_EQ(0, glutGet(GLUT_WINDOW_X));
    EXPECT_EQ(0, glutGet(GLUT_WINDOW_Y));
    EXPECT_EQ(1, glutGet(GLUT_WINDOW_DOUBLEBUFFER));
    EXPECT_LT(0, glutGet(GLUT_WINDOW_DEPTH_SIZE));
    EXPECT_TRUE(captured().empty());
}

TEST_F(GlutDisplayTest, NonResizingWindowIsRefusedWithAWarning)
{
    tavGlutOpenDisplay(nullptr, 200, 100, 1, 0, onClose);
    EXPECT_TRUE(loggedOnce("This platform does not support non-resizing windows"));
    EXPECT_EQ(200, glutGet(GLUT_WINDOW_WIDTH));
}

TEST_F(GlutDisplayTest, HeldKeysAreNotRepeated)
{
    tavGlutOpenDisplay("TAV: The Engine", 64, 64, 1, 1, onClose);
    EXPECT_EQ(1, glutDeviceGet(GLUT_DEVICE_IGNORE_KEY_REPEAT));
}

TEST_F(GlutDisplayTest, CursorShowsAsTheArrowOrNone)
{
    tavGlutOpenDisplay("TAV: The Engine", 64, 64, 1, 1, onClose);
    tavGlutShowCursor(0);
    EXPECT_EQ(GLUT_CURSOR_NONE, glutGet(GLUT_WINDOW_CURSOR));
    tavGlutShowCursor(1);
    EXPECT_EQ(GLUT_CURSOR_RIGHT_ARROW, glutGet(GLUT_WINDOW_CURSOR));
    tavGlutShowCursor(7);
    EXPECT_EQ(GLUT_CURSOR_RIGHT_ARROW, glutGet(GLUT_WINDOW_CURSOR));
}
}
