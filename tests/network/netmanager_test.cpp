/*
 * Tests the network manager interface and its singleton rules without any network, using a fake
 * driver that answers from a table and a null driver that never has a reply. Creating a driver
 * installs it behind NetManager::get, where it stays until destroy, so the fixture destroys it
 * after each test.
 */
#include "core/helpers/tavlog.h"
#include "network/netmanager.h"
#include "network/nullnetmanager.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/support/fakenetmanager.h"
#include "tests/support/logcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
class NetManagerTest : public LogCaptureTest
{
protected:
    void TearDown() override
    {
        NetManager::destroy();
        LogCaptureTest::TearDown();
    }
};
} // namespace

TEST_F(NetManagerTest, FakeRecordsEveryUrlAndAnswersFromItsTable)
{
    ASSERT_NE(nullptr, CFakeNetManager::create());
    CFakeNetManager* fake = CFakeNetManager::getFake();
    ASSERT_NE(nullptr, fake);
    const std::string listUrl = "http://games.example/nemrest/getGameList?uid=7&gtype=1&ss=s";
    const std::string reply = "<xml><nemResult success=\"true\"/></xml>";
    // Replies are looked up by the full URL. One that is not in the table gives 0 and empties the
    // caller's string, which is why the body is refilled with old text before each read.
    fake->setReply(listUrl, reply);

    std::string body = "stale";
    EXPECT_EQ(1, NetManager::get()->openUrl(listUrl)->readResponse(body));
    EXPECT_EQ(reply, body);

    body = "stale";
    EXPECT_EQ(0, NetManager::get()->openUrl("http://games.example/nemrest/other")->readResponse(body));
    EXPECT_TRUE(body.empty());

    // Opening alone counts as a request, even if nobody reads it, and a repeated URL is recorded
    // again.
    NetManager::get()->openUrl(listUrl);
    EXPECT_EQ((std::vector<std::string>{listUrl, "http://games.example/nemrest/other", listUrl}),
              fake->getRequestedUrls());
}

TEST_F(NetManagerTest, RequestsStayValidWhileTheManagerLives)
{
    CFakeNetManager::create();
    CFakeNetManager::getFake()->setReply("a", "first");
    // Opening the second request must not move or free the first. They are read in reverse order
    // to show that the older pointer still works.
    NetRequest* first = NetManager::get()->openUrl("a");
    NetRequest* second = NetManager::get()->openUrl("b");
    std::string body;
    EXPECT_EQ(0, second->readResponse(body));
    EXPECT_EQ(1, first->readResponse(body));
    EXPECT_EQ("first", body);
}

TEST_F(NetManagerTest, NullManagerNeverHasAReply)
{
    NetManager* manager = CNullNetManager::create();
    ASSERT_EQ(manager, NetManager::get());
    // getFake gives null when the installed driver is of another kind.
    EXPECT_EQ(nullptr, CFakeNetManager::getFake());
    std::string body = "stale";
    EXPECT_EQ(0, manager->openUrl("http://games.example/nemrest/getGameList")->readResponse(body));
    EXPECT_TRUE(body.empty());
}

TEST_F(NetManagerTest, SecondInstallWarnsAndKeepsTheFirst)
{
    NetManager* first = CNullNetManager::create();
    // The second create hands back the driver already installed, not the fake that was asked for,
    // and logs a warning.
    NetManager* again = CFakeNetManager::create();
    EXPECT_EQ(first, again);
    EXPECT_TRUE(loggedOnce("Warn : Attempting to re-create the singleton, CFakeNetManager"));

    // After a destroy another driver can be installed.
    NetManager::destroy();
    EXPECT_NE(nullptr, CFakeNetManager::create());
    EXPECT_NE(nullptr, CFakeNetManager::getFake());
}

TEST(NetManagerDeathTest, GetWithoutADriverHalts)
{
    // The statement runs in a child process, so the debug output installed there does not affect
    // this one. The child must end with code 3, and its error output must match the pattern, where
    // any line number is accepted.
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            NetManager::get();
        },
        ::testing::ExitedWithCode(3),
        "network/netmanager.cpp\\([0-9]+\\): Error : ms_pSingleton && \"Have you called get\\(\\) on a specific "
        "NetManager driver\\?\"");
}
