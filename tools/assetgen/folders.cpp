// The folders every run mounts, so that no mount of the start-up finds its
// host folder missing, and the language text table "text/en.dat".
#include "assetgen.h"

#include "core/tavlib/utils.h"
#include "filesystem/file.h"
#include "filesystem/filesys.h"

namespace
{
const char* const kWorldFolders[] = {"audio%d", "data%d", "gui%d", "layout%d"};

// The labels of the alerts and menus; each key is its own English text.
const char* const kLabels[] = {"Yes", "No", "OK", "Cancel", "Play", "Back", "Quit", "Options", "Load", "Save"};

bool makeFolder(const std::string& root, const std::string& name)
{
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    const std::string path = root + "/" + name;
    return fileSystem->exists(path) || fileSystem->mkdir(path, true) != nullptr;
}

bool writeLanguageText(const std::string& path)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    file.writeLine("# English texts, looked up by key");
    for (const char* label : kLabels)
        file.writeLine(std::string("H:") + label);
    return file.close();
}
} // namespace

bool assetgenWriteFolders(const std::string& root)
{
    bool ok = makeFolder(root, "store") && makeFolder(root, "card");
    return writeLanguageText(root + "/text/en/en.dat") && ok;
}

bool assetgenWriteWorldFolders(const std::string& root, tINT32 world)
{
    bool ok = true;
    for (const char* pattern : kWorldFolders)
    {
        std::string name;
        tavSprintf(name, pattern, world);
        ok = makeFolder(root, name) && ok;
    }
    return ok;
}
