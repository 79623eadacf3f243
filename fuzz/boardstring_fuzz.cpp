// Board strings, as they arrive from the game-state service: read into a
// board of a size the first byte picks, with areas for all or only some of
// its cells, then written back.
#include "fuzzsupport.h"
#include "worlds/boardgames/bglogicbase.h"

#include <string>

namespace
{
class FuzzBoard : public bgLogicHandlerBase
{
public:
    FuzzBoard(tUINT32 width, tUINT32 height, tUINT32 areaCount) : bgLogicHandlerBase(nullptr)
    {
        setBoardSize(width, height);
        for (tUINT32 cell = 0; cell < areaCount; ++cell)
        {
            bgArea* area = new bgArea;
            area->cell = cell;
            addArea(area);
        }
    }
    tINT32 loadInitialBoard() override { return 0; }
};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    static const tUINT32 sizes[][3] = {{8, 8, 64}, {7, 7, 49}, {5, 5, 25}, {8, 8, 40}, {3, 2, 1}};
    CFuzzInput input(data, size);
    const tUINT32* board = sizes[input.takeByte() % 5];
    FuzzBoard logic(board[0], board[1], board[2]);
    logic.setUpTwoPlayers();
    const std::string text(reinterpret_cast<const char*>(input.rest()), input.restSize());
    if (logic.loadBoardString(text))
    {
        std::string written;
        logic.getBoardString(written);
        tavRect rect;
        for (tUINT32 i = 0; i < logic.getPieceCount(); ++i)
            logic.getPieceArea(logic.getPiece(i), rect);
        logic.nextPlayer();
    }
    return 0;
}
