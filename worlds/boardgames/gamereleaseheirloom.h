// World 6, the board-game collection: chess, Othello and the fox and the
// geese behind the board-game front end.
#pragma once

#include "worlds/boardgames/standalonegamemenu.h"

class CGameReleaseHeirloom : public CStandaloneGameMenu
{
public:
    // In the order the game list shows them.
    void createFactories() override;
};
