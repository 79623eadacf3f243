#include "bench/frame/framestats.h"

#include <dirent.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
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

// A thread's kind: its name without the number that tells threads of one
// pool apart ("llvmpipe-3" is "llvmpipe"); the main thread is "main".
std::string threadKind(const std::string& tid, const std::string& name, const std::string& programName)
{
    if (tid == std::to_string(getpid()))
        return "main";
    // Threads nobody named carry the program's name.
    if (name == programName)
        return "unnamed";
    std::string kind = name;
    while (!kind.empty() && (std::isdigit(static_cast<unsigned char>(kind.back())) || kind.back() == '-'))
        kind.pop_back();
    for (char& c : kind)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return kind.empty() ? "thread" : kind;
}

// The CPU seconds each kind of thread has run, from the scheduler's own
// nanosecond counts; threads that ended are missing.
std::map<std::string, double> threadCpu()
{
    std::map<std::string, double> cpu;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return cpu;
    std::string programName;
    std::getline(std::ifstream("/proc/self/comm"), programName);
    while (dirent* entry = readdir(tasks))
    {
        if (entry->d_name[0] == '.')
            continue;
        const std::string folder = std::string("/proc/self/task/") + entry->d_name;
        std::ifstream schedstat(folder + "/schedstat");
        std::ifstream comm(folder + "/comm");
        double runNs = 0.0;
        std::string name;
        if (schedstat >> runNs && std::getline(comm, name))
            cpu[threadKind(entry->d_name, name, programName)] += runNs * 1e-9;
    }
    closedir(tasks);
    return cpu;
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
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return countedAllocation(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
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

double residentMiB()
{
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapInUseMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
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

// The measurement's own allocations fall outside the counted frames: the
// samples that allocate come before the counts start and after they stop.
void FrameStats::beginSteadyState()
{
    m_ThreadCpu = threadCpu();
    add("rss_mib.steady_start", residentMiB());
    add("heap_mib.steady_start", heapInUseMiB());
    m_dSteadyCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
    m_dSteadyWall = now();
    m_uSteadyAllocations = heapAllocations();
}

void FrameStats::endSteadyState()
{
    m_dSteadyCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_dSteadyCpu;
    m_dSteadyWall = now() - m_dSteadyWall;
    m_uSteadyAllocations = heapAllocations() - m_uSteadyAllocations;
    std::map<std::string, double> before;
    before.swap(m_ThreadCpu);
    for (const auto& kind : threadCpu())
        m_ThreadCpu[kind.first] = kind.second - before[kind.first];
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
    for (const auto& kind : m_ThreadCpu)
        std::fprintf(file, "thread_cpu_ms_per_frame.%s=%.4f\n", kind.first.c_str(), 1e3 * kind.second / frames);
    for (const auto& extra : m_Extra)
        std::fprintf(file, "%s=%.4f\n", extra.first.c_str(), extra.second);
    return std::fclose(file) == 0;
}
} // namespace tavBench
