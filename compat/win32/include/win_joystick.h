// Joystick positions (the multimedia joyGetPosEx call). Positions are on a
// 0..255 scale centred at 128; the point of view is in hundredths of a
// degree. Polls are answered by the Linux joystick devices (/dev/input/jsN,
// or jsN in the folder that TAV_JOYSTICK_DIR names), or by a source that a
// test installs in their place.
#pragma once

#include "win_types.h"

#define JOYERR_NOERROR 0
#define JOYERR_PARMS 165
#define JOYERR_UNPLUGGED 167

#define JOYSTICKID1 0
#define JOYSTICKID2 1

#define JOY_POVCENTERED 0xFFFF
#define JOY_POVFORWARD 0
#define JOY_POVRIGHT 9000
#define JOY_POVBACKWARD 18000
#define JOY_POVLEFT 27000

// Joystick ids that a poll accepts.
#define JOY_MAX_DEVICES 16

typedef struct joyinfoex_tag
{
    DWORD dwSize;
    DWORD dwFlags;
    DWORD dwXpos;
    DWORD dwYpos;
    DWORD dwZpos;
    DWORD dwRpos;
    DWORD dwUpos;
    DWORD dwVpos;
    DWORD dwButtons;
    DWORD dwButtonNumber;
    DWORD dwPOV;
    DWORD dwReserved1;
    DWORD dwReserved2;
} JOYINFOEX, *LPJOYINFOEX;

// Fills every position field of the record; dwSize must be sizeof(JOYINFOEX).
MMRESULT joyGetPosEx(UINT joystickId, LPJOYINFOEX info);

// A replacement for the devices: it answers each poll with JOYERR_NOERROR and
// the positions, or with an error for a joystick that is not there.
class CJoystickSource
{
public:
    virtual ~CJoystickSource() {}
    virtual MMRESULT poll(UINT joystickId, JOYINFOEX& info) = 0;
};

// Installs a source (not owned); null returns the polls to the devices.
void joySetSource(CJoystickSource* source);
