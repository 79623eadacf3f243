// World 8, the museum guide: a small city museum of three rooms (paintings,
// fossils, instruments) on a floor plan with pulsing markers, a map of dig
// sites, exhibit pictures, description texts, the handler files of every
// type that join the screens, and the English and German captions. Deep
// plum walls, gold trim and cream panels, laid out for 320 x 480.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "filesystem/file.h"
#include "utils/guidesign/guidesignwriter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace assetdraw;
using namespace assetdesign;

const tINT32 kWidth = 320, kHeight = 480;
// The control area starts below the title and the navigator row.
const tINT32 kControlTop = 96;
// The low byte is the alpha; writeMarker swaps just that byte of kGold to fade its ring.
const tUINT32 kPlum = 0x3A1430FF, kPlumDark = 0x1E0A1AFF, kGold = 0xE8C060FF, kGoldDark = 0x8A6A28FF;
const tUINT32 kCream = 0xF6EEDCFF, kInk = 0x2A1A10FF, kWhite = 0xFFFFFFFF;
const tUINT32 kRoomRed = 0xB8474AFF, kRoomSand = 0xD8B070FF, kRoomBlue = 0x4C7EB8FF;

// Exhibit pictures are 300 x 150, shown in the info pages' image box.
const tUINT32 kPictureWidth = 300, kPictureHeight = 150;

// The info pages, top to bottom: the picture, the brief's words (two lines
// of the GUI font), the thumbnail strip of 80 x 48 cells (the pictures fit
// them 40 high) and the description's words (five lines). The panels under
// the words reach past them by the margins.
struct tavMuseumBox
{
    // Right and bottom are exclusive, so a box's size is the plain difference: kImageBox is 310 -
    // 10 = 300 wide and 250 - 100 = 150 high.
    tINT32 left, top, right, bottom;
};
// Has to keep the size of the exhibit pictures, kPictureWidth by kPictureHeight.
const tavMuseumBox kImageBox = {10, 100, 310, 250};
// 42 pixels high for its two lines. With the margins its panel runs from 253 to 303, which just
// clears the picture above (250) and the strip below (306).
const tavMuseumBox kBriefBox = {18, 257, 302, 299};
// Four cells fill the 320 pixel width, and the strip ends at 306 + 48 = 354. A 300 x 150 picture
// drawn 40 high is 80 wide, a full cell.
const tINT32 kSelectorTop = 306, kCellWidth = 80, kCellHeight = 48;
// With the margin its panel runs from 362 to 478, between the strip's end at 354 and the page's
// foot at 480.
const tavMuseumBox kMainBox = {18, 366, 302, 474};
const tINT32 kPanelMarginX = 8, kPanelMarginY = 4, kPanelCorner = 8;
// The panels under the brief and the description.
const tUINT32 kBriefPanel = 0x2A1026FF, kMainPanel = 0x1E0A1AFF;

// The shared ground of the exhibit pictures. Callers pass the colour their room has on the floor
// plan: red for the paintings, sand for the fossils, blue for the instruments.
tavAssetPicture frameOf(tUINT32 wall)
{
    tavAssetPicture picture(kPictureWidth, kPictureHeight);
    verticalGradient(picture, mix(wall, kWhite, 0.15f), mix(wall, kPlumDark, 0.35f));
    return picture;
}

// A gilt frame around a landscape: hills, a lake, trees and the sun.
tavAssetPicture landscape()
{
    tavAssetPicture picture = frameOf(kRoomRed);
    // The scene gets a picture of its own because its hills are wider than it is: the left one
    // reaches from x = -44 to 136. Drawn straight onto the frame they would spill over the gilt.
    tavAssetPicture canvas(192, 106);
    verticalGradient(canvas, 0x8CC4F0FF, 0xD8ECF8FF);
    circle(canvas, 146.0f, 24.0f, 14.0f, 0xFFE080FF);
    ellipse(canvas, 46.0f, 90.0f, 90.0f, 44.0f, 0x5A9A48FF);
    ellipse(canvas, 156.0f, 96.0f, 80.0f, 36.0f, 0x4A8A3CFF);
    ellipse(canvas, 96.0f, 94.0f, 50.0f, 9.0f, 0x4A8CCCFF);
    for (tFLOAT32 x : {24.0f, 42.0f, 172.0f})
    {
        rect(canvas, static_cast<tINT32>(x) - 2, 70, static_cast<tINT32>(x) + 2, 86, 0x5A3A20FF);
        circle(canvas, x, 64.0f, 11.0f, 0x2E6A2AFF);
    }
    // The gilt frame round the canvas.
    roundRect(picture, 40, 8, 260, 142, 6, kGoldDark);
    // The inner gold field is 208 x 122; the 192 x 106 canvas set at (54, 22) leaves a border of 8
    // pixels on all four sides.
    roundRect(picture, 46, 14, 254, 136, 4, kGold);
    for (tUINT32 y = 0; y < canvas.height; ++y)
        for (tUINT32 x = 0; x < canvas.width; ++x)
        {
            // Pixels are stored row by row, four bytes each. Pixel (10, 2) of the canvas starts at
            // byte (2 * 192 + 10) * 4 = 1576 and lands at (64, 24) of the picture. The alpha is
            // forced to opaque.
            const size_t at = (size_t(y) * canvas.width + x) * 4;
            const tUINT32 packed = (tUINT32(canvas.pixels[at]) << 24) | (tUINT32(canvas.pixels[at + 1]) << 16) |
                                   (tUINT32(canvas.pixels[at + 2]) << 8) | 0xFF;
            picture.set(54 + x, 22 + y, packed);
        }
    return picture;
}

// A Greek amphora: a dark body with two handles and a band of waves.
tavAssetPicture vase(bool detail)
{
    tavAssetPicture picture = frameOf(kRoomRed);
    // One drawing serves both pictures: every offset from (cx, cy) is multiplied by s. The
    // close-up is 2.2 times as large, and its centre moves up to 40, so the body runs past the top
    // and bottom edges while the wave band stays in view, from about 44 to 75.
    const tFLOAT32 s = detail ? 2.2f : 1.0f;
    const tFLOAT32 cx = 150.0f, cy = detail ? 40.0f : 80.0f;
    const tUINT32 clay = 0xC86A32FF, black = 0x201410FF;
    // The low alpha makes this a shadow that lets the wall show through; it comes first so that
    // the vase stands on it.
    ellipse(picture, cx, cy + 90.0f * s - 22.0f * s, 30.0f * s, 8.0f * s, 0x00000060);
    line(picture, cx - 26.0f * s, cy - 34.0f * s, cx - 40.0f * s, cy - 6.0f * s, 5.0f * s, black);
    line(picture, cx + 26.0f * s, cy - 34.0f * s, cx + 40.0f * s, cy - 6.0f * s, 5.0f * s, black);
    // The black body is 3 units larger each way than the clay one over it, which leaves an even
    // outline.
    ellipse(picture, cx, cy + 8.0f * s, 38.0f * s, 44.0f * s, black);
    ellipse(picture, cx, cy + 8.0f * s, 35.0f * s, 41.0f * s, clay);
    rect(picture, static_cast<tINT32>(cx - 12.0f * s), static_cast<tINT32>(cy - 50.0f * s),
         static_cast<tINT32>(cx + 12.0f * s), static_cast<tINT32>(cy - 30.0f * s), clay);
    ellipse(picture, cx, cy - 52.0f * s, 18.0f * s, 5.0f * s, black);
    rect(picture, static_cast<tINT32>(cx - 35.0f * s), static_cast<tINT32>(cy + 2.0f * s),
         static_cast<tINT32>(cx + 35.0f * s), static_cast<tINT32>(cy + 16.0f * s), black);
    // Seven clay discs, 10 units apart, reach 33 units to either side and so stay inside the black
    // band's 35.
    for (tINT32 wave = -3; wave <= 3; ++wave)
        circle(picture, cx + wave * 10.0f * s, cy + 9.0f * s, 3.0f * s, clay);
    ellipse(picture, cx - 14.0f * s, cy - 8.0f * s, 6.0f * s, 14.0f * s, 0xFFFFFF40);
    return picture;
}

