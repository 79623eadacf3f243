// The Windows sleeper of the turn pacer: a high-resolution waitable timer,
// which sleeps to a tenth of a microsecond where Sleep keeps whole
// milliseconds.
#pragma once

#include "core/time/turnpacer.h"

class CWintel32TurnSleeper : public CTurnSleeper
{
public:
    // Without a high-resolution timer it warns and sleeps whole milliseconds.
    CWintel32TurnSleeper();
    ~CWintel32TurnSleeper() override;
    CWintel32TurnSleeper(const CWintel32TurnSleeper&) = delete;
    CWintel32TurnSleeper& operator=(const CWintel32TurnSleeper&) = delete;

    void sleep(tFLOAT64 seconds) override;

private:
    void* m_hTimer;
};
