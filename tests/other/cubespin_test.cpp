/*
 * Runs the spinning cube world with simulated keys, pointer moves and fixed time steps, then
 * checks the cube's angle, the primitive mode and the camera. The fixture finds the cube among the
 * scenario objects of the graphics engine, and camera() takes a copy for comparing states over
 * time. Input takes effect when a frame runs, so the drag tests run a frame after each press, move
 * and release.
 */
#include "graphics/gfxcamera.h"
#include "graphics/graphics.h"
#include "input/inputmanager.h"
#include "tests/support/worldfixture.h"
#include "worlds/other/cubespindemo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
const tFLOAT32 kStep = 1.0f / 60.0f;

class CubeSpinTest : public WorldTest
{
protected:
    CubeSpinTest() : WorldTest(11) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        m_pWorld = dynamic_cast<CCubeSpinDemoWorld*>(makeWorld());
        ASSERT_NE(m_pWorld, nullptr);
        // The cube is the one scenario object of the graphics engine besides the world.
        for (CGameObject* object : CTAVGraphicsEngine::get()->getScenarioObjects())
        {
            if (CCubeSpinObject* cube = dynamic_cast<CCubeSpinObject*>(object))
                m_pCube = cube;
        }
        ASSERT_NE(m_pCube, nullptr);
    }

    CTAVCamera camera() const
    {
        CTAVCamera out;
        CTAVGraphicsEngine::get()->getCamera(out);
        return out;
    }

    CCubeSpinDemoWorld* m_pWorld = nullptr;
    CCubeSpinObject* m_pCube = nullptr;
};
} // namespace

TEST_F(CubeSpinTest, TheSceneIsSetUpStillWithTheCameraOnTheCube)
{
    // The expected components form a unit vector: 0.0107 + 0.7727 + 0.2166 = 1.
    const tavPoint3f& axis = m_pCube->getAxis();
    EXPECT_NEAR(axis.x, -0.1034175f, 1e-6f);
    EXPECT_NEAR(axis.y, 0.8790491f, 1e-6f);
    EXPECT_NEAR(axis.z, 0.4653789f, 1e-6f);
    EXPECT_TRUE(m_pCube->getCuboid().isTranslucent());
    EXPECT_EQ(CTAVGraphicsEngine::get()->getPrimitiveMode(), 2);
    EXPECT_FLOAT_EQ(camera().eye.z, 75.0f);
    EXPECT_FLOAT_EQ(camera().target.z, 0.0f);
    frames(30);
    // No key was pressed, so 30 frames must leave the angle at exactly 0.
    EXPECT_EQ(m_pCube->getAngle(), 0.0f);
}

// At a steady 1/60 s the time only passes the step on every second frame.
TEST_F(CubeSpinTest, EscapeStartsTheTurnOfOneStepEverySecondFrame)
{
    tapKey(27);
    ASSERT_TRUE(m_pWorld->isSpinning());
    // Read after the key tap, so turning during the tap itself is not counted.
    const tFLOAT32 start = m_pCube->getAngle();
    frames(60, kStep);
    // 60 frames give 30 steps of 1/60, a turn of 0.5. One step of tolerance allows for where in
    // the two-frame rhythm the count began.
    EXPECT_NEAR(m_pCube->getAngle() - start, 30.0f * kStep, kStep);
    tapKey(27);
    const tFLOAT32 stopped = m_pCube->getAngle();
    frames(20, kStep);
    EXPECT_EQ(m_pCube->getAngle(), stopped);
}

TEST_F(CubeSpinTest, WSwitchesToOutlinesAndBackButNotWithEscapeInTheSameFrame)
{
    tapKey('W');
    EXPECT_EQ(CTAVGraphicsEngine::get()->getPrimitiveMode(), 1);
    tapKey('W');
    EXPECT_EQ(CTAVGraphicsEngine::get()->getPrimitiveMode(), 2);
    // Both keys go down before a single frame, so the world meets them together. Escape must win:
    // the cube spins and the mode stays at 2.
    CTAVInputManager::get()->pressKey(27);
    CTAVInputManager::get()->pressKey('W');
    frame();
    EXPECT_TRUE(m_pWorld->isSpinning());
    EXPECT_EQ(CTAVGraphicsEngine::get()->getPrimitiveMode(), 2);
}

TEST_F(CubeSpinTest, ARightDragMovesTheEyeAndALeftDragTheTarget)
{
    pointerAt(100, 100);
    // This frame lets the world take in the start position before the button goes down, so the
    // jump to (100, 100) is not part of the drag.
    frame();
    pressRight();
    frame();
    pointerAt(110, 100);
    frame();
    releaseRight();
    frame();
    // 10 pixels to the right move the eye from 75 to 76, which is 0.1 units per pixel.
    EXPECT_NEAR(camera().eye.z, 76.0f, 1e-4f);

    pressLeft();
    frame();
    pointerAt(110, 110);
    frame();
    releaseLeft();
    frame();
    EXPECT_NEAR(camera().target.x, 0.0f, 1e-4f);
    // 10 pixels down lower the target by 1 and leave its x alone.
    EXPECT_NEAR(camera().target.y, -1.0f, 1e-4f);
}

// The drag step is kept after a drag ends: with the left button still held
// after a right drag, the camera must not drift on by itself.
TEST_F(CubeSpinTest, AButtonHeldAfterAnotherDragEndedLeavesTheCameraStill)
{
    pointerAt(100, 100);
    pressLeft();
    frame();
    // The right button joins while the left is held, and only the right is released after the
    // move.
    pressRight();
    frame();
    pointerAt(120, 100);
    frame();
    releaseRight();
    frame();
    // Taken after the release has been handled; the ten frames that follow have the left button
    // down and the pointer at rest, so any change would be drift.
    const CTAVCamera after = camera();
    frames(10);
    EXPECT_TRUE(camera().isEqual(after));
    releaseLeft();
    frame();
}
