// The template's demonstration scenario: a red screen with the GUI over it.
// Nothing in the game requests it.
#pragma once

#include "core/gamecode/gameobject.h"
#include "game/scenario.h"

class CTemplateWorld : public CGameObject
{
public:
    void draw() override;
};

class CTemplateScenario : public CTAVGameScenario
{
public:
    tINT32 enter(tINT32 argument) override;
};
