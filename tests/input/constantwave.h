// A rumble waveform of constant level for the tests; it remembers the last
// time it was asked for.
#pragma once

#include "input/rumble.h"

class ConstantWave : public tavRumbleWaveform
{
public:
    explicit ConstantWave(tFLOAT32 level, tFLOAT32 inner = 0.0f, tFLOAT32 outer = 0.0f)
        : m_fLevel(level), m_fInner(inner), m_fOuter(outer)
    {
    }
    tFLOAT32 getValue(tFLOAT32 time) override
    {
        lastTime = time;
        return m_fLevel;
    }
    tFLOAT32 getInnerRadius() override { return m_fInner; }
    tFLOAT32 getOuterRadius() override { return m_fOuter; }

    tFLOAT32 lastTime = -1.0f;

private:
    tFLOAT32 m_fLevel;
    tFLOAT32 m_fInner;
    tFLOAT32 m_fOuter;
};
