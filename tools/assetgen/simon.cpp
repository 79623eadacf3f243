// The picture book's musical memory game ("Musical Frog"), on the book's
// 1024 x 768 screen: a pond with eight lily-pad keys, each holding a bell in
// a colour of its own with its note's letter; a cream staff for the tune's
// note heads; a frog whose speech bubble prompts the player.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

#include <cmath>

namespace
{
using namespace assetdraw;
using assetdesign::named;

// Draws the game's textures in memory and writes them with their region tables and the GUI design
// that places them. The layout constants are shared: the background paints the pond and staff at
// the same coordinates that design() gives to its hot spots, and the picture functions use the
// cell sizes that grid() cuts into regions. Changing a constant therefore moves both sides, but a
// changed cell order in a picture needs the matching grid() call changed too.
// assetgenWriteMemoryGame runs it all, and carries on after a failed texture.
const tINT32 kScreenWidth = 1024;
const tINT32 kScreenHeight = 768;
const tINT32 kNotes = 8;
// The keys' row: eight keys of 100 x 230 pixels; the bells lie on the keys.
const tINT32 kKeysLeft = 112, kKeysTop = 400, kKeyWidth = 100, kKeyHeight = 230;
// Note heads are 40 pixels wide; the staff's top line is note 8 (high D).
const tINT32 kHead = 40;
// The point is the centre of the first ledger line in x and the line of note 8 in y; the
// score_area hot spot sits on the same point.
const tINT32 kStaffLeft = 150, kStaffTop = 150;
// The bubble ends at x 980 and y 360, clear of the keys that start at y 400. Width and height are
// also the size of one cell in the prompt texture.
const tINT32 kPromptLeft = 540, kPromptTop = 84, kPromptWidth = 440, kPromptHeight = 276;

const tUINT32 kInk = 0x263238FF;
const tUINT32 kCream = 0xFFF8E1FF;
const tUINT32 kNoteColours[kNotes] = {0xE53935FF, 0xFB8C00FF, 0xFDD835FF, 0x43A047FF,
                                      0x00ACC1FF, 0x1E88E5FF, 0x8E24AAFF, 0xD81B60FF};
// The first and the eighth key share the letter C, so their colours tell them apart.
const char* const kLetters[kNotes] = {"C", "D", "E", "F", "G", "A", "B", "C"};

// The centre line of note n's head on the staff.
tINT32 staffY(tINT32 note)
{
    // Each note is half a head, 20 pixels, above the one before: note 0 lies at 150 + 8 * 20 =
    // 310, note 8 at 150 and note 10 at 110.
    return kStaffTop + (kNotes - note) * kHead / 2;
}

// A curve through three points, as short thick segments.
void curve(tavAssetPicture& p, tFLOAT32 x0, tFLOAT32 y0, tFLOAT32 xm, tFLOAT32 ym, tFLOAT32 x1, tFLOAT32 y1,
           tFLOAT32 width, tUINT32 colour)
{
    const tINT32 steps = 16;
    tFLOAT32 px = x0, py = y0;
    for (tINT32 i = 1; i <= steps; ++i)
    {
        // A quadratic Bezier: the ends are met, while the middle point just pulls the curve. A
        // ripple with y values 665, 655, 665 peaks at 660, halfway to its middle point.
        const tFLOAT32 t = static_cast<tFLOAT32>(i) / steps, u = 1.0f - t;
        const tFLOAT32 x = u * u * x0 + 2 * u * t * xm + t * t * x1;
        const tFLOAT32 y = u * u * y0 + 2 * u * t * ym + t * t * y1;
        line(p, px, py, x, y, width, colour);
        px = x;
        py = y;
    }
}

tavAssetPicture background()
{
    tavAssetPicture p(kScreenWidth, kScreenHeight);
    verticalGradient(p, 0x9ADCF8FF, 0x5FB7A0FF);
    // Reeds on both sides of the pond.
    for (tINT32 i = 0; i < 9; ++i)
    {
        // x2 mirrors x about the screen's centre; i % 3 staggers the tips at 470, 484 and 498.
        const tFLOAT32 x = 30.0f + 9.0f * i, x2 = kScreenWidth - 30.0f - 9.0f * i;
        line(p, x, 760.0f, x + 6.0f, 470.0f + 14.0f * (i % 3), 5.0f, 0x2E7D32FF);
        line(p, x2, 760.0f, x2 - 6.0f, 470.0f + 14.0f * (i % 3), 5.0f, 0x2E7D32FF);
    }
    ellipse(p, 38.0f, 480.0f, 6.0f, 20.0f, 0x6D4C41FF);
    ellipse(p, kScreenWidth - 38.0f, 480.0f, 6.0f, 20.0f, 0x6D4C41FF);
    // The pond behind the keys, with a few ripples.
    roundRect(p, kKeysLeft - 24, kKeysTop - 18, kKeysLeft + kNotes * kKeyWidth + 24, kKeysTop + kKeyHeight + 22, 40,
              0x1C6E8CFF);
    // Six pixels smaller on each side than the shape before it, which leaves that one showing as a
    // rim.
    roundRect(p, kKeysLeft - 18, kKeysTop - 12, kKeysLeft + kNotes * kKeyWidth + 18, kKeysTop + kKeyHeight + 16, 34,
              0x3FA7C9FF);
    for (tINT32 i = 0; i < 6; ++i)
        curve(p, 150.0f + 130 * i, 665.0f, 180.0f + 130 * i, 655.0f, 210.0f + 130 * i, 665.0f, 2.0f, 0xBFEAF5C0);
    panel(p, 342, 10, 682, 66, "Musical Frog", 36, 0x2E7D32FF, 0x1B5E20FF, 0xFFFFFFFF);
    // The staff: five lines from high F down to E, short ledger lines for
    // the low C that every tune starts with.
    roundRect(p, 74, 82, 476, 364, 22, 0x8D6E63FF);
    roundRect(p, 78, 86, 472, 360, 19, kCream);
    // Even notes 2 to 10 fall on lines, at y 270, 230, 190, 150 and 110; odd notes fall in the
    // spaces between.
    for (tINT32 note = 2; note <= 10; note += 2)
        line(p, 100.0f, static_cast<tFLOAT32>(staffY(note)), 450.0f, static_cast<tFLOAT32>(staffY(note)), 2.0f, kInk);
    // Two ledger lines at note 0, y 310, centred on x 150 and 190. Each is 52 wide, so it sticks
    // out 6 pixels on both sides of a 40-pixel head.
    for (tINT32 k = 0; k < 2; ++k)
        line(p, kStaffLeft + k * kHead - 26.0f, static_cast<tFLOAT32>(staffY(0)), kStaffLeft + k * kHead + 26.0f,
             static_cast<tFLOAT32>(staffY(0)), 2.0f, kInk);
    line(p, 100.0f, static_cast<tFLOAT32>(staffY(10)), 100.0f, static_cast<tFLOAT32>(staffY(2)), 3.0f, kInk);
    assetgenDrawTextCentred(p, "The frog's tune", 275, 326, 22, 0x5D4037FF);
    return p;
}

// Key region 0 is a lily pad, region 1 the same pad lit up.
tavAssetPicture keys()
{
    tavAssetPicture p(2 * kKeyWidth, kKeyHeight);
    // The two pads lie side by side, matching grid(2, 1, ...), which makes the left cell region 0.
    for (tINT32 lit = 0; lit < 2; ++lit)
    {
        const tINT32 x = lit * kKeyWidth;
        roundRect(p, x + 6, 8, x + kKeyWidth - 6, kKeyHeight - 8, 20, lit ? 0xF9A825FF : 0x1B5E20FF);
        roundRect(p, x + 10, 12, x + kKeyWidth - 10, kKeyHeight - 12, 16, lit ? 0xFFF59DFF : 0x4CAF50FF);
        ellipse(p, x + 50.0f, 40.0f, 28.0f, 12.0f, lit ? 0xFFFFFFB0 : 0x81C78460);
        line(p, x + 50.0f, 60.0f, x + 50.0f, kKeyHeight - 30.0f, 3.0f, lit ? 0xFBC02D90 : 0x2E7D3290);
    }
    return p;
}

void bell(tavAssetPicture& p, tFLOAT32 cx, tFLOAT32 cy, tUINT32 colour, bool lit)
{
    const tUINT32 body = lit ? mix(colour, 0xFFFFFFFF, 0.3f) : colour;
    // Mixed from the plain colour, not from body, so the outline stays the same when the bell
    // lights up.
    const tUINT32 rim = mix(colour, 0x000000FF, 0.45f);
    // The rays come first so that the bell's top knob covers the upright one. They reach 48 pixels
    // from the centre plus half their width, which just fills a 100-pixel cell; longer rays would
    // run into the next note's region.
    if (lit)
        for (tINT32 ray = 0; ray < 8; ++ray)
        {
            const tFLOAT32 a = ray * 0.785398f;
            line(p, cx + 40.0f * std::cos(a), cy + 40.0f * std::sin(a), cx + 48.0f * std::cos(a),
                 cy + 48.0f * std::sin(a), 4.0f, 0xFFFFFFFF);
        }
    circle(p, cx, cy - 40.0f, 7.0f, rim);
    ellipse(p, cx, cy - 8.0f, 27.0f, 32.0f, rim);
    roundRect(p, static_cast<tINT32>(cx) - 31, static_cast<tINT32>(cy), static_cast<tINT32>(cx) + 31,
              static_cast<tINT32>(cy) + 26, 8, rim);
    // The body repeats the rim's shapes 3 pixels smaller, so it must be drawn after them.
    ellipse(p, cx, cy - 8.0f, 24.0f, 29.0f, body);
    roundRect(p, static_cast<tINT32>(cx) - 28, static_cast<tINT32>(cy), static_cast<tINT32>(cx) + 28,
              static_cast<tINT32>(cy) + 23, 7, body);
    ellipse(p, cx, cy + 24.0f, 34.0f, 7.0f, rim);
    circle(p, cx, cy + 31.0f, 7.0f, 0x424242FF);
    ellipse(p, cx - 10.0f, cy - 14.0f, 6.0f, 13.0f, 0xFFFFFF90);
}

// Label region 2 n is note n's bell, 2 n + 1 the bell ringing.
tavAssetPicture labels()
{
    tavAssetPicture p(kNotes * kKeyWidth, 2 * kKeyHeight);
    for (tINT32 note = 0; note < kNotes; ++note)
        for (tINT32 lit = 0; lit < 2; ++lit)
        {
            // Notes run across and the lit state runs down; grid() has to walk the columns first
            // to give 2 n + lit.
            const tINT32 x = note * kKeyWidth, y = lit * kKeyHeight;
            bell(p, x + 50.0f, y + 92.0f, kNoteColours[note], lit != 0);
            circle(p, x + 50.0f, y + 172.0f, 25.0f, mix(kNoteColours[note], 0x000000FF, 0.45f));
            circle(p, x + 50.0f, y + 172.0f, 22.0f, lit ? 0xFFFFFFFF : kCream);
            assetgenDrawTextCentred(p, kLetters[note], x + 50, y + 155, 30, kInk);
        }
    return p;
}

std::vector<tavAssetRegion> grid(tUINT32 columns, tUINT32 rows, tUINT32 width, tUINT32 height, bool columnsFirst)
{
    std::vector<tavAssetRegion> regions;
    // The outer loop is the slow index. For the labels, with columnsFirst set, region 3 is column
    // 1, row 1: {100, 230, 200, 460}. Without it the regions run along each row before going down.
    for (tUINT32 a = 0; a < (columnsFirst ? columns : rows); ++a)
        for (tUINT32 b = 0; b < (columnsFirst ? rows : columns); ++b)
        {
            const tUINT32 column = columnsFirst ? a : b, row = columnsFirst ? b : a;
            regions.push_back({column * width, row * height, column * width + width, row * height + height});
        }
    return regions;
}

// Region 0 a hollow grey head, regions 1 to 8 heads in the bells' colours.
tavAssetPicture noteHeads()
{
    tavAssetPicture p((kNotes + 1) * kHead, kHead);
    for (tINT32 i = 0; i <= kNotes; ++i)
    {
        const tFLOAT32 cx = i * kHead + 20.0f;
        if (i == 0)
        {
            ellipse(p, cx, 20.0f, 17.0f, 12.0f, 0x9E9E9EFF);
            // The hole is painted in the staff's cream rather than left transparent, so it has to
            // match the paper behind it.
            ellipse(p, cx, 20.0f, 11.0f, 6.0f, kCream);
            // Skips the coloured part, where i - 1 would index before the start of kNoteColours.
            continue;
        }
        ellipse(p, cx, 20.0f, 18.0f, 13.0f, kInk);
        ellipse(p, cx, 20.0f, 15.0f, 10.0f, kNoteColours[i - 1]);
        ellipse(p, cx - 5.0f, 16.0f, 5.0f, 3.0f, 0xFFFFFFA0);
    }
    return p;
}

// The mood changes just the mouth; the rest of the frog is the same in each prompt.
enum tavFrogMood
{
    eFrogHappy,
    eFrogSinging,
    eFrogSad
};

void frog(tavAssetPicture& p, tFLOAT32 cx, tFLOAT32 cy, tavFrogMood mood)
{
    const tUINT32 skin = 0x66BB6AFF, dark = 0x2E7D32FF;
    ellipse(p, cx - 46.0f, cy + 52.0f, 26.0f, 12.0f, dark);
    ellipse(p, cx + 46.0f, cy + 52.0f, 26.0f, 12.0f, dark);
    ellipse(p, cx, cy + 10.0f, 70.0f, 52.0f, dark);
    ellipse(p, cx, cy + 10.0f, 66.0f, 48.0f, skin);
    ellipse(p, cx, cy + 30.0f, 40.0f, 24.0f, 0xC5E1A5FF);
    // The step of 2 gives the sides -1 and 1; side also mirrors the pupils, which sit 2 pixels
    // outwards.
    for (tINT32 side = -1; side <= 1; side += 2)
    {
        const tFLOAT32 ex = cx + side * 32.0f;
        circle(p, ex, cy - 36.0f, 22.0f, dark);
        circle(p, ex, cy - 36.0f, 19.0f, skin);
        circle(p, ex, cy - 37.0f, 12.0f, 0xFFFFFFFF);
        circle(p, ex + side * 2.0f, cy - 36.0f, 6.0f, 0x000000FF);
    }
    // y grows downwards, so a middle point below the ends makes the happy smile and one above them
    // the sad mouth.
    if (mood == eFrogSinging)
    {
        ellipse(p, cx, cy + 2.0f, 18.0f, 14.0f, 0x8E2424FF);
        ellipse(p, cx, cy + 8.0f, 10.0f, 6.0f, 0xE57373FF);
    }
    else if (mood == eFrogHappy)
        curve(p, cx - 34.0f, cy - 4.0f, cx, cy + 22.0f, cx + 34.0f, cy - 4.0f, 4.0f, 0x1B5E20FF);
    else
        curve(p, cx - 28.0f, cy + 12.0f, cx, cy - 6.0f, cx + 28.0f, cy + 12.0f, 4.0f, 0x1B5E20FF);
}

// A frog at the left and its speech bubble with the words.
tavAssetPicture prompt(const char* words, tUINT32 colour, tavFrogMood mood)
{
    tavAssetPicture p(kPromptWidth, kPromptHeight);
    frog(p, 92.0f, 196.0f, mood);
    const tUINT32 rim = mix(colour, 0x000000FF, 0.35f);
    // The tail takes two passes: this wide dark line goes under the bubble, and the narrower white
    // one, drawn after the bubble, opens its rim where the two meet.
    line(p, 150.0f, 150.0f, 200.0f, 120.0f, 14.0f, rim);
    roundRect(p, 170, 24, 432, 176, 30, rim);
    roundRect(p, 175, 29, 427, 171, 26, 0xFFFFFFFF);
    line(p, 155.0f, 148.0f, 200.0f, 122.0f, 8.0f, 0xFFFFFFFF);
    tINT32 size = 40;
    // Shrinks the words until they fit 232 pixels, 10 less on each side than the 252-pixel white
    // area. It stops at size 16 even if they are still too wide.
    while (size > 16 && assetgenTextWidth(words, size) > 232)
        size -= 2;
    // 301 and 100 are the centre of the white area. The top of the text is raised by 0.6 of its
    // size: at size 40 it starts at y 76.
    assetgenDrawTextCentred(p, words, 301, 100 - size * 6 / 10, size, colour);
    return p;
}

tavAssetPicture prompts()
{
    struct tavPrompt
    {
        const char* words;
        tUINT32 colour;
        tavFrogMood mood;
    };
    // In the game's prompt order: right, listen, your turn, wrong, free play.
    const tavPrompt kPrompts[] = {{"Well done!", 0x2E7D32FF, eFrogHappy},
                                  {"Listen...", 0x1565C0FF, eFrogSinging},
                                  {"Your turn!", 0xEF6C00FF, eFrogHappy},
                                  {"Oops! Try again", 0xC62828FF, eFrogSad},
                                  {"Play freely!", 0x6A1B9AFF, eFrogSinging}};
    tavAssetPicture p(kPromptWidth, 5 * kPromptHeight);
    for (tINT32 i = 0; i < 5; ++i)
    {
        tavAssetPicture one = prompt(kPrompts[i].words, kPrompts[i].colour, kPrompts[i].mood);
        // The sheet is as wide as one bubble, so a whole bubble is one unbroken run of bytes. Each
        // takes 440 * 276 * 4 = 485760 bytes, and bubble 2 starts at byte 971520.
        std::copy(one.pixels.begin(), one.pixels.end(), p.pixels.begin() + size_t(i) * one.pixels.size());
    }
    return p;
}

tavAssetPicture helpPanel()
{
    tavAssetPicture p(600, 300);
    roundRect(p, 0, 0, 600, 300, 30, 0x1B5E20FF);
    roundRect(p, 6, 6, 594, 294, 25, kCream);
    assetgenDrawTextCentred(p, "Listen to the frog's tune,", 300, 40, 32, kInk);
    assetgenDrawTextCentred(p, "then ring the bells", 300, 90, 32, kInk);
    assetgenDrawTextCentred(p, "in the same order.", 300, 140, 32, kInk);
    assetgenDrawTextCentred(p, "Click to start", 300, 220, 28, 0x2E7D32FF);
    return p;
}

tavGUIDesignData design(const std::string& game)
{
    using namespace assetdesign;
    tavGUIDesignData data;
    // The order matters: the last argument of the images and buttons below is an index into this
    // list. Background is 0, exit 5, help 6 and helppanel 7, so a texture added in the middle
    // shifts them.
    data.assets = {texture(game + "/background"), namedTexture("trigger", game + "/trigger"),
                   namedTexture("labels", game + "/labels"),  namedTexture("notes", game + "/notes"),
                   namedTexture("prompt", game + "/prompt"),  texture(game + "/exit"),
                   texture(game + "/help"),              texture(game + "/helppanel")};
    const tINT32 keysWidth = kNotes * kKeyWidth;
    // trigger_area and label_area cover the same rectangle, which puts each bell over its key.
    data.screens.push_back(
        {named("game"),
         {staticImage(named("background"), 0, 0, 0, 0, 0),
          hotSpot(named("score_area"), kStaffLeft, kStaffTop, 1, 1),
          hotSpot(named("prompt_area"), kPromptLeft, kPromptTop, kPromptWidth, kPromptHeight),
          hotSpot(named("trigger_area"), kKeysLeft, kKeysTop, keysWidth, kKeyHeight),
          hotSpot(named("label_area"), kKeysLeft, kKeysTop, keysWidth, kKeyHeight),
          imageButton(named("exit"), 24, 694, 5), imageButton(named("help"), 840, 694, 6)}});
    // 212 centres the 600-pixel panel across the 1024-pixel screen.
    data.screens.push_back({named("help"), {staticImage(named("panel"), 212, 200, 0, 0, 7)}});
    return data;
}
} // namespace

