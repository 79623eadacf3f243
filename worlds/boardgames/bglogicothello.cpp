/*
 * Plays Othello by searching lines in two opposite ways. For the move list, findPlacement starts
 * at each disc of the current player and crosses enemy discs to an empty cell; after a drop,
 * flipLine starts at the new disc and crosses enemy discs to one of the player's own. dropPiece
 * ties these together: it places the disc, flips in eight directions, passes the turn unless the
 * board is full, and has finishByCount settle the result when play cannot go on.
 */
#include "worlds/boardgames/bglogicothello.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "worlds/boardgames/bglogicchess.h"

#include <vector>

namespace
{
const char* const kStart = "xx2000808...........................01......10.................................";
const tUINT32 kBoardCells = 64;
const tUINT32 kLongestLine = 8;
} // namespace

bgLogicOthello::bgLogicOthello(GameSession* session) : bgLogicHandlerBase(session)
{
    // Its own design: the chess design's piece set holds no discs.
    loadDesign("gui/game4");
}

tINT32 bgLogicOthello::initGUI()
{
    bgLogicHandlerBase::initGUI();
    clearBoard();
    addCellAreas(bgCheckerboardRegion);
    return 1;
}

tINT32 bgLogicOthello::loadInitialBoard()
{
    return loadBoardString(kStart);
}

bool bgLogicOthello::findPlacement(tUINT32 cell, tUINT32 player, tINT32 dx, tINT32 dy, tUINT32& placement)
{
    tUINT32 between = 0;
    for (tUINT32 step = 1; step <= kLongestLine; ++step)
    {
        const tINT32 reachX = dx * static_cast<tINT32>(step);
        const tINT32 reachY = dy * static_cast<tINT32>(step);
        if (!isOffsetOnBoard(cell, reachX, reachY))
            return false;
        const bgPiece* there = getPieceAtOffset(cell, reachX, reachY);
        if (!there)
        {
            // Written even when no enemy disc lies between, so the caller may use it only after a
            // true result. With an own disc on 27 and an enemy on 28, going right yields 29.
            placement = cell + reachX + getWidth() * reachY;
            return between > 0;
        }
        // This also ends the call with dx and dy both 0, where the starting disc finds itself.
        if (there->owner == player)
            return false;
        ++between;
    }
    return false;
}

void bgLogicOthello::buildMoveList()
{
    bgLogicHandlerBase::buildMoveList();
    const tUINT32 player = getCurrentPlayer();
    // Placements append no pieces, so the list stays as it is while walked.
    for (tUINT32 i = 0; i < getPieceCount(); ++i)
    {
        const bgPiece* piece = getPiece(i);
        if (piece->owner != player || !piece->onboard)
            continue;
        for (tINT32 dy = -1; dy <= 1; ++dy)
        {
            for (tINT32 dx = -1; dx <= 1; ++dx)
            {
                tUINT32 placement = 0;
                if (!findPlacement(piece->cell, player, dx, dy, placement))
                    continue;
                addDropMove(placement, player, player);
                break;
            }
        }
    }
}

void bgLogicOthello::flipLine(tUINT32 cell, tUINT32 player, tINT32 dx, tINT32 dy)
{
    std::vector<bgPiece*> between;
    // The loop needs no limit: the board's edge, a gap or an own disc ends it. Discs are only
    // collected here, because a line that is not closed by an own disc must stay unchanged.
    for (tINT32 step = 1;; ++step)
    {
        if (!isOffsetOnBoard(cell, dx * step, dy * step))
            return;
        bgPiece* there = getPieceAtOffset(cell, dx * step, dy * step);
        if (!there)
            return;
        if (there->owner == player)
            break;
        between.push_back(there);
    }
    for (bgPiece* piece : between)
    {
        // A disc carries the player's number both as type and as owner, as addDropMove sets it, so
        // both change together.
        piece->type = player;
        piece->owner = player;
    }
}

void bgLogicOthello::dropPiece(bgPiece* piece, bgArea* area)
{
    bgLogicHandlerBase::dropPiece(piece, area);
    noteDrop(area->cell);
    // Read before nextPlayer, since the flips belong to the player who placed the disc.
    const tUINT32 player = getCurrentPlayer();
    for (tINT32 dy = -1; dy <= 1; ++dy)
    {
        for (tINT32 dx = -1; dx <= 1; ++dx)
        {
            if (dx != 0 || dy != 0)
                flipLine(area->cell, player, dx, dy);
        }
    }
    const bool full = getPieceCount() >= kBoardCells;
    if (!full)
        nextPlayer();
    // After nextPlayer, an empty list means that the player now to move has no placement. A full
    // board skips nextPlayer and goes on to the count either way.
    if (m_Moves.empty())
        tavMessage(tavLogGet(), "No valid moves");
    else if (!full)
        return;
    finishByCount();
}

void bgLogicOthello::finishByCount()
{
    tUINT32 counts[2] = {0, 0};
    for (tUINT32 i = 0; i < getPieceCount(); ++i)
    {
        const bgPiece* piece = getPiece(i);
        // The owner is used as an index into two counters, hence the bound.
        if (piece->onboard && piece->owner < 2)
            ++counts[piece->owner];
    }
    if (counts[1] > counts[0])
        finishGame(1);
    else if (counts[1] < counts[0])
        finishGame(0);
    else
        finishGameDrawn();
}
