// C-style allocation on the process heap, for the XML parser library
// (handed to it as its memory suite).
#pragma once

#include <cstddef>

extern "C" {
void* tavCMalloc(size_t size);
// Zero-filled; null when count x size does not fit in a size_t.
void* tavCCalloc(size_t count, size_t size);
// The contents survive up to the lesser of the old and the new size.
void* tavCRealloc(void* block, size_t size);
void tavCFree(void* block);
}
