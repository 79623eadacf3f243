// The three board games' rules, played through their moves as pointer play
// makes them, on the generated designs of world 6.
#include "tests/boardgames/recordingsession.h"
#include "tests/support/worldfixture.h"
#include "worlds/boardgames/bglogicchess.h"
#include "worlds/boardgames/bglogicfoxgeese.h"
#include "worlds/boardgames/bglogicothello.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
// A board text of the size with the pieces given by cell.
std::string boardText(tUINT32 size, tUINT32 player, tUINT32 state, const std::map<tUINT32, char>& pieces)
{
    // The header is "xy2", one digit each for player and state, then width and height in two
    // digits: size 8 with player 0 and state 0 gives "xy2000808". Player and state must stay below
    // 10 to keep the cells in place.
    std::string text = "xy2" + std::to_string(player) + std::to_string(state);
    text += (size < 10 ? "0" : "") + std::to_string(size);
    text += (size < 10 ? "0" : "") + std::to_string(size);
    // A piece's key is row * size + column and must be below size * size. Cells that are not named
    // stay empty, written as a dot.
    std::string cells(size * size, '.');
    for (const auto& piece : pieces)
        cells[piece.first] = piece.second;
    return text + cells;
}

// Keeps the order of the move list, so tests that use it also fix the order in which moves are
// generated.
std::vector<tUINT32> targetCells(const bgLogicHandlerBase& logic)
{
    std::vector<tUINT32> cells;
    for (const bgMove& move : logic.getMoves())
        cells.push_back(move.to.cell);
    return cells;
}

// Sorted, so the expected cells are written in rising order whatever the order of the list.
std::vector<tUINT32> targetsFrom(const bgLogicHandlerBase& logic, tUINT32 from)
{
    std::vector<tUINT32> cells;
    for (const bgMove& move : logic.getMoves())
    {
        if (move.from.cell == from)
            cells.push_back(move.to.cell);
    }
    std::sort(cells.begin(), cells.end());
    return cells;
}

// Runs each game's logic without the menu. make builds a logic tied to m_Session, the test loads a
// board, and play or drop carries out a move; the logic's calls to its session are noted there and
// compared as text.
class BoardGamesTest : public WorldTest
{
protected:
    BoardGamesTest() : WorldTest(6) {}

    // The session comes first and the other arguments, such as a layout, follow it. The GUI is set
    // up before the two players. No board is loaded here, so a test must load one before it asks
    // for moves.
    template <typename TLogic, typename... TArguments> std::unique_ptr<TLogic> make(TArguments... arguments)
    {
        std::unique_ptr<TLogic> logic(new TLogic(&m_Session, arguments...));
        logic->initGUI();
        logic->setUpTwoPlayers();
        return logic;
    }

    // The move from one cell to the other, as a release on the target makes it.
    static void play(bgLogicHandlerBase& logic, tUINT32 from, tUINT32 to)
    {
        // The move has to be in the list first, since movePiece is called directly here. A failed
        // ASSERT leaves play alone, and the test goes on with the board unmoved.
        ASSERT_TRUE(logic.findMoveTo(logic.findPieceOnCell(from), to)) << from << " to " << to;
        logic.movePiece(logic.findPieceOnCell(from), logic.findAreaOfCell(to));
    }

    static void drop(bgLogicHandlerBase& logic, const bgMove& move)
    {
        // Makes a new piece from the move's target, with its cell and owner, and hands the pointer
        // to dropPiece; nothing here deletes it.
        logic.dropPiece(new bgPiece(move.to), logic.findAreaOfCell(move.to.cell));
    }

    RecordingSession m_Session;
};

// Positions reached after depth moves, each move made as the player makes it.
tUINT64 countPositions(bgLogicChess& chess, tINT32 depth)
{
    // A copy is needed, because each move and each load below replaces the logic's own list.
    const std::vector<bgMove> moves = chess.getMoves();
    // The last level is counted without playing its moves. depth must be at least 1, since this is
    // where the recursion stops.
    if (depth == 1)
        return moves.size();
    std::string board;
    chess.getBoardString(board);
    tUINT64 count = 0;
    for (const bgMove& move : moves)
    {
        // The recursion leaves the board one move further on, so the position is loaded again
        // before the next move is tried.
        chess.loadBoardString(board);
        chess.movePiece(chess.findPieceOnCell(move.from.cell), chess.findAreaOfCell(move.to.cell));
        count += countPositions(chess, depth - 1);
    }
    // Leaves the board as the caller had it. The test relies on this when it counts three depths
    // in a row on one logic.
    chess.loadBoardString(board);
    return count;
}
} // namespace

