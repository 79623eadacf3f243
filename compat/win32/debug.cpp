/*
 * Sends debug text to standard error, and answers the debugger calls from Linux's process status
 * and trap signal.
 */
#include "windows.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

void OutputDebugStringA(LPCSTR text)
{
    if (!text)
        return;
    // One write call per text, so lines of concurrent writers do not mix.
    size_t length = strlen(text);
    while (length > 0)
    {
        ssize_t written = write(STDERR_FILENO, text, length);
        // An error ends the loop, leaving the rest unwritten.
        if (written <= 0)
            return;
        text += written;
        length -= static_cast<size_t>(written);
    }
}

BOOL IsDebuggerPresent()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        // A line such as "TracerPid: 0" means untraced; stol skips the blank before the number.
        if (line.compare(0, 10, "TracerPid:") == 0)
            return std::stol(line.substr(10)) != 0 ? TRUE : FALSE;
    }
    return FALSE;
}

void DebugBreak()
{
    raise(SIGTRAP);
}
