// Chess as this collection plays it: every kind's moves with blocking and
// capture onto an enemy, the pawn's single and double steps and diagonal
// captures; no check, castling, promotion or end of game.
#pragma once

#include "worlds/boardgames/bglogicbase.h"

// The piece kinds; a piece's code is kind * 2 + owner.
enum
{
    eChessKing = 0,
    eChessQueen = 1,
    eChessRook = 2,
    eChessKnight = 3,
    eChessBishop = 4,
    eChessPawn = 5
};

class bgLogicChess : public bgLogicHandlerBase
{
public:
    explicit bgLogicChess(GameSession* session);

    // The checkerboard's areas.
    tINT32 initGUI() override;
    tINT32 loadInitialBoard() override;
    tINT32 getPlayerTypeCount() override { return 4; }
    // The base's text with a tail of six dashes.
    tINT32 getBoardString(std::string& out) override;
    // Takes whatever stands on the target, notes the move and passes the turn.
    void movePiece(bgPiece* piece, bgArea* area) override;
    // Empty 2 (go on), enemy 1 (capture and stop), own 0 (blocked).
    tINT32 getTargetCellStatus(const bgPiece& piece, tUINT32 cell) override;
    // Regions 0-5 the kinds of owner 0, 6-11 those of owner 1.
    tUINT32 getPieceSpriteIndex(const bgPiece& piece) override;
    void buildMoveList() override;
    tINT32 getPieceMoves(bgTargetList& targets, const bgPiece& piece) override;

private:
    void addPawnMoves(bgTargetList& targets, const bgPiece& pawn);
    // The piece on the cell the offset away, when that cell exists at all.
    const bgPiece* pieceAtCellOffset(tUINT32 cell, tINT32 offset);
};

// Regions 1 and 2 of the board texture in a checkerboard, cell 0 on 1.
tUINT32 bgCheckerboardRegion(tUINT32 cell);
