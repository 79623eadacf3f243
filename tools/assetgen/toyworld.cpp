// World 10, the toy world: the picture under the forty white lines, a dusk
// landscape whose colours show between them; and the design's three empty
// screens, of which the world shows the third.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

namespace
{
using namespace assetdraw;
using namespace assetdesign;

tavAssetPicture dusk()
{
    tavAssetPicture p(480, 320);
    verticalGradient(p, 0x1B1446FF, 0xC0506AFF);
    circle(p, 360.0f, 118.0f, 46.0f, 0xFFD27AFF);
    circle(p, 360.0f, 118.0f, 38.0f, 0xFFE9A8FF);
    ellipse(p, 110.0f, 330.0f, 220.0f, 110.0f, 0x2E1F4EFF);
    ellipse(p, 400.0f, 350.0f, 240.0f, 120.0f, 0x24183FFF);
    for (tINT32 i = 0; i < 24; ++i)
        circle(p, static_cast<tFLOAT32>((i * 97) % 480), static_cast<tFLOAT32>((i * 53) % 120), 1.5f,
               0xFFFFFFC0);
    return p;
}

// Kept for the world to load; it never draws it.
tavAssetPicture toy()
{
    tavAssetPicture p(64, 64);
    roundRect(p, 4, 4, 60, 60, 10, 0xE04848FF);
    circle(p, 32.0f, 32.0f, 16.0f, 0xFFE040FF);
    return p;
}

tavGUIDesignData design()
{
    tavGUIDesignData d;
    for (const char* name : {"menu", "completion", "stage"})
        d.screens.push_back({named(name), {}});
    return d;
}
} // namespace

bool assetgenWriteToyWorld(const std::string& root)
{
    bool ok = writeWhole(root + "/data10/ripback", dusk());
    ok = writeWhole(root + "/data10/pic1", toy()) && ok;
    return tavSaveGUIDesign(root + "/gui10/main", design()) && ok;
}
