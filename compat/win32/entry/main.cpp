// The runtime start-up: WinMain gets the command-line text.
#include "windows.h"

#include <string>

int main(int argc, char** argv)
{
    std::string commandLine = tavCommandLineText(argc, argv);
    return WinMain(nullptr, nullptr, &commandLine[0], 1);
}
