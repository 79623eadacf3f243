// Worlds 5 and 7, the picture editor: one writer for both screen sizes. Its
// design (a menu over a drawn fern, the game screen's hot spots for the
// picture and the ten panels, the file menu of eight slots), the panel and
// slider faces "ifsface", the full-screen "background", the four tile
// images "tile", the panels' font and eight example rule sets on the card.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "filesystem/file.h"
#include "utils/guidesign/guidesignwriter.h"
#include "worlds/other/ifs_rules.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace assetdraw;
using namespace assetdesign;

// One world's screen, its panel row and its colours.
struct tavIFSLayout
{
    tINT32 world;
    tINT32 width, height;
    // The picture above the panels, and the panels in a row under it.
    tINT32 viewBottom;
    tINT32 panelTop, panelHeight, panelWidth, panelPitch, panelLeft;
    tINT32 fontSize, titleSize, textSize;
    // Dark ground, its lighter top, the panels' pale face, the rim and the
    // accent of a lit button.
    tUINT32 ground, groundTop, face, rim, accent;
};

const tavIFSLayout kSmall = {5,  480, 320, 272, 274, 44, 46, 48, 1, 12, 30, 15,
                             0x0B1A22FF, 0x16384AFF, 0xD8F1EEFF, 0x1E6F72FF, 0xFFC857FF};
const tavIFSLayout kLarge = {7,  1024, 768, 680, 684, 80, 98, 102, 3, 18, 52, 24,
                             0x140C24FF, 0x2E1F52FF, 0xE8E0FAFF, 0x5B3FA0FF, 0xFFB347FF};

const char* const kPanelNames[] = {"rule", "image", "chance", "step", "tx", "ty", "angle", "scale", "alpha", "menu"};
const tUINT32 kWhite = 0xFFFFFFFF;
const tUINT32 kBlack = 0x000000FF;
const tINT32 kTile = 64;
const tINT32 kFirstSlot = 100;
const tINT32 kSlots = 8;
const tUINT32 kBackId = 200;

// The four tile images, each 64 x 64 on a clear ground: a leaf, a soft
// white disc (also the fade panel's face), a star and a blossom.
void leaf(tavAssetPicture& p, tINT32 x)
{
    const tFLOAT32 cx = x + 32.0f;
    ellipse(p, cx, 32.0f, 14.0f, 29.0f, 0x1E7A34FF);
    ellipse(p, cx - 1.0f, 31.0f, 11.0f, 26.0f, 0x45B84EFF);
    ellipse(p, cx - 4.0f, 22.0f, 4.0f, 10.0f, 0x9BE08AB0);
    line(p, cx, 6.0f, cx, 60.0f, 1.8f, 0x1A5A2AFF);
    for (tINT32 i = 0; i < 4; ++i)
    {
        const tFLOAT32 y = 18.0f + i * 10.0f;
        line(p, cx, y, cx - 8.0f, y - 6.0f, 1.2f, 0x1A5A2AC0);
        line(p, cx, y, cx + 8.0f, y - 6.0f, 1.2f, 0x1A5A2AC0);
    }
}

void disc(tavAssetPicture& p, tINT32 x)
{
    glow(p, x + 32.0f, 32.0f, 31.0f, 0xFFFFFFFF);
    circle(p, x + 32.0f, 32.0f, 18.0f, 0xFFFFFFFF);
}

void star(tavAssetPicture& p, tINT32 x, tUINT32 colour, tUINT32 middle)
{
    const tFLOAT32 cx = x + 32.0f, cy = 33.0f;
    std::vector<tavAssetPoint> corners, inner;
    for (tINT32 i = 0; i < 10; ++i)
    {
        const tFLOAT32 a = -1.5708f + i * 0.6283f, reach = i % 2 ? 12.0f : 29.0f;
        corners.push_back({cx + reach * std::cos(a), cy + reach * std::sin(a)});
        if (i % 2)
            inner.push_back(corners.back());
    }
    for (tINT32 i = 0; i < 10; i += 2)
        polygon(p, {corners[(i + 9) % 10], corners[i], corners[i + 1]}, colour);
    polygon(p, inner, colour);
    circle(p, cx, cy, 6.0f, middle);
}

void blossom(tavAssetPicture& p, tINT32 x, tUINT32 petal, tUINT32 heart)
{
    const tFLOAT32 cx = x + 32.0f;
    for (tINT32 i = 0; i < 6; ++i)
    {
        const tFLOAT32 a = i * 1.0472f;
        circle(p, cx + 17.0f * std::cos(a), 32.0f + 17.0f * std::sin(a), 12.0f, mix(petal, kBlack, 0.25f));
        circle(p, cx + 16.0f * std::cos(a), 31.0f + 16.0f * std::sin(a), 10.5f, petal);
    }
    circle(p, cx, 32.0f, 10.0f, heart);
    circle(p, cx - 3.0f, 29.0f, 3.5f, 0xFFFFFFA0);
}

