/*
 * Deals twelve pieces of one picture into shuffled tray slots and lets the pointer carry them to
 * grid cells until cell n holds piece n. init builds the slots, pieces and cells from widget
 * rectangles of the game screen. After that updateGame moves the dragged piece, drops it, grabs a
 * new one, then resizes and advances the pieces, in that order. The pieces live in m_Pieces, while
 * m_pDragged and m_pCellContents only point into it, so the vector must not grow or be reordered
 * during a game. A drop that solves the grid leads through win to the base's result screen.
 */
#include "worlds/book/jigsaw.h"

#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "gui/gui.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"

#include <algorithm>

namespace
{
// Finds nothing until MicroGameBase::init has set the game screen; without that screen each lookup
// ends in the warning.
tavRect widgetRect(MicroGameBase* game, const char* name)
{
    tavRect rect;
    if (tavWidget* widget = game->findGameWidget(name))
        widget->getRect(rect);
    else
        TAV_LOG(eLogWarn, "The jigsaw's game screen has no \"%s\"", name);
    return rect;
}

// The cast also turns an asset of another type into null, so callers get either a texture or null.
CTAVTexture* textureAsset(GUIDesign* design, const char* name)
{
    return design ? dynamic_cast<CTAVTexture*>(design->findAssetData(name)) : nullptr;
}

tavRect pieceRect(const JigsawPiece& piece)
{
    tavRect rect;
    piece.getRect(rect);
    return rect;
}

tavPoint2i pointer()
{
    tavPoint2i at;
    at.x = tavPointerState.m_iX;
    at.y = tavPointerState.m_iY;
    return at;
}
} // namespace

// Pieces.

JigsawPiece::JigsawPiece(CTAVTexture* picture, tINT32 number, tINT32 traySlot)
    : m_iNumber(number), m_iTraySlot(traySlot)
{
    m_Material.pTexture = picture;
    m_Material.UV.fLeft = m_Material.UV.fTop = 0.0f;
    m_Material.UV.fRight = m_Material.UV.fBottom = 1.0f;
    // The pieces share one texture; the region, equal to the piece number, selects the part that
    // this piece shows.
    m_Material.iRegion = number;
    m_Material.Color = tavColorRGBA::White;
    m_Material.flags = tavGraphicsMaterial::eValidTexture | tavGraphicsMaterial::eValidRegion |
                       tavGraphicsMaterial::eValidColor;
}

void JigsawPiece::setFullSize(tINT32 width, tINT32 height)
{
    m_FullSize.x = width;
    m_FullSize.y = height;
}

void JigsawPiece::setTraySize(tINT32 width, tINT32 height)
{
    m_TraySize.x = width;
    m_TraySize.y = height;
}

void JigsawPiece::useSize(bool inTray)
{
    const tavPoint2i& size = inTray ? m_TraySize : m_FullSize;
    setSize(size.x, size.y);
}

void JigsawPiece::placeAt(tINT32 x, tINT32 y)
{
    tavPoint2f at;
    at.x = static_cast<tFLOAT32>(x);
    at.y = static_cast<tFLOAT32>(y);
    stopAt(at);
}

void JigsawPiece::draw(CTAVDrawSurface* surface) const
{
    surface->setMaterial(&m_Material);
    const tavPoint2f& at = getPosition();
    // Only width and height come from this rectangle. The corner is the float position, cut to
    // whole pixels: x = 10.7 with a width of 50 draws from 10 to 60.
    const tavRect rect = pieceRect(*this);
    surface->drawRect(static_cast<tINT32>(at.x), static_cast<tINT32>(at.y),
                      static_cast<tINT32>(at.x + static_cast<tFLOAT32>(rect.right - rect.left)),
                      static_cast<tINT32>(at.y + static_cast<tFLOAT32>(rect.bottom - rect.top)));
}

// The game.

