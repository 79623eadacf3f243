/*
 * Runs four fox and geese layouts with one class, m_iLayout choosing the board size, the start
 * text, the moves and the end tests. State 1 is the placing of the fox: buildMoveList then offers
 * drops, and dropPiece switches to state 0, where pieces move. movePiece takes a jumped piece and
 * either keeps the turn for a further jump or hands over to finishTurn. finishTurn looks for a
 * winner and otherwise passes the turn, briefly making the fox the current player to see whether
 * it can still move.
 */
#include "worlds/boardgames/bglogicfoxgeese.h"

#include "core/tavlib/utils.h"
#include "worlds/boardgames/bglogicchess.h"

#include <algorithm>
#include <cstdlib>

namespace
{
const char* const kLayouts[] = {
    "xx2010707..111....111..11111111.....11.....1..............",
    "xx2000707..111....111..11111111111111................0.0..",
    "xx2000808.1.1.1.1................................................0.......",
    "xx2000505001110011100.110001100011",
};
// Side length of the square board, indexed by layout in step with kLayouts.
const tUINT32 kSizes[] = {7, 7, 8, 5};
// The four 2 by 2 corners of the 7 by 7 board, which leave a cross of 33 cells.
const tUINT32 kCrossCorners[] = {0, 1, 5, 6, 7, 8, 12, 13, 35, 36, 40, 41, 42, 43, 47, 48};
// The geese win layout 1 by filling the fort.
const tUINT32 kFort[] = {30, 31, 32, 37, 38, 39, 44, 45, 46};
// The geese that must remain for the fox not to have won.
const tUINT32 kFewestGeeseCross = 8;
// Used where layout 1 has not already ended at its higher limit. The comparison is "at most", so
// the fox wins when five geese are left, and six keep the game going.
const tUINT32 kFewestGeese = 5;

bool isCrossCorner(tUINT32 cell)
{
    return std::find(std::begin(kCrossCorners), std::end(kCrossCorners), cell) != std::end(kCrossCorners);
}
} // namespace

// A layout outside 0 to 3 becomes 2, so m_iLayout can index kLayouts and kSizes without further
// checks.
bgLogicFoxGeese::bgLogicFoxGeese(GameSession* session, tINT32 layout)
    : bgLogicHandlerBase(session), m_iLayout(layout >= 0 && layout <= 3 ? layout : 2)
{
    setBoardSize(kSizes[m_iLayout], kSizes[m_iLayout]);
    loadDesign("gui/game10");
}

tINT32 bgLogicFoxGeese::initGUI()
{
    bgLogicHandlerBase::initGUI();
    setBoardSize(kSizes[m_iLayout], kSizes[m_iLayout]);
    // The cell size depends on the board size and addCellArea reads it for its rectangles, so this
    // belongs after setBoardSize and before the loop.
    fitCellsToPlayArea();
    clearBoard();
    const bool cross = m_iLayout == 0 || m_iLayout == 1;
    for (tUINT32 cell = 0; cell < getCells(); ++cell)
    {
        bgArea* area = addCellArea(cell, m_iLayout == 2 ? bgCheckerboardRegion(cell) : 0);
        // Corner cells still get an area, but it is marked unplayable and draw skips it.
        if (cross && isCrossCorner(cell))
            area->playable = area->drawn = 0;
    }
    return 1;
}

tINT32 bgLogicFoxGeese::loadInitialBoard()
{
    return loadBoardString(kLayouts[m_iLayout]);
}

tINT32 bgLogicFoxGeese::getTargetCellStatus(const bgPiece& piece, tUINT32 cell)
{
    // Pieces of both sides block alike, so walking never captures; taking is left to the jumps.
    return findPieceOnCell(cell) ? 0 : 1;
}

