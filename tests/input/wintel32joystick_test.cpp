/*
 * Runs the Windows joystick driver against scripted joysticks in place of the system's.
 * joySetSource installs the script, the manager's update polls the four pads, and the answered
 * records turn up as stick values, button states and edges of the matching joypad. The source has
 * to be in place before the manager polls and has to outlive it. The last two tests call a
 * joystick handler directly with a joypad snapshot of their own.
 */
#include "drivers/wintel32/input/wintel32inputmanager.h"
#include "drivers/wintel32/input/wintel32joystick.h"

#include "core/helpers/tavlog.h"
#include "input/rumble.h"
#include "tests/input/constantwave.h"
#include "tests/support/logcapture.h"

#include "windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const tFLOAT32 kStep = 1.0f / 60.0f;

// Scripted joysticks: each pad answers with its record while plugged in.
class ScriptedJoysticks : public CJoystickSource
{
public:
    ScriptedJoysticks()
    {
        for (JOYINFOEX& pad : pads)
        {
            // An all-zero record is not a pad at rest: position 0 is full deflection and a point
            // of view of 0 holds button 12. Hence the middle positions and the centred point of
            // view set below.
            pad = JOYINFOEX{};
            pad.dwXpos = pad.dwYpos = pad.dwZpos = pad.dwRpos = pad.dwUpos = pad.dwVpos = 128;
            pad.dwPOV = JOY_POVCENTERED;
        }
    }
    MMRESULT poll(UINT joystickId, JOYINFOEX& info) override
    {
        // Recorded before the plug check, so failed polls are counted too.
        polled.push_back(joystickId);
        sizes.push_back(info.dwSize);
        flags.push_back(info.dwFlags);
        // The id is tested first because it indexes arrays of four.
        if (joystickId >= 4 || !plugged[joystickId])
            return JOYERR_UNPLUGGED;
        // The assignment below replaces the whole record, so the size and flags the caller filled
        // in are kept and put back.
        DWORD size = info.dwSize;
        DWORD flag = info.dwFlags;
        info = pads[joystickId];
        info.dwSize = size;
        info.dwFlags = flag;
        return JOYERR_NOERROR;
    }

    JOYINFOEX pads[4];
    bool plugged[4] = {false, false, false, false};
    std::vector<UINT> polled;
    std::vector<DWORD> sizes;
    std::vector<DWORD> flags;
};

class Wintel32InputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Installed before the manager exists, so its polls can only reach the script.
        joySetSource(&joysticks);
        manager = CWintel32InputManager::create();
    }
    void TearDown() override
    {
        // The manager goes first, while the source is still installed. The source is then cleared
        // because the scripted joysticks are a member of the fixture and die with it.
        CTAVInputManager::destroy();
        joySetSource(nullptr);
        // Done here for all tests, so a failed assertion in the one that captures the log cannot
        // leave the capture running.
        tavtest::stopLogCapture();
    }

    CTAVInputManager::CControllerJoypad& pad(tINT32 id) { return *manager->getJoypad(id); }

    ScriptedJoysticks joysticks;
    CTAVInputManager* manager = nullptr;
};
} // namespace

TEST_F(Wintel32InputTest, ManagerHasFourPadsOfTheDriver)
{
    EXPECT_EQ(2, manager->getInputDriverId());
    EXPECT_EQ(4u, manager->getPadCount());
    EXPECT_EQ(manager, CTAVInputManager::get());
    // Controller id 5 with the default assignment is pad 1.
    EXPECT_EQ(&pad(1), &pad(5));
    EXPECT_EQ(&pad(3), &pad(7));
    // The pad helper dereferences its result, so the id without a pad is looked up directly.
    EXPECT_EQ(nullptr, manager->findJoypad(8));
}

TEST_F(Wintel32InputTest, SecondCreateWarnsAndKeepsTheManager)
{
    tavtest::startLogCapture();
    EXPECT_EQ(manager, CWintel32InputManager::create());
    ASSERT_EQ(1u, tavtest::capturedLog().size());
    EXPECT_NE(std::string::npos,
              tavtest::capturedLog()[0].find("Warn : Attempting to re-create the singleton, CWintel32InputManager"));
}

