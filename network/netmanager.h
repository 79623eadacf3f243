// The engine's interface to a network transport. A driver installs the
// manager; callers reach it through get.
#pragma once

#include "core/tavlib/types.h"

#include <string>

class NetRequest
{
public:
    virtual ~NetRequest() {}
    // Copies the whole reply body into out and answers 1; without a reply,
    // answers 0 and leaves out empty.
    virtual tINT32 readResponse(std::string& out) = 0;
};

class NetManager
{
public:
    // Halts when no driver has installed a manager.
    static NetManager* get();
    static void destroy();

    virtual ~NetManager() {}
    NetManager() = default;
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;
    // Requests the complete URL; the reply is ready when this returns. The
    // manager owns the request.
    virtual NetRequest* openUrl(const std::string& url) = 0;

protected:
    // Installs the manager unless one exists; answers the installed one.
    static NetManager* install(NetManager* manager, const char* className);

private:
    static NetManager* ms_pSingleton;
};
