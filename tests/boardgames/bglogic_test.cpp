/*
 * Exercises the rules shared by the board games through GridLogic: turns and players, walking over
 * cells, the move list, lookups by point or offset, square names and the handling of screens and
 * saved games. Cells are numbered row by row from the top left, so on an 8 by 8 board cell 27 is
 * column 3 of row 3. Where a logic is given the recording session, its calls are collected as text
 * and can be compared. With a null session the same logic runs without sending anything.
 */
#include "tests/support/logcapture.h"
#include "tests/boardgames/gridlogic.h"
#include "tests/boardgames/recordingsession.h"
#include "worlds/boardgames/gamesession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
// Sorted, so that the expected lists do not depend on the order in which the directions are
// walked.
std::vector<tUINT32> cellsOf(const bgTargetList& targets)
{
    std::vector<tUINT32> cells;
    for (const bgArea* area : targets)
        cells.push_back(area->cell);
    std::sort(cells.begin(), cells.end());
    return cells;
}

class BoardLogicTest : public LogCaptureTest
{
protected:
    RecordingSession m_Session;
};
} // namespace

TEST_F(BoardLogicTest, TurnsGoRoundThePlayersAndEachIsSent)
{
    GridLogic logic(&m_Session, 8, 8);
    logic.setUpTwoPlayers();
    logic.setMoveTexts(" 812", "A7-E7");
    std::vector<tUINT32> order;
    for (int i = 0; i < 3; ++i)
    {
        logic.nextPlayer();
        order.push_back(logic.getCurrentPlayer());
    }
    EXPECT_EQ((std::vector<tUINT32>{1, 0, 1}), order);
    EXPECT_EQ(3u, m_Session.calls.size());
    // The first of the two move texts is what the session receives when the turn passes on.
    EXPECT_EQ("move [ 812]", m_Session.calls[0]);

    GridLogic alone(nullptr, 8, 8);
    alone.addPlayer(new GamePlayerRecord{0, "Solo", 0});
    alone.nextPlayer();
    // With one player the turn comes straight back to him, and the missing session is no obstacle.
    EXPECT_EQ(0u, alone.getCurrentPlayer());
}

TEST_F(BoardLogicTest, ACurrentPlayerBeyondTheListWrapsToTheFirst)
{
    GridLogic logic(&m_Session, 5, 5);
    logic.setUpTwoPlayers();
    // The second digit sets the current player to 9 although there are two players, and loading
    // accepts it. The next turn then goes to player 0 instead of 10.
    ASSERT_EQ(1, logic.loadBoardString("xy2900505" + std::string(25, '.')));
    EXPECT_EQ(9u, logic.getCurrentPlayer());
    logic.nextPlayer();
    EXPECT_EQ(0u, logic.getCurrentPlayer());
}

TEST_F(BoardLogicTest, PlayersStayOrderedByIndex)
{
    GridLogic logic(nullptr, 8, 8);
    logic.addPlayer(new GamePlayerRecord{1, "first one", 0});
    logic.addPlayer(new GamePlayerRecord{0, "zero", 0});
    // Players are sorted by index, and one with an index already present goes behind those before
    // it.
    logic.addPlayer(new GamePlayerRecord{1, "second one", 0});
    ASSERT_EQ(3u, logic.getPlayerCount());
    EXPECT_EQ("zero", logic.getPlayer(0)->name);
    EXPECT_EQ("first one", logic.getPlayer(1)->name);
    EXPECT_EQ("second one", logic.getPlayer(2)->name);

    // Setting up a game replaces the three players above.
    logic.setUpOnePlayer();
    ASSERT_EQ(2u, logic.getPlayerCount());
    EXPECT_EQ("Human", logic.getPlayer(0)->name);
    EXPECT_EQ("AI Level #1", logic.getPlayer(1)->name);
    EXPECT_EQ(1, logic.getPlayer(1)->level);
    logic.setUpTwoPlayers();
    EXPECT_EQ("Human #1", logic.getPlayer(0)->name);
    EXPECT_EQ("Human #2", logic.getPlayer(1)->name);
}

TEST_F(BoardLogicTest, PlayerTypesCycleThroughTheLevelsOfTheGame)
{
    GridLogic chessLike(nullptr, 8, 8);
    // Four types are the human and three AI levels, so the fourth call is back at the human.
    chessLike.m_iPlayerTypes = 4;
    chessLike.setUpTwoPlayers();
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i)
    {
        chessLike.cyclePlayerType(0);
        names.push_back(chessLike.getPlayer(0)->name);
    }
    EXPECT_EQ((std::vector<std::string>{"AI Level #1", "AI Level #2", "AI Level #3", "Human"}), names);

    GridLogic foxLike(nullptr, 7, 7);
    foxLike.setUpTwoPlayers();
    foxLike.cyclePlayerType(1);
    EXPECT_EQ("Human", foxLike.getPlayer(1)->name);
    EXPECT_EQ(0, foxLike.getPlayer(1)->level);
    EXPECT_EQ(2, foxLike.cyclePlayerType(2));
}

