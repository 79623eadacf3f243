// Each world's own assets, by the world table.
// Every world gets its folders and the engine cues.
#include "assetgen.h"

namespace
{
typedef bool (*tavAssetWriter)(const std::string& root);

struct tavWorldAssets
{
    tINT32 number;
    tavAssetWriter writer;
};

#define TAV_WORLD(number, width, height, book, make, writer, name) {number, writer},
const tavWorldAssets kWorlds[] = {
#include "app/worldlist.h"
};
#undef TAV_WORLD
} // namespace

bool assetgenWriteWorlds(const std::string& root)
{
    bool ok = true;
    for (const tavWorldAssets& world : kWorlds)
    {
        ok = assetgenWriteWorldFolders(root, world.number) && ok;
        ok = assetgenWriteWorldCues(root, world.number) && ok;
        ok = (!world.writer || world.writer(root)) && ok;
    }
    return ok;
}
