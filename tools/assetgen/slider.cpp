// World 0, the slider puzzle: the design's menu of picture buttons, its
// completion and game screens; two pictures cut where the board lies, each
// cell numbered so that a person tells the tiles apart, with a thumbnail as
// region 1; the three slide sounds. Also the front end's credits text.
#include "assetgen.h"
#include "core/crc/crc32.h"
#include "filesystem/file.h"
#include "utils/guidesign/guidesignwriter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
const tUINT32 kWhite = 0xFFFFFFFF;
const tUINT32 kBlack = 0x000000FF;
const tINT32 kCentreX = 160;

// The board as the world cuts it: the game screen's "mainarea" rectangle and
// its 4 x 4 cells, with the world's margins.
const tINT32 kAreaLeft = 10, kAreaTop = 60, kAreaWidth = 300, kAreaHeight = 360;
const tUINT32 kCells = 4;
const tFLOAT32 kCellWidth = (kAreaWidth - 2.0f * kCells - 3.0f) / kCells;
const tFLOAT32 kCellHeight = (kAreaHeight - 2.0f * kCells - 3.0f) / kCells;

// The picture: the 320 x 480 screen at the top left of a 512 x 512 texture,
// its thumbnail beside it. The menu's buttons take the thumbnail from a
// texture of their own, pressed, normal and lit side by side: an image
// button draws the three regions from its own on, and the picture's tiles
// must follow its two regions directly.
const tUINT32 kTextureSize = 512;
const tUINT32 kScreenWidth = 320, kScreenHeight = 480;
const tavAssetRegion kThumbnail = {352, 16, 480, 208};
const tINT32 kPictures = 2;

// 3 x 5 digits, one row per three bits.
const tUINT16 kDigits[10] = {0x7B6F, 0x2C97, 0x73E7, 0x73CF, 0x5BC9, 0x79CF, 0x79EF, 0x7249, 0x7BEF, 0x7BCF};
const tUINT32 kDigitScale = 6;

tavAssetRegion cellRect(tUINT32 cell)
{
    const tFLOAT32 left = (cell % kCells) * kCellWidth + kAreaLeft;
    const tFLOAT32 top = (cell / kCells) * kCellHeight + kAreaTop;
    return {static_cast<tUINT32>(left), static_cast<tUINT32>(top), static_cast<tUINT32>(left + kCellWidth),
            static_cast<tUINT32>(top + kCellHeight)};
}

tUINT32 rgb(tUINT32 r, tUINT32 g, tUINT32 b)
{
    return (r << 24) | (g << 16) | (b << 8) | 0xFF;
}

// Sixteen hues around the colour wheel, bright enough for white digits.
tUINT32 hue(tUINT32 index)
{
    const tUINT32 sector = index * 6 / 16;
    const tUINT32 rise = (index * 6 % 16) * 160 / 16;
    const tUINT32 hi = 200, lo = 40;
    switch (sector)
    {
    case 0: return rgb(hi, lo + rise, lo);
    case 1: return rgb(hi - rise, hi, lo);
    case 2: return rgb(lo, hi, lo + rise);
    case 3: return rgb(lo, hi - rise, hi);
    case 4: return rgb(lo + rise, lo, hi);
    default: return rgb(hi, lo, hi - rise);
    }
}

void drawDigit(tavAssetPicture& picture, tUINT32 digit, tUINT32 x, tUINT32 y, tUINT32 colour)
{
    for (tUINT32 row = 0; row < 5; row++)
        for (tUINT32 column = 0; column < 3; column++)
            if (kDigits[digit] & (1u << (14 - row * 3 - column)))
                picture.fill({x + column * kDigitScale, y + row * kDigitScale, x + (column + 1) * kDigitScale,
                              y + (row + 1) * kDigitScale},
                             colour);
}

