// The mouse as one frame sees it: refreshed once a frame before the GUI
// runs, read by the GUI and the worlds for clicks and drags.
#pragma once

#include "core/tavlib/types.h"

struct tavPointerStateData
{
    // Display-surface pixels as the input manager reports them.
    tINT32 m_iX = 0;
    tINT32 m_iY = 0;
    tINT32 m_iPreviousX = 0;
    tINT32 m_iPreviousY = 0;
    tUINT32 m_bLeftHeld = 0;
    tUINT32 m_bLeftPressed = 0;
    tUINT32 m_bLeftReleased = 0;
    tUINT32 m_bRightHeld = 0;
    tUINT32 m_bRightPressed = 0;
    tUINT32 m_bRightReleased = 0;
    tUINT32 m_bAnyPressed = 0;
    tUINT32 m_bDragging = 0;
    tINT32 m_iDragButton = 0;
    tINT32 m_iDragStartX = 0;
    tINT32 m_iDragStartY = 0;
    tINT32 m_iDragLastX = 0;
    tINT32 m_iDragLastY = 0;
    // Kept as it was in frames without a drag.
    tINT32 m_iDragStepX = 0;
    tINT32 m_iDragStepY = 0;
};

extern tavPointerStateData tavPointerState;

// Reads this frame's buttons and position from the input manager and
// derives the drag.
void updatePointerState();
