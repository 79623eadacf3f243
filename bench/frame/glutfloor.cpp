// The floor the frame benchmark measures the worlds against: a bare freeglut
// program that opens the window the engine opens (double-buffered RGB with
// depth) and, turn after turn paced to 60 a second, either clears it and
// swaps, or with "-replay FILE" draws a frame recorded from a world (its
// size, textures, start state and calls) and swaps: the same picture drawn
// with nothing of the engine. Its first replayed frame is compared with the
// recorded pixels, and the report says whether they are identical.
#include "bench/frame/framestats.h"
#include "bench/frame/glreplay.h"

#include <GL/freeglut.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace
{
const double kStep = 1.0 / 60.0;
// A turn this many steps late starts a new count instead of racing to catch up.
const double kStallSteps = 4.0;

tavBench::FrameStats* s_pStats = nullptr;
tavGLRec::Recording* s_pRecording = nullptr;
bool s_bCompared = false;
double s_dDeadline = -1.0;

void sleepUntil(double seconds)
{
    timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR)
    {
    }
}

// Each turn ends at its deadline, one step after the last one's.
void waitForDeadline()
{
    const double now = tavBench::now();
    if (s_dDeadline < 0.0)
        s_dDeadline = now;
    s_dDeadline += kStep;
    if (now - s_dDeadline > kStallSteps * kStep)
        s_dDeadline = now;
    else if (now < s_dDeadline)
        sleepUntil(s_dDeadline);
}

void drawRecordedFrame()
{
    s_pRecording->restoreStartState();
    s_pRecording->replayCalls();
    if (s_bCompared)
        return;
    const std::uint64_t differing = s_pRecording->countDifferingPixels();
    s_pStats->add("pixels_identical", differing == 0 ? 1.0 : 0.0);
    s_pStats->add("pixels_differing", static_cast<double>(differing));
    s_bCompared = true;
}

void onDisplay() {}

void onIdle()
{
    s_pStats->onTurnStart();
    if (s_pStats->finished())
    {
        const bool written = s_pStats->write("glutfloor");
        std::fflush(nullptr);
        std::_Exit(written ? 0 : 1);
    }
    if (s_pRecording)
        drawRecordedFrame();
    else
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glutSwapBuffers();
    waitForDeadline();
}

const char* optionValue(int argc, char** argv, const char* name)
{
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return argv[i + 1];
    return nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    tavBench::RunOptions options = tavBench::readRunOptions(argc, argv);
    int width = 640;
    int height = 426;
    if (const char* value = optionValue(argc, argv, "-width"))
        width = std::atoi(value);
    if (const char* value = optionValue(argc, argv, "-height"))
        height = std::atoi(value);
    std::unique_ptr<tavGLRec::Recording> recording;
    if (const char* path = optionValue(argc, argv, "-replay"))
    {
        recording.reset(new tavGLRec::Recording());
        std::string error;
        if (!recording->load(path, error))
        {
            std::fprintf(stderr, "glutfloor: cannot replay %s: %s\n", path, error.c_str());
            return 1;
        }
        width = recording->width();
        height = recording->height();
        s_pRecording = recording.get();
    }
    tavBench::FrameStats stats(options);
    s_pStats = &stats;
    int glutArgc = 1;
    glutInit(&glutArgc, argv);
    glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGB | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(0, 0);
    glutCreateWindow("TAV: The Engine");
    glutDisplayFunc(onDisplay);
    glutIdleFunc(onIdle);
    if (s_pRecording)
    {
        stats.add("replayed_calls", static_cast<double>(s_pRecording->callCount()));
        stats.add("replayed_textures", static_cast<double>(s_pRecording->textureCount()));
        s_pRecording->uploadTextures();
    }
    glutMainLoop();
    return 1;
}
