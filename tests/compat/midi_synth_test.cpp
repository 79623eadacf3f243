/*
 * Plays notes through the midiOut calls into the software synth, has it write a WAV file, and
 * measures that file for pitch, timbre, loudness and length. The fixture's hand-moved clock
 * decides how much sound is written, so sample counts follow from the clock at the close and not
 * from real time. The tests set TAV_MIDI_SYNTH_WAV before opening a device and read the file only
 * after the last handle has closed. The samples are then cut into spans, and a direct Fourier sum
 * for each wanted frequency gives the values compared.
 */
#include "midifixture.h"

#include "audio/riff.h"

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The synth's WAV as mono samples.
struct RenderedSound
{
    std::vector<double> samples;
    double rate = 0.0;

    // Both ends are clamped to the sample count, so a short recording gives a shorter or empty
    // vector and no iterator past the end. At 44100 Hz, span(0.1, 0.6) is samples 4410 up to but
    // not including 26460.
    std::vector<double> span(double from, double to) const
    {
        size_t first = std::min(samples.size(), static_cast<size_t>(from * rate));
        size_t last = std::min(samples.size(), static_cast<size_t>(to * rate));
        return std::vector<double>(samples.begin() + first, samples.begin() + last);
    }
};

double peak(const std::vector<double>& samples)
{
    double loudest = 0.0;
    for (double sample : samples)
        loudest = std::max(loudest, std::fabs(sample));
    return loudest;
}

// Magnitude of one frequency in Hann-windowed samples.
double magnitude(const std::vector<double>& samples, double rate, double frequency)
{
    double re = 0.0;
    double im = 0.0;
    const double step = 2.0 * kPi * frequency / rate;
    const size_t count = samples.size();
    for (size_t i = 0; i < count; ++i)
    {
        // The window falls to zero at both ends, so cutting a note in mid-wave spreads little into
        // other frequencies. The division needs at least two samples.
        double window = 0.5 - 0.5 * std::cos(2.0 * kPi * i / (count - 1));
        re += samples[i] * window * std::cos(step * i);
        im -= samples[i] * window * std::sin(step * i);
    }
    // The sum is not scaled by the sample count, so only magnitudes of spans of equal length
    // compare.
    return std::sqrt(re * re + im * im);
}

// The lowest clear peak of the spectrum between 50 Hz and 2 kHz.
double fundamental(const std::vector<double>& samples, double rate)
{
    std::vector<double> spectrum;
    for (double f = 50.0; f <= 2000.0; f += 2.0)
        spectrum.push_back(magnitude(samples, rate, f));
    double strongest = *std::max_element(spectrum.begin(), spectrum.end());
    // Takes the first peak and not the strongest, as a harmonic may be louder than the
    // fundamental; the 30 percent limit passes over small ripples. The scan keeps off both end
    // bins because it looks at each neighbour. 440 Hz is bin 195: 50 + 2 * 195.
    size_t bin = 1;
    while (bin + 1 < spectrum.size() &&
           !(spectrum[bin] >= 0.3 * strongest && spectrum[bin] >= spectrum[bin - 1] && spectrum[bin] >= spectrum[bin + 1]))
        ++bin;
    double best = 50.0 + 2.0 * bin;
    double bestMagnitude = 0.0;
    // Refines in steps of 0.1 Hz from 2 Hz below the coarse peak. The upper limit moves with best,
    // so the search ends 2 Hz past the strongest frequency found so far.
    for (double f = best - 2.0; f <= best + 2.0; f += 0.1)
    {
        double m = magnitude(samples, rate, f);
        if (m > bestMagnitude)
        {
            bestMagnitude = m;
            best = f;
        }
    }
    return best;
}