TEST_F(BoardGamesTest, ChessCountsTheKnownPositionsOfTheFirstThreeMoves)
{
    std::unique_ptr<bgLogicChess> chess = make<bgLogicChess>();
    ASSERT_EQ(1, chess->loadInitialBoard());
    // 16 pawn moves and 4 knight moves make 20, and each has 20 replies, hence 400. 8902 is the
    // well-known count for three moves from the opening position.
    EXPECT_EQ(20u, countPositions(*chess, 1));
    EXPECT_EQ(400u, countPositions(*chess, 2));
    EXPECT_EQ(8902u, countPositions(*chess, 3));
}

TEST_F(BoardGamesTest, ChessAreasAreACheckerboardOnThePlayArea)
{
    std::unique_ptr<bgLogicChess> chess = make<bgLogicChess>();
    ASSERT_EQ(64u, chess->getAreaCount());
    // The region is 1 where row plus column is even and 2 where it is odd: area 8 is row 1, column
    // 0, so 2, and area 9 is row 1, column 1, so 1.
    EXPECT_EQ(1u, chess->getArea(0)->region);
    EXPECT_EQ(2u, chess->getArea(1)->region);
    EXPECT_EQ(2u, chess->getArea(8)->region);
    EXPECT_EQ(1u, chess->getArea(9)->region);
    const tavRect& last = chess->getArea(63)->rect;
    // Area 63 is in column 7, so its left edge lies exactly seven cell widths from the origin,
    // with no gap between cells.
    EXPECT_EQ(chess->getOriginX() + 7 * static_cast<tINT32>(chess->getCellWidth()), last.left);
    EXPECT_GT(chess->getCellWidth(), 20u);
    EXPECT_NE(nullptr, chess->getBoardTexture());
}

TEST_F(BoardGamesTest, ARookStopsBeforeItsOwnPieceAndOnAnEnemy)
{
    std::unique_ptr<bgLogicChess> chess = make<bgLogicChess>();
    // The rook stands on A1, cell 56. 48 is the one free cell before the piece on 40, and 57 to 63
    // are the rest of its row.
    const std::vector<tUINT32> along = {48, 57, 58, 59, 60, 61, 62, 63};
    ASSERT_EQ(1, chess->loadBoardString(boardText(8, 0, 0, {{56, '4'}, {40, 'A'}})));
    EXPECT_EQ(along, targetsFrom(*chess, 56));
    ASSERT_EQ(1, chess->loadBoardString(boardText(8, 0, 0, {{56, '4'}, {40, 'B'}})));
    std::vector<tUINT32> withCapture = along;
    // With an enemy on 40 that cell is added and nothing beyond it. It goes in front because
    // targetsFrom sorts.
    withCapture.insert(withCapture.begin(), 40);
    EXPECT_EQ(withCapture, targetsFrom(*chess, 56));
}

TEST_F(BoardGamesTest, PawnStepsAsTheGameHasThem)
{
    std::unique_ptr<bgLogicChess> chess = make<bgLogicChess>();
    struct Case
    {
        std::map<tUINT32, char> pieces;
        tUINT32 pawn;
        std::vector<tUINT32> targets;
    };
    // For owner 0 one step is -8, two are -16, and the diagonals are -9 and -7: from 52 that gives
    // 44, 36, 43 and 45. Owner 1 goes the other way, from 12 to 20 and 28.
    const Case cases[] = {
        {{{52, 'A'}}, 52, {36, 44}},                       // both steps from the start row
        {{{52, 'A'}, {36, 'B'}}, 52, {44}},                // the cell two ahead taken: one step
        {{{52, 'A'}, {44, 'B'}}, 52, {}},                  // the cell ahead taken: none
        {{{52, 'A'}, {43, 'B'}, {45, '4'}}, 52, {36, 43, 44}}, // an enemy diagonal only
        {{{28, 'A'}, {29, 'A'}}, 28, {20, 21}},            // row 3, a piece to the right: up-right too
        {{{28, 'A'}, {27, 'B'}, {19, 'A'}}, 28, {20}},     // up-left onto its own piece: blocked
        {{{12, 'B'}}, 12, {20, 28}},                       // owner 1 moves down
    };
    for (const Case& test : cases)
    {
        // The pawn's letter gives its owner, 'A' for 0 and 'B' for 1, and that owner is put on the
        // move so that the pawn's moves are the ones listed.
        const tUINT32 owner = test.pieces.at(test.pawn) == 'B' ? 1 : 0;
        ASSERT_EQ(1, chess->loadBoardString(boardText(8, owner, 0, test.pieces)));
        EXPECT_EQ(test.targets, targetsFrom(*chess, test.pawn)) << "pawn on " << test.pawn;
    }
}