bool writeTiles(const std::string& name, const tavIFSLayout& layout)
{
    tavAssetPicture picture(4 * kTile, kTile);
    leaf(picture, 0);
    disc(picture, kTile);
    star(picture, 2 * kTile, layout.accent, kWhite);
    blossom(picture, 3 * kTile, layout.world == 5 ? 0xFF6F91FF : 0x9D7CFFFF, 0xFFD84AFF);
    std::vector<tavAssetRegion> regions;
    for (tUINT32 i = 0; i < 4; ++i)
        regions.push_back({i * kTile, 0, (i + 1) * kTile, kTile});
    return assetgenWriteTexture(name, picture, regions);
}

// The faces, 64 x 64 each: 0 unused, 1 the panel, 2 the lit button, 3
// unused, 4 to 6 the slider track's start, middle and end.
bool writeFaces(const std::string& name, const tavIFSLayout& layout)
{
    tavAssetPicture picture(7 * kTile, kTile);
    auto key = [&](tINT32 i, tUINT32 face) {
        const tINT32 x = i * kTile;
        roundRect(picture, x, 0, x + kTile, kTile, 10, layout.rim);
        roundRect(picture, x + 3, 3, x + kTile - 3, kTile - 3, 8, face);
        roundRect(picture, x + 6, 5, x + kTile - 6, 22, 6, 0xFFFFFF50);
    };
    rect(picture, 0, 0, kTile, kTile, layout.ground);
    key(1, layout.face);
    key(2, layout.accent);
    rect(picture, 3 * kTile, 0, 4 * kTile, kTile, layout.ground);
    const tUINT32 track = mix(layout.rim, kBlack, 0.35f);
    for (tINT32 i = 4; i <= 6; ++i)
    {
        const tINT32 x = i * kTile;
        const tINT32 left = i == 4 ? x + 6 : x, right = i == 6 ? x + kTile - 6 : x + kTile;
        rect(picture, x, 0, x + kTile, kTile, mix(layout.ground, kBlack, 0.2f));
        roundRect(picture, left, 24, right, 40, i == 5 ? 0 : 8, track);
        rect(picture, left + (i == 4 ? 4 : 0), 30, right - (i == 6 ? 4 : 0), 34, layout.face);
        for (tINT32 tick = x + 8; tick < x + kTile; tick += 16)
            rect(picture, tick, 14, tick + 2, 22, mix(layout.face, layout.ground, 0.5f));
    }
    std::vector<tavAssetRegion> regions;
    for (tUINT32 i = 0; i < 7; ++i)
        regions.push_back({i * kTile, 0, (i + 1) * kTile, kTile});
    return assetgenWriteTexture(name, picture, regions);
}

// A fern grown by hand: the same kind of picture the editor grows.
void fern(tavAssetPicture& p, tFLOAT32 x, tFLOAT32 y, tFLOAT32 angle, tFLOAT32 size, tINT32 depth, tUINT32 colour)
{
    if (depth == 0 || size < 1.5f)
        return;
    const tFLOAT32 x1 = x + size * std::sin(angle), y1 = y - size * std::cos(angle);
    line(p, x, y, x1, y1, std::max(1.0f, size * 0.12f), colour);
    fern(p, x1, y1, angle + 0.06f, size * 0.86f, depth - 1, colour);
    fern(p, x1, y1, angle + 1.1f, size * 0.42f, depth - 2, mix(colour, kWhite, 0.1f));
    fern(p, x1, y1, angle - 1.1f, size * 0.42f, depth - 2, mix(colour, kWhite, 0.1f));
}

tavAssetPicture ground(const tavIFSLayout& layout)
{
    tavAssetPicture picture(layout.width, layout.height);
    verticalGradient(picture, layout.groundTop, layout.ground);
    const tINT32 step = layout.width / 12;
    for (tINT32 x = step; x < layout.width; x += step)
        rect(picture, x, 0, x + 1, layout.viewBottom, 0xFFFFFF0A);
    for (tINT32 y = step; y < layout.viewBottom; y += step)
        rect(picture, 0, y, layout.width, y + 1, 0xFFFFFF0A);
    // The dark bar the panels stand on.
    rect(picture, 0, layout.viewBottom, layout.width, layout.height, mix(layout.ground, kBlack, 0.4f));
    rect(picture, 0, layout.viewBottom, layout.width, layout.viewBottom + 2, layout.rim);
    return picture;
}

