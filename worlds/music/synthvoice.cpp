/*
 * Turns a waveform kind and its harmonic strengths into one table cycle and plays that cycle
 * through four voices as signed 16-bit sound. synthBuildWavetable samples synthSampleAt over a
 * cycle, the voices point at the table without copying it, and a stream read renders the voices
 * into scratch buffers before mixing them. A voice needs a wavetable and an envelope to be heard;
 * it sounds from noteOn, fades after noteOff and frees itself inside render once the fade is over.
 * Envelope and glide clocks count rendered samples, so they stand still while nothing reads the
 * stream.
 */
#include "worlds/music/synthvoice.h"

#include "core/tavlib/mathutils.h"

#include <cmath>

namespace
{
// Notes 60 to 71.
const tFLOAT32 kMiddleOctave[12] = {261.63f, 277.18f, 293.66f, 311.13f, 329.63f, 349.23f,
                                    369.99f, 392.0f,  415.3f,  440.0f,  466.16f, 493.88f};
const tFLOAT32 kSampleStep = 1.0f / kSynthSampleRate;
const tINT32 kSineTableSize = 1024;
const char* const kWaveformNames[] = {"Custom", "Square", "Sine", "Sawtooth", "Pulse", "Triangle"};

// t counts cycles of the first harmonic, and p is the place within this harmonic's own cycle:
// harmonic 3 at t = 0.5 is 1.5 cycles in, so p = 0.5. t must not be negative, or trunc leaves p
// negative. A kind without a case gives 0.
tFLOAT32 harmonicValue(tINT32 kind, tUINT32 harmonic, tFLOAT32 t, tFLOAT32 amplitude)
{
    const tFLOAT32 cycles = harmonic * t;
    const tFLOAT32 p = cycles - std::trunc(cycles);
    switch (kind)
    {
    case eSynthSquare:
        return amplitude * (p < 0.5f ? 1.0f : -1.0f);
    case eSynthSine:
        // Whole cycles stay in the index: harmonic 2 at t = 0.75 asks for entry 1536, so
        // tavSineTableEntry has to take indices beyond kSineTableSize.
        return amplitude * tavSineTableEntry(static_cast<tINT32>(kSineTableSize * cycles));
    // For these the amplitude only switches the harmonic on.
    case eSynthSawtooth:
        return 2.0f * p - 1.0f;
    case eSynthPulse:
        return p < 0.2f ? 1.0f : -1.0f;
    case eSynthTriangle:
        return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
    default:
        return 0.0f;
    }
}
} // namespace

SoftSynthSettings tavSoftSynthSettings = {1, synthNoteToFrequency(48), synthNoteToFrequency(60), 2.2f, 1};

tFLOAT32 synthNoteToFrequency(tINT32 note)
{
    if (note > 127 || note < 0)
        return 0.0f;
    // The table is octave 5 of the note numbers, hence the minus 5 below: note 48 has index 0 and
    // octave -1, so 261.63 is halved once to about 130.8.
    tFLOAT32 frequency = kMiddleOctave[note % 12];
    for (tINT32 octave = note / 12 - 5; octave > 0; --octave)
        frequency *= 2.0f;
    for (tINT32 octave = note / 12 - 5; octave < 0; ++octave)
        frequency *= 0.5f;
    return frequency;
}

tINT32 synthFrequencyToNote(tFLOAT32 frequency)
{
    tINT32 best = 0;
    tFLOAT32 bestDistance = 20000.0f;
    for (tINT32 note = 0; note <= 126; ++note)
    {
        // The distance is in hertz, not semitones: 450 Hz is 10 from note 69 and about 16 from
        // note 70, so 69 wins.
        const tFLOAT32 distance = tavAbs(synthNoteToFrequency(note) - frequency);
        if (distance < bestDistance)
        {
            bestDistance = distance;
            best = note;
        }
    }
    return best;
}

// The single initialiser sets harmonic 1 and the language zeroes the other 31, so a new instrument
// is a plain square wave.
SynthInstrument::SynthInstrument() : kind(eSynthSquare), amplitudes{1.0f}
{
}

const char* synthWaveformName(tINT32 kind)
{
    if (kind < eSynthCustom || kind > eSynthTriangle)
        return "";
    return kWaveformNames[kind];
}

tFLOAT32 synthSampleAt(const SynthInstrument& instrument, tFLOAT32 t)
{
    tFLOAT32 sum = 0.0f;
    bool any = false;
    for (tUINT32 h = 1; h <= kSynthHarmonics; ++h)
    {
        const tFLOAT32 amplitude = instrument.amplitudes[h - 1];
        // Sawtooth, pulse and triangle ignore the amplitude's size, so without this skip a
        // harmonic set to zero would sound in full.
        if (amplitude == 0.0f)
            continue;
        any = true;
        sum += harmonicValue(instrument.kind, h, t, amplitude);
    }
    // One square harmonic at amplitude 1 reaches only 1/8 = 0.125; the clamp matters once the
    // harmonics add up to more than 8.
    return any ? tavClamp(sum / 8.0f, -1.0f, 1.0f) : 0.0f;
}

