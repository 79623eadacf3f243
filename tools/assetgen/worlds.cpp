// Each world's own assets, by the world table: a world with a writer of its
// own gets it; the others get the matrix-game world's placeholder design.
// Every world gets its folders and the engine cues.
#include "assetgen.h"

namespace
{
typedef bool (*tavAssetWriter)(const std::string& root);

struct tavWorldAssets
{
    tINT32 number;
    bool book;
    tavAssetWriter writer;
};

#define TAV_WORLD(number, width, height, book, make, writer, name) {number, book, writer},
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
        // The book's game pages mount folders of their own; its data folder
        // stands in for them until they have their own sounds.
        if (world.book)
        {
            ok = assetgenWriteMicroGameSounds(root + "/data" + std::to_string(world.number)) && ok;
            // The game pages the book will place in its row of folders.
            ok = assetgenWriteAnimalSorting(root + "/book/3") && ok;
            ok = assetgenWriteJigsaw(root + "/book/7") && ok;
            ok = assetgenWriteMemoryGame(root + "/book/11") && ok;
            ok = assetgenWriteColouringBook(root + "/book/15") && ok;
        }
        ok = (world.writer ? world.writer(root) : assetgenWritePlaceholderDesign(root, world.number)) && ok;
    }
    return ok;
}