TEST_F(BoardGamesTest, ChessMovesAreNotedAndTakingTheKingPlaysOn)
{
    std::unique_ptr<bgLogicChess> chess = make<bgLogicChess>();
    chess->loadInitialBoard();
    play(*chess, 52, 36);
    // The text is the two cells, each two characters wide. A cell below 10 is padded with a blank,
    // so 8 to 16 reads " 816" below.
    EXPECT_EQ("5236", chess->getMoveText());
    EXPECT_EQ("E2-E4", chess->getStatusText());
    EXPECT_EQ(1u, chess->getCurrentPlayer());
    EXPECT_EQ("move [5236]", m_Session.calls.back());
    play(*chess, 8, 16);
    EXPECT_EQ(" 816", chess->getMoveText());
    // The column gives the letter and 8 less the row gives the number: cell 8 is row 1, column 0,
    // hence A7.
    EXPECT_EQ("A7-A6", chess->getStatusText());

    // A queen of owner 0 on E2 takes the king on E8 down an open file.
    ASSERT_EQ(1, chess->loadBoardString(boardText(8, 0, 0, {{52, '2'}, {4, '1'}, {0, '5'}})));
    play(*chess, 52, 4);
    // Type 2 is the queen of owner 0, now standing where the king was.
    EXPECT_EQ(2u, chess->findPieceOnCell(4)->type);
    EXPECT_EQ(0u, chess->getState());
    EXPECT_EQ(1u, chess->getCurrentPlayer());
    // The rook that '5' put on cell 0 still gives owner 1 moves, so the game goes on with state 0.
    EXPECT_FALSE(chess->getMoves().empty());
    EXPECT_NE(eScreenWin, chess->getScreen());
    for (const std::string& text : captured())
        EXPECT_EQ(std::string::npos, text.find("WTF?"));
}

TEST_F(BoardGamesTest, ChessSpritesAreKindThenOwner)
{
    std::unique_ptr<bgLogicChess> chess = make<bgLogicChess>();
    chess->loadInitialBoard();
    // The index is the kind plus 6 for owner 1. The kinds run from king 0 and queen 1 to knight 3
    // and pawn 5, so the black queen is 1 + 6 = 7 and the black knight 3 + 6 = 9.
    EXPECT_EQ(0u, chess->getPieceSpriteIndex(*chess->findPieceOnCell(60)));  // white king
    EXPECT_EQ(5u, chess->getPieceSpriteIndex(*chess->findPieceOnCell(52)));  // white pawn
    EXPECT_EQ(7u, chess->getPieceSpriteIndex(*chess->findPieceOnCell(3)));   // black queen
    EXPECT_EQ(9u, chess->getPieceSpriteIndex(*chess->findPieceOnCell(1)));   // black knight
    std::string board;
    chess->getBoardString(board);
    EXPECT_EQ("xy2000808", board.substr(0, 9));
    // The saved string closes with six dashes. The texts from boardText have none and load all the
    // same.
    EXPECT_EQ("------", board.substr(board.size() - 6));
}

