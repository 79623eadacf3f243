// A program of the engine for the shooter's end-to-end test: the real set-up
// and main loop with world 16, whose game can stage one scene. In play, H
// parks the first attacker at (300, 200), where a click at (300, 216) catches
// it at the blast's edge. It reports on standard output when play starts and
// every change of the score.
#include "app/gamemain.h"
#include "app/worldtable.h"
#include "core/tavlib/commandline.h"
#include "input/inputmanager.h"
#include "platform/wintel32/platformsetup.h"
#include "worlds/book/asteroids.h"
#include "windows.h"

#include <cstdio>
#include <string>

namespace
{
const tINT32 kWorld = 16;

void report(const char* format, tINT32 value)
{
    std::printf(format, value);
    std::fflush(stdout);
}

class CStagedAsteroids : public AsteroidsGame
{
public:
    void updateGame(tFLOAT32 dt) override
    {
        AsteroidsGame::updateGame(dt);
        GameState* state = getGameState();
        if (!state)
            return;
        bool playing = state->getStateFunction() == asteroidsPlayState;
        if (playing && !m_bPlaying)
            report("play %d\n", state->m_iWave);
        m_bPlaying = playing;
        if (playing && CTAVInputManager::get()->wasKeyPressed('H'))
            park(state->m_pAttackers[0]);
        if (state->m_iScore != m_iReported)
        {
            m_iReported = state->m_iScore;
            report("score %d\n", m_iReported);
        }
    }

private:
    static void park(Attacker* attacker)
    {
        attacker->setState(Attacker::eAttacking, 0.0f);
        attacker->m_Start.x = attacker->m_End.x = 300.0f;
        attacker->m_Start.y = attacker->m_End.y = 200.0f;
        attacker->m_fProgress = 0.0f;
        attacker->m_fSpeed = 0.0f;
        report("parked %d\n", 0);
    }

    bool m_bPlaying = false;
    tINT32 m_iReported = 0;
};

} // namespace

int main(int argc, char** argv)
{
    CTAVCommandLine commandLine("unknown.exe", tavCommandLineText(argc, argv).c_str(), ' ');
    initialisePlatform();
    tavReplaceWorldMaker(kWorld, []() -> CGameObject* { return new CStagedAsteroids(); });
    return gameMain(&commandLine);
}
