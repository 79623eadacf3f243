/*
 * Plays chess on top of the shared board logic, which holds the pieces, areas and turn.
 * getPieceMoves picks the directions for a piece's kind, and getTargetCellStatus tells a walk
 * whether to go on, capture or stop at a cell. movePiece carries out a chosen move: it clears the
 * target cell, notes the move, shifts the piece and passes the turn. Kind and owner are packed
 * into piece.type, so a shift recovers the kind.
 */
#include "worlds/boardgames/bglogicchess.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"

#include <algorithm>

namespace
{
const char* const kStart = "xx200080857931975BBBBBBBB................................AAAAAAAA46820864------";
const char* const kTail = "------";
// From any cell of an 8 by 8 board a line runs at most 7 steps, so 8 never cuts a slide short.
const tUINT32 kFarthest = 8;

tUINT32 kindOf(const bgPiece& piece)
{
    return piece.type >> 1;
}
} // namespace

tUINT32 bgCheckerboardRegion(tUINT32 cell)
{
    // Row and column parity are combined, so neighbours differ: cell 1 gives 2, cell 8 (row 1)
    // gives 2 and cell 9 gives 1. The row is found with a fixed width of 8.
    return (((cell / 8) ^ cell) & 1) + 1;
}

bgLogicChess::bgLogicChess(GameSession* session) : bgLogicHandlerBase(session)
{
    loadDesign("gui/game3");
}

tINT32 bgLogicChess::initGUI()
{
    bgLogicHandlerBase::initGUI();
    clearBoard();
    addCellAreas(bgCheckerboardRegion);
    return 1;
}

tINT32 bgLogicChess::loadInitialBoard()
{
    return loadBoardString(kStart);
}

tINT32 bgLogicChess::getBoardString(std::string& out)
{
    bgLogicHandlerBase::getBoardString(out);
    out += kTail;
    return 1;
}

void bgLogicChess::movePiece(bgPiece* piece, bgArea* area)
{
    // The target is cleared before the piece is moved there; afterwards the moving piece itself
    // would match the cell.
    for (tUINT32 i = 0; i < getPieceCount(); ++i)
    {
        bgPiece* there = getPiece(i);
        if (!there->onboard || there->cell != area->cell)
            continue;
        removePiece(there);
        if (there == piece)
            tavMessage(tavLogGet(), "WTF?");
    }
    // Noted before the base moves the piece, while piece->cell is still the starting cell.
    noteMove(piece->cell, area->cell);
    bgLogicHandlerBase::movePiece(piece, area);
    nextPlayer();
}

tINT32 bgLogicChess::getTargetCellStatus(const bgPiece& piece, tUINT32 cell)
{
    const bgPiece* there = findPieceOnCell(cell);
    if (!there)
        return 2;
    return there->owner != piece.owner ? 1 : 0;
}

tUINT32 bgLogicChess::getPieceSpriteIndex(const bgPiece& piece)
{
    return kindOf(piece) + piece.owner * 6;
}

void bgLogicChess::buildMoveList()
{
    bgLogicHandlerBase::buildMoveList();
    addMovesOfCurrentPlayer();
}

tINT32 bgLogicChess::getPieceMoves(bgTargetList& targets, const bgPiece& piece)
{
    bgLogicHandlerBase::getPieceMoves(targets, piece);
    switch (kindOf(piece))
    {
    case eChessKing:
    case eChessQueen:
    {
        // King and queen share their directions and differ only in reach, 1 step against 8.
        const tUINT32 steps = kindOf(piece) == eChessKing ? 1 : kFarthest;
        walkFourWays(targets, piece, 1, 1, steps);
        walkFourWays(targets, piece, 1, 0, steps);
        walkFourWays(targets, piece, 0, 1, steps);
        break;
    }
    case eChessRook:
        walkFourWays(targets, piece, 0, 1, kFarthest);
        walkFourWays(targets, piece, 1, 0, kFarthest);
        break;
    case eChessKnight:
        walkFourWays(targets, piece, 2, 1, 1);
        walkFourWays(targets, piece, 1, 2, 1);
        break;
    case eChessBishop:
        walkDirection(targets, piece, -1, -1, kFarthest, 1);
        walkDirection(targets, piece, 1, 1, kFarthest, 1);
        walkDirection(targets, piece, -1, 1, kFarthest, 1);
        walkDirection(targets, piece, 1, -1, kFarthest, 1);
        break;
    case eChessPawn:
        addPawnMoves(targets, piece);
        break;
    default:
        break;
    }
    return static_cast<tINT32>(targets.size());
}

const bgPiece* bgLogicChess::pieceAtCellOffset(tUINT32 cell, tINT32 offset)
{
    // Signed 64-bit arithmetic keeps a negative result negative: cell 3 with offset -8 gives -5
    // and so no piece, not a huge unsigned cell.
    const tINT64 target = static_cast<tINT64>(cell) + offset;
    return target >= 0 && target < getCells() ? findPieceOnCell(static_cast<tUINT32>(target)) : nullptr;
}

void bgLogicChess::addPawnMoves(bgTargetList& targets, const bgPiece& pawn)
{
    // Owner 1 moves down the board, owner 0 up; each step is a walk, so it
    // lands only on an empty cell or an enemy.
    const tINT32 ahead = pawn.owner ? 1 : -1;
    const tUINT32 row = pawn.cell / getWidth();
    const tUINT32 startRow = pawn.owner ? 1 : 6;
    const tUINT32 oddRow = pawn.owner ? 4 : 3;
    auto isEnemy = [&](tINT32 offset) {
        const bgPiece* there = pieceAtCellOffset(pawn.cell, offset);
        return there && there->owner != pawn.owner;
    };
    auto step = [&](tINT32 dx, tINT32 dy) { walkDirection(targets, pawn, dx, dy, 1, 1); };
    // A walk would also accept an empty cell, so the enemy test has to come first. For owner 0 on
    // cell 52 the offset is -9, cell 43, the same cell that step(-1, -1) reaches.
    if (isEnemy(8 * ahead - 1))
        step(-1, ahead);
    if (isEnemy(8 * ahead + 1))
        step(1, ahead);
    if (row == oddRow)
    {
        if (pieceAtCellOffset(pawn.cell, 1))
            step(1, ahead);
        else if (pieceAtCellOffset(pawn.cell, -1))
            step(-1, ahead);
    }
    if (!pieceAtCellOffset(pawn.cell, 8 * ahead))
    {
        step(0, ahead);
        // Nested in the test of the nearer cell, because a single step of two rows does not look
        // at the cell between. From 52 both 44 and 36 must be empty.
        if (row == startRow && !pieceAtCellOffset(pawn.cell, 16 * ahead))
            step(0, 2 * ahead);
    }
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [&](const bgArea* target) { return target->cell == pawn.cell; }),
                  targets.end());
}
