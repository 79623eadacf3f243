// World 6, the board games: chess from the menu, side by side on one screen,
// a new game in the first slot, then both sides move by clicks (the piece,
// then its square): a short opening, then the queen's knights go out and
// back for as long as the run lasts.
#include "bench/frame/playsteps.h"

namespace
{
using tavBench::PlayPoint;

const PlayPoint kChessButton = {240, 100};
const PlayPoint kSideBySide = {240, 140};
const PlayPoint kFirstSlot = {120, 64};
const PlayPoint kPlay = {352, 84};
const int kFirstMove = 260;
const int kTurnsPerMove = 40;
// The target's click comes this many turns after the piece's.
const int kSecondClick = 12;

struct ChessMove
{
    const char* from;
    const char* to;
};
const ChessMove kOpening[] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"},
                              {"g8", "f6"}, {"b1", "c3"}, {"f8", "c5"}, {"d2", "d3"}, {"d7", "d6"}};
const ChessMove kKnightsOutAndBack[] = {{"c3", "b1"}, {"c6", "b8"}, {"b1", "c3"}, {"b8", "c6"}};
const int kOpeningMoves = sizeof(kOpening) / sizeof(kOpening[0]);

// The middle of a square ("e2") on the board, white at the bottom.
PlayPoint squareCentre(const char* square)
{
    const int column = square[0] - 'a';
    const int row = '8' - square[1];
    return {8 + column * 38 + 19, 8 + row * 38 + 19};
}

const ChessMove& moveNumber(int move)
{
    return move < kOpeningMoves ? kOpening[move] : kKnightsOutAndBack[(move - kOpeningMoves) % 4];
}

void playBoardGames(int turn)
{
    tavBench::clickAt(turn, 60, kChessButton);
    tavBench::clickAt(turn, 100, kSideBySide);
    tavBench::clickAt(turn, 140, kFirstSlot);
    tavBench::clickAt(turn, 180, kPlay);
    if (turn < kFirstMove)
        return;
    const ChessMove& move = moveNumber((turn - kFirstMove) / kTurnsPerMove);
    const int inMove = (turn - kFirstMove) % kTurnsPerMove;
    tavBench::clickAt(inMove, 0, squareCentre(move.from));
    tavBench::clickAt(inMove, kSecondClick, squareCentre(move.to));
}

const bool s_Added = tavBench::addPlayScript(6, &playBoardGames);
} // namespace
