// The animal sorting game's page on the 1024 x 768 book screen: a farm with
// a red barn on the left whose four doors let the animals out, a pond on the
// right that they walk into, and two pens below with signs, the pig pen and
// the sheep pen. Pigs and pale blue sheep in sixteen poses make the frames
// of the walk, carried, dropped, idle, win, drown and fail animations.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "farm.h"
#include "utils/guidesign/guidesignwriter.h"

#include <functional>

namespace
{
using namespace assetdraw;
using namespace farmdraw;
using assetdesign::named;

const tUINT32 kScreenWidth = 1024, kScreenHeight = 768;
// The animals' top-left corners: out of the barn's doors, into the pond.
const tINT32 kLaneY[4] = {128, 222, 316, 410};
// The same two ends serve the painted paths and the design's s and t markers, as kLaneY does for
// their height, so a change here moves picture and markers together.
const tINT32 kWalkFromX = 150, kWalkToX = 724;
// Left, top, right and bottom edges: each pen is 280 by 196. The pen function draws its picture
// with those two numbers written out, so a new size has to be changed there too.
const tavAssetRegion kPens[2] = {{190, 548, 470, 744}, {560, 548, 840, 744}};
// The signs' centres.
const tINT32 kSignX[2] = {100, 924}, kSignY = 640;
// 132 by 52. The button's picture is written at this size and the design places it at this corner.
const tavAssetRegion kExit = {880, 14, 1012, 66};

// Colours are red, green, blue and alpha from the top byte down, the order in which paste packs a
// pixel.
const tUINT32 kPanelFace = 0x6A3E22FF, kPanelRim = 0x3A2010FF, kPanelText = 0xFFF4D0FF;
const tUINT32 kCream = 0xFFF6E0F4, kBrown = 0x5A3418FF;
const tUINT32 kWater = 0x3A86D8FF, kWaterRim = 0x2A5EA8FF, kRipple = 0xA8D4F8FF;

// The signature that pig and sheep share, so that writeAnimal can make both textures from the same
// list of frames.
typedef void (*tavFigure)(const tavFarmPlace&, const tavFarmPose&);

// One frame of the animation set: a pose and what goes round it.
struct tavFrameArt
{
    tavFarmPose pose;
    // The water line in the cell (0: no water), dust at the feet, sparkles.
    tFLOAT32 water;
    bool dust;
    bool sparkle;
    // Leaves the animal out and adds the splash to the water: the last drown frame, where it has
    // gone under.
    bool splashOnly;
};

// Region r of the animals' textures.
const tavFrameArt kFrames[16] = {
    {pose(-1.0f, 0.0f, 0.0f, eFaceHappy), 0, false, false, false},          // 0-2 walk
    {pose(0.0f, 1.5f, 0.0f, eFaceHappy), 0, false, false, false},
    {pose(1.0f, 0.0f, 0.0f, eFaceHappy), 0, false, false, false},
    {pose(0.0f, 6.0f, 0.0f, eFaceSurprised, true), 0, false, false, false}, // 3-4 carried
    {pose(0.0f, 9.0f, 0.0f, eFaceSurprised, true), 0, false, false, false},
    {pose(0.0f, 0.0f, 0.7f, eFaceBlink), 0, true, false, false},             // 5-6 dropped
    {pose(0.0f, 0.0f, 0.2f, eFaceHappy), 0, true, false, false},
    {pose(0.0f, 0.0f, 0.0f, eFaceHappy), 0, false, false, false},            // 7-8 idle
    {pose(0.0f, 0.0f, 0.0f, eFaceBlink), 0, false, false, false},
    {pose(0.5f, 10.0f, 0.0f, eFaceHappy), 0, false, true, false},            // 9-10 win
    {pose(-0.5f, 18.0f, 0.0f, eFaceBlink), 0, false, true, false},
    {pose(0.0f, -4.0f, 0.0f, eFaceSurprised), 70, false, false, false},      // 11-13 drown
    {pose(0.0f, -16.0f, 0.0f, eFaceSurprised), 60, false, false, false},
    {pose(0.0f, 0.0f, 0.0f, eFaceSad), 44, false, false, true},
    {pose(0.0f, 0.0f, 0.1f, eFaceSad), 0, false, false, false},              // 14-15 fail
    {pose(0.0f, -2.0f, 0.3f, eFaceSad), 0, false, false, false},
};

// Fills the cell from the level down to the bottom, so it hides whatever was drawn there before.
// With a splash it adds a second ring and drops above the line.
void water(tavAssetPicture& cell, tFLOAT32 level, bool splash)
{
    rect(cell, 0, static_cast<tINT32>(level), static_cast<tINT32>(cell.width), static_cast<tINT32>(cell.height),
         kWater);
    const tFLOAT32 cx = cell.width / 2.0f;
    // A ring is made of two ellipses: the smaller one in the water's own colour leaves a rim of
    // ripple, 6 wide at the sides and 2.5 at top and bottom.
    ellipse(cell, cx, level + 2.0f, 44.0f, 7.0f, kRipple);
    ellipse(cell, cx, level + 2.0f, 38.0f, 4.5f, kWater);
    if (!splash)
        return;
    ellipse(cell, cx, level + 14.0f, 26.0f, 5.0f, kRipple);
    ellipse(cell, cx, level + 14.0f, 21.0f, 3.0f, kWater);
    // Five drops, 15 apart and centred on the cell, with the second and fourth 8 higher. At a
    // level of 44 they stand at y = 34 and y = 26.
    for (tINT32 drop = 0; drop < 5; ++drop)
        circle(cell, cx - 30.0f + 15.0f * drop, level - 10.0f - 8.0f * (drop % 2), 3.0f, kRipple);
}

// Draws one cell from back to front. The water has to come last, because it covers the lower part
// of the animal and so makes it sink.
tavAssetPicture frame(tavFigure figure, const tavFrameArt& art)
{
    tavAssetPicture cell(kFarmCellWidth, kFarmCellHeight);
    if (!art.splashOnly)
        figure({cell, 0.0f, 0.0f, 1.0f}, art.pose);
    if (art.dust)
        for (tINT32 puff = 0; puff < 3; ++puff)
        {
            // Three puffs on each side, mirrored about x = 60: the left ones stand at 18, 24 and
            // 30, the right ones at 102, 96 and 90. Towards the middle they rise by 3 and shrink
            // from radius 5 to 3.
            circle(cell, 18.0f + 6.0f * puff, 86.0f - 3.0f * puff, 5.0f - puff, 0xD8C8A0C0);
            circle(cell, 102.0f - 6.0f * puff, 86.0f - 3.0f * puff, 5.0f - puff, 0xD8C8A0C0);
        }
    if (art.sparkle)
        sparkles(cell, 60.0f, 40.0f, 26.0f);
    // Zero means no water, so a frame cannot have its water line at the very top of the cell.
    if (art.water > 0.0f)
        water(cell, art.water, art.splashOnly);
    return cell;
}

// Copies a picture pixel by pixel, alpha included, to a place in a larger one. No bounds are
// checked here, so the caller must leave room for the whole of it.
void paste(tavAssetPicture& into, const tavAssetPicture& from, tUINT32 left, tUINT32 top)
{
    for (tUINT32 y = 0; y < from.height; ++y)
        for (tUINT32 x = 0; x < from.width; ++x)
        {
            // Four bytes a pixel, row after row; the cast makes the index a size_t before the
            // multiplication.
            const tUINT8* p = &from.pixels[(size_t(y) * from.width + x) * 4];
            into.set(left + x, top + y, (tUINT32(p[0]) << 24) | (tUINT32(p[1]) << 16) | (tUINT32(p[2]) << 8) | p[3]);
        }
}

// Sixteen frames, four to a row.
bool writeAnimal(const std::string& name, tavFigure figure)
{
    tavAssetPicture atlas(4 * kFarmCellWidth, 4 * kFarmCellHeight);
    std::vector<tavAssetRegion> regions;
    for (tUINT32 i = 0; i < 16; ++i)
    {
        // Frame 6, for example, goes to column 2 of row 1.
        const tUINT32 x = (i % 4) * kFarmCellWidth, y = (i / 4) * kFarmCellHeight;
        paste(atlas, frame(figure, kFrames[i]), x, y);
        // Regions are added in the order of kFrames, because the animations name a frame by its
        // index there.
        regions.push_back({x, y, x + kFarmCellWidth, y + kFarmCellHeight});
    }
    return assetgenWriteTexture(name, atlas, regions);
}

tavAssetFrame still(tINT32 region, tFLOAT32 seconds)
{
    return {region, seconds, 0xFFFFFFFF};
}

// Mode 2 loops; mode 0 plays once, so that its end is seen.
std::vector<tavAssetAnimation> animations()
{
    // The numbers are indexes into kFrames. The walk goes 0, 1, 2, 1, so the first value of the
    // pose swings -1, 0, 1, 0 and the loop of 0.48 s closes without a jump. Idle holds the open
    // eyes for 1.2 s and blinks for 0.15 s. Drown ends on frame 13, which shows the splash without
    // the animal.
    return {{"walk", 2, {still(0, 0.12f), still(1, 0.12f), still(2, 0.12f), still(1, 0.12f)}},
            {"carried", 2, {still(3, 0.15f), still(4, 0.15f)}},
            {"dropped", 0, {still(5, 0.15f), still(6, 0.15f)}},
            {"idle", 2, {still(7, 1.2f), still(8, 0.15f)}},
            {"win", 0, {still(9, 0.25f), still(10, 0.25f), still(9, 0.25f), still(10, 0.25f)}},
            {"drown", 0, {still(11, 0.3f), still(12, 0.3f), still(13, 0.4f)}},
            {"fail", 0, {still(14, 0.4f), still(15, 0.4f), still(14, 0.4f)}}};
}

// Laid from the outside in: an earth bank 8 wide, a darker rim, then the water. The bank reaches
// from x = 694 to 1086, so its right part lies beyond the page's 1024.
void pond(tavAssetPicture& picture)
{
    ellipse(picture, 890.0f, 318.0f, 196.0f, 214.0f, 0x6A4A2AFF);
    ellipse(picture, 890.0f, 318.0f, 188.0f, 206.0f, kWaterRim);
    ellipse(picture, 892.0f, 322.0f, 178.0f, 196.0f, kWater);
    for (tINT32 i = 0; i < 5; ++i)
    {
        // The ripples step down by 70 from 190 to 470, while x runs 840, 880, 920 and starts again
        // at 840, which keeps them out of one line. Each is a ring made as in the water function.
        const tFLOAT32 x = 840.0f + 40.0f * (i % 3), y = 190.0f + 70.0f * i;
        ellipse(picture, x, y, 30.0f, 5.0f, kRipple);
        ellipse(picture, x, y + 1.5f, 26.0f, 3.5f, kWater);
    }
    // Lily pads.
    circle(picture, 960.0f, 250.0f, 16.0f, 0x3E9A48FF);
    circle(picture, 830.0f, 430.0f, 13.0f, 0x3E9A48FF);
    circle(picture, 964.0f, 246.0f, 4.0f, 0xF4A0C8FF);
}

// The board is centred on cx and kSignY and its middle is left empty, because the design's m1 and
// m2 markers put the kind's picture at that same point.
void sign(tavAssetPicture& picture, tINT32 cx, const char* words)
{
    // The post goes first so that the board hides its upper part. The light board is 6 smaller on
    // each side than the dark one, which leaves a frame, and the plate with the words covers the
    // post's foot.
    rect(picture, cx - 5, kSignY, cx + 5, kSignY + 98, 0x6A4020FF);
    roundRect(picture, cx - 76, kSignY - 60, cx + 76, kSignY + 58, 12, 0x6A4020FF);
    roundRect(picture, cx - 70, kSignY - 54, cx + 70, kSignY + 52, 9, 0xF0DCA8FF);
    panel(picture, cx - 56, kSignY + 64, cx + 56, kSignY + 100, words, 24, kPanelFace, kPanelRim, kPanelText);
}

// Paints from back to front, as later shapes cover earlier ones. The paths run from x = 190 to
// 784, so they must come before the pond and the barn, which hide their two ends.
bool farm(const std::string& name)
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, 0x8CD65CFF, 0x4E9A36FF);
    // Sky and far hills behind the top bar.
    rect(picture, 0, 0, kScreenWidth, 96, 0xA8DCF8FF);
    // The centres are 220 apart and each hill is 300 wide, so they overlap into one ridge; the
    // strip below has the same colour and fills the dips between them.
    for (tINT32 hill = 0; hill < 5; ++hill)
        ellipse(picture, 110.0f + 220.0f * hill, 104.0f, 150.0f, 40.0f, 0x78C24EFF);
    rect(picture, 0, 100, kScreenWidth, 112, 0x78C24EFF);
    // The paths the animals walk, from the barn to the pond.
    for (tINT32 y : kLaneY)
        roundRect(picture, kWalkFromX + 40, y + 76, kWalkToX + 60, y + 96, 10, 0xC8A86A70);
    pond(picture);
    // Door positions are counted from the barn's top at y = 40, so the lane at 128 gives 128 + 14
    // - 40 = 102. Moving the barn means changing the 40 here as well.
    std::vector<tINT32> doors;
    for (tINT32 y : kLaneY)
        doors.push_back(y + 14 - 40);
    barn(picture, 0, 40, 232, 524, doors);
    // Trodden ground under the pens.
    for (const tavAssetRegion& pen : kPens)
        roundRect(picture, static_cast<tINT32>(pen.x) - 8, static_cast<tINT32>(pen.y) - 8,
                  static_cast<tINT32>(pen.x2) + 8, static_cast<tINT32>(pen.y2) + 8, 18, 0x9C8A4E60);
    sign(picture, kSignX[0], "Pigs");
    sign(picture, kSignX[1], "Sheep");
    // The top bar: score, lives and the title; the numbers are the design's.
    panel(picture, 16, 14, 236, 70, "", 24, kPanelFace, kPanelRim, kPanelText);
    // In both panels the label is centred 62 from the left edge and the number stands at 168: 78
    // and 184 for the score, 314 and 420 for the lives. The numbers are placed in the design
    // function, so panel, label and number must move together.
    assetgenDrawTextCentred(picture, "Score", 78, 26, 26, kPanelText);
    panel(picture, 252, 14, 472, 70, "", 24, kPanelFace, kPanelRim, kPanelText);
    assetgenDrawTextCentred(picture, "Lives", 314, 26, 26, kPanelText);
    panel(picture, 496, 14, 856, 70, "Animal Sorting", 34, kPanelFace, kPanelRim, 0xFFE080FF);
    return writeWhole(name, picture);
}

