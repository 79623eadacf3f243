// The board-game front end's session as a rules object reaches it: opening,
// creating and deleting listed games and sending each move.
#pragma once

#include "core/tavlib/types.h"

#include <string>

// One entry of the front end's list of four games.
struct GameListEntry
{
    // 1 for a free slot, 0 for a stored game.
    tINT32 isNew = 1;
    tINT32 slot = 0;
    // The service's id of a network game.
    std::string gameId;
    std::string label;
};

class GameSession
{
public:
    virtual ~GameSession() {}
    virtual void openGame(GameListEntry* entry) = 0;
    virtual void createGame(GameListEntry* entry) = 0;
    virtual void deleteGame(GameListEntry* entry) = 0;
    // Does nothing while no game is current.
    virtual void sendMove(const std::string& move) = 0;
    virtual void deleteCurrentGame() = 0;
    // 0 none chosen yet, 2 and 3 on this machine (2: face to face), 4 over
    // the game-state service.
    virtual tINT32 getPlayMode() const { return 0; }
};
