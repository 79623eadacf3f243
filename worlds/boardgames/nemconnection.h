// The client's link to the game-state service: builds each command's request
// address, sends it through the network manager and reads the XML reply into
// the command's result.
#pragma once

#include "worlds/boardgames/nemcommand.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class NetRequest;

// The option that holds the service's base address (ending in "nemrest/").
#define NEM_BASE_ADDRESS_OPTION "nem.base_address"

class nemConnection
{
public:
    typedef std::function<void(nemCommand& command, tINT32 succeeded)> tDoneHandler;

    nemConnection(const std::string& baseAddress, const std::string& session)
        : m_BaseAddress(baseAddress), m_Session(session)
    {
    }

    // Base address + query + "&ss=" + session.
    void buildAddress(const nemCommand& command, std::string& out) const;

    // Sends the command and reads its reply at once: 1 for a successful
    // command. Only a transport that answers inside openUrl gives a reply
    // here; others make this fail.
    tINT32 execute(nemCommand& command);

    // The form that never waits: the command is sent now and its reply read
    // in the update that finds it finished, which then calls onDone.
    void send(std::unique_ptr<nemCommand> command, tDoneHandler onDone);
    // Once a frame: moves the transport forward and completes finished commands.
    void update();
    tUINT32 getPendingCount() const { return static_cast<tUINT32>(m_Pending.size()); }

private:
    struct PendingCommand
    {
        std::unique_ptr<nemCommand> command;
        NetRequest* request;
        tDoneHandler onDone;
    };

    NetRequest* open(nemCommand& command) const;
    // Reads the finished request's reply into the command's result.
    static tINT32 complete(nemCommand& command, NetRequest& request);

    std::string m_BaseAddress;
    std::string m_Session;
    std::vector<PendingCommand> m_Pending;
};

// The reply text with the values of its "id" attributes (user ids) replaced
// by "*", as it may be logged.
void nemRedactIds(const std::string& reply, std::string& out);