// The number centred in the rectangle, black-shadowed white.
void drawNumber(tavAssetPicture& picture, tUINT32 number, const tavAssetRegion& rect)
{
    const std::string digits = std::to_string(number);
    const tUINT32 width = static_cast<tUINT32>(digits.size()) * 4 * kDigitScale - kDigitScale;
    const tUINT32 x = (rect.x + rect.x2 - width) / 2;
    const tUINT32 y = (rect.y + rect.y2 - 5 * kDigitScale) / 2;
    for (size_t i = 0; i < digits.size(); i++)
    {
        const tUINT32 at = x + static_cast<tUINT32>(i) * 4 * kDigitScale;
        drawDigit(picture, static_cast<tUINT32>(digits[i] - '0'), at + 2, y + 2, kBlack);
        drawDigit(picture, static_cast<tUINT32>(digits[i] - '0'), at, y, kWhite);
    }
}

// Picture 1 gives every cell its own hue; picture 2 stripes each cell in
// two shades of its row's colour.
void drawCell(tavAssetPicture& picture, tINT32 number, tUINT32 cell)
{
    const tavAssetRegion rect = cellRect(cell);
    picture.fill(rect, kBlack);
    const tavAssetRegion inner = {rect.x + 3, rect.y + 3, rect.x2 - 3, rect.y2 - 3};
    for (tUINT32 y = inner.y; y < inner.y2; y++)
        for (tUINT32 x = inner.x; x < inner.x2; x++)
        {
            tUINT32 colour = hue(cell);
            if (number == 2)
            {
                const bool stripe = ((x - inner.x + y - inner.y) / 8 + cell) % 2 == 0;
                colour = stripe ? hue((cell / kCells) * 4) : hue((cell % kCells) * 4 + 2);
            }
            picture.set(x, y, colour);
        }
    drawNumber(picture, cell + 1, rect);
}

tUINT32 scaled(const tUINT8* pixel, tUINT32 percent)
{
    tUINT32 packed = 0xFF;
    for (tINT32 i = 0; i < 3; i++)
        packed |= std::min<tUINT32>(255, pixel[i] * percent / 100) << (24 - 8 * i);
    return packed;
}

// The thumbnail of the picture at the position, its colours scaled.
void copyThumbnail(const tavAssetPicture& picture, tavAssetPicture& into, tUINT32 left, tUINT32 top,
                   tUINT32 percent)
{
    const tUINT32 w = kThumbnail.x2 - kThumbnail.x, h = kThumbnail.y2 - kThumbnail.y;
    for (tUINT32 y = 0; y < h; y++)
        for (tUINT32 x = 0; x < w; x++)
            into.set(left + x, top + y,
                     scaled(&picture.pixels[((size_t(kThumbnail.y) + y) * picture.width + kThumbnail.x + x) * 4],
                            percent));
}

tavAssetPicture makeButtonPicture(const tavAssetPicture& picture)
{
    tavAssetPicture buttons(kTextureSize, 256);
    const tUINT32 percents[3] = {70, 100, 130};
    for (tUINT32 i = 0; i < 3; i++)
        copyThumbnail(picture, buttons, i * 128, 0, percents[i]);
    return buttons;
}

std::vector<tavAssetRegion> buttonRegions()
{
    std::vector<tavAssetRegion> regions;
    for (tUINT32 i = 0; i < 3; i++)
        regions.push_back({i * 128, 0, i * 128 + 128, 192});
    return regions;
}

tavAssetPicture makePicture(tINT32 number)
{
    tavAssetPicture picture(kTextureSize, kTextureSize);
    picture.fill({0, 0, kScreenWidth, kScreenHeight}, number == 1 ? rgb(30, 30, 60) : rgb(60, 30, 30));
    for (tUINT32 cell = 0; cell < kCells * kCells; cell++)
        drawCell(picture, number, cell);
    // The thumbnail samples the whole screen.
    const tUINT32 w = kThumbnail.x2 - kThumbnail.x, h = kThumbnail.y2 - kThumbnail.y;
    for (tUINT32 y = 0; y < h; y++)
        for (tUINT32 x = 0; x < w; x++)
        {
            const tUINT8* source = &picture.pixels[(size_t(y * kScreenHeight / h) * kTextureSize +
                                                    x * kScreenWidth / w) * 4];
            picture.set(kThumbnail.x + x, kThumbnail.y + y,
                        (tUINT32(source[0]) << 24) | (tUINT32(source[1]) << 16) | (tUINT32(source[2]) << 8) | 0xFF);
        }
    return picture;
}

