#include "windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace
{
// Answers joystick 2 only, with fixed positions.
class OnePadSource : public CJoystickSource
{
public:
    MMRESULT poll(UINT joystickId, JOYINFOEX& info) override
    {
        ++polls;
        if (joystickId != 2)
            return JOYERR_UNPLUGGED;
        info.dwXpos = 255;
        info.dwYpos = 0;
        info.dwButtons = 5;
        info.dwPOV = JOY_POVRIGHT;
        return JOYERR_NOERROR;
    }
    int polls = 0;
};

class JoystickTest : public ::testing::Test
{
protected:
    void TearDown() override { joySetSource(nullptr); }

    static JOYINFOEX record()
    {
        JOYINFOEX info = {};
        info.dwSize = sizeof(JOYINFOEX);
        info.dwFlags = 0xFFFFF;
        return info;
    }
};
} // namespace

TEST_F(JoystickTest, RecordHasTheWindowsSize)
{
    EXPECT_EQ(52u, sizeof(JOYINFOEX));
}

TEST_F(JoystickTest, BadRecordOrIdIsRefusedBeforeAnyPoll)
{
    OnePadSource source;
    joySetSource(&source);
    JOYINFOEX info = record();
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_PARMS), joyGetPosEx(JOY_MAX_DEVICES, &info));
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_PARMS), joyGetPosEx(2, nullptr));
    info.dwSize = 40;
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_PARMS), joyGetPosEx(2, &info));
    EXPECT_EQ(0, source.polls);
}

TEST_F(JoystickTest, InjectedSourceAnswersPolls)
{
    OnePadSource source;
    joySetSource(&source);
    JOYINFOEX info = record();
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_UNPLUGGED), joyGetPosEx(JOYSTICKID1, &info));
    ASSERT_EQ(static_cast<MMRESULT>(JOYERR_NOERROR), joyGetPosEx(2, &info));
    EXPECT_EQ(255u, info.dwXpos);
    EXPECT_EQ(0u, info.dwYpos);
    EXPECT_EQ(5u, info.dwButtons);
    EXPECT_EQ(static_cast<DWORD>(JOY_POVRIGHT), info.dwPOV);
    EXPECT_EQ(2, source.polls);
}

TEST_F(JoystickTest, WithoutSourceAMissingDeviceIsUnplugged)
{
    joySetSource(nullptr);
    for (UINT id = 0; id < JOY_MAX_DEVICES; ++id)
    {
        char path[32];
        snprintf(path, sizeof(path), "/dev/input/js%u", id);
        if (access(path, F_OK) == 0)
            continue;
        JOYINFOEX info = record();
        EXPECT_EQ(static_cast<MMRESULT>(JOYERR_UNPLUGGED), joyGetPosEx(id, &info)) << id;
    }
}
