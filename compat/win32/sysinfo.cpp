/*
 * Answers the Windows system and memory queries from sysconf and sysinfo, zeroing the caller's
 * structure first so that fields without a value read as 0.
 */
#include "windows.h"

#include <cstring>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace
{
// sysconf returns -1 for what it cannot tell, hence the fallback.
DWORD systemValue(int name, DWORD fallback)
{
    long value = sysconf(name);
    return value > 0 ? static_cast<DWORD>(value) : fallback;
}
} // namespace

void GetSystemInfo(LPSYSTEM_INFO info)
{
    if (!info)
        return;
    memset(info, 0, sizeof(*info));
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    info->dwPageSize = systemValue(_SC_PAGESIZE, 4096);
    info->dwNumberOfProcessors = systemValue(_SC_NPROCESSORS_ONLN, 1);
    DWORD processors = info->dwNumberOfProcessors < 64 ? info->dwNumberOfProcessors : 64;
    // One bit per processor, so 4 give 0xF. A shift by 64 would be undefined, so 64 gets its own
    // case.
    info->dwActiveProcessorMask = processors == 64 ? ~DWORD_PTR(0) : ((DWORD_PTR(1) << processors) - 1);
    info->dwProcessorType = PROCESSOR_AMD_X8664;
    info->dwAllocationGranularity = 65536;
}

void GlobalMemoryStatus(LPMEMORYSTATUS status)
{
    if (!status)
        return;
    memset(status, 0, sizeof(*status));
    status->dwLength = sizeof(*status);
    struct sysinfo system;
    if (sysinfo(&system) != 0)
        return;
    // sysinfo counts in blocks of mem_unit bytes.
    SIZE_T unit = system.mem_unit ? system.mem_unit : 1;
    status->dwTotalPhys = static_cast<SIZE_T>(system.totalram) * unit;
    status->dwAvailPhys = static_cast<SIZE_T>(system.freeram) * unit;
    status->dwTotalPageFile = static_cast<SIZE_T>(system.totalswap) * unit;
    status->dwAvailPageFile = static_cast<SIZE_T>(system.freeswap) * unit;
    // Avoids a division by zero. With 16 GB in all and 4 GB free the load is 100 - 25 = 75.
    if (status->dwTotalPhys > 0)
        status->dwMemoryLoad =
            static_cast<DWORD>(100 - status->dwAvailPhys * 100 / status->dwTotalPhys);
}
