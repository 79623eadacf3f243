// The manager without a transport: no request ever has a reply, so network
// features fail cleanly instead of halting.
#pragma once

#include "network/netmanager.h"

class CNullNetManager : public NetManager
{
public:
    static NetManager* create();

    NetRequest* openUrl(const std::string& url) override;

private:
    class CNoReply : public NetRequest
    {
    public:
        tINT32 readResponse(std::string& out) override;
    };

    CNullNetManager() {}

    // One request serves every call: it holds nothing.
    CNoReply m_NoReply;
};
