// The cache over the real OpenGL device, in a small GLUT window (under Xvfb
// when there is no screen).
#include "drivers/common/opengl/utils.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
// The GL driver keeps its own blocks until the process ends; they are not ours.
#define TAV_IGNORE_DRIVER_BLOCKS() __lsan_disable()
#define TAV_WATCH_BLOCKS_AGAIN() __lsan_enable()
#else
// Without the sanitizer both macros become an expression that does nothing, so they can still
// stand as statements.
#define TAV_IGNORE_DRIVER_BLOCKS() ((void)0)
#define TAV_WATCH_BLOCKS_AGAIN() ((void)0)
#endif

namespace
{
// Opens a window for each test and checks the cache's calls by asking OpenGL itself, so that a
// cache which only believes it has sent something is found out.
class OpenGLDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown runs after a skip as well, which is why it checks the window and the flag
        // before undoing anything.
        if (!getenv("DISPLAY"))
            GTEST_SKIP() << "no display: run under xvfb-run";
        TAV_IGNORE_DRIVER_BLOCKS();
        m_bIgnoring = true;
        // GLUT starts once a process.
        static bool started = false;
        if (!started)
        {
            int argc = 1;
            char name[] = "test_graphics";
            char* argv[] = {name, nullptr};
            glutInit(&argc, argv);
            started = true;
        }
        // With a single buffer, glReadPixels sees what was drawn without a swap.
        glutInitDisplayMode(GLUT_RGBA | GLUT_DEPTH | GLUT_SINGLE);
        glutInitWindowSize(kSize, kSize);
        m_iWindow = glutCreateWindow("gldevice");
        // Without a test device the calls go to the real one. The new window starts with OpenGL's
        // defaults, so values remembered from the last window must be forgotten or needed calls
        // would be left out.
        tavGLSetDevice(nullptr);
        tavGLCache().forget();
        glViewport(0, 0, kSize, kSize);
    }

    void TearDown() override
    {
        if (m_iWindow)
            glutDestroyWindow(m_iWindow);
        tavGLCache().forget();
        if (m_bIgnoring)
            TAV_WATCH_BLOCKS_AGAIN();
    }

    // The red byte of the window pixel (x, y), counted from the bottom left.
    int redAt(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return pixel[0];
    }

    static const int kSize = 64;
    int m_iWindow = 0;
    // The sanitizer wants its disable and enable calls in pairs, so this notes whether SetUp got
    // as far as the first.
    bool m_bIgnoring = false;
};

TEST_F(OpenGLDeviceTest, CapabilitiesAndValuesReachTheDevice)
{
    tavGLEnable(GL_BLEND);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    tavGLDisable(GL_BLEND);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    tavRect box;
    box.left = 10;
    box.right = 30;
    box.top = 50;
    box.bottom = 20;
    // OpenGL takes a corner and a size, with y upwards: x 10, y 20, width 30 - 10 = 20, height 50
    // - 20 = 30.
    tavGLCache().scissor.setAndApply(box);
    GLint scissor[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ(10, scissor[0]);
    EXPECT_EQ(20, scissor[1]);
    EXPECT_EQ(20, scissor[2]);
    EXPECT_EQ(30, scissor[3]);

    tavGLCache().blendFunc.setAndApply({GL_ONE, GL_ZERO});
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC, &source);
    EXPECT_EQ(GL_ONE, source);
}

TEST_F(OpenGLDeviceTest, AfterARestoreTheCacheAndTheDeviceAgree)
{
    tavGLPushAttrib(GL_ENABLE_BIT);
    tavGLEnable(GL_BLEND);
    tavGLPopAttrib();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The pop switched blending off in the device. If the cache still held it as on, this call
    // would be dropped as a repeat.
    tavGLEnable(GL_BLEND);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(OpenGLDeviceTest, AClearCoversTheWholeWindowDespiteALeftoverClip)
{
    // Starts from black, so that red at both pixels can only come from the second clear.
    tavGLDevice().clearColor(0.0f, 0.0f, 0.0f, 1.0f);
    tavGLClear(GL_COLOR_BUFFER_BIT);
    tavRect corner;
    corner.left = 0;
    corner.right = 8;
    corner.top = 8;
    corner.bottom = 0;
    tavGLCache().scissor.setAndApply(corner);
    tavGLEnable(GL_SCISSOR_TEST);

    tavGLDevice().clearColor(1.0f, 0.0f, 0.0f, 1.0f);
    tavGLClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    EXPECT_EQ(255, redAt(2, 2));
    // The clip covers just the lower left 8 by 8 pixels; (2, 2) lies inside it and (62, 62) far
    // outside.
    EXPECT_EQ(255, redAt(kSize - 2, kSize - 2));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}
} // namespace
