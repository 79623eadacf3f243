// The frame benchmark: starts the program as its WinMain does (platform,
// then the game's own set-up for the world named by "-game N"), then runs
// the main loop under a system mode that sits on the main game mode, counts
// its turns and times them, and after the warm-up and the measured frames
// writes the report and ends the process. At the start of every turn, before
// the update, the world's scripted player (bench/frame/play_*.cpp) gives the
// world its input, unless "-idle" is given. "-screenshot FILE" writes the
// picture of the frame after the measured ones as a binary PPM.
//
// The draw cost comes from the main game mode's own draw averager, which is
// pointed, for the measured frames, at one whose period outlasts the run, so
// its sums cover exactly those frames. The game mode feeds its update
// averager the game step instead of the time taken, so the update cost is
// taken here with the same averager class on the wall clock.
#include "app/gamemain.h"
#include "app/maingamemode.h"
#include "app/worldswitch.h"
#include "bench/frame/framestats.h"
#include "bench/frame/glrecord.h"
#include "bench/frame/playscript.h"
#include "core/gamecode/systemmode.h"
#include "core/memory/allocbase.h"
#include "core/tavlib/commandline.h"
#include "game/framerateaverager.h"
#include "graphics/graphics.h"
#include "platform/wintel32/platformsetup.h"
#include "windows.h"

#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Texture bytes handed to the GL driver, mipmap levels included; Mesa's
// software renderer keeps them in the process's own memory.
double s_TextureBytes = 0.0;
std::string s_RecordPath;
} // namespace

// Stands in for the driver's entry point (the program's own symbols come
// first), counts the texels at four bytes each, as Mesa stores them, and
// passes the call on.
extern "C" void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                             GLint border, GLenum format, GLenum type, const void* pixels)
{
    using tTexImage2D = void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    static tTexImage2D s_Driver = reinterpret_cast<tTexImage2D>(dlsym(RTLD_NEXT, "glTexImage2D"));
    s_TextureBytes += 4.0 * width * height;
    s_Driver(target, level, internalFormat, width, height, border, format, type, pixels);
}

namespace
{
// Longer than any run, so the averagers never restart their sums.
const tUINT32 kWholeRunPeriod = 1000000;

// The engine's default allocator, counting the blocks it hands out.
class CCountingAllocator : public CTAVMemoryAllocatorStdCPP
{
public:
    explicit CCountingAllocator(const tavMemoryAlignment& alignment) : CTAVMemoryAllocatorStdCPP(alignment) {}

    void* allocateBlock(size_t size) override
    {
        ++m_uBlocks;
        return CTAVMemoryAllocatorStdCPP::allocateBlock(size);
    }

    tUINT64 blocks() const { return m_uBlocks; }

private:
    tUINT64 m_uBlocks = 0;
};

// The option's value, or null.
const char* optionValue(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
    {
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    }
    return nullptr;
}

bool hasOption(int argc, char** argv, const char* name)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], name) == 0)
            return true;
    }
    return false;
}

struct BenchOptions
{
    tavBench::PlayScript player = nullptr;
    const char* screenshotPath = nullptr;
    int width = 0;
    int height = 0;
};

class CFrameBenchMode : public CTAVSystemMode
{
public:
    CFrameBenchMode(CTAVSystemMode* pGame, tavBench::FrameStats& stats, const CCountingAllocator& allocator,
                    const BenchOptions& options)
        : m_pGame(pGame), m_Stats(stats), m_Allocator(allocator), m_Options(options),
          m_UpdateAverager(kWholeRunPeriod), m_DrawAverager(kWholeRunPeriod)
    {
    }

    void update(tFLOAT32 dt) override
    {
        // The measured turns are over; the game goes on until the frame is drawn.
        if (tavBench::recordingTurn())
        {
            m_pGame->update(dt);
            return;
        }
        m_Stats.onTurnStart();
        if (m_Stats.finished())
            finishOrShoot();
        if (m_Options.player)
            m_Options.player(m_Stats.turns() - 1);
        const bool steady = m_Stats.inSteadyState();
        if (steady && !m_bSteady)
            beginSteadyState();
        if (steady)
            m_UpdateAverager.beginTiming();
        m_pGame->update(dt);
        if (steady)
            m_UpdateAverager.endTiming();
    }

    void draw() override { m_pGame->draw(); }

private:
    // The screenshot is of one more frame, after the measured ones.
    void finishOrShoot()
    {
        if (m_Options.screenshotPath && !m_bShotTaken)
        {
            m_Stats.screenshotNextSwap(m_Options.screenshotPath, m_Options.width, m_Options.height);
            m_bShotTaken = true;
            return;
        }
        finish();
    }