// A dinosaur skeleton on its stand: a long spine, ribs, legs and a skull.
tavAssetPicture dinosaur()
{
    tavAssetPicture picture = frameOf(kRoomSand);
    const tUINT32 bone = 0xF4ECD8FF, shade = 0x8A7A60FF;
    rect(picture, 40, 136, 260, 142, shade);
    line(picture, 60.0f, 136.0f, 60.0f, 100.0f, 3.0f, shade);
    line(picture, 240.0f, 136.0f, 240.0f, 100.0f, 3.0f, shade);
    for (tINT32 i = 0; i < 24; ++i)
    {
        // The vertebrae are 24 discs of radius 4, set 9 pixels apart so that they stay separate,
        // from x = 30 to 237. The sine arches the back: y is 78 at i = 2 and about 56 near i = 12.
        const tFLOAT32 x = 30.0f + i * 9.0f;
        const tFLOAT32 y = 78.0f - 22.0f * std::sin((i - 2) * 0.16f);
        circle(picture, x, y, 4.0f, bone);
        // Ribs hang from vertebrae 8 to 15 only, longest in the middle: the drop is 26 - 0.5 * 2 =
        // 25 at 11 and 12, and 26 - 3.5 * 2 = 19 at both ends.
        if (i >= 8 && i <= 15)
            line(picture, x, y, x + 2.0f, y + 26.0f - std::abs(i - 11.5f) * 2.0f, 2.5f, bone);
    }
    for (tFLOAT32 x : {110.0f, 170.0f})
    {
        // Thigh, shin and foot each start where the last one ended. For x = 110 the joints are
        // (110, 70), (102, 104), (114, 134) and (124, 134), which puts the foot just above the
        // stand's top at 136.
        line(picture, x, 70.0f, x - 8.0f, 104.0f, 5.0f, bone);
        line(picture, x - 8.0f, 104.0f, x + 4.0f, 134.0f, 4.0f, bone);
        line(picture, x + 4.0f, 134.0f, x + 14.0f, 134.0f, 3.0f, bone);
    }
    // The neck up to the skull, and the small arms.
    line(picture, 237.0f, 60.0f, 236.0f, 48.0f, 5.0f, bone);
    line(picture, 200.0f, 76.0f, 212.0f, 92.0f, 3.0f, bone);
    line(picture, 212.0f, 92.0f, 220.0f, 90.0f, 2.0f, bone);
    // The skull goes before the jaw, the eye and the teeth, since it would cover them.
    ellipse(picture, 248.0f, 42.0f, 24.0f, 14.0f, bone);
    line(picture, 232.0f, 52.0f, 268.0f, 52.0f, 4.0f, bone);
    circle(picture, 252.0f, 38.0f, 4.0f, 0x3A2A1AFF);
    for (tINT32 tooth = 0; tooth < 5; ++tooth)
        line(picture, 240.0f + tooth * 6.0f, 50.0f, 240.0f + tooth * 6.0f, 56.0f, 2.0f, 0xFFFFFFFF);
    return picture;
}

// A coiled ammonite in a slab of stone.
tavAssetPicture ammonite()
{
    tavAssetPicture picture = frameOf(kRoomSand);
    roundRect(picture, 70, 14, 230, 138, 18, 0x9A8A74FF);
    roundRect(picture, 74, 18, 226, 134, 16, 0xB0A088FF);
    for (tINT32 ring = 0; ring < 6; ++ring)
    {
        // The radii go 54, 45, 36, 27, 18 and 9, largest first, because each disc covers the
        // middle of the one before. The centre moves 2 pixels right each time, so the coils show
        // 11 pixels wide on the left and 7 on the right.
        const tFLOAT32 r = 54.0f - ring * 9.0f;
        circle(picture, 150.0f + ring * 2.0f, 76.0f, r, ring % 2 ? 0xD8B888FF : 0x8A6A48FF);
    }
    for (tINT32 rib = 0; rib < 16; ++rib)
    {
        // 0.3927 is a sixteenth of a full turn in radians, so the 16 ribs go round once. They run
        // from 30 to 52 pixels from the centre, inside the outer coil's radius of 54.
        const tFLOAT32 a = rib * 0.3927f;
        line(picture, 150.0f + 30.0f * std::cos(a), 76.0f + 30.0f * std::sin(a), 150.0f + 52.0f * std::cos(a),
             76.0f + 52.0f * std::sin(a), 2.0f, 0x6A4A30FF);
    }
    return picture;
}

// A violin lying on its side, with strings, f-holes and a bow.
tavAssetPicture violin()
{
    tavAssetPicture picture = frameOf(kRoomBlue);
    const tUINT32 wood = 0xB8621EFF, dark = 0x5A2A0CFF;
    // Both dark bodies come before both wooden ones, which are 3 pixels smaller. Finishing one
    // body at a time would leave a dark rim across the waist, where the two overlap.
    ellipse(picture, 92.0f, 76.0f, 42.0f, 46.0f, dark);
    ellipse(picture, 160.0f, 76.0f, 36.0f, 40.0f, dark);
    ellipse(picture, 92.0f, 76.0f, 39.0f, 43.0f, wood);
    ellipse(picture, 160.0f, 76.0f, 33.0f, 37.0f, wood);
    ellipse(picture, 126.0f, 76.0f, 14.0f, 24.0f, wood);
    rect(picture, 190, 70, 262, 82, 0x2A1A10FF);
    circle(picture, 268.0f, 76.0f, 9.0f, dark);
    // The strings draw together along the neck: they start 4 pixels apart, at 70 to 82, and end 3
    // apart, at 71.5 to 80.5, within the fingerboard's 70 to 82.
    for (tINT32 string = 0; string < 4; ++string)
        line(picture, 70.0f, 70.0f + string * 4.0f, 262.0f, 71.5f + string * 3.0f, 1.0f, 0xF0F0F0FF);
    line(picture, 112.0f, 60.0f, 116.0f, 68.0f, 2.0f, 0x1A0A04FF);
    line(picture, 112.0f, 92.0f, 116.0f, 84.0f, 2.0f, 0x1A0A04FF);
    rect(picture, 96, 66, 102, 88, 0x1A0A04FF);
    line(picture, 40.0f, 130.0f, 280.0f, 112.0f, 2.5f, 0x6A4020FF);
    line(picture, 44.0f, 133.0f, 276.0f, 115.0f, 1.0f, 0xF8F0E0FF);
    ellipse(picture, 110.0f, 60.0f, 18.0f, 8.0f, 0xFFFFFF38);
    return picture;
}

