// World 1, the map view: a drawn city map larger than its viewport (a river
// with bridges, streets, parks and named districts), a skyline picture for
// the preview, and the design whose game screen frames the text, the map
// and the preview.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

#include <cmath>

namespace
{
using namespace assetdraw;
using namespace assetdesign;

// The low byte of a colour is its alpha: FF is opaque, and the E0 of the district panels lets a
// little of the map through.
const tUINT32 kPaper = 0xF1EAD6FF, kRiver = 0x5B9BD5FF, kPark = 0x8CC47AFF, kRoad = 0xFFFFFFFF;
const tUINT32 kRoadEdge = 0xC8B88AFF, kInk = 0x3A3020FF, kNavy = 0x1E2A44FF, kGold = 0xF0C050FF;

// Later shapes cover earlier ones, so the order is ground, river, parks, streets, name panels.
// Streets drawn before the river would lose their bridges.
tavAssetPicture cityMap()
{
    const tUINT32 size = 1024;
    tavAssetPicture p(size, size);
    verticalGradient(p, kPaper, 0xE9DFC4FF);
    // The river winds from the west to the east.
    for (tINT32 x = 0; x < 1024; x += 4)
    {
        // The centre line swings between 400 and 640: 520 at x = 0, about 640 near x = 267 and
        // about 400 near x = 801. Discs of radius 34 only 4 pixels apart merge into one band.
        const tFLOAT32 y = 520.0f + 120.0f * std::sin(x / 170.0f);
        circle(p, static_cast<tFLOAT32>(x), y, 34.0f, kRiver);
    }
    for (tFLOAT32 cx : {180.0f, 640.0f, 860.0f})
        ellipse(p, cx, 260.0f + cx / 8.0f, 90.0f, 60.0f, kPark);
    ellipse(p, 420.0f, 820.0f, 120.0f, 70.0f, kPark);
    // A grid of streets, with bridges where they cross the river.
    for (tINT32 i = 64; i < 1024; i += 128)
    {
        // The streets lie at 64, 192 and so on up to 960, eight each way. The 11 wide road over
        // its 16 wide edge leaves a 2.5 pixel kerb on both sides.
        const tFLOAT32 at = static_cast<tFLOAT32>(i);
        line(p, at, 0.0f, at, 1024.0f, 16.0f, kRoadEdge);
        line(p, 0.0f, at, 1024.0f, at, 16.0f, kRoadEdge);
        line(p, at, 0.0f, at, 1024.0f, 11.0f, kRoad);
        line(p, 0.0f, at, 1024.0f, at, 11.0f, kRoad);
    }
    const char* const districts[] = {"NORTH PARK", "OLD TOWN", "MARKET", "HARBOUR", "SOUTHBANK", "WEST END"};
    // Panel centres, paired by index with the names above; the loop's 6 has to change with both
    // arrays.
    const tINT32 spots[][2] = {{180, 130}, {512, 200}, {850, 150}, {820, 700}, {420, 690}, {160, 900}};
    for (tINT32 i = 0; i < 6; ++i)
        panel(p, spots[i][0] - 80, spots[i][1] - 18, spots[i][0] + 80, spots[i][1] + 18, districts[i], 20,
              0xFFFFFFE0, kInk, kInk);
    // A compass rose in the corner.
    circle(p, 960.0f, 960.0f, 44.0f, kNavy);
    line(p, 960.0f, 924.0f, 960.0f, 996.0f, 6.0f, kGold);
    line(p, 924.0f, 960.0f, 996.0f, 960.0f, 6.0f, kGold);
    assetgenDrawTextCentred(p, "N", 960, 904, 18, kNavy);
    return p;
}

tavAssetPicture skyline()
{
    tavAssetPicture p(256, 128);
    verticalGradient(p, 0xF7B26AFF, 0xC2548AFF);
    // Each tower is left, top and width, and reaches down to the picture's foot at 128. The third
    // tallest figure, {124, 20, 24}, spans 124 to 148, so the gold light at x = 136 stands on its
    // middle.
    const tINT32 towers[][3] = {{10, 60, 40}, {52, 30, 34}, {90, 70, 30}, {124, 20, 24}, {150, 50, 44}, {198, 40, 50}};
    for (const auto& t : towers)
        rect(p, t[0], t[1], t[0] + t[2], 128, kNavy);
    circle(p, 136.0f, 16.0f, 6.0f, kGold);
    return p;
}

tavAssetPicture screenBack()
{
    tavAssetPicture p(320, 480);
    verticalGradient(p, kNavy, 0x0E1424FF);
    panel(p, 16, 12, 304, 56, "CITY MAP", 28, kGold, 0x8A6A20FF, kNavy);
    return p;
}

tavGUIDesignWidgetRecord backdrop(const char* name, tINT32 x, tINT32 y, tUINT32 w, tUINT32 h, tUINT32 colour)
{
    // Without an asset there is only the colour to show, which makes this a plain rectangle.
    tavGUIDesignWidgetRecord r = staticImage(named(name), x, y, w, h, kGUIDesignNoAsset);
    r.colour = colour;
    return r;
}

tavGUIDesignData design()
{
    tavGUIDesignData d;
    // Widgets name their picture by its index in this list: 0 the screen, 1 the play button, 2 the
    // skyline. Inserting an asset shifts those numbers.
    d.assets = {texture("game/screen"), texture("game/play"), texture("game/london")};
    d.screens.push_back({named("menu"),
                         {staticImage(named("back"), 0, 0, 320, 480, 0), text(named("line1"), 160, 120, "Drag the map", 0xFFFFFFFF),
                          text(named("line2"), 160, 150, "to look around;", 0xFFFFFFFF),
                          text(named("line3"), 160, 180, "keys 1-5 and 0 zoom", 0xFFFFFFFF),
                          imageButton(1, 100, 380, 1)}});
    d.screens.push_back({named("completion"), {staticImage(named("back"), 0, 0, 320, 480, 0)}});
    // The three frames stack without touching: text from 66 to 94, map from 100 to 380, preview
    // from 388 to 472.
    d.screens.push_back({named("game"),
                         {staticImage(named("back"), 0, 0, 320, 480, 0),
                          backdrop("text", 10, 66, 300, 28, 0x2E3A5AFF),
                          backdrop("image", 10, 100, 300, 280, 0x000000FF),
                          staticImage(named("preview"), 10, 388, 300, 84, 2)}});
    return d;
}
} // namespace

bool assetgenWriteMapView(const std::string& root)
{
    // The call stands before "&& ok" in the lines that follow, so a failed write does not keep the
    // others from being tried.
    bool ok = writeWhole(root + "/data1/ldn1", cityMap());
    ok = writeWhole(root + "/data1/london", skyline()) && ok;
    ok = writeWhole(root + "/data1/screen", screenBack()) && ok;
    ok = writeButton(root + "/data1/play", 120, 48, "PLAY", 0x2A9A5AFF, 0xFFFFFFFF) && ok;
    return tavSaveGUIDesign(root + "/gui1/main", design()) && ok;
}
