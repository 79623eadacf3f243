// The fox and the geese, in four layouts: the fox (owner 0) steps and jumps
// over geese, taking them; the geese (owner 1) step to hem it in. Jumps go
// only over a piece of the other side.
#pragma once

#include "worlds/boardgames/bglogicbase.h"

enum
{
    eFoxPiece = 0,
    eGoosePiece = 1
};

class bgLogicFoxGeese : public bgLogicHandlerBase
{
public:
    // Layout 0: the 7 x 7 cross, the fox placed first; 1: the cross with two
    // foxes that must take; 2: 8 x 8, four geese and a fox, no end; 3: 5 x 5,
    // twelve a side.
    explicit bgLogicFoxGeese(GameSession* session, tINT32 layout = 2);

    // The board size of the layout and its areas.
    tINT32 initGUI() override;
    tINT32 loadInitialBoard() override;
    void dropPiece(bgPiece* piece, bgArea* area) override;
    void movePiece(bgPiece* piece, bgArea* area) override;
    // 1 on an empty cell, else 0: every walk is a single step.
    tINT32 getTargetCellStatus(const bgPiece& piece, tUINT32 cell) override;
    void buildMoveList() override;
    tINT32 getPieceMoves(bgTargetList& targets, const bgPiece& piece) override;

    tINT32 getLayout() const { return m_iLayout; }
    void setForcedCapture(tINT32 forced) { m_bForcedCapture = forced; }
    // The cells two steps away over a piece of the other side onto an empty
    // cell, added to the targets; their number.
    tINT32 addJumpTargets(bgTargetList& targets, const bgPiece& piece);
    tUINT32 countGeese() const;

private:
    bool isJump(tUINT32 from, tUINT32 to) const;
    // After a move that did not keep the turn: the end tests and the turn.
    void finishTurn();

    tINT32 m_iLayout;
    tINT32 m_bForcedCapture = 0;
};
