#include "bench/frame/framestats.h"

#include <GL/gl.h>
#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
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

// The sanitizers' run-times replace malloc themselves; there only operator
// new is counted.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TAV_BENCH_COUNT_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define TAV_BENCH_COUNT_MALLOC 0
#endif
#endif
#ifndef TAV_BENCH_COUNT_MALLOC
#define TAV_BENCH_COUNT_MALLOC 1
#endif

#if TAV_BENCH_COUNT_MALLOC
extern "C" void* __libc_malloc(size_t size);
extern "C" void* __libc_calloc(size_t count, size_t size);
extern "C" void* __libc_realloc(void* block, size_t size);
#endif

namespace
{
std::atomic<std::uint64_t> s_Allocations{0};
std::atomic<std::uint64_t> s_ProgramAllocations{0};
// Plain and zero-initialised: the program's own thread-local storage is
// there before any code of the thread runs, so malloc may touch it.
thread_local std::uint64_t t_Allocations = 0;

// Where some machine code lies.
struct CodeRange
{
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;

    bool contains(const void* address) const
    {
        const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(address);
        return begin <= at && at < end;
    }
};
// The program's own code, the engine's included, and the C++ library's,
// whose out-of-line string and container code the program calls: an
// allocation called from there is the program's, one called from any other
// library (the GL driver, X) is not.
CodeRange s_ProgramCode;
CodeRange s_CppLibraryCode;

void countAllocation(const void* caller)
{
    s_Allocations.fetch_add(1, std::memory_order_relaxed);
    ++t_Allocations;
    if (s_ProgramCode.contains(caller) || s_CppLibraryCode.contains(caller))
        s_ProgramAllocations.fetch_add(1, std::memory_order_relaxed);
}

// The executable segments of a loaded object, as one range.
CodeRange codeOf(const dl_phdr_info& object)
{
    CodeRange range;
    for (int i = 0; i < object.dlpi_phnum; ++i)
    {
        const ElfW(Phdr)& segment = object.dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X))
            continue;
        const std::uintptr_t begin = object.dlpi_addr + segment.p_vaddr;
        range.begin = range.begin ? std::min(range.begin, begin) : begin;
        range.end = std::max<std::uintptr_t>(range.end, begin + segment.p_memsz);
    }
    return range;
}

// The first object listed is the program itself.
int findCodeRanges(dl_phdr_info* object, size_t, void* first)
{
    bool& isFirst = *static_cast<bool*>(first);
    if (isFirst)
        s_ProgramCode = codeOf(*object);
    else if (object->dlpi_name && std::strstr(object->dlpi_name, "libstdc++"))
        s_CppLibraryCode = codeOf(*object);
    isFirst = false;
    return 0;
}

// Draw calls since the last swap.
std::atomic<std::uint64_t> s_DrawCalls{0};
tavBench::FrameStats* s_pActiveStats = nullptr;

