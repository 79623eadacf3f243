// Othello as this collection plays it: a disc is placed where it brackets a
// line of the other player's discs, every bracketed line flips, and the game
// ends when the board is full or the player to move has no placement (there
// is no pass).
#pragma once

#include "worlds/boardgames/bglogicbase.h"

class bgLogicOthello : public bgLogicHandlerBase
{
public:
    explicit bgLogicOthello(GameSession* session);

    // The checkerboard's areas.
    tINT32 initGUI() override;
    tINT32 loadInitialBoard() override;
    tINT32 getPlayerTypeCount() override { return 4; }
    // Places the disc, flips the bracketed lines, passes the turn or ends.
    void dropPiece(bgPiece* piece, bgArea* area) override;
    // From each own disc at most one placement a row direction: the first
    // bracketing column direction found.
    void buildMoveList() override;

private:
    // The empty cell that closes a line of the other owner's discs from the
    // cell in the direction; false when there is none.
    bool findPlacement(tUINT32 cell, tUINT32 player, tINT32 dx, tINT32 dy, tUINT32& placement);
    void flipLine(tUINT32 cell, tUINT32 player, tINT32 dx, tINT32 dy);
    void finishByCount();
};
