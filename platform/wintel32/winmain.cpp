#include "core/helpers/tavlog.h"
#include "core/tavlib/commandline.h"
#include "platform/wintel32/debugoutput.h"
#include "windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLineText, int)
{
    CTAVCommandLine commandLine("unknown.exe", commandLineText, ' ');
    installWintel32DebugOutput();
    TAV_LOG(eLogInfo, "Command line of '%s': %zu option(s)", commandLine.getApplicationName().c_str(),
            commandLine.getOptions().size());
    for (const auto& option : commandLine.getOptions())
        TAV_LOG(eLogInfo, "Command-line option '%s' = '%s'", option.first.c_str(), option.second.c_str());
    return 0;
}