    void beginSteadyState()
    {
        m_bSteady = true;
        g_pDrawAverager = &m_DrawAverager;
        m_uEngineBlocks = m_Allocator.blocks();
    }

    static double costMs(const tavFrameRateAverager& averager)
    {
        const double count = averager.getFrameCount();
        return count > 0.0 ? 1e3 * averager.getSummedTime() / count : 0.0;
    }

    void finish()
    {
        const double frames = m_UpdateAverager.getFrameCount();
        m_Stats.add("update_ms_per_frame", costMs(m_UpdateAverager));
        m_Stats.add("draw_ms_per_frame", costMs(m_DrawAverager));
        m_Stats.add("draws_per_frame", frames > 0.0 ? m_DrawAverager.getFrameCount() / frames : 0.0);
        m_Stats.add("engine_update_rate_hz", g_pUpdateAverager->getRate());
        m_Stats.add("texture_mib_uploaded", s_TextureBytes / (1024.0 * 1024.0));
        m_Stats.add("engine_allocator_blocks_per_frame",
                    frames > 0.0 ? static_cast<double>(m_Allocator.blocks() - m_uEngineBlocks) / frames : 0.0);
        m_Stats.add("played", m_Options.player ? 1 : 0);
        const bool written = m_Stats.write("framebench");
        std::fflush(nullptr);
        // The run is over: no shut-down is measured ("-record FILE" records one frame more).
        tavBench::exitAfterRecording(s_RecordPath, written ? 0 : 1);
    }

    CTAVSystemMode* m_pGame;
    tavBench::FrameStats& m_Stats;
    const CCountingAllocator& m_Allocator;
    BenchOptions m_Options;
    tavFrameRateAverager m_UpdateAverager;
    tavFrameRateAverager m_DrawAverager;
    bool m_bSteady = false;
    bool m_bShotTaken = false;
    tUINT64 m_uEngineBlocks = 0;
};
// "-renderoption NAME=VALUE" tries a render option (quad batching, say) in
// the measured run.
void applyRenderOptions(int argc, char** argv)
{
    for (int i = 1; i + 1 < argc; ++i)
    {
        const char* option = argv[i + 1];
        const char* equals = std::strchr(option, '=');
        if (std::strcmp(argv[i], "-renderoption") != 0 || !equals)
            continue;
        const std::string name(option, static_cast<size_t>(equals - option));
        CTAVGraphicsEngine::get()->setOption(name.c_str(), std::atoi(equals + 1));
    }
}
} // namespace

int main(int argc, char** argv)
{
    tavBench::FrameStats stats(tavBench::readRunOptions(argc, argv));
    s_RecordPath = tavBench::recordPathOption(argc, argv);
    CTAVCommandLine commandLine("unknown.exe", tavCommandLineText(argc, argv).c_str(), ' ');
    initialisePlatform();
    stats.add("start_ms.platform", stats.msSinceStart());
    stats.add("rss_mib.platform", tavBench::residentMiB());
    stats.add("heap_mib.platform", tavBench::heapInUseMiB());
    static CCountingAllocator allocator(tavDefaultMemoryAlignment);
    setDefaultAllocator(&allocator);
    selectWorld(&commandLine);
    // The floor opens a window of this size too.
    tavRect screen;
    getScreenSizeForWorld(screen);
    stats.add("world", WorldIndex);
    stats.add("window_width", screen.right);
    stats.add("window_height", screen.bottom);
    initialiseGame();
    applyRenderOptions(argc, argv);
    stats.add("start_ms.set_up", stats.msSinceStart());
    stats.add("rss_mib.set_up", tavBench::residentMiB());
    stats.add("heap_mib.set_up", tavBench::heapInUseMiB());
    stats.add("heap_allocs.set_up", static_cast<double>(tavBench::heapAllocations()));
    stats.add("heap_allocs.program.set_up", static_cast<double>(tavBench::programHeapAllocations()));
    CTAVSystemMode* pGame = tavGetTopSystemMode();
    if (!pGame)
    {
        std::fprintf(stderr, "framebench: the game set-up pushed no system mode\n");
        return 1;
    }
    BenchOptions options;
    if (!hasOption(argc, argv, "-idle"))
        options.player = tavBench::playScriptFor(WorldIndex);
    options.screenshotPath = optionValue(argc, argv, "-screenshot");
    options.width = screen.right;
    options.height = screen.bottom;
    static CFrameBenchMode mode(pGame, stats, allocator, options);
    tavPushSystemMode(&mode);
    return enterMainLoop();
}