TEST_F(BoardGamesTest, OthelloListsTheFirstPlacementsAndTheRepliesToEach)
{
    std::unique_ptr<bgLogicOthello> othello = make<bgLogicOthello>();
    ASSERT_EQ(1, othello->loadInitialBoard());
    const std::vector<bgMove> first = othello->getMoves();
    // The order is part of the check, because the replies below are matched to these placements by
    // index.
    EXPECT_EQ((std::vector<tUINT32>{29, 43, 20, 34}), targetCells(*othello));
    for (const bgMove& move : first)
    {
        EXPECT_EQ(static_cast<tUINT32>(eMoveDrop), move.kind);
        EXPECT_EQ(0u, move.to.owner);
    }
    // After 29, owner 0 holds 27, 28, 29 and 36 and owner 1 only 35. 19 then brackets 27 against
    // 35, and 37 brackets 36 against 35.
    const std::vector<std::vector<tUINT32>> replies = {{19, 37}, {26, 42}, {19, 37}, {26, 42}};
    for (size_t i = 0; i < first.size(); ++i)
    {
        // Each placement starts from a fresh board, since the drop before it turned discs and
        // passed the turn.
        othello->loadInitialBoard();
        drop(*othello, first[i]);
        EXPECT_EQ(1u, othello->getCurrentPlayer());
        EXPECT_EQ(replies[i], targetCells(*othello)) << "after " << first[i].to.cell;
    }
    othello->loadInitialBoard();
    drop(*othello, first[0]);
    // A placement has no source, so its text is one cell. 29 is row 3, column 5, which is F5.
    EXPECT_EQ("29", othello->getMoveText());
    EXPECT_EQ("Played at F5", othello->getStatusText());
    EXPECT_EQ(0u, othello->findPieceOnCell(28)->owner);
}

TEST_F(BoardGamesTest, OthelloFlipsEveryBracketedLine)
{
    std::unique_ptr<bgLogicOthello> othello = make<bgLogicOthello>();
    ASSERT_EQ(1, othello->loadBoardString(
                     boardText(8, 0, 0, {{0, '0'}, {1, '1'}, {10, '1'}, {18, '0'}, {11, '1'}, {36, '1'}})));
    bgMove move;
    // findMoveAtCell reports whether a placement exists on the cell and fills in move, which drop
    // then uses.
    ASSERT_TRUE(othello->findMoveAtCell(2, move));
    drop(*othello, move);
    // From cell 2 the line to the left is 1, then 0, and the line down is 10, then 18; both end on
    // a disc of owner 0, so 1 and 10 turn. The diagonal through 11 ends at the empty cell 20, so
    // 11 keeps its owner.
    EXPECT_EQ(0u, othello->findPieceOnCell(1)->owner);
    EXPECT_EQ(0u, othello->findPieceOnCell(10)->owner);
    // Turning a disc changes its type as well as its owner, so the board string stays in step.
    EXPECT_EQ(0u, othello->findPieceOnCell(10)->type);
    EXPECT_EQ(1u, othello->findPieceOnCell(11)->owner);
}

TEST_F(BoardGamesTest, OthelloEndsWhenThePlayerToMoveHasNoPlacement)
{
    struct Case
    {
        std::map<tUINT32, char> pieces;
        tUINT32 state;
        tINT32 screen;
    };
    // The drop on 2 turns 1, which gives owner 0 three discs. In the first case owner 1 has none
    // left, state 1; in the second it has 61, 62 and 63, so three each, state 3.
    const Case cases[] = {
        {{{0, '0'}, {1, '1'}}, 1, eScreenWin},                                     // owner 0 has more
        {{{0, '0'}, {1, '1'}, {61, '1'}, {62, '1'}, {63, '1'}}, 3, eScreenDrawn}, // equal counts
    };
    for (const Case& test : cases)
    {
        std::unique_ptr<bgLogicOthello> othello = make<bgLogicOthello>();
        ASSERT_EQ(1, othello->loadBoardString(boardText(8, 0, 0, test.pieces)));
        bgMove move;
        ASSERT_TRUE(othello->findMoveAtCell(2, move));
        // Cleared so that the last call checked below can come only from this drop.
        m_Session.calls.clear();
        drop(*othello, move);
        EXPECT_TRUE(othello->getMoves().empty());
        EXPECT_EQ(test.state, othello->getState());
        EXPECT_EQ(test.screen, othello->getScreen());
        // The session's last call is the removal of the finished game, not a move.
        EXPECT_EQ("delete current", m_Session.calls.back());
    }
    EXPECT_NE(std::find_if(captured().begin(), captured().end(),
                           [](const std::string& text) { return text.find("No valid moves") != std::string::npos; }),
              captured().end());
}

