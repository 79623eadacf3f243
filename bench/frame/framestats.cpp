#include "bench/frame/framestats.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>

namespace
{
std::atomic<std::uint64_t> s_Allocations{0};

double clockSeconds(clockid_t clock)
{
    timespec ts;
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// The start is taken when the program's statics are made, before main.
const double s_ProgramStart = clockSeconds(CLOCK_MONOTONIC);

double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

void* countedAllocation(size_t size)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
} // namespace

// Every C++ allocation of the program passes here, so a frame that allocates
// shows in the count.
void* operator new(size_t size)
{
    return countedAllocation(size);
}
void* operator new[](size_t size)
{
    return countedAllocation(size);
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete[](void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}
void operator delete[](void* block, size_t) noexcept
{
    std::free(block);
}

namespace tavBench
{
double now()
{
    return clockSeconds(CLOCK_MONOTONIC);
}

std::uint64_t heapAllocations()
{
    return s_Allocations.load(std::memory_order_relaxed);
}

RunOptions readRunOptions(int argc, char** argv)
{
    RunOptions options;
    for (int i = 1; i + 1 < argc; ++i)
    {
        if (std::strcmp(argv[i], "-frames") == 0)
            options.frames = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "-warmup") == 0)
            options.warmupFrames = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "-report") == 0)
            options.reportPath = argv[i + 1];
    }
    return options;
}

FrameStats::FrameStats(const RunOptions& options) : m_Options(options), m_dStart(s_ProgramStart)
{
    m_Intervals.reserve(static_cast<size_t>(options.frames));
}

void FrameStats::onTurnStart()
{
    const double turn = now();
    if (inSteadyState() && !finished())
        m_Intervals.push_back(turn - m_dLastTurn);
    m_dLastTurn = turn;
    ++m_iTurns;
    if (m_iTurns == m_Options.warmupFrames + 1)
        beginSteadyState();
    else if (finished())
        endSteadyState();
}

void FrameStats::onFrameDrawn()
{
    if (m_dFirstFrame < 0.0)
        m_dFirstFrame = now();
}

void FrameStats::beginSteadyState()
{
    m_dSteadyCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    m_dSteadyWall = now();
    m_uSteadyAllocations = heapAllocations();
}

void FrameStats::endSteadyState()
{
    m_dSteadyCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_dSteadyCpu;
    m_dSteadyWall = now() - m_dSteadyWall;
    m_uSteadyAllocations = heapAllocations() - m_uSteadyAllocations;
}

void FrameStats::add(const std::string& key, double value)
{
    m_Extra.emplace_back(key, value);
}

bool FrameStats::write(const std::string& program)
{
    FILE* file = std::fopen(m_Options.reportPath.c_str(), "w");
    if (!file)
        return false;
    const double frames = static_cast<double>(m_Options.frames);
    const double period = 1.0 / 60.0;
    std::vector<double> deviations;
    for (double interval : m_Intervals)
        deviations.push_back(std::fabs(interval - period));
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);

    std::fprintf(file, "program=%s\n", program.c_str());
    std::fprintf(file, "frames=%d\n", m_Options.frames);
    std::fprintf(file, "cpu_ms_per_frame=%.4f\n", 1e3 * m_dSteadyCpu / frames);
    std::fprintf(file, "wall_ms_per_frame=%.4f\n", 1e3 * m_dSteadyWall / frames);
    std::fprintf(file, "interval_ms_p50=%.4f\n", 1e3 * percentile(m_Intervals, 0.5));
    std::fprintf(file, "interval_ms_min=%.4f\n", 1e3 * percentile(m_Intervals, 0.0));
    std::fprintf(file, "interval_ms_max=%.4f\n", 1e3 * percentile(m_Intervals, 1.0));
    std::fprintf(file, "interval_dev_ms_p99=%.4f\n", 1e3 * percentile(deviations, 0.99));
    std::fprintf(file, "first_frame_ms=%.3f\n", 1e3 * (m_dFirstFrame - m_dStart));
    std::fprintf(file, "heap_allocs_per_frame=%.4f\n", static_cast<double>(m_uSteadyAllocations) / frames);
    std::fprintf(file, "peak_rss_mib=%.2f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    for (const auto& extra : m_Extra)
        std::fprintf(file, "%s=%.4f\n", extra.first.c_str(), extra.second);
    return std::fclose(file) == 0;
}
} // namespace tavBench
