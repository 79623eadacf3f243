// A network manager for tests: it records every URL it is asked for and answers from
// a table of URLs and reply bodies. URLs not in the table have no reply.
#pragma once

#include "network/netmanager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CFakeNetManager : public NetManager
{
public:
    // Installs a fake, or answers the manager already installed.
    static NetManager* create();
    // The installed fake, or null when the installed manager is another kind.
    static CFakeNetManager* getFake();

    NetRequest* openUrl(const std::string& url) override;

    void setReply(const std::string& url, const std::string& body) { m_Replies[url] = body; }
    const std::vector<std::string>& getRequestedUrls() const { return m_RequestedUrls; }

private:
    class CTableReply : public NetRequest
    {
    public:
        CTableReply(bool hasReply, const std::string& body) : m_bHasReply(hasReply), m_Body(body) {}
        tINT32 readResponse(std::string& out) override;

    private:
        bool m_bHasReply;
        std::string m_Body;
    };

    CFakeNetManager() {}

    std::map<std::string, std::string> m_Replies;
    std::vector<std::string> m_RequestedUrls;
    std::vector<std::unique_ptr<CTableReply>> m_Requests;
};
