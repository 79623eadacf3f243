/*
 * Checks the soft synth from the bottom up: waveform tables, the envelope, note and frequency
 * conversion, single voices, and the handler that mixes four voices into a byte buffer. A voice
 * takes its samples from a wavetable and its loudness from an envelope, so the fixture owns one of
 * each and hands their addresses to the voices and handlers. Rendering is what moves time: glides,
 * attacks and releases advance with the samples asked for, so the tests count in samples at 44100
 * a second. The program-wide settings are saved before each test and put back after it.
 */
#include "worlds/music/synthvoice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
const tFLOAT32 kSampleStep = 1.0f / 44100.0f;

// Everything but the kind keeps its default, which is the first harmonic at full strength and the
// other 31 at zero.
SynthInstrument instrument(tINT32 kind)
{
    SynthInstrument result;
    result.kind = kind;
    return result;
}

SynthWavetable wavetable(tINT32 kind)
{
    SynthWavetable table;
    synthBuildWavetable(table, instrument(kind));
    return table;
}

// The settings are program-wide; each test starts from the defaults.
class SynthTest : public ::testing::Test
{
protected:
    // The copy is taken before a test can switch glide off, and TearDown puts it back even when an
    // assertion has ended the test early.
    void SetUp() override { m_Saved = tavSoftSynthSettings; }
    void TearDown() override { tavSoftSynthSettings = m_Saved; }

    // A voice keeps its state between calls, so a test can skip ahead in time by rendering samples
    // and dropping them.
    std::vector<tINT16> render(SynthVoice& voice, tUINT32 n)
    {
        std::vector<tINT16> out(n);
        voice.render(out.data(), n);
        return out;
    }
    // The pitch is set before noteOn because an idle voice jumps to it. Set afterwards, with glide
    // on, the voice would slide there from its earlier pitch.
    SynthVoice playingVoice(tFLOAT32 frequency)
    {
        SynthVoice voice;
        voice.setWavetable(&m_Table);
        voice.setEnvelope(&m_Envelope);
        voice.setFrequency(frequency);
        voice.noteOn();
        return voice;
    }

    SoftSynthSettings m_Saved;
    SynthWavetable m_Table = wavetable(eSynthSine);
    SynthEnvelope m_Envelope;
};
} // namespace

TEST_F(SynthTest, WavetablesOfEachKindWithTheFirstHarmonicAtFull)
{
    struct Case
    {
        tINT32 kind;
        std::vector<std::pair<tUINT32, tUINT16>> samples;
    };
    // Samples are unsigned around a middle of 16384, and one full harmonic swings an eighth of
    // 16383 either way: 16384 + 2047.875 is cut to 18431, and 16384 - 2047.875 to 14336. The
    // square turns low at index 100 of 200, the pulse already at 40, a fifth of the cycle.
    const Case cases[] = {
        {eSynthSquare, {{0, 18431}, {39, 18431}, {40, 18431}, {50, 18431}, {99, 18431}, {100, 14336}, {150, 14336},
                        {199, 14336}}},
        {eSynthSine, {{0, 16384}, {50, 18431}, {100, 16384}, {150, 14336}}},
        {eSynthSawtooth, {{0, 14336}, {50, 15360}, {100, 16384}, {150, 17407}, {199, 18411}}},
        {eSynthPulse, {{0, 18431}, {39, 18431}, {40, 14336}, {199, 14336}}},
        {eSynthTriangle, {{0, 14336}, {50, 16384}, {100, 18431}, {150, 16384}}},
    };
    for (const Case& c : cases)
    {
        const SynthWavetable table = wavetable(c.kind);
        EXPECT_EQ(table.length, 200u);
        for (auto [index, value] : c.samples)
            EXPECT_EQ(table.samples[index], value) << synthWaveformName(c.kind) << " sample " << index;
    }
}

