// The engine's interface to a network transport. A driver installs the
// manager; callers reach it through get.
#pragma once

#include "core/tavlib/types.h"

#include <string>

class NetRequest
{
public:
    virtual ~NetRequest() {}
    // Copies the whole reply body into out and answers 1; without a reply
    // (a failed request, or one still under way), answers 0 and leaves out
    // empty.
    virtual tINT32 readResponse(std::string& out) = 0;
    // 1 once the request has its reply or has failed. Transports that answer
    // inside openUrl are always finished.
    virtual tINT32 isFinished() const { return 1; }
};

class NetManager
{
public:
    // Halts when no driver has installed a manager.
    static NetManager* get();
    // The installed manager, or null; never halts.
    static NetManager* existing() { return ms_pSingleton; }
    static void destroy();

    virtual ~NetManager() {}
    NetManager() = default;
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;
    // Requests the complete URL. The manager owns the request. Transports
    // that work between frames finish it in a later update.
    virtual NetRequest* openUrl(const std::string& url) = 0;
    // Moves requests under way forward without waiting; called once a frame
    // by whoever waits for replies.
    virtual void update() {}

protected:
    // Installs the manager unless one exists; answers the installed one.
    static NetManager* install(NetManager* manager, const char* className);

private:
    static NetManager* ms_pSingleton;
};
