/*
 * Carries commands to the service and their XML replies back. send opens a request and queues it
 * with its command; update advances the transport, takes out finished entries, reads each reply
 * into its command's result and then calls the handler. execute does the same in one call, without
 * the queue. Queries and replies are logged only in a form with user ids removed.
 */
#include "worlds/boardgames/nemconnection.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "core/xml/xmlnode.h"
#include "core/xml/xmlparser.h"
#include "network/netmanager.h"

#include <cctype>

namespace
{
bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The position just past "=" and its surrounding blanks when an attribute
// named "id" starts at position, else npos.
size_t idValueStart(const std::string& text, size_t position)
{
    // The blank required in front keeps "gid" from matching, and the "=" test below rejects "idx",
    // which also begins with "id".
    if (position == 0 || !isSpace(text[position - 1]) || text.compare(position, 2, "id") != 0)
        return std::string::npos;
    size_t at = position + 2;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    if (at >= text.size() || text[at] != '=')
        return std::string::npos;
    ++at;
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at < text.size() && (text[at] == '"' || text[at] == '\'') ? at : std::string::npos;
}
} // namespace

void nemRedactIds(const std::string& reply, std::string& out)
{
    out.clear();
    size_t position = 0;
    while (position < reply.size())
    {
        const size_t quote = idValueStart(reply, position);
        if (quote == std::string::npos)
        {
            out += reply[position++];
            continue;
        }
        out.append(reply, position, quote + 1 - position);
        // The search is for the same quote character that opened the value, so id="a'b" ends at
        // the second double quote and becomes id="*".
        const size_t closing = reply.find(reply[quote], quote + 1);
        out += '*';
        // With no closing quote the rest of the reply is left out, as the value's end is unknown.
        if (closing == std::string::npos)
            return;
        out += reply[closing];
        position = closing + 1;
    }
}

void nemConnection::buildAddress(const nemCommand& command, std::string& out) const
{
    std::string query;
    std::string session;
    command.buildQuery(query);
    nemPercentEncode(m_Session, session);
    // "&ss=" relies on the query already containing "?", so a command needs at least one argument.
    out = m_BaseAddress + query + "&ss=" + session;
}

NetRequest* nemConnection::open(nemCommand& command) const
{
    std::string address;
    buildAddress(command, address);
    NetRequest* request = NetManager::get()->openUrl(address);
    command.getResult()->setDone();
    // Neither the user id nor the session string reaches the log.
    std::string logged;
    command.buildLoggedQuery(logged);
    tavMessage(tavLogGet(), "%s%s&ss=", m_BaseAddress.c_str(), logged.c_str());
    return request;
}

// Returns 0 without calling onSuccess or onFailure when the reply cannot be read or parsed or has
// no nemResult element.
tINT32 nemConnection::complete(nemCommand& command, NetRequest& request)
{
    std::string reply;
    if (!request.readResponse(reply))
        return 0;
    std::string logged;
    nemRedactIds(reply, logged);
    tavMessage(tavLogGet(), "%s", logged.c_str());
    CXMLDocument document;
    if (!CXMLParser::get()->parseBuffer(&document, reply.data(), static_cast<tUINT32>(reply.size())) ||
        !document.getRoot())
        return 0;
    const CXMLNode* result = document.getRoot()->findChild("nemResult");
    if (!result)
        return 0;
    std::string success;
    result->getAttribute("success", success);
    if (tavStrToBool(success))
        command.getResult()->onSuccess(*result);
    else
        command.getResult()->onFailure(*result);
    // The answer comes from the result object, after onSuccess or onFailure has processed the
    // reply, not from the attribute.
    return command.succeeded();
}

tINT32 nemConnection::execute(nemCommand& command)
{
    return complete(command, *open(command));
}

void nemConnection::send(std::unique_ptr<nemCommand> command, tDoneHandler onDone)
{
    NetRequest* request = open(*command);
    m_Pending.push_back(PendingCommand{std::move(command), request, std::move(onDone)});
}

void nemConnection::update()
{
    NetManager::get()->update();
    // Handlers may send further commands: finished ones are taken out first.
    std::vector<PendingCommand> finished;
    for (size_t i = 0; i < m_Pending.size();)
    {
        if (m_Pending[i].request->isFinished())
        {
            finished.push_back(std::move(m_Pending[i]));
            // The next entry slides into position i, so i does not advance. Order is kept, and
            // commands finishing in one frame are completed in the order they were sent.
            m_Pending.erase(m_Pending.begin() + i);
        }
        else
            ++i;
    }
    for (PendingCommand& pending : finished)
    {
        const tINT32 succeeded = complete(*pending.command, *pending.request);
        if (pending.onDone)
            pending.onDone(*pending.command, succeeded);
    }
}
