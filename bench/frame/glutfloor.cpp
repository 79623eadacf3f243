// The floor the frame benchmark measures the worlds against: a bare freeglut
// program that opens the window the engine opens (same size, double-buffered
// RGB with depth), clears it and swaps, paced to 60 turns a second the way
// the engine paces its own turns (the rest of the turn is slept).
#include "bench/frame/framestats.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace
{
tavBench::FrameStats* s_pStats = nullptr;

void sleepSeconds(double seconds)
{
    timespec ts;
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9);
    nanosleep(&ts, nullptr);
}

void onDisplay() {}

void onIdle()
{
    const double turnStart = tavBench::now();
    s_pStats->onTurnStart();
    if (s_pStats->finished())
    {
        const bool written = s_pStats->write("glutfloor");
        std::fflush(nullptr);
        std::_Exit(written ? 0 : 1);
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
    const double wait = 1.0 / 60.0 - (tavBench::now() - turnStart);
    if (wait > 0.0)
        sleepSeconds(wait);
}
} // namespace

int main(int argc, char** argv)
{
    tavBench::RunOptions options = tavBench::readRunOptions(argc, argv);
    int width = 640;
    int height = 426;
    for (int i = 1; i + 1 < argc; ++i)
    {
        if (std::strcmp(argv[i], "-width") == 0)
            width = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "-height") == 0)
            height = std::atoi(argv[i + 1]);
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
    glutMainLoop();
    return 1;
}
