#include "network/curlnetmanager.h"
#include "core/settings/configuration.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopbackhttpserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace
{
typedef LoopbackHttpServer::Reply Reply;

class CurlNetManagerTest : public LogCaptureTest
{
protected:
    void TearDown() override
    {
        NetManager::destroy();
        LogCaptureTest::TearDown();
    }

    static NetManager* manager(tINT32 timeoutMs = 5000, tUINT32 maxReplyBytes = 65536)
    {
        CCurlNetSettings settings;
        settings.timeoutMs = timeoutMs;
        settings.maxReplyBytes = maxReplyBytes;
        return CCurlNetManager::create(settings);
    }

    // Runs updates until the request finishes; bounded to about ten seconds.
    static tINT32 finish(NetRequest* request)
    {
        for (int i = 0; i < 1000 && !request->isFinished(); ++i)
        {
            NetManager::get()->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return request->isFinished();
    }

    static Reply answer(int status, const std::string& body)
    {
        Reply reply;
        reply.status = status;
        reply.body = body;
        return reply;
    }
};
} // namespace

TEST_F(CurlNetManagerTest, GetReturnsTheWholeBodyAndSendsTheAddressAsBuilt)
{
    const std::string body = "<nemResult success=\"true\">" + std::string(20000, 'x') + "</nemResult>";
    LoopbackHttpServer server([&](const std::string&) { return answer(200, body); });
    ASSERT_NE(0, server.port());
    manager();
    NetRequest* request = NetManager::get()->openUrl(server.baseAddress() + "getGameList?uid=a%26b&gtype=3&ss=ssid");
    ASSERT_TRUE(finish(request));
    std::string out = "stale";
    EXPECT_EQ(1, request->readResponse(out));
    EXPECT_EQ(body, out);
    EXPECT_EQ((std::vector<std::string>{"/nemrest/getGameList?uid=a%26b&gtype=3&ss=ssid"}), server.targets());
}

TEST_F(CurlNetManagerTest, OpeningNeverWaitsForTheReply)
{
    Reply slow = answer(200, "late");
    slow.kind = Reply::eDelay;
    slow.delayMs = 300;
    LoopbackHttpServer server([&](const std::string&) { return slow; });
    manager();
    NetRequest* request = NetManager::get()->openUrl(server.baseAddress() + "getGameState?gid=1&ss=ssid");
    std::string out = "stale";
    EXPECT_EQ(0, request->isFinished());
    EXPECT_EQ(0, request->readResponse(out));
    EXPECT_EQ("", out);
}

TEST_F(CurlNetManagerTest, FaultsEndAsFailedRequests)
{
    struct Case
    {
        const char* why;
        Reply reply;
    } cases[] = {
        {"closed without answering", {Reply::eCloseSilently, 200, "", 0}},
        {"server error with a page", {Reply::eAnswer, 500, "<html><body>Internal error</body></html>", 0}},
        {"not found", {Reply::eAnswer, 404, "<nemResult success=\"true\"/>", 0}},
        {"truncated body", {Reply::eTruncate, 200, "<nemResult success=\"true\"><state>xy", 0}},
        {"reply above the size bound", {Reply::eAnswer, 200, std::string(70000, 'y'), 0}},
        {"slower than the time-out", {Reply::eDelay, 200, "<nemResult success=\"true\"/>", 5000}},
    };
    for (const Case& c : cases)
    {
        LoopbackHttpServer server([&](const std::string&) { return c.reply; });
        manager(500);
        NetRequest* request = NetManager::get()->openUrl(server.baseAddress() + "deleteGameState?gid=g1&ss=ssid");
        ASSERT_TRUE(finish(request)) << c.why;
        std::string out = "stale";
        EXPECT_EQ(0, request->readResponse(out)) << c.why;
        EXPECT_EQ("", out) << c.why;
        EXPECT_EQ(1u, server.targets().size()) << c.why;
        NetManager::destroy();
    }
}

TEST_F(CurlNetManagerTest, OtherSchemesFailAtOnceWithoutATransfer)
{
    manager();
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "", "127.0.0.1/nemrest/"})
    {
        NetRequest* request = NetManager::get()->openUrl(url);
        EXPECT_EQ(1, request->isFinished()) << url;
        std::string out;
        EXPECT_EQ(0, request->readResponse(out)) << url;
    }
}

TEST_F(CurlNetManagerTest, RequestsAreReleasedOnceReadAndFinished)
{
    LoopbackHttpServer server([&](const std::string& target) { return answer(200, target); });
    manager();
    for (int i = 0; i < 20; ++i)
    {
        const std::string path = "getGameState?gid=" + std::to_string(i) + "&ss=ssid";
        NetRequest* request = NetManager::get()->openUrl(server.baseAddress() + path);
        ASSERT_TRUE(finish(request));
        std::string out;
        EXPECT_EQ(1, request->readResponse(out));
        EXPECT_EQ("/nemrest/" + path, out);
        EXPECT_EQ(1u, static_cast<CCurlNetManager*>(NetManager::get())->getHeldRequestCount());
    }
    NetManager::get()->update();
    EXPECT_EQ(0u, static_cast<CCurlNetManager*>(NetManager::get())->getHeldRequestCount());
    EXPECT_EQ(20u, server.targets().size());
}

TEST_F(CurlNetManagerTest, SettingsComeFromTheOptions)
{
    CConfiguration::get()->setInt("net.timeout_ms", 1234);
    CConfiguration::get()->setInt("net.max_reply_bytes", -5);
    const CCurlNetSettings settings = CCurlNetManager::configuredSettings();
    EXPECT_EQ(1234, settings.timeoutMs);
    EXPECT_EQ(CCurlNetSettings().maxReplyBytes, settings.maxReplyBytes);
    CConfiguration::destroy();
}
