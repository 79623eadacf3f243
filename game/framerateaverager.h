// Events per second averaged over a fixed period; the main game mode times
// its update and its draw with one each.
#pragma once

#include "core/tavlib/types.h"

#include <string>

class CHighTimer;

class tavFrameRateAverager
{
public:
    explicit tavFrameRateAverager(tUINT32 periodSeconds);
    ~tavFrameRateAverager();

    tavFrameRateAverager(const tavFrameRateAverager&) = delete;
    tavFrameRateAverager& operator=(const tavFrameRateAverager&) = delete;

    void clear();
    // Once the sums reach the period, the rate is taken and they restart.
    void addFrameTime(tFLOAT32 dt);
    void beginTiming();
    // Adds the time since beginTiming as one frame.
    void endTiming();
    void format(std::string& out) const;

    tFLOAT32 getRate() const { return m_fRate; }
    tFLOAT32 getSummedTime() const { return m_fSummedTime; }
    tFLOAT32 getFrameCount() const { return m_fFrameCount; }

private:
    CHighTimer* m_pTimer;
    tFLOAT32 m_fSummedTime;
    tFLOAT32 m_fFrameCount;
    tFLOAT32 m_fPeriod;
    tFLOAT32 m_fRate;
};

// Adds one frame to an averager: a given step at once, or with a step of 0
// the wall time until the scope closes.
class tavFrameRateScope
{
public:
    tavFrameRateScope(tavFrameRateAverager& averager, tFLOAT32 dt);
    ~tavFrameRateScope();

    tavFrameRateScope(const tavFrameRateScope&) = delete;
    tavFrameRateScope& operator=(const tavFrameRateScope&) = delete;

private:
    tavFrameRateAverager& m_Averager;
    bool m_bTiming;
};