void JigsawGame::init()
{
    // Has to come first: the base loads the design and finds the game screen, and the lookups
    // below go through them.
    MicroGameBase::init();
    m_pPicture = textureAsset(getDesign(), "p1");
    m_pEmptyCell = textureAsset(getDesign(), "square");
    m_Placement = widgetRect(this, "placement");
    m_TrayArea = widgetRect(this, "pieces");
    // Of the grid, size and tray rectangles only right and bottom are used, as width and height,
    // so these three widgets need their top left at 0, 0.
    const tavRect grid = widgetRect(this, "piece_grid");
    const tavRect size = widgetRect(this, "piece_size");
    const tavRect tray = widgetRect(this, "piece_tray");

    tINT32 order[kPieces];
    tavRandomUniqueList(order, kPieces, 0, kPieces - 1);
    // Reads m_TrayArea, and must run before the pieces are made, because traySlotOf takes their
    // starting places from m_TraySlots.
    makeTraySlots(tray);

    m_Pieces.clear();
    m_Pieces.reserve(kPieces);
    for (tINT32 i = 0; i < kPieces; ++i)
    {
        JigsawPiece piece(m_pPicture, i, order[i]);
        piece.setTraySize(tray.right, tray.bottom);
        piece.setFullSize(size.right, size.bottom);
        piece.useSize(true);
        const tavRect home = traySlotOf(piece);
        piece.placeAt(home.left, home.top);
        m_Pieces.push_back(piece);
    }

    m_GridCells.clear();
    // Cells are stored row by row, so a cell's index is row * 4 + column: row 1, column 2 is cell
    // 6, the place of piece 6. isSolved relies on this order.
    for (tINT32 row = 0; row < kRows; ++row)
        for (tINT32 column = 0; column < kColumns; ++column)
        {
            tavRect cell;
            cell.left = m_Placement.left + column * grid.right;
            cell.right = cell.left + grid.right;
            cell.top = m_Placement.top + row * grid.bottom;
            cell.bottom = cell.top + grid.bottom;
            m_GridCells.push_back(cell);
        }
    // Clearing m_Pieces above ended the pieces that these pointers may have led to.
    std::fill(std::begin(m_pCellContents), std::end(m_pCellContents), nullptr);
    m_pDragged = nullptr;
}

// Fills the tray row by row from its top left, taking a slot only while its far edge stays short
// of the area's edge. An area 410 wide with cells 100 wide gives slots at 0, 100, 200 and 300.
void JigsawGame::makeTraySlots(const tavRect& traySize)
{
    m_TraySlots.clear();
    // A tray cell without width or height makes no slots.
    if (traySize.right > 0 && traySize.bottom > 0)
        for (tINT32 y = m_TrayArea.top; y < m_TrayArea.bottom - traySize.bottom; y += traySize.bottom)
            for (tINT32 x = m_TrayArea.left; x < m_TrayArea.right - traySize.right; x += traySize.right)
            {
                tavRect slot;
                slot.left = x;
                slot.right = x + traySize.right;
                slot.top = y;
                slot.bottom = y + traySize.bottom;
                m_TraySlots.push_back(slot);
            }
    if (m_TraySlots.size() < static_cast<size_t>(kPieces))
        TAV_LOG(eLogWarn, "The jigsaw's tray holds %u places for its %d pieces; the rest share the last place",
                static_cast<tUINT32>(m_TraySlots.size()), kPieces);
}

tavRect JigsawGame::traySlotOf(const JigsawPiece& piece) const
{
    if (m_TraySlots.empty())
    {
        tavRect corner = m_TrayArea;
        corner.right = corner.left;
        corner.bottom = corner.top;
        return corner;
    }
    // The slot is raised to 0 before the cast, since a negative number would become a huge
    // unsigned one, and is then cut to the last index: with 10 slots, slot 11 becomes 9.
    const size_t slot = std::min(static_cast<size_t>(std::max(piece.getTraySlot(), 0)), m_TraySlots.size() - 1);
    return m_TraySlots[slot];
}

tINT32 JigsawGame::isSolved() const
{
    for (size_t cell = 0; cell < m_GridCells.size(); ++cell)
    {
        // A cell at or past kMaxCells has no entry in m_pCellContents and counts as empty, so a
        // grid that large is never solved.
        const JigsawPiece* piece = cell < static_cast<size_t>(kMaxCells) ? m_pCellContents[cell] : nullptr;
        if (!piece || piece->getNumber() != static_cast<tINT32>(cell))
            return 0;
    }
    return 1;
}

