// The picture book's colouring book, on the book's 1024 x 768 screen: a line
// drawing of a house with a sun, a tree, a cat and a flower, cut into closed
// areas. Each area is one region of an atlas (white with soft dark outlines,
// so a tint fills it and keeps its lines); the picture's 1-bit mask marks
// the atlas's drawn pixels. Twelve paint discs lie on a wooden tray.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "filesystem/file.h"
#include "utils/guidesign/guidesignwriter.h"

#include <algorithm>
#include <cmath>

namespace
{
using namespace assetdraw;
using assetdesign::named;

const tINT32 kScreenWidth = 1024;
const tINT32 kScreenHeight = 768;
// The picture at the copy's size; the sample shows it at half size.
const tINT32 kPictureWidth = 560, kPictureHeight = 420;
const tINT32 kSampleX = 60, kSampleY = 124;
const tINT32 kCopyX = 420, kCopyY = 110;
const tINT32 kSwatchSize = 64, kSwatchStep = 70, kSwatchX = 104, kSwatchY = 596;
const tUINT32 kInk = 0x263238FF;

// Packed 0xRRGGBB, as the swatches' ids carry them.
const tUINT32 kPalette[] = {0xE53935, 0xFB8C00, 0xFDD835, 0x7CB342, 0x2E7D32, 0x81D4FA,
                            0x1E88E5, 0x8D6E63, 0x9E9E9E, 0xF48FB1, 0x8E24AA, 0x212121};
enum tavPaint
{
    eRed,
    eOrange,
    eYellow,
    eLightGreen,
    eDarkGreen,
    eSkyBlue,
    eBlue,
    eBrown,
    eGrey,
    ePink,
    ePurple,
    eBlack
};

struct tavArea
{
    const char* name;
    tavPaint paint;
};

// In the order the areas are tested: the first whose shape holds a point
// owns it; the sky takes what is left.
const tavArea kAreas[] = {{"sun", eYellow},     {"roof", eRed},        {"chimney", eGrey},  {"door", eBrown},
                          {"window1", eBlue},   {"window2", eBlue},    {"wall", eOrange},   {"crown", eDarkGreen},
                          {"trunk", eBrown},    {"cat", eGrey},        {"flower", ePink},   {"grass", eLightGreen},
                          {"sky", eSkyBlue}};
const tINT32 kAreaCount = sizeof(kAreas) / sizeof(kAreas[0]);

bool inEllipse(tFLOAT32 x, tFLOAT32 y, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 rx, tFLOAT32 ry)
{
    const tFLOAT32 dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

bool inBox(tFLOAT32 x, tFLOAT32 y, tFLOAT32 x0, tFLOAT32 y0, tFLOAT32 x1, tFLOAT32 y1)
{
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

// A triangle pointing up: its apex, half its base and the base's height.
bool inTriangleUp(tFLOAT32 x, tFLOAT32 y, tFLOAT32 apexX, tFLOAT32 apexY, tFLOAT32 halfBase, tFLOAT32 baseY)
{
    if (y > baseY || y < apexY)
        return false;
    return std::fabs(x - apexX) <= halfBase * (y - apexY) / (baseY - apexY);
}

bool inCat(tFLOAT32 x, tFLOAT32 y)
{
    return inEllipse(x, y, 492, 346, 42, 24) || inEllipse(x, y, 455, 312, 22, 20) ||
           inTriangleUp(x, y, 441, 282, 9, 300) || inTriangleUp(x, y, 469, 282, 9, 300) ||
           inEllipse(x, y, 535, 320, 7, 26);
}

tINT32 areaAt(tFLOAT32 x, tFLOAT32 y)
{
    const bool shapes[] = {
        inEllipse(x, y, 470, 78, 46, 46),
        inTriangleUp(x, y, 200, 92, 118, 192),
        inBox(x, y, 250, 96, 280, 170),
        inBox(x, y, 180, 272, 222, 352),
        inBox(x, y, 120, 214, 168, 258),
        inBox(x, y, 232, 214, 280, 258),
        inBox(x, y, 104, 192, 296, 352),
        inEllipse(x, y, 392, 196, 66, 72),
        inBox(x, y, 378, 258, 406, 362),
        inCat(x, y),
        inEllipse(x, y, 320, 384, 16, 16),
        y > 352 + 8 * std::sin(x / 40.0f),
    };
    for (tINT32 a = 0; a < kAreaCount - 1; ++a)
    {
        if (shapes[a])
            return a;
    }
    return kAreaCount - 1;
}

// The areas at twice the picture's resolution: the outlines are measured on it.
class tavAreaMap
{
public:
    tavAreaMap() : m_Areas(size_t(kPictureWidth) * kPictureHeight * 4)
    {
        for (tINT32 y = 0; y < 2 * kPictureHeight; ++y)
            for (tINT32 x = 0; x < 2 * kPictureWidth; ++x)
                m_Areas[size_t(y) * 2 * kPictureWidth + x] = static_cast<tUINT8>(areaAt(0.5f * x + 0.25f, 0.5f * y + 0.25f));
    }

    // -1 outside the picture, so its edge is outlined too.
    tINT32 at(tINT32 x2, tINT32 y2) const
    {
        if (x2 < 0 || y2 < 0 || x2 >= 2 * kPictureWidth || y2 >= 2 * kPictureHeight)
            return -1;
        return m_Areas[size_t(y2) * 2 * kPictureWidth + x2];
    }
    tINT32 ofPixel(tINT32 x, tINT32 y) const { return at(2 * x + 1, 2 * y + 1); }

    // How much of the pixel's surroundings belongs elsewhere: the share of
    // half-pixel samples within 2.5 pixels that are not in the area.
    tFLOAT32 ink(tINT32 x, tINT32 y) const
    {
        const tINT32 area = ofPixel(x, y);
        tINT32 other = 0, all = 0;
        for (tINT32 dy = -5; dy <= 5; ++dy)
            for (tINT32 dx = -5; dx <= 5; ++dx)
            {
                if (dx * dx + dy * dy > 25)
                    continue;
                ++all;
                other += at(2 * x + 1 + dx, 2 * y + 1 + dy) != area;
            }
        return std::min(1.0f, 3.0f * other / all);
    }

private:
    std::vector<tUINT8> m_Areas;
};

struct tavAreaPicture
{
    tavAssetRegion box;    // in the picture
    tavAssetRegion atlas;  // in the atlas
};

// Each area's box in the picture.
std::vector<tavAreaPicture> areaBoxes(const tavAreaMap& map)
{
    std::vector<tavAreaPicture> areas(kAreaCount);
    for (tavAreaPicture& a : areas)
        a.box = {tUINT32(kPictureWidth), tUINT32(kPictureHeight), 0, 0};
    for (tINT32 y = 0; y < kPictureHeight; ++y)
        for (tINT32 x = 0; x < kPictureWidth; ++x)
        {
            tavAssetRegion& box = areas[map.ofPixel(x, y)].box;
            box.x = std::min(box.x, tUINT32(x));
            box.y = std::min(box.y, tUINT32(y));
            box.x2 = std::max(box.x2, tUINT32(x + 1));
            box.y2 = std::max(box.y2, tUINT32(y + 1));
        }
    return areas;
}

// Shelves of the areas' boxes, tallest first, with transparent gaps so that
// no area bleeds into another when drawn smaller.
tUINT32 packAtlas(std::vector<tavAreaPicture>& areas, tUINT32 width)
{
    std::vector<tavAreaPicture*> order;
    for (tavAreaPicture& a : areas)
        order.push_back(&a);
    std::stable_sort(order.begin(), order.end(), [](const tavAreaPicture* a, const tavAreaPicture* b) {
        return a->box.y2 - a->box.y > b->box.y2 - b->box.y;
    });
    const tUINT32 gap = 4;
    tUINT32 x = 0, y = 0, shelf = 0;
    for (tavAreaPicture* a : order)
    {
        const tUINT32 w = a->box.x2 - a->box.x, h = a->box.y2 - a->box.y;
        if (x + w > width)
        {
            x = 0;
            y += shelf + gap;
            shelf = 0;
        }
        a->atlas = {x, y, x + w, y + h};
        x += w + gap;
        shelf = std::max(shelf, h);
    }
    return y + shelf;
}

tavAssetPicture drawAtlas(const tavAreaMap& map, const std::vector<tavAreaPicture>& areas, tUINT32 width,
                          tUINT32 height)
{
    tavAssetPicture atlas(width, height);
    for (tINT32 y = 0; y < kPictureHeight; ++y)
        for (tINT32 x = 0; x < kPictureWidth; ++x)
        {
            const tavAreaPicture& a = areas[map.ofPixel(x, y)];
            const tUINT32 ax = a.atlas.x + tUINT32(x) - a.box.x, ay = a.atlas.y + tUINT32(y) - a.box.y;
            atlas.set(ax, ay, mix(0xFFFFFFFF, kInk, map.ink(x, y)));
        }
    return atlas;
}

// Width and height as 16-bit values, then rows of (width + 7) / 8 bytes,
// least significant bit first: a bit for every pixel that is drawn.
bool writeMask(const std::string& path, const tavAssetPicture& atlas)
{
    const tUINT32 stride = (atlas.width + 7) >> 3;
    std::vector<tUINT8> bytes(4 + size_t(stride) * atlas.height, 0);
    bytes[0] = tUINT8(atlas.width);
    bytes[1] = tUINT8(atlas.width >> 8);
    bytes[2] = tUINT8(atlas.height);
    bytes[3] = tUINT8(atlas.height >> 8);
    for (tUINT32 y = 0; y < atlas.height; ++y)
        for (tUINT32 x = 0; x < atlas.width; ++x)
            if (atlas.pixels[(size_t(y) * atlas.width + x) * 4 + 3] > 0)
                bytes[4 + size_t(y) * stride + (x >> 3)] |= tUINT8(1u << (x & 7));
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    const bool whole = file.write(bytes.data(), tUINT32(bytes.size())) == bytes.size();
    return file.close() && whole;
}

tavAssetPicture background()
{
    tavAssetPicture p(kScreenWidth, kScreenHeight);
    verticalGradient(p, 0xFFE7C2FF, 0xF6C889FF);
    panel(p, 352, 10, 672, 66, "Colouring Book", 36, 0x6A1B9AFF, 0x4A148CFF, 0xFFFFFFFF);
    // The sample's card and the copy's sheet, each with a soft shadow.
    roundRect(p, kSampleX - 8, kSampleY - 6, kSampleX + kPictureWidth / 2 + 14, kSampleY + kPictureHeight / 2 + 16,
              14, 0x00000030);
    roundRect(p, kSampleX - 12, kSampleY - 12, kSampleX + kPictureWidth / 2 + 12, kSampleY + kPictureHeight / 2 + 12,
              12, 0xFFFFFFFF);
    roundRect(p, kCopyX - 6, kCopyY - 4, kCopyX + kPictureWidth + 16, kCopyY + kPictureHeight + 18, 16, 0x00000030);
    roundRect(p, kCopyX - 12, kCopyY - 12, kCopyX + kPictureWidth + 12, kCopyY + kPictureHeight + 12, 14, 0xFFFFFFFF);
    assetgenDrawTextCentred(p, "Pick a colour,", 200, 392, 28, 0x4E342EFF);
    assetgenDrawTextCentred(p, "then tap the", 200, 428, 28, 0x4E342EFF);
    assetgenDrawTextCentred(p, "big picture", 200, 464, 28, 0x4E342EFF);
    // The paint tray.
    roundRect(p, kSwatchX - 24, kSwatchY - 14, kSwatchX + 11 * kSwatchStep + kSwatchSize + 24,
              kSwatchY + kSwatchSize + 14, 24, 0x6D4C41FF);
    roundRect(p, kSwatchX - 18, kSwatchY - 8, kSwatchX + 11 * kSwatchStep + kSwatchSize + 18,
              kSwatchY + kSwatchSize + 8, 20, 0xA1887FFF);
    return p;
}

tavAssetPicture ribbon()
{
    tavAssetPicture p(200, 40);
    panel(p, 0, 0, 200, 40, "Like this", 24, 0x00897BFF, 0x00695CFF, 0xFFFFFFFF);
    return p;
}

// Region 0 a paint disc, region 1 the disc chosen: larger, ringed and ticked.
// White parts take the swatch's colour.
tavAssetPicture swatches()
{
    tavAssetPicture p(2 * kSwatchSize, kSwatchSize);
    circle(p, 32.0f, 32.0f, 25.0f, 0x5D4037FF);
    circle(p, 32.0f, 32.0f, 22.0f, 0xFFFFFFFF);
    ellipse(p, 25.0f, 24.0f, 7.0f, 4.0f, 0xFFFFFF80);
    circle(p, 96.0f, 32.0f, 31.0f, 0x212121FF);
    circle(p, 96.0f, 32.0f, 27.0f, 0xFFFFFFFF);
    line(p, 84.0f, 33.0f, 93.0f, 42.0f, 5.0f, 0x212121E0);
    line(p, 93.0f, 42.0f, 109.0f, 23.0f, 5.0f, 0x212121E0);
    return p;
}

tavAssetPicture textPanel(const std::vector<const char*>& lines, const char* last, tUINT32 colour)
{
    tavAssetPicture p(640, 80 + 46 * tINT32(lines.size()));
    roundRect(p, 0, 0, 640, tINT32(p.height), 30, mix(colour, 0x000000FF, 0.3f));
    roundRect(p, 6, 6, 634, tINT32(p.height) - 6, 25, 0xFFF8E1FF);
    for (size_t i = 0; i < lines.size(); ++i)
        assetgenDrawTextCentred(p, lines[i], 320, 24 + 46 * tINT32(i), 30, kInk);
    assetgenDrawTextCentred(p, last, 320, tINT32(p.height) - 52, 26, colour);
    return p;
}

tavGUIDesignData pictureDesign(const std::string& game, const std::vector<tavAreaPicture>& areas)
{
    using namespace assetdesign;
    tavGUIDesignData data;
    data.assets = {texture(game + "/colatlas3"), binaryFile(game + "/colmask3.bin"), texture(game + "/image"),
                   texture(game + "/exit"),      texture(game + "/help"),           texture(game + "/ribbon")};
    tavGUIDesignScreenRecord picture{named("picture"), {}};
    for (tINT32 a = 0; a < kAreaCount; ++a)
        picture.widgets.push_back(staticImage(kAreas[a].paint, tINT32(areas[a].box.x), tINT32(areas[a].box.y), 0, 0,
                                              0, tUINT32(a)));
    tavGUIDesignScreenRecord controls{named("controls"),
                                      {staticImage(named("background"), 0, 0, 0, 0, 2),
                                       imageButton(named("help"), 840, 694, 4),
                                       hotSpot(named("sample"), kSampleX, kSampleY, 0, 0),
                                       hotSpot(named("copy"), kCopyX, kCopyY, 0, 0),
                                       imageButton(named("exit"), 24, 694, 3),
                                       staticImage(named("ribbon"), kSampleX + 40, kSampleY - 34, 0, 0, 5)}};
    // The markers only mark places.
    controls.widgets[2].visible = controls.widgets[3].visible = 0;
    for (tINT32 i = 0; i < 12; ++i)
        controls.widgets.push_back(hotSpot(kPalette[i], kSwatchX + i * kSwatchStep, kSwatchY, kSwatchSize, kSwatchSize));
    data.screens = {picture, controls};
    return data;
}

// The base game's own design: its help, and the screen shown before the
// picture is ready.
tavGUIDesignData gameDesign(const std::string& game)
{
    using namespace assetdesign;
    tavGUIDesignData data;
    data.assets = {texture(game + "/helppanel"), texture(game + "/idlepanel")};
    data.screens.push_back({named("help"), {staticImage(named("panel"), 192, 220, 0, 0, 0)}});
    data.screens.push_back({named("idle"), {staticImage(named("panel"), 192, 320, 0, 0, 1)}});
    return data;
}
} // namespace

bool assetgenWriteColouringBook(const std::string& gameFolder)
{
    bool ok = assetgenWriteMicroGameSounds(gameFolder) && assetgenWriteColouringSounds(gameFolder);
    const tavAreaMap map;
    std::vector<tavAreaPicture> areas = areaBoxes(map);
    const tUINT32 atlasWidth = 1024;
    // Square, so that the texture is the picture itself, unpadded, and the
    // mask matches it.
    const tUINT32 atlasHeight = atlasWidth;
    if (packAtlas(areas, atlasWidth) > atlasHeight)
        return false;
    const tavAssetPicture atlas = drawAtlas(map, areas, atlasWidth, atlasHeight);
    std::vector<tavAssetRegion> regions;
    for (const tavAreaPicture& a : areas)
        regions.push_back(a.atlas);
    ok = assetgenWriteTexture(gameFolder + "/colatlas3", atlas, regions) && ok;
    ok = writeMask(gameFolder + "/colmask3.bin", atlas) && ok;
    ok = writeWhole(gameFolder + "/image", background()) && ok;
    ok = writeWhole(gameFolder + "/ribbon", ribbon()) && ok;
    ok = assetgenWriteTexture(gameFolder + "/swab", swatches(),
                              {{0, 0, tUINT32(kSwatchSize), tUINT32(kSwatchSize)},
                               {tUINT32(kSwatchSize), 0, tUINT32(2 * kSwatchSize), tUINT32(kSwatchSize)}}) &&
         ok;
    ok = writeButton(gameFolder + "/exit", 160, 56, "Back", 0x8D6E63FF, 0xFFFFFFFF) && ok;
    ok = writeButton(gameFolder + "/help", 160, 56, "Help", 0x1E88E5FF, 0xFFFFFFFF) && ok;
    ok = writeWhole(gameFolder + "/helppanel",
                    textPanel({"Pick a colour from the tray,", "then tap a part of the big", "picture to paint it.",
                               "Make it look like the small one!"},
                              "Click to start", 0x6A1B9AFF)) &&
         ok;
    ok = writeWhole(gameFolder + "/idlepanel", textPanel({"Getting the paints ready..."}, "", 0x6A1B9AFF)) && ok;
    ok = tavSaveGUIDesign(gameFolder + "/colimg3", pictureDesign("game", areas)) && ok;
    ok = tavSaveGUIDesign(gameFolder + "/design", gameDesign("game")) && ok;
    return ok;
}