tINT32 bgLogicFoxGeese::addJumpTargets(bgTargetList& targets, const bgPiece& piece)
{
    tINT32 count = 0;
    for (tINT32 dy = -1; dy <= 1; ++dy)
    {
        for (tINT32 dx = -1; dx <= 1; ++dx)
        {
            // In layout 3 a piece of type eFoxPiece gets no jump towards lower columns, while a
            // goose is tried in every direction.
            if (m_iLayout == 3 && dx == -1 && piece.type == eFoxPiece)
                continue;
            // Both cells are checked by column and row before any cell number is formed. On a
            // 7-wide board, cell 5 with dx 1 would otherwise land on 7, the start of the next row.
            if (!isOffsetOnBoard(piece.cell, dx, dy) || !isOffsetOnBoard(piece.cell, 2 * dx, 2 * dy))
                continue;
            const bgPiece* over = getPieceAtOffset(piece.cell, dx, dy);
            // With dx and dy both 0 the piece finds itself here and drops out as its own side.
            if (!over || over->owner == piece.owner || getPieceAtOffset(piece.cell, 2 * dx, 2 * dy))
                continue;
            // On a 7-wide board, a jump straight up from 24 lands on 24 - 14 = 10.
            const tUINT32 landing = piece.cell + 2 * dx + 2 * dy * getWidth();
            // Only targets that addTarget accepts are counted, since callers read a count above 0
            // as "a jump is available".
            if (addTarget(targets, landing))
                ++count;
        }
    }
    return count;
}

tINT32 bgLogicFoxGeese::getPieceMoves(bgTargetList& targets, const bgPiece& piece)
{
    bgLogicHandlerBase::getPieceMoves(targets, piece);
    const bool fox = piece.type == eFoxPiece;
    switch (m_iLayout)
    {
    case 2:
        if (fox)
        {
            walkDirection(targets, piece, -1, -1, 1, 1);
            walkDirection(targets, piece, 1, 1, 1, 1);
            walkDirection(targets, piece, -1, 1, 1, 1);
            walkDirection(targets, piece, 1, -1, 1, 1);
        }
        else
        {
            walkDirection(targets, piece, -1, 1, 1, 1);
            walkDirection(targets, piece, 1, 1, 1, 1);
        }
        break;
    case 0:
    case 1:
        if (fox)
        {
            // Layout 1 always forces a capture, layout 0 only when setForcedCapture asked for it.
            // Without the duty the jumps stay in the list and the steps are added to them.
            const bool mustJump = m_iLayout == 1 || m_bForcedCapture;
            if (addJumpTargets(targets, piece) > 0 && mustJump)
                break;
            walkFourWays(targets, piece, 1, 1, 1);
            walkFourWays(targets, piece, 1, 0, 1);
            walkFourWays(targets, piece, 0, 1, 1);
        }
        else
        {
            walkFourWays(targets, piece, 1, 0, 1);
            walkFourWays(targets, piece, 0, 1, 1);
        }
        break;
    default:
        // In layout 3 both sides can jump, and an available jump rules out that piece's plain
        // steps.
        if (addJumpTargets(targets, piece) > 0)
            break;
        walkFourWays(targets, piece, 0, 1, 1);
        walkFourWays(targets, piece, fox ? 1 : -1, -1, 1);
        walkFourWays(targets, piece, fox ? 1 : -1, 0, 1);
        walkFourWays(targets, piece, fox ? 1 : -1, 1, 1);
        break;
    }
    return static_cast<tINT32>(targets.size());
}

void bgLogicFoxGeese::buildMoveList()
{
    bgLogicHandlerBase::buildMoveList();
    if (getState() == 1)
    {
        // The fox's first cell: the middle of the cross and the fort, in
        // pairs one row apart.
        for (tUINT32 first : {22u, 23u, 24u, 25u, 26u, 37u, 38u, 39u})
        {
            // 22 stands for cells 22 and 29, 37 for 37 and 44, sixteen cells in all.
            for (tUINT32 cell : {first, first + 7})
                addDropMove(cell, eFoxPiece, 0);
        }
    }
    else if (getState() == 0)
        addMovesOfCurrentPlayer();
}

