// World 0, the slider puzzle: a picture cut into a board of tiles with one
// gap. The board fades the gap's tile out, shuffles itself with ever faster
// moves, then the player slides row or column segments until every tile is
// home, against a time limit.
#pragma once

#include "app/matrixgameengineworld.h"
#include "core/tavlib/types.h"

class CTAVTexture;
class tavWidget;
class Slider;

#define MAX_SLIDER_TILES 36

struct SliderRect
{
    tFLOAT32 left = 0.0f;
    tFLOAT32 right = 0.0f;
    tFLOAT32 top = 0.0f;
    tFLOAT32 bottom = 0.0f;
};

struct SliderTile
{
    SliderRect rect;
    tFLOAT32 targetX = 0.0f;
    tFLOAT32 targetY = 0.0f;
    tFLOAT32 speed = 0.0f;
    // -1, 0 or 1 on each axis.
    tFLOAT32 directionX = 0.0f;
    tFLOAT32 directionY = 0.0f;
    tINT32 region = 0;
    Slider* owner = nullptr;

    void update(tFLOAT32 dt);
};

class Slider
{
public:
    enum
    {
        eIntro = 0,
        eShuffling = 1,
        ePlaying = 2,
        eFinishing = 3,
        eDone = 4
    };
    // Shuffle directions, each the reverse of the one two further on.
    enum
    {
        eLeft = 0,
        eUp = 1,
        eRight = 2,
        eDown = 3
    };

    Slider(tUINT32 columns, tUINT32 rows);
    virtual ~Slider() {}
    Slider(const Slider&) = delete;
    Slider& operator=(const Slider&) = delete;

    virtual void draw();
    // True once the finished picture has been shown for its delay.
    virtual tINT32 isComplete();
    virtual void stopSounds();

    // Cuts the texture where the screen's "mainarea" lies. False, with a
    // log line, when there is no texture or no such widget.
    bool setup(CTAVTexture* texture, tavWidget* screenRoot);
    void update(tFLOAT32 dt);
    // Shifts the tiles between the cell and the gap one cell towards the
    // gap; the cell becomes the gap. Nothing unless the cell shares the
    // gap's row or column.
    void slideTo(tUINT32 cell, tFLOAT32 speed);
    // Every tile but the gap's own is at home.
    bool isSolved() const;
    tUINT32 countTilesAtHome() const;
    bool isTileAtHome(tUINT32 tile) const;
    void onTileArrived();
    void updateTiles(tFLOAT32 dt);

    tINT32 getState() const { return m_iState; }
    tUINT32 getGap() const { return m_uGap; }
    tUINT32 getCellCount() const { return m_uCellCount; }
    tUINT32 getShuffleMovesLeft() const { return m_uShuffleMovesLeft; }
    tUINT32 getLastShuffleDirection() const { return m_uLastShuffleDirection; }
    tFLOAT32 getMoveSpeed() const { return m_fMoveSpeed; }
    tFLOAT32 getReveal() const { return m_fReveal; }
    tFLOAT32 getCompletionDelay() const { return m_fCompletionDelay; }
    tINT32 isMoving() const { return m_bMoving; }
    const SliderTile& getTile(tUINT32 tile) const { return m_Tiles[tile]; }
    const SliderRect& getCell(tUINT32 cell) const { return m_Cells[cell]; }

private:
    void shuffleStep();
    bool isShuffleDirectionAllowed(tUINT32 direction) const;
    tUINT32 shuffleTarget(tUINT32 direction) const;
    // The first tile, in index order, whose top left is the cell's; null
    // when none is.
    SliderTile* findTileOnCell(tUINT32 cell);
    void clickCellAtPointer();

    tINT32 m_iState;
    tFLOAT32 m_fCompletionDelay;
    tFLOAT32 m_fReveal;
    tUINT32 m_uShuffleMovesLeft;
    tUINT32 m_uLastShuffleDirection;
    tFLOAT32 m_fMoveSpeed;
    tUINT32 m_uColumns;
    tUINT32 m_uRows;
    tUINT32 m_uCellCount;
    SliderTile m_Tiles[MAX_SLIDER_TILES];
    SliderRect m_Cells[MAX_SLIDER_TILES];
    tUINT32 m_uGap;
    tINT32 m_bMoving;
    CTAVTexture* m_pTexture;
};

class CSliderPuzzleWorld : public CMatrixGameEngineWorld
{
public:
    CSliderPuzzleWorld();
    ~CSliderPuzzleWorld() override;

    void update(tFLOAT32 dt) override;
    void draw() override;
    void setState(tINT32 state, tINT32 parameter) override;

    Slider* getSlider() const { return m_pSlider; }
    tFLOAT32 getTimeLeft() const { return m_fTimeLeft; }

private:
    void deleteGame();
    void writeScoreAndTime();
    void drawPreview();

    CTAVTexture* m_pTexture;
    tFLOAT32 m_fTimeLeft;
    Slider* m_pSlider;
};
