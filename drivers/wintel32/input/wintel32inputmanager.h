// The Windows input singleton: the base manager with four joypads that poll
// the multimedia joystick interface.
#pragma once

#include "input/inputmanager.h"

class CWintel32InputManager : public CTAVInputManager
{
public:
    // Makes, installs and initialises the manager unless one exists.
    static CTAVInputManager* create();

    tINT32 getInputDriverId() override { return 2; }
    tUINT32 getPadCount() override { return 4; }
    CControllerJoypad* createJoypad(tUINT32 index) override;
};
