// The world chosen by number: its screen size, the scenarios made at set-up
// and the basic scenario that builds the world when it is entered.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"
#include "app/frontendmenus.h"
#include "app/templatescenario.h"
#include "game/scenario.h"

// The selected world; 16 until the command line says otherwise.
extern tINT32 WorldIndex;

// Builds the world of the number it is entered with and owns it.
class CBasicScenario : public CTAVGameScenario
{
public:
    tINT32 enter(tINT32 world) override;
};


CBasicScenario* getBasicScenario();
CTemplateScenario* getTemplateScenario();
CMenuSystemScenario* getMenuSystemScenario();

// {0, width, 0, height} of the selected world's screen; portrait 320 x 480
// for a number without a row.
void getScreenSizeForWorld(tavRect& screen);
void createTemplateScenarios();
// Deletes the basic scenario, and with it its world.
void deleteBasicScenario();
// Makes the basic scenario the top one, entered with the number.
void requestWorld(tINT32 world);
