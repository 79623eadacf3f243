// Quad-batch submission on a real GL context (Mesa's software renderer under
// Xvfb, as in the tests): a frame's worth of sprites of one key, gathered and
// drawn with one array call, and the same with the key changing every quad,
// where each quad draws the run before it.
#include "benchsupport.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "drivers/common/opengl/oglprimitives.h"
#include "tests/support/gldriverleaks.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
const int kQuads = 512;

// A small hidden window for the context, opened once; false without a display.
bool openContext()
{
    static int s_Opened = -1;
    if (s_Opened >= 0)
        return s_Opened == 1;
    s_Opened = 0;
    if (!std::getenv("DISPLAY"))
        return false;
    tavBenchQuietLog();
    int argc = 1;
    char name[] = "tav_microbench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(64, 64);
    glutCreateWindow("tav_microbench");
    tavKeepGLDriverLoaded();
    CTAVOpenGLTextureManager::create();
    s_Opened = 1;
    return true;
}

void submitQuads(benchmark::State& state, bool changeKeyEachQuad)
{
    if (!openContext())
    {
        state.SkipWithError("no X display for a GL context (run under xvfb-run)");
        return;
    }
    CTAVQuadBatch batch;
    tavQuadBatchKey keys[2];
    keys[1].color = tavColorRGBA(1.0f, 0.5f, 0.5f, 1.0f);
    const tavUVRect uv;
    for (auto _ : state)
    {
        for (int i = 0; i < kQuads; ++i)
        {
            const tFLOAT32 x = static_cast<tFLOAT32>(i % 32);
            const tFLOAT32 y = static_cast<tFLOAT32>(i / 32);
            const tFLOAT32 corners[8] = {x, y, x + 8, y, x + 8, y + 8, x, y + 8};
            batch.addQuad(keys[changeKeyEachQuad ? i & 1 : 0], corners, uv);
        }
        batch.flush();
    }
    glFinish();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kQuads);
}
} // namespace

static void BM_QuadBatchOneKey(benchmark::State& state)
{
    submitQuads(state, false);
}
BENCHMARK(BM_QuadBatchOneKey);

static void BM_QuadBatchKeyChangesEveryQuad(benchmark::State& state)
{
    submitQuads(state, true);
}
BENCHMARK(BM_QuadBatchKeyChangesEveryQuad);
