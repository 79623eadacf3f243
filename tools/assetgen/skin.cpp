// The GUI skin "tav/interface": 38 regions sized so that the default button
// is 128 x 30 (four times a 32-pixel cap: two answer buttons 16 pixels
// either side of the centre and six language rows fit the smallest screens,
// 320 wide and 320 high). The middle pieces are 16 wide, so that a button of
// any multiple of 16 ends exactly at its width. Image buttons are 48 x 48,
// and the pointer and the slider knob are 32 pixels.
//
// The look: warm gold buttons for dark text, cut from one whole rounded
// button so that caps and middles join without a seam; cream check boxes and
// radio rings; slate panels for image buttons, whose labels are white; a
// dark groove for slider tracks under a gold knob; a white arrow pointer.
// An animation set over the first two regions goes with it.
#include "assetgen.h"
#include "drawing.h"
#include "gui/skin.h"

#include <algorithm>

namespace
{
using namespace assetdraw;

const tUINT32 kSkinWidth = 512;
const tUINT32 kSkinHeight = 256;
const tUINT32 kGap = 2;
const tINT32 kRim = 2;
// Small enough that a point 6 pixels inside a cap's corner is on the face.
const tINT32 kCorner = 7;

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

const tUINT32 kWhite = 0xFFFFFFFFu;
const tUINT32 kMark = 0x2E7D32FFu;

// A face's colours: shaded from top to bottom inside a rim; pressed, it
// sinks towards the deep colour.
struct tavSkinLook
{
    tUINT32 top, bottom, rim, deep;
};

const tavSkinLook kGold = {0xFFE394FFu, 0xE7A43AFFu, 0x7A4A14FFu, 0x5A2A00FFu};
const tavSkinLook kCream = {0xFFFBF0FFu, 0xEADBC0FFu, 0x6A4A24FFu, 0x6A4A24FFu};
const tavSkinLook kSlate = {0x6E7E96FFu, 0x46546CFFu, 0x1E2430FFu, 0x101828FFu};
const tavSkinLook kGroove = {0x2E2014FFu, 0x6A5440FFu, 0x18100AFFu, 0x18100AFFu};

enum tavSkinState
{
    eStatePressed,
    eStateNormal,
    eStateLit
};

// Pressed darker, lit lighter.
tUINT32 shade(tUINT32 colour, const tavSkinLook& look, tavSkinState state)
{
    if (state == eStatePressed)
        return mix(colour, look.deep, 0.3f);
    return state == eStateLit ? mix(colour, kWhite, 0.3f) : colour;
}

// A rounded face with a darker rim, shaded from top to bottom, and a soft
// shine over its upper half; a pressed face has no shine.
tavAssetPicture face(tUINT32 width, tUINT32 height, const tavSkinLook& look, tavSkinState state)
{
    const tINT32 w = static_cast<tINT32>(width), h = static_cast<tINT32>(height);
    tavAssetPicture picture(width, height);
    roundRect(picture, 0, 0, w, h, kCorner, state == eStatePressed ? shade(look.rim, look, state) : look.rim);
    roundRectGradient(picture, kRim, kRim, w - kRim, h - kRim, kCorner - kRim, shade(look.top, look, state),
                      shade(look.bottom, look, state));
    if (state != eStatePressed)
        roundRectGradient(picture, kRim + 1, kRim + 1, w - kRim - 1, h / 2, kCorner - kRim - 1, 0xFFFFFF60u,
                          0xFFFFFF00u);
    return picture;
}

// The pixels of the picture from (x, y) onwards into the area, as they are.
void copyInto(tavAssetPicture& skin, const tavAssetRegion& area, const tavAssetPicture& from, tUINT32 x, tUINT32 y)
{
    for (tUINT32 row = area.y; row < area.y2; ++row)
        for (tUINT32 column = area.x; column < area.x2; ++column)
            skin.set(column, row, from.get(x + column - area.x, y + row - area.y));
}

tUINT32 widthOf(const tavAssetRegion& area)
{
    return area.x2 - area.x;
}

tUINT32 heightOf(const tavAssetRegion& area)
{
    return area.y2 - area.y;
}

// A strip's three regions (start cap, middle, end cap) cut from one whole
// picture of the three laid end to end, across or down.
void cutStrip(tavAssetPicture& skin, const std::vector<tavAssetRegion>& regions, tINT32 first,
              const tavAssetPicture& whole, bool across)
{
    const tavAssetRegion& start = regions[first];
    const tavAssetRegion& middle = regions[first + 1];
    const tavAssetRegion& end = regions[first + 2];
    if (across)
    {
        copyInto(skin, start, whole, 0, 0);
        copyInto(skin, middle, whole, widthOf(start), 0);
        copyInto(skin, end, whole, whole.width - widthOf(end), 0);
        return;
    }
    copyInto(skin, start, whole, 0, 0);
    copyInto(skin, middle, whole, 0, heightOf(start));
    copyInto(skin, end, whole, 0, whole.height - heightOf(end));
}

void drawButtonStrip(tavAssetPicture& skin, const std::vector<tavAssetRegion>& regions, tINT32 first,
                     tavSkinState state)
{
    const tUINT32 width = widthOf(regions[first]) + widthOf(regions[first + 1]) + widthOf(regions[first + 2]);
    cutStrip(skin, regions, first, face(width, heightOf(regions[first]), kGold, state), true);
}

// The groove a knob slides along, shadowed at its top (or left) edge.
void drawTrack(tavAssetPicture& skin, const std::vector<tavAssetRegion>& regions, tINT32 first, bool across)
{
    const tavAssetRegion& piece = regions[first];
    const tUINT32 thickness = across ? heightOf(piece) : widthOf(piece);
    const tUINT32 length = 3 * (across ? widthOf(piece) : heightOf(piece));
    const tINT32 l = static_cast<tINT32>(length), t = static_cast<tINT32>(thickness);
    tavAssetPicture groove(length, thickness);
    roundRect(groove, 0, 0, l, t, kCorner, kGroove.rim);
    roundRectGradient(groove, kRim, kRim, l - kRim, t - kRim, kCorner - kRim, kGroove.top, kGroove.bottom);
    if (across)
        return cutStrip(skin, regions, first, groove, true);
    // Down the screen the same groove turned a quarter, its shadow on the left.
    tavAssetPicture turned(thickness, length);
    for (tUINT32 y = 0; y < length; ++y)
        for (tUINT32 x = 0; x < thickness; ++x)
            turned.set(x, y, groove.get(y, x));
    cutStrip(skin, regions, first, turned, false);
}

// A cream box, ticked when checked; a cream ring, with a dot when selected.
tavAssetPicture checkBox(tUINT32 size, bool checked)
{
    tavAssetPicture box = face(size, size, kCream, eStateNormal);
    if (checked)
    {
        const tFLOAT32 s = static_cast<tFLOAT32>(size) / 32.0f;
        line(box, 8.0f * s, 16.0f * s, 13.5f * s, 22.0f * s, 4.0f * s, kMark);
        line(box, 13.5f * s, 22.0f * s, 24.0f * s, 9.0f * s, 4.0f * s, kMark);
    }
    return box;
}

tavAssetPicture radioButton(tUINT32 size, bool selected)
{
    // A rounded square whose corners meet is a circle.
    const tINT32 whole = static_cast<tINT32>(size), round = whole / 2;
    tavAssetPicture ring(size, size);
    roundRect(ring, 1, 1, whole - 1, whole - 1, round, kCream.rim);
    roundRectGradient(ring, 1 + kRim, 1 + kRim, whole - 1 - kRim, whole - 1 - kRim, round, kCream.top, kCream.bottom);
    if (selected)
        circle(ring, size / 2.0f, size / 2.0f, size / 5.0f, kMark);
    return ring;
}

// The gold disc the slider's knob is, lit from the top left.
tavAssetPicture knob(tUINT32 size)
{
    tavAssetPicture disc(size, size);
    const tFLOAT32 c = static_cast<tFLOAT32>(size) / 2.0f;
    circle(disc, c, c, c - 1.0f, kGold.rim);
    circle(disc, c, c, c - 1.0f - kRim, kGold.bottom);
    circle(disc, c - 1.5f, c - 1.5f, c - 5.0f, kGold.top);
    ellipse(disc, c - 4.0f, c - 6.0f, c / 3.0f, c / 5.0f, 0xFFFFFFA0u);
    return disc;
}

// An arrow pointing up and left, its tip at the region's corner, outlined
// in black.
tavAssetPicture pointer(tUINT32 size, tUINT32 colour)
{
    const tFLOAT32 s = static_cast<tFLOAT32>(size) / 32.0f;
    const std::vector<tavAssetPoint> corners = {{1.0f * s, 1.0f * s},   {1.0f * s, 25.0f * s}, {7.5f * s, 19.0f * s},
                                                {12.0f * s, 29.0f * s}, {16.5f * s, 27.0f * s}, {12.0f * s, 17.5f * s},
                                                {20.5f * s, 17.5f * s}};
    tavAssetPicture arrow(size, size);
    polygon(arrow, corners, colour);
    for (size_t i = 0; i < corners.size(); ++i)
    {
        const tavAssetPoint& a = corners[i];
        const tavAssetPoint& b = corners[(i + 1) % corners.size()];
        line(arrow, a.x, a.y, b.x, b.y, 1.5f * s, 0x101010FFu);
    }
    return arrow;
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

void place(tavAssetPicture& skin, const tavAssetRegion& area, const tavAssetPicture& part)
{
    copyInto(skin, area, part, 0, 0);
}

// Image buttons, pressed and normal by kind, and the lit panels after them.
void drawImagePanels(tavAssetPicture& skin, const std::vector<tavAssetRegion>& regions)
{
    for (tINT32 region = eSkinImageButtonBase; region < eSkinButtonPressed; ++region)
    {
        const tavSkinState state = (region - eSkinImageButtonBase) % 2 ? eStateNormal : eStatePressed;
        const tavAssetRegion& area = regions[region];
        place(skin, area, face(widthOf(area), heightOf(area), kSlate, state));
    }
    for (tINT32 region = eSkinUnknownImageHighlight; region < eSkinButtonHighlight; ++region)
    {
        const tavAssetRegion& area = regions[region];
        place(skin, area, face(widthOf(area), heightOf(area), kSlate, eStateLit));
    }
}
} // namespace

bool assetgenWriteSkin(const std::string& root)
{
    std::vector<tavAssetRegion> regions = layOut();
    tavAssetPicture skin(kSkinWidth, kSkinHeight);
    const tUINT32 small = widthOf(regions[eSkinCheckBoxChecked]);
    place(skin, regions[eSkinCheckBoxChecked], checkBox(small, true));
    place(skin, regions[eSkinCheckBoxUnchecked], checkBox(small, false));
    place(skin, regions[eSkinRadioSelected], radioButton(small, true));
    place(skin, regions[eSkinRadioUnselected], radioButton(small, false));
    drawImagePanels(skin, regions);
    drawButtonStrip(skin, regions, eSkinButtonPressed, eStatePressed);
    drawButtonStrip(skin, regions, eSkinButtonNormal, eStateNormal);
    drawButtonStrip(skin, regions, eSkinButtonHighlight, eStateLit);
    const tUINT32 large = widthOf(regions[eSkinPointer]);
    place(skin, regions[eSkinPointer], pointer(large, kWhite));
    place(skin, regions[eSkinPointerPressed], pointer(large, kGold.top));
    place(skin, regions[eSkinSliderKnob], knob(large));
    drawTrack(skin, regions, eSkinSliderTrackH, true);
    drawTrack(skin, regions, eSkinSliderTrackV, false);
    // "idle" blinks between the first two regions: white, then red.
    std::vector<tavAssetAnimation> animations = {
        {"idle", 2, {{0, 0.1f, 0xFFFFFFFFu}, {1, 0.1f, 0xFF0000FFu}}},
    };
    return assetgenWriteTexture(root + "/tav/interface", skin, regions) &&
           assetgenWriteAnimationSet(root + "/tav/interface_anim.dat", animations);
}