tavAssetPicture menuPicture(const tavIFSLayout& layout, bool& ok)
{
    tavAssetPicture picture(layout.width, layout.height);
    verticalGradient(picture, layout.groundTop, layout.ground);
    const tFLOAT32 scale = layout.height / 320.0f;
    glow(picture, layout.width * 0.5f, layout.height * 0.62f, 150.0f * scale, 0x7CFFB040);
    fern(picture, layout.width * 0.5f, layout.height * 0.95f, -0.1f, 60.0f * scale, 14, 0x4FC76AFF);
    fern(picture, layout.width * 0.16f, layout.height * 0.95f, 0.3f, 34.0f * scale, 11, 0x2E8F54FF);
    fern(picture, layout.width * 0.84f, layout.height * 0.95f, -0.4f, 34.0f * scale, 11, 0x2E8F54FF);
    const tINT32 w = layout.width, title = layout.titleSize, text = layout.textSize;
    ok = panel(picture, w / 8, title / 3, w - w / 8, title / 3 + title * 2, "PICTURE EDITOR", title, layout.face,
               layout.rim, 0x10202AFF) && ok;
    const tINT32 top = title / 3 + title * 2 + text;
    roundRect(picture, w / 6, top, w - w / 6, top + text * 5, 10, 0x000000A0);
    const char* const lines[] = {"Rules grow a picture from one tile.", "Press a panel, drag, let go to edit.",
                                 "Space: a new seed. 1-4: tile images."};
    for (tINT32 i = 0; i < 3; ++i)
        ok = assetgenDrawTextCentred(picture, lines[i], w / 2, top + text / 2 + i * text * 3 / 2, text, kWhite) && ok;
    return picture;
}

tavAssetPicture filePicture(const tavIFSLayout& layout, bool& ok)
{
    tavAssetPicture picture = ground(layout);
    const tINT32 w = layout.width, title = layout.titleSize;
    roundRect(picture, w / 16, title / 4, w - w / 16, layout.height - title / 4, 14, 0x000000B0);
    ok = panel(picture, w / 4, title / 2, w - w / 4, title / 2 + title * 3 / 2, "RULE SETS", title * 3 / 4,
               layout.face, layout.rim, 0x10202AFF) && ok;
    return picture;
}

// The slot buttons in two columns of four, the back button under them.
struct tavSlotGrid
{
    tINT32 columnX[2];
    tINT32 firstY, pitch, width;
};

tavSlotGrid slotGrid(const tavIFSLayout& layout)
{
    const tINT32 w = layout.width;
    const tINT32 buttonWidth = w == 480 ? 176 : 320;
    const tINT32 firstY = layout.titleSize * 2 + layout.titleSize / 2;
    return {{w / 4 + w / 32, 3 * w / 4 - w / 32}, firstY, (layout.height - firstY - layout.titleSize * 2) / 4,
            buttonWidth};
}

tavGUIDesignData design(const tavIFSLayout& layout)
{
    tavGUIDesignData data;
    data.assets.push_back({named("ifsface"), eGUIDesignAssetTexture, "game/ifsface"});
    data.assets.push_back({named("background"), eGUIDesignAssetTexture, "game/background"});
    data.assets.push_back(texture("game/menuback"));
    data.assets.push_back(texture("game/fileback"));
    const tINT32 w = layout.width, h = layout.height;
    const tUINT32 buttonWidth = w == 480 ? 160 : 256;
    data.screens.push_back({named("menu"),
                            {staticImage(named("back"), 0, 0, w, h, 2),
                             button(named("start"), w / 2, h - h / 5, buttonWidth, "Start", kBlack)}});
    data.screens.push_back({named("completion"), {staticImage(named("back"), 0, 0, w, h, 2)}});
    // Hot spots only: they act on the press, as the panels need, and draw
    // nothing over the picture and the panels.
    tavGUIDesignScreenRecord game{named("game"), {hotSpot(named("viewarea"), 0, 0, w, layout.viewBottom)}};
    for (tINT32 i = 0; i < 10; ++i)
        game.widgets.push_back(hotSpot(named(kPanelNames[i]), layout.panelLeft + i * layout.panelPitch,
                                       layout.panelTop, layout.panelWidth, layout.panelHeight));
    data.screens.push_back(game);
    tavGUIDesignScreenRecord files{named("fileselect"), {staticImage(named("back"), 0, 0, w, h, 3)}};
    const tavSlotGrid grid = slotGrid(layout);
    for (tINT32 i = 0; i < kSlots; ++i)
        files.widgets.push_back(button(static_cast<tUINT32>(kFirstSlot + i), grid.columnX[i / 4],
                                       grid.firstY + (i % 4) * grid.pitch, grid.width, "Slot", kBlack));
    files.widgets.push_back(button(kBackId, w / 2, grid.firstY + 4 * grid.pitch + grid.pitch / 4, buttonWidth,
                                   "Back", kBlack));
    data.screens.push_back(files);
    return data;
}

