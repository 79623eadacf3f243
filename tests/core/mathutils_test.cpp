/*
 * Pins down the scalar helpers, the sine table, points, rectangles and matrices with hand-worked
 * numbers. Exact comparison is used where a result must be exact, such as a table entry or an
 * untouched output; a tolerance appears where table steps or float rounding enter. Several matrix
 * tests push points through a small row-vector transform and so judge a matrix by its effect.
 */
#include "core/tavlib/matrix.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MathTest, MinMaxClamp)
{
    EXPECT_EQ(3, tavClamp(5, 1, 3));
    EXPECT_EQ(1, tavClamp(0, 1, 3));
    EXPECT_EQ(2, tavClamp(2, 1, 3));
    EXPECT_EQ(1.0f, tavClamp(1.0f, 1.0f, 3.0f));
    EXPECT_EQ(200u, tavClamp<tUINT8>(250, 10, 200));
    EXPECT_EQ(2u, tavMin(2u, 7u));
    EXPECT_EQ(-4, tavMin(3, -4));
    EXPECT_EQ(7.5f, tavMax(7.5f, 2.0f));
    EXPECT_EQ(9u, tavMax<tUINT8>(9, 3));
    EXPECT_EQ(2.5f, tavAbs(-2.5f));
    EXPECT_EQ(2.5f, tavAbs(2.5f));
}

TEST(MathTest, FloatDiffers)
{
    // A difference equal to the tolerance already counts: |1.0 - 1.5| is exactly 0.5 and gives 1,
    // while 0.2 gives 0. Swapping the arguments must not matter.
    EXPECT_EQ(1, tavFloatDiffers(1.0f, 1.5f, 0.5f));
    EXPECT_EQ(0, tavFloatDiffers(1.0f, 1.2f, 0.5f));
    EXPECT_EQ(1, tavFloatDiffers(1.5f, 1.0f, 0.5f));
}

TEST(MathTest, MapRange)
{
    // Values outside the input range stop at the nearer output end, so 15 gives 200 and not 250. A
    // reversed input range runs backwards: (2 - 10) / (0 - 10) = 0.8, and 100 + 0.8 * 100 = 180.
    struct Case
    {
        tFLOAT32 value, inFrom, inTo, outFrom, outTo, expected;
    } cases[] = {
        {5, 0, 10, 100, 200, 150},
        {15, 0, 10, 100, 200, 200},
        {-5, 0, 10, 100, 200, 100},
        {5, 10, 0, 100, 200, 150},
        {2, 10, 0, 100, 200, 180},
        {5, 0, 10, 1, 0, 0.5f},
        // An empty input range gives the start of the output range.
        {5, 3, 3, 100, 200, 100},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, tavMapRange(c.value, c.inFrom, c.inTo, c.outFrom, c.outTo)) << c.value;
}