// The library's own entry point for a function this file stands in for.
template <typename Function> Function nextDefinition(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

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

void* uncountedMalloc(size_t size)
{
#if TAV_BENCH_COUNT_MALLOC
    return __libc_malloc(size);
#else
    return std::malloc(size);
#endif
}

void* countedNew(size_t size, const void* caller)
{
    countAllocation(caller);
    if (void* block = uncountedMalloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void* countedNewOrNull(size_t size, const void* caller) noexcept
{
    countAllocation(caller);
    return uncountedMalloc(size ? size : 1);
}
} // namespace

#if TAV_BENCH_COUNT_MALLOC
// Every library's C allocations pass here too (the program's definitions come
// first), and on to the C library's own allocator, which free returns to.
extern "C" void* malloc(size_t size) noexcept
{
    countAllocation(__builtin_return_address(0));
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t count, size_t size) noexcept
{
    countAllocation(__builtin_return_address(0));
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* block, size_t size) noexcept
{
    countAllocation(__builtin_return_address(0));
    return __libc_realloc(block, size);
}
#endif

// Every C++ allocation of the program passes here, so a frame that allocates
// shows in the count.
void* operator new(size_t size)
{
    return countedNew(size, __builtin_return_address(0));
}
void* operator new[](size_t size)
{
    return countedNew(size, __builtin_return_address(0));
}
void* operator new(size_t size, const std::nothrow_t&) noexcept
{
    return countedNewOrNull(size, __builtin_return_address(0));
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return countedNewOrNull(size, __builtin_return_address(0));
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

// The swap ends a frame: what was drawn since the last one is in the picture.
extern "C" void glutSwapBuffers()
{
    static const auto s_Library = nextDefinition<void (*)()>("glutSwapBuffers");
    const bool drew = s_DrawCalls.exchange(0, std::memory_order_relaxed) > 0;
    if (s_pActiveStats)
        s_pActiveStats->onBeforeSwap();
    s_Library();
    if (s_pActiveStats)
        s_pActiveStats->onSwap(drew);
}

// The calls that put anything but a clear into the picture.
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    static const auto s_Library = nextDefinition<void (*)(GLenum, GLint, GLsizei)>("glDrawArrays");
    s_DrawCalls.fetch_add(1, std::memory_order_relaxed);
    s_Library(mode, first, count);
}
extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    static const auto s_Library = nextDefinition<void (*)(GLenum, GLsizei, GLenum, const void*)>("glDrawElements");
    s_DrawCalls.fetch_add(1, std::memory_order_relaxed);
    s_Library(mode, count, type, indices);
}
extern "C" void glBegin(GLenum mode)
{
    static const auto s_Library = nextDefinition<void (*)(GLenum)>("glBegin");
    s_DrawCalls.fetch_add(1, std::memory_order_relaxed);
    s_Library(mode);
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

std::uint64_t programHeapAllocations()
{
    return s_ProgramAllocations.load(std::memory_order_relaxed);
}

std::uint64_t threadHeapAllocations()
{
    return t_Allocations;
}

bool countsMalloc()
{
    return TAV_BENCH_COUNT_MALLOC != 0;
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
    // A few swaps more than turns leave room for a turn that draws twice;
    // the measured frames never grow the vector.
    m_SwapIntervals.reserve(static_cast<size_t>(options.frames) * 2 + 16);
    m_SwapDurations.reserve(m_SwapIntervals.capacity());
    s_pActiveStats = this;
    bool first = true;
    dl_iterate_phdr(&findCodeRanges, &first);
}

FrameStats::~FrameStats()
{
    s_pActiveStats = nullptr;
}

void FrameStats::onTurnStart()
{
    ++m_iTurns;
    if (m_iTurns == m_Options.warmupFrames + 1)
        beginSteadyState();
    else if (m_iTurns == m_Options.warmupFrames + m_Options.frames + 1)
        endSteadyState();
}

void FrameStats::onSwap(bool drew)
{
    const double swap = now();
    if (m_dFirstSwap < 0.0)
        m_dFirstSwap = swap;
    if (drew && m_dFirstDrawnSwap < 0.0)
        m_dFirstDrawnSwap = swap;
    if (measuringSwaps() && m_dLastSwap >= 0.0 && m_SwapIntervals.size() < m_SwapIntervals.capacity())
    {
        m_SwapIntervals.push_back(swap - m_dLastSwap);
        m_SwapDurations.push_back(swap - m_dSwapCalled);
    }
    m_dLastSwap = swap;
}

void FrameStats::screenshotNextSwap(const std::string& path, int width, int height)
{
    m_ScreenshotPath = path;
    m_iScreenshotWidth = width;
    m_iScreenshotHeight = height;
}

// The back buffer, rows from the top.
void FrameStats::onBeforeSwap()
{
    m_dSwapCalled = now();
    if (m_ScreenshotPath.empty())
        return;
    const size_t row = static_cast<size_t>(m_iScreenshotWidth) * 3;
    std::vector<unsigned char> pixels(row * static_cast<size_t>(m_iScreenshotHeight));
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_iScreenshotWidth, m_iScreenshotHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    FILE* file = std::fopen(m_ScreenshotPath.c_str(), "wb");
    if (file)
    {
        std::fprintf(file, "P6\n%d %d\n255\n", m_iScreenshotWidth, m_iScreenshotHeight);
        for (int y = m_iScreenshotHeight - 1; y >= 0; --y)
            std::fwrite(pixels.data() + static_cast<size_t>(y) * row, 1, row, file);
    }
    if (!file || std::fclose(file) != 0)
        std::fprintf(stderr, "cannot write the screenshot %s\n", m_ScreenshotPath.c_str());
    m_ScreenshotPath.clear();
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
    m_uSteadyMainAllocations = threadHeapAllocations();
    m_uSteadyProgramAllocations = programHeapAllocations();
    m_uSteadyAllocations = heapAllocations();
}

void FrameStats::endSteadyState()
{
    m_uSteadyAllocations = heapAllocations() - m_uSteadyAllocations;
    m_uSteadyProgramAllocations = programHeapAllocations() - m_uSteadyProgramAllocations;
    m_uSteadyMainAllocations = threadHeapAllocations() - m_uSteadyMainAllocations;
    m_dSteadyCpu = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - m_dSteadyCpu;
    m_dSteadyWall = now() - m_dSteadyWall;
    std::map<std::string, double> before;
    before.swap(m_ThreadCpu);
    for (const auto& kind : threadCpu())
        m_ThreadCpu[kind.first] = kind.second - before[kind.first];
}

double FrameStats::msSinceStart() const
{
    return 1e3 * (now() - m_dStart);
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
    for (double interval : m_SwapIntervals)
        deviations.push_back(std::fabs(interval - period));
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const char* rasteriserThreads = std::getenv("LP_NUM_THREADS");

    std::fprintf(file, "program=%s\n", program.c_str());
    std::fprintf(file, "frames=%d\n", m_Options.frames);
    std::fprintf(file, "lp_num_threads=%s\n", rasteriserThreads ? rasteriserThreads : "unset");
    std::fprintf(file, "cpu_ms_per_frame=%.4f\n", 1e3 * m_dSteadyCpu / frames);
    std::fprintf(file, "wall_ms_per_frame=%.4f\n", 1e3 * m_dSteadyWall / frames);
    std::fprintf(file, "turns_per_second=%.4f\n", m_dSteadyWall > 0.0 ? frames / m_dSteadyWall : 0.0);
    std::fprintf(file, "swaps_per_frame=%.4f\n", static_cast<double>(m_SwapIntervals.size()) / frames);
    std::fprintf(file, "swap_interval_ms_p50=%.4f\n", 1e3 * percentile(m_SwapIntervals, 0.5));
    std::fprintf(file, "swap_interval_ms_min=%.4f\n", 1e3 * percentile(m_SwapIntervals, 0.0));
    std::fprintf(file, "swap_interval_ms_max=%.4f\n", 1e3 * percentile(m_SwapIntervals, 1.0));
    std::fprintf(file, "swap_dev_ms_p50=%.4f\n", 1e3 * percentile(deviations, 0.5));
    std::fprintf(file, "swap_dev_ms_p99=%.4f\n", 1e3 * percentile(deviations, 0.99));
    std::fprintf(file, "swap_call_ms_p50=%.4f\n", 1e3 * percentile(m_SwapDurations, 0.5));
    std::fprintf(file, "swap_call_ms_p99=%.4f\n", 1e3 * percentile(m_SwapDurations, 0.99));
    std::fprintf(file, "first_swap_ms=%.3f\n", m_dFirstSwap < 0.0 ? -1.0 : 1e3 * (m_dFirstSwap - m_dStart));
    std::fprintf(file, "first_drawn_ms=%.3f\n", m_dFirstDrawnSwap < 0.0 ? -1.0 : 1e3 * (m_dFirstDrawnSwap - m_dStart));
    std::fprintf(file, "malloc_counted=%d\n", countsMalloc() ? 1 : 0);
    std::fprintf(file, "heap_allocs_per_frame=%.4f\n", static_cast<double>(m_uSteadyAllocations) / frames);
    std::fprintf(file, "heap_allocs_per_frame.main=%.4f\n", static_cast<double>(m_uSteadyMainAllocations) / frames);
    std::fprintf(file, "heap_allocs_per_frame.program=%.4f\n",
                 static_cast<double>(m_uSteadyProgramAllocations) / frames);
    std::fprintf(file, "peak_rss_mib=%.2f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    for (const auto& kind : m_ThreadCpu)
        std::fprintf(file, "thread_cpu_ms_per_frame.%s=%.4f\n", kind.first.c_str(), 1e3 * kind.second / frames);
    for (const auto& extra : m_Extra)
        std::fprintf(file, "%s=%.4f\n", extra.first.c_str(), extra.second);
    return std::fclose(file) == 0;
}
} // namespace tavBench