TEST_F(BoardLogicTest, WalksStopAtEdgesOwnPiecesAndAfterEnemies)
{
    GridLogic logic(nullptr, 8, 8);
    bgPiece* rook = logic.place(27, 2); // D5, owner 0
    bgTargetList targets;
    // The steps are formed by changing the signs of dx and dy, never by swapping them. With (1, 0)
    // only the row is walked, and the zero does not make cells appear twice.
    logic.walkFourWays(targets, *rook, 1, 0, 8);
    EXPECT_EQ((std::vector<tUINT32>{24, 25, 26, 28, 29, 30, 31}), cellsOf(targets));

    logic.place(30, 4); // own piece: the walk stops before it
    logic.place(25, 3); // enemy: included, then the walk stops
    targets.clear();
    logic.walkFourWays(targets, *rook, 1, 0, 8);
    // Cell 25 is in the list as a capture, while 24 behind it is not. To the right the walk ends
    // at 29, before the own piece on 30.
    EXPECT_EQ((std::vector<tUINT32>{25, 26, 28, 29}), cellsOf(targets));

    targets.clear();
    // Upwards the cells 19, 11 and 3 are empty as far as the edge, and the result is 1. To the
    // right a piece stands in the way on 30, and the result is 0.
    EXPECT_EQ(1, logic.walkDirection(targets, *rook, 0, -1, 8, 1));
    EXPECT_EQ((std::vector<tUINT32>{3, 11, 19}), cellsOf(targets));
    EXPECT_EQ(0, logic.walkDirection(targets, *rook, 1, 0, 8, 1));

    // Knight jumps: (2, 1) and (1, 2) give the eight cells.
    targets.clear();
    GridLogic empty(nullptr, 8, 8);
    // This piece is never placed on the board. The walk takes its start from the cell stored in
    // it.
    bgPiece knight;
    knight.cell = 27;
    empty.walkFourWays(targets, knight, 2, 1, 1);
    empty.walkFourWays(targets, knight, 1, 2, 1);
    EXPECT_EQ((std::vector<tUINT32>{10, 12, 17, 21, 33, 37, 42, 44}), cellsOf(targets));
}

TEST_F(BoardLogicTest, MovesOfTheCurrentPlayerComeFromItsPieces)
{
    GridLogic logic(nullptr, 3, 3);
    logic.setUpTwoPlayers();
    logic.place(0, 2); // owner 0
    logic.place(8, 3); // owner 1
    // Player 0 is to move, so the piece on cell 8 adds nothing. From cell 0 the walks reach 1 and
    // 2 along the row, 3 and 6 down the column.
    logic.buildMoveList();
    std::set<tUINT32> targets;
    for (const bgMove& move : logic.getMoves())
    {
        EXPECT_EQ(0u, move.from.cell);
        EXPECT_EQ(2u, move.to.type);
        targets.insert(move.to.cell);
    }
    EXPECT_EQ((std::set<tUINT32>{1, 2, 3, 6}), targets);
    EXPECT_EQ(1, logic.findMoveTo(logic.getPiece(0), 6));
    EXPECT_EQ(0, logic.findMoveTo(logic.getPiece(0), 4));
    EXPECT_EQ(0, logic.findMoveTo(nullptr, 6));
}

TEST_F(BoardLogicTest, FindMoveAtCellTakesTheFirstMoveOfTheList)
{
    GridLogic logic(nullptr, 8, 8);
    bgMove drop;
    // A drop has no starting cell and is found by its target, while a step is found by where it
    // starts. Both match cell 12, so the order in the list decides. Cell 20 matches neither, being
    // only the target of the step.
    drop.kind = eMoveDrop;
    drop.to.cell = 12;
    drop.to.type = 5;
    bgMove step;
    step.from.cell = 12;
    step.to.cell = 20;
    logic.addMove(drop);
    logic.addMove(step);
    bgMove found;
    ASSERT_EQ(1, logic.findMoveAtCell(12, found));
    EXPECT_EQ(static_cast<tUINT32>(eMoveDrop), found.kind);
    EXPECT_EQ(5u, found.to.type);
    EXPECT_EQ(0, logic.findMoveAtCell(20, found));
}

