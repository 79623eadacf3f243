/*
 * String helpers for C strings and std::string, in which most of the C string versions accept null
 * and give it a defined result. Several std::string overloads hand their text on to the C string
 * ones, so those see it only up to the first zero byte. Case folding covers A to Z alone and
 * ignores the locale, and the comparisons, the lower-casing and the case-blind search all rely on
 * it. Splitting appends to the caller's list without clearing it, while the functions that fill an
 * output string replace its contents.
 */
#include "core/tavlib/utils.h"

#include "core/helpers/memwatch.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Appends the pieces between separators of [text, end). With separator 0 an
// empty string ends the list.
void splitRange(std::vector<std::string>& out, const char* text, const char* end, char separator)
{
    std::string piece;
    // Empty pieces between separators are kept, but one after the last separator is not: "a,,b,"
    // split at commas gives "a", "" and "b".
    for (const char* p = text; p != end; ++p)
    {
        if (*p != separator)
        {
            piece += *p;
            continue;
        }
        if (separator == '\0' && piece.empty())
            return;
        out.push_back(piece);
        piece.clear();
    }
    // The last piece has no separator behind it, so it is added here.
    if (!piece.empty())
        out.push_back(piece);
}

const char* endOfSplitText(const char* text, char separator)
{
    if (separator != '\0')
        return text + strlen(text);
    const char* p = text;
    // With separator 0 the text is a run of strings closed by an empty one. The end returned is
    // that empty string, so every real string keeps its terminator inside the range and is pushed
    // by it.
    while (*p != '\0')
        p += strlen(p) + 1;
    return p;
}
} // namespace

tINT32 tavStrlen(const char* s)
{
    return s ? static_cast<tINT32>(strlen(s)) : 0;
}

char* tavStrcpy(char* dst, const char* src)
{
    if (!dst || !src)
        return dst;
    tavMemWatchCheck(dst, strlen(src));
    return strcpy(dst, src);
}

char* tavStrncpy(char* dst, const char* src, size_t n)
{
    if (!dst || !src)
        return dst;
    tavMemWatchCheck(dst, strlen(src));
    // As strncpy does, this fills the rest of n with zeros, but writes no terminator when src has
    // n or more characters.
    return strncpy(dst, src, n);
}

char tavTolower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

tINT32 tavStricmp(const char* a, const char* b)
{
    // Also makes two nulls equal; a single null sorts after any text, even an empty one.
    if (a == b)
        return 0;
    if (!a)
        return 1;
    if (!b)
        return -1;
    for (;; ++a, ++b)
    {
        // A text that is a prefix of the other sorts first.
        if (*a == '\0')
            return *b == '\0' ? 0 : -1;
        if (*b == '\0')
            return 1;
        if (*a == *b)
            continue;
        // Bytes from 0x80 up sort below the ASCII range.
        signed char foldedA = static_cast<signed char>(tavTolower(*a));
        signed char foldedB = static_cast<signed char>(tavTolower(*b));
        if (foldedA < foldedB)
            return -1;
        if (foldedA > foldedB)
            return 1;
    }
}

const char* tavStrchr(const char* s, char c)
{
    return s ? strchr(s, c) : nullptr;
}

const char* tavStrstr(const char* haystack, const char* needle)
{
    // An empty or null needle matches at the start, so haystack itself comes back, which may be
    // null.
    if (!haystack || !needle || *needle == '\0')
        return haystack;
    return strstr(haystack, needle);
}

tINT32 tavStrToBool(const char* s)
{
    static const char* const kTrueWords[] = {"true", "on", "yes", "1"};
    for (const char* word : kTrueWords)
    {
        // The whole text must match, in any case: "ON" is true, while "on " with a trailing space
        // is not. Null and all other words give 0.
        if (s && tavStricmp(s, word) == 0)
            return 1;
    }
    return 0;
}

tINT32 tavFindLast(const char* s, char c)
{
    const char* found = s ? strrchr(s, c) : nullptr;
    return found ? static_cast<tINT32>(found - s) : -1;
}

