// World 2, the tube driver: a comic underground in red, navy and tile
// cream. The track cells scroll under the cab's window (platforms with their
// roundel, a bench and the ramp, and the dark tunnel with its cables), the
// reporter's studio in three colours, the face that pops up, the
// television's four shows, the nine screens, and every announcement and
// effect as a chime of its own.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

#include <cmath>

namespace
{
using namespace assetdraw;
using namespace assetdesign;

// Plain tINT32 and constant, so kW and kH can stand inside braces where an unsigned field is
// filled, while values built from loop variables need a cast there.
const tINT32 kW = 480, kH = 320;
const tUINT32 kRed = 0xD8262EFF, kNavy = 0x18244AFF, kTile = 0xEFE6CFFF, kTileLine = 0xC9BE9FFF;
const tUINT32 kWhite = 0xFFFFFFFF, kBlack = 0x101010FF, kYellow = 0xFFD23CFF, kSkin = 0xF2C8A0FF;

// The roundel: a red ring, a navy bar with the word.
void roundel(tavAssetPicture& p, tFLOAT32 cx, tFLOAT32 cy, const char* word)
{
    // Three layers, and their order makes the shape: the white disc of radius 19 leaves a red ring
    // 11 wide, then the bar, 84 by 18, crosses both and carries the word.
    circle(p, cx, cy, 30.0f, kRed);
    circle(p, cx, cy, 19.0f, kWhite);
    rect(p, static_cast<tINT32>(cx) - 42, static_cast<tINT32>(cy) - 9, static_cast<tINT32>(cx) + 42,
         static_cast<tINT32>(cy) + 9, kNavy);
    assetgenDrawTextCentred(p, word, static_cast<tINT32>(cx), static_cast<tINT32>(cy) - 7, 12, kWhite);
}

// Only x varies. The heights are fixed to suit trackCell: the legs end at 268, just above the
// ground band that starts at 270, so moving that band means moving these figures too.
void passenger(tavAssetPicture& p, tFLOAT32 x, tUINT32 coat)
{
    roundRect(p, static_cast<tINT32>(x) - 10, 196, static_cast<tINT32>(x) + 10, 246, 6, coat);
    circle(p, x, 186.0f, 9.0f, kSkin);
    line(p, x - 5, 246.0f, x - 5, 268.0f, 5.0f, kNavy);
    line(p, x + 5, 246.0f, x + 5, 268.0f, 5.0f, kNavy);
}

// Cell k of the track, 100 x 320 at x0: 0-3 the station, 4 the tunnel.
void trackCell(tavAssetPicture& p, tINT32 x0, tINT32 kind)
{
    // Nothing here clips to the cell, so each shape has to keep within x0 to x1 or it lands in the
    // neighbouring cell of the sheet.
    const tINT32 x1 = x0 + 100;
    if (kind == 4)
    {
        rect(p, x0, 0, x1, kH, 0x2A2622FF);
        for (tINT32 y = 70; y <= 130; y += 20)
            line(p, static_cast<tFLOAT32>(x0), static_cast<tFLOAT32>(y), static_cast<tFLOAT32>(x1),
                 static_cast<tFLOAT32>(y + 6), 3.0f, 0x4A4038FF);
        circle(p, x0 + 50.0f, 40.0f, 6.0f, 0xFFE9A0FF);
    }
    else
    {
        rect(p, x0, 0, x1, 270, kTile);
        // The grid divides the cell evenly, so the tiles run on from one cell to the next: 270 /
        // 18 gives 15 rows, 100 / 25 gives 4 columns. Another cell width needs a column step that
        // divides it.
        for (tINT32 y = 0; y < 270; y += 18)
            rect(p, x0, y, x1, y + 1, kTileLine);
        for (tINT32 x = x0; x < x1; x += 25)
            rect(p, x, 0, x + 1, 270, kTileLine);
        rect(p, x0, 150, x1, 160, kNavy);
        if (kind == 1)
            roundel(p, x0 + 50.0f, 100.0f, "STATION");
        if (kind == 0)
            passenger(p, x0 + 50.0f, kind == 0 ? 0x3C8C50FF : kRed);
        // The bench goes down first, so that the passenger at x0 + 30 is drawn over it.
        if (kind == 2)
        {
            roundRect(p, x0 + 15, 226, x0 + 85, 238, 3, 0x8A5A2AFF);
            passenger(p, x0 + 30.0f, 0x7A3CA0FF);
        }
        if (kind == 3)
            line(p, static_cast<tFLOAT32>(x0), 270.0f, static_cast<tFLOAT32>(x1), 300.0f, 8.0f, 0x8A8070FF);
    }
    // Painted last and for each kind alike, so the ground and the two rails lie at the same rows
    // in station and tunnel and meet at the cell edges.
    rect(p, x0, 270, x1, kH, 0x3A3430FF);
    rect(p, x0, 290, x1, 294, 0xB0B0B0FF);
    rect(p, x0, 306, x1, 310, 0xB0B0B0FF);
}

// The cab over the track: the window's frame and the dashboard with a dial.
void cab(tavAssetPicture& p, tINT32 x0)
{
    // The frame leaves the window itself unpainted, from x0 + 18 to x0 + 462 and from row 26 to
    // row 244. A fill added here would hide what is meant to be seen through it.
    rect(p, x0, 0, x0 + kW, 26, kRed);
    rect(p, x0, 0, x0 + 18, 250, kRed);
    rect(p, x0 + kW - 18, 0, x0 + kW, 250, kRed);
    roundRect(p, x0, 244, x0 + kW, kH, 14, 0x2C2C34FF);
    roundRect(p, x0 + 4, 248, x0 + kW - 4, kH - 4, 12, 0x43434DFF);
    assetgenDrawTextCentred(p, "TUBE DRIVER", x0 + kW / 2, 4, 16, kWhite);
}

// One sheet holds the five cells and the cab. A region's place in the list is its index, so cells
// 0 to 4 keep their kind as index and the cab is 5.
bool writeTrack(const std::string& name)
{
    tavAssetPicture p(1024, kH);
    std::vector<tavAssetRegion> regions;
    for (tINT32 kind = 0; kind < 5; ++kind)
    {
        trackCell(p, kind * 100, kind);
        // The edges are left, top, right, bottom, with right and bottom one past the last pixel:
        // kind 3 covers columns 300 to 399. The casts are there because braces refuse a signed
        // variable for an unsigned field.
        regions.push_back({static_cast<tUINT32>(kind * 100), 0, static_cast<tUINT32>(kind * 100 + 100), kH});
    }
    // The cab starts where the last cell ends, 4 * 100 + 100 = 500, and reaches 980 of the 1024
    // columns. A sixth cell would run into it.
    cab(p, 500);
    regions.push_back({500, 0, 500 + kW, kH});
    return assetgenWriteTexture(name, p, regions);
}

// The reporter in her studio, in three colours.
bool writeStudios(const std::string& name)
{
    const tUINT32 walls[3] = {0x2C5AA0FF, 0x2E8A5AFF, 0xA03A4AFF};
    const tUINT32 hair[3] = {0x5A3A1AFF, 0xE0C040FF, 0x202020FF};
    // The studios are stacked, one screen height each, and region i is colour i. For i = 1 the top
    // is 320, the region runs from row 320 to 640 and the face is centred on row 480.
    tavAssetPicture p(kW, kH * 3);
    std::vector<tavAssetRegion> regions;
    for (tINT32 i = 0; i < 3; ++i)
    {
        const tINT32 top = i * kH;
        rect(p, 0, top, kW, top + kH, walls[i]);
        rect(p, 0, top + 250, kW, top + kH, 0x3A3A3AFF);
        // Hair before face, so that the face covers the middle of it; the eyes and mouth follow on
        // top.
        ellipse(p, 380.0f, top + 150.0f, 42.0f, 52.0f, hair[i]);
        circle(p, 380.0f, top + 160.0f, 34.0f, kSkin);
        circle(p, 368.0f, top + 152.0f, 4.0f, kBlack);
        circle(p, 392.0f, top + 152.0f, 4.0f, kBlack);
        line(p, 366.0f, top + 178.0f, 394.0f, top + 178.0f, 4.0f, 0xA03030FF);
        roundRect(p, 330, top + 196, 430, top + 300, 20, 0xE8E8E8FF);
        // The arm starts on the coat and is drawn after it. Its end at 300, 200 is where the
        // microphone's handle begins, so the two lines and the head at 282, 174 move together.
        line(p, 340.0f, top + 230.0f, 300.0f, top + 200.0f, 8.0f, kSkin);
        line(p, 300.0f, top + 200.0f, 286.0f, top + 180.0f, 5.0f, kBlack);
        circle(p, 282.0f, top + 174.0f, 9.0f, 0x505050FF);
        regions.push_back({0, static_cast<tUINT32>(top), kW, static_cast<tUINT32>(top + kH)});
    }
    return assetgenWriteTexture(name, p, regions);
}

// 32 cells of 64 x 64; the face is the last.
bool writeFace(const std::string& name)
{
    tavAssetPicture p(512, 256);
    std::vector<tavAssetRegion> regions;
    // Row by row, eight to a row: i = 10 is column 2, row 1, so 128, 64 to 192, 128. The other 31
    // cells get a region but no drawing.
    for (tUINT32 i = 0; i < 32; ++i)
        regions.push_back({(i % 8) * 64, (i / 8) * 64, (i % 8) * 64 + 64, (i / 8) * 64 + 64});
    // The centre of cell 31, column 7 and row 3: 480, 224. With a radius of 30 the head keeps 2
    // pixels clear of the cell's edges.
    const tFLOAT32 cx = 7 * 64 + 32.0f, cy = 3 * 64 + 32.0f;
    circle(p, cx, cy, 30.0f, 0xB07040FF);
    circle(p, cx, cy, 27.0f, kSkin);
    circle(p, cx - 10.0f, cy - 6.0f, 6.0f, kWhite);
    circle(p, cx + 10.0f, cy - 6.0f, 6.0f, kWhite);
    // The pupils sit one pixel right of and below the centres of the whites, which gives the face
    // its sideways look.
    circle(p, cx - 9.0f, cy - 5.0f, 3.0f, kBlack);
    circle(p, cx + 11.0f, cy - 5.0f, 3.0f, kBlack);
    ellipse(p, cx, cy + 12.0f, 12.0f, 6.0f, 0xA02020FF);
    rect(p, static_cast<tINT32>(cx) - 9, static_cast<tINT32>(cy) + 7, static_cast<tINT32>(cx) + 9,
         static_cast<tINT32>(cy) + 10, kWhite);
    ellipse(p, cx, cy - 24.0f, 22.0f, 8.0f, 0x3A2A1AFF);
    return assetgenWriteTexture(name, p, regions);
}

// Four shows of three frames, 160 x 120 each: a train, rain, a clock, a fish.
bool writeShows(const std::string& name, const std::string& animations)
{
    tavAssetPicture p(480, 480);
    std::vector<tavAssetRegion> regions;
    std::vector<tavAssetAnimation> shows;
    const tUINT32 skies[4] = {0x6AB0E8FF, 0x50607AFF, 0xF0E0B0FF, 0x2070B0FF};
    for (tINT32 show = 0; show < 4; ++show)
    {
        // The design picks its first show by the name "show1", so the names made here and the one
        // set on the television must agree.
        tavAssetAnimation animation{"show" + std::to_string(show + 1), 2, {}};
        for (tINT32 frame = 0; frame < 3; ++frame)
        {
            const tINT32 x = frame * 160, y = show * 120;
            rect(p, x, y, x + 160, y + 120, skies[show]);
            // The shift is 0, 30 or 60. At 60 the train's right edge is at x + 150, still inside
            // its 160 wide frame.
            const tFLOAT32 step = frame * 30.0f;
            switch (show)
            {
            case 0:
                roundRect(p, x + 10 + static_cast<tINT32>(step), y + 60, x + 90 + static_cast<tINT32>(step), y + 96, 8, kRed);
                break;
            case 1:
                // Twelve drops, 12 pixels apart and staggered in threes. The lowest ends at 24 +
                // 60 + 40 = 124, past its 120 high frame, and the sky of the next show, painted
                // later, covers the spill. Drawing the shows in another order would leave it
                // visible.
                for (tINT32 d = 0; d < 12; ++d)
                    line(p, x + 12.0f * d + 6.0f, y + 10.0f + step + (d % 3) * 20.0f, x + 12.0f * d + 2.0f,
                         y + 24.0f + step + (d % 3) * 20.0f, 2.0f, 0xC8E0FFFF);
                break;
            case 2:
                circle(p, x + 80.0f, y + 60.0f, 40.0f, kWhite);
                // Sine across and minus cosine down turn the hand clockwise from twelve, as y
                // grows downwards. 2.1 radians is about a third of a turn, so the three frames
                // close the circle evenly.
                line(p, x + 80.0f, y + 60.0f, x + 80.0f + 30.0f * std::sin(frame * 2.1f),
                     y + 60.0f - 30.0f * std::cos(frame * 2.1f), 4.0f, kBlack);
                break;
            default:
                ellipse(p, x + 40.0f + step, y + 60.0f, 24.0f, 14.0f, 0xFF9020FF);
                circle(p, x + 54.0f + step, y + 56.0f, 3.0f, kBlack);
                break;
            }
            regions.push_back({static_cast<tUINT32>(x), static_cast<tUINT32>(y), static_cast<tUINT32>(x + 160),
                               static_cast<tUINT32>(y + 120)});
            // The index counts regions in the order they are pushed, three to a show: show 2,
            // frame 1 is region 7. Both pushes must stay in this same loop order.
            animation.frames.push_back({show * 3 + frame, 0.4f, kWhite});
        }
        shows.push_back(animation);
    }
    // The animations refer to the texture's regions, and are not written if the texture fails.
    return assetgenWriteTexture(name, p, regions) && assetgenWriteAnimationSet(animations, shows);
}

// A screen's backdrop: tiles and a banner with its title.
tavAssetPicture backdrop(const char* title, tUINT32 banner)
{
    tavAssetPicture p(kW, kH);
    rect(p, 0, 0, kW, kH, kTile);
    for (tINT32 y = 0; y < kH; y += 20)
        rect(p, 0, y, kW, y + 1, kTileLine);
    for (tINT32 x = 0; x < kW; x += 30)
        rect(p, x, 0, x + 1, kH, kTileLine);
    panel(p, 60, 10, 420, 58, title, 28, banner, kNavy, kWhite);
    return p;
}

tavAssetPicture menuBack()
{
    // The shared tiles and banner come first and the rest is added over them. The roundel fills
    // rows 80 to 140, between the banner's end at 58 and the train's roof at 160.
    tavAssetPicture p = backdrop("TUBE DRIVER", kRed);
    roundel(p, 240.0f, 110.0f, "UNDERGROUND");
    // A train pulling in.
    roundRect(p, 70, 160, 410, 236, 22, kRed);
    // Five windows, at 96, 156, 216, 276 and 336; the last ends at 376, inside the body's 410.
    for (tINT32 x = 96; x < 380; x += 60)
        roundRect(p, x, 174, x + 40, 204, 6, 0xB8D8F0FF);
    rect(p, 70, 236, 410, 240, kNavy);
    assetgenDrawTextCentred(p, "Drive the train, face the press", 240, 246, 16, kNavy);
    return p;
}

tavAssetPicture newsBack()
{
    tavAssetPicture p(kW, kH);
    rect(p, 0, 0, kW, kH, 0x3A3A3AFF);
    roundRect(p, 40, 16, 440, 304, 6, 0xF4F0E4FF);
    assetgenDrawTextCentred(p, "THE EVENING PAPER", 240, 26, 18, kBlack);
    rect(p, 56, 52, 424, 54, kBlack);
    assetgenDrawTextCentred(p, "TUBE CHAOS!", 240, 62, 40, kRed);
    // Nine grey bars stand for print, the last from row 232 to 238. The rows below stay empty for
    // the words that the news and end screens place from 250 on.
    for (tINT32 y = 120; y < 240; y += 14)
        rect(p, 64, y, 416, y + 6, 0xB0ACA0FF);
    return p;
}

tavGUIDesignWidgetRecord label(const char* name, tINT32 x, tINT32 y, const char* words, tUINT32 colour)
{
    // The id comes from the name alone, so the "healthlabel" of the news, interview and face
    // screens is one and the same id.
    return text(named(name), x, y, words, colour);
}

tavGUIDesignData design()
{
    tavGUIDesignData d;
    // By index, as the image buttons and the television take them.
    d.assets = {namedTexture("tds4", "game/tds4"), namedTexture("iviewback", "game/iviewback"),
                namedTexture("tface", "game/tface"), texture("game/tvshows"),
                animation("game/tvshows_anim"), texture("game/menuback"), texture("game/newsback"),
                texture("game/hubback")};
    struct Button
    {
        tUINT32 id;
        const char* file;
    };
    // Each file name needs its twin in the labels table of assetgenWriteTubeDriver, which writes
    // the picture under the same "b_" name.
    const Button buttons[] = {{101, "start"},   {102, "drive"},   {201, "show1"},    {202, "show2"},
                              {203, "show3"},   {204, "show4"},   {206, "interview"}, {332, "news"},
                              {311, "announce"}, {312, "open"},   {313, "close"},    {314, "go"},
                              {315, "brake"},   {401, "yes"},     {402, "no"},       {403, "stop"},
                              {601, "again"}};
    // Each call appends a texture to d.assets, even for an id used before: 101 gets asset 8 on the
    // menu and asset 9 on the welcome screen. Braced lists are evaluated left to right, so the
    // numbering follows the order written.
    auto button = [&](tUINT32 id, tINT32 x, tINT32 y) {
        for (const Button& b : buttons)
        {
            if (b.id == id)
            {
                const std::string path = std::string("game/b_") + b.file;
                d.assets.push_back(texture(path));
                return imageButton(id, x, y, static_cast<tUINT32>(d.assets.size() - 1));
            }
        }
        // An id missing from the table still yields a button, but one with no picture.
        return imageButton(id, x, y, kGUIDesignNoAsset);
    };
    auto back = [](tUINT32 asset) { return staticImage(named("back"), 0, 0, kW, kH, asset); };
    const tUINT32 health = named("health");
    // 0 the menu, 1 the completion screen the game never reaches.
    d.screens.push_back({named("menu"), {back(5), button(101, 180, 268)}});
    d.screens.push_back({named("completion"), {back(5)}});
    // 2-8: the sub-states 0 to 6.
    d.screens.push_back({named("welcome"), {back(5), button(101, 180, 268)}});
    // The size is exactly one frame of writeShows, 160 by 120. The four show buttons below, 36
    // wide and 42 apart, span 40 to 202 and so line up with it.
    tavGUIDesignWidgetRecord tv;
    tv.type = eGUIDesignDynamicImage;
    tv.id = named("tvscreen");
    tv.x = 40;
    tv.y = 76;
    tv.width = 160;
    tv.height = 120;
    tv.assetIndex = 3;
    tv.animationAssetIndex = 4;
    tv.animationId = named("show1");
    d.screens.push_back({named("hub"),
                         {back(7), tv, button(201, 40, 206), button(202, 82, 206), button(203, 124, 206),
                          button(204, 166, 206), button(102, 262, 86), button(206, 262, 146),
                          button(332, 262, 206)}});
    d.screens.push_back({named("news"),
                         {back(6), label("healthlabel", 200, 250, "Health", kNavy), text(health, 280, 250, "", kRed),
                          label("hint", 240, 278, "Click to go back", kNavy)}});
    // Place in the list decides the state: this is screen 5, so sub-state 3. The buttons, 80 wide
    // and 90 apart, run from 20 to 460 at row 262, within the dashboard that cab paints.
    d.screens.push_back({named("driving"),
                         {button(314, 20, 262), button(315, 110, 262), button(312, 200, 262),
                          button(313, 290, 262), button(311, 380, 262)}});
    // The rectangle, 20 to 260 across and 20 to 140 down, holds the question left of the
    // reporter's microphone, which begins at 273, and above the answers at row 180.
    tavGUIDesignWidgetRecord question = text(named("question"), 20, 20, "", kWhite, false);
    question.rectFlag = 1;
    question.left = 20;
    question.top = 20;
    question.right = 260;
    question.bottom = 140;
    d.screens.push_back({named("interview"),
                         {question, button(401, 20, 180), button(402, 120, 180), button(403, 20, 250),
                          label("healthlabel", 170, 256, "Health", kWhite), text(health, 240, 256, "", kYellow)}});
    d.screens.push_back({named("face"),
                         {back(7), label("swat", 240, 290, "Click the face!", kNavy),
                          label("healthlabel", 60, 12, "Health", kNavy), text(health, 110, 12, "", kRed)}});
    d.screens.push_back({named("end"), {back(6), label("over", 240, 250, "You are sacked!", kNavy), button(601, 180, 270)}});
    return d;
}

// Every sound of the line: announcements, questions and effects, each a
// chime of its own pitch.
bool writeSounds(const std::string& folder)
{
    const char* const names[] = {"standclear", "craminyoumuppets", "cattletreatedbetter", "wishtakenbus",
                                 "mindthegap", "passengersofffirst", "getoff", "nextstation", "signalstop",
                                 "waitingforsomething", "imalright", "middleoftunnel", "couldhavewalked",
                                 "hopegooddeoderant", "countmoney", "opendoors", "closedoors", "scratch", "missed",
                                 "youdeservethis", "liar", "iview1", "iview2", "iview3", "iview4", "iview5",
                                 "iview6", "iview7"};
    bool ok = true;
    // Each name takes the next semitone, so a name added in the middle shifts the pitch of those
    // after it. The 26th sounds at about 1398; the next step, 1482, passes 1400 and is divided
    // down to 494.
    tFLOAT64 pitch = 330.0;
    for (const char* name : names)
    {
        // The chime falls to three quarters of its starting pitch, the first from 330 to 247.5.
        // The call stands before ok so that one failed file does not stop the others.
        ok = assetgenWriteChirpSample(folder + "/" + name, 0.45, pitch, pitch * 0.75, 4.0) && ok;
        pitch *= 1.059463;
        if (pitch > 1400.0)
            pitch /= 3.0;
    }
    return ok;
}
} // namespace

