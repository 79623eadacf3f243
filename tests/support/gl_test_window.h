// A real GL context for the renderer's tests: one hidden-loop freeglut
// window per test process. Tests draw, finish and read the back buffer
// before any swap.
#pragma once

#include <gtest/gtest.h>

namespace gltest
{
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
};

// Opens the window once; later calls with another size resize it.
void openWindow(int width, int height);
int windowWidth();
int windowHeight();

// Finishes drawing and reads the back buffer at (x, y) counted from the
// top-left corner, as the engine's screen coordinates run.
Rgb readPixel(int x, int y);

// Each channel within the tolerance.
::testing::AssertionResult near(const Rgb& got, const Rgb& want, int tolerance = 3);
// The colour at (x, y) is want (within the tolerance).
::testing::AssertionResult pixelIs(int x, int y, const Rgb& want, int tolerance = 3);

constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
} // namespace gltest

// Opens the 320 x 480 test window before each test.
class GLWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { gltest::openWindow(320, 480); }
};
