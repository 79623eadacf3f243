/*
 * Answers the engine's questions about the PC: processors, page size and memory come from Windows,
 * two texts from the configuration, and the screen rectangle is fixed at 640 by 480.
 */
#include "platform/wintel32/hwplatformwintel32.h"

#include "core/helpers/tavlog.h"
#include "core/settings/configuration.h"
#include "windows.h"

#include <climits>

namespace
{
// A plain cast would go wrong for large values: 4 GiB would become 0, where this gives INT_MAX.
tINT32 clampToInt(SIZE_T value)
{
    return value > static_cast<SIZE_T>(INT_MAX) ? INT_MAX : static_cast<tINT32>(value);
}
} // namespace

CHardwarePlatform* CHardwarePlatformWinTel32::create(const tavHardwarePlatformCreateInfo* info)
{
    // A null info gives platform type 0; on later calls info is ignored.
    if (!ms_pSingleton)
        ms_pSingleton = new CHardwarePlatformWinTel32(info ? info->platformType : 0);
    return ms_pSingleton;
}

const char* CHardwarePlatformWinTel32::getDocumentationLocation()
{
    // Kept in a member so that the returned pointer outlives the call; the next call reads the
    // option again and may invalidate it.
    CConfiguration::get()->getString(m_DocumentationLocation, "platform.docs", "");
    return m_DocumentationLocation.c_str();
}

const char* CHardwarePlatformWinTel32::getWebSite()
{
    CConfiguration::get()->getString(m_WebSite, "platform.website", "");
    return m_WebSite.c_str();
}

tINT32 CHardwarePlatformWinTel32::getCPUCount()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return static_cast<tINT32>(info.dwNumberOfProcessors);
}

tINT32 CHardwarePlatformWinTel32::getPageSize()
{
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return static_cast<tINT32>(info.dwPageSize);
}

tINT32 CHardwarePlatformWinTel32::getMemoryBankSize(tINT32 type)
{
    TAV_ASSERT(type==0);
    MEMORYSTATUS status;
    GlobalMemoryStatus(&status);
    return clampToInt(status.dwAvailPhys);
}

tavRect& CHardwarePlatformWinTel32::getDefaultScreenRect(tavRect& out, tINT32 index)
{
    out.left = 0;
    out.right = 640;
    out.top = 0;
    out.bottom = 480;
    return out;
}
