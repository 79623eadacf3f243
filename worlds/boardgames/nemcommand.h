// The commands of the game-state service: a name, ordered key/value
// arguments and the result object the reply is read into.
#pragma once

#include "worlds/boardgames/nemresult.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

typedef std::pair<std::string, std::string> nemArgument;

class nemCommand
{
public:
    virtual ~nemCommand() {}
    nemCommand(const nemCommand&) = delete;
    nemCommand& operator=(const nemCommand&) = delete;

    // The key "fmt" (any case) is reserved and never added.
    void addArgument(const std::string& key, const std::string& value);
    void addArgument(const std::string& key, tINT32 value);
    void addArgument(const std::string& key, const nemArgumentValue& value);

    // The name, then "?" and the "&"-joined key=value pairs, every key and
    // value percent-encoded.
    void buildQuery(std::string& out) const;
    // The same with the value of every "uid" argument left out, for the log.
    void buildLoggedQuery(std::string& out) const;
    tINT32 succeeded() const { return m_pResult && m_pResult->isSuccess(); }

    const std::string& getName() const { return m_Name; }
    const std::vector<nemArgument>& getArguments() const { return m_Arguments; }
    nemCommandResult* getResult() const { return m_pResult.get(); }

protected:
    nemCommand(const std::string& name, nemCommandResult* result) : m_Name(name), m_pResult(result) {}

private:
    void composeQuery(std::string& out, bool hideUserIds) const;

    std::string m_Name;
    std::vector<nemArgument> m_Arguments;
    std::unique_ptr<nemCommandResult> m_pResult;
};

// A command with its own kind of result.
template <typename TResult>
class nemTypedCommand : public nemCommand
{
public:
    const TResult& getTypedResult() const { return static_cast<const TResult&>(*getResult()); }

protected:
    explicit nemTypedCommand(const std::string& name) : nemCommand(name, new TResult) {}
};

class nemCommandDeleteGameState : public nemTypedCommand<nemCommandResultDeleteGameState>
{
public:
    explicit nemCommandDeleteGameState(const nemGID& game);
};

class nemCommandGetGameState : public nemTypedCommand<nemCommandResultGetGameState>
{
public:
    explicit nemCommandGetGameState(const nemGID& game);
};

class nemCommandGetGamePlayers : public nemTypedCommand<nemCommandResultGetGamePlayers>
{
public:
    explicit nemCommandGetGamePlayers(const nemGID& game);
};

class nemCommandMakeGameMove : public nemTypedCommand<nemCommandResultGetGameState>
{
public:
    nemCommandMakeGameMove(const nemGID& game, const std::string& move, const std::string& newState);
};

class nemCommandAddGamePlayer : public nemTypedCommand<nemCommandResultAddGamePlayer>
{
public:
    nemCommandAddGamePlayer(const nemGID& game, const nemUID& user, tINT32 index);
};

class nemCommandCreateGameState : public nemTypedCommand<nemCommandResultCreateGameState>
{
public:
    explicit nemCommandCreateGameState(tINT32 gameType);
};

class nemCommandGetGameList : public nemTypedCommand<nemCommandResultGetGameList>
{
public:
    nemCommandGetGameList(const nemUID& user, tINT32 gameType);
};

// RFC 3986 percent-encoding: unreserved characters stay, every other byte
// becomes "%" and two upper-case hexadecimal digits.
void nemPercentEncode(const std::string& text, std::string& out);
