// World 10, the toy world: a coarse grid of cells shown as forty lines over
// a background picture; an "on" cell pushes the lines that cross it 5 pixels
// down, so painted cells stand out as dents. A press toggles the cell under
// the pointer, and a drag paints every cell it enters with that new value.
#pragma once

#include "app/matrixgameengineworld.h"

class CTAVTexture;

// The grid of the whole run: it keeps its painting after the world is gone.
struct tavToyStageGrid
{
    static const tUINT32 kWidth = 24;
    static const tUINT32 kHeight = 16;

    tUINT8 cells[kWidth * kHeight];
    tUINT32 paintValue = 0;
    tINT32 lastPainted = 0;

    tavToyStageGrid() { reset(); }
    // Two capital letters E, in rows 1-6 and 9-14.
    void reset();
    tUINT8 at(tUINT32 row, tUINT32 column) const { return cells[row * kWidth + column]; }
};

tavToyStageGrid& tavToyStage();

class CToyWorldVisuals : public CMatrixGameEngineWorld
{
public:
    // The display raster: 30 segments by 40 lines on the 480 x 320 screen.
    static const tINT32 kSegments = 30;
    static const tINT32 kLines = 40;
    static const tINT32 kDent = 5;

    explicit CToyWorldVisuals(tINT32 world);

    void update(tFLOAT32 dt) override;
    void draw() override;

    // The y of each segment end of display line r, 31 values from x 0 to 480.
    static void linePoints(tINT32 r, tINT32 (&y)[kSegments + 1]);

private:
    CTAVTexture* m_pPicture;
    CTAVTexture* m_pBackground;
};
