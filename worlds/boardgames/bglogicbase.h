// The rules engine shared by the board games: a board of numbered cells, the
// screen areas that show them, the pieces, the players and whose turn it is,
// the legal moves of the player to move, and the textual, XML and saved
// forms of a position.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"
#include "gui/tavwidget.h"

#include <memory>
#include <string>
#include <vector>

class CTAVDrawSurface;
class CTAVFile;
class CTAVTexture;
class CXMLDocument;
class GameSession;
class GUIDesign;
struct GameListEntry;

// The cell of a piece description that stands nowhere.
#define BG_NO_CELL 0xFFFFFFFFu

// A piece record, and the description of a piece inside a move.
struct bgPiece
{
    tUINT32 cell = 0;
    // The game's piece code; its lowest bit is the owner.
    tUINT32 type = 0;
    tUINT32 owner = 1;
    tUINT32 onboard = 1;
    tUINT32 isPrivate = 0;
};

// The screen rectangle of one cell.
struct bgArea
{
    tavRect rect;
    tUINT32 cell = 0;
    CTAVTexture* texture = nullptr;
    tUINT32 region = 0;
    tUINT32 playable = 1;
    tUINT32 drawn = 1;
};

enum
{
    eMoveOnBoard = 0, // a piece moves from its cell to another
    eMoveDrop = 1,    // a new piece is placed on an empty cell
    eMoveMark = 2     // a marked target
};

struct bgMove
{
    bgMove() { from.cell = to.cell = BG_NO_CELL; }
    tUINT32 kind = eMoveOnBoard;
    bgPiece from;
    bgPiece to;
};

// A player: its place in the turn order, its name and its A.I. level (0 for
// a human; a label only, no move is ever chosen for a player).
struct GamePlayerRecord
{
    tINT32 index = 0;
    std::string name;
    tINT32 level = 0;
};

// The side of a logic through which pointer play makes its moves.
class bgInterfaceHandler
{
public:
    virtual ~bgInterfaceHandler() {}
    virtual void dropPiece(bgPiece* piece, bgArea* area) = 0;
    virtual void movePiece(bgPiece* piece, bgArea* area) = 0;
    // Unused by the board games; a game may give it a meaning.
    virtual void onInterfaceEvent(tINT32 first, tINT32 second) {}
};

// The pointer play on the game screen.
enum
{
    eDragIdle = 0,
    eDragMoving = 1,
    // A piece is selected and waits for a press on its target.
    eDragSelected = 3,
    // A drop is made at the start of the next update.
    eDragDropPending = 4
};

struct bgInteraction
{
    tINT32 dragState = eDragIdle;
    tINT32 grabX = 0;
    tINT32 grabY = 0;
    bgPiece* heldPiece = nullptr;
    bgInterfaceHandler* handler = nullptr;
    std::unique_ptr<bgPiece> pendingPiece;
    bgArea* targetArea = nullptr;
};

// The screens a logic shows from its design.
enum
{
    eScreenSettings = 0,
    eScreenMenu = 1,
    eScreenRules = 2,
    eScreenGame = 10,
    eScreenWin = 11,
    eScreenFail = 12,
    eScreenDrawn = 13
};

typedef std::vector<bgArea*> bgTargetList;

class bgLogicHandlerBase : public tavGUIWidgetCallbackHandler, public bgInterfaceHandler
{
public:
    explicit bgLogicHandlerBase(GameSession* session);
    // Takes the design's screens off the GUI before deleting the design.
    ~bgLogicHandlerBase() override;

    // The design's screen and assets; current player 0.
    virtual tINT32 initGUI();

    bgLogicHandlerBase(const bgLogicHandlerBase&) = delete;
    bgLogicHandlerBase& operator=(const bgLogicHandlerBase&) = delete;

    // Each game loads its starting board string.
    virtual tINT32 loadInitialBoard() = 0;
    virtual void clearBoard();
    virtual void clearPieces();
    // A stored game is opened, a free entry makes a new one; then the menu.
    virtual tINT32 openListedGame(GameListEntry* entry);
    virtual void deleteListedGame(GameListEntry* entry);
    // Shows the screen; the number and its argument are noted whatever it is.
    virtual tINT32 goToScreen(tINT32 screen, tINT32 parameter);
    // "RulesScreen%d" of the next page; 0 when there is no such page.
    virtual tINT32 showRulesPage();
    // The design's screen as the GUI root, with this logic as the handler of
    // all its widgets; 0 when the design has none of that name.
    virtual tINT32 showScreenByName(const char* name);

