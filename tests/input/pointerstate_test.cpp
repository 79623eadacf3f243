/*
 * Checks the shared pointer state that updatePointerState() works out once per frame from the
 * mouse. A scripted input manager is installed as the singleton, and each table row sets its mouse
 * values, runs one update and compares the resulting state. The state carries over from row to
 * row, since drag steps and previous positions depend on the frame before. The tables follow a
 * left drag from press to release, and a right drag that a left press takes over.
 */
#include "input/inputmanager.h"
#include "input/pointerstate.h"

#include <gtest/gtest.h>

namespace
{
// The mouse of one frame, as the input manager would report it.
class CScriptedInput : public CTAVInputManager
{
public:
    // The button is used directly as an index, so only 0 (left) and 1 (right) may be asked for.
    tINT32 isMouseButtonHeld(const tavMouseButton& button) override { return m_Held[button]; }
    tINT32 wasMouseButtonPressed(const tavMouseButton& button) override { return m_Pressed[button]; }
    tINT32 wasMouseButtonReleased(const tavMouseButton& button) override { return m_Released[button]; }
    tINT32 getPointerX() override { return m_iX; }
    tINT32 getPointerY() override { return m_iY; }

    tINT32 m_Held[2] = {0, 0};
    tINT32 m_Pressed[2] = {0, 0};
    tINT32 m_Released[2] = {0, 0};
    tINT32 m_iX = 0;
    tINT32 m_iY = 0;
};

// The rows below fill this by position. dragButton is 0 for left and 1 for right, and it keeps its
// value after the drag has ended.
struct Frame
{
    // Input: position, then per button (left, right) held, pressed, released.
    tINT32 x, y;
    tINT32 held[2], pressed[2], released[2];
    // Expected.
    tUINT32 anyPressed, dragging;
    tINT32 dragButton, stepX, stepY, lastX, lastY, previousX, previousY;
};

class PointerStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The state is a global that outlives each test. Without this reset the first row would
        // find the previous position and the drag left by another test, where the tables expect 0,
        // 0.
        tavPointerState = tavPointerStateData();
        // create() installs a given instance only when there is none yet, so each test relies on
        // the destroy() in TearDown. The scripted manager is never initialised; the overrides need
        // no init().
        CTAVInputManager::create(m_pInput);
    }
    void TearDown() override { CTAVInputManager::destroy(); }

    void run(const Frame* frames, size_t count)
    {
        for (size_t i = 0; i < count; i++)
        {
            const Frame& f = frames[i];
            m_pInput->m_iX = f.x;
            m_pInput->m_iY = f.y;
            for (int b = 0; b < 2; b++)
            {
                m_pInput->m_Held[b] = f.held[b];
                m_pInput->m_Pressed[b] = f.pressed[b];
                m_pInput->m_Released[b] = f.released[b];
            }
            // All inputs of the row are set before this single call. A second call in the same
            // frame would move the previous position on and turn the step into 0.
            updatePointerState();
            const tavPointerStateData& s = tavPointerState;
            // The trace adds the row number to each failure in this pass, as the checks themselves
            // are the same for every row.
            SCOPED_TRACE(testing::Message() << "frame " << i);
            EXPECT_EQ(s.m_iX, f.x);
            EXPECT_EQ(s.m_iY, f.y);
            EXPECT_EQ(s.m_bLeftHeld, static_cast<tUINT32>(f.held[0]));
            EXPECT_EQ(s.m_bLeftPressed, static_cast<tUINT32>(f.pressed[0]));
            EXPECT_EQ(s.m_bLeftReleased, static_cast<tUINT32>(f.released[0]));
            EXPECT_EQ(s.m_bRightHeld, static_cast<tUINT32>(f.held[1]));
            EXPECT_EQ(s.m_bAnyPressed, f.anyPressed);
            EXPECT_EQ(s.m_bDragging, f.dragging);
            EXPECT_EQ(s.m_iDragButton, f.dragButton);
            EXPECT_EQ(s.m_iDragStepX, f.stepX);
            EXPECT_EQ(s.m_iDragStepY, f.stepY);
            EXPECT_EQ(s.m_iDragLastX, f.lastX);
            EXPECT_EQ(s.m_iDragLastY, f.lastY);
            EXPECT_EQ(s.m_iPreviousX, f.previousX);
            EXPECT_EQ(s.m_iPreviousY, f.previousY);
        }
    }

    CScriptedInput* m_pInput = new CScriptedInput;
};
}

TEST_F(PointerStateTest, ALeftDragStepsWithThePointerAndEndsAtTheRelease)
{
    // The step is the move since the last drag position: from 10, 10 to 13, 8 it is 3, -2. The
    // previous position lags one frame behind and goes on following the pointer after the release,
    // while the drag's last position stays at 13, 8.
    const Frame frames[] = {
        {10, 10, {1, 0}, {1, 0}, {0, 0}, 1, 1, 0, 0, 0, 10, 10, 0, 0},
        {13, 8, {1, 0}, {0, 0}, {0, 0}, 0, 1, 0, 3, -2, 13, 8, 10, 10},
        // The release ends the drag; its step and last position stay.
        {20, 20, {0, 0}, {0, 0}, {1, 0}, 0, 0, 0, 3, -2, 13, 8, 13, 8},
        {25, 20, {0, 0}, {0, 0}, {0, 0}, 0, 0, 0, 3, -2, 13, 8, 20, 20},
    };
    run(frames, sizeof(frames) / sizeof(frames[0]));
    // The start is set at the press and is neither moved by the drag nor cleared by the release.
    EXPECT_EQ(tavPointerState.m_iDragStartX, 10);
    EXPECT_EQ(tavPointerState.m_iDragStartY, 10);
}

TEST_F(PointerStateTest, ARightDragOutlivesALeftReleaseAndALeftPressTakesItOver)
{
    // When the left press takes over at 9, 9, the step goes to 0, 0 and is not the 1, 2 moved
    // since 8, 7, because the new drag begins at that point. The last row then measures from
    // there: 12 - 9 gives a step of 3.
    const Frame frames[] = {
        {5, 5, {0, 1}, {0, 1}, {0, 0}, 1, 1, 1, 0, 0, 5, 5, 0, 0},
        {6, 7, {0, 1}, {0, 0}, {0, 0}, 0, 1, 1, 1, 2, 6, 7, 5, 5},
        // A stray left release is not the drag's button.
        {8, 7, {0, 1}, {0, 0}, {1, 0}, 0, 1, 1, 2, 0, 8, 7, 6, 7},
        // A left press restarts the drag with the left button.
        {9, 9, {1, 1}, {1, 0}, {0, 0}, 1, 1, 0, 0, 0, 9, 9, 8, 7},
        // Now the right release does not end it either.
        {9, 12, {1, 0}, {0, 0}, {0, 1}, 0, 1, 0, 0, 3, 9, 12, 9, 9},
    };
    run(frames, sizeof(frames) / sizeof(frames[0]));
}
