/*
 * Takes the program from its command line to the main loop and out again. gameMain copies the
 * dotted settings and picks the world number before it calls initialiseGame, which mounts the
 * data, brings up graphics, input, fonts and GUI, and creates the scenarios. WorldIndex ties these
 * steps together: it decides the world data, the screen size and whether the book or a requested
 * world starts.
 */
#include "app/gamemain.h"
#include "app/keymap.h"

#include "app/maingamemode.h"
#include "app/mounts.h"
#include "app/savegame.h"
#include "app/worldswitch.h"
#include "app/worldtable.h"
#include "core/gamecode/gametimer.h"
#include "core/settings/configuration.h"
#include "core/tavlib/commandline.h"
#include "core/text/tavtext.h"
#include "game/framerateaverager.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "gui/gui.h"
#include "gui/standard_skin.h"
#include "platform/wintel32/platformsetup.h"
#include "worlds/book/booksystem.h"

#include <cstdlib>
#include <string>

namespace
{
CMainGameMode* s_pMainGameMode = nullptr;

void logStep(const char* step)
{
    TAV_LOG(eLogInfo, "Game set-up: %s", step);
}

void loadFonts()
{
    // Fonts already registered under these names are dropped first, so that loading again replaces
    // them.
    CTAVFontManager* pFonts = CTAVFontManager::get();
    pFonts->unregisterFont("titlefont");
    pFonts->unregisterFont("mainfont");
    const tavFontDescriptor title(32, tavFontDescriptor::eRegionedTexture);
    pFonts->loadFont("titlefont", "tav/kingpin", &title);
    const tavFontDescriptor main(20, tavFontDescriptor::eRegionedTexture);
    pFonts->loadFont("mainfont", "tav/futura_pixel", &main);
    // Needs the display surface, so initialiseGraphics has to come before this function.
    CTAVDrawSurfaceManager::get()->getDisplaySurface()->setFontByName("mainfont");
}

// Runs after loadFonts, which registers the "mainfont" used here.
void setUpGUI()
{
    CTAVGUI* pGUI = CTAVGUI::get();
    pGUI->setSkin(new tavGUISkinStandard(1, 1));
    pGUI->setFontByName("mainfont");
    pGUI->usePointerImageOfSkin();
    pGUI->setPointerVisible(1);
    pGUI->setPointerOffset(tavPoint2i());
}
}

namespace
{
bool isWholeNumber(const std::string& text)
{
    // One sign may lead, but digits must follow: "-3" passes, while an empty text, "+" and "12a"
    // do not, although atoi would read 12 from the last.
    size_t first = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    return first < text.size() && text.find_first_not_of("0123456789", first) == std::string::npos;
}

// A mistyped or unknown number still runs (with no world, or with what atoi
// makes of it), so the user is told once, plainly, what happened.
void warnIfNoWorld(const std::string& value)
{
    const std::string built = tavBuiltWorldNumbers();
    // Looks up the number already stored in WorldIndex, so selectWorld assigns it before the call.
    // A row can be found and still count as no world, when it has no name or is not built.
    const tavWorldRow* row = tavFindWorld(WorldIndex);
    if (!isWholeNumber(value))
        TAV_LOG(eLogWarn, "-game \"%s\" is not a world number; running %d as atoi reads it (the worlds are %s)",
                value.c_str(), WorldIndex, built.c_str());
    else if (!row || !row->name || !tavIsWorldBuilt(*row))
        TAV_LOG(eLogWarn, "-game %s: there is no world %d; running without one (the worlds are %s)", value.c_str(),
                WorldIndex, built.c_str());
}
} // namespace

void selectWorld(const CTAVCommandLine* commandLine)
{
    std::string value;
    if (commandLine && commandLine->get(value, "game"))
    {
        WorldIndex = std::atoi(value.c_str());
        warnIfNoWorld(value);
    }
    TAV_LOG(eLogInfo, "World %d selected", WorldIndex);
}

void copySettingsFromCommandLine(const CTAVCommandLine* commandLine)
{
    if (!commandLine)
        return;
    // Only dotted names ("-nem.base_address ..."): the engine's settings,
    // apart from the game's own parameter.
    for (const auto& option : commandLine->getOptions())
    {
        if (option.first.find('.') != std::string::npos)
            CConfiguration::get()->setString(option.first, option.second);
    }
}

// The order matters: initialiseGame uses WorldIndex for its mounts and screen size, and settings
// from the command line must be in place before the services start.
tINT32 gameMain(const CTAVCommandLine* commandLine)
{
    copySettingsFromCommandLine(commandLine);
    selectWorld(commandLine);
    initialiseGame();
    return enterMainLoop();
}

tINT32 initialiseGame()
{
    initialiseAudio(nullptr);
    logStep("frame-rate averagers");
    // CMainGameMode uses both averagers without a null test, so they are made before the mode is
    // pushed.
    g_pUpdateAverager = new tavFrameRateAverager(1);
    g_pDrawAverager = new tavFrameRateAverager(1);
    logStep("mounts");
    // The mounts come before the text table, which is read by path from what they provide.
    mountStorage();
    mountWorldData(WorldIndex);
    mountLanguageText("en");
    tavLoadTextTable("text/en.dat");
    tavRect screen;
    getScreenSizeForWorld(screen);
    const tINT32 screenSize[2] = {screen.right, screen.bottom};
    initialiseGraphics(0, screenSize);
    createInputManager();
    logStep("fonts");
    loadFonts();
    logStep("GUI");
    setUpGUI();
    setDefaultKeyMap();
    const tavWorldRow* world = tavFindWorld(WorldIndex);
    // A number without a row counts as no book and goes to requestWorld below.
    const bool book = world && world->book;
    logStep("scenarios");
    if (book)
        startBook();
    createTemplateScenarios();
    if (!book)
        requestWorld(WorldIndex);
    // A missing save does not stop set-up.
    if (loadGame(0))
        logStep("save slot 0 loaded");
    else
        logStep("no save in slot 0, the options are the defaults");
    CGameTimer::get()->setFrameRate(60.0f);
    logStep("main game mode");
    s_pMainGameMode = new CMainGameMode;
    // Pushed at the end, when the services its update and draw call on have been set up.
    tavPushSystemMode(s_pMainGameMode);
    return 0;
}

tINT32 enterMainLoop()
{
    runMainLoop();
    return 0;
}

void exitGame()
{
    // The mode is null if the exit comes before set-up got that far. The report is written first,
    // since exitPlatform does not return.
    if (s_pMainGameMode)
        TAV_LOG(eLogInfo, "Ran %d frames in %.3f s", s_pMainGameMode->getFrameCount(), s_pMainGameMode->getRunTime());
    stopBook();
    deleteBasicScenario();
    exitPlatform();
}
