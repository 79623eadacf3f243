// A program of the engine for the end-to-end test of the picture book's
// third and fourth games: the real set-up and main loop on the book's
// 1024 x 768 screen (-game 14), with a scenario that mounts one game page as
// "/game" and starts its game, as the book does with its game pages, over a
// page scenario that the game's end returns to. "-bookgame 2 -folder 11"
// plays the musical memory game, "-bookgame 3 -folder 15" the colouring book.
//
// It reports "play" when the game's play starts, "ended" when the game goes;
// the memory game every phase ("phase <n>") and answer ("answer <n>"), the
// colouring book every region that changes colour ("filled <r> <rrggbb>").
#include "app/gamemain.h"
#include "app/worldtable.h"
#include "core/tavlib/commandline.h"
#include "core/tavlib/utils.h"
#include "filesystem/filesys.h"
#include "game/scenario.h"
#include "platform/wintel32/platformsetup.h"
#include "worlds/book/simongame.h"
#include "worlds/book/ucolouringbook.h"
#include "windows.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
void report(const char* format, tINT32 a = 0, tINT32 b = 0)
{
    std::printf(format, a, b);
    std::printf("\n");
    std::fflush(stdout);
}

void reportChange(const char* format, tINT32 value, tINT32& reported)
{
    if (value != reported)
        report(format, value);
    reported = value;
}

tINT32 packed(const tavColorRGB& colour)
{
    auto byte = [](tFLOAT32 c) { return static_cast<tINT32>(std::lround(c * 255.0f)); };
    return (byte(colour.r) << 16) | (byte(colour.g) << 8) | byte(colour.b);
}

class CStagedMemoryGame : public SimonGame
{
public:
    ~CStagedMemoryGame() override { report("ended"); }

    void updateGame(tFLOAT32 dt) override
    {
        if (!m_bPlaying)
            report("play");
        m_bPlaying = true;
        SimonGame::updateGame(dt);
        reportChange("phase %d", getPlayState(), m_iPhase);
        reportChange("answer %d", getAnswerPosition(), m_iAnswer);
    }

private:
    bool m_bPlaying = false;
    tINT32 m_iPhase = 0;
    tINT32 m_iAnswer = 0;
};

class CStagedColouringBook : public Reward_World_ColouringBook
{
public:
    CStagedColouringBook() : Reward_World_ColouringBook(3) {}
    ~CStagedColouringBook() override { report("ended"); }

    void updateGame(tFLOAT32 dt) override
    {
        if (!m_bPlaying)
        {
            report("play");
            m_Colours.assign(getRegionCount(), packed(tavColorRGB::White));
        }
        m_bPlaying = true;
        Reward_World_ColouringBook::updateGame(dt);
        for (tINT32 r = 0; r < getRegionCount(); ++r)
        {
            const tINT32 colour = packed(getRegionColour(r));
            if (colour != m_Colours[r])
            {
                std::printf("filled %d %06x\n", r, colour);
                std::fflush(stdout);
            }
            m_Colours[r] = colour;
        }
    }

private:
    bool m_bPlaying = false;
    std::vector<tINT32> m_Colours;
};

// Mounts the page and makes its game; the game's end pops this scenario,
// whose change deletes the game.
class CGamePageScenario : public CTAVGameScenario
{
public:
    explicit CGamePageScenario(const std::string& folder) : m_Folder(folder) {}

    tINT32 enter(tINT32 game) override
    {
        CTAVFileSystem* files = CTAVFileSystem::get();
        files->umount("/game");
        files->mountDevice(m_Folder, "/game", false);
        if (game == 2)
            tavJoinWorldToEngines(new CStagedMemoryGame());
        else
            tavJoinWorldToEngines(new CStagedColouringBook());
        return 1;
    }

private:
    std::string m_Folder;
};

// The page below the game: it starts the game once; the game's end returns
// to it.
class CPageScenario : public CTAVGameScenario
{
public:
    CPageScenario(CTAVGameScenario* game, tINT32 index) : m_pGame(game), m_iIndex(index) {}

    tINT32 enter(tINT32 argument) override
    {
        if (!m_bStarted)
            CTAVScenarioManager::get()->pushScenario(m_pGame, m_iIndex);
        m_bStarted = true;
        return 1;
    }

private:
    CTAVGameScenario* m_pGame;
    tINT32 m_iIndex;
    bool m_bStarted = false;
};

tINT32 option(const CTAVCommandLine& commandLine, const char* name, tINT32 otherwise)
{
    std::string value;
    return commandLine.get(value, name) ? std::atoi(value.c_str()) : otherwise;
}
} // namespace

int main(int argc, char** argv)
{
    CTAVCommandLine commandLine("unknown.exe", tavCommandLineText(argc, argv).c_str(), ' ');
    initialisePlatform();
    selectWorld(&commandLine);
    initialiseGame();
    std::string folder;
    tavSprintf(folder, "book/%d", option(commandLine, "folder", 11));
    // Kept for the whole run; the scenario stack refers to them until the end.
    static CGamePageScenario* game = new CGamePageScenario(folder);
    static CPageScenario* page = new CPageScenario(game, option(commandLine, "bookgame", 2));
    CTAVScenarioManager::get()->pushScenario(page, 0);
    return enterMainLoop();
}
