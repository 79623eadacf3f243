// The Windows time record as the engine's date and time, for the drivers.
#pragma once

#include "core/tavlib/tavtime.h"
#include "windows.h"

void tavDateTimeFromSystemTime(const SYSTEMTIME& time, tavDateTime& out);
