/*
 * Relates seconds of sound to the CPU time that all threads of the process used since the meter
 * was constructed.
 */
#include "realtimemeter.h"

#include <ctime>

CRealTimeMeter::CRealTimeMeter() : m_fStart(processCpuSeconds()) {}

void CRealTimeMeter::report(benchmark::State& state, tFLOAT64 audioSeconds) const
{
    const tFLOAT64 cpuSeconds = processCpuSeconds() - m_fStart;
    state.counters["audio_s"] = audioSeconds;
    // With no measurable CPU time the ratio is reported as 0, which avoids a division by zero.
    state.counters["audio_s_per_cpu_s"] = cpuSeconds > 0.0 ? audioSeconds / cpuSeconds : 0.0;
}

tFLOAT64 CRealTimeMeter::processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<tFLOAT64>(now.tv_sec) + static_cast<tFLOAT64>(now.tv_nsec) * 1e-9;
}
