/*
 * Checks that platform set-up brings up the basic services, and that shut-down takes the engine's
 * services away again. The full cycle runs in a child process, because exitPlatform() ends the
 * process; there the exit status and the order of the logged lines are the evidence. The second
 * test calls shutdownEngine() in the test process itself and then looks for survivors. The last
 * covers quitting when no window exists.
 */
#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "core/text/tavtext.h"
#include "core/threading/thread.h"
#include "core/time/hightimer.h"
#include "core/xml/xmlnode.h"
#include "core/xml/xmlparser.h"
#include "drivers/common/expat/expat.h"
#include "filesystem/filesys.h"
#include "game/scenario.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "input/inputmanager.h"
#include "network/netmanager.h"
#include "platform/wintel32/platformsetup.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// Ends the child with a status naming the first missing service.
void expectService(bool present, int status)
{
    // _Exit skips destructors and exit handlers, so the status reaches the parent unchanged and no
    // shut-down code runs on a half-built platform.
    if (!present)
        std::_Exit(status);
}
}

TEST(PlatformSetUpDeathTest, MakesTheBasicServicesAndEndsWithStatusZero)
{
    // Statuses 10 to 16 each mark one check, so an exit with 13, say, points at the network
    // manager. The pattern also fixes the order of set-up and shut-down, so moving a step in
    // either means changing it here.
    EXPECT_EXIT(
        {
            initialisePlatform();
            expectService(CTAVFileSystem::existing() != nullptr, 10);
            expectService(CHighTimer::get() != nullptr, 11);
            expectService(CTAVThreadManager::get() != nullptr, 12);
            expectService(NetManager::get()->openUrl("http://localhost/") != nullptr, 13);
            // The text tables are there: a missing number reads as the stand-in.
            expectService(tavGetTextById(7, 0) == "*No String*", 14);
            CTAVFileSystem* pFileSystem = CTAVFileSystem::existing();
            expectService(pFileSystem->createDevice("card", "", "", "platform_memcard") != nullptr, 15);
            // The Expat driver is installed: a document parses.
            CXMLDocument document;
            expectService(CXMLParser::get()->parseBuffer(&document, "<a/>", 4), 16);
            exitPlatform();
        },
        ::testing::ExitedWithCode(0),
        "Platform set-up: default allocator, hardware platform, text tables, debug output\n"
        ".*Platform set-up: high-resolution timer\n"
        ".*Platform set-up: thread manager\n"
        ".*Platform set-up: network manager\n"
        ".*Platform set-up: XML parser\n"
        ".*Platform set-up: file system\n"
        ".*Shut-down: management engine\n.*Shut-down: audio engine\n.*Shut-down: file system\n"
        ".*Shut-down: font manager\n.*Shut-down: draw-surface manager\n.*Shut-down: graphics engine\n"
        ".*Shut-down: texture manager\n.*Shut-down: image loader\n.*Shut-down: GUI\n.*Shut-down: input manager\n"
        ".*Shut-down: scenario manager\n.*Shut-down: texture-animation manager\n.*Shut-down: game engine\n"
        ".*Shut-down: happening\n.*Shut-down: configuration\n.*Shut-down: network manager\n"
        ".*Shut-down: XML parser\n.*Shut-down: text tables\n");
}

TEST(ShutDownTest, LeavesNoEngineBehind)
{
    // These services are made first so that the null checks after shut-down show removal, not mere
    // absence.
    tavCreateTextTables();
    CTAVAudioEngine::create();
    CTAVGameEngine::create();
    CTAVScenarioManager::create();
    CTAVInputManager::create();
    CTAVManagementEngine::create();
    CTAVDrawSurfaceManager::get();
    tavXMLExpatParser::create();
    shutdownEngine();
    // The checks use peek() and existing(), which can report null, where a get() may make a new
    // object.
    EXPECT_EQ(CTAVAudioEngine::peek(), nullptr);
    EXPECT_EQ(CTAVFileSystem::existing(), nullptr);
    EXPECT_EQ(CTAVDrawSurfaceManager::existing(), nullptr);
    EXPECT_EQ(CTAVGraphicsEngine::existing(), nullptr);
    CXMLDocument document;
    // The parser fetched here no longer has the Expat driver, so it refuses the same four
    // characters that parse after set-up.
    EXPECT_FALSE(CXMLParser::get()->parseBuffer(&document, "<a/>", 4));
    // The get() above left a parser behind, so it is removed before other tests run.
    CXMLParser::destroy();
    // With the tables gone a key reads as nothing.
    EXPECT_STREQ(tavGetText("key", 0), "");
}

using QuitTest = LogCaptureTest;

TEST_F(QuitTest, WithoutAWindowQuittingOnlyWarns)
{
    // The call has to return for the log to be checked, so without a window it must not end the
    // process.
    quitApplication();
    EXPECT_TRUE(loggedOnce("Warn : There is no window to close"));
}
