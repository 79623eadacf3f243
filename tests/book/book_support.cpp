#include "book_support.h"

#include "core/gamecode/gameengine.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"
#include "platform/wintel32/pointerstate.h"
#include "tests/support/guienvironment.h"
#include "utils/imagelib/pngparser.h"

#include <cstdlib>
#include <filesystem>

void usePNGParser()
{
    if (!CPNGParser::get())
        CPNGParser::create();
}

void MicroGameTest::SetUp()
{
    LogCaptureTest::SetUp();
    GUIEnvironment::setUp();
    CTAVFileSystem* files = CTAVDriverWintel32Filesystem::create();
    char pattern[] = "/tmp/tavbook_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    m_Host = pattern;
    ASSERT_TRUE(files->mount(files->createDevice(m_Host, "rw", "", ""), "/game", true));
    m_pAudio = new CNamesAudioEngine();
    CTAVAudioEngine::create(m_pAudio);
    CTAVScenarioManager::create();
    CTAVScenarioManager::get()->pushScenario(&m_Below, 0);
    settleScenarios();
    CTAVScenarioManager::get()->pushScenario(&m_Top, 0);
    settleScenarios();
    tavPointerState = tavPointerStateData();
}

void MicroGameTest::TearDown()
{
    // As a scenario change ends what the scenario loaded.
    m_Top.exit();
    CTAVHappening::get()->clearEngineScenarioObjects();
    CTAVManagementEngine::get()->deleteScenarioObjects();
    CTAVScenarioManager::destroy();
    CTAVAudioEngine::destroy();
    CTAVGameEngine::destroy();
    GUIEnvironment::tearDown();
    CTAVFileSystem::destroy();
    std::error_code ignored;
    std::filesystem::remove_all(m_Host, ignored);
    tavPointerState = tavPointerStateData();
    LogCaptureTest::TearDown();
}

void MicroGameTest::mountGeneratedPage(const std::string& folder)
{
    CTAVFileSystem* files = CTAVFileSystem::get();
    files->umount("/game");
    ASSERT_TRUE(files->mountDevice(std::filesystem::absolute("assets/" + folder).string(), "/game", false));
}

void MicroGameTest::settleScenarios()
{
    for (int frame = 0; frame < 4 && CTAVScenarioManager::get()->hasRequest(); ++frame)
        CTAVScenarioManager::get()->update(1.0f / 60.0f);
}

void MicroGameTest::setLeftButton(bool pressed, bool held)
{
    tavPointerState.m_bLeftPressed = pressed ? 1 : 0;
    tavPointerState.m_bLeftHeld = held ? 1 : 0;
}