TEST(MathTest, SineTable)
{
    // A full turn is 1024 entries, so 256 is the quarter turn and 1024 reads as 0 again. The
    // comparison is exact: entries have to equal these six-decimal constants, not the closest
    // float to the true sine.
    struct Case
    {
        tINT32 index;
        tFLOAT32 expected;
    } cases[] = {{0, 0.0f}, {1, 0.006136f}, {128, 0.707107f}, {256, 1.0f}, {384, 0.707107f},
                 {512, 0.0f}, {768, -1.0f}, {1023, -0.006136f}, {1024, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, tavSineTableEntry(c.index)) << c.index;

    const tFLOAT32 pi = 3.14159265f;
    EXPECT_EQ(1.0f, tavTableSin(pi / 2));
    EXPECT_EQ(0.0f, tavTableCos(pi / 2));
    EXPECT_EQ(1.0f, tavTableCos(0.0f));
    // One table step is 2 pi / 1024, about 0.006, and a sine changes by no more than that per
    // step, so 0.01 tolerates an index that is off by one.
    EXPECT_NEAR(-1.0f, tavTableSin(-pi / 2), 0.01f);
    EXPECT_NEAR(std::cos(1.0f), tavTableCos(-1.0f), 0.01f);
    // An angle with no table position reads entry 0.
    EXPECT_EQ(0.0f, tavTableSin(NAN));
    EXPECT_EQ(1.0f, tavTableCos(INFINITY));
}

TEST(MathTest, RotateAround)
{
    tavPoint2f p;
    p.x = 1.0f;
    tavPoint2f origin;
    // With (dx, dy) = (1, 0) the result is (c, -s) = (0, -1): a positive angle turns +x towards
    // -y, the opposite of setRotationZ below. The unset coordinates must start at zero.
    tavRotateAround(p, origin, 1.5707963705062866f);
    EXPECT_EQ(0.0f, p.x);
    EXPECT_EQ(-1.0f, p.y);

    tavPoint2f q;
    q.x = 5.0f;
    q.y = 7.0f;
    tavPoint2f centre;
    centre.x = 3.0f;
    centre.y = 4.0f;
    tavRotateAround(q, centre, 0.0f);
    EXPECT_EQ(5.0f, q.x);
    EXPECT_EQ(7.0f, q.y);

    // (dx, dy) = (2, 3) -> (dx c + dy s, -dx s + dy c), at the table's resolution.
    const tFLOAT32 angle = 0.5f;
    tavRotateAround(q, centre, angle);
    EXPECT_NEAR(3.0f + 2 * std::cos(angle) + 3 * std::sin(angle), q.x, 0.03f);
    EXPECT_NEAR(4.0f - 2 * std::sin(angle) + 3 * std::cos(angle), q.y, 0.03f);
}

TEST(MathTest, Normalise)
{
    tavPoint3f v;
    v.x = 3.0f;
    v.z = 4.0f;
    v.normalise();
    EXPECT_FLOAT_EQ(0.6f, v.x);
    EXPECT_FLOAT_EQ(0.0f, v.y);
    EXPECT_FLOAT_EQ(0.8f, v.z);

    tavPoint3f zero;
    zero.normalise();
    EXPECT_EQ(0.0f, zero.x);
    EXPECT_EQ(0.0f, zero.y);
    EXPECT_EQ(0.0f, zero.z);
}

TEST(RectTest, ContainsAndStraddles)
{
    // Initialisers run left, right, top, bottom.
    tavRect outer{2, 5, 2, 5};
    struct Case
    {
        tavRect other;
        tINT32 contains;
        tINT32 straddles;
    } cases[] = {
        {{3, 4, 3, 4}, 1, 0},
        {{4, 6, 4, 6}, 0, 1},
        {{6, 7, 6, 7}, 0, 0},
        // Right and bottom edges are outside.
        {{2, 5, 2, 5}, 0, 1},
        {{0, 10, 0, 10}, 0, 0},
    };
    // straddles is no general overlap test: a rectangle that surrounds outer completely gives 0.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.contains, outer.contains(c.other)) << c.other.left << ".." << c.other.right;
        EXPECT_EQ(c.straddles, outer.straddles(c.other)) << c.other.left << ".." << c.other.right;
    }
    EXPECT_EQ(1, outer.isInside(2, 4));
    EXPECT_EQ(0, outer.isInside(5, 4));
    EXPECT_EQ(0, outer.isInside(3, 5));
}

TEST(RectTest, TranslateMovesInPlaceAndCopies)
{
    tavRect rect{2, 5, 10, 20};
    tavRect out;
    tavPoint2i delta;
    delta.x = 3;
    delta.y = -4;
    rect.translate(out, delta);
    EXPECT_EQ(5, rect.left);
    EXPECT_EQ(8, rect.right);
    EXPECT_EQ(6, rect.top);
    EXPECT_EQ(16, rect.bottom);
    EXPECT_EQ(rect.left, out.left);
    EXPECT_EQ(rect.right, out.right);
    EXPECT_EQ(rect.top, out.top);
    EXPECT_EQ(rect.bottom, out.bottom);
}

namespace
{
void expectMatrixNear(const tavMatrix43& expected, const tavMatrix43& actual, tFLOAT32 tolerance)
{
    for (int i = 0; i < 12; ++i)
        EXPECT_NEAR(expected.m[i], actual.m[i], tolerance) << "entry " << i;
}

// p x M for a row vector p.
tavPoint3f transformPoint(const tavMatrix43& m, const tavPoint3f& p)
{
    tavPoint3f r;
    r.x = p.x * m.m[0] + p.y * m.m[3] + p.z * m.m[6] + m.m[9];
    r.y = p.x * m.m[1] + p.y * m.m[4] + p.z * m.m[7] + m.m[10];
    r.z = p.x * m.m[2] + p.y * m.m[5] + p.z * m.m[8] + m.m[11];
    return r;
}
} // namespace

