/*
 * Creates the Windows input manager once, installing it through the base class before init runs,
 * and supplies a joystick handler for each pad index it is asked for.
 */
#include "drivers/wintel32/input/wintel32inputmanager.h"

#include "core/tavlib/singleton.h"
#include "drivers/wintel32/input/wintel32joystick.h"

CTAVInputManager* CWintel32InputManager::create()
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CWintel32InputManager");
        return s_pInstance;
    }
    CWintel32InputManager* manager = new CWintel32InputManager();
    CTAVInputManager::create(manager);
    manager->init();
    return manager;
}

CTAVInputManager::CControllerJoypad* CWintel32InputManager::createJoypad(tUINT32 index)
{
    return new CWintel32JoystickHandler(index);
}
