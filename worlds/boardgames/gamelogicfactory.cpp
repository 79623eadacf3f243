/*
 * Builds the rules object for a chosen game: each factory returns a new one bound to the given
 * session, and the caller takes ownership, as CBoardGameSession::startGame does by storing it in
 * m_pLogic.
 */
#include "worlds/boardgames/gamelogicfactory.h"

#include "worlds/boardgames/bglogicchess.h"
#include "worlds/boardgames/bglogicfoxgeese.h"
#include "worlds/boardgames/bglogicothello.h"
#include "worlds/boardgames/bglogictracer.h"

bgLogicHandlerBase* CGameLogicFactoryChess::createLogic(GameSession* session)
{
    return new bgLogicChess(session);
}

bgLogicHandlerBase* CGameLogicFactoryTracer::createLogic(GameSession* session)
{
    return new bgLogicTracer(session);
}

bgLogicHandlerBase* CGameLogicFactoryOthello::createLogic(GameSession* session)
{
    return new bgLogicOthello(session);
}

bgLogicHandlerBase* CGameLogicFactoryFoxGeese::createLogic(GameSession* session)
{
    return new bgLogicFoxGeese(session);
}