TEST_F(Wintel32InputTest, WithoutJoysticksEveryPadPollsAndIsAbsent)
{
    for (int frame = 0; frame < 3; ++frame)
        manager->update(kStep);
    // A failed poll does not take a pad out of the rotation; absent pads are asked again in each
    // frame, in id order.
    EXPECT_EQ((std::vector<UINT>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}), joysticks.polled);
    for (DWORD size : joysticks.sizes)
        EXPECT_EQ(52u, size);
    for (DWORD flag : joysticks.flags)
        EXPECT_EQ(0xFFFFFu, flag);
    for (tINT32 id = 0; id < 4; ++id)
        EXPECT_EQ(0, pad(id).isPresent()) << id;
}

TEST_F(Wintel32InputTest, PositionsBecomeStickValues)
{
    struct Case
    {
        DWORD position;
        tFLOAT32 expected;
    } cases[] = {
        {0, -1.0f},
        {127, 0.0f},
        {128, 0.0f},
        {129, 0.0f},
        {130, (2.0f * 0.0078125f - 0.01f) / 0.99f},
        {255, (127.0f * 0.0078125f - 0.01f) / 0.99f},
    };
    joysticks.plugged[2] = true;
    // A position becomes (position - 128) / 128 and then passes a dead zone of 0.01. At 129 that
    // is 0.0078, still inside; at 130 it is 0.0156, which gives 0.0056 / 0.99.
    for (const Case& c : cases)
    {
        JOYINFOEX& p = joysticks.pads[2];
        p.dwXpos = c.position;
        p.dwYpos = 255 - c.position;
        // U and V feed the second stick. V stays in the middle, so movement on its Y axis would
        // mean the axes were mixed up.
        p.dwUpos = c.position;
        p.dwVpos = 128;
        p.dwZpos = p.dwRpos = 0; // not used
        manager->update(kStep);
        EXPECT_EQ(1, pad(2).isPresent());
        EXPECT_FLOAT_EQ(c.expected, pad(2).getStick(0).getX()) << c.position;
        EXPECT_FLOAT_EQ(c.expected, pad(2).getStick(1).getX()) << c.position;
        EXPECT_FLOAT_EQ(0.0f, pad(2).getStick(1).getY());
        EXPECT_FLOAT_EQ(0.0f, pad(2).getStick(2).getX());
    }
    // The last row is position 255, which is only 127 steps from the middle, so X stops short of
    // 1. Y is at position 0 there and reaches -1 in full.
    EXPECT_NEAR(0.9921f, pad(2).getStick(0).getX(), 1e-4f);
    EXPECT_FLOAT_EQ(-1.0f, pad(2).getStick(0).getY());
}

TEST_F(Wintel32InputTest, PointOfViewDrivesButtonsTwelveToFifteen)
{
    struct Case
    {
        DWORD pov;
        tINT32 down; // button held, or -1 for none
    } cases[] = {
        {0, 12},     {49, 12},    {50, -1},    {4500, -1},  {8950, -1},  {8951, 15},
        {9000, 15},  {9049, 15},  {9050, -1},  {17951, 13}, {18000, 13}, {18049, 13},
        {26951, 14}, {27000, 14}, {27049, 14}, {35951, 12}, {35999, 12}, {36000, -1},
        {JOY_POVCENTERED, -1},
    };
    joysticks.plugged[0] = true;
    // Angles are in hundredths of a degree, and a direction counts only within less than 50 of its
    // axis: 49 holds button 12 and 50 holds nothing. Diagonals such as 4500 hold nothing either.
    // The window around 0 wraps, so 35951 to 35999 also hold button 12.
    for (const Case& c : cases)
    {
        joysticks.pads[0].dwPOV = c.pov;
        manager->update(kStep);
        // All four buttons are compared in each row, so a button left down from an earlier
        // direction fails. The value -1 matches none of them.
        for (tUINT32 button = 12; button <= 15; ++button)
            EXPECT_EQ(static_cast<tINT32>(button) == c.down ? 1 : 0, pad(0).getButton(button).isDown())
                << "pov " << c.pov << " button " << button;
    }
}

