/*
 * Drives the rumble device through its public calls and checks the mixed value it reports. Effects
 * are added with a constant waveform, update moves their time on and forms the sum, and getOutput
 * gives that sum, so the checks on a sum come after an update. The waveform's lastTime reveals
 * which effect time the device passed to it. Each test builds its own device, so nothing carries
 * over between them.
 */
#include "input/rumble.h"

#include "tests/input/constantwave.h"

#include <gtest/gtest.h>

namespace
{
const tFLOAT32 kStep = 1.0f / 60.0f;
} // namespace

TEST(RumbleDevice, ConstructedSilentAndUnpaused)
{
    CTAVRumbleDevice device;
    EXPECT_EQ(0, device.isPaused());
    EXPECT_FLOAT_EQ(0.0f, device.getOutput());
    tFLOAT32 point[3] = {9.0f, 9.0f, 9.0f};
    EXPECT_EQ(point, device.getListenerPosition(point));
    EXPECT_FLOAT_EQ(0.0f, point[0] + point[1] + point[2]);
    device.update(kStep);
    EXPECT_FLOAT_EQ(0.0f, device.getOutput());
}

TEST(RumbleDevice, AllocatesFromTheTopAndOverwritesEffectZeroWhenFull)
{
    CTAVRumbleDevice device;
    ConstantWave wave(1.0f);
    // Slots are handed out downwards, 7 first and 0 last. The returned index is the handle that
    // stopEffect takes later.
    for (tINT32 expected = 7; expected >= 0; --expected)
        EXPECT_EQ(expected, device.addEffect(&wave, 1.0f));
    // With no slot free the ninth add reuses effect 0 instead of failing. It replaces that effect,
    // so the sum is 8 * 1.0 and not 9.
    EXPECT_EQ(0, device.addEffect(&wave, 1.0f));
    device.update(kStep);
    EXPECT_FLOAT_EQ(8.0f, device.getOutput());

    device.stopEffect(3);
    device.stopEffect(8); // no such effect
    // Slot 3 is the only free one, so it is chosen although it is not at the top. Seven effects at
    // 1.0 plus one at 2.0 give 9.0.
    EXPECT_EQ(3, device.addEffect(&wave, 2.0f));
    device.update(kStep);
    EXPECT_FLOAT_EQ(9.0f, device.getOutput());
    device.stopAllEffects();
    device.update(kStep);
    EXPECT_FLOAT_EQ(0.0f, device.getOutput());
}

TEST(RumbleDevice, OutputSumsWaveformTimesAmplitude)
{
    CTAVRumbleDevice device;
    ConstantWave half(0.5f);
    ConstantWave full(1.0f);
    device.addEffect(&half, 0.5f);
    // A negative amplitude takes away from the sum: 0.5 * 0.5 + 1.0 * -0.125 = 0.125.
    device.addTimedEffect(&full, -0.125f, 10.0f);
    device.update(0.25f);
    EXPECT_FLOAT_EQ(0.125f, device.getOutput());
    // The waveform is asked for the time after the step, 0.25 in the first update and not 0.
    EXPECT_FLOAT_EQ(0.25f, half.lastTime);
    device.update(0.25f);
    EXPECT_FLOAT_EQ(0.5f, half.lastTime);
}

TEST(RumbleDevice, TimedEffectEndsInTheUpdateThatPassesItsDuration)
{
    CTAVRumbleDevice device;
    ConstantWave wave(1.0f);
    device.addTimedEffect(&wave, 1.0f, 0.5f);
    // Adds the same float steps that update receives, so the ending update is found by the sum
    // passing 0.5 and not by a fixed frame count that rounding could shift.
    tFLOAT32 elapsed = 0.0f;
    int updates = 0;
    for (; updates < 100; ++updates)
    {
        elapsed += kStep;
        device.update(kStep);
        if (elapsed > 0.5f)
            break;
        EXPECT_FLOAT_EQ(1.0f, device.getOutput()) << updates;
    }
    // Fails if the loop ran out without the sum passing the duration, in which case the checks
    // below would say nothing about the ending.
    EXPECT_LT(updates, 100);
    // The ending update contributes nothing and the slot is free again.
    EXPECT_FLOAT_EQ(0.0f, device.getOutput());
    EXPECT_EQ(7, device.allocateEffect());
}

