/*
 * Plays the clock world through its widgets and pointer and checks the time it counts, the digits
 * it shows and the picture it lets the user paint. The fixture builds the world and runs one
 * frame, which leaves it in its menu; play() has to come before a test presses counters or paints.
 * Button presses go through widget ids, while painting needs a frame between press and release so
 * that the world sees the button held.
 */
#include "domains/graphics/surface/imagedata.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "tests/support/worldfixture.h"
#include "worlds/other/clocksimulator.h"

#include <gtest/gtest.h>

namespace
{
class ClockTest : public WorldTest
{
protected:
    ClockTest() : WorldTest(12) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        // The cast gives null if the id builds another kind of world, and the assertion then ends
        // the set-up.
        m_pClock = dynamic_cast<ClockSimulator*>(makeWorld());
        ASSERT_NE(m_pClock, nullptr);
        frame();
    }

    void press(tUINTPTR id) { clickWidget(id); }

    void play()
    {
        press(ClockSimulator::eAddHours);
        // A failed assertion in a helper leaves only the helper; the calling test goes on and
        // reports the failure at its end.
        ASSERT_EQ(m_pClock->getState(), ClockSimulator::eStatePlaying);
    }

    std::vector<tUINT32> digits() const
    {
        std::vector<tUINT32> shown;
        // Both ends are included. The result is ordered by id: two digits each for hours, minutes
        // and seconds.
        for (tUINT32 id = ClockSimulator::eFirstDigit; id <= ClockSimulator::eLastDigit; ++id)
            shown.push_back(m_pClock->digitOf(id));
        return shown;
    }

    ClockSimulator* m_pClock = nullptr;
};
} // namespace

TEST_F(ClockTest, TheDigitStripIsTheDesignsNumbersAndTheClockStartsAtMidnight)
{
    EXPECT_EQ(digits(), (std::vector<tUINT32>{0, 0, 0, 0, 0, 0}));
    ASSERT_NE(ClockSimulator::getPaintImage(), nullptr);
    EXPECT_EQ(ClockSimulator::getPaintImage()->iStride, 768u);
    EXPECT_NE(ClockSimulator::getPaintTexture(), nullptr);
}

// Id 1 in the menu starts play; it advances the hours only once playing.
TEST_F(ClockTest, TheFirstPressStartsPlayAndLaterPressesAdvanceTheCounters)
{
    play();
    // The press that started play must not count as an hour.
    EXPECT_EQ(m_pClock->getTime().hours, 0u);
    EXPECT_TRUE(audio()->played("gamestart") || audio()->played("/audio/gamestart"));
    press(ClockSimulator::eAddHours);
    press(ClockSimulator::eAddMinutes);
    for (int i = 0; i < 12; ++i)
        press(ClockSimulator::eAddSeconds);
    // One hour, one minute and twelve seconds read 01:01:12.
    EXPECT_EQ(digits(), (std::vector<tUINT32>{0, 1, 0, 1, 1, 2}));
}

TEST_F(ClockTest, CountersCarryAndTheHoursWrap)
{
    play();
    for (int i = 0; i < 59; ++i)
        press(ClockSimulator::eAddSeconds);
    // The 60th press takes the seconds back to 0 and carries into the minutes, giving 00:01:00.
    press(ClockSimulator::eAddSeconds);
    EXPECT_EQ(digits(), (std::vector<tUINT32>{0, 0, 0, 1, 0, 0}));
    for (int i = 0; i < 23; ++i)
        press(ClockSimulator::eAddHours);
    EXPECT_EQ(m_pClock->getTime().hours, 23u);
    // The 24th hour wraps to 0 and leaves the minute from the carry untouched.
    press(ClockSimulator::eAddHours);
    EXPECT_EQ(digits(), (std::vector<tUINT32>{0, 0, 0, 1, 0, 0}));
}

// Left paints into the texture; right paints into the picture and makes the
// texture anew from it.
TEST_F(ClockTest, TheRightButtonPaintsThePictureAndTheLeftNothingOutsideIt)
{
    play();
    tavImageData* image = ClockSimulator::getPaintImage();
    tavColorRGBA seen;
    pointerAt(20, 30);
    pressRight();
    frame();
    releaseRight();
    frame();
    ASSERT_TRUE(image->getPixel(seen, 20, 30));
    EXPECT_EQ(seen, tavColorRGBA::Black);

    // Fetched after the right-button stroke, because that stroke replaces the texture and an
    // earlier pointer would be out of date.
    CTAVTexture* texture = ClockSimulator::getPaintTexture();
    pointerAt(300, 400);
    pressLeft();
    frame();
    releaseLeft();
    frame();
    EXPECT_EQ(ClockSimulator::getPaintTexture(), texture);
    // The point lies outside the picture, so getPixel reports failure; seen is not looked at
    // again.
    EXPECT_FALSE(image->getPixel(seen, 300, 400));
}
