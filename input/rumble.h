// Force-feedback mixing: up to eight effects, each a waveform scaled by an
// amplitude, optionally timed and optionally placed in the world, summed once
// a frame into one output value.
#pragma once

#include "core/tavlib/types.h"

// An effect's shape; the device does not own it.
class tavRumbleWaveform
{
public:
    virtual ~tavRumbleWaveform() {}
    virtual tFLOAT32 getValue(tFLOAT32 time) = 0;
    // Within the inner radius a placed effect plays at full strength, beyond
    // the outer radius it is silent.
    virtual tFLOAT32 getInnerRadius() = 0;
    virtual tFLOAT32 getOuterRadius() = 0;
};

class CTAVRumbleDevice
{
public:
    enum
    {
        eMaxEffects = 8
    };

    CTAVRumbleDevice();
    virtual ~CTAVRumbleDevice() {}

    // Receives the frame's summed value; hardware with force feedback
    // overrides this to drive its motors.
    virtual void setOutput(tFLOAT32 value);
    virtual void pause();
    virtual void resume();
    virtual tINT32 setEnabled(tINT32 flag);
    virtual tINT32 isPaused();
    // While the mode is non-zero, effects neither advance nor sound.
    virtual tINT32 setMode(tINT32 mode);
    virtual void update(tFLOAT32 frameTime);
    virtual void setListenerPosition(const tFLOAT32 point[3]);
    virtual tFLOAT32* getListenerPosition(tFLOAT32 point[3]);
    virtual tFLOAT32 getOutput();
    virtual tINT32 addPositionalTimedEffect(tavRumbleWaveform* waveform, const tFLOAT32 position[3],
                                            tFLOAT32 amplitude, tFLOAT32 duration);
    virtual tINT32 addTimedEffect(tavRumbleWaveform* waveform, tFLOAT32 amplitude, tFLOAT32 duration);
    virtual tINT32 addPositionalEffect(tavRumbleWaveform* waveform, const tFLOAT32 position[3],
                                       tFLOAT32 amplitude);
    virtual tINT32 addEffect(tavRumbleWaveform* waveform, tFLOAT32 amplitude);
    virtual void stopEffect(tUINT32 index);
    virtual void stopAllEffects();
    // The highest-numbered free effect, or effect 0 when all are playing.
    virtual tINT32 allocateEffect();

private:
    struct Effect
    {
        tavRumbleWaveform* waveform; // active while set
        tFLOAT32 amplitude;
        tINT32 timed;
        tFLOAT32 duration;
        tFLOAT32 elapsed;
        tINT32 positional;
        tFLOAT32 position[3];
    };

    tINT32 addEffectRecord(tavRumbleWaveform* waveform, tFLOAT32 amplitude, const tFLOAT32* duration,
                           const tFLOAT32* position);
    tFLOAT32 effectValue(const Effect& effect) const;

    tINT32 m_iPaused;
    tINT32 m_iMode;
    tFLOAT32 m_ListenerPosition[3];
    tFLOAT32 m_fOutput;
    Effect m_Effects[eMaxEffects];
};
