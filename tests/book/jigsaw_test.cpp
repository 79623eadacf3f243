// The jigsaw on its generated page "book/7": the shuffled tray, snapping
// into cells, displaced pieces flying home, the sizes by the placement area,
// the pick among overlapping pieces, the win, and a tray too small.
#include "book_support.h"

#include "core/crc/crc32.h"
#include "core/tavlib/random.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"
#include "utils/guidesign/guidesignwriter.h"
#include "worlds/book/jigsaw.h"

#include <set>

namespace
{
const tFLOAT32 kStep = 1.0f / 60.0f;

class JigsawTest : public MicroGameTest
{
protected:
    void SetUp() override
    {
        MicroGameTest::SetUp();
        usePNGParser();
        // A fixed seed gives the same shuffle in each run. The check for at least one piece out of
        // order relies on it, as a random shuffle could leave all twelve in order.
        tavRandomSeed(12345, 65435, 34221, 12345);
    }

    static void pointAt(const tavPoint2i& at)
    {
        tavPointerState.m_iX = at.x;
        tavPointerState.m_iY = at.y;
    }

    static void frame(JigsawGame& game, bool pressed, bool held, bool released)
    {
        // All three button flags are written each time, so nothing of the frame before remains.
        // The game is updated directly, without the engines' frame, so one call is one step of
        // 1/60 s.
        tavPointerState.m_bLeftPressed = pressed ? 1 : 0;
        tavPointerState.m_bLeftHeld = held ? 1 : 0;
        tavPointerState.m_bLeftReleased = released ? 1 : 0;
        game.update(kStep);
    }

