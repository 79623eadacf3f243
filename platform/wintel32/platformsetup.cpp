/*
 * Sets up the engine's services on Windows, runs the main loop and takes everything down again.
 * initialiseWintel32Platform comes first, since it installs the allocator, the log hook and the
 * file system; audio, graphics and input follow through their own functions, and runMainLoop needs
 * the graphics engine. exitPlatform reverses this through shutdownEngine and ends the process, so
 * it does not return. The services are singletons, reached through their classes and not passed
 * along.
 */
#include "platform/wintel32/platformsetup.h"

#include "app/gamemain.h"
#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "core/memory/allocbase.h"
#include "core/settings/configuration.h"
#include "core/text/tavtext.h"
#include "core/xml/xmlparser.h"
#include "drivers/common/expat/expat.h"
#include "drivers/common/openal/openalsoundengine.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "drivers/wintel32/core/threading/wintel32threadmanager.h"
#include "drivers/wintel32/core/time/wintel32timer.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"
#include "drivers/wintel32/input/wintel32inputmanager.h"
#include "game/scenario.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture_animation.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "network/nullnetmanager.h"
#include "platform/wintel32/debugoutput.h"
#include "platform/wintel32/hwplatformwintel32.h"
#include "utils/imagelib/bmpparser.h"
#include "utils/imagelib/imageloader.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>

namespace
{
// The platform keeps its own pointer for the release at the very end.
CTAVMemoryAllocator* s_pDefaultAllocator = nullptr;

// The window's close ends the game, and with it the process.
class CloseDownHandler : public tavGraphicsEngineCallbackHandler
{
public:
    void onClose() override { exitGame(); }
};

CloseDownHandler* s_pCloseDownHandler = nullptr;

// Mesa's software renderer takes large blocks for every draw call and frees
// them at the swap. With the C library's default trimming the freed top of
// the heap goes back to the system and is faulted in again on the next frame;
// a few tens of MiB stay mapped instead.
void keepHeapTopMapped()
{
    // The shifts count in MiB: up to 64 MiB of free heap top stays with the process, and each
    // growth of the heap asks for 16 MiB more than needed.
    const int kTrimThreshold = 64 << 20;
    const int kTopPad = 16 << 20;
    mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
    mallopt(M_TOP_PAD, kTopPad);
}

void logStep(const char* stage, const char* step)
{
    TAV_LOG(eLogInfo, "%s: %s", stage, step);
}
}

tINT32 initialisePlatform()
{
    // Both arguments are unused. The returned file system is dropped here, as shutdownEngine
    // destroys it through its class.
    initialiseWintel32Platform(0, 0);
    return 1;
}

// Steps are logged here after they succeed, so the last log line names the last one completed. The
// null network manager takes the single place in NetManager: a driver created later is deleted by
// install unless NetManager::destroy has run first.
CTAVFileSystem* initialiseWintel32Platform(tINT32 reserved, tINT32 reservedToo)
{
    // Comes first so that the heap settings already hold for the allocations below.
    keepHeapTopMapped();
    const tavMemoryAlignment alignment = {4, 4, 0};
    s_pDefaultAllocator = new CTAVMemoryAllocatorStdCPP(alignment);
    // Set before the services below are created; exitPlatform takes it away only after they are
    // destroyed.
    setDefaultAllocator(s_pDefaultAllocator);
    // This 1 is the value that getPlatformType later answers.
    const tavHardwarePlatformCreateInfo platformInfo = {1};
    CHardwarePlatformWinTel32::create(&platformInfo);
    tavCreateTextTables();
    installWintel32DebugOutput();
    // Everything before the log hook is logged once it is in.
    logStep("Platform set-up", "default allocator, hardware platform, text tables, debug output");
    CWintel32HighTimer::create();
    logStep("Platform set-up", "high-resolution timer");
    CDriverWintel32ThreadManager::create();
    logStep("Platform set-up", "thread manager");
    // No transport is part of the system: network features fail cleanly.
    CNullNetManager::create();
    logStep("Platform set-up", "network manager");
    tavXMLExpatParser::create();
    logStep("Platform set-up", "XML parser");
    CTAVFileSystem* pFileSystem = CTAVDriverWintel32Filesystem::create();
    logStep("Platform set-up", "file system");
    return pFileSystem;
}

CTAVAudioEngine* initialiseAudio(const COpenALSettings* settings)
{
    logStep("Game set-up", "audio engine");
    // Null settings mean a default-constructed COpenALSettings.
    return COpenALSoundEngine::create(settings ? *settings : COpenALSettings());
}

