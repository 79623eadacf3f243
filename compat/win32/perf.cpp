/*
 * Serves the performance counter from the monotonic clock; WIN_PERFORMANCE_FREQUENCY must mean
 * nanosecond ticks, because tv_nsec is added to the count unscaled.
 */
#include "windows.h"

#include <ctime>

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    if (!frequency)
        return FALSE;
    frequency->QuadPart = WIN_PERFORMANCE_FREQUENCY;
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    struct timespec now;
    if (!count || clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        return FALSE;
    count->QuadPart = static_cast<LONGLONG>(now.tv_sec) * WIN_PERFORMANCE_FREQUENCY + now.tv_nsec;
    return TRUE;
}
