/*
 * Answers openUrl with one shared member request that is valid as long as the manager and has no
 * reply.
 */
#include "network/nullnetmanager.h"

NetManager* CNullNetManager::create()
{
    return install(new CNullNetManager, "CNullNetManager");
}

NetRequest* CNullNetManager::openUrl(const std::string& url)
{
    return &m_NoReply;
}

tINT32 CNullNetManager::CNoReply::readResponse(std::string& out)
{
    out.clear();
    return 0;
}
