/*
 * Stacks the page's and the game's scenario on the world fixture and swaps what is mounted as
 * "/game". Set-up runs two frames after each push and then checks for both scenarios; gameEnded
 * compares against that count, so a test that pushes more scenarios would break it.
 */
#include "bookpage_support.h"

#include "app/worldtable.h"
#include "filesystem/filesys.h"

#include <filesystem>

void BookPageTest::SetUp()
{
    WorldTest::SetUp();
    m_pPage.reset(new CTAVGameScenario);
    m_pGame.reset(new CTAVGameScenario);
    CTAVScenarioManager* scenarios = CTAVScenarioManager::get();
    scenarios->pushScenario(m_pPage.get(), 0);
    frames(2);
    scenarios->pushScenario(m_pGame.get(), 0);
    frames(2);
    ASSERT_EQ(2u, scenarios->getNumScenarios());
}

void BookPageTest::TearDown()
{
    m_pGame.reset();
    m_pPage.reset();
    WorldTest::TearDown();
}

void BookPageTest::mountPage(tINT32 number)
{
    CTAVFileSystem* files = CTAVFileSystem::get();
    files->umount("/game");
    ASSERT_TRUE(files->mountDevice("book/" + std::to_string(number), "/game", false));
}

std::string BookPageTest::mountOwnPage(tINT32 number)
{
    const std::string host = workingFolder() + "/ownpage";
    // An existing folder is kept with its files, so a second call in one test can still see what
    // the first wrote.
    std::filesystem::create_directory(host);
    CTAVFileSystem* files = CTAVFileSystem::get();
    files->umount("/game");
    files->umount("/page");
    EXPECT_TRUE(files->mount(files->createDevice(host, "rw", "", ""), "/game", true));
    EXPECT_TRUE(files->mountDevice("book/" + std::to_string(number), "/page", false));
    return host;
}

void BookPageTest::start(CGameObject* game)
{
    tavJoinWorldToEngines(game);
    frame();
}

bool BookPageTest::gameEnded() const
{
    return CTAVScenarioManager::get()->getNumScenarios() == 1;
}
