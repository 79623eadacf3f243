/*
 * Turns service commands into query text. Each constructor fixes the command's name and adds its
 * arguments in order; the addArgument overloads reduce numbers and ids to strings and end in the
 * string one. composeQuery then joins and encodes them, for sending or for the log.
 */
#include "worlds/boardgames/nemcommand.h"

#include "core/tavlib/utils.h"

namespace
{
bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
} // namespace

void nemPercentEncode(const std::string& text, std::string& out)
{
    static const char digits[] = "0123456789ABCDEF";
    out.clear();
    // Reading bytes as unsigned keeps the shift below from giving a negative index. "/" is 0x2F,
    // so digits 2 and 15 give "%2F".
    for (unsigned char c : text)
    {
        if (isUnreserved(c))
        {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
}

void nemCommand::addArgument(const std::string& key, const std::string& value)
{
    // The argument is dropped silently. The other overloads pass through here, so the rule holds
    // for them too.
    if (tavStricmp(key, "fmt") == 0)
        return;
    m_Arguments.push_back(nemArgument(key, value));
}

void nemCommand::addArgument(const std::string& key, tINT32 value)
{
    addArgument(key, std::to_string(value));
}

void nemCommand::addArgument(const std::string& key, const nemArgumentValue& value)
{
    std::string text;
    value.toString(text);
    addArgument(key, text);
}

void nemCommand::buildQuery(std::string& out) const
{
    composeQuery(out, false);
}

void nemCommand::buildLoggedQuery(std::string& out) const
{
    composeQuery(out, true);
}

void nemCommand::composeQuery(std::string& out, bool hideUserIds) const
{
    out = m_Name;
    std::string encoded;
    for (size_t i = 0; i < m_Arguments.size(); ++i)
    {
        out += i == 0 ? '?' : '&';
        nemPercentEncode(m_Arguments[i].first, encoded);
        out += encoded + '=';
        // The key and "=" are already written, so a logged query reads "getGameList?uid=&gtype=3".
        if (hideUserIds && m_Arguments[i].first == "uid")
            continue;
        nemPercentEncode(m_Arguments[i].second, encoded);
        out += encoded;
    }
}

nemCommandDeleteGameState::nemCommandDeleteGameState(const nemGID& game) : nemTypedCommand("deleteGameState")
{
    addArgument("gid", game);
}

nemCommandGetGameState::nemCommandGetGameState(const nemGID& game) : nemTypedCommand("getGameState")
{
    addArgument("gid", game);
}

nemCommandGetGamePlayers::nemCommandGetGamePlayers(const nemGID& game) : nemTypedCommand("getGamePlayers")
{
    addArgument("gid", game);
}

nemCommandMakeGameMove::nemCommandMakeGameMove(const nemGID& game, const std::string& move,
                                               const std::string& newState)
    : nemTypedCommand("makeGameMove")
{
    addArgument("gid", game);
    addArgument("move", move);
    // The whole board goes with the move, so the service can store the new state without knowing
    // the game's rules.
    addArgument("new", newState);
}

nemCommandAddGamePlayer::nemCommandAddGamePlayer(const nemGID& game, const nemUID& user, tINT32 index)
    : nemTypedCommand("addGamePlayer")
{
    addArgument("gid", game);
    addArgument("uid", user);
    addArgument("idx", index);
}

nemCommandCreateGameState::nemCommandCreateGameState(tINT32 gameType) : nemTypedCommand("createGameState")
{
    addArgument("gtype", gameType);
}

nemCommandGetGameList::nemCommandGetGameList(const nemUID& user, tINT32 gameType) : nemTypedCommand("getGameList")
{
    addArgument("uid", user);
    addArgument("gtype", gameType);
}
