/*
 * Turns the service's XML replies into typed results. An onSuccess override stores its own fields
 * and then calls the base version, which raises both flags, so a caller that sees success finds
 * the fields already filled.
 */
#include "worlds/boardgames/nemresult.h"

#include "core/tavlib/utils.h"
#include "core/xml/xmlnode.h"

void nemCommandResult::onSuccess(const CXMLNode& reply)
{
    m_bDone = 1;
    m_bSuccess = 1;
}

// Leaves m_bSuccess at its initial 0, so a failed command is done but not successful.
void nemCommandResult::onFailure(const CXMLNode& reply)
{
    m_bDone = 1;
}

void nemCommandResultGetGameState::onSuccess(const CXMLNode& reply)
{
    const CXMLNode* state = reply.findChild("state");
    // Returning before the base call leaves both flags as they were.
    if (!state)
        return;
    state->getText(m_State);
    nemCommandResult::onSuccess(reply);
}

void nemCommandResultGetGamePlayers::onSuccess(const CXMLNode& reply)
{
    for (tUINT32 i = 0; i < reply.getChildCount(); ++i)
    {
        const CXMLNode* player = reply.getChild(i);
        if (tavStricmp(player->getName(), "player") != 0)
            continue;
        std::string id;
        std::string name;
        tINT32 index = 0;
        player->getAttribute("id", id);
        player->getAttributeInt("index", index);
        // A player without a "name" child is still listed, with an empty name.
        if (const CXMLNode* nameNode = player->findChild("name"))
            nameNode->getText(name);
        m_Players.push_back(nemUID(id, name, index));
    }
    nemCommandResult::onSuccess(reply);
}

void nemCommandResultAddGamePlayer::onSuccess(const CXMLNode& reply)
{
    // Only the first child is looked at; a reply without children keeps index 0 and still
    // succeeds.
    if (reply.getChildCount() > 0)
        reply.getChild(0)->getAttributeInt("idx", m_iIndex);
    nemCommandResult::onSuccess(reply);
}

void nemCommandResultCreateGameState::onSuccess(const CXMLNode& reply)
{
    std::string id;
    if (reply.getChildCount() > 0 && reply.getChild(0)->getAttribute("gid", id))
        m_GameId.setId(id);
    nemCommandResult::onSuccess(reply);
}

void nemCommandResultGetGameList::onSuccess(const CXMLNode& reply)
{
    for (tUINT32 i = 0; i < reply.getChildCount(); ++i)
    {
        const CXMLNode* game = reply.getChild(i);
        if (tavStricmp(game->getName(), "game") != 0)
            continue;
        std::string id;
        game->getAttribute("id", id);
        m_Games.push_back(nemGID(id));
    }
    nemCommandResult::onSuccess(reply);
}