// A marching drum with a red shell, white heads and crossed sticks.
tavAssetPicture drum()
{
    tavAssetPicture picture = frameOf(kRoomBlue);
    // Painted from the bottom up: the shell hides the upper half of this lower rim, and the head
    // drawn later hides the shell's straight top edge. Both ellipses have a half width of 62,
    // which matches the shell's 88 to 212.
    ellipse(picture, 150.0f, 112.0f, 62.0f, 16.0f, 0xE8E4DCFF);
    rect(picture, 88, 56, 212, 112, 0xC02828FF);
    for (tINT32 zig = 0; zig < 6; ++zig)
    {
        // Each pass draws one V, 20 pixels wide, that starts where the last one ended; the sixth
        // ends at 212, the shell's right edge.
        const tFLOAT32 x = 92.0f + zig * 20.0f;
        line(picture, x, 60.0f, x + 10.0f, 108.0f, 2.0f, kGold);
        line(picture, x + 10.0f, 108.0f, x + 20.0f, 60.0f, 2.0f, kGold);
    }
    ellipse(picture, 150.0f, 56.0f, 62.0f, 16.0f, 0xC8C0B4FF);
    ellipse(picture, 150.0f, 56.0f, 58.0f, 13.0f, 0xF6F2EAFF);
    line(picture, 110.0f, 20.0f, 170.0f, 52.0f, 5.0f, 0x8A5A2AFF);
    line(picture, 190.0f, 20.0f, 130.0f, 52.0f, 5.0f, 0x8A5A2AFF);
    circle(picture, 110.0f, 20.0f, 6.0f, 0xF6F2EAFF);
    circle(picture, 190.0f, 20.0f, 6.0f, 0xF6F2EAFF);
    return picture;
}

// A brass trumpet with its bell to the right.
tavAssetPicture trumpet()
{
    tavAssetPicture picture = frameOf(kRoomBlue);
    const tUINT32 brass = 0xE8B840FF, brassDark = 0x9A7020FF;
    roundRect(picture, 70, 60, 210, 100, 18, brassDark);
    line(picture, 40.0f, 80.0f, 220.0f, 80.0f, 6.0f, brass);
    line(picture, 76.0f, 64.0f, 204.0f, 64.0f, 5.0f, brass);
    line(picture, 76.0f, 96.0f, 204.0f, 96.0f, 5.0f, brass);
    for (tFLOAT32 x : {130.0f, 146.0f, 162.0f})
    {
        rect(picture, static_cast<tINT32>(x) - 3, 46, static_cast<tINT32>(x) + 3, 80, brassDark);
        circle(picture, x, 44.0f, 6.0f, brass);
    }
    for (tINT32 i = 0; i < 40; ++i)
    {
        // Dividing by 39 lets t reach exactly 1 on the last disc. The radius grows with the square
        // of t, 4 at the start, 11.5 halfway and 34 at the end, so the tube stays thin and flares
        // late.
        const tFLOAT32 t = i / 39.0f;
        circle(picture, 220.0f + 50.0f * t, 80.0f, 4.0f + 30.0f * t * t, brass);
    }
    ellipse(picture, 270.0f, 80.0f, 6.0f, 32.0f, brassDark);
    ellipse(picture, 36.0f, 80.0f, 6.0f, 8.0f, brassDark);
    return picture;
}

// A light card for a link in the thumbnail strip: an arrow and a room colour,
// its middle left free for the caption.
tavAssetPicture linkCard(tUINT32 colour)
{
    // Twice as wide as high, like the exhibit pictures, so a card fits a cell of the strip just as
    // they do.
    tavAssetPicture picture(160, 80);
    roundRect(picture, 0, 0, 160, 80, 10, kGoldDark);
    roundRect(picture, 3, 3, 157, 77, 8, kCream);
    rect(picture, 10, 8, 150, 20, colour);
    line(picture, 118.0f, 66.0f, 146.0f, 66.0f, 4.0f, colour);
    line(picture, 146.0f, 66.0f, 138.0f, 60.0f, 4.0f, colour);
    line(picture, 146.0f, 66.0f, 138.0f, 72.0f, 4.0f, colour);
    return picture;
}

// The panel under words, painted on the wall: it reaches past the words'
// box by the margins.
void panelBacking(tavAssetPicture& picture, const tavMuseumBox& words, tUINT32 colour)
{
    roundRect(picture, words.left - kPanelMarginX, words.top - kPanelMarginY, words.right + kPanelMarginX,
              words.bottom + kPanelMarginY, kPanelCorner, colour);
}

// A room's wall below the title and the navigator, clear above them, with
// the backings of the brief (a gold rule along its foot) and the description.
tavAssetPicture wall(tUINT32 colour, tINT32 pattern)
{
    tavAssetPicture picture(kWidth, kHeight);
    const tUINT32 light = mix(colour, kWhite, 0.12f);
    rect(picture, 0, kControlTop, kWidth, kHeight, colour);
    // The marks sit 24 pixels apart and alternate rows shift by half of that: at y = 108 the row
    // number 108 / 24 is 4, so x starts at 0; at y = 132 it is 5 and x starts at 12.
    for (tINT32 y = kControlTop + 12; y < kHeight; y += 24)
    {
        for (tINT32 x = (y / 24) % 2 ? 12 : 0; x < kWidth; x += 24)
        {
            if (pattern == 0)
                ellipse(picture, x, y, 4.0f, 7.0f, light);
            else if (pattern == 1)
                rect(picture, x, y, x + 10, y + 3, light);
            else
                circle(picture, x, y, 3.0f, light);
        }
    }
    // The trim and the panels go over the pattern, so that the words stand on a plain ground.
    rect(picture, 0, kControlTop, kWidth, kControlTop + 3, kGold);
    panelBacking(picture, kBriefBox, kBriefPanel);
    // The gold rule lies inside the panel's margin, at y = 300 to 302, below the words (299) and
    // above the panel's foot (303). It is drawn after the panel, which would hide it.
    rect(picture, kBriefBox.left - kPanelMarginX + 2, kBriefBox.bottom + 1, kBriefBox.right + kPanelMarginX - 2,
         kBriefBox.bottom + 3, kGold);
    panelBacking(picture, kMainBox, kMainPanel);
    return picture;
}

