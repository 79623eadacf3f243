/*
 * The pointer paints cells of one shared grid, and the grid bends the lines drawn over the
 * background. update() turns the pointer position into a cell and writes it; linePoints() reads
 * the cells back as line heights for draw(). The two sides meet only in the grid from
 * tavToyStage(), which is built and reset on its first use.
 */
#include "worlds/other/toyworld.h"

#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "input/pointerstate.h"

#include <algorithm>

namespace
{
const tUINT32 kScreenWidth = 480;
const tUINT32 kScreenHeight = 320;
} // namespace

void tavToyStageGrid::reset()
{
    std::fill(cells, cells + kWidth * kHeight, 0);
    for (tUINT32 top : {1u, 9u})
    {
        // Both letters use the same offsets: bars in rows top, top + 2 and top + 5, joined by a
        // stem in column 1.
        for (tUINT32 column = 1; column <= 4; ++column)
        {
            cells[top * kWidth + column] = 1;
            cells[(top + 5) * kWidth + column] = 1;
        }
        for (tUINT32 row = top + 1; row <= top + 4; ++row)
            cells[row * kWidth + 1] = 1;
        for (tUINT32 column = 2; column <= 3; ++column)
            cells[(top + 2) * kWidth + column] = 1;
    }
    paintValue = 0;
    lastPainted = 0;
}

tavToyStageGrid& tavToyStage()
{
    static tavToyStageGrid grid;
    return grid;
}

CToyWorldVisuals::CToyWorldVisuals(tINT32 world) : CMatrixGameEngineWorld(world)
{
    m_pPicture = CTAVTextureManager::get()->loadTextureForScenario("game/pic1");
    m_pBackground = CTAVTextureManager::get()->loadTextureForScenario("game/ripback");
    setState(eStatePlaying, 0);
}

void CToyWorldVisuals::update(tFLOAT32 dt)
{
    const tINT32 x = tavPointerState.m_iX;
    const tINT32 y = tavPointerState.m_iY;
    if (x < 0 || y < 0 || x >= static_cast<tINT32>(kScreenWidth) || y >= static_cast<tINT32>(kScreenHeight))
        return;
    tavToyStageGrid& grid = tavToyStage();
    // The range check above keeps the index inside the grid: x 479 gives 24 * 479 / 480 = 23, the
    // last column.
    const tUINT32 column = tavToyStageGrid::kWidth * static_cast<tUINT32>(x) / kScreenWidth;
    const tUINT32 row = tavToyStageGrid::kHeight * static_cast<tUINT32>(y) / kScreenHeight;
    const tINT32 index = static_cast<tINT32>(row * tavToyStageGrid::kWidth + column);
    if (tavPointerState.m_bLeftPressed)
    {
        grid.paintValue = 1 - grid.cells[index];
        // No cell has index -1, so the pressed cell is painted below even if it was also the last
        // one painted.
        grid.lastPainted = -1;
    }
    if (tavPointerState.m_bLeftHeld && index != grid.lastPainted)
    {
        grid.cells[index] = static_cast<tUINT8>(grid.paintValue);
        grid.lastPainted = index;
    }
}

void CToyWorldVisuals::linePoints(tINT32 r, tINT32 (&y)[kSegments + 1])
{
    const tavToyStageGrid& grid = tavToyStage();
    const tINT32 base = static_cast<tINT32>(kScreenHeight) / kLines * (r + 1);
    const tUINT32 row = tavToyStageGrid::kHeight * static_cast<tUINT32>(r) / kLines;
    y[0] = base;
    for (tINT32 c = 0; c < kSegments; ++c)
    {
        // Thirty segments share 24 columns, so some columns get two. For r = 3 the base is 32 and
        // the row 1; segments 2 to 6 fall in columns 1 to 4, so y[3] to y[7] are 37 and the rest
        // of the letter's line stays at 32.
        const tUINT32 column = tavToyStageGrid::kWidth * static_cast<tUINT32>(c) / kSegments;
        y[c + 1] = base + kDent * grid.at(row, column);
    }
}

// Each line starts level; a segment runs from the previous segment's height
// to its own cell's, so it slants where the cells change.
void CToyWorldVisuals::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->setTexture(m_pBackground, 0);
    surface->drawRect(0, 0, surface->getWidth(), surface->getHeight());
    surface->clearTexture();
    surface->setColorRGB(tavColorRGB(1.0f, 1.0f, 1.0f));
    const tINT32 segment = static_cast<tINT32>(kScreenWidth) / kSegments;
    for (tINT32 r = 0; r < kLines; ++r)
    {
        tINT32 y[kSegments + 1];
        linePoints(r, y);
        for (tINT32 c = 0; c < kSegments; ++c)
            surface->drawLine(segment * c, y[c], segment * (c + 1), y[c + 1]);
    }
    CTAVGUI::get()->drawPointer(0);
}
