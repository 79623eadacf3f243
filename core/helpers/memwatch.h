// The memory watch: destination ranges are checked against watched address
// ranges before the checked memory primitives write to them.
#pragma once

#include <cstddef>

// Halts on a null destination; logs a warning for every watched range the
// write would run into, and never refuses the write.
void tavMemWatchCheck(const void* ptr, size_t size);

// Ranges are registered before other threads start; the check takes no lock.
void tavMemWatchAdd(const void* start, const void* end, const char* label);
void tavMemWatchClear();
