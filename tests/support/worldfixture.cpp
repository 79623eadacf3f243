/*
 * Builds a running game around one world number and takes it apart again. SetUp works from the
 * bottom up: private folder, text tables and clock, file system with its mounts, audio, graphics,
 * input, game engine, and last the game mode that drives them. The pointer, button and key helpers
 * hand new state to the input manager, and frame() then runs the mode, so a gesture is a series of
 * state changes with frames between them. TearDown starts with the world and removes the folder
 * after the engines.
 */
#include "tests/support/worldfixture.h"
#include "tests/support/gl_test_window.h"

#include "app/maingamemode.h"
#include "app/mounts.h"
#include "app/worldswitch.h"
#include "app/worldtable.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "core/text/tavtext.h"
#include "drivers/common/expat/expat.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "drivers/wintel32/core/time/wintel32timer.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "game/framerateaverager.h"
#include "game/scenario.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"
#include "platform/wintel32/platformsetup.h"
#include "tests/support/tempfolder.h"
#include "utils/imagelib/bmpparser.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace
{
// An instance that already exists is kept, so a repeated call does not create a second one.
template <typename Parser> void makeParser()
{
    if (!Parser::get())
        Parser::create();
}
} // namespace

bool CNamesAudioEngine::played(const std::string& name) const
{
    // The match is exact. findSample notes a name before looking it up, so true does not mean that
    // a sample was found.
    return std::find(m_Played.begin(), m_Played.end(), name) != m_Played.end();
}

WorldTest::WorldTest(tINT32 number) : m_iNumber(number) {}

WorldTest::~WorldTest() = default;

std::string WorldTest::assetFolder()
{
    return TAV_ASSET_DIR;
}

void WorldTest::linkAssets()
{
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator(assetFolder()))
    {
        const std::string name = entry.path().filename().string();
        // "card" and "store" are made below as real folders; a link here would take the name and
        // send the test's writes into the shared assets.
        if (name == "card" || name == "store" || name[0] == '.')
            continue;
        fs::create_directory_symlink(entry.path(), m_pFolder->host(name));
    }
    m_pFolder->makeFolder("card");
    m_pFolder->makeFolder("store");
}

void WorldTest::mountOwnWorldFolders()
{
    CTAVFileSystem* files = CTAVFileSystem::get();
    for (const char* name : {"audio", "game", "gui", "layout"})
    {
        m_pFolder->makeFolder(name);
        files->mount(files->createDevice(m_pFolder->host(name), "rw", "", ""), std::string("/") + name, true);
    }
}

CNamesAudioEngine* WorldTest::makeAudioEngine()
{
    return new CNamesAudioEngine();
}

const std::string& WorldTest::workingFolder() const
{
    return m_pFolder->path();
}

void WorldTest::SetUp()
{
    LogCaptureTest::SetUp();
    m_pFolder.reset(new CWorkingFolder("tavworld"));
    // An empty path would make host("card") name "/card", directly below the root. gtest still
    // calls TearDown after this assertion fails, so TearDown has to cope with members that are
    // still null.
    ASSERT_FALSE(m_pFolder->path().empty());
    linkAssets();

    tavCreateTextTables();
    // The real clock, as the platform set-up makes it (a get before it would
    // leave a timer that always reads 0).
    CHighTimer::destroy();
    CWintel32HighTimer::create();
    tavXMLExpatParser::create();
    CTAVDriverWintel32Filesystem::create();
    mountStorage();
    mountLanguageText("en");
    tavLoadTextTable("text/en.dat");
    if (ownWorldFolders())
        mountOwnWorldFolders();
    else
        mountWorldData(m_iNumber);

    m_pAudio = makeAudioEngine();
    CTAVAudioEngine::create(m_pAudio);
    m_pAudio->init();

    // getScreenSizeForWorld is passed no number, so the index is set before the call.
    WorldIndex = m_iNumber;
    tavRect screen;
    getScreenSizeForWorld(screen);
    // Textures are made in a real GL context of a hidden test window.
    gltest::openWindow(screen.right, screen.bottom);
    if (CTAVTextureManager* textures = makeTextureManager())
        CTAVTextureManager::create(textures);
    else
        CTAVOpenGLTextureManager::create();
    makeParser<CBMPParser>();
    makeParser<CTGAParser>();
    makeParser<CPNGParser>();
    tavGraphicsEngineParams params;
    params.width = screen.right;
    params.height = screen.bottom;
    CTAVGraphicsEngine::create(params);
    CTAVDrawSurfaceManager::get()->createDisplaySurface(screen.right, screen.bottom);
    CTAVGUI::create();
    CTAVInputManager::create(makeInputManager());
    CTAVGameEngine::create();
    CTAVScenarioManager::create();

    tavPointerState = tavPointerStateData();
    g_pUpdateAverager = new tavFrameRateAverager(1);
    g_pDrawAverager = new tavFrameRateAverager(1);
    m_pMode = new CMainGameMode;
}

