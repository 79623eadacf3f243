// The MIDI-out thread: it moves the queued events' delays on by the time
// that passed and sends the first due event, one a pass, until it is asked
// to stop. It polls without sleeping so that delayed notes leave on time.
#pragma once

#include "core/threading/thread.h"

class CHighTimer;
class JOVStructure;

class JOVMIDIOutThread : public CTAVThread
{
public:
    // Sends through the structure's output stream.
    explicit JOVMIDIOutThread(JOVStructure* structure);
    // Stops and joins the thread when it still runs.
    ~JOVMIDIOutThread() override;

    // The thread's loop.
    tINT32 run() override;

private:
    JOVStructure* m_pStructure;
    CHighTimer* m_pTimer;
};