// Region 0 a fence icon, region 1 the pen drawn over each pen's area.
bool pen(const std::string& name)
{
    // Width and height equal those of kPens, so the picture covers a pen's area exactly. The 64 on
    // the left hold the icon.
    const tINT32 w = 280, h = 196, left = 64;
    tavAssetPicture picture(left + w, h);
    const tUINT32 wood = 0x8A5A30FF, light = 0xC08850FF;
    // Two rails and then three posts over them, inside the 64 by 64 corner that becomes region 0.
    line(picture, 6.0f, 20.0f, 58.0f, 20.0f, 5.0f, wood);
    line(picture, 6.0f, 42.0f, 58.0f, 42.0f, 5.0f, wood);
    for (tFLOAT32 x : {10.0f, 32.0f, 54.0f})
        line(picture, x, 8.0f, x, 58.0f, 7.0f, light);
    // The ground has an alpha of 80 out of 255, so that the farm shows through it.
    roundRect(picture, left + 6, 6, left + w - 6, h - 6, 14, 0xE8D08A50);
    // The fence lines run at x = 72 and 336, y = 10 and 188. The inset of 8 leaves room for half
    // of a post's width of 8, so the left posts do not reach into the icon's region.
    const tFLOAT32 l = left + 8.0f, r = left + w - 8.0f, t = 10.0f, b = h - 8.0f;
    for (tFLOAT32 y : {t + 6.0f, t + 26.0f})
        line(picture, l, y, r, y, 6.0f, wood);
    for (tFLOAT32 y : {b - 30.0f, b - 10.0f})
        line(picture, l, y, r, y, 6.0f, wood);
    // The sides are pieces of 14 at every 28, which leaves gaps as long as the pieces.
    for (tFLOAT32 y = t + 6.0f; y < b; y += 28.0f)
    {
        line(picture, l, y, l, y + 14.0f, 6.0f, wood);
        line(picture, r, y, r, y + 14.0f, 6.0f, wood);
    }
    // Posts stand 264 / 4 = 66 apart, at 72, 138, 204, 270 and 336. The extra 1 in the test keeps
    // the fifth post even if the float sum ends slightly above r.
    for (tFLOAT32 x = l; x <= r + 1.0f; x += (r - l) / 4.0f)
    {
        line(picture, x, t - 2.0f, x, t + 34.0f, 8.0f, light);
        line(picture, x, b - 38.0f, x, b, 8.0f, light);
    }
    // The picture is 344 by 196: region 0 takes only the top 64 rows of its column, region 1 the
    // full height from x = 64 on.
    return assetgenWriteTexture(name, picture, {{0, 0, 64, 64}, {64, 0, 64 + w, h}});
}

