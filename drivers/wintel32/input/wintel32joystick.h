// One joypad of the Windows input manager: polls its joystick once a frame
// and writes the positions and buttons straight into the pad's snapshot.
#pragma once

#include "input/inputmanager.h"

class CWintel32JoystickHandler : public CTAVInputManager::CControllerJoypad
{
public:
    explicit CWintel32JoystickHandler(tUINT32 padIndex);

    void update(tFLOAT32 frameTime, CControllerJoypad& snapshot) override;

private:
    tUINT32 m_uPadIndex;
};
