// The Windows thread manager: one OS thread per CTAVThread.
#pragma once

#include "core/threading/thread.h"

class CDriverWintel32ThreadManager : public CTAVThreadManager
{
public:
    static CTAVThreadManager* create();

    CTAVThread* startThread(CTAVThread* thread) override;
    // Threads are never terminated: the thread is asked to stop and joined,
    // so it cannot die holding a lock. Called on the thread itself, it ends
    // the thread there and leaves the join to a later call.
    void killThread(CTAVThread* thread) override;

private:
    CDriverWintel32ThreadManager() {}
};
