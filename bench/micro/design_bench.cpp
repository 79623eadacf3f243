// Loading a world's GUI design file: world 0's generated design, with its
// three screens, as the world's start loads it.
#include "benchsupport.h"
#include "filesystem/filesys.h"
#include "tests/support/guienvironment.h"
#include "utils/guidesign/guidesignmanager.h"

#include <benchmark/benchmark.h>

#include <filesystem>

static void BM_LoadDesign(benchmark::State& state)
{
    tavBenchSetUpFileSystem();
    // The benchmarks run in the generated asset tree.
    const std::string folder = std::filesystem::absolute("gui0").string();
    if (!CTAVFileSystem::get()->mountDevice(folder, "/gui", true))
    {
        state.SkipWithError("no gui0 folder: run in the generated asset tree (build/assets)");
        return;
    }
    GUIEnvironment::setUp();
    for (auto _ : state)
    {
        GUIDesign* design = loadGUIDesign("/gui/main");
        if (!design)
        {
            state.SkipWithError("the design did not load");
            break;
        }
        delete design;
    }
    CTAVFileSystem::get()->umount("/gui");
    // The engines' shut-down ends the file system too.
    GUIEnvironment::tearDown();
}
BENCHMARK(BM_LoadDesign);