// The floor plan: an entrance hall below three rooms, each in its colour.
tavAssetPicture floorPlan()
{
    // The same size as the "map" area of the infomap design, 300 x 240. Markers are placed in this
    // picture's coordinates, so moving a room means moving its marker in writeHandlers too.
    tavAssetPicture picture(300, 240);
    rect(picture, 0, 0, 300, 240, 0xEDE4D0FF);
    const tUINT32 wallColour = 0x4A3A30FF;
    rect(picture, 8, 8, 144, 120, kRoomRed);
    rect(picture, 156, 8, 292, 120, kRoomSand);
    rect(picture, 8, 132, 144, 232, kRoomBlue);
    rect(picture, 156, 132, 292, 232, 0xD8D0C0FF);
    // Repeats the four rectangles filled above, and the two have to change together. The walls are
    // 3 pixels thick and lie inside each rectangle.
    const tINT32 rooms[4][4] = {{8, 8, 144, 120}, {156, 8, 292, 120}, {8, 132, 144, 232}, {156, 132, 292, 232}};
    for (const auto& room : rooms)
    {
        rect(picture, room[0], room[1], room[2], room[1] + 3, wallColour);
        rect(picture, room[0], room[3] - 3, room[2], room[3], wallColour);
        rect(picture, room[0], room[1], room[0] + 3, room[3], wallColour);
        rect(picture, room[2] - 3, room[1], room[2], room[3], wallColour);
    }
    // Doors into the hall.
    rect(picture, 60, 117, 92, 135, 0xEDE4D0FF);
    // A door is a patch in the floor's colour over the finished walls, so it has to follow them.
    // From 117 to 135 it opens the upper room's wall (117 to 120), the gap, and the lower room's
    // wall (132 to 135).
    rect(picture, 208, 117, 240, 135, 0xEDE4D0FF);
    rect(picture, 141, 166, 159, 198, 0xEDE4D0FF);
    assetgenDrawTextCentred(picture, "PAINTINGS", 76, 16, 15, kWhite);
    assetgenDrawTextCentred(picture, "FOSSILS", 224, 16, 15, kInk);
    assetgenDrawTextCentred(picture, "MUSIC", 76, 140, 15, kWhite);
    assetgenDrawTextCentred(picture, "ENTRANCE", 224, 140, 15, kInk);
    line(picture, 224.0f, 200.0f, 224.0f, 226.0f, 4.0f, 0x2E8C4AFF);
    line(picture, 224.0f, 200.0f, 216.0f, 208.0f, 4.0f, 0x2E8C4AFF);
    line(picture, 224.0f, 200.0f, 232.0f, 208.0f, 4.0f, 0x2E8C4AFF);
    return picture;
}

// Where the fossils were dug: sea, a coast with cliffs and a desert.
tavAssetPicture digMap()
{
    // As large as the "map" area of the map design, 300 x 280. The two dig markers in
    // writeHandlers are meant for this picture: one beside the green coast, one in the middle of
    // the desert.
    tavAssetPicture picture(300, 280);
    verticalGradient(picture, 0x5AA0D0FF, 0x3A78B0FF);
    ellipse(picture, 190.0f, 150.0f, 150.0f, 140.0f, 0xE8D090FF);
    ellipse(picture, 220.0f, 190.0f, 90.0f, 70.0f, 0xF0C878FF);
    ellipse(picture, 120.0f, 90.0f, 60.0f, 44.0f, 0x6AA050FF);
    for (tINT32 i = 0; i < 5; ++i)
        line(picture, 60.0f + i * 6.0f, 40.0f + i * 22.0f, 70.0f + i * 6.0f, 50.0f + i * 22.0f, 4.0f, 0x8A7050FF);
    for (tINT32 dune = 0; dune < 4; ++dune)
        ellipse(picture, 190.0f + dune * 22.0f, 200.0f + (dune % 2) * 16.0f, 20.0f, 6.0f, 0xD8A860FF);
    assetgenDrawTextCentred(picture, "COAST", 96, 118, 15, kInk);
    assetgenDrawTextCentred(picture, "DESERT", 224, 236, 15, kInk);
    assetgenDrawTextCentred(picture, "SEA", 36, 240, 15, kWhite);
    return picture;
}

// A soft ring of the width around (cx, cy).
void ring(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 r, tFLOAT32 width, tUINT32 colour)
{
    // Half the side of the square that is scanned; the extra 1 makes up for the fraction the cast
    // cuts off.
    const tINT32 reach = static_cast<tINT32>(r + width) + 1;
    for (tINT32 y = static_cast<tINT32>(cy) - reach; y <= static_cast<tINT32>(cy) + reach; ++y)
    {
        for (tINT32 x = static_cast<tINT32>(cx) - reach; x <= static_cast<tINT32>(cx) + reach; ++x)
        {
            // Measured from the pixel's centre, hence the half.
            const tFLOAT32 d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Coverage falls off over one pixel at each edge of the ring. With a width of 3 a
            // pixel is fully covered up to 1 pixel from the circle, half covered at 1.5 and
            // untouched from 2 on.
            const tFLOAT32 cover = width / 2.0f + 0.5f - std::abs(d - r);
            if (cover > 0.0f)
                blend(picture, x, y, colour, std::min(1.0f, cover));
        }
    }
}

// The marker: a gold pin in six frames whose ring swells and fades.
bool writeMarker(const std::string& game)
{
    // The frames lie side by side in one 288 x 48 sheet, one region each.
    const tUINT32 size = 48, frames = 6;
    tavAssetPicture picture(size * frames, size);
    std::vector<tavAssetRegion> regions;
    tavAssetAnimation pulse{"pulse", 2, {}};
    for (tUINT32 frame = 0; frame < frames; ++frame)
    {
        const tFLOAT32 cx = frame * size + size / 2.0f, cy = size / 2.0f;
        // Runs from 0 to 5/6 and never reaches 1, so the last frame still shows a faint ring.
        const tFLOAT32 t = frame / static_cast<tFLOAT32>(frames);
        // 220 in the first frame, 36 in the last. The ring is nearly gone when the animation
        // starts over, which hides the jump back to the small one.
        const tUINT32 ringAlpha = static_cast<tUINT32>(220.0f * (1.0f - t));
        // The radius grows from 11 to about 20.2, and the soft edge ends 2 pixels further, at
        // about 22.2. That is less than half a frame, 24, so no ring bleeds into the next frame; a
        // larger swell needs larger frames.
        ring(picture, cx, cy, 11.0f + 11.0f * t, 3.0f, (kGold & 0xFFFFFF00) | ringAlpha);
        circle(picture, cx, cy, 10.0f, kPlumDark);
        circle(picture, cx, cy, 8.0f, kGold);
        circle(picture, cx - 2.0f, cy - 2.0f, 3.0f, 0xFFF4C0FF);
        regions.push_back({frame * size, 0, (frame + 1) * size, size});
        // The frame's number is the index of the region pushed just before it, so the two lists
        // have to grow together.
        pulse.frames.push_back({static_cast<tINT32>(frame), 0.12f, 0xFFFFFFFF});
    }
    return assetgenWriteTexture(game + "marker", picture, regions) &&
           assetgenWriteAnimationSet(game + "markeranim.dat", {pulse});
}

// The page every screen stands on: the title and the navigator's shelf.
tavAssetPicture mainBackground()
{
    // The bands leave room for other parts: the shelf from 42 to 94 holds the navigator area (44
    // to 92), and its lower line ends at 95, just above kControlTop.
    tavAssetPicture picture(kWidth, kHeight);
    verticalGradient(picture, kPlum, kPlumDark);
    rect(picture, 0, 0, kWidth, 40, kPlumDark);
    rect(picture, 0, 38, kWidth, 41, kGold);
    rect(picture, 0, 42, kWidth, 94, 0x2A1024FF);
    rect(picture, 0, 93, kWidth, 95, kGoldDark);
    // Columns beside the title, as on the museum's front.
    for (tINT32 x : {12, 294})
    {
        rect(picture, x, 8, x + 14, 32, kCream);
        rect(picture, x - 3, 6, x + 17, 10, kGold);
        rect(picture, x - 3, 30, x + 17, 34, kGold);
    }
    return picture;
}

