/*
 * Checks the edge, level, repeat and value queries of a single button record. Events go to a
 * driver record; each frame the driver is copied to a snapshot and then advanced, and nearly all
 * expectations read the snapshot. The first two tests run tables of event strings through that
 * path, the repeat tests choose the time step so the firing frames can be worked out by hand, and
 * the last test reads a button directly without any frame.
 */
#include "input/inputmanager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
typedef CTAVInputManager::CControlButton Button;

// The tables below fill this by position, so the field order is part of their meaning: {1, 0, 1,
// 0} is a fresh press that is held, {0, 1, 0, 1} a release.
struct Flags
{
    tINT32 pressed, released, held, up;
};

Flags flagsOf(const Button& b)
{
    return {b.hasPressedEdge(), b.hasReleasedEdge(), b.isDown(), b.isUp()};
}

void expectFlags(const Flags& expected, const Button& b, const std::string& where)
{
    Flags got = flagsOf(b);
    EXPECT_EQ(expected.pressed, got.pressed) << where;
    EXPECT_EQ(expected.released, got.released) << where;
    EXPECT_EQ(expected.held, got.held) << where;
    EXPECT_EQ(expected.up, got.up) << where;
}

void apply(Button& button, char event)
{
    // A character without a case is ignored, so a typing error in an event string shows up only as
    // a wrong flag.
    switch (event)
    {
    case 'd': button.keyDown(); break;
    case 'u': button.keyUp(); break;
    case 'p': button.press(); break;
    case 'r': button.release(); break;
    case 'x': button.reset(); break;
    }
}

// A driver record and the snapshot taken of it each frame, as the
// controllers do.
struct Frames
{
    Button driver;
    Button snapshot;
    // The copy must come before the advance. Advancing uses up the edges of the frame, so with the
    // order reversed the snapshot would miss a press made since the last update.
    void update(tFLOAT32 dt = 1.0f / 60.0f)
    {
        snapshot = driver;
        driver.advance(dt);
    }
};
} // namespace

TEST(ControlButton, TransitionsSeenByTheNextFrame)
{
    // The rows show how the two pairs of events differ. A second press() in a row gives no new
    // edge, {0, 0, 1, 0}, while a second keyDown() gives a pressed edge again, {1, 0, 1, 0}. In
    // the same way a repeated release() is silent and a repeated keyUp() is not.
    struct Step
    {
        const char* events; // d key down, u key up, p press, r release
        Flags seen;
    } steps[] = {
        {"", {0, 0, 0, 1}},   {"d", {1, 0, 1, 0}}, {"", {0, 0, 1, 0}},  {"u", {0, 1, 0, 1}},
        {"", {0, 0, 0, 1}},   {"p", {1, 0, 1, 0}}, {"p", {0, 0, 1, 0}}, {"r", {0, 1, 0, 1}},
        {"r", {0, 0, 0, 1}},  {"d", {1, 0, 1, 0}}, {"d", {1, 0, 1, 0}}, {"u", {0, 1, 0, 1}},
        {"u", {0, 1, 0, 1}},
    };
    // One pair of records serves the whole table, so each row starts from the state the rows
    // before it left behind and the order of the rows matters.
    Frames frames;
    int frame = 0;
    for (const Step& step : steps)
    {
        for (const char* e = step.events; *e; ++e)
            apply(frames.driver, *e);
        frames.update();
        expectFlags(step.seen, frames.snapshot, "frame " + std::to_string(frame++) + " after '" + step.events + "'");
    }
}

