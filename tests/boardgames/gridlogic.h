// The small game the rules tests play: a grid of 10-pixel areas (optionally
// fewer areas than cells), chess-like targets (empty cells go on, enemies
// stop a walk, own pieces block), every piece moving like a rook, and an
// optional tail after the cells as chess writes.
#pragma once

#include "worlds/boardgames/bglogicbase.h"

#include <string>
#include <vector>

#define CHESS_START "xx200080857931975BBBBBBBB................................AAAAAAAA46820864------"

class GridLogic : public bgLogicHandlerBase
{
public:
    GridLogic(GameSession* session, tUINT32 width, tUINT32 height, tUINT32 areaCount = ~0u,
              const std::string& tail = "")
        : bgLogicHandlerBase(session), m_Tail(tail)
    {
        setBoardSize(width, height);
        for (tUINT32 cell = 0; cell < getCells() && cell < areaCount; ++cell)
        {
            bgArea* area = new bgArea;
            area->cell = cell;
            area->rect.left = static_cast<tINT32>(cell % width) * 10;
            area->rect.right = area->rect.left + 10;
            area->rect.top = static_cast<tINT32>(cell / width) * 10;
            area->rect.bottom = area->rect.top + 10;
            addArea(area);
        }
    }

    tINT32 loadInitialBoard() override { return loadBoardString(CHESS_START); }
    tINT32 getPlayerTypeCount() override { return m_iPlayerTypes; }
    tINT32 getTargetCellStatus(const bgPiece& piece, tUINT32 cell) override
    {
        const bgPiece* there = findPieceOnCell(cell);
        return !there ? 2 : there->owner != piece.owner ? 1 : 0;
    }
    tINT32 getPieceMoves(bgTargetList& targets, const bgPiece& piece) override
    {
        bgLogicHandlerBase::getPieceMoves(targets, piece);
        walkFourWays(targets, piece, 1, 0, getWidth());
        walkFourWays(targets, piece, 0, 1, getHeight());
        return static_cast<tINT32>(targets.size());
    }
    void buildMoveList() override
    {
        bgLogicHandlerBase::buildMoveList();
        addMovesOfCurrentPlayer();
    }
    tINT32 getBoardString(std::string& out) override
    {
        bgLogicHandlerBase::getBoardString(out);
        out += m_Tail;
        return 1;
    }
    void onDeselect(tUINTPTR value) override { deselected.push_back(value); }

    // A piece of that code (its owner the code's lowest bit) on the cell.
    bgPiece* place(tUINT32 cell, tUINT32 type)
    {
        bgPiece* piece = new bgPiece;
        piece->type = type;
        piece->owner = type & 1;
        putPiece(piece, getArea(cell));
        return piece;
    }
    void addMove(const bgMove& move) { m_Moves.push_back(move); }
    tFLOAT32* timers() { return m_SelectionTimers; }

    tINT32 m_iPlayerTypes = 0;
    std::vector<tUINTPTR> deselected;

private:
    std::string m_Tail;
};
