// A program of the engine for the picture book games' end-to-end test: the
// real set-up and main loop on the book's 1024 x 768 screen (-game 14), with
// a scenario that mounts one game page as "/game" and starts its game, as
// the book does with its game pages, over a page scenario that a game's end
// returns to. "-bookgame 0 -folder 3" plays animal sorting from "book/3",
// "-bookgame 1 -folder 7" the jigsaw from "book/7", "-bookgame 2 -folder 11"
// the musical memory game, "-bookgame 3 -folder 15" the colouring book.
//
// Animal sorting: in play, H holds the walking animals where they are and
// parks the first at (330, 150), where a person can pick it up. It reports
// "play", "parked <kind>", and every change of "score" and "lives".
// Jigsaw: it reports "play", every piece's tray place "piece <n> <x> <y>",
// and every change of "dragged <n>" and of a cell "cell <c> <n>" (n -1 when
// nothing is).
// Memory game: it reports "play", every phase ("phase <n>") and answer
// ("answer <n>"). Colouring book: "play" and every region that changes colour
// ("filled <r> <rrggbb>"). Both report "ended" when the game goes.
#include "app/gamemain.h"
#include "app/worldtable.h"
#include "core/tavlib/commandline.h"
#include "core/tavlib/utils.h"
#include "filesystem/filesys.h"
#include "game/scenario.h"
#include "input/inputmanager.h"
#include "platform/wintel32/platformsetup.h"
#include "worlds/book/animalsorting.h"
#include "worlds/book/jigsaw.h"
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
const tINT32 kParkX = 330, kParkY = 150;

void report(const char* text)
{
    std::printf("%s\n", text);
    std::fflush(stdout);
}

void reportNumber(const char* name, tINT32 value)
{
    std::printf("%s %d\n", name, value);
    std::fflush(stdout);
}

void reportChange(const char* name, tINT32 value, tINT32& reported)
{
    if (value != reported)
        reportNumber(name, value);
    reported = value;
}

// A walk from the point to the point never arrives while it is renewed
// every frame.
void hold(Animal* animal, tINT32 x, tINT32 y)
{
    animal->setPosition(x, y);
    animal->moveTo(x, y);
}

class CStagedAnimalSorting : public Game_World_AnimalSorting
{
public:
    void update(tFLOAT32 dt) override
    {
        Game_World_AnimalSorting::update(dt);
        const bool playing = getState() == eStatePlaying;
        if (playing && !m_bPlaying)
            report("play");
        m_bPlaying = playing;
        if (playing && !m_bHolding && CTAVInputManager::get()->wasKeyPressed('H'))
            park();
        if (m_bHolding)
            holdWalkers();
        const tINT32 carried = getCarried() ? getCarried()->getKind() : -1;
        reportChange("carried", carried, m_iCarried);
        reportChange("score", getScore(), m_iScore);
        reportChange("lives", getLives(), m_iLives);
    }

private:
    void park()
    {
        for (tINT32 i = 0; i < kAnimals; ++i)
            if (getAnimal(i)->getState() == Animal::eWalk)
            {
                m_pParked = getAnimal(i);
                m_bHolding = true;
                holdWalkers();
                reportNumber("parked", m_pParked->getKind());
                return;
            }
    }

    void holdWalkers()
    {
        for (tINT32 i = 0; i < kAnimals; ++i)
        {
            Animal* animal = getAnimal(i);
            if (animal->getState() != Animal::eWalk)
                continue;
            if (animal == m_pParked)
                hold(animal, kParkX, kParkY);
            else
                hold(animal, static_cast<tINT32>(animal->getPosition().x), static_cast<tINT32>(animal->getPosition().y));
        }
    }

    bool m_bPlaying = false;
    bool m_bHolding = false;
    Animal* m_pParked = nullptr;
    tINT32 m_iCarried = -1;
    tINT32 m_iScore = 0;
    tINT32 m_iLives = 0;
};

class CStagedJigsaw : public JigsawGame
{
public:
    CStagedJigsaw()
    {
        for (tINT32& content : m_iContents)
            content = -1;
    }

    void updateGame(tFLOAT32 dt) override
    {
        if (!m_bPlaying)
            reportTray();
        m_bPlaying = true;
        JigsawGame::updateGame(dt);
        const tINT32 dragged = getDragged() ? getDragged()->getNumber() : -1;
        if (dragged != m_iDragged)
        {
            m_iDragged = dragged;
            std::printf("dragged %d\n", dragged);
            std::fflush(stdout);
        }
        for (tINT32 cell = 0; cell < static_cast<tINT32>(getGridCells().size()); ++cell)
        {
            const JigsawPiece* piece = getCellContent(cell);
            const tINT32 number = piece ? piece->getNumber() : -1;
            if (number == m_iContents[cell])
                continue;
            m_iContents[cell] = number;
            std::printf("cell %d %d\n", cell, number);
            std::fflush(stdout);
        }
    }

private:
    void reportTray()
    {
        report("play");
        for (const JigsawPiece& piece : getPieces())
        {
            const tavRect home = traySlotOf(piece);
            std::printf("piece %d %d %d\n", piece.getNumber(), home.left, home.top);
        }
        std::fflush(stdout);
    }

    bool m_bPlaying = false;
    tINT32 m_iDragged = -1;
    tINT32 m_iContents[kMaxCells];
};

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
        reportChange("phase", getPlayState(), m_iPhase);
        reportChange("answer", getAnswerPosition(), m_iAnswer);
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

// Mounts the page and makes its game, which the scenario change deletes.
class CGamePageScenario : public CTAVGameScenario
{
public:
    explicit CGamePageScenario(const std::string& folder) : m_Folder(folder) {}

    tINT32 enter(tINT32 game) override
    {
        CTAVFileSystem* files = CTAVFileSystem::get();
        files->umount("/game");
        files->mountDevice(m_Folder, "/game", false);
        if (game == 0)
            tavJoinWorldToEngines(new CStagedAnimalSorting());
        else if (game == 1)
            tavJoinWorldToEngines(new CStagedJigsaw());
        else if (game == 2)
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
    tavSprintf(folder, "book/%d", option(commandLine, "folder", 3));
    // Kept for the whole run; the scenario stack refers to them until the end.
    static CGamePageScenario* game = new CGamePageScenario(folder);
    static CPageScenario* page = new CPageScenario(game, option(commandLine, "bookgame", 0));
    CTAVScenarioManager::get()->pushScenario(page, 0);
    return enterMainLoop();
}