TEST_F(BoardGamesTest, FoxAndGeeseLayoutsStartAsSet)
{
    struct Case
    {
        tINT32 layout;
        tUINT32 width;
        tUINT32 geese;
        tUINT32 foxes;
        tUINT32 state;
        tUINT32 drawnAreas;
    };
    // Layout 0 starts in state 1 with no fox, because the fox has yet to be placed. The cross has
    // 33 cells, 49 less four corners of 4 cells; the other boards draw each of their 8 * 8 and 5 *
    // 5 cells.
    const Case cases[] = {{0, 7, 17, 0, 1, 33}, {1, 7, 20, 2, 0, 33}, {2, 8, 4, 1, 0, 64}, {3, 5, 12, 12, 0, 25}};
    for (const Case& test : cases)
    {
        std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(test.layout);
        ASSERT_EQ(1, game->loadInitialBoard()) << "layout " << test.layout;
        EXPECT_EQ(test.width, game->getWidth());
        EXPECT_EQ(test.geese, game->countGeese());
        EXPECT_EQ(test.foxes + test.geese, game->getPieceCount());
        EXPECT_EQ(test.state, game->getState());
        EXPECT_EQ(0u, game->getCurrentPlayer());
        tUINT32 drawn = 0;
        for (tUINT32 i = 0; i < game->getAreaCount(); ++i)
            drawn += game->getArea(i)->drawn;
        EXPECT_EQ(test.drawnAreas, drawn);
    }
}

TEST_F(BoardGamesTest, FoxAndGeeseLayoutTwoNeverEnds)
{
    std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(2);
    game->loadInitialBoard();
    // The fox starts in the bottom left corner, cell 56, from which one diagonal step stays on the
    // board.
    EXPECT_EQ((std::vector<tUINT32>{49}), targetsFrom(*game, 56));
    // The run stops after 40 turns, or sooner if the player to move has no move left. The state
    // must stay 0 throughout.
    for (int turn = 0; turn < 40 && !game->getMoves().empty(); ++turn)
    {
        for (const bgMove& move : game->getMoves())
        {
            // Rows are counted downwards, so +1 is a step down the board, the one way a goose may
            // go here.
            const tINT32 rows = static_cast<tINT32>(move.to.cell / 8) - static_cast<tINT32>(move.from.cell / 8);
            const tINT32 columns = static_cast<tINT32>(move.to.cell % 8) - static_cast<tINT32>(move.from.cell % 8);
            EXPECT_EQ(1, std::abs(columns));
            if (move.from.type == eGoosePiece)
                EXPECT_EQ(1, rows) << "a goose moved up";
            else
                EXPECT_EQ(1, std::abs(rows));
        }
        // The last move of the list: the fox heads up the board into the geese.
        const bgMove move = game->getMoves().back();
        play(*game, move.from.cell, move.to.cell);
        // Five pieces after each move: nothing is taken on this layout.
        EXPECT_EQ(5u, game->getPieceCount());
        EXPECT_EQ(4u, game->countGeese());
        EXPECT_EQ(0u, game->getState());
    }
}

TEST_F(BoardGamesTest, TheFoxIsPlacedFirstOnTheCrossThenMovesOn)
{
    std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(0);
    game->loadInitialBoard();
    // 33 cells less the 17 geese leave these 16. They are listed in bands of two rows, column by
    // column, which is why 22 is followed by 29, the cell below it.
    EXPECT_EQ((std::vector<tUINT32>{22, 29, 23, 30, 24, 31, 25, 32, 26, 33, 37, 44, 38, 45, 39, 46}),
              targetCells(*game));
    bgMove move;
    ASSERT_TRUE(game->findMoveAtCell(38, move));
    drop(*game, move);
    EXPECT_EQ(0u, game->getState());
    // Placing the fox does not end the turn: player 0 goes on to move it, and the state falls from
    // 1 to 0.
    EXPECT_EQ(0u, game->getCurrentPlayer());
    EXPECT_EQ("move [38]", m_Session.calls.back());
    // Cell 38 is row 5, column 3 on a board of seven rows, so D and 7 - 5 = 2.
    EXPECT_EQ("Played at D2", game->getStatusText());
    ASSERT_FALSE(game->getMoves().empty());
    for (const bgMove& next : game->getMoves())
        EXPECT_EQ(38u, next.from.cell);
}

