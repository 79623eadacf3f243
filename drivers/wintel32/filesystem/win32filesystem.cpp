/*
 * Installs the Windows file system as the singleton, or returns the existing one with a warning. A
 * new one registers the base device kinds first, then the host disc and memory card under the
 * names that select their factories.
 */
#include "drivers/wintel32/filesystem/win32filesystem.h"

#include "core/tavlib/singleton.h"
#include "drivers/wintel32/filesystem/win32device.h"
#include "drivers/wintel32/filesystem/win32memcarddevice.h"

CTAVFileSystem* CTAVDriverWintel32Filesystem::create()
{
    // The base create would warn with its own name: look first.
    if (CTAVFileSystem* existing = CTAVFileSystem::existing())
    {
        TAV_WARN_RECREATE("CTAVDriverWintel32Filesystem");
        return existing;
    }
    // The new object is handed to the base create first; the factories are registered on the
    // instance it returns.
    CTAVFileSystem* fileSystem = CTAVFileSystem::create(new CTAVDriverWintel32Filesystem());
    fileSystem->registerDeviceFactories();
    return fileSystem;
}

void CTAVDriverWintel32Filesystem::registerDeviceFactories()
{
    CTAVFileSystem::registerDeviceFactories();
    registerDeviceFactory("platform_disc", new CTAVDeviceWin32DiscFactory());
    registerDeviceFactory("platform_memcard", new CTAVDeviceWin32MemoryCardFactory());
}