TEST_F(SynthTest, WithEveryAmplitudeZeroTheWavetableIsFlatForEveryKind)
{
    // The range takes in the custom kind and one value past the last known kind, so an unknown
    // kind must give the flat middle value as well.
    for (tINT32 kind = eSynthCustom; kind <= eSynthTriangle + 1; ++kind)
    {
        SynthInstrument silent = instrument(kind);
        silent.amplitudes[0] = 0.0f;
        SynthWavetable table;
        synthBuildWavetable(table, silent);
        for (tUINT16 sample : table.samples)
            ASSERT_EQ(sample, 16384) << kind;
    }
}

TEST_F(SynthTest, HigherHarmonicsAddUpAndTheSumIsClamped)
{
    // Each harmonic at full strength adds at most 0.125, so two in step give 0.25 and eight are
    // enough to reach the limit of 1.0.
    SynthInstrument square = instrument(eSynthSquare);
    square.amplitudes[1] = 1.0f;
    // Harmonic 2 at a tenth of a cycle is also high: the two add.
    EXPECT_FLOAT_EQ(synthSampleAt(square, 0.1f), 0.25f);
    // At 0.3 cycles harmonic 2 is low: they cancel.
    EXPECT_FLOAT_EQ(synthSampleAt(square, 0.3f), 0.0f);
    // Sawtooth amplitudes only switch a harmonic on.
    SynthInstrument saw = instrument(eSynthSawtooth);
    // A tenth of the strength still starts at the full -0.125, not at -0.0125.
    saw.amplitudes[0] = 0.1f;
    EXPECT_FLOAT_EQ(synthSampleAt(saw, 0.0f), -0.125f);
    // Sixteen harmonics at full strength overflow the range.
    for (tUINT32 h = 0; h < 32; ++h)
        square.amplitudes[h] = 1.0f;
    EXPECT_FLOAT_EQ(synthSampleAt(square, 0.01f), 1.0f);
    // The sine table's index wraps for harmonics beyond one cycle.
    SynthInstrument sine = instrument(eSynthSine);
    // Index 2 is the third harmonic: a quarter cycle becomes 0.75 of a cycle, where the sine is
    // -1, giving -0.125.
    sine.amplitudes[0] = 0.0f;
    sine.amplitudes[2] = 1.0f;
    EXPECT_NEAR(synthSampleAt(sine, 0.25f), -0.125f, 1e-6f);
}

TEST_F(SynthTest, WaveformNamesCycleWithTheKind)
{
    const char* const names[] = {"Custom", "Square", "Sine", "Sawtooth", "Pulse", "Triangle"};
    for (tINT32 kind = 0; kind <= 5; ++kind)
        EXPECT_STREQ(synthWaveformName(kind), names[kind]);
    // Kinds outside the list give an empty string, not a null pointer, so the name can be printed
    // without a check.
    EXPECT_STREQ(synthWaveformName(6), "");
    EXPECT_STREQ(synthWaveformName(-1), "");
    const SynthInstrument fresh;
    EXPECT_EQ(fresh.kind, eSynthSquare);
    EXPECT_EQ(fresh.amplitudes[0], 1.0f);
    for (tUINT32 h = 1; h < 32; ++h)
        EXPECT_EQ(fresh.amplitudes[h], 0.0f);
}

TEST_F(SynthTest, TheEnvelopeRisesFallsAndSettles)
{
    // The default envelope climbs to 1 in 0.4 s, falls to 0.5 by 1.2 s and stays there. At 0.6 s a
    // quarter of the fall of 0.5 is done, so the level is 0.875.
    const struct
    {
        tFLOAT32 t, level;
    } held[] = {{0.0f, 0.0f}, {0.2f, 0.5f}, {0.4f, 1.0f}, {0.6f, 0.875f}, {1.0f, 0.625f}, {1.2f, 0.5f}, {2.0f, 0.5f}};
    for (auto c : held)
        EXPECT_NEAR(m_Envelope.levelAt(c.t, 1.0f), c.level, 1e-5f) << c.t;
    // The last argument scales the result, so half level on 1000 gives 500.
    EXPECT_FLOAT_EQ(m_Envelope.levelAt(0.2f, 1000.0f), 500.0f);
    // Release falls in a straight line from the level given to zero in 0.4 s: halfway, 0.5 has
    // become 0.25. The scale may be negative, and past the end the result stays at zero.
    EXPECT_FLOAT_EQ(m_Envelope.releaseLevelAt(0.2f, 0.5f, 1.0f), 0.25f);
    EXPECT_FLOAT_EQ(m_Envelope.releaseLevelAt(0.2f, 0.5f, -100.0f), -25.0f);
    EXPECT_EQ(m_Envelope.releaseLevelAt(0.4f, 0.5f, 1.0f), 0.0f);
    EXPECT_EQ(m_Envelope.releaseLevelAt(3.0f, 0.5f, 1.0f), 0.0f);
}

