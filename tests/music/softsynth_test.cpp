/*
 * Operates the synthesizer with real pointer events and checks its widgets, its voices and the
 * samples it produces. The waveform button and the sliders change the instrument, from which the
 * wavetable is rebuilt; the test button and the pad start and stop voices in the handler, which
 * turns them into sound. Frames carry the input, while read() moves the sound forward, so a test
 * has to read enough samples before it can expect a release or a glide to be over. The pointer
 * positions are fixed and must match the generated design.
 */
#include "worlds/music/softsynth.h"

#include "audio/soundengine.h"
#include "gui/gui.h"
#include "gui/sliderbar.h"
#include "gui/widgets.h"
#include "tests/support/worldfixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Where the generated design puts the widgets on the 480 x 320 screen.
const tINT32 kPadLeft = 200, kPadTop = 44, kPadRight = 468, kPadBottom = 312;
const tINT32 kTestButtonX = 100, kTestButtonY = 288;
const tINT32 kWaveformButtonX = 100, kWaveformButtonY = 236;

class SoftSynthTest : public WorldTest
{
protected:
    SoftSynthTest() : WorldTest(15) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        m_pSynth = dynamic_cast<CSoftSynth*>(makeWorld());
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use
        // m_pSynth without checking it.
        ASSERT_NE(m_pSynth, nullptr);
        frame();
    }

    tavWidget* widget(const char* name) const { return CTAVGUI::get()->getRoot()->findChildByName(name); }
    // Numbers count from 1, so slider 2 belongs to amplitudes[1].
    tavGUISliderBar* slider(tINT32 number) const
    {
        return asSliderBar(widget(("harmonic" + std::to_string(number)).c_str()));
    }
    std::string waveformText() const
    {
        return static_cast<tavGUIButton*>(widget("waveform"))->getShownText();
    }
    std::vector<tINT16> read(tUINT32 samples)
    {
        std::vector<tINT16> out(samples);
        // The handler counts in bytes, two for each 16-bit sample.
        m_pSynth->getHandler()->read(out.data(), samples * 2);
        return out;
    }

    CSoftSynth* m_pSynth = nullptr;
};
} // namespace

TEST_F(SoftSynthTest, StartsWithASineOfTheFirstHarmonicOnItsOwnScreen)
{
    EXPECT_EQ(m_pSynth->getInstrument().kind, eSynthSine);
    EXPECT_EQ(m_pSynth->getInstrument().amplitudes[0], 1.0f);
    // The table is centred on 16384 and not on zero: the sine starts there and a quarter of its
    // 200 samples later peaks 2047 higher.
    EXPECT_EQ(m_pSynth->getWavetable().samples[50], 18431);
    EXPECT_EQ(m_pSynth->getWavetable().samples[0], 16384);
    // Both base classes have a getState(), so the call must say which one it means.
    EXPECT_EQ(m_pSynth->CGamePlayState::getState(), 0);
    EXPECT_EQ(m_pSynth->CMatrixGameEngineWorld::getState(), CMatrixGameEngineWorld::eStateMenu);
    ASSERT_EQ(CTAVGUI::get()->getRoot(), m_pSynth->getScreenRoot(0));
    // The sliders run from 1.0 at the top to 0.0 at the bottom.
    for (tINT32 number = 1; number <= 4; ++number)
    {
        ASSERT_NE(slider(number), nullptr) << number;
        EXPECT_EQ(slider(number)->getValueY(), number == 1 ? 1.0f : 0.0f) << number;
    }
    // Knob positions count from the top of the track, where the value is 1.0.
    EXPECT_EQ(slider(1)->getRenderer().iKnobY, 0);
    EXPECT_EQ(waveformText(), "Sine");
    const tavRect& pad = m_pSynth->getPadRect();
    EXPECT_EQ(pad.left, kPadLeft);
    EXPECT_EQ(pad.right, kPadRight);
    EXPECT_EQ(pad.top, kPadTop);
    EXPECT_EQ(pad.bottom, kPadBottom);
    EXPECT_NE(m_pSynth->getStream(), nullptr);
    // Silence until something plays.
    for (tINT16 sample : read(4096))
        ASSERT_EQ(sample, 0);
}