// A screen-sized picture at the top left of a square texture of a power of
// two, its region 0 the screen.
bool writeScreen(const std::string& name, const tavAssetPicture& screen)
{
    tUINT32 size = 1;
    while (size < screen.width || size < screen.height)
        size <<= 1;
    tavAssetPicture picture(size, size);
    overlay(picture, screen, 0, 0);
    return assetgenWriteTexture(name, picture, {{0, 0, screen.width, screen.height}});
}

// The examples: each a small rule set and its seed.
void example(tINT32 number, IFSRuleSet& rules)
{
    rules.clearRules();
    switch (number)
    {
    case 0:
        tavMakeStartingIFSRules(rules);
        break;
    case 1: // A spiral that now and then sprouts a side arm.
        rules.addRule(2, 8.0f, {25.0f, 0.9f, 1.0f, 0.0f, 12.0f});
        rules.addStep(0, {-60.0f, 0.5f, 1.0f, 0.0f, 12.0f});
        rules.addRule(3, 100.0f, {18.0f, 0.95f, 1.0f, 0.0f, 12.0f});
        break;
    case 2: // A tree that forks at every turn.
        rules.addRule(0, 100.0f, {-28.0f, 0.72f, 1.0f, 0.0f, 14.0f});
        rules.addStep(0, {28.0f, 0.72f, 1.0f, 0.0f, 14.0f});
        break;
    case 3: // A snowflake of six arms.
        rules.addRule(2, 100.0f, {0.0f, 0.42f, 0.9f, 0.0f, 40.0f});
        for (tINT32 arm = 1; arm < 6; ++arm)
            rules.addStep(0, {60.0f * arm, 0.42f, 0.9f, 0.0f, 40.0f});
        break;
    case 4: // Blossoms in fading rings.
        rules.addRule(3, 100.0f, {72.0f, 0.6f, 0.8f, 0.0f, 30.0f});
        rules.addStep(0, {-72.0f, 0.6f, 0.8f, 0.0f, 30.0f});
        rules.addStep(0, {180.0f, 0.6f, 0.8f, 0.0f, 30.0f});
        break;
    case 5: // A dragon's curve.
        rules.addRule(1, 100.0f, {45.0f, 0.707f, 0.95f, 0.0f, 10.0f});
        rules.addStep(0, {135.0f, 0.707f, 0.95f, 0.0f, 10.0f});
        break;
    case 6: // A triangle of triangles.
        rules.addRule(2, 100.0f, {0.0f, 0.5f, 1.0f, 0.0f, -25.0f});
        rules.addStep(0, {0.0f, 0.5f, 1.0f, -22.0f, 13.0f});
        rules.addStep(0, {0.0f, 0.5f, 1.0f, 22.0f, 13.0f});
        break;
    default: // Leaves whirling out from a star.
        rules.addRule(0, 100.0f, {72.0f, 0.8f, 1.0f, 0.0f, 20.0f});
        rules.addStep(0, {144.0f, 0.5f, 1.0f, 0.0f, 20.0f});
        break;
    }
    rules.m_uCurrentRule = 0;
    rules.m_uCurrentStep = 0;
}

// Card files are 4096 bytes: the rule set, then zeros.
bool writeExample(const std::string& path, tINT32 number)
{
    IFSRuleSet rules;
    example(number, rules);
    tINT32 seed = 1000 + number * 7919;
    CTAVFile file(path, "w");
    if (!file.openForWrite(true) || !tavSerializeIFSRuleFile(file, rules, seed))
        return false;
    const std::vector<tUINT8> zeros(4096 - file.tell(), 0);
    const bool padded = file.write(zeros.data(), static_cast<tUINT32>(zeros.size())) == zeros.size();
    return file.close() && padded;
}

bool writeWorld(const std::string& root, const tavIFSLayout& layout)
{
    const std::string number = std::to_string(layout.world);
    const std::string game = root + "/data" + number + "/";
    bool ok = tavSaveGUIDesign(root + "/gui" + number + "/main", design(layout));
    ok = writeFaces(game + "ifsface", layout) && ok;
    ok = writeTiles(game + "tile", layout) && ok;
    ok = writeScreen(game + "background", ground(layout)) && ok;
    ok = writeScreen(game + "menuback", menuPicture(layout, ok)) && ok;
    ok = writeScreen(game + "fileback", filePicture(layout, ok)) && ok;
    ok = assetgenWriteRegionedFont(game + "panelfont", "DejaVuSans-Bold.ttf", layout.fontSize, 256) && ok;
    for (tINT32 i = 0; i < 8; ++i)
        ok = writeExample(root + "/card/demo" + std::to_string(i), i) && ok;
    return ok;
}
} // namespace

bool assetgenWritePictureEditorSmall(const std::string& root)
{
    return writeWorld(root, kSmall);
}

bool assetgenWritePictureEditorLarge(const std::string& root)
{
    return writeWorld(root, kLarge);
}
