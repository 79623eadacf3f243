// What both frame programs measure the same way: turn intervals, the time
// from the program's start to its first frame, process CPU and heap
// allocations over the steady-state frames, and peak resident memory. The
// figures go to a report file of "key=value" lines, which bench/report.py
// sets beside each other.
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

// operator new calls since the program started.
std::uint64_t heapAllocations();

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
    explicit FrameStats(const RunOptions& options);

    // At the start of every turn (update, then maybe a draw).
    void onTurnStart();
    // Once the first picture has been drawn.
    void onFrameDrawn();
    // The turns counted so far; the steady state starts after the warm-up.
    int turns() const { return m_iTurns; }
    bool inSteadyState() const { return m_iTurns > m_Options.warmupFrames; }
    bool finished() const { return m_iTurns > m_Options.warmupFrames + m_Options.frames; }

    // Adds a line to the report.
    void add(const std::string& key, double value);
    // Writes every figure; false when the file cannot be written.
    bool write(const std::string& program);

private:
    void beginSteadyState();
    void endSteadyState();

    RunOptions m_Options;
    double m_dStart;
    double m_dFirstFrame = -1.0;
    double m_dLastTurn = -1.0;
    int m_iTurns = 0;
    std::vector<double> m_Intervals;
    double m_dSteadyCpu = 0.0;
    double m_dSteadyWall = 0.0;
    std::uint64_t m_uSteadyAllocations = 0;
    // CPU seconds by thread kind ("main", "llvmpipe", ...).
    std::map<std::string, double> m_ThreadCpu;
    std::vector<std::pair<std::string, double>> m_Extra;
};
} // namespace tavBench