// The museum's front for the home page.
tavAssetPicture facade()
{
    tavAssetPicture picture(300, 150);
    verticalGradient(picture, 0x8CC4E8FF, 0xD8ECF4FF);
    const tINT32 top = 30;
    // Each step is 6 pixels lower than the last and 8 wider on both sides.
    for (tINT32 step = 0; step < 3; ++step)
        rect(picture, 40 - step * 8, 130 + step * 6, 260 + step * 8, 136 + step * 6, 0xC8C0B0FF);
    rect(picture, 50, top + 30, 250, 130, kCream);
    for (tINT32 i = 0; i <= 5; ++i)
    {
        const tINT32 x = 60 + i * 36;
        rect(picture, x, top + 36, x + 14, 128, 0xFFFFFFFF);
        rect(picture, x + 10, top + 36, x + 14, 128, 0xD8D0C0FF);
    }
    // The gable is a stack of one pixel rows that widen downwards. Multiplying before dividing
    // keeps the integer slope even: half is 0 at row 0, 55 at row 15 and 106 at row 29.
    for (tINT32 row = 0; row < 30; ++row)
    {
        const tINT32 half = 110 * row / 30;
        rect(picture, 150 - half, top + row, 150 + half, top + row + 1, 0xEDE4D0FF);
    }
    rect(picture, 40, top + 28, 260, top + 34, kGold);
    rect(picture, 134, 92, 166, 130, 0x5A3A20FF);
    panel(picture, 70, 2, 230, 28, "WELCOME", 18, kGold, kGoldDark, kPlumDark);
    return picture;
}

// The museum's door, half open, with the light of the street behind it.
tavAssetPicture door()
{
    tavAssetPicture picture(100, 110);
    roundRect(picture, 6, 0, 94, 110, 40, kGoldDark);
    roundRect(picture, 12, 6, 88, 110, 36, 0xFFF4C8FF);
    // The door leaf covers the left half of the opening, 12 to 50 of 12 to 88, and starts lower
    // than the arch, so the light shows beside and above it.
    rect(picture, 12, 40, 50, 110, 0x6A3A1CFF);
    rect(picture, 16, 46, 46, 104, 0x8A5228FF);
    circle(picture, 42.0f, 78.0f, 3.0f, kGold);
    rect(picture, 0, 104, 100, 110, 0xC8C0B0FF);
    return picture;
}

tavAssetPicture flag(bool german)
{
    tavAssetPicture picture(90, 60);
    if (german)
    {
        rect(picture, 0, 0, 90, 20, 0x101010FF);
        rect(picture, 0, 20, 90, 40, 0xD02020FF);
        rect(picture, 0, 40, 90, 60, 0xF0C020FF);
        return picture;
    }
    rect(picture, 0, 0, 90, 60, 0x1A3A8AFF);
    // The wide white lines go under the narrower red ones and leave a white border. The upright
    // cross comes after the diagonals, so that it covers the place where they meet.
    line(picture, 0.0f, 0.0f, 90.0f, 60.0f, 10.0f, kWhite);
    line(picture, 90.0f, 0.0f, 0.0f, 60.0f, 10.0f, kWhite);
    line(picture, 0.0f, 0.0f, 90.0f, 60.0f, 4.0f, 0xC82030FF);
    line(picture, 90.0f, 0.0f, 0.0f, 60.0f, 4.0f, 0xC82030FF);
    rect(picture, 36, 0, 54, 60, kWhite);
    rect(picture, 0, 22, 90, 38, kWhite);
    rect(picture, 40, 0, 50, 60, 0xC82030FF);
    rect(picture, 0, 25, 90, 35, 0xC82030FF);
    return picture;
}

// A gold button (the design's first asset) with its words as a text over it,
// so that they follow the language chosen.
void labelledButton(tavGUIDesignScreenRecord& screen, tUINT32 id, tINT32 top, const char* key)
{
    // The button picture is 240 wide, so starting 120 left of the middle centres it, from 40 to
    // 280. Index 0 means a design that uses this function has to push "game/btn_gold" before its
    // other assets.
    screen.widgets.push_back(imageButton(id, kWidth / 2 - 120, top, 0));
    screen.widgets.push_back(text(0, kWidth / 2, top + 10, key, kInk));
}

// A hidden widget that only lends its rectangle to the code.
tavGUIDesignWidgetRecord area(const char* name, tINT32 left, tINT32 right, tINT32 top, tINT32 bottom)
{
    // The arguments run left, right, top, bottom, unlike the fields of tavMuseumBox. The sizes are
    // unsigned, so right and bottom must not be smaller than left and top, or the difference would
    // wrap to a huge number.
    tavGUIDesignWidgetRecord w = staticImage(named(name), left, top, static_cast<tUINT32>(right - left),
                                             static_cast<tUINT32>(bottom - top), kGUIDesignNoAsset);
    w.visible = 0;
    w.colour = 0;
    return w;
}

bool writeDesigns(const std::string& gui)
{
    const tINT32 centre = kWidth / 2;
    tavGUIDesignData main;
    main.assets.push_back(texture("game/mainback"));
    // The 96 here is kControlTop, where the walls begin; the two have to stay equal.
    main.screens.push_back({named("main"),
                            {staticImage(named("back"), 0, 0, kWidth, kHeight, 0),
                             text(named("title"), centre, 8, "m8_title", kGold), area("control", 0, kWidth, 96, kHeight),
                             area("navigator", 0, kWidth, 44, 92)}});
    bool ok = tavSaveGUIDesign(gui + "main", main);

    tavGUIDesignData home;
    home.assets.push_back(texture("game/btn_gold"));
    home.assets.push_back(texture("game/facade"));
    home.screens.push_back({named("home"), {staticImage(named("facade"), 10, 100, 300, 150, 1)}});
    // The four buttons are 44 high and 54 apart, the last ending at 468. Their names are the ones
    // guiTarget() writes as userdata in the home handler, so a renamed button needs its target
    // renamed as well.
    labelledButton(home.screens.back(), named("floorplan"), 262, "m8_btn_plan");
    labelledButton(home.screens.back(), named("hours"), 316, "m8_btn_hours");
    labelledButton(home.screens.back(), named("language"), 370, "m8_btn_language");
    labelledButton(home.screens.back(), named("leave"), 424, "m8_btn_leave");
    ok = tavSaveGUIDesign(gui + "home", home) && ok;

    tavGUIDesignData hours;
    hours.screens.push_back({named("hours"),
                             {text(named("h1"), centre, 120, "m8_hours_title", kGold),
                              text(named("h2"), centre, 170, "m8_hours_week", kCream),
                              text(named("h3"), centre, 200, "m8_hours_weekend", kCream),
                              text(named("h4"), centre, 250, "m8_hours_monday", kCream),
                              text(named("h5"), centre, 310, "m8_hours_free", kGold),
                              text(named("h6"), centre, 340, "m8_hours_free2", kCream)}});
    ok = tavSaveGUIDesign(gui + "hours", hours) && ok;

    tavGUIDesignData language;
    language.assets.push_back(texture("game/btn_gold"));
    language.assets.push_back(texture("game/flag_en"));
    language.assets.push_back(texture("game/flag_de"));
    language.screens.push_back({named("language"),
                                {text(named("ask"), centre, 116, "m8_language_ask", kCream),
                                 staticImage(named("flag_en"), centre - 45, 156, 90, 60, 1),
                                 staticImage(named("flag_de"), centre - 45, 296, 90, 60, 2)}});
    // These two words are no keys of kTexts, so the museum's tables hold no translation for them:
    // each language is offered under its own name. Each button starts 8 pixels below its flag.
    labelledButton(language.screens.back(), 1, 224, "English");
    labelledButton(language.screens.back(), 2, 364, "Deutsch");
    ok = tavSaveGUIDesign(gui + "language", language) && ok;

    tavGUIDesignData quit;
    quit.assets.push_back(texture("game/btn_gold"));
    quit.assets.push_back(texture("game/door"));
    quit.screens.push_back({named("quit"),
                            {staticImage(named("door"), centre - 50, 110, 100, 110, 1),
                             text(named("ask"), centre, 236, "m8_quit_ask", kCream),
                             text(named("thanks"), centre, 266, "m8_quit_thanks", kGold)}});
    labelledButton(quit.screens.back(), 100, 320, "m8_quit_yes");
    labelledButton(quit.screens.back(), 2, 384, "m8_quit_stay");
    ok = tavSaveGUIDesign(gui + "quit", quit) && ok;

    // The handler designs lend rectangles; their widgets are not shown.
    tavGUIDesignData info;
    // "selectsize" lends only its size, one cell of the strip, and so starts at 0, 0. The words'
    // boxes are the same constants wall() paints its panels from, which keeps text and panel
    // together.
    info.screens.push_back({named("info"),
                            {area("image", kImageBox.left, kImageBox.right, kImageBox.top, kImageBox.bottom),
                             area("brief", kBriefBox.left, kBriefBox.right, kBriefBox.top, kBriefBox.bottom),
                             area("selector", 0, kWidth, kSelectorTop, kSelectorTop + kCellHeight),
                             area("selectsize", 0, kCellWidth, 0, kCellHeight),
                             area("main", kMainBox.left, kMainBox.right, kMainBox.top, kMainBox.bottom)}});
    ok = tavSaveGUIDesign(gui + "handlergui_info", info) && ok;

    tavGUIDesignData map;
    map.assets.push_back({named("marker"), eGUIDesignAssetTexture, "game/marker"});
    map.assets.push_back({named("markeranim"), eGUIDesignAssetAnimation, "game/markeranim"});
    map.screens.push_back({named("map"), {area("map", 10, 310, 100, 380)}});
    ok = tavSaveGUIDesign(gui + "handlergui_map", map) && ok;

    tavGUIDesignData infomap;
    // Copying the map's assets keeps the marker at index 0 and its animation at 1, so the button
    // picture added next gets index 2, the number the "go" button uses.
    infomap.assets = map.assets;
    infomap.assets.push_back(texture("game/btn_go"));
    infomap.screens.push_back({named("infomap"),
                               {area("map", 10, 310, 100, 340), area("image", 10, 110, 348, 412),
                                area("brief", 118, 310, 352, 376), imageButton(named("go"), 120, 378, 2)}});
    ok = tavSaveGUIDesign(gui + "handlergui_infomap", infomap) && ok;
    return ok;
}

