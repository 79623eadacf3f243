// Scenarios and worlds that record what happens to them, for the scenario
// and frame tests.
#pragma once

#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "game/scenario.h"

#include <functional>
#include <string>
#include <vector>

// Every recorded event, in order.
std::vector<std::string>& scenarioEvents();

// A game object that records its updates and its deletion.
class CRecordingWorld : public CGameObject
{
public:
    explicit CRecordingWorld(const std::string& name);
    ~CRecordingWorld() override;
    void update(tFLOAT32 dt) override;

    std::string m_Name;
    std::vector<tFLOAT32> m_Steps;
};

// Enter builds a world registered with the game engine, owned by the
// scenario; an optional action runs inside enter or exit.
class CRecordingScenario : public CTAVGameScenario
{
public:
    explicit CRecordingScenario(const std::string& name);

    tINT32 enter(tINT32 argument) override;
    tINT32 exit() override;

    CRecordingWorld* world() const { return static_cast<CRecordingWorld*>(m_pOwnedObject); }

    std::string m_Name;
    std::function<void()> m_OnEnter;
    std::function<void()> m_OnExit;
};

// Destroys the singletons the scenario tests touch.
void destroyScenarioSingletons();
