// The game's one system mode: each frame it runs every engine service in a
// fixed order, and draws the views when a redraw is due.
#pragma once

#include "core/gamecode/systemmode.h"

class tavFrameRateAverager;

// Made at set-up: one times the updates, one the draws.
extern tavFrameRateAverager* g_pUpdateAverager;
extern tavFrameRateAverager* g_pDrawAverager;

class CMainGameMode : public CTAVSystemMode
{
public:
    void update(tFLOAT32 dt) override;
    void draw() override;
};
