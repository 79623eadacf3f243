// What both frame programs measure the same way: the turns, the intervals
// between buffer swaps, the time from the program's start to its first drawn
// picture, CPU by thread and heap allocations over the steady-state frames,
// and peak resident memory. The figures go to a report file of "key=value"
// lines, which bench/report.py sets beside each other.
//
// The swaps and the draw calls are seen where the program calls GLUT and GL:
// framestats.cpp defines glutSwapBuffers, glDrawArrays, glDrawElements and
// glBegin, which the program's own calls reach first, counts and passes them
// on to the libraries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tavBench
{
// Seconds on the monotonic clock.
double now();

// The resident memory now, in MiB.
double residentMiB();

// The C heap's blocks in use now (malloc's own count, every library's
// included), in MiB.
double heapInUseMiB();

// Heap allocations since the program started: operator new and, where
// countsMalloc(), malloc, calloc and realloc too; by every thread, by the
// calling thread alone, or called from the program's own code (the engine's
// and the C++ library's it uses, not the GL driver's or X's).
std::uint64_t heapAllocations();
std::uint64_t threadHeapAllocations();
std::uint64_t programHeapAllocations();
// False in sanitizer builds, whose run-time owns malloc.
bool countsMalloc();

// The options both programs take: "-frames N" steady-state frames,
// "-warmup N" frames before them, "-report FILE".
struct RunOptions
{
    int warmupFrames = 120;
    int frames = 600;
    std::string reportPath = "frame-report.txt";
};
RunOptions readRunOptions(int argc, char** argv);

class FrameStats
{
public:
    // The program's one set of figures: the swaps are reported to it.
    explicit FrameStats(const RunOptions& options);
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // At the start of every turn (update, then maybe a draw and a swap).
    void onTurnStart();
    // Just before every buffer swap.
    void onBeforeSwap();
    // After every buffer swap; drew is whether anything beyond a clear was
    // drawn since the swap before.
    void onSwap(bool drew);
    // The turns counted so far; the steady state starts after the warm-up.
    int turns() const { return m_iTurns; }
    bool inSteadyState() const { return m_iTurns > m_Options.warmupFrames; }
    bool finished() const { return m_iTurns > m_Options.warmupFrames + m_Options.frames; }

    // Before the next swap, writes the picture about to be shown to a binary
    // PPM file (for a look at what was measured; allocates).
    void screenshotNextSwap(const std::string& path, int width, int height);

    // Milliseconds since the program started.
    double msSinceStart() const;

    // Adds a line to the report.
    void add(const std::string& key, double value);
    // Writes every figure; false when the file cannot be written.
    bool write(const std::string& program);

private:
    void beginSteadyState();
    void endSteadyState();
    bool measuringSwaps() const { return inSteadyState() && !finished(); }

    RunOptions m_Options;
    double m_dStart;
    double m_dFirstSwap = -1.0;
    double m_dFirstDrawnSwap = -1.0;
    double m_dLastSwap = -1.0;
    int m_iTurns = 0;
    std::vector<double> m_SwapIntervals;
    // How long each measured swap call took.
    std::vector<double> m_SwapDurations;
    double m_dSwapCalled = 0.0;
    double m_dSteadyCpu = 0.0;
    double m_dSteadyWall = 0.0;
    std::uint64_t m_uSteadyAllocations = 0;
    std::uint64_t m_uSteadyMainAllocations = 0;
    std::uint64_t m_uSteadyProgramAllocations = 0;
    // CPU seconds by thread kind ("main", "llvmpipe", ...).
    std::map<std::string, double> m_ThreadCpu;
    std::vector<std::pair<std::string, double>> m_Extra;
    std::string m_ScreenshotPath;
    int m_iScreenshotWidth = 0;
    int m_iScreenshotHeight = 0;
};
} // namespace tavBench
