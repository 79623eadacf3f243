// Shared by the stand-in's time calls: a broken-down C time as a SYSTEMTIME.
#pragma once

#include "windows.h"

#include <ctime>

void tavCompatFillSystemTime(const tm& parts, WORD milliseconds, SYSTEMTIME* systemTime);