// The shares of the first eight harmonics of A4 in their sum.
std::vector<double> harmonicShares(const std::vector<double>& samples, double rate)
{
    std::vector<double> shares;
    double total = 0.0;
    for (int k = 1; k <= 8; ++k)
    {
        shares.push_back(magnitude(samples, rate, 440.0 * k));
        total += shares.back();
    }
    // Dividing by the sum takes the loudness out and leaves the timbre. The samples must hold some
    // sound, or the sum is zero.
    for (double& share : shares)
        share /= total;
    return shares;
}

double distance(const std::vector<double>& a, const std::vector<double>& b)
{
    // Zero for equal shares and at most 2 for two sets that each add up to one; b must be at least
    // as long as a.
    double sum = 0.0;
    for (size_t k = 0; k < a.size(); ++k)
        sum += std::fabs(a[k] - b[k]);
    return sum;
}

class MidiSynthTest : public MidiStandInTest
{
protected:
    // Plays A4 for one second with the program, through the mapper, and
    // closes the synth 1.5 seconds after the note off.
    RenderedSound playA4(int program)
    {
        setenv("TAV_MIDI_SYNTH_WAV", path("synth.wav").c_str(), 1);
        // Back to zero, as a test may call this again after an earlier run left the clock at 2.5.
        clock().store(0.0);
        HMIDIOUT handle = nullptr;
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value; hence
        // the check of the handle below.
        EXPECT_EQ(MMSYSERR_NOERROR, midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL));
        if (!handle)
            return RenderedSound();
        // The status is the low byte and the data follow above it: program 24 gives 0x18C0. In the
        // next message 0x90 is note on, 0x45 is key 69 (A4) and 0x64 the velocity.
        EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(handle, 0xC0 | (program << 8)));
        EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(handle, 0x644590));
        clock().store(1.0);
        EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(handle, 0x004580));
        clock().store(2.5);
        EXPECT_EQ(MMSYSERR_NOERROR, midiOutClose(handle));
        return readWave();
    }

    RenderedSound readWave() const
    {
        RenderedSound sound;
        std::string bytes = readFile("synth.wav");
        tavRiffChunkList* chunks = tavParseRiffChunks(reinterpret_cast<const tUINT8*>(bytes.data()),
                                                      static_cast<tUINT32>(bytes.size()), 1, 1);
        // An unreadable file or another format leaves the rate at 0 and the samples empty, which
        // the callers' checks then report.
        if (!chunks)
            return sound;
        tavWaveFormat format;
        tavRiffChunk* fmt = findRiffChunk(chunks, eRiffChunkFmt);
        tavRiffChunk* data = findRiffChunk(chunks, eRiffChunkData);
        if (fmt && data && tavReadWaveFormat(*fmt, format) && format.m_uBitsPerSample == 16 && format.m_uChannels == 2)
        {
            sound.rate = format.m_uSamplesPerSec;
            const tINT16* pcm = reinterpret_cast<const tINT16*>(data->m_pData);
            // Averages left and right and scales to -1..1 in one division: 16384 on both sides
            // gives 0.5. The i + 1 bound drops half a frame at the end.
            for (tUINT32 i = 0; i + 1 < data->m_uSize / 2; i += 2)
                sound.samples.push_back((pcm[i] + pcm[i + 1]) / 65536.0);
        }
        freeRiffChunks(chunks);
        return sound;
    }
};
} // namespace

TEST_F(MidiSynthTest, MapperPlaysA4At440HertzAndIsQuietASecondAfterTheNoteOff)
{
    RenderedSound sound = playA4(0);
    ASSERT_EQ(44100.0, sound.rate);
    EXPECT_EQ(static_cast<size_t>(2.5 * 44100), sound.samples.size());
    // Starts after the attack and ends before the note off at 1.0.
    std::vector<double> note = sound.span(0.1, 0.6);
    ASSERT_GT(peak(note), 0.005);
    // The tolerance is one percent, well within a semitone.
    EXPECT_NEAR(440.0, fundamental(note, sound.rate), 4.4);
    // 40 dB below the note.
    EXPECT_LT(peak(sound.span(2.0, 2.5)), peak(note) / 100.0);
}