void tavSplit(std::vector<std::string>& out, const char* text, char separator)
{
    if (text)
        splitRange(out, text, endOfSplitText(text, separator), separator);
}

void tavSubstring(std::string& out, const char* src, tUINT32 start, tINT32 count)
{
    tavSubstring(out, std::string(src ? src : ""), start, count);
}

tUINT32 tavStrlen(const std::string& str)
{
    return static_cast<tUINT32>(str.size());
}

tINT32 tavStricmp(const std::string& a, const std::string& b)
{
    return tavStricmp(a.c_str(), b.c_str());
}

const char* tavStrchr(const std::string& str, char c)
{
    // The result points into str and holds only while str lives and is not changed.
    return tavStrchr(str.c_str(), c);
}

tINT32 tavAtoi(const std::string& str)
{
    // The C library's atoi rules, clamped where atoi would overflow.
    long long value = strtoll(str.c_str(), nullptr, 10);
    // strtoll reads 64 bits and saturates itself beyond that, so huge inputs are clamped here too:
    // "3000000000" gives 2147483647. Text without leading digits gives 0.
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<tINT32>(value);
}

tINT32 tavStrToBool(const std::string& str)
{
    return tavStrToBool(str.c_str());
}

void tavSubstring(std::string& out, const std::string& str, tUINT32 start, tINT32 count)
{
    if (start >= str.size())
    {
        out.clear();
        return;
    }
    // Cannot wrap below zero, as start is less than the size here.
    size_t available = str.size() - start;
    // A negative count means the rest of the string. For "hello" from 1, four characters are
    // available: count 3 gives "ell", and -1 gives "ello".
    size_t length = (count < 0 || static_cast<size_t>(count) >= available) ? available : static_cast<size_t>(count);
    out = str.substr(start, length);
}

void tavStrlwr(std::string& out, const std::string& str)
{
    // Copying first and then changing in place lets out and str be the same string.
    out = str;
    for (char& c : out)
        c = tavTolower(c);
}

void tavReplaceChar(std::string& out, const std::string& str, char find, char replace)
{
    out = str;
    for (char& c : out)
    {
        if (c == find)
            c = replace;
    }
}

void tavReplaceAll(std::string& str, const char* find, const char* replace)
{
    // An empty find would match at every position and the loop would keep inserting without end.
    if (!find || *find == '\0' || !replace)
        return;
    // Replacing "aa" by "a" in "aaa" gives "aa": the first match leaves "aa", and the search
    // resumes at position 1, where only one "a" is left.
    const size_t findLength = strlen(find);
    const size_t replaceLength = strlen(replace);
    // The search goes on after the inserted text, so a replacement never
    // combines with what follows it.
    for (size_t pos = str.find(find); pos != std::string::npos; pos = str.find(find, pos + replaceLength))
        str.replace(pos, findLength, replace);
}

bool tavStristr(const std::string& str, const char* needle)
{
    // An empty or null needle counts as contained in any text.
    if (!needle || *needle == '\0')
        return true;
    std::string lowerStr;
    std::string lowerNeedle;
    tavStrlwr(lowerStr, str);
    tavStrlwr(lowerNeedle, needle);
    return lowerStr.find(lowerNeedle) != std::string::npos;
}

void tavSprintf(std::string& out, const char* format, ...)
{
    // Cleared before the arguments are read, so none of them may point into out's own text.
    out.clear();
    if (!format)
        return;
    // One buffer per thread: the audio and MIDI threads format texts too.
    thread_local char buffer[TAV_SPRINTF_BUFFER_SIZE];
    va_list args;
    va_start(args, format);
    // Text too long for the buffer is cut and still terminated, and the returned full length is
    // not negative, so the cut text is kept. A negative result is a formatting error and leaves
    // out empty.
    int written = vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written >= 0)
        out = buffer;
}

void tavSplit(std::vector<std::string>& out, const std::string& str, char separator)
{
    // The range ends at the string's size, so with separator 0 no closing empty string is needed,
    // though one still ends the list early.
    splitRange(out, str.data(), str.data() + str.size(), separator);
}