TEST_F(SynthTest, NoteFrequenciesAndTheNearestNote)
{
    EXPECT_FLOAT_EQ(synthNoteToFrequency(69), 440.0f);
    EXPECT_FLOAT_EQ(synthNoteToFrequency(81), 880.0f);
    EXPECT_FLOAT_EQ(synthNoteToFrequency(57), 220.0f);
    EXPECT_FLOAT_EQ(synthNoteToFrequency(48), 130.815f);
    // Note 128 is one past the highest MIDI note and gives frequency 0.
    EXPECT_EQ(synthNoteToFrequency(128), 0.0f);
    // The frequency need not match exactly: 445 lies closer to note 69 at 440 than to note 70 at
    // about 466. A frequency far above the range falls back to note 0.
    EXPECT_EQ(synthFrequencyToNote(445.0f), 69);
    EXPECT_EQ(synthFrequencyToNote(130.0f), 48);
    EXPECT_EQ(synthFrequencyToNote(261.0f), 60);
    EXPECT_EQ(synthFrequencyToNote(50000.0f), 0);
    EXPECT_FLOAT_EQ(tavSoftSynthSettings.lowestFrequency, 130.815f);
    EXPECT_FLOAT_EQ(tavSoftSynthSettings.highestFrequency, 261.63f);
}

TEST_F(SynthTest, TheTestToneRepeatsEvery101SamplesAroundZero)
{
    // One cycle of 440 Hz lasts 44100 / 440 = 100.23 samples. The voice restarts on whole samples,
    // so the cycle comes out as 101 samples.
    SynthVoice voice = playingVoice(440.0f);
    EXPECT_EQ(voice.getVolume(), 1.0f);
    // Past 1.2 s the level is steady at a half.
    render(voice, 60000);
    const std::vector<tINT16> out = render(voice, 4040);
    for (size_t i = 0; i + 101 < out.size(); ++i)
        ASSERT_EQ(out[i], out[i + 101]) << i;
    // Guards against a pass by accident: a constant output would also repeat every 101 samples,
    // but it would repeat every 100 as well.
    bool shorterPeriod = true;
    for (size_t i = 0; i + 100 < out.size() && shorterPeriod; ++i)
        shorterPeriod = out[i] == out[i + 100];
    EXPECT_FALSE(shorterPeriod);
    tINT64 sum = 0;
    tINT32 peak = 0;
    for (size_t i = 0; i < 101; ++i)
    {
        sum += out[i];
        peak = std::max<tINT32>(peak, out[i]);
    }
    // The table's swing of 2047 at the steady level of a half gives 1023. The sum below 101 keeps
    // the average of one cycle under one step from zero.
    EXPECT_EQ(peak, 1023);
    EXPECT_LT(std::abs(sum), 101);
}

TEST_F(SynthTest, AReleasedVoiceFadesOutAndGoesQuiet)
{
    SynthVoice voice = playingVoice(440.0f);
    render(voice, 8820); // 0.2 s into the attack: level 0.5
    voice.noteOff();
    EXPECT_FALSE(voice.isHeld());
    EXPECT_TRUE(voice.isReleasing());
    EXPECT_TRUE(voice.isActive());
    // Envelope time starts again at zero on release, since it now measures the release instead of
    // the attack.
    EXPECT_EQ(voice.getEnvelopeTime(), 0.0f);
    // Near the end of the 0.4 s release it still sounds, crossing zero many
    // times; the summed time steps drift by a few samples.
    render(voice, 17400);
    EXPECT_TRUE(voice.isActive());
    // The release lasts 17640 samples. The first render stops 240 short of that and this one ends
    // 240 past it, which leaves room for the drift on both sides.
    render(voice, 480);
    EXPECT_FALSE(voice.isActive());
    EXPECT_FALSE(voice.isReleasing());
    for (tINT16 sample : render(voice, 500))
        ASSERT_EQ(sample, 0);
}

