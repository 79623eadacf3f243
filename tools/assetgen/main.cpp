// Writes the whole sample asset tree into the folder given on the command
// line, through the engine's own writers.
#include "assetgen.h"
#include "core/helpers/tavlog.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"
#include "platform/wintel32/debugoutput.h"
#include "utils/imagelib/tgaparser.h"

#include <cstdio>
#include <filesystem>

namespace
{
const char* const kAssetRoot = "/assets";
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: assetgen OUTPUT_FOLDER\n");
        return 2;
    }
    installWintel32DebugOutput();
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    CTAVFileSystem* pFileSystem = CTAVDriverWintel32Filesystem::create();
    CTGAParser::create();
    // The driver and the file system have to exist before this mount, and every writer below takes
    // paths under kAssetRoot, which this makes lead to the output folder.
    bool ok = pFileSystem->mount(pFileSystem->createDevice(argv[1], "rw", "", ""), kAssetRoot, true);
    // From here a step runs only if the ones before it succeeded, so the first failure skips the
    // rest, while destroy() below still runs.
    ok = ok && assetgenWriteFolders(kAssetRoot);
    ok = ok && assetgenWriteSounds(kAssetRoot);
    ok = ok && assetgenWriteFonts(kAssetRoot);
    ok = ok && assetgenWriteSkin(kAssetRoot);
    ok = ok && assetgenWriteWorlds(kAssetRoot);
    CTAVFileSystem::destroy();
    if (!ok)
        fprintf(stderr, "assetgen: could not write the assets into %s\n", argv[1]);
    // The exit code is 1 for a failed write and 2 for a wrong command line.
    return ok ? 0 : 1;
}
