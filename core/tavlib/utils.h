// The chief header of shared utilities: the string functions, and through
// their own headers the log, the memory primitives, CRC-32, random numbers,
// the numeric helpers, matrices and time.
#pragma once

#include "core/crc/crc32.h"
#include "core/helpers/tavlog.h"
#include "core/memory/memory.h"
#include "core/tavlib/mathutils.h"
#include "core/tavlib/matrix.h"
#include "core/tavlib/random.h"
#include "core/tavlib/tavtime.h"
#include "core/tavlib/types.h"

#include <cstddef>
#include <string>
#include <vector>

// Size of the tavSprintf buffer, terminator included.
#define TAV_SPRINTF_BUFFER_SIZE 1024

// Null-safe functions on zero-terminated strings. Characters are single
// bytes; case folding touches only 'A' to 'Z'.
tINT32 tavStrlen(const char* s);
char* tavStrcpy(char* dst, const char* src);
char* tavStrncpy(char* dst, const char* src, size_t n);
char tavTolower(char c);
tINT32 tavStricmp(const char* a, const char* b);
const char* tavStrchr(const char* s, char c);
const char* tavStrstr(const char* haystack, const char* needle);
tINT32 tavStrToBool(const char* s);
tINT32 tavFindLast(const char* s, char c);
// With separator 0 the text is a list of zero-terminated strings ended by an
// empty one.
void tavSplit(std::vector<std::string>& out, const char* text, char separator);
void tavSubstring(std::string& out, const char* src, tUINT32 start, tINT32 count);

// The same on string objects.
tUINT32 tavStrlen(const std::string& str);
tINT32 tavStricmp(const std::string& a, const std::string& b);
const char* tavStrchr(const std::string& str, char c);
tINT32 tavAtoi(const std::string& str);
tINT32 tavStrToBool(const std::string& str);
// A negative count takes everything up to the end.
void tavSubstring(std::string& out, const std::string& str, tUINT32 start, tINT32 count);
void tavStrlwr(std::string& out, const std::string& str);
void tavReplaceChar(std::string& out, const std::string& str, char find, char replace);
void tavReplaceAll(std::string& str, const char* find, const char* replace);
bool tavStristr(const std::string& str, const char* needle);
// Texts longer than TAV_SPRINTF_BUFFER_SIZE - 1 are cut.
void tavSprintf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
void tavSplit(std::vector<std::string>& out, const std::string& str, char separator);
