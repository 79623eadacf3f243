/*
 * Checks the Windows joystick call joyGetPosEx() as provided for Linux. The call validates the
 * record and the id first and then asks a source for the positions. joySetSource() installs a test
 * source, and a null pointer brings back the one that reads joystick device nodes. That choice is
 * shared by the whole process, so it is reset after each test. The last test feeds real js_event
 * records through a pipe and reads the converted values back.
 */
#include "tests/support/tempfolder.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/joystick.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Answers joystick 2 only, with fixed positions.
class OnePadSource : public CJoystickSource
{
public:
    MMRESULT poll(UINT joystickId, JOYINFOEX& info) override
    {
        // Counted before the id is looked at, so a poll for an absent joystick shows up too.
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
    // The sources are local variables of the tests, so the shared pointer must be cleared before a
    // later test can poll through it.
    void TearDown() override { joySetSource(nullptr); }

    static JOYINFOEX record()
    {
        JOYINFOEX info = {};
        info.dwSize = sizeof(JOYINFOEX);
        // The last test checks that these flags come back unchanged.
        info.dwFlags = 0xFFFFF;
        return info;
    }
};
} // namespace

TEST_F(JoystickTest, RecordHasTheWindowsSize)
{
    // Thirteen fields of four bytes. A DWORD that followed the 8-byte long of 64-bit Linux would
    // double this.
    EXPECT_EQ(52u, sizeof(JOYINFOEX));
}

TEST_F(JoystickTest, BadRecordOrIdIsRefusedBeforeAnyPoll)
{
    OnePadSource source;
    joySetSource(&source);
    JOYINFOEX info = record();
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_PARMS), joyGetPosEx(JOY_MAX_DEVICES, &info));
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_PARMS), joyGetPosEx(2, nullptr));
    // Any size other than that of the record is refused; 40 stands for a shorter one.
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
    // Both calls reached the source, including the one answered with "unplugged".
    EXPECT_EQ(2, source.polls);
}

TEST_F(JoystickTest, WithoutSourceAMissingDeviceIsUnplugged)
{
    joySetSource(nullptr);
    for (UINT id = 0; id < JOY_MAX_DEVICES; ++id)
    {
        char path[32];
        snprintf(path, sizeof(path), "/dev/input/js%u", id);
        // The machine running the tests may have a real joystick, so an id whose node exists is
        // left out.
        if (access(path, F_OK) == 0)
            continue;
        JOYINFOEX info = record();
        EXPECT_EQ(static_cast<MMRESULT>(JOYERR_UNPLUGGED), joyGetPosEx(id, &info)) << id;
    }
}

namespace
{
void sendEvent(int fd, __u8 type, __u8 number, __s16 value)
{
    // Zeroing also clears the time stamp, which these tests do not use.
    js_event event = {};
    event.type = type;
    event.number = number;
    event.value = value;
    ASSERT_EQ(static_cast<ssize_t>(sizeof(event)), write(fd, &event, sizeof(event)));
}
} // namespace

// A FIFO stands in for /dev/input/js3: the events a joystick device sends
// become positions on the 0..255 scale, buttons and the point of view.
TEST_F(JoystickTest, DeviceEventsBecomePositions)
{
    CTempFolder folder("tav_joystick");
    ASSERT_FALSE(folder.path().empty());
    std::string node = folder.host("js3");
    ASSERT_EQ(0, mkfifo(node.c_str(), 0600));
    // Opening for both reading and writing succeeds at once on Linux although nobody else has the
    // pipe open. It also keeps a writer present, so the reader does not meet the end of the file
    // until close() below.
    int device = open(node.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(device, 0);
    setenv("TAV_JOYSTICK_DIR", folder.path().c_str(), 1);
    joySetSource(nullptr);

    JOYINFOEX info = record();
    ASSERT_EQ(static_cast<MMRESULT>(JOYERR_NOERROR), joyGetPosEx(3, &info));
    // Before any event has arrived the axes rest in the middle, 128.
    EXPECT_EQ(128u, info.dwXpos);
    EXPECT_EQ(128u, info.dwVpos);
    EXPECT_EQ(0u, info.dwButtons);
    EXPECT_EQ(static_cast<DWORD>(JOY_POVCENTERED), info.dwPOV);
    EXPECT_EQ(52u, info.dwSize);
    EXPECT_EQ(0xFFFFFu, info.dwFlags);

    // An event with the INIT bit, which a driver sends to report the starting state, counts like
    // any other.
    sendEvent(device, JS_EVENT_AXIS | JS_EVENT_INIT, 0, 32767);
    sendEvent(device, JS_EVENT_AXIS, 1, -32768);
    // The scale is (value + 32768) / 256, so 256 gives 129, -256 gives 127 and the two ends give 0
    // and 255.
    sendEvent(device, JS_EVENT_AXIS, 2, 256);
    sendEvent(device, JS_EVENT_AXIS, 3, -256);
    sendEvent(device, JS_EVENT_AXIS, 4, 32767);
    sendEvent(device, JS_EVENT_AXIS, 5, -32767);
    sendEvent(device, JS_EVENT_BUTTON | JS_EVENT_INIT, 0, 1);
    sendEvent(device, JS_EVENT_BUTTON, 31, 1);
    // The record has 32 button bits, so button 31 is the last that fits and button 40 must leave
    // no trace.
    sendEvent(device, JS_EVENT_BUTTON, 40, 1);
    sendEvent(device, JS_EVENT_AXIS, ABS_HAT0X, 32767);
    sendEvent(device, JS_EVENT_AXIS, ABS_HAT0Y, 0);
    ASSERT_EQ(static_cast<MMRESULT>(JOYERR_NOERROR), joyGetPosEx(3, &info));
    EXPECT_EQ(255u, info.dwXpos);
    EXPECT_EQ(0u, info.dwYpos);
    EXPECT_EQ(129u, info.dwZpos);
    EXPECT_EQ(127u, info.dwUpos); // the second horizontal axis
    EXPECT_EQ(255u, info.dwVpos);
    EXPECT_EQ(0u, info.dwRpos);
    EXPECT_EQ(0x80000001u, info.dwButtons);
    EXPECT_EQ(static_cast<DWORD>(JOY_POVRIGHT), info.dwPOV);

    // Only changes arrive; the rest is kept.
    sendEvent(device, JS_EVENT_BUTTON, 0, 0);
    // The sign alone matters for the hat, so -1 counts as fully left. Left and down together give
    // 225 degrees clockwise from up, stored in hundredths as 22500.
    sendEvent(device, JS_EVENT_AXIS, ABS_HAT0X, -1);
    sendEvent(device, JS_EVENT_AXIS, ABS_HAT0Y, 1);
    ASSERT_EQ(static_cast<MMRESULT>(JOYERR_NOERROR), joyGetPosEx(3, &info));
    EXPECT_EQ(0x80000000u, info.dwButtons);
    EXPECT_EQ(22500u, info.dwPOV);
    EXPECT_EQ(255u, info.dwXpos);

    // Closing the only writer ends the pipe, which the next poll reports as an unplugged joystick.
    close(device);
    EXPECT_EQ(static_cast<MMRESULT>(JOYERR_UNPLUGGED), joyGetPosEx(3, &info));
    // Later tests in this process must look in the usual device folder again.
    unsetenv("TAV_JOYSTICK_DIR");
}
