// The fixture of the book's game-page tests: the world-test engines on the
// book's 1024 x 768 screen, a scenario stack of two (the page below, the
// game's scenario on top, so that a game can end itself), and a generated
// game page mounted as "/game" as the book mounts it.
#pragma once

#include "game/scenario.h"
#include "tests/support/worldfixture.h"

#include <memory>
#include <string>

class CGameObject;

class BookPageTest : public WorldTest
{
protected:
    BookPageTest() : WorldTest(14) {}

    void SetUp() override;
    void TearDown() override;

    // "/game" = the generated folder "book/<number>".
    void mountPage(tINT32 number);
    // "/game" = a fresh writable folder below the working folder, and
    // "/page" = the generated page, for designs a test writes itself.
    std::string mountOwnPage(tINT32 number);
    // Joins the game to the engines and runs its first frame, in which it
    // loads; the scenario change that ends it deletes it.
    void start(CGameObject* game);
    // A click that leaves the help screen.
    void leaveHelp() { click(1000, 10); }
    // Frames of dt until the condition holds or the seconds have run out.
    template <typename Condition> bool runUntil(Condition condition, tFLOAT32 seconds, tFLOAT32 dt = 0.01f)
    {
        for (tFLOAT32 t = 0.0f; t < seconds; t += dt)
        {
            if (condition())
                return true;
            frame(dt);
        }
        return condition();
    }
    // Whether the game's scenario has been popped.
    bool gameEnded() const;

private:
    // Gone before the engines, whose lists their tear-down empties.
    std::unique_ptr<CTAVGameScenario> m_pPage;
    std::unique_ptr<CTAVGameScenario> m_pGame;
};
