// The runtime start-up: Windows hands WinMain the command-line text without
// the program name, so the arguments are joined with single blanks.
#include "windows.h"

#include <string>

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    return WinMain(nullptr, nullptr, &commandLine[0], 1);
}