TEST_F(BoardGamesTest, TheFoxJumpsOnlyOverGeeseAndNeverOntoTheCorners)
{
    std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(1);
    // The fox stands in the centre with a goose on each of its eight neighbours, so no single step
    // is open and each target must be a jump.
    std::map<tUINT32, char> pieces = {{24, '0'}};
    for (tUINT32 neighbour : {16u, 17u, 18u, 23u, 25u, 30u, 31u, 32u})
        pieces[neighbour] = '1';
    ASSERT_EQ(1, game->loadBoardString(boardText(7, 0, 0, pieces)));
    // Layout 1 lists only the jumps; the landings 8, 12, 36 and 40 are corners.
    EXPECT_EQ((std::vector<tUINT32>{10, 22, 26, 38}), targetsFrom(*game, 24));

    // A fox beside the other fox cannot jump it.
    ASSERT_EQ(1, game->loadBoardString(boardText(7, 0, 0, {{30, '0'}, {31, '0'}, {10, '1'}})));
    const std::vector<tUINT32> steps = targetsFrom(*game, 30);
    // 30, 31 and 32 lie in one row, and 32 is free. It is two cells from the fox, so only a jump
    // over the fox on 31 could list it.
    EXPECT_EQ(steps.end(), std::find(steps.begin(), steps.end(), 32u));
    EXPECT_EQ(eGoosePiece, game->findPieceOnCell(10)->type);
}

TEST_F(BoardGamesTest, AFurtherJumpKeepsTheTurnAndEveryGooseJumpedIsTaken)
{
    // Layout 1 ends when at most 8 geese remain: a double jump from 9 to 7
    // still ends it.
    std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(1);
    // 38, 31, 24, 17 and 10 lie in one column. The fox jumps 31 to reach 24, then 17 to reach 10;
    // the seven other geese bring the count to 9.
    std::map<tUINT32, char> pieces = {{38, '0'}, {31, '1'}, {17, '1'}};
    for (tUINT32 goose : {2u, 3u, 4u, 9u, 11u, 14u, 20u})
        pieces[goose] = '1';
    ASSERT_EQ(1, game->loadBoardString(boardText(7, 0, 0, pieces)));
    ASSERT_EQ(9u, game->countGeese());
    m_Session.calls.clear();
    play(*game, 38, 24);
    EXPECT_EQ(nullptr, game->findPieceOnCell(31));
    EXPECT_EQ(0u, game->getCurrentPlayer());
    // While a further jump is open the session is told nothing and the turn stays with player 0.
    EXPECT_TRUE(m_Session.calls.empty());
    EXPECT_EQ("3824", game->getMoveText());
    // The list now holds the one jump that carries on, although 24 has other free cells around it.
    EXPECT_EQ((std::vector<tUINT32>{10}), targetCells(*game));
    play(*game, 24, 10);
    EXPECT_EQ(nullptr, game->findPieceOnCell(17));
    // The first jump left 8 geese, already within the limit, yet the second could still be played.
    // The end comes with the turn, at 7.
    EXPECT_EQ(7u, game->countGeese());
    EXPECT_EQ(1u, game->getState());
    EXPECT_EQ(eScreenWin, game->getScreen());
}

