// The Windows high-resolution timer over the performance counter.
#pragma once

#include "core/time/hightimer.h"

class CWintel32HighTimer : public CHighTimer
{
public:
    static CHighTimer* create();

    CWintel32HighTimer();

    CHighTimer* createTimer() override;
    void reset() override;
    tFLOAT64 getElapsed() override;

private:
    tINT64 m_iFrequency;
    tFLOAT64 m_dFrequency;
    tINT64 m_iStartCount;
};
