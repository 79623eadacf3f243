// CRC-32 of names, the key of every name-keyed registry: polynomial
// 0x04C11DB7, initial value 0, most significant bit first, no reflection and
// no final XOR.
#pragma once

#include "core/tavlib/types.h"

#include <string>

// A null pointer halts, also for length 0.
tUINT32 tavCRC32(const void* pData, tUINT32 length);
// The characters without the terminator; 0 for a null pointer.
tUINT32 tavCRC32(const char* text);
tUINT32 tavCRC32(const std::string& text);
