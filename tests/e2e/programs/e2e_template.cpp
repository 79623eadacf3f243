// A program of the engine for the end-to-end tests of the game template: the
// real set-up and main loop with a test world built on the matrix-game world
// base, on a design it writes for itself. It reports every state on standard
// output; in the playing state F fails and C completes the game, and S saves
// the options with the music volume at 0.25 through the program's save data. After the set-up it reports
// the music volume that the save of slot 0 left.
#include "app/gamemain.h"
#include "app/gameoptions.h"
#include "app/matrixgameengineworld.h"
#include "app/mounts.h"
#include "app/savegame.h"
#include "app/worldswitch.h"
#include "app/worldtable.h"
#include "core/crc/crc32.h"
#include "core/tavlib/commandline.h"
#include "filesystem/filesys.h"
#include "input/inputmanager.h"
#include "platform/wintel32/platformsetup.h"
#include "utils/guidesign/guidesignwriter.h"
#include "windows.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace
{
const tINT32 kWorld = 13;

class CReportingWorld : public CMatrixGameEngineWorld
{
public:
    // The base's constructor sets the first state before this part exists.
    CReportingWorld() : CMatrixGameEngineWorld(kWorld) { report(getState()); }

    void setState(tINT32 state, tINT32 parameter) override
    {
        CMatrixGameEngineWorld::setState(state, parameter);
        report(state);
    }

    void update(tFLOAT32 dt) override
    {
        CMatrixGameEngineWorld::update(dt);
        CTAVInputManager* pInput = CTAVInputManager::get();
        if (getState() == eStatePlaying && pInput->wasKeyPressed('F'))
            setState(eStateFailed, 0);
        else if (getState() == eStatePlaying && pInput->wasKeyPressed('C'))
            setState(eStateCompleted, 0);
        else if (pInput->wasKeyPressed('S'))
            save();
    }

private:
    static void report(tINT32 state)
    {
        std::printf("state %d\n", state);
        std::fflush(stdout);
    }

    static void save()
    {
        setMusicVolume(0.25f);
        std::printf("saved %d\n", saveGame(0));
        std::fflush(stdout);
    }
};

tavGUIDesignWidgetRecord centred(tUINT8 type, tUINT32 id, tINT32 x, tINT32 y, const char* text)
{
    tavGUIDesignWidgetRecord w;
    w.type = type;
    w.x = x;
    w.y = y;
    w.hAlign = 1;
    w.vAlign = 1;
    w.id = id;
    w.text = text;
    w.colour = type == eGUIDesignButton ? 0x000000FF : 0xFFFFFFFF;
    return w;
}

// Menu: a button in the middle. Completion: a line near the top and a button
// low down. Game: a line at the very top.
void writeDesign()
{
    tavGUIDesignData design;
    design.screens.push_back({tavCRC32("menu"), {centred(eGUIDesignButton, 1, 160, 240, "Play")}});
    design.screens.push_back({tavCRC32("completion"), {centred(eGUIDesignStaticText, 2, 160, 100, "Well done"),
                                                       centred(eGUIDesignButton, 3, 160, 400, "Again")}});
    design.screens.push_back({tavCRC32("game"), {centred(eGUIDesignStaticText, 4, 160, 20, "Playing")}});
    // The working folder links the generated tree's folders in: the design
    // goes into a folder of this run's own, never into the shared tree.
    std::filesystem::remove("gui13");
    std::filesystem::create_directories("gui13");
    CTAVFileSystem* pFileSystem = CTAVFileSystem::get();
    pFileSystem->mount(pFileSystem->createDevice("gui13", "rw", "", ""), "/gui13", false);
    tavSaveGUIDesign("gui13/main", design);
    pFileSystem->umount("/gui13");
}
} // namespace

int main(int argc, char** argv)
{
    CTAVCommandLine commandLine("unknown.exe", tavCommandLineText(argc, argv).c_str(), ' ');
    initialisePlatform();
    writeDesign();
    // The world's save data exists before the set-up loads slot 0, as the
    // picture book's does: without it only the leading byte is read.
    CGameSaveData saveData;
    tavReplaceWorldMaker(kWorld, []() -> CGameObject* { return new CReportingWorld; });
    selectWorld(&commandLine);
    initialiseGame();
    std::printf("music volume %.2f\n", getMusicVolume());
    std::fflush(stdout);
    return enterMainLoop();
}
