/*
 * Runs the libcurl-based network manager against small servers on the loopback address, over HTTP
 * and HTTPS. A test installs the manager, opens a URL and gets a request back at once; repeated
 * update calls then drive the transfer until the request is finished and its reply can be read.
 * The manager is a singleton, so it has to be destroyed before one with other settings can be
 * installed, which TearDown also does after each test. A failed request still finishes, but
 * reading it returns 0 and leaves an empty string.
 */
#include "network/curlnetmanager.h"
#include "core/settings/configuration.h"
#include "tests/support/logcapture.h"
#include "tests/support/loopbackhttpserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

    // The defaults allow five seconds and 64 KB for a reply, well within the ten seconds that
    // finish waits.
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
        // The transfer moves on through update, so waiting without calling it would not be enough.
        // The bound makes a stuck request fail the test instead of hanging it.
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
    // The body is over 20000 bytes, more than libcurl's default receive buffer of 16 KB, so the
    // reply has to be put together from several pieces.
    const std::string body = "<nemResult success=\"true\">" + std::string(20000, 'x') + "</nemResult>";
    LoopbackHttpServer server([&](const std::string&) { return answer(200, body); });
    ASSERT_NE(0, server.port());
    manager();
    NetRequest* request = NetManager::get()->openUrl(server.baseAddress() + "getGameList?uid=a%26b&gtype=3&ss=ssid");
    ASSERT_TRUE(finish(request));
    std::string out = "stale";
    EXPECT_EQ(1, request->readResponse(out));
    EXPECT_EQ(body, out);
    // The %26 must reach the server still encoded. Decoded to an ampersand, it would end the uid
    // value after the first letter.
    EXPECT_EQ((std::vector<std::string>{"/nemrest/getGameList?uid=a%26b&gtype=3&ss=ssid"}), server.targets());
}

TEST_F(CurlNetManagerTest, OpeningNeverWaitsForTheReply)
{
    // The reply is held back for 300 ms and no update is run, so the request must still be open
    // right after openUrl. Reading it too early returns 0 and clears the old text.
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
    // The rows cover a lost connection, error statuses, a short body, an oversized one and a late
    // one. The 404 row carries a body that claims success, so the status has to decide, not the
    // text.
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
        // The time-out of 500 ms is far below the 5000 ms delay of the last row, and the body of
        // 70000 bytes is over the default bound of 65536.
        manager(500);
        NetRequest* request = NetManager::get()->openUrl(server.baseAddress() + "deleteGameState?gid=g1&ss=ssid");
        ASSERT_TRUE(finish(request)) << c.why;
        std::string out = "stale";
        EXPECT_EQ(0, request->readResponse(out)) << c.why;
        EXPECT_EQ("", out) << c.why;
        // Exactly one request may arrive: a failed call must not be sent again by itself, which
        // matters for a call that deletes something.
        EXPECT_EQ(1u, server.targets().size()) << c.why;
        // Without this the next pass would find the old manager still installed.
        NetManager::destroy();
    }
}

TEST_F(CurlNetManagerTest, OtherSchemesFailAtOnceWithoutATransfer)
{
    manager();
    // No update is run here, so each request must already be finished when openUrl returns. The
    // last address has no scheme, a case where libcurl on its own would guess HTTP.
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
    // The server sends the requested path back as the body, so a reply handed to the wrong request
    // would show.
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
        // The request just read is still held, so its pointer stays good until the next update.
        // Those of earlier passes are gone; otherwise the count would grow with i.
        EXPECT_EQ(1u, static_cast<CCurlNetManager*>(NetManager::get())->getHeldRequestCount());
    }
    NetManager::get()->update();
    EXPECT_EQ(0u, static_cast<CCurlNetManager*>(NetManager::get())->getHeldRequestCount());
    EXPECT_EQ(20u, server.targets().size());
}

TEST_F(CurlNetManagerTest, SettingsComeFromTheOptions)
{
    CConfiguration::get()->setInt("net.timeout_ms", 1234);
    // A negative size is not taken over; the built-in default stays in force.
    CConfiguration::get()->setInt("net.max_reply_bytes", -5);
    CConfiguration::get()->setString("net.ca_file", "/etc/service-ca.pem");
    const CCurlNetSettings settings = CCurlNetManager::configuredSettings();
    EXPECT_EQ(1234, settings.timeoutMs);
    EXPECT_EQ(CCurlNetSettings().maxReplyBytes, settings.maxReplyBytes);
    EXPECT_EQ("/etc/service-ca.pem", settings.caFile);
    // Drops the values set above so that later tests do not pick them up.
    CConfiguration::destroy();
}

namespace
{
// A self-signed certificate for 127.0.0.1 in a private folder, made with the
// openssl tool; empty when the tool is missing.
std::string makeCertificate(const std::string& folder)
{
    // The -nodes option leaves the key without a passphrase, so the server can load it unattended.
    // The address is also given as a subjectAltName of type IP, because that is where a client
    // looks when it connects to a bare address.
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout " +
                                folder + "/key.pem -out " + folder + "/cert.pem >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? folder + "/cert.pem" : std::string();
}
} // namespace

TEST_F(CurlNetManagerTest, HttpsChecksThePeersCertificate)
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/tavtls_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string folder = pattern;
    const std::string certificate = makeCertificate(folder);
    if (certificate.empty())
    {
        std::filesystem::remove_all(folder);
        GTEST_SKIP() << "the openssl tool is missing";
    }
    const std::string script = std::string(TAV_SOURCE_DIR) + "/tests/network/tlsserver.py";
    FILE* server = popen(("python3 " + script + " " + certificate + " " + folder + "/key.pem").c_str(), "r");
    ASSERT_NE(nullptr, server);
    int port = 0;
    // The script prints its port as the first thing on its output. Reading it blocks until the
    // script has got that far.
    ASSERT_EQ(1, std::fscanf(server, "%d", &port));
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/nemrest/getGameList?uid=u&ss=ssid";

    // The system's authorities do not know the certificate: refused.
    manager();
    NetRequest* untrusted = NetManager::get()->openUrl(url);
    ASSERT_TRUE(finish(untrusted));
    std::string out = "stale";
    EXPECT_EQ(0, untrusted->readResponse(out));
    EXPECT_EQ("", out);
    bool refusedForTheCertificate = false;
    // A plain failure would not be enough, as a refused connection also gives one. The log line
    // shows that the certificate was the cause.
    for (const std::string& line : captured())
        refusedForTheCertificate |= line.find("HTTP request failed: SSL peer certificate") != std::string::npos;
    EXPECT_TRUE(refusedForTheCertificate);
    NetManager::destroy();

    // Trusted through the setting, the same server answers.
    CCurlNetSettings settings;
    settings.caFile = certificate;
    CCurlNetManager::create(settings);
    NetRequest* trusted = NetManager::get()->openUrl(url);
    ASSERT_TRUE(finish(trusted));
    EXPECT_EQ(1, trusted->readResponse(out));
    EXPECT_EQ("<nemResult success=\"true\"/>", out);

    // pclose waits for the script to exit, so the folder with its key and certificate is removed
    // only afterwards.
    pclose(server);
    std::filesystem::remove_all(folder);
}
