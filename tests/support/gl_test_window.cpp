/*
 * Keeps one freeglut window for the whole test process and reads pixels back from its back buffer.
 * The first openWindow call creates the window and registers its closing at exit; later calls just
 * resize it and reset the viewport. The stored height also serves readPixel, so openWindow has to
 * come first.
 */
#include "tests/support/gl_test_window.h"
#include "tests/support/gldriverleaks.h"

#include <GL/freeglut.h>

#include <cstdlib>

namespace gltest
{
namespace
{
int g_iWindow = 0;
int g_iWidth = 0;
int g_iHeight = 0;

void drawNothing() {}

// The context and its buffers go with the window, before the leak check.
void closeWindow()
{
    glutDestroyWindow(g_iWindow);
    glutExit();
}
} // namespace

void openWindow(int width, int height)
{
    if (!g_iWindow)
    {
        int argc = 1;
        char name[] = "tav-test";
        char* argv[] = {name, nullptr};
        glutInit(&argc, argv);
        glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
        glutInitWindowSize(width, height);
        glutInitWindowPosition(0, 0);
        g_iWindow = glutCreateWindow(name);
        // The driver is loaded by the time the window's context exists, so this has to follow
        // glutCreateWindow.
        tavKeepGLDriverLoaded();
        glutDisplayFunc(drawNothing);
        atexit(closeWindow);
        // Lets the server map the window before the first drawing.
        glutMainLoopEvent();
    }
    else if (width != g_iWidth || height != g_iHeight)
    {
        glutReshapeWindow(width, height);
        glutMainLoopEvent();
    }
    g_iWidth = width;
    g_iHeight = height;
    glViewport(0, 0, width, height);
}

int windowWidth()
{
    return g_iWidth;
}

int windowHeight()
{
    return g_iHeight;
}

Rgb readPixel(int x, int y)
{
    unsigned char rgb[3] = {0, 0, 0};
    glFinish();
    // A row of one RGB pixel is three bytes; alignment 1 keeps the packing free of row padding.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    // GL counts rows from the bottom: at height 480, y 0 reads row 479.
    glReadPixels(x, g_iHeight - 1 - y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    return Rgb{rgb[0], rgb[1], rgb[2]};
}

::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance)
{
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b
                                         << "), want (" << want.r << ", " << want.g << ", "
                                         << want.b << ") within " << tolerance;
}

::testing::AssertionResult pixelIs(int x, int y, const Rgb& want, int tolerance)
{
    ::testing::AssertionResult result = near(readPixel(x, y), want, tolerance);
    // Only a failure gets the position added, after the colours that near already reported.
    if (!result)
        result << " at (" << x << ", " << y << ")";
    return result;
}
} // namespace gltest
