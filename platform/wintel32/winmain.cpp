#include "app/gamemain.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/commandline.h"
#include "platform/wintel32/platformsetup.h"
#include "windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLineText, int)
{
    CTAVCommandLine commandLine("unknown.exe", commandLineText, ' ');
    initialisePlatform();
    for (const auto& option : commandLine.getOptions())
        TAV_LOG(eLogInfo, "Command-line option '%s' = '%s'", option.first.c_str(), option.second.c_str());
    // Returns only if the main loop ever does: a normal run ends in the
    // shut-down.
    return gameMain(&commandLine);
}