// Several events between two frames. A tap whose press and release both come
// between two frames is seen as a press in one frame and a release in the next.
TEST(ControlButton, EventsBetweenTwoFrames)
{
    // In "dup" and "dud" the last press cancels the waiting release, so the second frame sees the
    // button still held, with neither a release nor a second press. In "dux" the reset drops both
    // the press and the waiting release, so no frame sees the tap.
    struct Case
    {
        const char* events; // d key down, u key up, p press, r release, x reset
        Flags first, second, third;
    } cases[] = {
        {"du", {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}},
        {"pr", {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}},
        {"dr", {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}},
        {"pu", {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 1}},
        {"dup", {1, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},
        {"dp", {1, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},
        {"dud", {1, 0, 1, 0}, {0, 0, 1, 0}, {0, 0, 1, 0}},
        {"dux", {0, 0, 0, 1}, {0, 0, 0, 1}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases)
    {
        // Each case starts with fresh records, so a release still waiting in one case cannot reach
        // the next.
        Frames frames;
        for (const char* e = c.events; *e; ++e)
            apply(frames.driver, *e);
        std::string name = c.events;
        frames.update();
        expectFlags(c.first, frames.snapshot, name + " first frame");
        frames.update();
        expectFlags(c.second, frames.snapshot, name + " second frame");
        frames.update();
        expectFlags(c.third, frames.snapshot, name + " third frame");
    }
}

TEST(ControlButton, RepeatFiresAfterTheDelayThenAtTheRate)
{
    Frames frames;
    // With steps of 0.125 the sums are exact in binary. Four steps make exactly 0.5, which does
    // not yet fire; the fifth makes 0.625 and does. The timer then starts again from zero: two
    // steps reach exactly 0.25 and the third passes it, hence the spacing of three frames.
    frames.driver.setRepeat(0.5f, 0.25f);
    frames.driver.keyDown();
    std::vector<int> pressedFrames;
    for (int frame = 0; frame < 20; ++frame)
    {
        frames.update(0.125f);
        if (frames.snapshot.hasPressedEdge())
            pressedFrames.push_back(frame);
    }
    // Frame 0 is the key going down. The timer passes the delay 0.5 in the
    // fifth step (seen in frame 5), then the rate 0.25 every third step.
    std::vector<int> expected = {0, 5, 8, 11, 14, 17};
    EXPECT_EQ(expected, pressedFrames);
}

TEST(ControlButton, NoRepeatWhenDelayOrRateIsZero)
{
    const tFLOAT32 settings[][2] = {{0.0f, 0.0f}, {0.0f, 0.1f}, {0.1f, 0.0f}};
    for (const auto& setting : settings)
    {
        Frames frames;
        frames.driver.setRepeat(setting[0], setting[1]);
        frames.driver.keyDown();
        // This frame takes up the press of the key itself, so the loop below counts repeats only.
        frames.update();
        int presses = 0;
        // The loop covers about ten seconds, far beyond the longest delay or rate in the table, so
        // a repeat would have shown itself.
        for (int frame = 0; frame < 100; ++frame)
        {
            frames.update(0.1f);
            presses += frames.snapshot.hasPressedEdge();
            EXPECT_EQ(1, frames.snapshot.isDown());
        }
        EXPECT_EQ(0, presses) << setting[0] << " " << setting[1];
    }
}

TEST(ControlButton, ReleasedControlDoesNotRepeat)
{
    Frames frames;
    frames.driver.setRepeat(0.1f, 0.1f);
    frames.driver.keyDown();
    // The press is seen before the key goes up, so an edge counted in the loop could come only
    // from the repeat. Each step of 0.5 is well past both the delay and the rate of 0.1.
    frames.update();
    frames.driver.keyUp();
    for (int frame = 0; frame < 10; ++frame)
    {
        frames.update(0.5f);
        EXPECT_EQ(0, frames.snapshot.hasPressedEdge()) << frame;
    }
}

TEST(ControlButton, ValueGoesThroughTheResponseCurve)
{
    Button button;
    // The four numbers are the input range and then the output range. A button reads 0 when up and
    // 1 when down, so 0..1 onto -2..4 gives -2 and 4.
    CTAVInputManager::InputControlDesc desc = {&button, 0, 0.0f, 1.0f, -2.0f, 4.0f};
    EXPECT_FLOAT_EQ(-2.0f, button.getValue(desc));
    button.keyDown();
    EXPECT_FLOAT_EQ(4.0f, button.getValue(desc));
    // The input range runs backwards from 1 to 0, so the button, still down at 1, lands on the low
    // output 0.
    CTAVInputManager::InputControlDesc reversed = {&button, 0, 1.0f, 0.0f, 0.0f, 10.0f};
    EXPECT_FLOAT_EQ(0.0f, button.getValue(reversed));
}