bool assetgenWriteTubeDriver(const std::string& root)
{
    const std::string game = root + "/data2/";
    bool ok = writeTrack(game + "tds4");
    ok = writeStudios(game + "iviewback") && ok;
    ok = writeFace(game + "tface") && ok;
    // The animation path is passed with its .dat ending, while the texture names go without one.
    ok = writeShows(game + "tvshows", game + "tvshows_anim.dat") && ok;
    ok = writeWhole(game + "menuback", menuBack()) && ok;
    ok = writeWhole(game + "newsback", newsBack()) && ok;
    ok = writeWhole(game + "hubback", backdrop("THE DEPOT", kNavy)) && ok;
    // The widths belong to the layout in design, which places the buttons by position only. A
    // wider picture can run into its neighbour: the show buttons have just 6 pixels between them.
    const struct
    {
        const char* file;
        const char* words;
        tUINT32 width;
    } labels[] = {{"start", "START", 120}, {"drive", "DRIVE", 180}, {"show1", "1", 36}, {"show2", "2", 36},
                  {"show3", "3", 36},      {"show4", "4", 36},      {"interview", "INTERVIEW", 180},
                  {"news", "NEWS", 180},   {"announce", "SPEAK", 80}, {"open", "OPEN", 80}, {"close", "CLOSE", 80},
                  {"go", "GO", 80},        {"brake", "BRAKE", 80},  {"yes", "YES", 90},  {"no", "NO", 90},
                  {"stop", "LEAVE", 130},  {"again", "AGAIN", 120}};
    for (const auto& b : labels)
        ok = writeButton(game + "b_" + b.file, b.width, 40, b.words, kRed, kWhite) && ok;
    ok = writeSounds(root + "/audio2") && ok;
    // The design is saved even when a picture or sound has failed; the result still reports the
    // failure.
    return tavSaveGUIDesign(root + "/gui2/main", design()) && ok;
}