TEST_F(MidiSynthTest, ProgramsZeroAndTwentyFourSoundDifferent)
{
    std::vector<double> piano = harmonicShares(playA4(0).span(0.1, 0.6), 44100.0);
    std::vector<double> pianoAgain = harmonicShares(playA4(0).span(0.1, 0.6), 44100.0);
    std::vector<double> guitar = harmonicShares(playA4(24).span(0.1, 0.6), 44100.0);
    // The same program gives the same harmonics; another program others.
    EXPECT_LT(distance(piano, pianoAgain), 0.01);
    EXPECT_GT(distance(piano, guitar), 0.1);
}

TEST_F(MidiSynthTest, MapperAndDeviceZeroShareOneSynth)
{
    setenv("TAV_MIDI_SYNTH_WAV", path("synth.wav").c_str(), 1);
    HMIDIOUT mapper = nullptr;
    HMIDIOUT first = nullptr;
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutOpen(&mapper, MIDI_MAPPER, 0, 0, CALLBACK_NULL));
    ASSERT_EQ(MMSYSERR_NOERROR, midiOutOpen(&first, 0, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(mapper, 0xC0 | (24 << 8)));
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutShortMsg(first, 0x7F4590));
    clock().store(0.5);
    // The synth lives on, still sounding, until its last handle closes.
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutClose(first));
    clock().store(1.0);
    EXPECT_EQ(MMSYSERR_NOERROR, midiOutClose(mapper));
    RenderedSound sound = readWave();
    EXPECT_EQ(static_cast<size_t>(44100), sound.samples.size());
    // The first handle closed at 0.5, so sound here shows that the close did not end the synth.
    EXPECT_GT(peak(sound.span(0.8, 1.0)), 0.002);
    EXPECT_NEAR(440.0, fundamental(sound.span(0.1, 0.6), sound.rate), 4.4);
}

TEST_F(MidiSynthTest, TheProgramsEndClosesASynthLeftOpen)
{
    // A fresh process, as FluidSynth's OpenMP threads do not survive a fork;
    // it writes into this process's folder, which it is told through its
    // environment.
    const char* inherited = getenv("TAV_TEST_PARENT_WAV");
    // The threadsafe style runs this test again from its start in the child, whose SetUp makes
    // another folder; the inherited path makes both processes use the parent's file.
    const std::string wave = inherited ? inherited : path("synth.wav");
    setenv("TAV_TEST_PARENT_WAV", wave.c_str(), 1);
    setenv("TAV_MIDI_SYNTH_WAV", wave.c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child leaves with the handle open and without TearDown, so it removes its own folder
    // first. The parent then finds the WAV complete up to 0.75 seconds, 33075 samples.
    EXPECT_EXIT(
        {
            std::filesystem::remove_all(m_Folder);
            HMIDIOUT handle = nullptr;
            midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL);
            midiOutShortMsg(handle, 0x644590);
            clock().store(0.75);
            exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // clearVariables does not know this name, and a later run in this process would take the old
    // path for an inherited one.
    unsetenv("TAV_TEST_PARENT_WAV");
    RenderedSound sound = readWave();
    EXPECT_EQ(static_cast<size_t>(0.75 * 44100), sound.samples.size());
    EXPECT_NEAR(440.0, fundamental(sound.span(0.1, 0.6), sound.rate), 4.4);
}

TEST_F(MidiSynthTest, WithoutASoundFontTheSynthDoesNotOpen)
{
    setenv("TAV_MIDI_SYNTH_WAV", path("synth.wav").c_str(), 1);
    setenv("TAV_MIDI_SOUNDFONT", path("none.sf2").c_str(), 1);
    HMIDIOUT handle = nullptr;
    EXPECT_EQ(MMSYSERR_ERROR, midiOutOpen(&handle, MIDI_MAPPER, 0, 0, CALLBACK_NULL));
    EXPECT_EQ(nullptr, handle);
}
