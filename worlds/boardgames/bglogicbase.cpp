/*
 * Keeps a board position in step with its text, XML and saved forms, and builds the moves the
 * player to move may make. A board string is checked, turned into an XML document, and read back
 * into pieces placed on areas; a game then rebuilds its move list. Pieces and areas meet through
 * the cell number, which also indexes the area list, so the board size and areas must be set up
 * before a position is loaded. After a move, its texts are noted first, and nextPlayer then passes
 * the turn, rebuilds the moves and sends the noted text.
 */
#include "worlds/boardgames/bglogicbase.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "core/xml/xmlnode.h"
#include "filesystem/baseio.h"
#include "gui/gui.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/boardgames/gamesession.h"

#include <cstdio>
#include <cstring>

namespace
{
// A board string is composed in 256 characters: 9 of header, then the cells.
const tUINT32 kMaxCells = 246;
// Two characters "xy", one each for player count, current player and state, then two digits each
// for width and height: 2 + 3 + 4 = 9. The offsets used in boardStringToStateXML depend on this
// layout.
const tUINT32 kHeaderLength = 9;
// More players than any game has: a saved record claiming more is damaged.
const tINT32 kMaxSavedPlayers = 16;

// 0-9 as digits, 10 and above as the letters from 'A'.
char digitChar(tUINT32 value)
{
    // One character holds 0 to 35: 9 gives '9', 10 gives 'A', 35 gives 'Z'.
    return static_cast<char>(value < 10 ? '0' + value : 'A' + (value - 10));
}

// Accepts what digitChar writes for 0 to 35, plus '.' for an empty cell; lower case letters are
// refused.
bool isPieceChar(char c)
{
    return c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// The inverse of digitChar: '7' gives 7 and 'B' gives 11. The caller must already have ruled out
// '.' and checked the character with isPieceChar.
tUINT32 pieceCode(char c)
{
    return c >= 'A' ? static_cast<tUINT32>(c - 'A' + 10) : static_cast<tUINT32>(c - '0');
}

tINT32 twoDigits(const char* text)
{
    return 10 * (text[0] - '0') + (text[1] - '0');
}

// Keeps the leading zero so the header length stays fixed: 8 is written as "08". Hundreds are
// dropped.
void appendTwoDigits(std::string& out, tUINT32 value)
{
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// The first record of the list that matches, or null.
template <typename TRecord, typename TPredicate>
TRecord* findFirst(const std::vector<std::unique_ptr<TRecord>>& records, TPredicate matches)
{
    // List order decides between several matches. The list keeps ownership, so the returned
    // pointer lasts only as long as its record.
    for (const std::unique_ptr<TRecord>& record : records)
    {
        if (matches(*record))
            return record.get();
    }
    return nullptr;
}
} // namespace

// The session may be null; the methods here test it before use. Pointer play reaches this logic
// through the handler pointer, so a game's overrides of dropPiece and movePiece take effect there
// too.
bgLogicHandlerBase::bgLogicHandlerBase(GameSession* session) : m_pSession(session)
{
    m_Interaction.handler = this;
}

void bgLogicHandlerBase::clearBoard()
{
    m_Areas.clear();
    clearPieces();
}

void bgLogicHandlerBase::clearPieces()
{
    m_Pieces.clear();
}

tINT32 bgLogicHandlerBase::openListedGame(GameListEntry* entry)
{
    if (m_pSession && entry)
    {
        if (entry->isNew == 0)
            m_pSession->openGame(entry);
        else
            m_pSession->createGame(entry);
    }
    // Screen 1 is eScreenMenu. It is requested even when there is no session or no entry.
    return goToScreen(1, 0);
}

void bgLogicHandlerBase::deleteListedGame(GameListEntry* entry)
{
    if (m_pSession)
        m_pSession->deleteGame(entry);
}

void bgLogicHandlerBase::updatePlayerLabel(tUINT32 player)
{
    GamePlayerRecord* record = getPlayer(player);
    if (!record)
        return;
    if (record->level == 0)
        record->name = "Human";
    else
        tavSprintf(record->name, "AI Level #%d", record->level);
}

tINT32 bgLogicHandlerBase::cyclePlayerType(tUINT32 player)
{
    GamePlayerRecord* record = getPlayer(player);
    if (!record)
        return static_cast<tINT32>(getPlayerCount());
    ++record->level;
    // The count includes the human level 0: with 3 types the level runs 0, 1, 2, 0. With a count
    // of 0 the raised level is at once reset, so the player stays human.
    if (record->level >= getPlayerTypeCount())
        record->level = 0;
    updatePlayerLabel(player);
    return 1;
}

void bgLogicHandlerBase::setUpOnePlayer()
{
    m_Players.clear();
    addPlayer(new GamePlayerRecord{0, "Human", 0});
    addPlayer(new GamePlayerRecord{1, "A.I.", 1});
    // Replaces the name "A.I." with the label for level 1, "AI Level #1". The argument is a
    // position in the list, so both players must have been added.
    updatePlayerLabel(1);
}

void bgLogicHandlerBase::setUpTwoPlayers()
{
    m_Players.clear();
    addPlayer(new GamePlayerRecord{0, "Human #1", 0});
    addPlayer(new GamePlayerRecord{1, "Human #2", 0});
}

tINT32 bgLogicHandlerBase::addPlayer(GamePlayerRecord* player)
{
    auto position = m_Players.begin();
    // Going past equal indices as well puts a newcomer behind them. The position found here, not
    // the index field, is what getPlayer and the current player number refer to.
    while (position != m_Players.end() && (*position)->index <= player->index)
        ++position;
    m_Players.emplace(position, player);
    return 1;
}

GamePlayerRecord* bgLogicHandlerBase::getPlayer(tUINT32 player) const
{
    return player < m_Players.size() ? m_Players[player].get() : nullptr;
}

// Two players, player 0 to move, state 0 on an 8 x 8 board give "xy2000808" and 64 cell
// characters, 73 in all.
tINT32 bgLogicHandlerBase::getBoardString(std::string& out)
{
    out = "xy";
    out += digitChar(getPlayerCount());
    out += digitChar(m_uCurrentPlayer);
    out += digitChar(m_uState);
    appendTwoDigits(out, m_uWidth);
    appendTwoDigits(out, m_uHeight);
    // Every cell starts empty and the loop overwrites the occupied ones. Pieces taken off the
    // board stay in the list, so they must be skipped here.
    out.append(m_uCells, '.');
    for (const std::unique_ptr<bgPiece>& piece : m_Pieces)
    {
        if (piece->onboard && piece->cell < m_uCells)
            out[kHeaderLength + piece->cell] = digitChar(piece->type);
    }
    return 1;
}

const char* bgLogicHandlerBase::boardStringToStateXML(CXMLDocument& document, const char* text)
{
    // The text is outside input: it must hold every cell of this board, each
    // written as a piece code or '.'.
    const size_t length = text ? strnlen(text, kHeaderLength + m_uCells) : 0;
    // The scan stops at the needed length, so a longer text passes and its remainder is left to
    // the caller through the returned pointer.
    if (length < kHeaderLength + m_uCells)
    {
        TAV_LOG(eLogWarn, "Board string rejected: %u characters, this board needs %u", static_cast<tUINT32>(length),
                kHeaderLength + m_uCells);
        return nullptr;
    }
    // All cells are checked before the first node is added, which keeps the document untouched
    // when the text is refused.
    for (tUINT32 i = 0; i < m_uCells; ++i)
    {
        if (!isPieceChar(text[kHeaderLength + i]))
        {
            TAV_LOG(eLogWarn, "Board string rejected: cell %u holds no piece code", i);
            return nullptr;
        }
    }
    CXMLNode playState("playstate");
    playState.setAttribute("count", text[2]);
    playState.setAttribute("player", text[3]);
    playState.setAttribute("state", text[4]);
    playState.setAttribute("width", twoDigits(text + 5));
    playState.setAttribute("height", twoDigits(text + 7));
    document.getRoot()->addChild(playState);
    CXMLNode* board = document.getRoot()->addChild(CXMLNode("board"));
    for (tUINT32 i = 0; i < m_uCells; ++i)
    {
        const char c = text[kHeaderLength + i];
        if (c == '.')
            continue;
        const tUINT32 code = pieceCode(c);
        CXMLNode* piece = board->addChild(new CXMLNode("piece"));
        piece->setAttribute("position", static_cast<tINT32>(i));
        piece->setAttribute("type", static_cast<tINT32>(code));
        // The owner is not written in the string; it comes from the lowest bit of the code: 7
        // belongs to owner 1, 'A' (10) to owner 0.
        piece->setAttribute("owner", static_cast<tINT32>(code & 1));
    }
    return text + kHeaderLength + m_uCells;
}

CXMLDocument* bgLogicHandlerBase::boardStringToNewStateXML(const char* text)
{
    CXMLDocument* document = new CXMLDocument;
    if (boardStringToStateXML(*document, text))
        return document;
    delete document;
    return nullptr;
}

// The areas must already exist, because each piece is placed through the area at its position.
// Width and height in the document are not applied to the board. Without a "board" node the board
// ends up empty.
tINT32 bgLogicHandlerBase::readStateXML(const CXMLDocument& document)
{
    clearPieces();
    const CXMLNode* root = document.getRoot();
    // Missing values take their defaults, a missing "playstate" too.
    tINT32 player = 0;
    tINT32 state = 0;
    if (const CXMLNode* playState = root->findChild("playstate"))
    {
        playState->getAttributeInt("player", player, 0);
        playState->getAttributeInt("state", state, 0);
    }
    m_uCurrentPlayer = static_cast<tUINT32>(player);
    m_uState = static_cast<tUINT32>(state);
    tINT32 value = 0;
    const CXMLNode* board = root->findChild("board");
    for (tUINT32 i = 0; board && i < board->getChildCount(); ++i)
    {
        const CXMLNode* node = board->getChild(i);
        std::unique_ptr<bgPiece> piece(new bgPiece);
        node->getAttributeInt("private", value, 0);
        piece->isPrivate = static_cast<tUINT32>(value);
        node->getAttributeInt("onboard", value, 1);
        piece->onboard = static_cast<tUINT32>(value);
        // When the attribute is missing, the default of bgPiece stands: cell 0, type 0 and owner 1
        // for these three.
        if (node->getAttributeInt("position", value))
            piece->cell = static_cast<tUINT32>(value);
        if (node->getAttributeInt("type", value))
            piece->type = static_cast<tUINT32>(value);
        if (node->getAttributeInt("owner", value))
            piece->owner = static_cast<tUINT32>(value);
        // Pieces off the board are not kept; the unique_ptr deletes them on the way out of this
        // pass.
        if (!piece->onboard)
            continue;
        // A position this board has no area for comes from a foreign state.
        if (piece->cell >= m_Areas.size())
        {
            TAV_LOG(eLogWarn, "State rejected a piece at position %u: the board has %u areas", piece->cell,
                    getAreaCount());
            continue;
        }
        bgArea* area = m_Areas[piece->cell].get();
        // Ownership passes to the piece list inside putPiece, which also takes the cell from the
        // area.
        putPiece(piece.release(), area);
    }
    return 1;
}

tINT32 bgLogicHandlerBase::loadBoardString(const std::string& text)
{
    std::unique_ptr<CXMLDocument> document(boardStringToNewStateXML(text.c_str()));
    if (!document)
        return 0;
    // The old pieces go only after the text has been accepted. The move list comes last, since it
    // depends on the pieces and the current player just read.
    readStateXML(*document);
    buildMoveList();
    return 1;
}

// The record is the player count, then index, name and level of each player, then the board
// string. Both branches must keep this order and these types, or saved games no longer read back.
tINT32 bgLogicHandlerBase::serialize(CTAVFile& file)
{
    if (file.isSaving())
    {
        tavFileWriteInt32(file, static_cast<tINT32>(m_Players.size()));
        for (const std::unique_ptr<GamePlayerRecord>& player : m_Players)
        {
            tavFileWriteInt32(file, player->index);
            tavFileWriteString(file, player->name);
            tavFileWriteInt32(file, player->level);
        }
        std::string board;
        if (getBoardString(board))
            tavFileWriteString(file, board);
        return 1;
    }
    if (!file.isLoading())
        return 0;
    tINT32 count = 0;
    tavFileReadInt32(file, count);
    // Checked before the list is cleared, so a refused count leaves the current players in place.
    if (count < 0 || count > kMaxSavedPlayers)
    {
        TAV_LOG(eLogWarn, "Saved game %s rejected: %d players", file.getPath().c_str(), count);
        return 0;
    }
    m_Players.clear();
    for (tINT32 i = 0; i < count; ++i)
    {
        GamePlayerRecord* player = new GamePlayerRecord;
        tavFileReadInt32(file, player->index);
        tavFileReadString(file, player->name);
        tavFileReadInt32(file, player->level);
        // Appending is enough, because the players were written in list order.
        m_Players.emplace_back(player);
    }
    std::string board;
    tavFileReadString(file, board);
    return loadBoardString(board);
}

// The texts of the move just made must be set before this call, as sendMove passes on whatever was
// noted last. With two players, player 1 goes to 2, which wraps to 0.
void bgLogicHandlerBase::nextPlayer()
{
    ++m_uCurrentPlayer;
    // A current player read from a foreign text may lie beyond the list.
    if (m_uCurrentPlayer >= getPlayerCount())
        m_uCurrentPlayer = 0;
    buildMoveList();
    sendMove();
}

void bgLogicHandlerBase::putPiece(bgPiece* piece, bgArea* area)
{
    piece->cell = area->cell;
    m_Pieces.emplace_back(piece);
}

// Goes through putPiece, so a game overriding that method covers drops as well as loaded
// positions.
void bgLogicHandlerBase::dropPiece(bgPiece* piece, bgArea* area)
{
    putPiece(piece, area);
}

void bgLogicHandlerBase::movePiece(bgPiece* piece, bgArea* area)
{
    piece->cell = area->cell;
}

// The record stays in the list, so pointers and indices to it remain valid; the searches skip it
// by its onboard flag. clearPieces is what deletes it.
void bgLogicHandlerBase::removePiece(bgPiece* piece)
{
    piece->onboard = 0;
}

void bgLogicHandlerBase::sendMove()
{
    if (m_pSession)
        m_pSession->sendMove(m_MoveText);
    // The status text is optional: without a GUI, a root or a widget named "status" nothing is
    // shown, but the move has still been sent.
    CTAVGUI* gui = CTAVGUI::existing();
    tavWidget* root = gui ? gui->getRoot() : nullptr;
    if (tavWidget* status = root ? root->findChildByName("status") : nullptr)
        status->setTextString(m_StatusText);
}

tINT32 bgLogicHandlerBase::isOffsetOnBoard(tUINT32 cell, tINT32 dx, tINT32 dy)
{
    // Column and row are tested apart, so a step cannot wrap to the next row: on a width of 8,
    // cell 7 with dx 1 gives column 8 and fails, though cell 8 exists. The 64-bit type lets
    // negative results show as negative.
    const tINT64 column = static_cast<tINT64>(cell % m_uWidth) + dx;
    const tINT64 row = static_cast<tINT64>(cell / m_uWidth) + dy;
    return column >= 0 && column < m_uWidth && row >= 0 && row < m_uHeight;
}

bgPiece* bgLogicHandlerBase::findPieceAtPoint(tINT32 x, tINT32 y)
{
    return findFirst(m_Pieces, [&](const bgPiece& piece) {
        return piece.onboard && piece.cell < m_Areas.size() && m_Areas[piece.cell]->rect.isInside(x, y);
    });
}

bgPiece* bgLogicHandlerBase::getPieceAtOffset(tUINT32 cell, tINT32 dx, tINT32 dy)
{
    // Negative offsets work through unsigned wraparound, once the test has passed: cell 20 with
    // (-1, -1) on a width of 8 gives 20 - 1 - 8 = 11.
    return isOffsetOnBoard(cell, dx, dy) ? findPieceOnCell(cell + dx + m_uWidth * dy) : nullptr;
}

bgPiece* bgLogicHandlerBase::findPieceOnCell(tUINT32 cell)
{
    return findFirst(m_Pieces, [&](const bgPiece& piece) { return piece.onboard && piece.cell == cell; });
}

bgArea* bgLogicHandlerBase::findAreaAtPoint(tINT32 x, tINT32 y)
{
    return findFirst(m_Areas, [&](const bgArea& area) { return area.rect.isInside(x, y); });
}

bgArea* bgLogicHandlerBase::getAreaAtOffset(tUINT32 cell, tINT32 dx, tINT32 dy)
{
    return isOffsetOnBoard(cell, dx, dy) ? findAreaOfCell(cell + dx + m_uWidth * dy) : nullptr;
}

bgArea* bgLogicHandlerBase::findAreaOfCell(tUINT32 cell)
{
    // Searches by the area's own cell number and only among playable areas, unlike the lookups
    // that index the list by cell.
    return findFirst(m_Areas, [&](const bgArea& area) { return area.playable && area.cell == cell; });
}

tINT32 bgLogicHandlerBase::getPieceArea(const bgPiece* piece, tavRect& out)
{
    if (!piece || !piece->onboard)
        return 0;
    if (piece->cell >= m_Areas.size())
    {
        TAV_ASSERT(0 && "trying to get an area of a piece that doesn't exist. is it on board?");
        return 0;
    }
    out = m_Areas[piece->cell]->rect;
    return 1;
}

tINT32 bgLogicHandlerBase::findMoveAtCell(tUINT32 cell, bgMove& out)
{
    for (const bgMove& move : m_Moves)
    {
        // A drop has no source, its from.cell being BG_NO_CELL, so it is matched by its
        // destination; the other kinds are matched by the cell they start from.
        const tUINT32 moveCell = move.kind == eMoveDrop ? move.to.cell : move.from.cell;
        if (moveCell == cell)
        {
            out = move;
            return 1;
        }
    }
    return 0;
}

tINT32 bgLogicHandlerBase::findMoveTo(const bgPiece* piece, tUINT32 cell)
{
    if (!piece)
        return 0;
    for (const bgMove& move : m_Moves)
    {
        // The type is compared too, so a move listed for another kind of piece on the same cell
        // does not count.
        if (move.from.cell == piece->cell && move.from.type == piece->type && move.to.cell == cell)
            return 1;
    }
    return 0;
}

// The base gives no moves. A game overrides this to fill the list, usually with the walk methods
// below.
tINT32 bgLogicHandlerBase::getPieceMoves(bgTargetList& targets, const bgPiece& piece)
{
    targets.clear();
    return 0;
}

// State 1 means the first owner won, 2 the second, 3 a draw. The state is set before the screen
// changes, and screen 11, eScreenWin, is used for either winner.
void bgLogicHandlerBase::finishGame(tINT32 secondOwnerWon)
{
    m_uState = secondOwnerWon ? 2 : 1;
    goToScreen(11, 0);
}

void bgLogicHandlerBase::finishGameDrawn()
{
    m_uState = 3;
    goToScreen(13, 0);
}

void bgLogicHandlerBase::selectPiece(tUINTPTR value)
{
    // Called while the old value is still stored, and also when the same value is selected again.
    onDeselect(m_SelectedPiece);
    m_SelectedPiece = value;
    resetSelection(value);
}

void bgLogicHandlerBase::resetSelection(tUINTPTR value)
{
    for (tFLOAT32& timer : m_SelectionTimers)
        timer = 0.0f;
}

// Gives 1 when the cell is in the list afterwards, even if it was there before, so overlapping
// walks add no duplicates. 0 means no playable area has this cell.
tINT32 bgLogicHandlerBase::addTarget(bgTargetList& targets, tUINT32 cell)
{
    for (const bgArea* target : targets)
    {
        if (target->playable && target->cell == cell)
            return 1;
    }
    // A shortcut for the usual layout with the area at the index of its cell; the search after it
    // handles other layouts.
    if (cell < m_Areas.size() && m_Areas[cell]->playable && m_Areas[cell]->cell == cell)
    {
        targets.push_back(m_Areas[cell].get());
        return 1;
    }
    if (bgArea* area = findAreaOfCell(cell))
    {
        targets.push_back(area);
        return 1;
    }
    return 0;
}

// Gives 1 only if no cell on the board ended the walk; steps outside the board are passed over
// without changing the result. If the next three cells have status 2, 2 and 1, all three become
// targets and the result is 0. The base getTargetCellStatus gives 1 everywhere, so a stopping walk
// then takes a single cell.
tINT32 bgLogicHandlerBase::walkDirection(bgTargetList& targets, const bgPiece& piece, tINT32 dx, tINT32 dy,
                                         tUINT32 steps, tINT32 stopWhenBlocked)
{
    tINT64 column = piece.cell % m_uWidth;
    tINT64 row = piece.cell / m_uWidth;
    tINT32 result = 1;
    for (tUINT32 step = 0; step < steps; ++step)
    {
        column += dx;
        row += dy;
        if (column >= 0 && column < m_uWidth && row >= 0 && row < m_uHeight)
        {
            const tUINT32 cell = static_cast<tUINT32>(row * m_uWidth + column);
            const tINT32 status = getTargetCellStatus(piece, cell);
            if (status == 0)
                result = 0;
            else
            {
                result &= addTarget(targets, cell);
                if (status == 1)
                    result = 0;
            }
        }
        // With stopWhenBlocked 0 the walk goes on past a blocked cell and can still add those
        // behind it, though the result stays 0.
        if (stopWhenBlocked && result == 0)
            break;
    }
    return result;
}

// Walks (a, -b), (a, b), (-a, -b) and (-a, b): 1 and 1 give the diagonals, 1 and 2 with one step
// give four knight jumps. If a or b is 0, directions repeat, which addTarget absorbs.
tINT32 bgLogicHandlerBase::walkFourWays(bgTargetList& targets, const bgPiece& piece, tINT32 a, tINT32 b,
                                        tUINT32 steps)
{
    tINT32 result = walkDirection(targets, piece, a, -b, steps, 1);
    // The &= makes each walk run even after an earlier one was blocked; && would skip the
    // remaining directions.
    result &= walkDirection(targets, piece, a, b, steps, 1);
    result &= walkDirection(targets, piece, -a, -b, steps, 1);
    result &= walkDirection(targets, piece, -a, b, steps, 1);
    return result;
}

// Appends without clearing, so a game's buildMoveList must empty the list first. Owners are
// compared with the current player's number.
void bgLogicHandlerBase::addMovesOfCurrentPlayer()
{
    for (size_t i = 0; i < m_Pieces.size(); ++i)
    {
        const bgPiece& piece = *m_Pieces[i];
        if (piece.owner != m_uCurrentPlayer || !piece.onboard)
            continue;
        bgMove move;
        move.kind = eMoveOnBoard;
        move.from = piece;
        move.from.isPrivate = 0;
        bgTargetList targets;
        getPieceMoves(targets, move.from);
        for (const bgArea* target : targets)
        {
            // The destination keeps type and owner of the moving piece; only the cell differs.
            move.to = move.from;
            move.to.cell = target->cell;
            m_Moves.push_back(move);
        }
    }
}

const char* bgLogicHandlerBase::squareName(tUINT32 cell) const
{
    static char names[4][20];
    static tUINT32 next = 0;
    char* name = names[next];
    // Four buffers in rotation let one call use two names, as noteMove does; a fifth result
    // overwrites the first. They are shared by all boards, so a name to be kept must be copied.
    next = (next + 1) % 4;
    const tUINT32 row = cell / m_uWidth;
    // Rows count from the bottom: cell 12 on an 8 x 8 board is column 4 and row 1, so 'E' and 8 -
    // 1 = 7, "E7".
    std::snprintf(name, sizeof(names[0]), "%c%d", static_cast<char>('A' + cell % m_uWidth),
                  static_cast<tINT32>(m_uHeight) - static_cast<tINT32>(row));
    return name;
}

void bgLogicHandlerBase::setBoardSize(tUINT32 width, tUINT32 height)
{
    // Width divides cell numbers throughout, so it must not be 0. The largest board fills 9 + 246
    // = 255 characters. Areas and pieces are not adjusted here.
    TAV_ASSERT(width > 0 && height > 0 && width * height <= kMaxCells && "a board has 1 to 246 cells");
    m_uWidth = width;
    m_uHeight = height;
    m_uCells = width * height;
}

void bgLogicHandlerBase::setMoveTexts(const std::string& move, const std::string& status)
{
    m_MoveText = move;
    m_StatusText = status;
}

void bgLogicHandlerBase::noteMove(tUINT32 from, tUINT32 to)
{
    std::string move;
    std::string status;
    // Padding to two places lets cells below 100 be told apart without a separator.
    tavSprintf(move, "%2d%2d", static_cast<tINT32>(from), static_cast<tINT32>(to));
    tavSprintf(status, "%s-%s", squareName(from), squareName(to));
    setMoveTexts(move, status);
}

void bgLogicHandlerBase::noteDrop(tUINT32 cell)
{
    std::string move;
    std::string status;
    tavSprintf(move, "%2d", static_cast<tINT32>(cell));
    tavSprintf(status, "Played at %s", squareName(cell));
    setMoveTexts(move, status);
}

void bgLogicHandlerBase::addDropMove(tUINT32 cell, tUINT32 type, tUINT32 owner)
{
    // The constructor leaves from.cell at BG_NO_CELL, which keeps findMoveTo from taking a drop
    // for the move of a piece on the board.
    bgMove move;
    move.kind = eMoveDrop;
    move.to.cell = cell;
    move.to.type = type;
    move.to.owner = owner;
    move.to.onboard = 1;
    move.to.isPrivate = 0;
    m_Moves.push_back(move);
}
