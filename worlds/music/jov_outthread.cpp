/*
 * Runs a loop on its own thread that tells a JOVStructure how much time has passed and then has it
 * dispatch a due event.
 */
#include "worlds/music/jov_outthread.h"

#include "core/time/hightimer.h"
#include "worlds/music/jov_structure.h"

#include <thread>

JOVMIDIOutThread::JOVMIDIOutThread(JOVStructure* structure)
    : CTAVThread("midiout"), m_pStructure(structure), m_pTimer(CHighTimer::get()->createTimer())
{
}

JOVMIDIOutThread::~JOVMIDIOutThread()
{
    // run reads the timer, so the thread is ended before the timer is deleted.
    if (getHandle())
        CTAVThreadManager::get()->killThread(this);
    delete m_pTimer;
}

tINT32 JOVMIDIOutThread::run()
{
    onRun(this);
    m_pTimer->reset();
    tFLOAT64 previous = m_pTimer->getElapsed();
    while (!isStopRequested())
    {
        const tFLOAT64 now = m_pTimer->getElapsed();
        m_pStructure->advanceDelays(static_cast<tFLOAT32>(now - previous));
        m_pStructure->dispatchDueEvent();
        // Taking over now, not a fresh reading, counts the time spent dispatching in the next
        // round.
        previous = now;
        // The queue mutex is not fair: leave the other threads a moment to
        // queue their events.
        std::this_thread::yield();
    }
    return 0;
}
