// The performance counter: CLOCK_MONOTONIC in nanoseconds.
#pragma once

#include "win_types.h"

#define WIN_PERFORMANCE_FREQUENCY 1000000000LL

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
