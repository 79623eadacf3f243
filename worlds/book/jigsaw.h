// The picture book's jigsaw: a picture cut into twelve pieces lies shuffled
// in a tray; the player drags the pieces onto a 4 x 3 grid. A piece dropped
// on a cell snaps into it and sends any piece already there back to its tray
// place; a piece dropped elsewhere flies back. Pieces are small in the tray
// and full size over the grid. Every cell holding its own piece wins.
#pragma once

#include "graphics/gfx_material.h"
#include "worlds/book/dynamicobject.h"
#include "worlds/book/microgame.h"

#include <vector>

class CTAVDrawSurface;
class CTAVTexture;

class JigsawPiece final : public CGameDynamicObject
{
public:
    JigsawPiece(CTAVTexture* picture, tINT32 number, tINT32 traySlot);

    void setFullSize(tINT32 width, tINT32 height);
    void setTraySize(tINT32 width, tINT32 height);
    void useSize(bool inTray);
    // Stops any move.
    void placeAt(tINT32 x, tINT32 y);
    void draw(CTAVDrawSurface* surface) const;

    tINT32 getNumber() const { return m_iNumber; }
    tINT32 getTraySlot() const { return m_iTraySlot; }

private:
    tavGraphicsMaterial m_Material;
    tINT32 m_iNumber;
    tINT32 m_iTraySlot;
    tavPoint2i m_FullSize;
    tavPoint2i m_TraySize;
};

class JigsawGame : public MicroGameBase
{
public:
    static constexpr tINT32 kPieces = 12;
    static constexpr tINT32 kColumns = 4;
    static constexpr tINT32 kRows = 3;
    static constexpr tINT32 kMaxCells = 100;
    // Progress per second of a piece flying home: 0.2 s.
    static constexpr tFLOAT32 kHomeSpeed = 5.0f;

    JigsawGame() {}

    void init() override;
    void drawGame() override;
    void updateGame(tFLOAT32 dt) override;
    // Also heard: the result sound the framework loads for the game.
    void win() override;

    // Every cell holds its own piece (also when there are no cells).
    tINT32 isSolved() const;

    const std::vector<JigsawPiece>& getPieces() const { return m_Pieces; }
    const std::vector<tavRect>& getTraySlots() const { return m_TraySlots; }
    const std::vector<tavRect>& getGridCells() const { return m_GridCells; }
    const tavRect& getPlacement() const { return m_Placement; }
    const JigsawPiece* getCellContent(tINT32 cell) const { return m_pCellContents[cell]; }
    const JigsawPiece* getDragged() const { return m_pDragged; }
    // The tray place of the piece: its slot, the last slot of a tray too
    // small for its slot, or the tray's top-left without slots.
    tavRect traySlotOf(const JigsawPiece& piece) const;

private:
    void makeTraySlots(const tavRect& traySize);
    void drop();
    void grab();
    // Sends the piece back to its tray place.
    void displace(JigsawPiece& piece);

    CTAVTexture* m_pPicture = nullptr;
    CTAVTexture* m_pEmptyCell = nullptr;
    tavRect m_Placement;
    tavRect m_TrayArea;
    std::vector<tavRect> m_TraySlots;
    std::vector<tavRect> m_GridCells;
    std::vector<JigsawPiece> m_Pieces;
    JigsawPiece* m_pDragged = nullptr;
    tavPoint2i m_GrabOffset;
    JigsawPiece* m_pCellContents[kMaxCells] = {};
};