    // How many A.I. levels a player cycles through; 0: always human.
    virtual tINT32 getPlayerTypeCount() { return 0; }
    virtual void updatePlayerLabel(tUINT32 player);
    // Raises the player's level, wrapping to human; an unknown player
    // changes nothing and gives the number of players.
    virtual tINT32 cyclePlayerType(tUINT32 player);
    // Empties the player list.
    void clearPlayers() { m_Players.clear(); }
    virtual void setUpOnePlayer();
    virtual void setUpTwoPlayers();
    // Takes ownership; keeps the list ordered by index, equal indices in
    // the order they came.
    virtual tINT32 addPlayer(GamePlayerRecord* player);

    virtual tINT32 getBoardString(std::string& out);
    virtual tINT32 readStateXML(const CXMLDocument& document);
    // 0, with the board unchanged, for a text too short for the board or
    // holding a character no piece code is written as.
    virtual tINT32 loadBoardString(const std::string& text);
    // The saved game record, written or read as the file is saving or loading.
    virtual tINT32 serialize(CTAVFile& file);
    // The board, the legal targets, the pieces, a dragged piece and the
    // players' names, on the display surface.
    virtual void draw(tINT32 ignored);
    virtual void drawOverlay(CTAVDrawSurface* surface) {}
    // The pointer play, while the game screen is shown.
    virtual void update(tFLOAT32 dt);

    virtual void nextPlayer();
    // The logic takes ownership of the piece.
    virtual void putPiece(bgPiece* piece, bgArea* area);
    void dropPiece(bgPiece* piece, bgArea* area) override;
    void movePiece(bgPiece* piece, bgArea* area) override;
    virtual void removePiece(bgPiece* piece);
    virtual void sendMove();

    virtual tINT32 isOffsetOnBoard(tUINT32 cell, tINT32 dx, tINT32 dy);
    virtual bgPiece* findPieceAtPoint(tINT32 x, tINT32 y);
    virtual bgPiece* getPieceAtOffset(tUINT32 cell, tINT32 dx, tINT32 dy);
    virtual bgPiece* findPieceOnCell(tUINT32 cell);
    virtual bgArea* findAreaAtPoint(tINT32 x, tINT32 y);
    virtual bgArea* getAreaAtOffset(tUINT32 cell, tINT32 dx, tINT32 dy);
    virtual bgArea* findAreaOfCell(tUINT32 cell);
    virtual tINT32 getPieceArea(const bgPiece* piece, tavRect& out);
    // 0 blocked, 1 may move there and stop, 2 may move there and go on.
    virtual tINT32 getTargetCellStatus(const bgPiece& piece, tUINT32 cell) { return 1; }
    virtual tINT32 findMoveAtCell(tUINT32 cell, bgMove& out);
    virtual tINT32 findMoveTo(const bgPiece* piece, tUINT32 cell);
    virtual tUINT32 getPieceSpriteIndex(const bgPiece& piece) { return piece.type; }
    virtual void buildMoveList() { m_Moves.clear(); }
    // Fills the document from the board string; the text after the cells,
    // or null (nothing added) when the text is too short or not a board.
    virtual const char* boardStringToStateXML(CXMLDocument& document, const char* text);
    // A new document the caller deletes, or null for a rejected text.
    virtual CXMLDocument* boardStringToNewStateXML(const char* text);
    virtual tINT32 getPieceMoves(bgTargetList& targets, const bgPiece& piece);
    virtual void finishGame(tINT32 secondOwnerWon);
    virtual void finishGameDrawn();
    virtual void selectPiece(tUINTPTR value);
    virtual void resetSelection(tUINTPTR value);
    virtual void onDeselect(tUINTPTR value) {}

    tINT32 onActivated(tavWidget* widget) override;

    // Move generation along directions.
    tINT32 addTarget(bgTargetList& targets, tUINT32 cell);
    tINT32 walkDirection(bgTargetList& targets, const bgPiece& piece, tINT32 dx, tINT32 dy, tUINT32 steps,
                         tINT32 stopWhenBlocked);
    tINT32 walkFourWays(bgTargetList& targets, const bgPiece& piece, tINT32 a, tINT32 b, tUINT32 steps);
    void addMovesOfCurrentPlayer();

    // Column letter and row number of the cell on this board ("A8" is the
    // top-left cell of an 8 x 8 board); four results stay valid at once.
    const char* squareName(tUINT32 cell) const;

    // The logic takes ownership of the area.
    void addArea(bgArea* area) { m_Areas.emplace_back(area); }
    void setBoardSize(tUINT32 width, tUINT32 height);