void WorldTest::TearDown()
{
    // The world goes first because deleteWorldObject calls into the game and graphics engines,
    // which tearDownEngines ends.
    deleteWorld();
    delete m_pMode;
    m_pMode = nullptr;
    delete g_pUpdateAverager;
    delete g_pDrawAverager;
    g_pUpdateAverager = g_pDrawAverager = nullptr;
    tearDownEngines();
    WorldIndex = 16;
    m_pFolder.reset();
    LogCaptureTest::TearDown();
}

CGameObject* WorldTest::makeWorld()
{
    // A pointer from an earlier makeWorld() is dead after this call.
    deleteWorld();
    m_pWorld = createWorld(m_iNumber);
    return m_pWorld;
}

void WorldTest::deleteWorld()
{
    deleteWorldObject(m_pWorld);
    // Cleared so that TearDown, after a test's own deleteWorld(), finds null and does nothing.
    m_pWorld = nullptr;
}

void WorldTest::frame(tFLOAT32 dt)
{
    m_pMode->update(dt);
    m_pMode->draw();
}

void WorldTest::frames(tINT32 count, tFLOAT32 dt)
{
    for (tINT32 i = 0; i < count; ++i)
        frame(dt);
}

void WorldTest::pointerAt(tINT32 x, tINT32 y)
{
    CTAVInputManager::get()->setPointerPosition(x, y);
}

void WorldTest::pressLeft()
{
    CTAVInputManager::get()->setMouseButton(0, 1);
}

void WorldTest::releaseLeft()
{
    CTAVInputManager::get()->setMouseButton(0, 0);
}

void WorldTest::pressRight()
{
    CTAVInputManager::get()->setMouseButton(1, 1);
}

void WorldTest::releaseRight()
{
    CTAVInputManager::get()->setMouseButton(1, 0);
}

void WorldTest::click(tINT32 x, tINT32 y)
{
    // Three frames: the first shows the pointer at the point with the button still up, the second
    // the press, the third the release.
    pointerAt(x, y);
    frame();
    pressLeft();
    frame();
    releaseLeft();
    frame();
}

tavWidget* WorldTest::shownWidget(tUINTPTR id)
{
    tavWidget* root = CTAVGUI::get()->getRoot();
    return root ? root->findChildById(id) : nullptr;
}

void WorldTest::clickWidget(tUINTPTR id)
{
    tavWidget* widget = shownWidget(id);
    // The assertion leaves only this function; the calling test goes on, without a click.
    ASSERT_NE(widget, nullptr) << "no widget " << id << " on the screen";
    tavRect area;
    widget->getRect(area);
    // The centre in whole pixels: left 100 and right 141 give 120.
    click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
}

void WorldTest::drag(tINT32 fromX, tINT32 fromY, tINT32 toX, tINT32 toY, tINT32 steps)
{
    pointerAt(fromX, fromY);
    frame();
    pressLeft();
    frame();
    // With 0 steps the loop would not run, and the button would go up at the starting point.
    steps = std::max(1, steps);
    for (tINT32 i = 1; i <= steps; ++i)
    {
        // Multiplying before dividing puts the last step exactly on the target: from 0 to 100 in 8
        // steps gives 12, 25, 37 and so on up to 100.
        pointerAt(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        frame();
    }
    releaseLeft();
    frame();
}

void WorldTest::tapKey(tUINT8 key)
{
    CTAVInputManager::get()->pressKey(key);
    frame();
    CTAVInputManager::get()->releaseKey(key);
    frame();
}
