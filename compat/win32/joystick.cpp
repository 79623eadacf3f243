/*
 * Answers joystick polls from Linux joystick device nodes. joyGetPosEx checks its arguments, then
 * asks the source set by joySetSource or, with none set, the device slot with that id. A slot
 * opens its node on the first poll, takes in the waiting events, which update the remembered
 * positions, and copies those positions out. When reading fails, the slot closes and a later poll
 * tries to open the node again.
 */
#include "windows.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <linux/joystick.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
CJoystickSource* g_pSource = nullptr;

const DWORD kCentre = 128;
// Names another folder of device nodes in place of /dev/input (for tests).
const char* const kDeviceFolderVariable = "TAV_JOYSTICK_DIR";

// One opened /dev/input/jsN: the device reports changes only, so the last
// positions are kept between polls.
struct JoystickDevice
{
    // -1 marks a closed slot; pollDevice then tries to open the node.
    int fd = -1;
    // Maps the driver's axis number to an ABS_ code, because axis order differs between devices.
    __u8 axisCodes[ABS_CNT];
    JOYINFOEX positions;
    // The two hat axes arrive as separate events, so both are remembered to work out one combined
    // direction.
    int hatX = 0;
    int hatY = 0;
};

JoystickDevice g_Devices[JOY_MAX_DEVICES];

void centre(JOYINFOEX& info)
{
    info.dwXpos = info.dwYpos = info.dwZpos = kCentre;
    info.dwRpos = info.dwUpos = info.dwVpos = kCentre;
    info.dwButtons = 0;
    info.dwButtonNumber = 0;
    info.dwPOV = JOY_POVCENTERED;
}

// -32768..32767 onto 0..255, 0 onto the centre 128.
DWORD toPosition(__s16 value)
{
    // For example 16384 gives 49152 >> 8 = 192. The shift by 8 keeps the top byte of the offset
    // value.
    return static_cast<DWORD>((static_cast<int>(value) + 32768) >> 8);
}

// Both arguments must be -1, 0 or 1, as sign() returns them, since they index the table directly.
// Right and up, x = 1 and y = -1, reads kPov[0][2] = 4500, in hundredths of a degree.
DWORD hatToPov(int x, int y)
{
    static const DWORD kPov[3][3] = {
        // x = -1, 0, 1
        {31500, JOY_POVFORWARD, 4500},      // y = -1 (up)
        {JOY_POVLEFT, JOY_POVCENTERED, JOY_POVRIGHT}, // y = 0
        {22500, JOY_POVBACKWARD, 13500},    // y = 1 (down)
    };
    return kPov[y + 1][x + 1];
}

int sign(__s16 value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

void applyAxis(JoystickDevice& device, __u8 axis, __s16 value)
{
    JOYINFOEX& p = device.positions;
    // The choice goes by the mapped code, not the axis number. With the default map, axis 3 counts
    // as ABS_RX and moves dwUpos; codes without a case are ignored.
    switch (device.axisCodes[axis])
    {
    case ABS_X: p.dwXpos = toPosition(value); break;
    case ABS_Y: p.dwYpos = toPosition(value); break;
    case ABS_Z: p.dwZpos = toPosition(value); break;
    case ABS_RZ: p.dwRpos = toPosition(value); break;
    case ABS_RX: p.dwUpos = toPosition(value); break;
    case ABS_RY: p.dwVpos = toPosition(value); break;
    case ABS_HAT0X: device.hatX = sign(value); p.dwPOV = hatToPov(device.hatX, device.hatY); break;
    case ABS_HAT0Y: device.hatY = sign(value); p.dwPOV = hatToPov(device.hatX, device.hatY); break;
    default: break;
    }
}

void applyButton(JoystickDevice& device, __u8 button, __s16 value)
{
    // dwButtons has 32 bits, and a shift by 32 or more would be undefined. Button 5 sets bit 0x20.
    if (button >= 32)
        return;
    DWORD bit = 1u << button;
    if (value)
        device.positions.dwButtons |= bit;
    else
        device.positions.dwButtons &= ~bit;
}

void closeDevice(JoystickDevice& device)
{
    close(device.fd);
    device.fd = -1;
}

bool openDevice(UINT id, JoystickDevice& device)
{
    const char* folder = getenv(kDeviceFolderVariable);
    if (!folder || !*folder)
        folder = "/dev/input";
    char path[4096];
    snprintf(path, sizeof(path), "%s/js%u", folder, id);
    device.fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (device.fd < 0)
        return false;
    // Without the driver's axis map, axes are taken in their usual order.
    for (int i = 0; i < ABS_CNT; ++i)
        device.axisCodes[i] = static_cast<__u8>(i);
    // The result is not checked: on failure the one-to-one map filled in above stays in use.
    ioctl(device.fd, JSIOCGAXMAP, device.axisCodes);
    centre(device.positions);
    device.hatX = device.hatY = 0;
    return true;
}

// Reads every event waiting; false when the device has gone.
bool readEvents(JoystickDevice& device)
{
    js_event event;
    for (;;)
    {
        ssize_t got = read(device.fd, &event, sizeof(event));
        if (got == static_cast<ssize_t>(sizeof(event)))
        {
            // After an open the driver first reports the current state in events marked
            // JS_EVENT_INIT. Removing the mark lets them set the starting positions like ordinary
            // changes.
            __u8 type = event.type & static_cast<__u8>(~JS_EVENT_INIT);
            if (type == JS_EVENT_AXIS && event.number < ABS_CNT)
                applyAxis(device, event.number, event.value);
            else if (type == JS_EVENT_BUTTON)
                applyButton(device, event.number, event.value);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        // EAGAIN means the queue is empty, the normal end of a poll. End of file, a short read or
        // another error counts as the device being gone.
        return got < 0 && errno == EAGAIN;
    }
}

MMRESULT pollDevice(UINT id, JOYINFOEX& info)
{
    JoystickDevice& device = g_Devices[id];
    if (device.fd < 0 && !openDevice(id, device))
        return JOYERR_UNPLUGGED;
    if (!readEvents(device))
    {
        closeDevice(device);
        return JOYERR_UNPLUGGED;
    }
    // The stored positions do not carry the caller's dwSize and dwFlags, so both are saved across
    // the whole-struct copy.
    DWORD size = info.dwSize;
    DWORD flags = info.dwFlags;
    info = device.positions;
    info.dwSize = size;
    info.dwFlags = flags;
    return JOYERR_NOERROR;
}
} // namespace

MMRESULT joyGetPosEx(UINT joystickId, LPJOYINFOEX info)
{
    if (!info || info->dwSize != sizeof(JOYINFOEX) || joystickId >= JOY_MAX_DEVICES)
        return JOYERR_PARMS;
    if (g_pSource)
        return g_pSource->poll(joystickId, *info);
    return pollDevice(joystickId, *info);
}

void joySetSource(CJoystickSource* source)
{
    // The source is not owned and must outlive its use; null returns polling to the device nodes.
    g_pSource = source;
}