TEST_F(SoftSynthTest, TheTestButtonTogglesA440HzToneAtFullVolume)
{
    click(kTestButtonX, kTestButtonY);
    ASSERT_TRUE(m_pSynth->isTestToneOn());
    SynthVoice* voice = m_pSynth->getTestVoice();
    ASSERT_EQ(voice, &m_pSynth->getHandler()->getVoice(0));
    EXPECT_TRUE(voice->isHeld());
    EXPECT_EQ(voice->getFrequency(), 440.0f);
    EXPECT_EQ(voice->getVolume(), 1.0f);
    EXPECT_EQ(m_pSynth->getPadVoice(), nullptr);
    // Lets the start of the note pass, so the samples compared next come from a steady tone.
    read(60000);
    // The tone is expected to repeat exactly every 101 samples. 1010 samples hold ten periods,
    // which makes 909 comparisons.
    const std::vector<tINT16> tone = read(1010);
    for (size_t i = 0; i + 101 < tone.size(); ++i)
        ASSERT_EQ(tone[i], tone[i + 101]) << i;

    click(kTestButtonX, kTestButtonY);
    EXPECT_FALSE(m_pSynth->isTestToneOn());
    EXPECT_EQ(m_pSynth->getTestVoice(), nullptr);
    // The voice belongs to the handler, so the pointer can still be used after the synth has let
    // go of it.
    EXPECT_TRUE(voice->isReleasing());
    // Long enough for the release to run out and free the voice.
    read(20000);
    EXPECT_FALSE(voice->isActive());
}

TEST_F(SoftSynthTest, APadDragPlaysFromTheLowNoteLoudToTheHighNoteSoft)
{
    // The left edge is the low note and the top edge full volume.
    pointerAt(kPadLeft, kPadTop);
    frame();
    pressLeft();
    frame();
    SynthVoice* voice = m_pSynth->getPadVoice();
    ASSERT_NE(voice, nullptr);
    EXPECT_TRUE(voice->isHeld());
    EXPECT_FLOAT_EQ(voice->getFrequency(), 130.815f);
    EXPECT_FLOAT_EQ(voice->getVolume(), 1.0f);

    // Towards the bottom right: the pitch glides up to note 60.
    for (tINT32 i = 1; i <= 8; ++i)
    {
        // The right and bottom edges lie outside the pad, so the drag ends one pixel before them.
        // Multiplying before dividing makes the last step land there exactly: 200 + 267 * 8 / 8 =
        // 467.
        pointerAt(kPadLeft + (kPadRight - 1 - kPadLeft) * i / 8, kPadTop + (kPadBottom - 1 - kPadTop) * i / 8);
        frame();
    }
    EXPECT_FLOAT_EQ(voice->getTargetFrequency(), 261.63f);
    EXPECT_NEAR(voice->getVolume(), 0.1f, 0.01f);
    // The target jumps at once while the sounding pitch still follows, because no samples have
    // been read during the drag.
    EXPECT_LT(voice->getFrequency(), 261.63f);
    // Held still, the pad asks for the same pitch every frame while the
    // glide runs its 0.45 s: five buffers of 4096 samples.
    for (tINT32 i = 0; i < 5; ++i)
    {
        // A frame before each buffer repeats the request for the pitch. If an unchanged request
        // restarted the glide, the pitch would not have arrived after these 20480 samples.
        frame();
        read(4096);
    }
    EXPECT_FLOAT_EQ(voice->getFrequency(), 261.63f);

    releaseLeft();
    frame();
    EXPECT_EQ(m_pSynth->getPadVoice(), nullptr);
    EXPECT_TRUE(voice->isReleasing());
}

TEST_F(SoftSynthTest, WithoutSnapThePadPlaysBetweenTheNotes)
{
    // The settings are global, so they are put back right after the click and before the checks,
    // and no later test sees the change.
    const SoftSynthSettings saved = tavSoftSynthSettings;
    tavSoftSynthSettings.snapToNotes = 0;
    // x is 334, which is 134 of the 268 pixels across, so the pitch is the mean of the two end
    // notes, about 196.22.
    click((kPadLeft + kPadRight) / 2, kPadTop);
    tavSoftSynthSettings = saved;
    // Half way between the two ends, neither note; released with the click.
    SynthVoice& voice = m_pSynth->getHandler()->getVoice(0);
    EXPECT_FLOAT_EQ(voice.getFrequency(), (130.815f + 261.63f) / 2.0f);
    EXPECT_TRUE(voice.isReleasing());
}

