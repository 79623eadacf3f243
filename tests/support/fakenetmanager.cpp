/*
 * Answers URL requests from a prepared table, recording each URL before looking it up, so
 * unanswered requests are recorded too.
 */
#include "tests/support/fakenetmanager.h"

NetManager* CFakeNetManager::create()
{
    return install(new CFakeNetManager, "CFakeNetManager");
}

CFakeNetManager* CFakeNetManager::getFake()
{
    return dynamic_cast<CFakeNetManager*>(get());
}

NetRequest* CFakeNetManager::openUrl(const std::string& url)
{
    m_RequestedUrls.push_back(url);
    auto reply = m_Replies.find(url);
    bool hasReply = reply != m_Replies.end();
    // The fake keeps ownership, so the returned pointer stays valid as long as the fake does.
    m_Requests.emplace_back(new CTableReply(hasReply, hasReply ? reply->second : std::string()));
    return m_Requests.back().get();
}

tINT32 CFakeNetManager::CTableReply::readResponse(std::string& out)
{
    out = m_bHasReply ? m_Body : std::string();
    return m_bHasReply ? 1 : 0;
}