TEST_F(SynthTest, GlideMovesThePitchWithinAboutHalfASecond)
{
    SynthVoice voice = playingVoice(200.0f);
    // The voice is sounding and glide is on, so only the target changes here; the current pitch
    // moves as samples are rendered.
    voice.setFrequency(400.0f);
    EXPECT_EQ(voice.getFrequency(), 200.0f);
    EXPECT_EQ(voice.getTargetFrequency(), 400.0f);
    // 2.2 progress a second: 0.4545 s, 20045 samples.
    render(voice, 10000);
    EXPECT_NEAR(voice.getGlideProgress(), 10000 * 2.2f * kSampleStep, 1e-3f);
    EXPECT_NEAR(voice.getFrequency(), 200.0f + 200.0f * voice.getGlideProgress(), 0.5f);
    // Asked again for the same pitch, as the pad asks every frame.
    voice.setFrequency(400.0f);
    // A repeated request must not restart the glide, or a pad that asks every frame would hold the
    // pitch near its start.
    EXPECT_NEAR(voice.getGlideProgress(), 10000 * 2.2f * kSampleStep, 1e-3f);
    // These renders bracket the end of the glide at 20045 samples: 19900 is still short of it,
    // 20200 is past it.
    render(voice, 9900);
    EXPECT_LT(voice.getFrequency(), 400.0f);
    render(voice, 300);
    EXPECT_EQ(voice.getFrequency(), 400.0f);

    // With glide off even a sounding voice takes the new pitch at once.
    tavSoftSynthSettings.glide = 0;
    voice.setFrequency(300.0f);
    EXPECT_EQ(voice.getFrequency(), 300.0f);
    // An idle voice jumps even with glide on.
    tavSoftSynthSettings.glide = 1;
    SynthVoice idle;
    idle.setFrequency(123.0f);
    EXPECT_EQ(idle.getFrequency(), 123.0f);
    EXPECT_EQ(idle.getTargetFrequency(), 123.0f);
}

TEST_F(SynthTest, APitchRaisedMidCycleStaysInsideTheWavetable)
{
    // A vector the sanitizer can watch: one cycle and not a sample more.
    std::vector<SynthWavetable> table(1, m_Table);
    tavSoftSynthSettings.glide = 0;
    SynthVoice voice;
    voice.setWavetable(table.data());
    voice.setEnvelope(&m_Envelope);
    voice.setFrequency(50.0f);
    voice.noteOn();
    render(voice, 800); // the counter at 800 of a cycle of 882
    // At 5000 Hz a cycle is 8.82 samples, so a counter left at 800 would point some 90 cycles past
    // the end of the table.
    voice.setFrequency(5000.0f);
    // The first short cycle of 9 samples swings both ways at once.
    const std::vector<tINT16> out = render(voice, 9);
    // After 800 samples the attack has reached a level of about 0.045, so the peak is near 93, and
    // 50 leaves a margin.
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 50);
    EXPECT_LT(*std::min_element(out.begin(), out.end()), -50);
}

