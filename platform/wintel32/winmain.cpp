#include "core/helpers/tavlog.h"
#include "platform/wintel32/debugoutput.h"
#include "windows.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int)
{
    installWintel32DebugOutput();
    TAV_LOG(eLogInfo, "Command line: '%s'", commandLine ? commandLine : "");
    return 0;
}