// Only starts the flight; piece.update in updateGame carries it on. The cell entries are left
// alone, so the caller must clear or overwrite the one that held the piece.
void JigsawGame::displace(JigsawPiece& piece)
{
    const tavRect home = traySlotOf(piece);
    piece.setPosition(piece.getPosition());
    piece.moveTo(home.left, home.top);
    piece.setSpeed(kHomeSpeed);
}

void JigsawGame::drop()
{
    JigsawPiece* dropped = m_pDragged;
    m_pDragged = nullptr;
    // The piece leaves its old cell before a new one is sought. Otherwise it would fill two cells
    // after a move, and still hold the old one after a miss.
    for (JigsawPiece*& content : m_pCellContents)
        if (content == dropped)
            content = nullptr;
    // The pointer, not the piece's rectangle, chooses the cell, so a piece lying across several
    // cells has one clear target.
    const tavPoint2i at = pointer();
    const size_t cells = std::min(m_GridCells.size(), static_cast<size_t>(kMaxCells));
    for (size_t cell = 0; cell < cells; ++cell)
    {
        const tavRect& rect = m_GridCells[cell];
        if (!rect.isInside(at.x, at.y))
            continue;
        if (m_pCellContents[cell] && m_pCellContents[cell] != dropped)
            displace(*m_pCellContents[cell]);
        m_pCellContents[cell] = dropped;
        dropped->placeAt(rect.left, rect.top);
        if (isSolved())
            win();
        return;
    }
    displace(*dropped);
}

// The search goes on after a hit, so where pieces overlap the last one in m_Pieces is taken, which
// is also the one drawGame paints on top.
void JigsawGame::grab()
{
    const tavPoint2i at = pointer();
    for (JigsawPiece& piece : m_Pieces)
    {
        const tavRect rect = pieceRect(piece);
        if (!rect.isInside(at.x, at.y))
            continue;
        m_pDragged = &piece;
        // Keeps the piece from jumping to the pointer. A piece at 100 grabbed at 130 gives -30;
        // with the pointer at 200, updateGame puts it at 170.
        m_GrabOffset.x = rect.left - at.x;
        m_GrabOffset.y = rect.top - at.y;
    }
}

void JigsawGame::updateGame(tFLOAT32 dt)
{
    if (m_pDragged)
    {
        const tavPoint2i at = pointer();
        // Moved before the release is tested, so a piece that misses the grid flies home from the
        // point of release.
        m_pDragged->placeAt(at.x + m_GrabOffset.x, at.y + m_GrabOffset.y);
        if (tavPointerState.m_bLeftReleased)
            drop();
    }
    if (!m_pDragged && tavPointerState.m_bLeftPressed)
        grab();
    for (JigsawPiece& piece : m_Pieces)
    {
        const tavRect rect = pieceRect(piece);
        // Size depends on position alone, not on cell contents: a piece sent home shrinks in
        // flight once it is clear of the placement.
        piece.useSize(!(m_Placement.contains(rect) || m_Placement.straddles(rect)));
        piece.update(dt);
    }
}

void JigsawGame::win()
{
    CTAVAudioEngine::get()->playSampleByName("winsfx");
    MicroGameBase::win();
}

void JigsawGame::drawGame()
{
    if (m_pGameScreen)
        CTAVGUI::get()->drawWidgetTree(m_pGameScreen);
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    if (!surface)
        return;
    if (m_pEmptyCell)
    {
        surface->setColor(tavColorRGBA::White);
        surface->setTexture(m_pEmptyCell, 0);
        // The cell a dragged piece came from is not painted as empty, since its entry lasts until
        // drop.
        for (size_t cell = 0; cell < m_GridCells.size() && cell < static_cast<size_t>(kMaxCells); ++cell)
            if (!m_pCellContents[cell])
                surface->drawRect(m_GridCells[cell]);
    }
    for (const JigsawPiece& piece : m_Pieces)
        if (&piece != m_pDragged)
            piece.draw(surface);
    if (m_pDragged)
        m_pDragged->draw(surface);
}
