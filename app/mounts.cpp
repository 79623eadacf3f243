/*
 * Mounts folders into the engine's file tree in three sets: the fixed storage, one world's data
 * and one language's text. The last two unmount their mount points before reusing them, so they
 * can be called again to switch world or language.
 */
#include "app/mounts.h"

#include "core/tavlib/utils.h"
#include "filesystem/filesys.h"

#include <string>

void mountStorage()
{
    CTAVFileSystem* pFileSystem = CTAVFileSystem::get();
    // Every name looked up in these sits at their top level.
    pFileSystem->mountFolder("tav", false);
    pFileSystem->mountFolder("store", false);
    pFileSystem->mount(pFileSystem->createDevice("card", "", "", "platform_memcard"), "card", true);
}

void mountWorldData(tINT32 world)
{
    // Paired by index with the mount points below: for world 3, "audio3" appears at "/audio". Both
    // arrays and the loop's count of 4 must change together.
    static const char* const kHostFolders[] = {"audio%d", "data%d", "gui%d", "layout%d"};
    static const char* const kMountPoints[] = {"/audio", "/game", "/gui", "/layout"};
    CTAVFileSystem* pFileSystem = CTAVFileSystem::get();
    for (const char* mountPoint : kMountPoints)
        pFileSystem->umount(mountPoint);
    for (size_t i = 0; i < 4; i++)
    {
        std::string hostFolder;
        tavSprintf(hostFolder, kHostFolders[i], world);
        pFileSystem->mountDevice(hostFolder, kMountPoints[i], false);
    }
    pFileSystem->dump();
}

void mountLanguageText(const char* code)
{
    // Set-up mounted one language already; a mount point cannot be made twice.
    CTAVFileSystem* pFileSystem = CTAVFileSystem::get();
    pFileSystem->umount("text");
    pFileSystem->mountDevice(std::string("text/") + code, "text", true);
}
