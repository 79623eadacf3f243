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

class CTAVFile;
class CTAVTexture;
class CXMLDocument;
class GameSession;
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
};

typedef std::vector<bgArea*> bgTargetList;

class bgLogicHandlerBase : public tavGUIWidgetCallbackHandler, public bgInterfaceHandler
{
public:
    explicit bgLogicHandlerBase(GameSession* session) : m_pSession(session) {}
    ~bgLogicHandlerBase() override;

    bgLogicHandlerBase(const bgLogicHandlerBase&) = delete;
    bgLogicHandlerBase& operator=(const bgLogicHandlerBase&) = delete;

    // Each game loads its starting board string.
    virtual tINT32 loadInitialBoard() = 0;
    virtual void clearBoard();
    virtual void clearPieces();
    // A stored game is opened, a free entry makes a new one; then the menu.
    virtual tINT32 openListedGame(GameListEntry* entry);
    virtual void deleteListedGame(GameListEntry* entry);
    // Notes the screen shown and its argument.
    virtual tINT32 goToScreen(tINT32 screen, tINT32 parameter);

    // How many A.I. levels a player cycles through; 0: always human.
    virtual tINT32 getPlayerTypeCount() { return 0; }
    virtual void updatePlayerLabel(tUINT32 player);
    // Raises the player's level, wrapping to human; an unknown player
    // changes nothing and gives the number of players.
    virtual tINT32 cyclePlayerType(tUINT32 player);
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
    tINT32 getScreen() const { return m_iScreen; }
    tINT32 getScreenParameter() const { return m_iScreenParameter; }
    tUINTPTR getSelectedPiece() const { return m_SelectedPiece; }
    GameSession* getSession() const { return m_pSession; }

protected:
    std::vector<bgMove> m_Moves;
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
    GameSession* m_pSession;
};