bool writeText(const std::string& path, const std::vector<std::string>& lines)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    for (const std::string& line : lines)
        file.writeLine(line);
    return file.close();
}

// An exhibit's description in English and German, five lines at most of the
// description's box (a line feed is written as backslash-n).
struct tavMuseumDescription
{
    // The name serves as file name, as the end of the text key "museum/<name>" and as the
    // exhibit's id. The exhibit files build their references from that id, so all of them have to
    // agree.
    const char* name;
    const char* english;
    const char* german;
};

// German umlauts are spelt with two letters here and in kTexts, which keeps the tables plain
// ASCII.
const tavMuseumDescription kDescriptions[] = {
    {"landscape",
     "Painted before sunrise on a cold spring morning, as the first light fell on the lake.\\n"
     "The three trees are the painter's children.",
     "Gemalt an einem kalten Fruehlingsmorgen vor Sonnenaufgang.\\nDie drei Baeume sind die Kinder des "
     "Malers."},
    {"vase", "This amphora held olive oil. Its band of black waves is the sea it crossed.\\nSwipe the strip to "
             "see it close up.",
     "Diese Amphore trug Olivenoel. Die schwarzen Wellen zeigen das Meer.\\nWische ueber den Streifen."},
    {"dinosaur", "Allosaurus hunted on two strong legs. This skeleton is nine metres long.\\nIt was dug out of "
                 "the desert over three summers.",
     "Der Allosaurus jagte auf zwei Beinen. Das Skelett ist neun Meter lang.\\nEs wurde in der Wueste "
     "ausgegraben."},
    {"ammonite", "Ammonites were sea animals whose coiled shells sank into the mud and turned to stone.\\nThis "
                 "one is from the coast cliffs.",
     "Ammoniten lebten im Meer. Ihre Schalen wurden im Schlamm zu Stein.\\nDieser kommt von der Kueste."},
    {"violin", "Made in Cremona in 1720 of maple and spruce; its varnish gives the warm red glow.\\nIt is still "
               "played once a year.",
     "Gebaut 1720 in Cremona aus Ahorn und Fichte, mit warmem rotem Lack.\\nSie wird einmal im Jahr "
     "gespielt."},
    {"drum", "A marching drum kept soldiers in step. Its zigzag ropes tighten the heads.\\nThe sticks are "
             "hickory.",
     "Die Marschtrommel hielt Soldaten im Schritt. Die Seile spannen die Felle.\\nDie Schlegel sind aus "
     "Hickory."},
    {"trumpet", "A natural trumpet has no valves: the player changes the note with the lips alone.\\nThe three "
                "keys were added later.",
     "Die Naturtrompete hat keine Ventile: Den Ton machen allein die Lippen.\\nDie drei Klappen kamen "
     "spaeter."},
};

// Key, English, German.
struct tavMuseumText
{
    const char* key;
    const char* english;
    const char* german;
};

// A key used by a design, a handler caption or an exhibit's brief needs its line here. exhibit()
// forms the last kind itself: the id "vase" asks for "m8_brief_vase".
const tavMuseumText kTexts[] = {
    {"m8_title", "CITY MUSEUM", "STADTMUSEUM"},
    {"m8_cap_home", "Home", "Start"},
    {"m8_cap_plan", "Floor", "Plan"},
    {"m8_cap_paintings", "Paintings", "Gemaelde"},
    {"m8_cap_fossils", "Fossils", "Fossilien"},
    {"m8_cap_music", "Music", "Musik"},
    {"m8_cap_digs", "Digs", "Funde"},
    {"m8_cap_hours", "Hours", "Zeiten"},
    {"m8_cap_language", "Language", "Sprache"},
    {"m8_cap_leave", "Leave", "Gehen"},
    {"m8_cap_exhibit", "Exhibit", "Stueck"},
    {"m8_btn_plan", "Floor plan", "Lageplan"},
    {"m8_btn_hours", "Opening hours", "Oeffnungszeiten"},
    {"m8_btn_language", "Language", "Sprache"},
    {"m8_btn_leave", "Leave", "Verlassen"},
    {"m8_go", "Visit room", "Hingehen"},
    {"m8_hours_title", "OPENING HOURS", "OEFFNUNGSZEITEN"},
    {"m8_hours_week", "Tue - Fri  10 - 18", "Di - Fr  10 - 18"},
    {"m8_hours_weekend", "Sat - Sun  10 - 20", "Sa - So  10 - 20"},
    {"m8_hours_monday", "Closed on Mondays", "Montags geschlossen"},
    {"m8_hours_free", "Free entry", "Eintritt frei"},
    {"m8_hours_free2", "for children", "fuer Kinder"},
    {"m8_language_ask", "Choose your language", "Sprache waehlen"},
    {"m8_quit_ask", "Leave the museum?", "Museum verlassen?"},
    {"m8_quit_thanks", "Thank you for visiting!", "Danke fuer Ihren Besuch!"},
    {"m8_quit_yes", "Yes, goodbye", "Ja, auf Wiedersehen"},
    {"m8_quit_stay", "Stay a while", "Noch bleiben"},
    {"m8_brief_landscape", "Hills at Dawn, oil, 1871", "Huegel im Morgenlicht, Oel, 1871"},
    {"m8_brief_vase", "Amphora, Athens, 500 BC", "Amphore, Athen, 500 v. Chr."},
    {"m8_brief_dinosaur", "Allosaurus, 150 million years", "Allosaurus, 150 Mio. Jahre"},
    {"m8_brief_ammonite", "Ammonite, from the coast", "Ammonit, von der Kueste"},
    {"m8_brief_violin", "Violin, Cremona, 1720", "Geige, Cremona, 1720"},
    {"m8_brief_drum", "Marching drum, 1815", "Marschtrommel, 1815"},
    {"m8_brief_trumpet", "Natural trumpet, 1790", "Naturtrompete, 1790"},
};

