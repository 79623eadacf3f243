// The HTTP transport over libcurl. Requests run between frames: openUrl only
// starts one, and update moves every request forward without waiting. Each
// request is bounded in time and reply size; https peers are verified.
#pragma once

#include "network/netmanager.h"

#include <curl/curl.h>

#include <memory>
#include <string>
#include <vector>

struct CCurlNetSettings
{
    // The whole request, connection included, gives up after this long.
    tINT32 timeoutMs = 10000;
    // A longer reply fails the request.
    tUINT32 maxReplyBytes = 1024 * 1024;
    // A file of certificates trusted in place of the system's, for a service
    // with its own authority; empty: the system's.
    std::string caFile;
};

class CCurlNetManager : public NetManager
{
public:
    static NetManager* create(const CCurlNetSettings& settings);
    // The settings from the options "net.timeout_ms", "net.max_reply_bytes"
    // and "net.ca_file"; missing or non-positive ones keep the defaults.
    static CCurlNetSettings configuredSettings();

    ~CCurlNetManager() override;

    // Only http and https addresses are requested; any other fails at once.
    NetRequest* openUrl(const std::string& url) override;
    // Runs the transfers and releases finished requests whose reply was read.
    void update() override;
    // Requests still held: under way, or finished but not read yet.
    tUINT32 getHeldRequestCount() const { return static_cast<tUINT32>(m_Requests.size()); }

private:
    class CCurlRequest : public NetRequest
    {
    public:
        CCurlRequest(tUINT32 maxReplyBytes) : m_uMaxReplyBytes(maxReplyBytes) {}
        tINT32 readResponse(std::string& out) override;
        tINT32 isFinished() const override { return m_bFinished; }

        // libcurl's write callback: the reply body, refused past the bound.
        static size_t receive(char* data, size_t size, size_t count, void* request);
        void finish(tINT32 succeeded);

        CURL* m_pEasy = nullptr;
        std::string m_Body;
        tUINT32 m_uMaxReplyBytes;
        tINT32 m_bFinished = 0;
        tINT32 m_bSucceeded = 0;
        // The caller has asked for the reply: the request may go once finished.
        tINT32 m_bRead = 0;
    };

    explicit CCurlNetManager(const CCurlNetSettings& settings);
    bool startTransfer(CCurlRequest& request, const std::string& url);
    void collectFinishedTransfers();
    void releaseReadRequests();
    CCurlRequest* findRequest(CURL* easy) const;

    CCurlNetSettings m_Settings;
    CURLM* m_pMulti;
    std::vector<std::unique_ptr<CCurlRequest>> m_Requests;
};