void bgLogicFoxGeese::dropPiece(bgPiece* piece, bgArea* area)
{
    bgLogicHandlerBase::dropPiece(piece, area);
    noteDrop(area->cell);
    if (getState() != 1)
        return;
    // The player who placed the fox moves it next.
    setState(0);
    // Rebuilt after the state change because buildMoveList chooses between drops and moves by the
    // state.
    buildMoveList();
    sendMove();
}

bool bgLogicFoxGeese::isJump(tUINT32 from, tUINT32 to) const
{
    const tINT64 difference = static_cast<tINT64>(to) - static_cast<tINT64>(from);
    const tINT64 width = getWidth();
    for (tINT64 dy = -1; dy <= 1; ++dy)
    {
        for (tINT64 dx = -1; dx <= 1; ++dx)
        {
            // On a 7-wide board the matching differences are 2, 12, 14 and 16 either way, while
            // single steps give 1, 6, 7 and 8. So 24 to 10, a difference of -14, is a jump.
            if ((dx != 0 || dy != 0) && difference == 2 * (dy * width + dx))
                return true;
        }
    }
    return false;
}

void bgLogicFoxGeese::movePiece(bgPiece* piece, bgArea* area)
{
    noteMove(piece->cell, area->cell);
    const bool jump = isJump(piece->cell, area->cell);
    if (jump)
    {
        // The jumped cell is the midpoint, and the sum is even for every jump: (24 + 10) / 2 = 17.
        bgPiece* over = findPieceOnCell((piece->cell + area->cell) / 2);
        if (over && over->owner != piece->owner)
            removePiece(over);
    }
    bgLogicHandlerBase::movePiece(piece, area);
    bgTargetList again;
    // Probes from the landing cell, so it must follow the base's move. The targets in again are
    // only counted; buildMoveList makes the list for the next jump, and the end tests wait until
    // the series is over.
    if (jump && addJumpTargets(again, *piece) > 0)
    {
        // A further jump keeps the turn: nothing is sent yet.
        buildMoveList();
        return;
    }
    finishTurn();
}

tUINT32 bgLogicFoxGeese::countGeese() const
{
    tUINT32 geese = 0;
    for (tUINT32 i = 0; i < getPieceCount(); ++i)
    {
        const bgPiece* piece = getPiece(i);
        if (piece->onboard && piece->type == eGoosePiece)
            ++geese;
    }
    return geese;
}

void bgLogicFoxGeese::finishTurn()
{
    if (m_iLayout == 1)
    {
        // The fort counts as filled only with a goose on all nine cells; an empty cell or a fox on
        // one of them fails the test.
        const bool fortFilled = std::all_of(std::begin(kFort), std::end(kFort), [&](tUINT32 cell) {
            const bgPiece* there = findPieceOnCell(cell);
            return there && there->type == eGoosePiece;
        });
        if (fortFilled)
            finishGame(1);
    }
    if (m_iLayout == 2)
    {
        nextPlayer();
        return;
    }
    // A turn of several jumps can take more than one goose: "at most".
    if (m_iLayout == 1 && countGeese() <= kFewestGeeseCross)
    {
        finishGame(0);
        nextPlayer();
        return;
    }
    if (countGeese() <= kFewestGeese)
    {
        finishGame(0);
        return;
    }
    // buildMoveList works for the current player, so the fox's side is put in place for the test.
    // The player who just moved is restored before nextPlayer, which would otherwise advance from
    // the wrong side.
    const tUINT32 player = getCurrentPlayer();
    setCurrentPlayer(0);
    buildMoveList();
    if (m_Moves.empty())
    {
        // The fox cannot move: the geese have won.
        finishGame(1);
        return;
    }
    setCurrentPlayer(player);
    nextPlayer();
}
