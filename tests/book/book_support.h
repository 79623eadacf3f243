// Shared fixtures of the micro-game tests: the world fixture for the
// shooter's screen with a private writable "/game", and a scenario stack of
// two, so that a pop can be asked for.
#pragma once

#include "game/scenario.h"
#include "tests/support/worldfixture.h"

#include <string>

// The PNG parser, made once for the process; every image loader takes it.
void usePNGParser();

class MicroGameTest : public WorldTest
{
protected:
    MicroGameTest() : WorldTest(16) {}
    bool ownWorldFolders() const override { return true; }
    void SetUp() override;
    void TearDown() override;

    // Mounts the generated game page "assets/<folder>" as "/game" in place
    // of the private host folder.
    static void mountGeneratedPage(const std::string& folder);
    // Runs the scenario manager until its request is applied.
    static void settleScenarios();
    // One frame's left-button edge as the main game mode leaves it.
    static void setLeftButton(bool pressed, bool held);
    // The private "/game", writable.
    std::string gameFolder() const { return workingFolder() + "/game"; }

    CTAVGameScenario m_Below;
    CTAVGameScenario m_Top;
};