TEST_F(SoftSynthTest, TheTestToneIsLoudAfterThePadLeftItsVoiceQuiet)
{
    click(kPadLeft + 10, kPadBottom - 1);
    SynthVoice& voice = m_pSynth->getHandler()->getVoice(0);
    EXPECT_NEAR(voice.getVolume(), 0.1f, 0.01f);
    // Runs the release out so that voice 0 is free and the test tone gets the same voice, which
    // still carries the quiet volume.
    read(20000);
    ASSERT_FALSE(voice.isActive());
    click(kTestButtonX, kTestButtonY);
    EXPECT_EQ(m_pSynth->getTestVoice(), &voice);
    EXPECT_EQ(voice.getVolume(), 1.0f);
}

TEST_F(SoftSynthTest, ThePadTakesVoiceZeroWhenAllFourSound)
{
    click(kTestButtonX, kTestButtonY);
    // With the test tone these three make four, so no voice is left for the pad.
    for (tINT32 i = 0; i < 3; ++i)
        m_pSynth->getHandler()->allocateVoice(200.0f);
    pointerAt(kPadLeft, kPadTop);
    frame();
    pressLeft();
    frame();
    // The test tone is retuned by the pad, and the release ends it.
    EXPECT_EQ(m_pSynth->getPadVoice(), m_pSynth->getTestVoice());
    // The target is checked and not the sounding pitch, which still has to glide down from 440.
    EXPECT_FLOAT_EQ(m_pSynth->getTestVoice()->getTargetFrequency(), 130.815f);
    releaseLeft();
    frame();
    EXPECT_TRUE(m_pSynth->getHandler()->getVoice(0).isReleasing());
}

TEST_F(SoftSynthTest, TheWaveformButtonCyclesTheKindsAndRebuildsTheTable)
{
    // The second number is the first table sample: 14336 and 18431 are the low and high ends of
    // the wave, 16384 its middle.
    const std::pair<const char*, tUINT16> cycle[] = {
        {"Sawtooth", 14336}, {"Pulse", 18431}, {"Triangle", 14336}, {"Square", 18431}, {"Sine", 16384}};
    tINT32 kind = eSynthSine;
    for (auto [name, first] : cycle)
    {
        click(kWaveformButtonX, kWaveformButtonY);
        // Kinds run from 1 to 5 and wrap: 5 % 5 + 1 = 1.
        kind = kind % 5 + 1;
        EXPECT_EQ(m_pSynth->getInstrument().kind, kind);
        EXPECT_EQ(waveformText(), name);
        EXPECT_EQ(m_pSynth->getWavetable().samples[0], first) << name;
    }
}

TEST_F(SoftSynthTest, DraggingASliderSetsItsHarmonic)
{
    // The second slider's knob sits at the bottom of its track.
    tavRect knob;
    slider(2)->getRenderer().getKnobRect(knob);
    tavRect track;
    slider(2)->getRect(track);
    const tINT32 x = (track.left + track.right) / 2;
    // Takes hold of the knob at its centre and ends one pixel below the top of the track, which
    // still has to give the full 1.0.
    drag(x, (knob.top + knob.bottom) / 2, x, track.top + 1, 12);
    EXPECT_EQ(m_pSynth->getInstrument().amplitudes[1], 1.0f);
    // Leaves amplitudes[0] at its default, so the tables can match only if that default equals the
    // world's 1.0.
    SynthInstrument expected;
    expected.kind = eSynthSine;
    expected.amplitudes[1] = 1.0f;
    SynthWavetable table;
    synthBuildWavetable(table, expected);
    // Comparing the whole period shows that the drag rebuilt the table and didn't just store the
    // amplitude.
    for (tUINT32 i = 0; i < 200; ++i)
        ASSERT_EQ(m_pSynth->getWavetable().samples[i], table.samples[i]) << i;
    EXPECT_EQ(m_pSynth->getInstrument().amplitudes[0], 1.0f);
}