tavGUIDesignWidgetRecord text(const char* name, tINT32 x, tINT32 y, const char* key)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignStaticText;
    w.id = tavCRC32(name);
    w.x = x;
    w.y = y;
    w.hAlign = 1;
    w.text = key;
    w.colour = kWhite;
    return w;
}

tavGUIDesignWidgetRecord hotSpot(const char* name, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignHotSpot;
    w.id = tavCRC32(name);
    w.x = x;
    w.y = y;
    w.width = width;
    w.height = height;
    return w;
}

// The button's id is the picture's number, as the world reads it.
tavGUIDesignWidgetRecord pictureButton(tINT32 number, tINT32 x, tINT32 y)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignImageButton;
    w.id = static_cast<tUINT32>(number);
    w.x = x;
    w.y = y;
    w.imageKind = 4;
    w.assetIndex = static_cast<tUINT32>(number - 1);
    w.region = 0;
    return w;
}

tavGUIDesignData sliderDesign()
{
    tavGUIDesignData design;
    for (tINT32 number = 1; number <= kPictures; number++)
    {
        const std::string path = "game/button" + std::to_string(number);
        design.assets.push_back({tavCRC32(path), eGUIDesignAssetTexture, path});
    }
    design.screens.push_back({tavCRC32("menu"),
                              {text("title", kCentreX, 40, "Slider Puzzle"),
                               text("prompt", kCentreX, 90, "Pick a picture"), pictureButton(1, 24, 140),
                               pictureButton(2, 168, 140)}});
    tavGUIDesignWidgetRecord again;
    again.type = eGUIDesignButton;
    again.id = tavCRC32("again");
    again.x = kCentreX;
    again.y = 260;
    again.hAlign = 1;
    again.text = "Again";
    again.colour = kBlack;
    design.screens.push_back({tavCRC32("completion"), {text("message", kCentreX, 180, "Well done!"), again}});
    design.screens.push_back({tavCRC32("game"),
                              {text("homelabel", 70, 6, "Home"), text("score", 70, 30, ""),
                               text("timelabel", 250, 6, "Time"), text("time", 250, 30, ""),
                               hotSpot("mainarea", kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight),
                               hotSpot("preview", 142, 424, 36, 54)}});
    return design;
}

bool writeCredits(const std::string& path)
{
    const std::string credits = "I:20000\r\n+Slider Puzzle\r\n+_Programming\r\n+The engine team\r\n"
                                "+*Pictures and sounds\r\n+Drawn and synthesised by code\r\n";
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    const bool whole = file.write(credits.data(), static_cast<tUINT32>(credits.size())) == credits.size();
    return file.close() && whole;
}
} // namespace

bool assetgenWriteSlider(const std::string& root)
{
    bool ok = tavSaveGUIDesign(root + "/gui0/main", sliderDesign());
    for (tINT32 number = 1; number <= kPictures; number++)
    {
        const tavAssetRegion screen = {0, 0, kScreenWidth, kScreenHeight};
        const tavAssetPicture picture = makePicture(number);
        const std::string suffix = std::to_string(number);
        ok = assetgenWriteTexture(root + "/data0/image" + suffix, picture, {screen, kThumbnail}) && ok;
        ok = assetgenWriteTexture(root + "/data0/button" + suffix, makeButtonPicture(picture), buttonRegions()) && ok;
    }
    // Three short glides, so that successive slides do not sound the same.
    ok = assetgenWriteChirpSample(root + "/audio0/slide", 0.12, 720.0, 420.0, 18.0) && ok;
    ok = assetgenWriteChirpSample(root + "/audio0/slide2", 0.12, 620.0, 360.0, 18.0) && ok;
    ok = assetgenWriteChirpSample(root + "/audio0/slide3", 0.14, 820.0, 500.0, 16.0) && ok;
    ok = writeCredits(root + "/text/en/credits.txt") && ok;
    return ok;
}
