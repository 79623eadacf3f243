/*
 * Holds the single platform object and builds the shared answers on top of the virtual queries
 * that a concrete platform supplies. The static pointer starts null and is protected, so a derived
 * platform can set it, and this has to happen before get() is called.
 */
#include "core/platform/hwplatform.h"

#include "core/helpers/tavlog.h"

CHardwarePlatform* CHardwarePlatform::ms_pSingleton = nullptr;

CHardwarePlatform* CHardwarePlatform::get()
{
    // tavFatal() does not return, so callers never receive null.
    if (!ms_pSingleton)
        tavFatal(tavLogGet(), "You can not use hardware-specific information, until you've specified a h/w platform "
                              "with CHardwarePlatformWinTel32::create() for example");
    return ms_pSingleton;
}

tINT32 CHardwarePlatform::isPortraitScreen(tINT32 index)
{
    tavRect screen;
    getDefaultScreenRect(screen, index);
    // Right and bottom serve as width and height, which fits a rectangle starting at 0, 0. A
    // square screen counts as portrait.
    return screen.right <= screen.bottom ? 1 : 0;
}

char* CHardwarePlatform::getLineEnding(char* out)
{
    out[0] = '\r';
    out[1] = '\n';
    out[2] = '\0';
    return out;
}

void CHardwarePlatform::printInfo()
{
    TAV_LOG(eLogInfo, "TAV Engine - %s (%s)", getName(), getShortName());
    TAV_LOG(eLogInfo, " Local docs : %s", getDocumentationLocation());
    TAV_LOG(eLogInfo, " Remote site : %s", getWebSite());
    TAV_LOG(eLogInfo, "Disc Response:");
    // The seek time is scaled by 1024, not 1000, as the report always did.
    TAV_LOG(eLogInfo, " seek time (in ms) : %.2f", getDiscSeekTime() * 1024.0);
    TAV_LOG(eLogInfo, " read time (in Mps) : %2.2f", getDiscReadRate() / 1048576.0);
    TAV_LOG(eLogInfo, "CPUs:");
    TAV_LOG(eLogInfo, " Number : %d", getCPUCount());
    // The report numbers from 1, while the queries take an index from 0.
    for (tINT32 i = 1; i <= getCPUCount(); ++i)
        TAV_LOG(eLogInfo, "  CPU %d speed : %d", i, getCPUSpeed(i - 1));
    TAV_LOG(eLogInfo, "Memory banks:");
    TAV_LOG(eLogInfo, " Number : %d", getMemoryBankCount());
    for (tINT32 i = 1; i <= getMemoryBankCount(); ++i)
        TAV_LOG(eLogInfo, "  Bank %d size : %d", i, getMemoryBankSize(i - 1));
}
