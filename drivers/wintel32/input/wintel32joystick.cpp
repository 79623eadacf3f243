#include "drivers/wintel32/input/wintel32joystick.h"

#include "input/rumble.h"

#include "windows.h"

namespace
{
// Ask for every position field.
const DWORD kPollAllFields = 0xFFFFF;
const tUINT32 kPolledButtons = 12;
const tFLOAT32 kPositionCentre = 128.0f;
const tFLOAT32 kPositionScale = 0.0078125f;

// The four point-of-view directions as buttons 12-15, each with its range
// of hundredths of a degree (bounds inclusive).
struct PovButton
{
    tUINT32 button;
    DWORD low;
    DWORD high;
};

const PovButton kPovButtons[] = {
    {12, 0, 49}, {12, 35951, 35999}, {13, 17951, 18049}, {14, 26951, 27049}, {15, 8951, 9049},
};

tFLOAT32 toStick(DWORD position)
{
    return (static_cast<tFLOAT32>(position) - kPositionCentre) * kPositionScale;
}

// 0 when no direction is down (centred or between directions).
tUINT32 povButtonDown(DWORD pov)
{
    for (const PovButton& range : kPovButtons)
    {
        if (pov >= range.low && pov <= range.high)
            return range.button;
    }
    return 0;
}

void follow(CTAVInputManager::CControlButton& button, bool down)
{
    if (down)
        button.press();
    else
        button.release();
}
} // namespace

CWintel32JoystickHandler::CWintel32JoystickHandler(tUINT32 padIndex) : m_uPadIndex(padIndex)
{
    setPresent(0);
    setRumbleDevice(new CTAVRumbleDevice());
}

void CWintel32JoystickHandler::update(tFLOAT32 frameTime, CControllerJoypad& snapshot)
{
    // Edges come from consecutive polls; a frame without a good poll has none.
    snapshot.clearButtonEdges();
    if (!isConnected())
        return;

    // The snapshot's device mixes the effects, this pad's device plays them.
    CTAVRumbleDevice* mixer = snapshot.getRumbleDevice();
    mixer->update(frameTime);
    snapshot.setPresent(0);
    getRumbleDevice()->setOutput(mixer->getOutput());

    JOYINFOEX info = {};
    info.dwSize = sizeof(JOYINFOEX);
    info.dwFlags = kPollAllFields;
    if (joyGetPosEx(m_uPadIndex, &info) == JOYERR_NOERROR)
    {
        snapshot.setPresent(1);
        for (tUINT32 i = 0; i < 2; ++i)
        {
            snapshot.getStick(i).setRangeUniform(1.0f);
            snapshot.getStick(i).setDeadZone(0.01f);
        }
        snapshot.getStick(0).setValue(toStick(info.dwXpos), toStick(info.dwYpos));
        snapshot.getStick(1).setValue(toStick(info.dwUpos), toStick(info.dwVpos));
        for (tUINT32 i = 0; i < kPolledButtons; ++i)
            follow(snapshot.getButton(i), (info.dwButtons >> i) & 1u);
        tUINT32 povDown = povButtonDown(info.dwPOV);
        for (tUINT32 button = 12; button <= 15; ++button)
            follow(snapshot.getButton(button), button == povDown);
    }
    setPresent(snapshot.isPresent());
}