TEST_F(BoardLogicTest, LookupsByPointAndOffset)
{
    GridLogic logic(nullptr, 8, 8);
    bgPiece* piece = logic.place(9, 0); // column 1, row 1: x 10..19, y 10..19
    EXPECT_EQ(9u, logic.findAreaAtPoint(10, 10)->cell);
    EXPECT_EQ(9u, logic.findAreaAtPoint(19, 19)->cell);
    EXPECT_EQ(10u, logic.findAreaAtPoint(20, 10)->cell); // x = right is the next area
    // Eight columns of 10 make the board 80 wide, so x = 80 is the first point outside.
    EXPECT_EQ(nullptr, logic.findAreaAtPoint(80, 0));
    EXPECT_EQ(piece, logic.findPieceAtPoint(15, 15));
    EXPECT_EQ(nullptr, logic.findPieceAtPoint(20, 15));

    // The column has to be checked and not just the resulting number. One to the right of cell 7
    // would be 8, a valid cell, but at the other end of the next row.
    struct Case
    {
        tUINT32 cell;
        tINT32 dx, dy;
        tINT32 onBoard;
    } cases[] = {{0, -1, 0, 0}, {0, 0, -1, 0}, {0, 7, 7, 1}, {7, 1, 0, 0}, {56, 0, 1, 0}, {63, -7, -7, 1}, {8, -1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(c.onBoard, logic.isOffsetOnBoard(c.cell, c.dx, c.dy)) << c.cell << " " << c.dx << " " << c.dy;
    EXPECT_EQ(piece, logic.getPieceAtOffset(0, 1, 1));
    EXPECT_EQ(nullptr, logic.getPieceAtOffset(8, -1, 1));
    EXPECT_EQ(18u, logic.getAreaAtOffset(9, 1, 1)->cell);
    EXPECT_EQ(nullptr, logic.getAreaAtOffset(15, 1, 0));

    tavRect rect;
    ASSERT_EQ(1, logic.getPieceArea(piece, rect));
    EXPECT_EQ(10, rect.left);
    EXPECT_EQ(20, rect.right);
    logic.removePiece(piece);
    // Removing takes the piece off the board without deleting it, so the pointer can still be
    // asked about and simply has no area.
    EXPECT_EQ(0, logic.getPieceArea(piece, rect));
    EXPECT_EQ(nullptr, logic.findPieceOnCell(9));
    EXPECT_EQ(0, logic.getPieceArea(nullptr, rect));
}

TEST_F(BoardLogicTest, SquareNamesUseTheBoardsOwnSize)
{
    GridLogic chess(nullptr, 8, 8);
    // The letter is the column and the number is the height minus the row. Cell 29 is column 5,
    // row 3, so F and 8 - 3 = 5.
    struct Case
    {
        tUINT32 cell;
        const char* name;
    } cases[] = {{0, "A8"}, {63, "H1"}, {8, "A7"}, {12, "E7"}, {16, "A6"}, {29, "F5"}};
    for (const Case& c : cases)
        EXPECT_STREQ(c.name, chess.squareName(c.cell));

    GridLogic fox(nullptr, 7, 7);
    // On seven columns cell 22 is column 1, row 3, which gives B4. A fixed width of 8 would name a
    // different square.
    EXPECT_STREQ("B4", fox.squareName(22));
    EXPECT_STREQ("G1", fox.squareName(48));
    GridLogic small(nullptr, 5, 5);
    EXPECT_STREQ("E1", small.squareName(24));

    // Four names are held at once before any is compared, so a call must not overwrite the text
    // returned by the three before it.
    const char* first = chess.squareName(0);
    const char* second = chess.squareName(63);
    const char* third = chess.squareName(8);
    const char* fourth = chess.squareName(29);
    EXPECT_STREQ("A8", first);
    EXPECT_STREQ("H1", second);
    EXPECT_STREQ("A7", third);
    EXPECT_STREQ("F5", fourth);
}

TEST_F(BoardLogicTest, FinishingAGameStoresTheResultAndShowsItsScreen)
{
    GridLogic logic(nullptr, 8, 8);
    logic.finishGame(1);
    // The state is the argument plus one, which leaves 0 for a running game and 3 for a draw.
    EXPECT_EQ(2u, logic.getState());
    EXPECT_EQ(11, logic.getScreen());
    logic.finishGame(0);
    EXPECT_EQ(1u, logic.getState());
    logic.finishGameDrawn();
    EXPECT_EQ(3u, logic.getState());
    EXPECT_EQ(13, logic.getScreen());
}

TEST_F(BoardLogicTest, ListedGamesAreOpenedCreatedOrDeletedThroughTheSession)
{
    GridLogic logic(&m_Session, 8, 8);
    GameListEntry stored;
    stored.isNew = 0;
    stored.slot = 1;
    GameListEntry free;
    // isNew keeps its default here, and that is what leads to "create" where the stored entry
    // leads to "open".
    free.slot = 2;
    logic.openListedGame(&stored);
    // Moves away from the list first, so that the screen 1 and parameter 0 checked below must come
    // from opening the entry.
    logic.goToScreen(4, 7);
    logic.openListedGame(&free);
    EXPECT_EQ(1, logic.getScreen());
    EXPECT_EQ(0, logic.getScreenParameter());
    logic.deleteListedGame(&stored);
    EXPECT_EQ((std::vector<std::string>{"open 1", "create 2", "delete 1"}), m_Session.calls);
}

TEST_F(BoardLogicTest, SelectingDeselectsThePreviousAndResetsTheTimers)
{
    GridLogic logic(nullptr, 8, 8);
    logic.selectPiece(5);
    // The timers get values other than 0, or the reset could not be seen.
    for (int i = 0; i < 3; ++i)
        logic.timers()[i] = 1.5f;
    logic.selectPiece(7);
    EXPECT_EQ(7u, logic.getSelectedPiece());
    // Each selection reports the previous one as deselected. The first entry is 0 because nothing
    // had been selected before piece 5.
    EXPECT_EQ((std::vector<tUINTPTR>{0, 5}), logic.deselected);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0.0f, logic.timers()[i]);
}