bool assetgenWriteMemoryGame(const std::string& gameFolder)
{
    // The second set of sounds is skipped if the first fails. From here on the write stands before
    // "&& ok", so later files are still written after a failure and the result stays false.
    bool ok = assetgenWriteMicroGameSounds(gameFolder) && assetgenWriteMemoryGameSounds(gameFolder);
    ok = writeWhole(gameFolder + "/background", background()) && ok;
    ok = assetgenWriteTexture(gameFolder + "/trigger", keys(), grid(2, 1, kKeyWidth, kKeyHeight, true)) && ok;
    // Region 2 n + lit: the columns are the notes, the rows unlit and lit.
    ok = assetgenWriteTexture(gameFolder + "/labels", labels(), grid(kNotes, 2, kKeyWidth, kKeyHeight, true)) && ok;
    ok = assetgenWriteTexture(gameFolder + "/notes", noteHeads(), grid(kNotes + 1, 1, kHead, kHead, true)) && ok;
    // One column of five rows, so region i is the bubble that prompts() stacked at place i.
    ok = assetgenWriteTexture(gameFolder + "/prompt", prompts(), grid(1, 5, kPromptWidth, kPromptHeight, false)) &&
         ok;
    ok = writeButton(gameFolder + "/exit", 160, 56, "Back", 0x8D6E63FF, 0xFFFFFFFF) && ok;
    ok = writeButton(gameFolder + "/help", 160, 56, "Help", 0x1E88E5FF, 0xFFFFFFFF) && ok;
    ok = writeWhole(gameFolder + "/helppanel", helpPanel()) && ok;
    // The design names its textures under "game/", not under gameFolder, where the files are
    // written.
    ok = tavSaveGUIDesign(gameFolder + "/design", design("game")) && ok;
    return ok;
}