TEST_F(SynthTest, ReadMixesTheFourVoicesAQuarterEach)
{
    CSoftSynthHandler* handler = new CSoftSynthHandler;
    handler->setWavetable(&m_Table);
    handler->setEnvelope(&m_Envelope);
    tavAudioFormat format;
    EXPECT_EQ(handler->getFormat(format), 1);
    EXPECT_EQ(format.m_uChannels, 1u);
    EXPECT_EQ(format.m_uFrequency, 44100u);
    EXPECT_EQ(format.m_uBitsPerSample, 16u);
    EXPECT_EQ(handler->start(), 0);

    // Silence while no voice sounds, every sample written.
    std::vector<tINT16> buffer(4100, 0x5555);
    // The size is in bytes: 8192 bytes are 4096 samples. The sample after them must keep its
    // filler value.
    EXPECT_EQ(handler->read(buffer.data(), 8192), 8192u);
    for (size_t i = 0; i < 4096; ++i)
        ASSERT_EQ(buffer[i], 0) << i;
    EXPECT_EQ(buffer[4096], 0x5555);

    // Four voices on one pitch sum to one voice's level.
    for (tINT32 i = 0; i < 4; ++i)
        handler->allocateVoice(441.0f);
    // The reference voice gets the same table, envelope and pitch and renders the same count from
    // its start, so the mix can be compared sample by sample.
    SynthVoice alone;
    alone.setWavetable(&m_Table);
    alone.setEnvelope(&m_Envelope);
    alone.setFrequency(441.0f);
    alone.noteOn();
    std::vector<tINT16> single(4096);
    alone.render(single.data(), 4096);
    EXPECT_EQ(handler->read(buffer.data(), 8192), 8192u);
    tINT32 loudest = 0;
    for (size_t i = 0; i < 4096; ++i)
    {
        ASSERT_EQ(buffer[i], single[i]) << i;
        loudest = std::max<tINT32>(loudest, std::abs(buffer[i]));
    }
    // A tenth of a second into the attack.
    EXPECT_GT(loudest, 400);
    delete handler;
}

TEST_F(SynthTest, ReadFillsRequestsBeyondOneRender)
{
    CSoftSynthHandler* handler = new CSoftSynthHandler;
    handler->setWavetable(&m_Table);
    handler->setEnvelope(&m_Envelope);
    handler->allocateVoice(440.0f);
    // 10000 samples and half of one more.
    std::vector<tINT16> buffer(10001, 0x5555);
    // The odd byte cannot hold a sample but must still be written, as zero. The filler 0x5555 is
    // 21845, far above the 2047 a voice can reach here, so finding it would mean a sample was
    // skipped.
    EXPECT_EQ(handler->read(buffer.data(), 20001), 20001u);
    for (size_t i = 9000; i < 10000; ++i)
        ASSERT_NE(buffer[i], 0x5555) << i;
    EXPECT_EQ(reinterpret_cast<tUINT8*>(buffer.data())[20000], 0);
    delete handler;
}

TEST_F(SynthTest, VoicesAreHandedOutInOrderAndVoiceZeroWhenAllSound)
{
    CSoftSynthHandler* handler = new CSoftSynthHandler;
    handler->setWavetable(&m_Table);
    handler->setEnvelope(&m_Envelope);
    for (tUINT32 i = 0; i < 4; ++i)
    {
        SynthVoice* voice = handler->allocateVoice(100.0f + i);
        ASSERT_EQ(voice, &handler->getVoice(i));
        EXPECT_TRUE(voice->isActive());
        EXPECT_TRUE(voice->isHeld());
    }
    std::vector<tINT16> buffer(2048);
    handler->read(buffer.data(), 4096);
    // A releasing voice still counts as sounding.
    handler->releaseVoice(&handler->getVoice(1));
    const tFLOAT32 time = handler->getVoice(0).getEnvelopeTime();
    // With all four voices sounding, voice 0 is returned as it is: its current pitch is still 100
    // and its envelope does not start over.
    SynthVoice* stolen = handler->allocateVoice(999.0f);
    EXPECT_EQ(stolen, &handler->getVoice(0));
    EXPECT_EQ(stolen->getFrequency(), 100.0f);
    EXPECT_EQ(stolen->getEnvelopeTime(), time);
    handler->releaseVoice(nullptr);
    // Once its release has run out the voice is free again.
    for (tINT32 i = 0; i < 10; ++i)
        handler->read(buffer.data(), 4096);
    EXPECT_FALSE(handler->getVoice(1).isActive());
    EXPECT_EQ(handler->allocateVoice(150.0f), &handler->getVoice(1));
    EXPECT_EQ(handler->getVoice(1).getFrequency(), 150.0f);
    delete handler;
}