TEST(RumbleDevice, PositionalFallOffInTheSquaredDistance)
{
    // Inner radius 1, outer 3: full up to d2 = 1, nothing from d2 = 9.
    struct Case
    {
        tFLOAT32 x; // listener at the origin, effect at (x, 0, 0)
        tFLOAT32 expected;
    } cases[] = {
        {0.0f, 2.0f}, {0.70710678f, 2.0f}, {1.0f, 2.0f}, {2.2360680f, 1.0f}, {3.0f, 0.0f}, {3.1622777f, 0.0f},
    };
    for (const Case& c : cases)
    {
        CTAVRumbleDevice device;
        ConstantWave wave(1.0f, 1.0f, 3.0f);
        const tFLOAT32 position[3] = {c.x, 0.0f, 0.0f};
        device.addPositionalEffect(&wave, position, 2.0f);
        device.update(kStep);
        // Between the radii the gain falls linearly in d2. For x = 2.236, d2 is 5, the gain is (9
        // - 5) / (9 - 1) = 0.5, and amplitude 2 makes it 1.0.
        EXPECT_NEAR(c.expected, device.getOutput(), 1e-5f) << c.x;
    }
}

TEST(RumbleDevice, ListenerPositionCounts)
{
    CTAVRumbleDevice device;
    ConstantWave wave(1.0f, 1.0f, 3.0f);
    const tFLOAT32 position[3] = {10.0f, 20.0f, 30.0f};
    device.addPositionalTimedEffect(&wave, position, 1.0f, 5.0f);
    device.update(kStep);
    EXPECT_FLOAT_EQ(0.0f, device.getOutput());
    const tFLOAT32 listener[3] = {10.0f, 20.0f, 32.0f}; // d2 = 4
    device.setListenerPosition(listener);
    device.update(kStep);
    // The gain is (9 - 4) / 8 = 0.625. The first update was silent because the listener was still
    // at the origin, far outside the outer radius.
    EXPECT_NEAR(0.625f, device.getOutput(), 1e-6f);
    tFLOAT32 read[3];
    device.getListenerPosition(read);
    EXPECT_FLOAT_EQ(32.0f, read[2]);
}

TEST(RumbleDevice, PausedDeviceStillAdvancesButIsSilent)
{
    CTAVRumbleDevice device;
    ConstantWave wave(1.0f);
    device.addEffect(&wave, 1.0f);
    device.addTimedEffect(&wave, 1.0f, 0.1f);
    device.pause();
    EXPECT_EQ(1, device.isPaused());
    device.update(0.2f);
    EXPECT_FLOAT_EQ(0.0f, device.getOutput());
    device.resume();
    // A step of zero forms the sum again without ageing the effects.
    device.update(0.0f);
    EXPECT_FLOAT_EQ(1.0f, device.getOutput()); // the timed effect expired while paused
    EXPECT_EQ(1, device.setEnabled(0));
    EXPECT_EQ(0, device.setEnabled(1));
}

TEST(RumbleDevice, NonZeroModeFreezesEffectsAndSilences)
{
    CTAVRumbleDevice device;
    ConstantWave wave(1.0f);
    device.addTimedEffect(&wave, 1.0f, 0.1f);
    EXPECT_EQ(2, device.setMode(2));
    // This second would outlast the 0.1 duration if time ran on. The later lastTime of 0.05 shows
    // that none of it was counted.
    device.update(1.0f);
    EXPECT_FLOAT_EQ(0.0f, device.getOutput());
    device.setMode(0);
    device.update(0.05f);
    EXPECT_FLOAT_EQ(1.0f, device.getOutput());
    EXPECT_FLOAT_EQ(0.05f, wave.lastTime);
}

TEST(RumbleDevice, AllocationRestartsTheChosenEffectsTime)
{
    CTAVRumbleDevice device;
    ConstantWave wave(1.0f);
    device.update(0.5f); // free effects age as well
    device.addEffect(&wave, 1.0f);
    device.update(0.25f);
    // The result is 0.25 and not 0.75, because allocation discards the half second the free slot
    // had gathered.
    EXPECT_FLOAT_EQ(0.25f, wave.lastTime);
}

// A platform with force feedback receives each frame's sum.
TEST(RumbleDevice, OutputGoesThroughSetOutput)
{
    class Motor : public CTAVRumbleDevice
    {
    public:
        void setOutput(tFLOAT32 value) override
        {
            ++calls;
            driven = value;
        }
        int calls = 0;
        // Starts at a value the mix does not produce here, so a missing call would show.
        tFLOAT32 driven = -1.0f;
    } motor;
    ConstantWave wave(0.5f);
    motor.addEffect(&wave, 1.0f);
    motor.update(kStep);
    motor.update(kStep);
    EXPECT_EQ(2, motor.calls);
    EXPECT_FLOAT_EQ(0.5f, motor.driven);
}