// "H:" stores an English text under itself; ":" then "S:key", "S:text"
// stores a text under its key.
std::vector<std::string> textTable(bool german)
{
    std::vector<std::string> lines{german ? "# Museum guide, German" : "# Museum guide, English"};
    // Three lines for each text. In the German table the title becomes ":", "S:m8_title",
    // "S:STADTMUSEUM", and the vase's description ":", "S:museum/vase", "S:museum/de/vase".
    auto store = [&lines](const std::string& key, const std::string& text) {
        lines.push_back(":");
        lines.push_back("S:" + key);
        lines.push_back("S:" + text);
    };
    for (const tavMuseumText& text : kTexts)
        store(text.key, german ? text.german : text.english);
    // Each table names its own description files, so that a change of
    // language leaves none of the other's behind.
    for (const tavMuseumDescription& description : kDescriptions)
        store(std::string("museum/") + description.name,
              std::string(german ? "museum/de/" : "museum/") + description.name);
    return lines;
}

// The language page loads "text/en.dat" for English, so the museum's
// English texts go there too, after the engine's own.
bool appendToEnglishTable(const std::string& path)
{
    // The engine's table has to be in place before this runs, because the file is read whole and
    // then written anew. If it cannot be opened, the text stays empty and only the museum's lines
    // are written.
    std::string engine;
    {
        // The inner block ends this file object's life before writeText opens the same path for
        // writing.
        CTAVFile file(path, "r");
        if (file.open())
        {
            file.readText(engine);
            file.close();
        }
    }
    std::vector<std::string> lines;
    for (size_t start = 0; start < engine.size();)
    {
        // For "a\nb" the first pass takes "a" and moves on to 2; the second finds no line feed, so
        // substr takes the rest and start jumps to the size, which ends the loop. A line feed at
        // the very end adds no empty line.
        const size_t end = engine.find('\n', start);
        lines.push_back(engine.substr(start, end - start));
        start = end == std::string::npos ? engine.size() : end + 1;
    }
    for (const std::string& line : textTable(false))
        lines.push_back(line);
    return writeText(path, lines);
}

// The English files are "text/museum/<name>.dat", the German ones
// "text/museum/de/<name>.dat"; the text tables name them.
bool writeDescriptions(const std::string& folder)
{
    bool ok = true;
    for (const tavMuseumDescription& description : kDescriptions)
    {
        // Each description is one line in the file, because its line feed is still the two
        // characters backslash and n. The paths have to match the values textTable() stores, such
        // as "museum/de/vase" for the German vase.
        ok = writeText(folder + description.name + ".dat", {description.english}) && ok;
        ok = writeText(folder + "de/" + description.name + ".dat", {description.german}) && ok;
    }
    return ok;
}

// One exhibit element: its images, its texts and its wall.
std::string exhibit(const char* id, const std::vector<std::string>& images, const char* wallName)
{
    // The XML is joined from plain strings and nothing is escaped, here or in the helpers below.
    // Ids, captions and file names must therefore be free of quotes, ampersands and angle
    // brackets.
    std::string xml = std::string("  <exhibit id=\"") + id + "\">\n";
    for (const std::string& image : images)
        xml += "    " + image + "\n";
    xml += std::string("    <background image=\"") + wallName + "\"/>\n";
    // Their panels are on the wall, reaching past the words.
    xml += std::string("    <description>museum/") + id + "</description>\n";
    xml += std::string("    <brief>m8_brief_") + id + "</brief>\n";
    xml += "  </exhibit>\n";
    return xml;
}

std::string image(const char* picture, const char* caption = "", bool shown = true)
{
    // The showimage attribute is written only to hide the picture. The picture's name stands
    // without the "game/" that the handler targets put before theirs.
    return std::string("<image image=\"") + picture + "\" text=\"" + caption + "\"" +
           (shown ? "" : " showimage=\"0\"") + "/>";
}

bool writeXML(const std::string& path, const std::string& xml)
{
    CTAVFile file(path, "w");
    if (!file.openForWrite(true))
        return false;
    // The result is kept rather than returned at once, so that the file is closed after a short
    // write too; both have to succeed.
    const bool written = file.write(xml.data(), static_cast<tUINT32>(xml.size())) == xml.size();
    return file.close() && written;
}

bool writeExhibits(const std::string& game)
{
    // One file for each room. Its name without the ending is what entry() gives as ref, and the
    // exhibit's id is the refid. The vase has two pictures, the whole and the close-up its
    // description speaks of.
    bool ok = writeXML(game + "exhibits_paintings.dat",
                       "<exhibits>\n" + exhibit("landscape", {image("pic_landscape")}, "wall_paintings") +
                           exhibit("vase", {image("pic_vase"), image("pic_vase_detail")}, "wall_paintings") +
                           "</exhibits>\n");
    ok = writeXML(game + "exhibits_fossils.dat",
                  "<exhibits>\n" + exhibit("dinosaur", {image("pic_dinosaur")}, "wall_fossils") +
                      exhibit("ammonite", {image("pic_ammonite")}, "wall_fossils") + "</exhibits>\n") &&
         ok;
    return writeXML(game + "exhibits_music.dat",
                    "<exhibits>\n" + exhibit("violin", {image("pic_violin")}, "wall_music") +
                        exhibit("drum", {image("pic_drum")}, "wall_music") +
                        exhibit("trumpet", {image("pic_trumpet")}, "wall_music") + "</exhibits>\n") &&
           ok;
}

std::string handler(const char* type, const char* caption, const std::string& body)
{
    return std::string("<handler type=\"") + type + "\" caption=\"" + caption + "\">\n" + body + "</handler>\n";
}

std::string entry(const char* ref, const char* id, const char* element = "entry")
{
    // The element is "entry" or "title", with the same attributes: ref names the exhibits file and
    // refid the exhibit in it.
    return std::string("  <") + element + " ref=\"" + ref + "\" refid=\"" + id + "\"/>\n";
}

std::string guiTarget(const char* widget, const char* file)
{
    // The widget is a button's name in the home design, and the file is the handler it leads to.
    return std::string("  <target userdata=\"") + widget + "\" ref=\"" + file + "\"/>\n";
}

