// World 12, the clock: a navy case with brass trim, six LED digit windows
// under the words HOURS, MINUTES and SECONDS, a button under each pair to
// advance it, and the strip of ten LED digits the clock draws them from.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

#include <array>
#include <cmath>

namespace
{
using namespace assetdraw;
using namespace assetdesign;

const tINT32 kWidth = 320, kHeight = 480;
const tUINT32 kCase = 0x14203CFF, kCaseLow = 0x0A1020FF, kBrass = 0xE0B040FF, kBrassDark = 0x8A6A20FF;
const tUINT32 kLit = 0x60FFB0FF, kUnlit = 0x10302AFF, kWindow = 0x050A08FF, kInk = 0xFFF4D8FF;

// A digit window: 40 x 64, the digits of a pair 4 apart, the pairs 16 apart.
const tUINT32 kDigitWidth = 40, kDigitHeight = 64;
// Each left edge follows from the spacing: 18 + 40 + 4 = 62 within a pair, then 62 + 40 + 16 = 118
// for the next pair. The last window ends at 262 + 40 = 302, which leaves the same 18 pixels at
// the right as at the left.
const tINT32 kDigitLeft[6] = {18, 62, 118, 162, 218, 262};
const tINT32 kDigitTop = 150;
// The middle of each pair's span: the hours run from 18 to 102, so 60. Captions and buttons are
// centred on these, so they must move together with kDigitLeft.
const tINT32 kPairCentre[3] = {60, 160, 260};

// Segments a to g of each digit, a at the top and then clockwise, g in the
// middle.
const std::array<const char*, 10> kSegments = {"abcdef", "bc", "abdeg", "abcdg", "bcfg",
                                               "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

// Draws one bar of the digit whose window starts at left in the strip; a letter outside a to g
// draws nothing.
void segment(tavAssetPicture& picture, tINT32 left, char which, tUINT32 colour)
{
    // Two columns and three rows give the six points that all seven bars join. They sit evenly in
    // the 40 x 64 window: 9 pixels in from the sides, 8 from top and bottom. For digit 1, left is
    // 40 and the columns are 49 and 71.
    const tFLOAT32 x0 = left + 9.0f, x1 = left + 31.0f, y0 = 8.0f, y1 = 32.0f, y2 = 56.0f;
    switch (which)
    {
    case 'a': line(picture, x0, y0, x1, y0, 6.0f, colour); break;
    case 'b': line(picture, x1, y0, x1, y1, 6.0f, colour); break;
    case 'c': line(picture, x1, y1, x1, y2, 6.0f, colour); break;
    case 'd': line(picture, x0, y2, x1, y2, 6.0f, colour); break;
    case 'e': line(picture, x0, y1, x0, y2, 6.0f, colour); break;
    case 'f': line(picture, x0, y0, x0, y1, 6.0f, colour); break;
    case 'g': line(picture, x0, y1, x1, y1, 6.0f, colour); break;
    default: break;
    }
}

// Region n shows n: every segment faint, the digit's own bright.
bool writeDigits(const std::string& name)
{
    tavAssetPicture picture(kDigitWidth * 10, kDigitHeight);
    std::vector<tavAssetRegion> regions;
    for (tUINT32 digit = 0; digit < 10; ++digit)
    {
        const tINT32 left = static_cast<tINT32>(digit * kDigitWidth);
        rect(picture, left, 0, left + static_cast<tINT32>(kDigitWidth), static_cast<tINT32>(kDigitHeight), kWindow);
        for (char which : std::string("abcdefg"))
            segment(picture, left, which, kUnlit);
        // The lit bars go over the faint ones, so this pass has to come second. Digit 1, "bc",
        // repaints just the two right-hand bars.
        for (const char* lit = kSegments[digit]; *lit; ++lit)
            segment(picture, left, *lit, kLit);
        // The right edge is the next digit's left edge: digit 3 covers 120 to 160.
        regions.push_back({digit * kDigitWidth, 0, (digit + 1) * kDigitWidth, kDigitHeight});
    }
    return assetgenWriteTexture(name, picture, regions);
}

// The case both screens stand on: a gradient, a brass frame and a title.
tavAssetPicture caseWith(const char* title)
{
    tavAssetPicture picture(kWidth, kHeight);
    verticalGradient(picture, kCase, kCaseLow);
    roundRect(picture, 6, 6, kWidth - 6, kHeight - 6, 18, kBrassDark);
    // Inset 4 more than the brass shape, with a radius 4 smaller, so a ring of even width stays
    // visible round the corners too.
    roundRect(picture, 10, 10, kWidth - 10, kHeight - 10, 14, kCase);
    panel(picture, 30, 28, kWidth - 30, 84, title, 30, kBrass, kBrassDark, kCaseLow);
    return picture;
}

tavAssetPicture menuScreen()
{
    tavAssetPicture picture = caseWith("DIGITAL CLOCK");
    assetgenDrawTextCentred(picture, "Set the hours, minutes", kWidth / 2, 130, 18, kInk);
    assetgenDrawTextCentred(picture, "and seconds with the", kWidth / 2, 154, 18, kInk);
    assetgenDrawTextCentred(picture, "buttons under them.", kWidth / 2, 178, 18, kInk);
    // A round clock face as the menu's picture.
    circle(picture, 160.0f, 320.0f, 70.0f, kBrass);
    circle(picture, 160.0f, 320.0f, 63.0f, 0xF8F0DCFF);
    for (tINT32 hour = 0; hour < 12; ++hour)
    {
        // A twelfth of a turn per hour, in radians. Sine for x and minus cosine for y start at the
        // top and run clockwise, as y grows downwards: hour 3 gives a tick from (212, 320) to
        // (218, 320).
        const tFLOAT32 a = hour * 0.5235988f;
        line(picture, 160.0f + 52.0f * std::sin(a), 320.0f - 52.0f * std::cos(a), 160.0f + 58.0f * std::sin(a),
             320.0f - 58.0f * std::cos(a), 3.0f, kCaseLow);
    }
    line(picture, 160.0f, 320.0f, 160.0f, 276.0f, 5.0f, kCaseLow);
    line(picture, 160.0f, 320.0f, 190.0f, 336.0f, 4.0f, kCaseLow);
    // Drawn last to cover the joint of the two hands.
    circle(picture, 160.0f, 320.0f, 5.0f, 0xC03020FF);
    return picture;
}

// The background for play, without digits: the window area stays blank in the same colour as the
// strip's own background, so a digit placed there shows no edge.
tavAssetPicture gameScreen()
{
    tavAssetPicture picture = caseWith("CLOCK");
    roundRect(picture, 10, kDigitTop - 12, kWidth - 10, kDigitTop + static_cast<tINT32>(kDigitHeight) + 12, 10,
              kBrassDark);
    roundRect(picture, 13, kDigitTop - 9, kWidth - 13, kDigitTop + static_cast<tINT32>(kDigitHeight) + 9, 8,
              kWindow);
    // The colons stand in the middle of the 16-pixel gaps between pairs, 102 to 118 and 202 to
    // 218. Their dots lie 12 above and below the windows' middle.
    for (tFLOAT32 x : {110.0f, 210.0f})
    {
        circle(picture, x, kDigitTop + 20.0f, 4.0f, kLit);
        circle(picture, x, kDigitTop + 44.0f, 4.0f, kLit);
    }
    const char* const names[3] = {"HOURS", "MINUTES", "SECONDS"};
    for (tINT32 pair = 0; pair < 3; ++pair)
        assetgenDrawTextCentred(picture, names[pair], kPairCentre[pair], kDigitTop + 84, 15, kInk);
    assetgenDrawTextCentred(picture, "Press a button to", kWidth / 2, 380, 18, kInk);
    assetgenDrawTextCentred(picture, "move its counter on", kWidth / 2, 404, 18, kInk);
    return picture;
}

// Widgets refer to assets by their position in this list, from 0 for the digit strip to 6 for the
// seconds button. Inserting an asset anywhere but at the end means renumbering the widgets.
tavGUIDesignData clockDesign()
{
    tavGUIDesignData design;
    // The digit strip is found by the name "numbers".
    design.assets.push_back(namedTexture("numbers", "game/numbers"));
    design.assets.push_back(texture("game/menuback"));
    design.assets.push_back(texture("game/clockback"));
    design.assets.push_back(texture("game/start"));
    design.assets.push_back(texture("game/addhour"));
    design.assets.push_back(texture("game/addminute"));
    design.assets.push_back(texture("game/addsecond"));
    // Half the start button's width of 120 is taken off to centre it, so the 60 must follow the
    // size given in assetgenWriteClock.
    design.screens.push_back({named("menu"),
                              {staticImage(named("back"), 0, 0, kWidth, kHeight, 1),
                               imageButton(1, kWidth / 2 - 60, 410, 3)}});
    design.screens.push_back({named("completion"), {staticImage(named("back"), 0, 0, kWidth, kHeight, 2)}});
    // Built apart and added to the design at the end, because push_back copies it: widgets added
    // to game after that would not reach the design.
    tavGUIDesignScreenRecord game{named("game"), {staticImage(named("back"), 0, 0, kWidth, kHeight, 2)}};
    for (tINT32 pair = 0; pair < 3; ++pair)
        game.widgets.push_back(imageButton(static_cast<tUINT32>(1 + pair), kPairCentre[pair] - 42, 280,
                                           static_cast<tUINT32>(4 + pair)));
    // Ids 100 to 105 run from left to right, tens before units in each pair, clear of the button
    // ids 1 to 3.
    for (tINT32 digit = 0; digit < 6; ++digit)
        game.widgets.push_back(
            hotSpot(static_cast<tUINT32>(100 + digit), kDigitLeft[digit], kDigitTop, kDigitWidth, kDigitHeight));
    design.screens.push_back(game);
    return design;
}
} // namespace

// Writes the textures first and the design that names them last. Each call stands before "&& ok",
// so one failure doesn't stop the remaining files from being written, yet the result is true only
// if all succeeded.
bool assetgenWriteClock(const std::string& root)
{
    const std::string game = root + "/data12/";
    bool ok = writeDigits(game + "numbers");
    ok = writeWhole(game + "menuback", menuScreen()) && ok;
    ok = writeWhole(game + "clockback", gameScreen()) && ok;
    ok = writeButton(game + "start", 120, 48, "START", 0x2A9A5AFF, 0xFFFFFFFF) && ok;
    // The width of 84 is that of a digit pair, 40 + 4 + 40, and clockDesign takes half of it, 42,
    // to centre the buttons.
    ok = writeButton(game + "addhour", 84, 40, "+ HOUR", kBrass, kCaseLow) && ok;
    ok = writeButton(game + "addminute", 84, 40, "+ MIN", kBrass, kCaseLow) && ok;
    ok = writeButton(game + "addsecond", 84, 40, "+ SEC", kBrass, kCaseLow) && ok;
    return tavSaveGUIDesign(root + "/gui12/main", clockDesign()) && ok;
}
