// The engine's fixed-width types.
#pragma once

#include <cstddef>
#include <cstdint>

typedef int8_t tINT8;
typedef uint8_t tUINT8;
typedef int16_t tINT16;
typedef uint16_t tUINT16;
typedef int32_t tINT32;
typedef uint32_t tUINT32;
typedef int64_t tINT64;
typedef uint64_t tUINT64;
typedef float tFLOAT32;
typedef double tFLOAT64;
// An unsigned integer as wide as a pointer: identifiers and user words that
// hold an object's address.
typedef uintptr_t tUINTPTR;
