// How many seconds of sound a stretch of work makes per second of the
// process's CPU time: every thread counts, the engine's audio thread and the
// sound library's own included.
#pragma once

#include "core/tavlib/types.h"

#include <benchmark/benchmark.h>

class CRealTimeMeter
{
public:
    // Starts the stretch.
    CRealTimeMeter();
    // Ends it: the counters "audio_s" (the sound made) and "audio_s_per_cpu_s".
    void report(benchmark::State& state, tFLOAT64 audioSeconds) const;

private:
    static tFLOAT64 processCpuSeconds();

    tFLOAT64 m_fStart;
};
