/*
 * Copies the input manager's mouse buttons and position into one global record and derives drags
 * from them. updatePointerState reads first and derives second, because the drag step works on the
 * press flags and position just stored. The drag fields carry over from call to call, so a drag
 * lasts until its own button is released or another press replaces it.
 */
#include "input/pointerstate.h"

#include "input/inputmanager.h"

tavPointerStateData tavPointerState;

namespace
{
const tavMouseButton kLeft = 0;
const tavMouseButton kRight = 1;

void readPointerState(tavPointerStateData& state, CTAVInputManager& input)
{
    // Saved before the new position overwrites it below; afterwards the two pairs differ by the
    // movement since the last call.
    state.m_iPreviousX = state.m_iX;
    state.m_iPreviousY = state.m_iY;
    state.m_bLeftHeld = input.isMouseButtonHeld(kLeft) ? 1 : 0;
    state.m_bLeftPressed = input.wasMouseButtonPressed(kLeft) ? 1 : 0;
    state.m_bLeftReleased = input.wasMouseButtonReleased(kLeft) ? 1 : 0;
    state.m_bRightHeld = input.isMouseButtonHeld(kRight) ? 1 : 0;
    state.m_bRightPressed = input.wasMouseButtonPressed(kRight) ? 1 : 0;
    state.m_bRightReleased = input.wasMouseButtonReleased(kRight) ? 1 : 0;
    state.m_iX = input.getPointerX();
    state.m_iY = input.getPointerY();
}

void startDrag(tavPointerStateData& state, tavMouseButton button)
{
    state.m_bDragging = 1;
    state.m_iDragButton = button;
    state.m_iDragStartX = state.m_iDragLastX = state.m_iX;
    state.m_iDragStartY = state.m_iDragLastY = state.m_iY;
}

void deriveDrag(tavPointerStateData& state)
{
    // A press always starts a new drag, also during one.
    if (state.m_bLeftPressed)
        startDrag(state, kLeft);
    else if (state.m_bRightPressed)
        startDrag(state, kRight);
    else if (state.m_iDragButton == kLeft ? state.m_bLeftReleased : state.m_bRightReleased)
        state.m_bDragging = 0;
    // On the release frame the flag is already 0, so the step keeps its former value.
    if (state.m_bDragging)
    {
        // A press at x = 100 followed by 107 and 105 gives steps of 0, 7 and -2.
        state.m_iDragStepX = state.m_iX - state.m_iDragLastX;
        state.m_iDragStepY = state.m_iY - state.m_iDragLastY;
        state.m_iDragLastX = state.m_iX;
        state.m_iDragLastY = state.m_iY;
    }
    state.m_bAnyPressed = (state.m_bLeftPressed || state.m_bRightPressed) ? 1 : 0;
}
}

void updatePointerState()
{
    readPointerState(tavPointerState, *CTAVInputManager::get());
    deriveDrag(tavPointerState);
}