bool reeds(const std::string& name)
{
    tavAssetPicture picture(140, 100);
    for (tINT32 blade = 0; blade < 12; ++blade)
    {
        // Blades stand 10 apart and lean -8, 0 or 8 in turn, while their tops go through 30, 42,
        // 54 and 66. Cycles of three and four repeat together only after twelve blades, so no two
        // are alike.
        const tFLOAT32 x = 10.0f + 10.0f * blade, lean = (blade % 3 - 1) * 8.0f;
        line(picture, x, 98.0f, x + lean, 30.0f + 12.0f * (blade % 4), 5.0f, blade % 2 ? 0x3A8A32FF : 0x56A840FF);
        // Blades 1, 5 and 9 carry a brown head, placed at the blade's leaning tip.
        if (blade % 4 == 1)
            ellipse(picture, x + lean, 30.0f + 12.0f * (blade % 4), 4.0f, 11.0f, 0x7A4A22FF);
    }
    return writeWhole(name, picture);
}

// A cream panel with lines of words, the first as a title, a pig and a
// sheep at its foot when asked.
bool notice(const std::string& name, const std::vector<const char*>& lines, bool animals)
{
    // The tall form makes room for the two animals below the words; the short one fits a title and
    // two lines.
    const tUINT32 w = 620, h = animals ? 400 : 190;
    tavAssetPicture picture(w, h);
    roundRect(picture, 0, 0, w, h, 26, kBrown);
    roundRect(picture, 6, 6, w - 6, h - 6, 21, kCream);
    bool ok = true;
    tINT32 y = 22;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // The title is larger and the last line is green, as it tells the player where to click.
        const tINT32 size = i == 0 ? 44 : 26;
        // The drawing call stands before ok, so the remaining lines are still drawn after one has
        // failed, and the failure is kept.
        ok = assetgenDrawTextCentred(picture, lines[i], static_cast<tINT32>(w / 2), y, size,
                                     i + 1 == lines.size() ? 0x2A7A2AFF : kBrown) &&
             ok;
        // The title starts at 22, the next line at 84 and the others 36 further each. The sixth
        // line of the help panel thus starts at 228 and ends at 254, above the animals at 400 -
        // 110 = 290.
        y += size + (i == 0 ? 18 : 10);
    }
    if (animals)
    {
        pig({picture, 150.0f, h - 110.0f, 1.0f}, pose(0.5f, 0.0f, 0.0f, eFaceHappy));
        sheep({picture, 350.0f, h - 110.0f, 1.0f}, pose(-0.5f, 0.0f, 0.0f, eFaceHappy));
    }
    return writeWhole(name, picture) && ok;
}