// screenSize must point to two values, width then height, such as {640, 480}. They size both the
// window and the display surface. The reserved argument is unused.
void initialiseGraphics(tINT32 reserved, const tINT32* screenSize)
{
    const tINT32 width = screenSize[0];
    const tINT32 height = screenSize[1];
    logStep("Graphics set-up", "texture manager");
    CTAVOpenGLTextureManager::create();
    logStep("Graphics set-up", "image parsers");
    CBMPParser::create();
    CTGAParser::create();
    CPNGParser::create();
    logStep("Graphics set-up", "graphics engine");
    tavGraphicsEngineParams params;
    params.title = "TAV: The Engine";
    params.width = width;
    params.height = height;
    CWin32OpenGLEngine::create(params);
    logStep("Graphics set-up", "display surface");
    // Follows the creation of the graphics engine, which the cursor call below reaches through
    // get.
    CTAVDrawSurfaceManager::get()->createDisplaySurface(width, height);
    // The system cursor is hidden and the GUI's pointer switched on below, so that only one of
    // them shows.
    CTAVGraphicsEngine::get()->hideCursor();
    logStep("Graphics set-up", "GUI pointer");
    CTAVGUI::get()->setPointerVisible(1);
}

CTAVInputManager* createInputManager()
{
    logStep("Game set-up", "input manager");
    return CWintel32InputManager::create();
}

void runMainLoop()
{
    // Registered before the loop starts, so that a close during the loop already finds its
    // handler.
    s_pCloseDownHandler = new CloseDownHandler;
    CTAVGraphicsEngine::get()->setCallbackHandler(s_pCloseDownHandler);
    logStep("Game set-up", "main loop");
    COpenGLEngineGlut::existing()->runMainLoop();
}

void quitApplication()
{
    COpenGLEngineGlut* window = COpenGLEngineGlut::existing();
    // Without a window, for instance before initialiseGraphics, the call only logs a warning and
    // the program goes on.
    if (!window)
    {
        TAV_LOG(eLogWarn, "There is no window to close");
        return;
    }
    window->closeDown();
}

void exitPlatform()
{
    // The order matters: the services are destroyed while their allocator still exists, and the
    // default is cleared before the allocator is deleted, so that it never points to a dead
    // object.
    shutdownEngine();
    setDefaultAllocator(nullptr);
    delete s_pDefaultAllocator;
    s_pDefaultAllocator = nullptr;
    // Flushes every open output stream, because _Exit does not have to and buffered log text could
    // be lost.
    std::fflush(nullptr);
    // Callers are still on the stack inside objects just destroyed: nothing
    // may unwind into them, and no destructor may run again.
    std::_Exit(0);
}

// Each step is logged before it runs, unlike in the platform set-up, so if one hangs or crashes
// the last log line names it. The text tables, among the first things created, are freed last.
void shutdownEngine()
{
    logStep("Shut-down", "management engine");
    CTAVManagementEngine::destroy();
    logStep("Shut-down", "audio engine");
    CTAVAudioEngine::destroy();
    logStep("Shut-down", "file system");
    CTAVFileSystem::destroy();
    logStep("Shut-down", "font manager");
    CTAVFontManager::destroy();
    logStep("Shut-down", "draw-surface manager");
    CTAVDrawSurfaceManager::destroy();
    logStep("Shut-down", "graphics engine");
    CTAVGraphicsEngine::destroy();
    logStep("Shut-down", "texture manager");
    CTAVTextureManager::destroy();
    logStep("Shut-down", "image loader");
    CImageLoader::destroy();
    logStep("Shut-down", "GUI");
    CTAVGUI::destroy();
    logStep("Shut-down", "input manager");
    CTAVInputManager::destroy();
    logStep("Shut-down", "scenario manager");
    CTAVScenarioManager::destroy();
    logStep("Shut-down", "texture-animation manager");
    CTAVTextureAnimationManager::destroy();
    logStep("Shut-down", "game engine");
    CTAVGameEngine::destroy();
    logStep("Shut-down", "happening");
    CTAVHappening::destroy();
    logStep("Shut-down", "configuration");
    // Goes after the engines, so that their destructors can still read options.
    CConfiguration::destroy();
    logStep("Shut-down", "network manager");
    // Deletes whichever driver is installed, and with it the requests that openUrl handed out.
    NetManager::destroy();
    logStep("Shut-down", "XML parser");
    CXMLParser::destroy();
    logStep("Shut-down", "text tables");
    tavFreeText();
}