TEST_F(BoardGamesTest, FoxAndGeeseEndResults)
{
    // Layout 0: the geese trap the fox on cell 2.
    std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(0);
    // Each way out of cell 2 is shut: the neighbours 3, 9 and 10 hold geese, and the cells behind
    // them, 4, 16 and 18, are taken as well, so there is no jump. The goose on 30 is there to make
    // a move elsewhere.
    std::map<tUINT32, char> trap = {{2, '0'}, {30, '1'}};
    for (tUINT32 goose : {3u, 4u, 9u, 10u, 16u, 18u})
        trap[goose] = '1';
    ASSERT_EQ(1, game->loadBoardString(boardText(7, 1, 0, trap)));
    ASSERT_FALSE(targetsFrom(*game, 30).empty());
    play(*game, 30, 31);
    // State 2 is a win for the geese and state 1 one for the fox.
    EXPECT_EQ(2u, game->getState());
    EXPECT_EQ(eScreenWin, game->getScreen());

    // Layout 0: the fox takes the goose that leaves five.
    game = make<bgLogicFoxGeese>(0);
    ASSERT_EQ(1, game->loadBoardString(
                     boardText(7, 0, 0, {{24, '0'}, {25, '1'}, {2, '1'}, {3, '1'}, {4, '1'}, {9, '1'}, {10, '1'}})));
    // The jump over 25 takes one of six geese. Five end the game on this layout, where layout 1
    // already ends at eight.
    play(*game, 24, 26);
    EXPECT_EQ(5u, game->countGeese());
    EXPECT_EQ(1u, game->getState());

    // Layout 1: the geese win by filling the fort.
    game = make<bgLogicFoxGeese>(1);
    // The fort is the nine cells 30 to 32, 37 to 39 and 44 to 46. Eight are filled, and the goose
    // on 23 steps down into the last, 30. With twelve geese on the board, the ending for too few
    // geese plays no part.
    std::map<tUINT32, char> fort = {{2, '0'}, {4, '0'}, {23, '1'}};
    for (tUINT32 cell : {31u, 32u, 37u, 38u, 39u, 44u, 45u, 46u, 16u, 17u, 18u})
        fort[cell] = '1';
    ASSERT_EQ(1, game->loadBoardString(boardText(7, 1, 0, fort)));
    play(*game, 23, 30);
    EXPECT_EQ(2u, game->getState());
}

TEST_F(BoardGamesTest, FoxAndGeeseSmallBoardJumpsRightwardForTheFoxOnly)
{
    std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(3);
    game->loadInitialBoard();
    // Only the centre is free at the start.
    EXPECT_EQ((std::vector<tUINT32>{12}), targetsFrom(*game, 11));
    // The fox on 10 has its own piece on 11, so it cannot jump to the free centre.
    EXPECT_EQ((std::vector<tUINT32>{}), targetsFrom(*game, 10));
    ASSERT_EQ(1, game->loadBoardString(boardText(5, 0, 0, {{12, '0'}, {11, '1'}, {13, '1'}})));
    // Geese stand on both sides with free cells behind them, but the fox is given only the jump to
    // the right, to 14. Its free neighbours are not listed while a jump is open.
    EXPECT_EQ((std::vector<tUINT32>{14}), targetsFrom(*game, 12));
    ASSERT_EQ(1, game->loadBoardString(boardText(5, 1, 0, {{12, '1'}, {11, '0'}, {13, '0'}})));
    // The goose in the same place may jump both ways, to 10 and to 14.
    EXPECT_EQ((std::vector<tUINT32>{10, 14}), targetsFrom(*game, 12));
}

TEST_F(BoardGamesTest, GeeseWalkAsTheirWalksGoOnTheCrossAndTheSmallBoard)
{
    // Layouts 0 and 1 walk four ways along both axes: up is among the steps.
    std::unique_ptr<bgLogicFoxGeese> game = make<bgLogicFoxGeese>(0);
    ASSERT_EQ(1, game->loadBoardString(boardText(7, 1, 0, {{24, '1'}, {2, '0'}})));
    // On a board seven wide the four steps are -7, -1, +1 and +7 from 24. The fox on 2 is too far
    // off to block one.
    EXPECT_EQ((std::vector<tUINT32>{17, 23, 25, 31}), targetsFrom(*game, 24));
    // Layout 3 walks four ways on both axes and both diagonals.
    game = make<bgLogicFoxGeese>(3);
    ASSERT_EQ(1, game->loadBoardString(boardText(5, 1, 0, {{12, '1'}, {0, '0'}})));
    // On a board five wide the diagonals add -6, -4, +4 and +6 to the steps of 1 and 5, which
    // gives eight cells around 12.
    EXPECT_EQ((std::vector<tUINT32>{6, 7, 8, 11, 13, 16, 17, 18}), targetsFrom(*game, 12));
}