std::string linkTarget(const char* picture, const char* caption, const char* file)
{
    return std::string("  <target image=\"game/") + picture + "\" text=\"" + caption + "\" ref=\"" + file + "\"/>\n";
}

std::string marker(tINT32 x, tINT32 y, const char* file, const char* picture, const char* brief)
{
    // The size is fixed at 40 x 40, so to centre a marker on a point pass that point less 20 both
    // ways.
    return "  <target x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" w=\"40\" h=\"40\" ref=\"" +
           file + "\" image=\"game/" + picture + "\" brief=\"" + brief + "\"/>\n";
}

bool writeHandlers(const std::string& layout)
{
    // References say "layout/", "gui/" and "game/", while the files themselves go to the folders
    // layout8, gui8 and data8. Every handler file named as a target in this function is also
    // written by it; a new target needs its own file.
    const std::string home = handler("gui", "m8_cap_home",
                                     "  <gui design=\"gui/home\"/>\n" +
                                         guiTarget("floorplan", "layout/floorplan.dat") +
                                         guiTarget("hours", "layout/hours.dat") +
                                         guiTarget("language", "layout/language.dat") +
                                         guiTarget("leave", "layout/quit.dat"));
    // The same home page is written under two names, so a change to it reaches both.
    bool ok = writeXML(layout + "london.dat", home);
    ok = writeXML(layout + "mainmenu.dat", home) && ok;
    // The markers sit in their rooms on the plan: (56, 44) plus 20 is (76, 64), the middle of the
    // red room, which spans 8 to 144 and 8 to 120.
    ok = writeXML(layout + "floorplan.dat",
                  handler("infomap", "m8_cap_plan",
                          "  <map image=\"game/floorplan\"/>\n" +
                              marker(56, 44, "layout/paintings.dat", "pic_landscape", "Paintings room") +
                              marker(204, 44, "layout/fossils.dat", "pic_dinosaur", "Fossils room") +
                              marker(56, 164, "layout/music.dat", "pic_violin", "Music room"))) &&
         ok;
    // The landscape appears twice on purpose of the format: once as the title element and once
    // among the entries, before the vase and the link to the fossils.
    ok = writeXML(layout + "paintings.dat",
                  handler("info", "m8_cap_paintings",
                          entry("exhibits_paintings", "landscape", "title") + entry("exhibits_paintings", "landscape") +
                              entry("exhibits_paintings", "vase") +
                              linkTarget("link_fossils", "Fossils", "layout/fossils.dat"))) &&
         ok;
    ok = writeXML(layout + "fossils.dat",
                  handler("info", "m8_cap_fossils",
                          entry("exhibits_fossils", "dinosaur") + entry("exhibits_fossils", "ammonite") +
                              linkTarget("link_digs", "Dig map", "layout/digsites.dat"))) &&
         ok;
    ok = writeXML(layout + "music.dat",
                  handler("info", "m8_cap_music",
                          entry("exhibits_music", "violin") + entry("exhibits_music", "drum") +
                              entry("exhibits_music", "trumpet"))) &&
         ok;
    // With 20 added, the first marker is centred on (96, 80), on the green coast, and the second
    // on (224, 190), in the desert. They lead to the pages of the ammonite and the dinosaur.
    ok = writeXML(layout + "digsites.dat",
                  handler("map", "m8_cap_digs",
                          "  <map image=\"game/digmap\"/>\n" + marker(76, 60, "layout/ammonite.dat", "", "") +
                              marker(204, 170, "layout/dinosaur.dat", "", ""))) &&
         ok;
    ok = writeXML(layout + "ammonite.dat",
                  handler("info", "m8_cap_exhibit", entry("exhibits_fossils", "ammonite", "title"))) &&
         ok;
    ok = writeXML(layout + "dinosaur.dat",
                  handler("info", "m8_cap_exhibit", entry("exhibits_fossils", "dinosaur", "title"))) &&
         ok;
    ok = writeXML(layout + "hours.dat", handler("custom", "m8_cap_hours", "  <gui design=\"gui/hours\"/>\n")) && ok;
    ok = writeXML(layout + "language.dat",
                  handler("language", "m8_cap_language", "  <gui design=\"gui/language\"/>\n")) &&
         ok;
    return writeXML(layout + "quit.dat", handler("quit", "m8_cap_leave", "  <gui design=\"gui/quit\"/>\n")) && ok;
}

bool writePictures(const std::string& game)
{
    bool ok = writeWhole(game + "mainback", mainBackground());
    ok = writeWhole(game + "facade", facade()) && ok;
    ok = writeWhole(game + "flag_en", flag(false)) && ok;
    ok = writeWhole(game + "door", door()) && ok;
    // Painted without words, because labelledButton() lays a text over it that can change with the
    // language. The next button has its words in the picture and looks the same in both.
    ok = writeButton(game + "btn_gold", 240, 44, "", kGold, kInk) && ok;
    ok = writeButton(game + "btn_go", 190, 44, "GO  >", 0x2E8C4AFF, kWhite) && ok;
    ok = writeWhole(game + "flag_de", flag(true)) && ok;
    ok = writeWhole(game + "pic_landscape", landscape()) && ok;
    ok = writeWhole(game + "pic_vase", vase(false)) && ok;
    ok = writeWhole(game + "pic_vase_detail", vase(true)) && ok;
    ok = writeWhole(game + "pic_dinosaur", dinosaur()) && ok;
    ok = writeWhole(game + "pic_ammonite", ammonite()) && ok;
    ok = writeWhole(game + "pic_violin", violin()) && ok;
    ok = writeWhole(game + "pic_drum", drum()) && ok;
    ok = writeWhole(game + "pic_trumpet", trumpet()) && ok;
    // A card takes the colour of the place it leads to: the sand of the fossil room, and below it
    // the blue of the dig map's sea.
    ok = writeWhole(game + "link_fossils", linkCard(kRoomSand)) && ok;
    ok = writeWhole(game + "link_digs", linkCard(0x3A78B0FF)) && ok;
    // The number picks the pattern: 0 ovals, 1 short bars, 2 dots. The names have to match the
    // wall names in writeExhibits.
    ok = writeWhole(game + "wall_paintings", wall(0x5A1A24FF, 0)) && ok;
    ok = writeWhole(game + "wall_fossils", wall(0x4A3A24FF, 1)) && ok;
    ok = writeWhole(game + "wall_music", wall(0x1A2A4AFF, 2)) && ok;
    ok = writeWhole(game + "floorplan", floorPlan()) && ok;
    ok = writeWhole(game + "digmap", digMap()) && ok;
    return writeMarker(game) && ok;
}
} // namespace

bool assetgenWriteMuseum(const std::string& root)
{
    const std::string text = root + "/text/en/";
    // Each group is written even if an earlier one failed, and the result is true only if all
    // succeeded.
    bool ok = writePictures(root + "/data8/");
    ok = writeExhibits(root + "/data8/") && ok;
    ok = writeHandlers(root + "/layout8/") && ok;
    ok = writeDesigns(root + "/gui8/") && ok;
    ok = writeDescriptions(text + "museum/") && ok;
    // The main table starts out in English; de.dat holds the same keys with the German texts, so a
    // key missing from one would be missing from both.
    ok = writeText(text + "mainlang.dat", textTable(false)) && ok;
    ok = writeText(text + "de.dat", textTable(true)) && ok;
    return appendToEnglishTable(text + "en.dat") && ok;
}
