/*
 * Builds the start state of the micro-game tests on the world fixture: two scenarios are stacked,
 * each push being settled before the next is asked for. Button state goes straight into the global
 * pointer state, so a test decides what a game sees in its next update.
 */
#include "book_support.h"

#include "filesystem/filesys.h"
#include "input/pointerstate.h"
#include "utils/imagelib/pngparser.h"

void usePNGParser()
{
    if (!CPNGParser::get())
        CPNGParser::create();
}

void MicroGameTest::SetUp()
{
    WorldTest::SetUp();
    CTAVScenarioManager::get()->pushScenario(&m_Below, 0);
    settleScenarios();
    CTAVScenarioManager::get()->pushScenario(&m_Top, 0);
    settleScenarios();
}

void MicroGameTest::TearDown()
{
    // As a scenario change ends what the scenario loaded.
    m_Top.exit();
    WorldTest::TearDown();
}

void MicroGameTest::mountGeneratedPage(const std::string& folder)
{
    CTAVFileSystem* files = CTAVFileSystem::get();
    files->umount("/game");
    ASSERT_TRUE(files->mountDevice(assetFolder() + "/" + folder, "/game", false));
}

void MicroGameTest::settleScenarios()
{
    // Four updates at most, so a request that stays open cannot hang the test.
    for (int frame = 0; frame < 4 && CTAVScenarioManager::get()->hasRequest(); ++frame)
        CTAVScenarioManager::get()->update(1.0f / 60.0f);
}

void MicroGameTest::setLeftButton(bool pressed, bool held)
{
    tavPointerState.m_bLeftPressed = pressed ? 1 : 0;
    tavPointerState.m_bLeftHeld = held ? 1 : 0;
}