// The printed numbers in the title font, white on the bar's panels.
tavGUIDesignWidgetRecord number(const char* name, tINT32 x)
{
    // The height of 26 is that of the labels painted in the farm picture, so label and number
    // share a line.
    tavGUIDesignWidgetRecord w = assetdesign::text(named(name), x, 26, "", 0xFFFFFFFF);
    w.font = "titlefont";
    return w;
}

// A marker point or a pen's area.
tavGUIDesignWidgetRecord spot(const std::string& name, tINT32 x, tINT32 y, tUINT32 width = 1, tUINT32 height = 1)
{
    // A marker keeps the default size of 1 by 1 because only its corner matters; the pens pass
    // their real size.
    return assetdesign::hotSpot(named(name.c_str()), x, y, width, height);
}

tavGUIDesignWidgetRecord image(const char* name, tUINT32 asset, tINT32 x, tINT32 y)
{
    return assetdesign::staticImage(named(name), x, y, 0, 0, asset);
}

// Indexes into the asset list of the design function. The two must keep the same order, because
// the widgets refer to an asset by its number.
enum
{
    eFarm,
    ePen,
    eAnimations,
    eExitButton,
    eHelp,
    eWinPanel,
    eFailPanel,
    eReeds
};

tavGUIDesignData design()
{
    tavGUIDesignData data;
    // The last part of each path has to match a file name that assetgenWriteAnimalSorting writes.
    // The asset t1 is the pen's picture; the widget t1 in the game screen is the end of lane 1,
    // and the two stand in separate lists.
    data.assets = {{named("farm"), eGUIDesignAssetTexture, "game/farm"},
                   {named("t1"), eGUIDesignAssetTexture, "game/pen"},
                   {named("animals"), eGUIDesignAssetAnimation, "game/animals"},
                   {named("exitbutton"), eGUIDesignAssetTexture, "game/exit"},
                   {named("helppanel"), eGUIDesignAssetTexture, "game/helppanel"},
                   {named("winpanel"), eGUIDesignAssetTexture, "game/winpanel"},
                   {named("failpanel"), eGUIDesignAssetTexture, "game/failpanel"},
                   {named("reeds"), eGUIDesignAssetTexture, "game/reeds"}};
    std::vector<tavGUIDesignWidgetRecord> game = {
        image("background", eFarm, 0, 0), number("score", 184), number("lives", 420),
        assetdesign::imageButton(named("exit"), static_cast<tINT32>(kExit.x), static_cast<tINT32>(kExit.y),
                                 eExitButton)};
    // Lane n gets the marker sn where its walk starts and tn where it ends, for n from 0 to 3.
    for (tINT32 lane = 0; lane < 4; ++lane)
    {
        const std::string digit = std::to_string(lane);
        game.push_back(spot("s" + digit, kWalkFromX, kLaneY[lane]));
        game.push_back(spot("t" + digit, kWalkToX, kLaneY[lane]));
    }
    // Kind 0 is the pigs and kind 1 the sheep. kPens, kSignX and the words on the signs follow
    // this order, as do the textures img1 and img2, so it has to change in all of them at once.
    for (tINT32 kind = 0; kind < 2; ++kind)
    {
        const tavAssetRegion& pen = kPens[kind];
        // The region holds edges while a spot takes a size: 470 - 190 = 280 and 744 - 548 = 196.
        game.push_back(spot(kind == 0 ? "d1" : "d2", static_cast<tINT32>(pen.x), static_cast<tINT32>(pen.y),
                            pen.x2 - pen.x, pen.y2 - pen.y));
        // The kind's picture is centred on the marker's top-left.
        game.push_back(spot(kind == 0 ? "m1" : "m2", kSignX[kind], kSignY));
    }
    data.screens.push_back({named("game"), game});
    // The reeds have a screen of their own, apart from the game's widgets. At 140 by 100 they
    // stand across the pond's lower bank, whose lowest point is y = 532, and the second bunch runs
    // 46 past the right edge.
    data.screens.push_back({named("fg"), {image("reeds1", eReeds, 700, 452), image("reeds2", eReeds, 930, 464)}});
    // Centred on the page: (1024 - 620) / 2 = 202 and (768 - 400) / 2 = 184.
    data.screens.push_back({named("help"), {image("panel", eHelp, 202, 184)}});
    // Centred across like the help panel, but 25 above the middle: a height of 190 would be
    // centred at 289.
    data.screens.push_back({named("win"), {image("panel", eWinPanel, 202, 264)}});
    data.screens.push_back({named("fail"), {image("panel", eFailPanel, 202, 264)}});
    return data;
}
} // namespace

