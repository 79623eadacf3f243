// The game's one system mode: each frame it runs every engine service in a
// fixed order, and draws the views when a redraw is due.
#pragma once

#include "core/gamecode/systemmode.h"

class tavFrameRateAverager;

// Made at set-up: one times the updates, one the draws.
extern tavFrameRateAverager* g_pUpdateAverager;
extern tavFrameRateAverager* g_pDrawAverager;

class CHighTimer;

class CMainGameMode : public CTAVSystemMode
{
public:
    CMainGameMode();
    ~CMainGameMode() override;
    CMainGameMode(const CMainGameMode&) = delete;
    CMainGameMode& operator=(const CMainGameMode&) = delete;

    void update(tFLOAT32 dt) override;
    void draw() override;

    // The run's real pace, for the shut-down's report.
    tINT32 getFrameCount() const { return m_iFrames; }
    // Wall-clock seconds from the first frame to the latest.
    tFLOAT64 getRunTime() const { return m_dRunTime; }

private:
    tINT32 m_iFrames = 0;
    tFLOAT64 m_dRunTime = 0.0;
    CHighTimer* m_pClock;
};
