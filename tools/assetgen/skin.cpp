// The GUI skin "tav/interface": 38 regions of flat, distinct colours with a
// darker rim, sized so that the default button is 128 x 30 (four times a
// 32-pixel cap: two answer buttons 16 pixels either side of the centre and
// six language rows fit the smallest screens, 320 wide and 320 high). The
// middle pieces are 16 wide, so that a button of any multiple of 16 ends
// exactly at its width. Image buttons are 48 x 48, and the pointer and the
// slider knob are 32 pixels. The pointer is an arrow and the knob a disc on
// transparent ground. An animation set over its first two regions goes with it.
#include "assetgen.h"

namespace
{
const tUINT32 kSkinWidth = 512;
const tUINT32 kSkinHeight = 256;
const tUINT32 kGap = 2;
const tUINT32 kRim = 2;
const tINT32 kPointer = 29;
const tINT32 kPointerPressed = 30;
const tINT32 kKnob = 31;

struct tavSkinSize
{
    tINT32 first, last;
    tUINT32 width, height;
};

// check boxes and radio buttons; image buttons; button strips (pressed,
// normal: left cap, middle, right cap); image-button highlights (18-21
// unused); button highlight strip; pointers and knob; slider tracks and
// text-entry frame.
const tavSkinSize kSizes[] = {{0, 3, 32, 32},   {4, 11, 48, 48},  {12, 12, 32, 30}, {13, 13, 16, 30},
                              {14, 15, 32, 30}, {16, 16, 16, 30}, {17, 17, 32, 30}, {18, 25, 48, 48},
                              {26, 26, 32, 30}, {27, 27, 16, 30}, {28, 28, 32, 30}, {29, 31, 32, 32},
                              {32, 37, 16, 16}};

// A colour per region: hues spread round the wheel, fully opaque.
tUINT32 regionColour(tINT32 region)
{
    tINT32 hue = (region * 47) % 360;
    tINT32 sector = hue / 60, rise = (hue % 60) * 255 / 60;
    tINT32 r = 0, g = 0, b = 0;
    switch (sector)
    {
    case 0: r = 255, g = rise; break;
    case 1: r = 255 - rise, g = 255; break;
    case 2: g = 255, b = rise; break;
    case 3: g = 255 - rise, b = 255; break;
    case 4: r = rise, b = 255; break;
    default: r = 255, b = 255 - rise; break;
    }
    // Keep every colour light enough for dark text.
    r = 64 + r * 3 / 4, g = 64 + g * 3 / 4, b = 64 + b * 3 / 4;
    return tUINT32(r) << 24 | tUINT32(g) << 16 | tUINT32(b) << 8 | 0xFF;
}

tUINT32 darker(tUINT32 colour)
{
    tUINT32 r = (colour >> 24) / 2, g = ((colour >> 16) & 255) / 2, b = ((colour >> 8) & 255) / 2;
    return r << 24 | g << 16 | b << 8 | 0xFF;
}

void drawPanel(tavAssetPicture& skin, const tavAssetRegion& area, tUINT32 colour)
{
    skin.fill(area, darker(colour));
    skin.fill({area.x + kRim, area.y + kRim, area.x2 - kRim, area.y2 - kRim}, colour);
}

// An arrow pointing up and left, its tip at the region's corner.
void drawPointer(tavAssetPicture& skin, const tavAssetRegion& area, tUINT32 colour)
{
    tUINT32 size = area.x2 - area.x;
    for (tUINT32 y = 0; y < size; ++y)
    {
        for (tUINT32 x = 0; x <= y && x < size; ++x)
        {
            bool stem = x + y < size + size / 4 && y < size * 7 / 8;
            if (!stem)
                continue;
            bool edge = x == 0 || x == y || x + y + 1 >= size + size / 4 || y + 1 >= size * 7 / 8;
            skin.set(area.x + x, area.y + y, edge ? darker(colour) : colour);
        }
    }
}

void drawDisc(tavAssetPicture& skin, const tavAssetRegion& area, tUINT32 colour)
{
    tINT32 size = static_cast<tINT32>(area.x2 - area.x);
    for (tINT32 y = 0; y < size; ++y)
    {
        for (tINT32 x = 0; x < size; ++x)
        {
            tINT32 dx = 2 * x + 1 - size, dy = 2 * y + 1 - size;
            tINT32 distance = dx * dx + dy * dy;
            if (distance <= size * size)
                skin.set(area.x + x, area.y + y, distance > (size - 4) * (size - 4) ? darker(colour) : colour);
        }
    }
}

// Regions in number order, left to right in rows as tall as their tallest.
std::vector<tavAssetRegion> layOut()
{
    std::vector<tavAssetRegion> regions;
    tUINT32 x = 0, y = 0, rowHeight = 0;
    for (const tavSkinSize& size : kSizes)
    {
        for (tINT32 region = size.first; region <= size.last; ++region)
        {
            if (x + size.width > kSkinWidth)
            {
                x = 0;
                y += rowHeight + kGap;
                rowHeight = 0;
            }
            regions.push_back({x, y, x + size.width, y + size.height});
            x += size.width + kGap;
            rowHeight = std::max(rowHeight, size.height);
        }
    }
    return regions;
}
} // namespace

bool assetgenWriteSkin(const std::string& root)
{
    std::vector<tavAssetRegion> regions = layOut();
    tavAssetPicture skin(kSkinWidth, kSkinHeight);
    for (tINT32 region = 0; region < static_cast<tINT32>(regions.size()); ++region)
    {
        tUINT32 colour = regionColour(region);
        if (region == kPointer || region == kPointerPressed)
            drawPointer(skin, regions[region], region == kPointer ? 0xFFFFFFFFu : colour);
        else if (region == kKnob)
            drawDisc(skin, regions[region], colour);
        else
            drawPanel(skin, regions[region], colour);
    }
    // "idle" blinks between the first two regions: white, then red.
    std::vector<tavAssetAnimation> animations = {
        {"idle", 2, {{0, 0.1f, 0xFFFFFFFFu}, {1, 0.1f, 0xFF0000FFu}}},
    };
    return assetgenWriteTexture(root + "/tav/interface", skin, regions) &&
           assetgenWriteAnimationSet(root + "/tav/interface_anim.dat", animations);
}