// Writes all of the game's files into the folder, which is given without a slash at its end. Each
// step is called before ok is looked at, so a failure does not stop the later files from being
// written, yet the result is still false.
bool assetgenWriteAnimalSorting(const std::string& gameFolder)
{
    const std::string at = gameFolder + "/";
    bool ok = assetgenWriteMicroGameSounds(gameFolder);
    ok = assetgenWriteAnimalSortingSounds(gameFolder) && ok;
    // Both animals are drawn from the same frames into the same layout, so the one animation set
    // written below fits either texture.
    ok = writeAnimal(at + "img1", pig) && ok;
    ok = writeAnimal(at + "img2", sheep) && ok;
    ok = assetgenWriteAnimationSet(at + "animals.dat", animations()) && ok;
    ok = farm(at + "farm") && ok;
    ok = pen(at + "pen") && ok;
    ok = reeds(at + "reeds") && ok;
    // The size comes from kExit, so the picture fills the place that the design gives the button.
    ok = writeButton(at + "exit", kExit.x2 - kExit.x, kExit.y2 - kExit.y, "Exit", 0xC8502AFF, 0xFFFFFFFF) && ok;
    ok = notice(at + "helppanel",
                {"Animal Sorting", "Drag each animal into its own pen:", "pigs to the pigs, sheep to the sheep.",
                 "Three in a pen score a bonus.", "Don't let them walk into the pond!", "Click to start"},
                true) &&
         ok;
    ok = notice(at + "winpanel", {"Well done!", "Every animal is safe at home.", "Click to go on"}, false) && ok;
    ok = notice(at + "failpanel", {"Oh no!", "Too many animals got away.", "Click to go on"}, false) && ok;
    ok = tavSaveGUIDesign(at + "design", design()) && ok;
    return ok;
}
