/*
 * Silences the engine's log, and creates the file system driver only when no file system exists
 * yet.
 */
#include "benchsupport.h"

#include "core/helpers/tavlog.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"

void tavBenchQuietLog()
{
    tavSetOutputHook([](const char*) {});
}

void tavBenchSetUpFileSystem()
{
    tavBenchQuietLog();
    if (!CTAVFileSystem::existing())
        CTAVDriverWintel32Filesystem::create();
}
