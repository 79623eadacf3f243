/*
 * Rebuilds one command line from argv, without the program name or quoting.
 */
#include "windows.h"

std::string tavCommandLineText(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i)
    {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}