void synthBuildWavetable(SynthWavetable& wavetable, const SynthInstrument& instrument)
{
    wavetable.length = kSynthWavetableLength;
    for (tUINT32 i = 0; i < kSynthWavetableLength; ++i)
    {
        const tFLOAT32 t = static_cast<tFLOAT32>(i) / kSynthWavetableLength;
        // Values from -1 to 1 land on 1 to 32767: 0.125 gives 2047.875 + 16384, stored as 18431.
        wavetable.samples[i] = static_cast<tUINT16>(synthSampleAt(instrument, t) * 16383.0 + kSynthWavetableMidpoint);
    }
}

// With the default stages the level rises to 1.0 in 0.4 s, is 1.0 - 0.25 * 0.5 = 0.875 at 0.6 s
// and stays at 0.5 from 1.2 s on. A stage of zero duration is passed over before its division.
tFLOAT32 SynthEnvelope::levelAt(tFLOAT32 t, tFLOAT32 scale) const
{
    const SynthEnvelopeStage& attack = stages[0];
    if (t < attack.duration)
        return attack.level * (t / attack.duration) * scale;
    // Decay, then the approach to the sustain level.
    tFLOAT32 stageStart = attack.duration;
    for (tINT32 stage = 1; stage <= 2; ++stage)
    {
        const SynthEnvelopeStage& from = stages[stage - 1];
        const SynthEnvelopeStage& to = stages[stage];
        if (t < stageStart + to.duration)
            return (from.level + (to.level - from.level) * ((t - stageStart) / to.duration)) * scale;
        stageStart += to.duration;
    }
    return stages[2].level * scale;
}

// Falls in a straight line: from 0.5 with a 0.4 s release, 0.1 s in gives 0.5 * 0.75 = 0.375. The
// release stage's own level is not read.
tFLOAT32 SynthEnvelope::releaseLevelAt(tFLOAT32 t, tFLOAT32 start, tFLOAT32 scale) const
{
    const SynthEnvelopeStage& release = stages[3];
    if (t < release.duration)
        return start * (1.0f - t / release.duration) * scale;
    return 0.0f;
}

SynthVoice::SynthVoice()
    : m_pWavetable(nullptr),
      m_pEnvelope(nullptr),
      m_uPosition(0),
      // A voice sounds at full volume until it is told otherwise.
      m_fVolume(1.0f),
      m_fFrequency(440.0f),
      m_fTargetFrequency(440.0f),
      m_fGlideProgress(0.0f),
      m_fGlideStartFrequency(440.0f),
      m_bHeld(0),
      m_bReleasing(0),
      m_fEnvelopeTime(0.0f),
      m_bActive(0),
      m_fReleaseStartLevel(0.0f)
{
}

void SynthVoice::setFrequency(tFLOAT32 frequency)
{
    if (tavSoftSynthSettings.glide && m_bActive)
    {
        // The pad asks for its pitch every frame: the same target goes on
        // gliding rather than starting over from where it is.
        if (frequency == m_fTargetFrequency)
            return;
        m_fTargetFrequency = frequency;
        m_fGlideStartFrequency = m_fFrequency;
        m_fGlideProgress = 0.0f;
        return;
    }
    m_fFrequency = m_fTargetFrequency = m_fGlideStartFrequency = frequency;
}

void SynthVoice::noteOn()
{
    m_fEnvelopeTime = 0.0f;
    m_bHeld = 1;
    m_bActive = 1;
    // Starting at the top of the cycle makes each note begin at the same phase.
    m_uPosition = 0;
}

void SynthVoice::noteOff()
{
    m_bHeld = 0;
    m_bReleasing = 1;
    // The level must be taken before the clock is reset below, so that a note let go during its
    // attack fades from where it was and not from the sustain level.
    m_fReleaseStartLevel = m_pEnvelope ? m_pEnvelope->levelAt(m_fEnvelopeTime, 1.0f) : 0.0f;
    m_fEnvelopeTime = 0.0f;
}

// Held is tested before releasing, so a leftover release flag cannot affect a new note. The
// envelope is used unchecked here; render calls this only when it is set.
tINT32 SynthVoice::envelopedSample(tINT32 sample)
{
    if (m_bHeld)
        return static_cast<tINT32>(m_pEnvelope->levelAt(m_fEnvelopeTime, static_cast<tFLOAT32>(sample)));
    if (!m_bReleasing)
        return sample;
    const tINT32 released = static_cast<tINT32>(
        m_pEnvelope->releaseLevelAt(m_fEnvelopeTime, m_fReleaseStartLevel, static_cast<tFLOAT32>(sample)));
    // The samples swing around zero, so a zero sample does not mean silence:
    // the voice ends when the release level itself has run out.
    if (m_pEnvelope->releaseLevelAt(m_fEnvelopeTime, m_fReleaseStartLevel, 1.0f) <= 0.0f)
    {
        m_bReleasing = 0;
        m_bActive = 0;
    }
    return released;
}