TEST(MatrixTest, RotationsFollowTheRowVectorConvention)
{
    tavMatrix43 m;
    m.setTranslation(tavPoint3f{1, 2, 3});
    // A setter replaces the 3x3 part instead of multiplying into it, so the turn about x must be
    // gone after the zero turn about z.
    m.setRotationX(0.4f);
    m.setRotationZ(0.0f);
    // The identity 3x3 part; the translation is kept.
    tavMatrix43 expected;
    expected.setTranslation(tavPoint3f{1, 2, 3});
    expectMatrixNear(expected, m, 0.0f);

    // Positive quarter turns take x to y, y to z and z to x. The exact zeros below require a
    // cosine of exactly 0; std::cos of this float gives about -4e-8.
    const tFLOAT32 halfPi = 1.5707963705062866f;
    tavMatrix43 z;
    z.setRotationZ(halfPi);
    tavPoint3f p = transformPoint(z, tavPoint3f{1, 0, 0});
    EXPECT_EQ(0.0f, p.x);
    EXPECT_EQ(1.0f, p.y);

    tavMatrix43 x;
    x.setRotationX(halfPi);
    p = transformPoint(x, tavPoint3f{0, 1, 0});
    EXPECT_EQ(0.0f, p.y);
    EXPECT_EQ(1.0f, p.z);

    tavMatrix43 y;
    y.setRotationY(halfPi);
    p = transformPoint(y, tavPoint3f{0, 0, 1});
    EXPECT_EQ(1.0f, p.x);
    EXPECT_EQ(0.0f, p.z);
}

TEST(MatrixTest, AxisRotationMatchesTheAxisRotations)
{
    const tFLOAT32 angles[] = {0.0f, 0.3f, 1.2f, -2.0f, 4.0f};
    for (tFLOAT32 angle : angles)
    {
        tavMatrix43 axis, single;
        axis.setRotationAxis(angle, 0, 0, 1);
        single.setRotationZ(angle);
        expectMatrixNear(single, axis, 1e-6f);
        axis.setRotationAxis(angle, 1, 0, 0);
        single.setRotationX(angle);
        expectMatrixNear(single, axis, 1e-6f);
        axis.setRotationAxis(angle, 0, 1, 0);
        single.setRotationY(angle);
        expectMatrixNear(single, axis, 1e-6f);
    }
}

TEST(MatrixTest, InverseUndoesTheTransform)
{
    tavMatrix43 m;
    m.setRotationAxis(0.7f, 0.6f, 0.0f, 0.8f);
    // Scaling makes the inverse differ from the transpose, so an inverse that merely transposed
    // the rotation would fail here.
    for (int i = 0; i < 9; ++i)
        m.m[i] *= 2.0f;
    m.setTranslation(tavPoint3f{5, -3, 2});

    tavMatrix43 inverse;
    ASSERT_EQ(1, m.invert(inverse));
    tavPoint3f p{1.5f, -2.0f, 4.0f};
    tavPoint3f back = transformPoint(inverse, transformPoint(m, p));
    EXPECT_NEAR(p.x, back.x, 1e-5f);
    EXPECT_NEAR(p.y, back.y, 1e-5f);
    EXPECT_NEAR(p.z, back.z, 1e-5f);

    tavMatrix43 viaGet;
    EXPECT_EQ(&viaGet, &m.getInverse(viaGet));
    expectMatrixNear(inverse, viaGet, 0.0f);

    // The inverse may be written over the matrix itself.
    tavMatrix43 self = m;
    ASSERT_EQ(1, self.invert(self));
    expectMatrixNear(inverse, self, 0.0f);
}

TEST(MatrixTest, SingularMatrixIsNotInverted)
{
    tavMatrix43 m;
    // A zero row makes the determinant 0. The marker 42 shows that a failed inversion leaves its
    // target unwritten.
    m.m[3] = m.m[4] = m.m[5] = 0.0f;
    tavMatrix43 out;
    out.m[0] = 42.0f;
    EXPECT_EQ(0, m.invert(out));
    EXPECT_EQ(42.0f, out.m[0]);
}

TEST(MatrixTest, Multiply44)
{
    tavMatrix44 a({1, 2, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {3, 4, 5, 1});
    tavMatrix44 b({0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}, {0, 0, 0, 1});
    tavMatrix44 product;
    a.multiply(product, b);
    tavMatrix44 expected({2, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 2, 0}, {4, 3, 10, 1});
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected.m[i], product.m[i]) << i;

    // Target and left operand are one object, so a row must be read before it is overwritten:
    // entry 1 is 1 * 1 + 2 * 0 = 1, but would become 2 if entry 0 had already been stored as 2.
    a.multiply(a, b);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(expected.m[i], a.m[i]) << i;
    // Unlike tavMatrix43, which starts as the identity, this type starts with 0 at this diagonal
    // entry.
    EXPECT_EQ(0.0f, tavMatrix44().m[5]);
}