    tUINT32 getCurrentPlayer() const { return m_uCurrentPlayer; }
    void setCurrentPlayer(tUINT32 player) { m_uCurrentPlayer = player; }
    tUINT32 getState() const { return m_uState; }
    void setState(tUINT32 state) { m_uState = state; }
    tUINT32 getPlayerCount() const { return static_cast<tUINT32>(m_Players.size()); }
    GamePlayerRecord* getPlayer(tUINT32 player) const;
    tUINT32 getPieceCount() const { return static_cast<tUINT32>(m_Pieces.size()); }
    bgPiece* getPiece(tUINT32 index) const { return index < m_Pieces.size() ? m_Pieces[index].get() : nullptr; }
    tUINT32 getAreaCount() const { return static_cast<tUINT32>(m_Areas.size()); }
    bgArea* getArea(tUINT32 index) const { return index < m_Areas.size() ? m_Areas[index].get() : nullptr; }
    const std::vector<bgMove>& getMoves() const { return m_Moves; }
    tUINT32 getWidth() const { return m_uWidth; }
    tUINT32 getHeight() const { return m_uHeight; }
    tUINT32 getCells() const { return m_uCells; }
    const std::string& getMoveText() const { return m_MoveText; }
    const std::string& getStatusText() const { return m_StatusText; }
    void setMoveTexts(const std::string& move, const std::string& status);
    // The texts of a move from one cell to another (" 812", "A7-E7") and
    // of a piece placed on a cell ("29", "Played at F5").
    void noteMove(tUINT32 from, tUINT32 to);
    void noteDrop(tUINT32 cell);
    tINT32 getScreen() const { return m_iScreen; }
    tINT32 getScreenParameter() const { return m_iScreenParameter; }
    tUINTPTR getSelectedPiece() const { return m_SelectedPiece; }
    GameSession* getSession() const { return m_pSession; }
    GUIDesign* getDesign() const { return m_pDesign.get(); }
    const bgInteraction& getInteraction() const { return m_Interaction; }
    tINT32 getRulesPage() const { return m_iRulesPage; }
    tINT32 getOriginX() const { return m_iOriginX; }
    tINT32 getOriginY() const { return m_iOriginY; }
    tUINT32 getCellWidth() const { return m_uCellWidth; }
    tUINT32 getCellHeight() const { return m_uCellHeight; }
    CTAVTexture* getBoardTexture() const { return m_pBoardTexture; }

protected:
    // Loads the design and builds the root frame of each of its screens.
    void loadDesign(const char* name);
    // One drawn, playable area a cell, from the board origin and cell size,
    // with the board texture; the region by cell.
    template <typename TRegionOf> void addCellAreas(TRegionOf regionOf)
    {
        for (tUINT32 cell = 0; cell < m_uCells; ++cell)
            addCellArea(cell, regionOf(cell));
    }
    bgArea* addCellArea(tUINT32 cell, tUINT32 region);
    // A placement of a new piece of the code and owner on the cell.
    void addDropMove(tUINT32 cell, tUINT32 type, tUINT32 owner);
    // The cell size from the play area and the board size.
    void fitCellsToPlayArea();
    // Draws the piece's sprite at its area moved by (dx, dy), turned round
    // for owner 1 when both players share the screen face to face.
    void drawPiece(CTAVDrawSurface* surface, const bgPiece* piece, tINT32 dx, tINT32 dy);

    std::vector<bgMove> m_Moves;
    // The base fills background, board and pieces from the design; the
    // others are for games that draw more.
    CTAVTexture* m_pBackgroundTexture = nullptr;
    CTAVTexture* m_pBoardTexture = nullptr;
    CTAVTexture* m_pExtraTexture = nullptr;
    CTAVTexture* m_pPiecesTexture = nullptr;
    CTAVTexture* m_pStageTexture = nullptr;
    CTAVTexture* m_pLivesTexture = nullptr;
    // Seconds since the selection changed, for the games' highlights.
    tFLOAT32 m_SelectionTimers[3] = {0.0f, 0.0f, 0.0f};

private:
    tUINT32 m_uCurrentPlayer = 0;
    tUINT32 m_uState = 0;
    std::vector<std::unique_ptr<GamePlayerRecord>> m_Players;
    std::string m_MoveText;
    std::string m_StatusText;
    std::vector<std::unique_ptr<bgPiece>> m_Pieces;
    std::vector<std::unique_ptr<bgArea>> m_Areas;
    tUINT32 m_uWidth = 8;
    tUINT32 m_uHeight = 8;
    tUINT32 m_uCells = 64;
    tUINTPTR m_SelectedPiece = 0;
    tINT32 m_iScreen = 0;
    tINT32 m_iScreenParameter = 0;
    tINT32 m_iRulesPage = 0;
    GameSession* m_pSession;
    std::unique_ptr<GUIDesign> m_pDesign;
    bgInteraction m_Interaction;
    // The design's "playarea" on the game screen.
    tavRect m_PlayArea;
    tINT32 m_iOriginX = 0;
    tINT32 m_iOriginY = 0;
    tUINT32 m_uCellWidth = 0;
    tUINT32 m_uCellHeight = 0;

    void updateDragAndDrop();
    void pressOnBoard(tINT32 x, tINT32 y);
    void releaseOnBoard(tINT32 x, tINT32 y);
    void drawPlayerNames(CTAVDrawSurface* surface);
};
