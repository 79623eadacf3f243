/*
 * Fills the front-end menu with one factory for each of the four games, chess first.
 */
#include "worlds/boardgames/gamereleaseheirloom.h"

#include "worlds/boardgames/gamelogicfactory.h"

void CGameReleaseHeirloom::createFactories()
{
    addFactory(new CGameLogicFactoryChess);
    addFactory(new CGameLogicFactoryTracer);
    addFactory(new CGameLogicFactoryOthello);
    addFactory(new CGameLogicFactoryFoxGeese);
}
