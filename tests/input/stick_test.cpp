/*
 * Checks how a control stick turns the raw pair given to setValue into normalised axis values.
 * getX and getY apply the dead zone, the range and the clamp, while getRawX and getRawY give back
 * what was set. getValue and isHeld read one axis, chosen by a descriptor that also carries an
 * input and an output range.
 */
#include "input/inputmanager.h"

#include <gtest/gtest.h>

namespace
{
typedef CTAVInputManager::CControlStick Stick;
typedef CTAVInputManager::InputControlDesc Desc;

// Input and output ranges are both -1 to 1, so the descriptor passes the axis value through
// unchanged.
Desc axisDesc(Stick& stick, tINT32 axis)
{
    return Desc{&stick, axis, -1.0f, 1.0f, -1.0f, 1.0f};
}
} // namespace

TEST(ControlStick, ConstructedValuesThroughDeadZoneRangeAndClamp)
{
    // Range 100 and dead zone 3, normalised to 0.03.
    struct Case
    {
        tFLOAT32 given;
        tFLOAT32 expected;
    } cases[] = {
        {0.0f, 0.0f}, {0.02f, 0.0f}, {-0.0299f, 0.0f}, {50.0f, (50.0f - 0.03f) / 99.97f},
        {-50.0f, (-50.0f + 0.03f) / 99.97f}, {-200.0f, -1.0f}, {500.0f, 1.0f},
    };
    // For 50 the dead zone is taken off and the rest is scaled: (50 - 0.03) / (100 - 0.03). Values
    // beyond the range, such as 500, end at 1.
    for (const Case& c : cases)
    {
        Stick stick;
        // Y gets the negated value, so each row also checks that both signs are treated alike.
        stick.setValue(c.given, -c.given);
        EXPECT_FLOAT_EQ(c.expected, stick.getX()) << c.given;
        EXPECT_FLOAT_EQ(-c.expected, stick.getY()) << c.given;
        EXPECT_FLOAT_EQ(c.given, stick.getRawX());
        EXPECT_FLOAT_EQ(-c.given, stick.getRawY());
    }
}

TEST(ControlStick, UnitRangeAsTheJoystickDriverSetsIt)
{
    struct Case
    {
        tFLOAT32 given;
        tFLOAT32 expected;
    } cases[] = {
        {0.02f, (0.02f - 0.01f) / 0.99f}, {-2.0f, -1.0f}, {0.005f, 0.0f}, {-0.01f, (-0.01f + 0.01f) / 0.99f},
        {1.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        Stick stick;
        stick.setRangeUniform(1.0f);
        // Set after the range, so the dead zone is 0.01 / 1 whatever range the stick was
        // constructed with.
        stick.setDeadZone(0.01f);
        stick.setValue(c.given, 0.0f);
        EXPECT_FLOAT_EQ(c.expected, stick.getX()) << c.given;
        EXPECT_FLOAT_EQ(0.0f, stick.getY());
    }
}

TEST(ControlStick, DeadZoneNormalisesByEachAxisRange)
{
    Stick stick;
    stick.setRange(1.0f, 10.0f);
    stick.setDeadZone(0.5f);
    stick.setValue(0.75f, 5.0f);
    EXPECT_FLOAT_EQ((0.75f - 0.5f) / 0.5f, stick.getX());
    // The Y dead zone is 0.5 / 10 = 0.05, which gives 4.95 / 9.95. On X, with range 1, the same
    // setting stays 0.5.
    EXPECT_FLOAT_EQ(tFLOAT32((5.0f - 0.05f) / 9.95f), stick.getY());
}

TEST(ControlStick, ClampAndClear)
{
    Stick stick;
    stick.setRangeUniform(1.0f);
    stick.setDeadZone(0.0f);
    stick.setClampX(0.0f, 0.5f);
    stick.setClampY(-0.25f, 1.0f);
    // The clamp limits are separate for each axis and need not be symmetrical: -0.75 becomes 0 on
    // X and -0.25 on Y.
    stick.setValue(-0.75f, -0.75f);
    EXPECT_FLOAT_EQ(0.0f, stick.getX());
    EXPECT_FLOAT_EQ(-0.25f, stick.getY());
    stick.setValue(0.75f, 0.75f);
    EXPECT_FLOAT_EQ(0.5f, stick.getX());
    EXPECT_FLOAT_EQ(0.75f, stick.getY());
    stick.clear();
    EXPECT_FLOAT_EQ(0.0f, stick.getX());
    EXPECT_FLOAT_EQ(0.0f, stick.getRawY());
}

TEST(ControlStick, HeldOnlyBeyondPointEightInThePositiveDirection)
{
    struct Case
    {
        tFLOAT32 value;
        tINT32 held;
    } cases[] = {{0.8f, 0}, {0.81f, 1}, {1.0f, 1}, {-0.9f, 0}, {0.0f, 0}};
    // The limit itself does not count as held, and neither does a large negative value, since the
    // sign is kept in the comparison.
    for (const Case& c : cases)
    {
        Stick stick;
        stick.setRangeUniform(1.0f);
        stick.setDeadZone(0.0f);
        stick.setValue(0.0f, c.value);
        Desc y = axisDesc(stick, 1);
        EXPECT_EQ(c.held, stick.isHeld(y)) << c.value;
        EXPECT_EQ(0, stick.isHeld(axisDesc(stick, 0)));
        // A stick reports no press or release, even in the rows where it is held.
        EXPECT_EQ(0, stick.wasPressed(y));
        EXPECT_EQ(0, stick.wasReleased(y));
    }
}

TEST(ControlStick, ValueThroughTheResponseCurveOfTheDescribedAxis)
{
    Stick stick;
    stick.setRangeUniform(1.0f);
    stick.setDeadZone(0.0f);
    stick.setValue(0.5f, -1.0f);
    struct Case
    {
        Desc desc;
        tFLOAT32 expected;
    } cases[] = {
        {{&stick, 0, 0.0f, 1.0f, 0.0f, 100.0f}, 50.0f},   // linear
        {{&stick, 1, 0.0f, 1.0f, 0.0f, 100.0f}, 0.0f},    // clamped to the input range
        {{&stick, 1, -1.0f, 1.0f, 1.0f, 0.0f}, 1.0f},     // reversed output
        {{&stick, 0, 1.0f, -1.0f, 0.0f, 10.0f}, 2.5f},    // reversed input
        {{&stick, 7, -1.0f, 1.0f, 5.0f, 10.0f}, 0.0f},    // no such axis
    };
    // The axis value is placed within the input range and carried over to the output range. With
    // input 1 to -1, the value 0.5 lies at (0.5 - 1) / (-1 - 1) = 0.25, which is 2.5 of 10. An
    // unknown axis gives 0 and not the output minimum of 5.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.expected, stick.getValue(c.desc)) << c.desc.axis;
}
