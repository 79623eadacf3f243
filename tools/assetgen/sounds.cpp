// Synthesised sounds: short tones, chirps, arpeggios and noise bursts that a
// person tells apart, as 22050 Hz 16-bit mono PCM WAVE files with their
// 32-byte sample descriptors.
#include "assetgen.h"
#include "audio/riff.h"
#include "audio/sampledata.h"
#include "core/tavlib/random.h"
#include "core/tavlib/utils.h"
#include "filesystem/baseio.h"
#include "filesystem/file.h"

#include <cmath>
#include <vector>

namespace
{
const tUINT32 kRate = 22050;
// The cues belong to the effects group of the game options.
const tUINT32 kEffectsGroup = 1;
const tFLOAT64 kPi = 3.14159265358979323846;

typedef std::vector<tFLOAT32> tavSound;

tUINT32 samplesFor(tFLOAT64 seconds)
{
    return static_cast<tUINT32>(seconds * kRate);
}

// A fast attack and an exponential fall keep every part free of clicks.
tFLOAT32 envelope(tUINT32 i, tUINT32 length, tFLOAT64 decay)
{
    tFLOAT64 t = tFLOAT64(i) / kRate;
    tFLOAT64 attack = std::min(1.0, t / 0.005);
    tFLOAT64 release = std::min(1.0, tFLOAT64(length - i) / (0.01 * kRate));
    return tFLOAT32(attack * release * std::exp(-decay * t));
}

// Adds a part at a start time: the frequency glides from f0 to f1, with
// a share of its octave for a brighter colour.
void addChirp(tavSound& sound, tFLOAT64 start, tFLOAT64 seconds, tFLOAT64 f0, tFLOAT64 f1, tFLOAT32 amplitude,
              tFLOAT64 decay, tFLOAT32 octave = 0.0f)
{
    tUINT32 first = samplesFor(start), length = samplesFor(seconds);
    if (sound.size() < first + length)
        sound.resize(first + length, 0.0f);
    tFLOAT64 phase = 0.0;
    for (tUINT32 i = 0; i < length; ++i)
    {
        tFLOAT64 frequency = f0 + (f1 - f0) * i / length;
        phase += 2.0 * kPi * frequency / kRate;
        tFLOAT32 wave = tFLOAT32(std::sin(phase) + octave * std::sin(2.0 * phase));
        sound[first + i] += amplitude * envelope(i, length, decay) * wave;
    }
}

void addTone(tavSound& sound, tFLOAT64 start, tFLOAT64 seconds, tFLOAT64 frequency, tFLOAT32 amplitude,
             tFLOAT64 decay, tFLOAT32 octave = 0.0f)
{
    addChirp(sound, start, seconds, frequency, frequency, amplitude, decay, octave);
}

// White noise through a one-pole low-pass; a lower cut-off sounds duller.
void addNoise(tavSound& sound, tFLOAT64 start, tFLOAT64 seconds, tFLOAT32 amplitude, tFLOAT64 decay,
              tFLOAT32 smoothing)
{
    tUINT32 first = samplesFor(start), length = samplesFor(seconds);
    if (sound.size() < first + length)
        sound.resize(first + length, 0.0f);
    tFLOAT32 filtered = 0.0f;
    for (tUINT32 i = 0; i < length; ++i)
    {
        tFLOAT32 white = tavRandomFloat() * 2.0f - 1.0f;
        filtered += (white - filtered) * (1.0f - smoothing);
        sound[first + i] += amplitude * envelope(i, length, decay) * filtered;
    }
}

void addArpeggio(tavSound& sound, const std::vector<tFLOAT64>& notes, tFLOAT64 step, tFLOAT64 last,
                 tFLOAT32 amplitude)
{
    for (size_t n = 0; n < notes.size(); ++n)
    {
        tFLOAT64 seconds = n + 1 == notes.size() ? last : step * 1.5;
        addTone(sound, n * step, seconds, notes[n], amplitude, 3.0, 0.3f);
    }
}

struct tavNamedSound
{
    const char* name;
    tavSound (*make)();
};

tavSound menuStart() // a bright rising C major arpeggio
{
    tavSound s;
    addArpeggio(s, {523.25, 659.25, 783.99, 1046.5}, 0.09, 0.3, 0.35f);
    return s;
}

tavSound gameStart() // one quick upward sweep with a bell on top
{
    tavSound s;
    addChirp(s, 0.0, 0.45, 300.0, 1200.0, 0.5f, 1.0, 0.2f);
    addTone(s, 0.4, 0.3, 1568.0, 0.25f, 8.0);
    return s;
}

tavSound gameFailed() // a slow falling sweep over a dull rumble
{
    tavSound s;
    addChirp(s, 0.0, 0.8, 600.0, 150.0, 0.5f, 1.5, 0.5f);
    addNoise(s, 0.0, 0.5, 0.25f, 4.0, 0.95f);
    return s;
}

tavSound completion() // a two-note chime, fifth apart, ringing out
{
    tavSound s;
    addTone(s, 0.0, 0.7, 880.0, 0.35f, 4.0);
    addTone(s, 0.15, 0.7, 1318.5, 0.3f, 4.0);
    return s;
}

tavSound fanfare() // G C E G with a long held top note
{
    tavSound s;
    addArpeggio(s, {392.0, 523.25, 659.25, 783.99}, 0.16, 0.8, 0.3f);
    addTone(s, 0.48, 0.8, 523.25, 0.15f, 1.5, 0.5f);
    return s;
}

tavSound winSfx() // a sparkle: fast high arpeggio
{
    tavSound s;
    addArpeggio(s, {1318.5, 1568.0, 2093.0}, 0.06, 0.25, 0.3f);
    return s;
}

tavSound failSfx() // a buzzy low drop with a noise burst
{
    tavSound s;
    addChirp(s, 0.0, 0.45, 220.0, 110.0, 0.45f, 2.0, 0.8f);
    addNoise(s, 0.0, 0.2, 0.3f, 10.0, 0.6f);
    return s;
}

// The memory game's bells: a C major scale, each note a bell-like tone
// with a share of its octave, ringing out.
const tFLOAT64 kScale[] = {523.25, 587.33, 659.25, 698.46, 783.99, 880.0, 987.77, 1046.5};

template <tINT32 N> tavSound bellNote()
{
    tavSound s;
    addTone(s, 0.0, 0.6, kScale[N], 0.45f, 4.0, 0.25f);
    return s;
}

tavSound bumNote() // a low buzzing "bum" under the scale
{
    tavSound s;
    addChirp(s, 0.0, 0.35, 150.0, 110.0, 0.5f, 5.0, 0.9f);
    return s;
}

tavSound tuneWin() // the scale's C E G C run up, quickly
{
    tavSound s;
    addArpeggio(s, {523.25, 659.25, 783.99, 1046.5}, 0.07, 0.4, 0.3f);
    return s;
}

// A paint splash: a wet noise burst, each of the five a little brighter and
// with its own drip.
template <tINT32 N> tavSound splat()
{
    tavSound s;
    addNoise(s, 0.0, 0.3, 0.5f, 9.0, 0.75f - 0.08f * N);
    addChirp(s, 0.05, 0.1, 300.0 + 90.0 * N, 700.0 + 120.0 * N, 0.2f, 18.0);
    return s;
}

tavSound shoot() // a short hiss with a falling zap
{
    tavSound s;
    addNoise(s, 0.0, 0.15, 0.4f, 20.0, 0.2f);
    addChirp(s, 0.0, 0.15, 1500.0, 400.0, 0.3f, 10.0);
    return s;
}

tavSound kill() // a longer crunchy explosion
{
    tavSound s;
    addNoise(s, 0.0, 0.4, 0.6f, 8.0, 0.85f);
    return s;
}

tavSound hitTeeth() // a low thud
{
    tavSound s;
    addChirp(s, 0.0, 0.2, 140.0, 60.0, 0.6f, 12.0);
    return s;
}

tavSound onClick() // a tiny click
{
    tavSound s;
    addTone(s, 0.0, 0.04, 2000.0, 0.4f, 60.0);
    return s;
}

tavSound gameLoaded() // two equal beeps
{
    tavSound s;
    addTone(s, 0.0, 0.1, 988.0, 0.35f, 5.0);
    addTone(s, 0.16, 0.1, 988.0, 0.35f, 5.0);
    return s;
}

tavSound startLevel() // a short rising sweep
{
    tavSound s;
    addChirp(s, 0.0, 0.25, 500.0, 1000.0, 0.4f, 3.0);
    return s;
}

tavSound winLevel() // a rising arpeggio in A major
{
    tavSound s;
    addArpeggio(s, {440.0, 554.37, 659.25, 880.0}, 0.08, 0.35, 0.3f);
    return s;
}

tavSound failGame() // three falling steps
{
    tavSound s;
    addArpeggio(s, {392.0, 349.23, 261.63}, 0.2, 0.5, 0.35f);
    return s;
}

tavSound pickUp() // a springy rise
{
    tavSound s;
    addChirp(s, 0.0, 0.16, 380.0, 900.0, 0.45f, 8.0, 0.3f);
    return s;
}

tavSound drop() // a soft bump on the grass
{
    tavSound s;
    addChirp(s, 0.0, 0.18, 200.0, 90.0, 0.6f, 14.0);
    addNoise(s, 0.0, 0.08, 0.15f, 30.0, 0.9f);
    return s;
}

tavSound splash() // a wet burst that settles into bubbles
{
    tavSound s;
    addNoise(s, 0.0, 0.5, 0.5f, 6.0, 0.55f);
    for (tINT32 bubble = 0; bubble < 4; ++bubble)
        addChirp(s, 0.12 + 0.08 * bubble, 0.06, 500.0 + 120.0 * bubble, 900.0 + 150.0 * bubble, 0.18f, 20.0);
    return s;
}

tavSound good() // two bright notes up
{
    tavSound s;
    addTone(s, 0.0, 0.18, 659.25, 0.35f, 6.0, 0.3f);
    addTone(s, 0.1, 0.3, 987.77, 0.35f, 5.0, 0.3f);
    return s;
}

tavSound superGood() // a quick major run with a bell on top
{
    tavSound s;
    addArpeggio(s, {523.25, 659.25, 783.99, 1046.5, 1318.5}, 0.07, 0.45, 0.3f);
    addTone(s, 0.35, 0.5, 2093.0, 0.15f, 5.0);
    return s;
}

tavSound superBad() // a sagging low honk
{
    tavSound s;
    addChirp(s, 0.0, 0.5, 300.0, 140.0, 0.45f, 2.5, 0.7f);
    return s;
}

const tavNamedSound kCues[] = {
    {"menustart", menuStart}, {"gamestart", gameStart}, {"gamefailed", gameFailed},
    {"completion", completion}, {"fanfare", fanfare},
};

const tavNamedSound kMicroGame[] = {{"winsfx", winSfx}, {"failsfx", failSfx}};

const tavNamedSound kAnimalSorting[] = {{"pickup", pickUp}, {"drop", drop},       {"splash", splash},
                                         {"good", good},     {"supergood", superGood}, {"superbad", superBad}};

const tavNamedSound kShooter[] = {
    {"failgame", failGame}, {"gameloaded", gameLoaded}, {"hitteeth", hitTeeth}, {"kill", kill},
    {"onclick", onClick},   {"shoot", shoot},           {"startlevel", startLevel}, {"winlevel", winLevel},
};

const tavNamedSound kMemoryGame[] = {
    {"note0", bellNote<0>}, {"note1", bellNote<1>}, {"note2", bellNote<2>}, {"note3", bellNote<3>},
    {"note4", bellNote<4>}, {"note5", bellNote<5>}, {"note6", bellNote<6>}, {"note7", bellNote<7>},
    {"bumnote", bumNote},   {"win", tuneWin},
};

const tavNamedSound kColouring[] = {
    {"splat0", splat<0>}, {"splat1", splat<1>}, {"splat2", splat<2>}, {"splat3", splat<3>}, {"splat4", splat<4>},
};

std::vector<tINT16> toPcm(const tavSound& sound)
{
    std::vector<tINT16> pcm(sound.size());
    for (size_t i = 0; i < sound.size(); ++i)
        pcm[i] = static_cast<tINT16>(std::lround(tavClamp(sound[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

// Two 16-bit fields in file order, as one little-endian word.
tUINT32 pair16(tUINT32 first, tUINT32 second)
{
    return first | (second << 16);
}

bool writeWave(const std::string& path, const tavSound& sound)
{
    std::vector<tINT16> pcm = toPcm(sound);
    tUINT32 dataBytes = static_cast<tUINT32>(pcm.size() * 2);
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    const tUINT32 header[] = {eRiffChunkRiff, 36 + dataBytes, eRiffChunkWave, eRiffChunkFmt, 16,
                              pair16(eWaveFormatPCM, 1), kRate, kRate * 2, pair16(2, 16), eRiffChunkData,
                              dataBytes};
    for (const tUINT32& word : header)
        tavFileWriteUInt32(file, word);
    bool whole = file.write(pcm.data(), dataBytes) == dataBytes;
    return file.close() && whole;
}

bool writeDescriptor(const std::string& path)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    tavSampleDescriptor descriptor;
    descriptor.m_uNormalizationGroup = kEffectsGroup;
    tavSerializeSampleDescriptor(file, descriptor);
    return file.close();
}

template <size_t N> bool writeSamples(const std::string& folder, const tavNamedSound (&sounds)[N])
{
    bool ok = true;
    for (const tavNamedSound& sound : sounds)
    {
        std::string name = folder + "/" + sound.name;
        ok = writeDescriptor(name + ".dat") && writeWave(name + ".dat.wav", sound.make()) && ok;
    }
    return ok;
}
} // namespace

bool assetgenWriteChirpSample(const std::string& name, tFLOAT64 seconds, tFLOAT64 f0, tFLOAT64 f1, tFLOAT64 decay)
{
    tavSound sound;
    addChirp(sound, 0.0, seconds, f0, f1, 0.5f, decay, 0.3f);
    return writeDescriptor(name + ".dat") && writeWave(name + ".dat.wav", sound);
}

bool assetgenWriteMicroGameSounds(const std::string& gameFolder)
{
    return writeSamples(gameFolder, kMicroGame);
}

bool assetgenWriteAnimalSortingSounds(const std::string& gameFolder)
{
    return writeSamples(gameFolder, kAnimalSorting);
}

bool assetgenWriteSounds(const std::string& root)
{
    // The same noise on every run.
    tavRandomSeed(362436069, 521288629, 123456789, 380116160);
    return writeSamples(root + "/sfx", kShooter);
}

bool assetgenWriteWorldCues(const std::string& root, tINT32 world)
{
    return writeSamples(root + "/audio" + std::to_string(world), kCues);
}

bool assetgenWriteMemoryGameSounds(const std::string& gameFolder)
{
    return writeSamples(gameFolder, kMemoryGame);
}

bool assetgenWriteColouringSounds(const std::string& gameFolder)
{
    // The same splashes on every run.
    tavRandomSeed(362436069, 521288629, 123456789, 380116160);
    return writeSamples(gameFolder, kColouring);
}
