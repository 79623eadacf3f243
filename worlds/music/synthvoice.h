// The sound of the software synthesizer: one cycle of a waveform built from a
// kind and the strengths of its harmonics, an envelope, and four voices that
// play the cycle at their pitch. The stream handler mixes the voices into the
// audio engine's stream; the audio thread reads it under the engine lock.
#pragma once

#include "audio/datasource.h"
#include "core/tavlib/types.h"

// The program-wide settings of the synthesizer, fixed before start-up.
struct SoftSynthSettings
{
    tINT32 snapToNotes;
    tFLOAT32 lowestFrequency;
    tFLOAT32 highestFrequency;
    // Glide progress per second.
    tFLOAT32 glideRate;
    tINT32 glide;
};
extern SoftSynthSettings tavSoftSynthSettings;

// The equal-tempered frequency of a MIDI note (0.0 above 127), and the note
// nearest a frequency (the lower one on a tie).
tFLOAT32 synthNoteToFrequency(tINT32 note);
tINT32 synthFrequencyToNote(tFLOAT32 frequency);

enum
{
    eSynthCustom = 0,
    eSynthSquare = 1,
    eSynthSine = 2,
    eSynthSawtooth = 3,
    eSynthPulse = 4,
    eSynthTriangle = 5
};
const tUINT32 kSynthHarmonics = 32;
const tUINT32 kSynthSampleRate = 44100;

// The harmonic table: a waveform kind and the amplitudes of harmonics 1 to 32.
struct SynthInstrument
{
    SynthInstrument();

    tINT32 kind;
    tFLOAT32 amplitudes[kSynthHarmonics];
};

// "Square" .. "Triangle", "Custom" for 0; empty for any other kind.
const char* synthWaveformName(tINT32 kind);
// The waveform at t cycles, -1.0..1.0.
tFLOAT32 synthSampleAt(const SynthInstrument& instrument, tFLOAT32 t);

// One cycle, offset-binary around kSynthWavetableMidpoint.
const tUINT32 kSynthWavetableLength = 200;
const tINT32 kSynthWavetableMidpoint = 16384;
struct SynthWavetable
{
    tUINT16 samples[kSynthWavetableLength] = {};
    tUINT32 length = kSynthWavetableLength;
};
void synthBuildWavetable(SynthWavetable& wavetable, const SynthInstrument& instrument);

struct SynthEnvelopeStage
{
    tFLOAT32 level;
    tFLOAT32 duration;
    tFLOAT32 unused;
};

// Attack, decay, sustain approach and release.
struct SynthEnvelope
{
    // The level t seconds after note on, times the scale.
    tFLOAT32 levelAt(tFLOAT32 t, tFLOAT32 scale) const;
    // The level t seconds after note off, falling from start, times the scale.
    tFLOAT32 releaseLevelAt(tFLOAT32 t, tFLOAT32 start, tFLOAT32 scale) const;

    SynthEnvelopeStage stages[4] = {{1.0f, 0.4f, 0.0f}, {0.75f, 0.4f, 0.0f}, {0.5f, 0.4f, 0.0f}, {0.0f, 0.4f, 0.0f}};
};

class SynthVoice
{
public:
    SynthVoice();

    void setWavetable(const SynthWavetable* wavetable) { m_pWavetable = wavetable; }
    void setEnvelope(const SynthEnvelope* envelope) { m_pEnvelope = envelope; }
    // Glides there from the current pitch when glide is on and the voice
    // sounds; the same target again leaves the glide running.
    void setFrequency(tFLOAT32 frequency);
    void noteOn();
    void noteOff();
    void setVolume(tFLOAT32 volume) { m_fVolume = volume; }
    // n signed samples at 44100 Hz; an inactive voice writes silence.
    void render(tINT16* buffer, tUINT32 n);

    tINT32 isActive() const { return m_bActive; }
    tINT32 isHeld() const { return m_bHeld; }
    tINT32 isReleasing() const { return m_bReleasing; }
    tFLOAT32 getVolume() const { return m_fVolume; }
    tFLOAT32 getFrequency() const { return m_fFrequency; }
    tFLOAT32 getTargetFrequency() const { return m_fTargetFrequency; }
    tFLOAT32 getGlideProgress() const { return m_fGlideProgress; }
    tFLOAT32 getEnvelopeTime() const { return m_fEnvelopeTime; }

private:
    tINT32 envelopedSample(tINT32 sample);
    void advanceGlide();

    const SynthWavetable* m_pWavetable;
    const SynthEnvelope* m_pEnvelope;
    // The sample counter within the cycle.
    tUINT32 m_uPosition;
    tFLOAT32 m_fVolume;
    tFLOAT32 m_fFrequency;
    tFLOAT32 m_fTargetFrequency;
    tFLOAT32 m_fGlideProgress;
    tFLOAT32 m_fGlideStartFrequency;
    tINT32 m_bHeld;
    tINT32 m_bReleasing;
    tFLOAT32 m_fEnvelopeTime;
    tINT32 m_bActive;
    tFLOAT32 m_fReleaseStartLevel;
};

class CSoftSynthHandler : public CTAVAudioStreamHandler
{
public:
    static constexpr tUINT32 kVoices = 4;
    static constexpr tUINT32 kMaxSamplesPerRender = 8192;

    // 1 channel, 44100 Hz, 16 bits.
    tINT32 getFormat(tavAudioFormat& format) override;
    tINT32 start() override { return 0; }
    // The four voices mixed, every byte asked for.
    tUINT32 read(void* pBuffer, tUINT32 bytes) override;

    // The first free voice, started at the frequency; voice 0 unchanged
    // when all four sound.
    SynthVoice* allocateVoice(tFLOAT32 frequency);
    // Releases the voice; nothing for null.
    void releaseVoice(SynthVoice* voice);
    void setWavetable(const SynthWavetable* wavetable);
    void setEnvelope(const SynthEnvelope* envelope);

    SynthVoice& getVoice(tUINT32 index) { return m_Voices[index]; }

private:
    void mix(tINT16* out, tUINT32 n);

    SynthVoice m_Voices[kVoices];
    tINT16 m_Scratch[kVoices][kMaxSamplesPerRender];
};