TEST_F(Wintel32InputTest, ButtonEdgesComeFromConsecutivePolls)
{
    joysticks.plugged[1] = true;
    struct Frame
    {
        DWORD buttons;
        tINT32 pressed, released, held;
    } frames[] = {
        {0x1, 1, 0, 1}, {0x1, 0, 0, 1}, {0x1, 0, 0, 1}, {0x0, 0, 1, 0}, {0x0, 0, 0, 0}, {0x1, 1, 0, 1},
    };
    int index = 0;
    for (const Frame& f : frames)
    {
        // The upper bits stay set even in frames where button 0 is up. The point of view is
        // centred, so a button from 12 to 31 found down at the end could only come from them.
        joysticks.pads[1].dwButtons = f.buttons | 0xFFFFF000u; // bits 12 and up are not buttons
        manager->update(kStep);
        CTAVInputManager::CControlButton& button = pad(1).getButton(0);
        EXPECT_EQ(f.pressed, button.hasPressedEdge()) << index;
        EXPECT_EQ(f.released, button.hasReleasedEdge()) << index;
        EXPECT_EQ(f.held, button.isDown()) << index;
        ++index;
    }
    // Bits 12-31 leave the point-of-view buttons and the rest alone.
    for (tUINT32 b = 12; b < 32; ++b)
        EXPECT_EQ(0, pad(1).getButton(b).isDown()) << b;
}

TEST_F(Wintel32InputTest, UnpluggedPadKeepsItsStateWithoutEdges)
{
    joysticks.plugged[3] = true;
    // Bit 11, the highest of the joystick's own buttons.
    joysticks.pads[3].dwButtons = 0x800;
    joysticks.pads[3].dwXpos = 255;
    manager->update(kStep);
    EXPECT_EQ(1, pad(3).getButton(11).hasPressedEdge());

    joysticks.plugged[3] = false;
    for (int frame = 0; frame < 3; ++frame)
    {
        // The failed poll clears the presence and the edges but leaves buttons and sticks as last
        // read. The press is therefore seen once and not again in each frame.
        manager->update(kStep);
        EXPECT_EQ(0, pad(3).isPresent());
        EXPECT_EQ(0, pad(3).getButton(11).hasPressedEdge()) << frame;
        EXPECT_EQ(1, pad(3).getButton(11).isDown());
        EXPECT_GT(pad(3).getStick(0).getX(), 0.99f);
    }
}

TEST_F(Wintel32InputTest, DisconnectedHandlerDoesNotPoll)
{
    joysticks.plugged[0] = true;
    joysticks.pads[0].dwButtons = 0x1;
    CWintel32JoystickHandler handler(0);
    CTAVInputManager::CControllerJoypad snapshot(0);
    handler.update(kStep, snapshot);
    EXPECT_EQ(1, snapshot.isPresent());
    EXPECT_EQ(1, handler.isPresent());
    EXPECT_EQ(1, snapshot.getButton(0).hasPressedEdge());

    // A disconnected handler skips the poll, so the presence stays 1, unlike after a failed poll,
    // which sets it to 0. The edge is cleared in both cases.
    handler.setConnected(0);
    size_t polls = joysticks.polled.size();
    handler.update(kStep, snapshot);
    EXPECT_EQ(polls, joysticks.polled.size());
    EXPECT_EQ(1, snapshot.isPresent());
    EXPECT_EQ(1, snapshot.getButton(0).isDown());
    EXPECT_EQ(0, snapshot.getButton(0).hasPressedEdge());
}

TEST_F(Wintel32InputTest, SnapshotMixesTheRumbleAndThePadPlaysIt)
{
    ConstantWave wave(0.5f);
    CWintel32JoystickHandler handler(1);
    CTAVInputManager::CControllerJoypad snapshot(1);
    ASSERT_NE(nullptr, handler.getRumbleDevice());
    ASSERT_NE(handler.getRumbleDevice(), snapshot.getRumbleDevice());
    // Effects are added to the snapshot's device. The handler's update mixes them there and passes
    // the result, 0.5 * 0.5 = 0.25, to its own separate device.
    snapshot.getRumbleDevice()->addEffect(&wave, 0.5f);
    handler.update(kStep, snapshot);
    EXPECT_FLOAT_EQ(0.25f, snapshot.getRumbleDevice()->getOutput());
    EXPECT_FLOAT_EQ(0.25f, handler.getRumbleDevice()->getOutput());
    EXPECT_EQ(0, handler.isPresent()); // the poll failed, the mix went on
}