    static tavPoint2i middleOf(const tavRect& rect)
    {
        return tavPoint2i{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

    static tavRect rectOf(const JigsawPiece& piece)
    {
        tavRect rect;
        piece.getRect(rect);
        return rect;
    }

    // Grabs the piece by its middle, carries it and lets go over the point.
    static void drag(JigsawGame& game, tINT32 number, const tavPoint2i& to)
    {
        // The rectangle is read afresh, so the piece is found in the tray or in a cell alike. No
        // later piece may cover its middle, or that one would be taken instead.
        pointAt(middleOf(rectOf(game.getPieces()[number])));
        frame(game, true, true, false);
        ASSERT_EQ(&game.getPieces()[number], game.getDragged());
        pointAt(to);
        frame(game, false, true, false);
        frame(game, false, false, true);
        EXPECT_EQ(nullptr, game.getDragged());
    }

    static void dragToCell(JigsawGame& game, tINT32 number, tINT32 cell)
    {
        drag(game, number, middleOf(game.getGridCells()[cell]));
    }

    static bool atTrayPlace(const JigsawGame& game, tINT32 number)
    {
        const JigsawPiece& piece = game.getPieces()[number];
        const tavRect home = game.traySlotOf(piece);
        // The check for movement keeps a piece that only passes over its place from counting. The
        // comparison can be exact since a finished move ends on its target.
        return !piece.isMoving() && piece.getPosition().x == home.left && piece.getPosition().y == home.top;
    }

    static void settle(JigsawGame& game)
    {
        // 30 frames are 0.5 s, well over the 0.2 s of a flight home.
        for (tINT32 i = 0; i < 30; ++i)
            frame(game, false, false, false);
    }

    // A design of hot spots alone: the board at the top-left, the tray as given.
    static void writeDesign(const tavRect& tray)
    {
        // The game finds its areas by the CRC of their names, so the names must match those it
        // looks up.
        auto spot = [](const char* name, tINT32 x, tINT32 y, tINT32 w, tINT32 h) {
            tavGUIDesignWidgetRecord r;
            r.id = tavCRC32(name);
            r.x = x;
            r.y = y;
            r.width = static_cast<tUINT32>(w);
            r.height = static_cast<tUINT32>(h);
            return r;
        };
        // The board of 512 x 384 in cells of 128 gives four columns and three rows, the twelve
        // cells needed. Pieces measure 128 on the board and 100 in the tray.
        tavGUIDesignData design;
        design.screens.push_back(
            {tavCRC32("game"),
             {spot("placement", 0, 0, 512, 384),
              spot("pieces", tray.left, tray.top, tray.right - tray.left, tray.bottom - tray.top),
              spot("piece_grid", 0, 0, 128, 128), spot("piece_size", 0, 0, 128, 128),
              spot("piece_tray", 0, 0, 100, 100)}});
        // Needs the private writable "/game", so mountGeneratedPage must not be called before it.
        ASSERT_TRUE(tavSaveGUIDesign("/game/design", design));
    }

    static void play(JigsawGame& game)
    {
        game.update(kStep);
        ASSERT_EQ(MicroGameBase::eStatePlaying, game.getState()) << "the jigsaw has no help screen";
    }
};
} // namespace

// A game that has not been updated has no cells, and with none to be wrong the answer is yes; it
// means something only after loading.
TEST_F(JigsawTest, WithoutCellsTheGridCountsAsSolved)
{
    JigsawGame game;
    EXPECT_EQ(1, game.isSolved());
}

TEST_F(JigsawTest, TheTwelvePiecesLieShuffledInTheTwelvePlacesOfTheTray)
{
    mountGeneratedPage("book/7");
    JigsawGame game;
    play(game);
    CTAVTexture* picture = dynamic_cast<CTAVTexture*>(game.getDesign()->findAssetData("p1"));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(12u, picture->getNumRegions());
    EXPECT_NE(nullptr, game.getDesign()->findAssetData("square"));
    ASSERT_EQ(12u, game.getTraySlots().size()) << "four columns and three rows of 100 x 100";
    ASSERT_EQ(12u, game.getPieces().size());
    ASSERT_EQ(12u, game.getGridCells().size());
    std::set<tINT32> slots;
    bool shuffled = false;
    for (tINT32 i = 0; i < JigsawGame::kPieces; ++i)
    {
        const JigsawPiece& piece = game.getPieces()[i];
        EXPECT_EQ(i, piece.getNumber());
        slots.insert(piece.getTraySlot());
        shuffled = shuffled || piece.getTraySlot() != i;
        EXPECT_TRUE(atTrayPlace(game, i)) << i;
        const tavRect rect = rectOf(piece);
        EXPECT_EQ(100, rect.right - rect.left);
        EXPECT_EQ(100, rect.bottom - rect.top);
    }
    EXPECT_EQ(12u, slots.size());
    EXPECT_TRUE(shuffled);
    const tavRect& placement = game.getPlacement();
    EXPECT_EQ(placement.left, game.getGridCells()[0].left);
    EXPECT_EQ(placement.top, game.getGridCells()[0].top);
    // Cell 11 is in row 2, column 3, as 11 = 2 * 4 + 3.
    EXPECT_EQ(placement.left + 3 * 128, game.getGridCells()[11].left) << "row by row";
    EXPECT_EQ(placement.top + 2 * 128, game.getGridCells()[11].top);
    EXPECT_EQ(0, game.isSolved());
}

TEST_F(JigsawTest, APieceDroppedOnACellSnapsIntoItAtFullSize)
{
    mountGeneratedPage("book/7");
    JigsawGame game;
    play(game);
    dragToCell(game, 5, 2);
    const JigsawPiece& piece = game.getPieces()[5];
    EXPECT_EQ(&piece, game.getCellContent(2));
    // There is no settling in between: the snap sets the position within the release frame, unlike
    // the flight home.
    EXPECT_EQ(static_cast<tFLOAT32>(game.getGridCells()[2].left), piece.getPosition().x);
    EXPECT_EQ(static_cast<tFLOAT32>(game.getGridCells()[2].top), piece.getPosition().y);
    frame(game, false, false, false);
    EXPECT_EQ(128, rectOf(piece).right - rectOf(piece).left);
    EXPECT_EQ(0, game.isSolved()) << "a piece in another's cell stays there, unsolved";
    EXPECT_EQ(MicroGameBase::eStatePlaying, game.getState());
}

TEST_F(JigsawTest, DroppingOnATakenCellSendsTheOtherPieceHomeAndOnItsOwnCellKeepsIt)
{
    mountGeneratedPage("book/7");
    JigsawGame game;
    play(game);
    dragToCell(game, 0, 0);
    dragToCell(game, 1, 0);
    EXPECT_EQ(&game.getPieces()[1], game.getCellContent(0)) << "the dropped piece takes the cell";
    EXPECT_TRUE(game.getPieces()[0].isMoving()) << "the other one flies home";
    settle(game);
    EXPECT_TRUE(atTrayPlace(game, 0));
    EXPECT_EQ(100, rectOf(game.getPieces()[0]).right - rectOf(game.getPieces()[0]).left);

    // Here the cell's occupant is the dropped piece itself, which must not be sent home as a
    // displaced one would be.
    dragToCell(game, 1, 0);
    EXPECT_EQ(&game.getPieces()[1], game.getCellContent(0)) << "dropped on its own cell, it stays";
    EXPECT_FALSE(game.getPieces()[1].isMoving());
    for (tINT32 cell = 1; cell < 12; ++cell)
        EXPECT_EQ(nullptr, game.getCellContent(cell));
}

TEST_F(JigsawTest, APieceDroppedOutsideTheGridFliesHomeInTwelveFrames)
{
    mountGeneratedPage("book/7");
    JigsawGame game;
    play(game);
    dragToCell(game, 3, 7);
    drag(game, 3, tavPoint2i{580, 700});
    EXPECT_EQ(nullptr, game.getCellContent(7)) << "taken out of its cell";
    // The release frame takes the first step.
    tINT32 frames = 1;
    // The limit of 60 ends the loop if the piece never arrives; the count then fails the check
    // below.
    while (game.getPieces()[3].isMoving() && frames < 60)
    {
        frame(game, false, false, false);
        ++frames;
    }
    EXPECT_EQ(12, frames) << "0.2 s at 1/60 s a frame";
    EXPECT_TRUE(atTrayPlace(game, 3));
}

TEST_F(JigsawTest, APieceIsFullSizeWhileAnyCornerLiesInThePlacementArea)
{
    mountGeneratedPage("book/7");
    JigsawGame game;
    play(game);
    const tavRect& placement = game.getPlacement();
    const JigsawPiece& piece = game.getPieces()[4];
    const tavRect start = rectOf(piece);
    // Grabbed by its top-left corner, the piece keeps that corner under the pointer, so each point
    // below is also its top-left corner.
    pointAt(tavPoint2i{start.left, start.top});
    frame(game, true, true, false);
    ASSERT_EQ(&piece, game.getDragged());
    // The corners are those of the full size, 128. In the third case the right edge is at left -
    // 127 + 128 = left + 1, just inside; at 100 it would end 27 short. The fourth shows that the
    // area's right edge no longer belongs to it. In the last the bottom is 140 - 128 = 12 above
    // the area.
    struct Case
    {
        const char* where;
        tavPoint2i topLeft;
        tINT32 width;
    } cases[] = {{"wholly inside", {placement.left + 10, placement.top + 10}, 128},
                 {"its bottom-left corner inside", {placement.right - 40, placement.top - 60}, 128},
                 {"its top-right corner just inside", {placement.left - 127, placement.bottom - 1}, 128},
                 {"right of the area", {placement.right, placement.top}, 100},
                 {"above the area", {placement.left, placement.top - 140}, 100}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.where);
        pointAt(c.topLeft);
        frame(game, false, true, false);
        EXPECT_EQ(c.width, rectOf(piece).right - rectOf(piece).left);
    }
}

// A tray whose first place straddles the board: that piece is full size
// and reaches over the piece in the second place.
TEST_F(JigsawTest, WhereTwoPiecesOverlapTheLaterOneIsTaken)
{
    // The values are left, right, top, bottom. 350 x 150 holds one row of three places, at x =
    // 500, 600 and 700. The piece at 500 has a corner inside the board, which ends at 512, so it
    // is 128 wide and reaches 628, over the second place.
    writeDesign(tavRect{500, 850, 0, 150});
    JigsawGame game;
    play(game);
    frame(game, false, false, false);
    const JigsawPiece* first = nullptr;
    const JigsawPiece* second = nullptr;
    for (const JigsawPiece& piece : game.getPieces())
    {
        if (piece.getTraySlot() == 0)
            first = &piece;
        if (piece.getTraySlot() == 1)
            second = &piece;
    }
    ASSERT_TRUE(first && second);
    EXPECT_EQ(628, rectOf(*first).right) << "full size across the board's edge";
    const tavPoint2i over = {610, 50};
    EXPECT_TRUE(rectOf(*first).isInside(over.x, over.y));
    EXPECT_TRUE(rectOf(*second).isInside(over.x, over.y));
    pointAt(over);
    frame(game, true, true, false);
    // The shuffle decides which piece lies where, so the later one is found by its address, which
    // grows with the place in the list.
    EXPECT_EQ(first < second ? second : first, game.getDragged());
}

TEST_F(JigsawTest, TheTwelfthRightPieceWinsInItsRelease)
{
    mountGeneratedPage("book/7");
    JigsawGame game;
    play(game);
    for (tINT32 number = 0; number < 11; ++number)
        dragToCell(game, number, number);
    // Piece 11 pushes piece 10 out of its cell, and the next drag does the reverse. Settling lets
    // the displaced piece reach the tray before it is grabbed.
    dragToCell(game, 11, 10);
    EXPECT_EQ(MicroGameBase::eStatePlaying, game.getState()) << "piece 11 lies in cell 10";
    settle(game);
    dragToCell(game, 10, 10);
    settle(game);
    EXPECT_EQ(0, game.isSolved());
    // Clears the sounds of the earlier drags, so that the list below holds only those of the
    // winning drag.
    audio()->m_Played.clear();
    dragToCell(game, 11, 11);
    EXPECT_EQ(1, game.isSolved());
    EXPECT_EQ(MicroGameBase::eStateOver, game.getState());
    EXPECT_EQ(std::vector<std::string>{"winsfx"}, audio()->m_Played);
    EXPECT_EQ(static_cast<tavWidget*>(game.getDesign()->findScreen("win")->getFrame()), CTAVGUI::get()->getRoot());
}

// A tray of two places: the pieces share its last place, nothing is read
// past the places, and the game says why.
TEST_F(JigsawTest, ATrayTooSmallForTheTwelvePiecesIsClamped)
{
    // 250 x 150 holds two places of 100 x 100, at x = 600 and 700.
    writeDesign(tavRect{600, 850, 0, 150});
    JigsawGame game;
    play(game);
    ASSERT_EQ(2u, game.getTraySlots().size());
    const tavRect last = game.getTraySlots()[1];
    for (const JigsawPiece& piece : game.getPieces())
    {
        const tavRect home = game.traySlotOf(piece);
        // A piece numbered 0 or 1 has that place to itself at first; a number from 2 on counts as
        // the last place, 1.
        EXPECT_TRUE(piece.getTraySlot() < 2 ? home.left == game.getTraySlots()[piece.getTraySlot()].left
                                            : home.left == last.left);
        EXPECT_EQ(static_cast<tFLOAT32>(home.left), piece.getPosition().x);
    }
    bool said = false;
    // The text is matched by its words, so a change to the message must be made here too.
    for (const std::string& text : captured())
        said = said || text.find("2 places for its 12 pieces") != std::string::npos;
    EXPECT_TRUE(said);
}