// Moves in a straight line from the start pitch: 220 to 440 Hz at progress 0.5 is 330. At a rate
// of 2.2 per second a full glide takes about 0.45 s. The snap makes the pitch equal the target
// exactly.
void SynthVoice::advanceGlide()
{
    m_fFrequency = m_fGlideStartFrequency + (m_fTargetFrequency - m_fGlideStartFrequency) * m_fGlideProgress;
    if (m_fGlideProgress >= 1.0f || tavAbs(m_fFrequency - m_fTargetFrequency) <= 0.01f)
        m_fFrequency = m_fTargetFrequency;
    else
        m_fGlideProgress += tavSoftSynthSettings.glideRate * kSampleStep;
}

void SynthVoice::render(tINT16* buffer, tUINT32 n)
{
    // Samples per cycle, about 100.2 at 440 Hz. It is fixed for the whole call, so a glide
    // advanced in the loop is heard from the next call on.
    const tFLOAT32 step = kSynthSampleRate / m_fFrequency;
    const bool playable = m_pWavetable && m_pEnvelope;
    // A pitch raised since the last call may leave the counter beyond the
    // new cycle: it goes on from the same point of the cycle's length.
    if (m_uPosition >= step)
        m_uPosition = static_cast<tUINT32>(std::fmod(static_cast<tFLOAT32>(m_uPosition), step));
    for (tUINT32 i = 0; i < n; ++i)
    {
        if (!m_bActive || !playable)
            buffer[i] = 0;
        else
        {
            // Rounding may reach the end of the table.
            const tUINT32 index = tavMin(static_cast<tUINT32>(m_pWavetable->length * m_uPosition / step),
                                         m_pWavetable->length - 1);
            // Back to a signed value around zero, so that volume and envelope scale the swing and
            // not the offset.
            const tINT32 centred = m_pWavetable->samples[index] - kSynthWavetableMidpoint;
            const tINT32 sample = envelopedSample(static_cast<tINT32>(centred * m_fVolume));
            m_uPosition += 1;
            if (m_uPosition >= step)
                m_uPosition = static_cast<tUINT32>(m_uPosition - step);
            buffer[i] = static_cast<tINT16>(sample);
        }
        if (tavSoftSynthSettings.glide && m_bActive)
            advanceGlide();
        m_fEnvelopeTime += kSampleStep;
    }
}

tINT32 CSoftSynthHandler::getFormat(tavAudioFormat& format)
{
    format.m_uChannels = 1;
    format.m_uFrequency = kSynthSampleRate;
    format.m_uBitsPerSample = 16;
    return 1;
}

// n must not exceed kMaxSamplesPerRender, the length of each scratch row; read sees to that.
void CSoftSynthHandler::mix(tINT16* out, tUINT32 n)
{
    for (tUINT32 v = 0; v < kVoices; ++v)
        m_Voices[v].render(m_Scratch[v], n);
    for (tUINT32 i = 0; i < n; ++i)
    {
        tINT32 sum = 0;
        for (tUINT32 v = 0; v < kVoices; ++v)
            sum += m_Scratch[v][i];
        // The shift divides by four, one share per voice, so four full voices still fit 16 bits.
        // It has to change together with kVoices.
        out[i] = static_cast<tINT16>(sum >> 2);
    }
}

tUINT32 CSoftSynthHandler::read(void* pBuffer, tUINT32 bytes)
{
    tINT16* out = static_cast<tINT16*>(pBuffer);
    // Longer requests are filled in renders of the scratch buffers' size.
    for (tUINT32 left = bytes / 2; left > 0;)
    {
        // 40000 bytes are 20000 samples, rendered as 8192, 8192 and 3616.
        const tUINT32 n = tavMin(left, kMaxSamplesPerRender);
        mix(out, n);
        out += n;
        left -= n;
    }
    // Half a sample at the end is silence.
    if (bytes % 2)
        static_cast<tUINT8*>(pBuffer)[bytes - 1] = 0;
    return bytes;
}

SynthVoice* CSoftSynthHandler::allocateVoice(tFLOAT32 frequency)
{
    for (SynthVoice& voice : m_Voices)
    {
        if (!voice.isActive())
        {
            // Set before noteOn while the voice is still inactive, so the pitch jumps there
            // instead of gliding from the voice's last note.
            voice.setFrequency(frequency);
            voice.noteOn();
            return &voice;
        }
    }
    return &m_Voices[0];
}

void CSoftSynthHandler::releaseVoice(SynthVoice* voice)
{
    if (voice)
        voice->noteOff();
}

// The voices keep the pointer, so the table must outlive their use of it, and a table rebuilt in
// place is heard without another call.
void CSoftSynthHandler::setWavetable(const SynthWavetable* wavetable)
{
    for (SynthVoice& voice : m_Voices)
        voice.setWavetable(wavetable);
}

void CSoftSynthHandler::setEnvelope(const SynthEnvelope* envelope)
{
    for (SynthVoice& voice : m_Voices)
        voice.setEnvelope(envelope);
}
