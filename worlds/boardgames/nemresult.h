// The typed results of the game-state service's commands, read from the
// reply's "nemResult" element.
#pragma once

#include "worlds/boardgames/nemargument.h"

#include <string>
#include <vector>

class CXMLNode;

class nemCommandResult
{
public:
    virtual ~nemCommandResult() {}
    virtual tINT32 isSuccess() const { return m_bSuccess; }
    // Subclasses read their fields first, then call the base.
    virtual void onSuccess(const CXMLNode& reply);
    virtual void onFailure(const CXMLNode& reply);

    tINT32 isDone() const { return m_bDone; }
    // The request has been sent.
    void setDone() { m_bDone = 1; }

private:
    tINT32 m_bDone = 0;
    tINT32 m_bSuccess = 0;
};

class nemCommandResultDeleteGameState : public nemCommandResult
{
};

class nemCommandResultGetGameState : public nemCommandResult
{
public:
    // Without a "state" child the result stays unsuccessful.
    void onSuccess(const CXMLNode& reply) override;
    const std::string& getState() const { return m_State; }

private:
    std::string m_State;
};

class nemCommandResultGetGamePlayers : public nemCommandResult
{
public:
    void onSuccess(const CXMLNode& reply) override;
    const std::vector<nemUID>& getPlayers() const { return m_Players; }

private:
    std::vector<nemUID> m_Players;
};

class nemCommandResultAddGamePlayer : public nemCommandResult
{
public:
    void onSuccess(const CXMLNode& reply) override;
    tINT32 getIndex() const { return m_iIndex; }

private:
    tINT32 m_iIndex = 0;
};

class nemCommandResultCreateGameState : public nemCommandResult
{
public:
    void onSuccess(const CXMLNode& reply) override;
    const nemGID& getGameId() const { return m_GameId; }

private:
    nemGID m_GameId;
};

class nemCommandResultGetGameList : public nemCommandResult
{
public:
    void onSuccess(const CXMLNode& reply) override;
    const std::vector<nemGID>& getGames() const { return m_Games; }

private:
    std::vector<nemGID> m_Games;
};
