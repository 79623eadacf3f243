// Shared fixtures of the micro-game tests: the GUI's singletons, a file
// system with a private host folder mounted writable as "/game", a plain
// audio engine that notes every sample name looked up, and a scenario stack
// of two, so that a pop can be asked for.
#pragma once

#include "game/scenario.h"
#include "tests/support/logcapture.h"
// The audio engine that notes the names played, shared with the world tests.
#include "tests/support/worldfixture.h"

#include <string>

// The PNG parser, made once for the process; every image loader takes it.
void usePNGParser();

class MicroGameTest : public LogCaptureTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Mounts the generated game page "assets/<folder>" as "/game" in place
    // of the private host folder.
    static void mountGeneratedPage(const std::string& folder);
    // Runs the scenario manager until its request is applied.
    static void settleScenarios();
    // One frame's left-button edge as the main game mode leaves it.
    static void setLeftButton(bool pressed, bool held);
    CNamesAudioEngine* audio() const { return m_pAudio; }

    std::string m_Host;
    CNamesAudioEngine* m_pAudio = nullptr;
    CTAVGameScenario m_Below;
    CTAVGameScenario m_Top;
};
