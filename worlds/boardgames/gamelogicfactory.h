// The makers of the board games' rules objects, one a game: its id (the game
// type sent to the service and the base name of its save files) and its
// title on the game list.
#pragma once

#include "core/tavlib/types.h"

#include <string>

class bgLogicHandlerBase;
class GameSession;

class CGameLogicFactory
{
public:
    CGameLogicFactory(tINT32 gameId, const std::string& title) : m_iGameId(gameId), m_Title(title) {}
    virtual ~CGameLogicFactory() {}

    // A new rules object that reaches the session; the caller owns it.
    virtual bgLogicHandlerBase* createLogic(GameSession* session) = 0;

    tINT32 getGameId() const { return m_iGameId; }
    const std::string& getTitle() const { return m_Title; }

private:
    tINT32 m_iGameId;
    std::string m_Title;
};

class CGameLogicFactoryChess : public CGameLogicFactory
{
public:
    CGameLogicFactoryChess() : CGameLogicFactory(3, "Chess") {}
    bgLogicHandlerBase* createLogic(GameSession* session) override;
};

class CGameLogicFactoryTracer : public CGameLogicFactory
{
public:
    CGameLogicFactoryTracer() : CGameLogicFactory(100, "Tracer") {}
    bgLogicHandlerBase* createLogic(GameSession* session) override;
};

class CGameLogicFactoryOthello : public CGameLogicFactory
{
public:
    CGameLogicFactoryOthello() : CGameLogicFactory(4, "Othello") {}
    bgLogicHandlerBase* createLogic(GameSession* session) override;
};

class CGameLogicFactoryFoxGeese : public CGameLogicFactory
{
public:
    CGameLogicFactoryFoxGeese() : CGameLogicFactory(10, "The Fox and the Geese") {}
    bgLogicHandlerBase* createLogic(GameSession* session) override;
};
