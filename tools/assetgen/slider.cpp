// World 0, the slider puzzle: the design's menu of framed picture buttons,
// its completion and game screens, each over a drawn background; two drawn
// pictures cut where the board lies (a countryside scene and a pattern of
// bold tiles), each cell with its small number in a corner, with a thumbnail
// as region 1; the three slide sounds. Also the front end's credits text.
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

// The world's palette: a night-blue ground, gold for frames and titles, and
// white words, which stand out on every panel.
const tUINT32 kWhite = 0xFFFFFFFF;
const tUINT32 kBlack = 0x000000FF;
const tUINT32 kNight = 0x1B2A4EFF;
const tUINT32 kDusk = 0x3A2E6BFF;
const tUINT32 kGold = 0xF2B84BFF;
const tUINT32 kPanel = 0x101A36E0;
const tINT32 kCentreX = 160;

// The board as the world cuts it: the game screen's "mainarea" rectangle and
// its 4 x 4 cells, with the world's margins.
const tINT32 kAreaLeft = 10, kAreaTop = 60, kAreaWidth = 300, kAreaHeight = 360;
const tUINT32 kCells = 4;
const tFLOAT32 kCellWidth = (kAreaWidth - 2.0f * kCells - 3.0f) / kCells;
const tFLOAT32 kCellHeight = (kAreaHeight - 2.0f * kCells - 3.0f) / kCells;
// The preview hot spot below the board.
const tINT32 kPreviewLeft = 142, kPreviewTop = 424, kPreviewWidth = 36, kPreviewHeight = 54;

// The picture: the 320 x 480 screen at the top left of a 512 x 512 texture,
// its thumbnail beside it. The menu's buttons take the thumbnail from a
// texture of their own, pressed, normal and lit side by side, each in a
// frame: an image button draws the three regions from its own on, and the
// picture's tiles must follow its two regions directly.
const tUINT32 kTextureSize = 512;
const tINT32 kScreenWidth = 320, kScreenHeight = 480;
const tavAssetRegion kScreen = {0, 0, kScreenWidth, kScreenHeight};
const tavAssetRegion kThumbnail = {352, 16, 480, 208};
const tINT32 kThumbnailWidth = 128, kThumbnailHeight = 192;
const tINT32 kFrame = 6;
const tINT32 kButtonWidth = kThumbnailWidth + 2 * kFrame, kButtonHeight = kThumbnailHeight + 2 * kFrame;
const tINT32 kButtonTop = 140;
const tINT32 kButtonLefts[] = {12, 168};
const char* const kPictureNames[] = {"Countryside", "Tiles"};
const tINT32 kPictures = 2;

tavAssetRegion cellRect(tUINT32 cell)
{
    const tFLOAT32 left = (cell % kCells) * kCellWidth + kAreaLeft;
    const tFLOAT32 top = (cell / kCells) * kCellHeight + kAreaTop;
    return {static_cast<tUINT32>(left), static_cast<tUINT32>(top), static_cast<tUINT32>(left + kCellWidth),
            static_cast<tUINT32>(top + kCellHeight)};
}

// Picture 1: a summer landscape under a sun, hills, a house with a path to
// its door, a tree and flowers in the meadow.
void drawHouse(tavAssetPicture& picture)
{
    const tUINT32 outline = 0x5A3A2AFF;
    rect(picture, 128, 236, 144, 270, 0x8E4A3AFF);
    rect(picture, 60, 270, 162, 350, outline);
    rect(picture, 63, 273, 159, 347, 0xF4E3C1FF);
    polygon(picture, {{50.0f, 276.0f}, {111.0f, 220.0f}, {172.0f, 276.0f}}, outline);
    polygon(picture, {{57.0f, 273.0f}, {111.0f, 225.0f}, {165.0f, 273.0f}}, 0xC8423AFF);
    line(picture, 70.0f, 270.0f, 111.0f, 232.0f, 3.0f, 0xE06A5AFF);
    roundRect(picture, 98, 304, 124, 348, 4, outline);
    roundRect(picture, 101, 307, 121, 348, 3, 0x9A5B34FF);
    circle(picture, 116.0f, 328.0f, 2.0f, 0xF2C84BFF);
    for (tINT32 left : {70, 132})
    {
        rect(picture, left, 286, left + 22, 308, kWhite);
        rect(picture, left + 3, 289, left + 19, 305, 0x7CC4F0FF);
        rect(picture, left + 10, 289, left + 12, 305, kWhite);
        rect(picture, left + 3, 296, left + 19, 298, kWhite);
    }
}

void drawTree(tavAssetPicture& picture)
{
    roundRect(picture, 242, 280, 258, 372, 4, 0x6B4424FF);
    line(picture, 250.0f, 310.0f, 268.0f, 292.0f, 6.0f, 0x6B4424FF);
    const tavAssetPoint kLeaves[] = {{250, 250}, {226, 272}, {274, 272}, {236, 236}, {266, 238}, {250, 286}};
    for (const tavAssetPoint& leaf : kLeaves)
        circle(picture, leaf.x, leaf.y, 26.0f, 0x1F6B2AFF);
    for (const tavAssetPoint& leaf : kLeaves)
        circle(picture, leaf.x - 2.0f, leaf.y - 3.0f, 22.0f, 0x2E8B3AFF);
    circle(picture, 240.0f, 236.0f, 10.0f, 0x4FB35AFF);
    for (const tavAssetPoint& apple : {tavAssetPoint{232, 262}, {262, 254}, {252, 280}, {270, 276}})
        circle(picture, apple.x, apple.y, 4.5f, 0xD8322EFF);
}

tavAssetPicture sceneScreen()
{
    tavAssetPicture picture(kTextureSize, kTextureSize);
    const tINT32 horizon = 300;
    for (tINT32 y = 0; y < horizon; ++y)
        rect(picture, 0, y, kScreenWidth, y + 1, mix(0x2F6FC8FF, 0xCDEBFFFF, static_cast<tFLOAT32>(y) / 270.0f));
    glow(picture, 236.0f, 112.0f, 120.0f, 0xFFF2B0C0);
    circle(picture, 236.0f, 112.0f, 36.0f, 0xF7A630FF);
    circle(picture, 236.0f, 112.0f, 32.0f, 0xFFD84AFF);
    circle(picture, 226.0f, 102.0f, 12.0f, 0xFFF0A0FF);
    for (const tavAssetPoint& cloud : {tavAssetPoint{70, 120}, {130, 180}, {40, 200}})
    {
        ellipse(picture, cloud.x, cloud.y, 34.0f, 14.0f, 0xFFFFFFE0);
        ellipse(picture, cloud.x + 16.0f, cloud.y - 10.0f, 20.0f, 14.0f, 0xFFFFFFE0);
        ellipse(picture, cloud.x - 14.0f, cloud.y - 6.0f, 16.0f, 11.0f, 0xFFFFFFE0);
    }
    ellipse(picture, 60.0f, 268.0f, 150.0f, 56.0f, 0x4E9A5AFF);
    ellipse(picture, 290.0f, 262.0f, 120.0f, 44.0f, 0x5FAE62FF);
    ellipse(picture, 160.0f, horizon, 240.0f, 40.0f, 0x66BB4CFF);
    // The meadow in front hides the hills' feet and darkens towards the bottom.
    for (tINT32 y = horizon; y < kScreenHeight; ++y)
        rect(picture, 0, y, kScreenWidth, y + 1,
             mix(0x66BB4CFF, 0x2F7A2EFF, static_cast<tFLOAT32>(y - horizon) / (kScreenHeight - horizon)));
    polygon(picture, {{101.0f, 348.0f}, {121.0f, 348.0f}, {190.0f, 480.0f}, {110.0f, 480.0f}}, 0xD9B77AFF);
    drawHouse(picture);
    drawTree(picture);
    static const tUINT32 kPetals[] = {0xFF5A8AFF, 0xFFE24AFF, 0xFFFFFFFF, 0xB070FFFF};
    for (tUINT32 i = 0; i < 28; ++i)
    {
        const tFLOAT32 x = static_cast<tFLOAT32>((i * 97 + 23) % 300 + 10);
        const tFLOAT32 y = static_cast<tFLOAT32>(372 + (i * 53) % 100);
        if (x > 104.0f && x < 196.0f)
            continue;
        circle(picture, x, y, 4.0f, kPetals[i % 4]);
        circle(picture, x, y, 1.6f, 0xF8A020FF);
    }
    grain(picture, 0, 0, kScreenWidth, kScreenHeight, 5, 1);
    return picture;
}

// Picture 2: a floor of bold tiles, each a shape on a ground of its own
// colour, cut at the tile's edges, laid so that the colours run diagonally
// across the picture.
tavAssetPicture patternTile(tINT32 row, tINT32 column)
{
    static const tUINT32 kColours[] = {0xE63946FF, 0xF4A261FF, 0xE9C46AFF, 0x2A9D8FFF, 0x264E86FF, 0x8E44ADFF};
    const tINT32 size = 40;
    const tFLOAT32 middle = size / 2.0f, far = static_cast<tFLOAT32>(size);
    const tUINT32 ground = kColours[(row + column) % 6];
    // Two to four colours on from the ground's, never the ground's own.
    const tUINT32 shape = kColours[(row + column + 2 + row % 3) % 6];
    tavAssetPicture tile(size, size);
    rect(tile, 0, 0, size, size, ground);
    switch ((row * 7 + column * 3) % 4)
    {
    case 0:
        circle(tile, middle, middle, 14.0f, shape);
        circle(tile, middle, middle, 6.0f, ground);
        break;
    case 1:
        polygon(tile, {{middle, 3.0f}, {far - 3.0f, middle}, {middle, far - 3.0f}, {3.0f, middle}}, shape);
        break;
    case 2:
        circle(tile, 0.0f, 0.0f, 20.0f, shape);
        circle(tile, far, far, 20.0f, shape);
        break;
    default:
        polygon(tile, {{0.0f, 0.0f}, {far, 0.0f}, {0.0f, far}}, shape);
        break;
    }
    rect(tile, 0, 0, size, 2, 0x00000040);
    rect(tile, 0, 2, 2, size, 0x00000040);
    return tile;
}

tavAssetPicture patternScreen()
{
    tavAssetPicture picture(kTextureSize, kTextureSize);
    for (tINT32 row = 0; row < kScreenHeight / 40; ++row)
        for (tINT32 column = 0; column < kScreenWidth / 40; ++column)
            overlay(picture, patternTile(row, column), column * 40, row * 40);
    grain(picture, 0, 0, kScreenWidth, kScreenHeight, 4, 2);
    return picture;
}

// A small number on a dark badge in the cell's lower right corner, so that
// a player can tell the tiles of a plain stretch apart.
void drawCellNumbers(tavAssetPicture& picture)
{
    for (tUINT32 cell = 0; cell < kCells * kCells; ++cell)
    {
        const tavAssetRegion r = cellRect(cell);
        const tINT32 right = static_cast<tINT32>(r.x2) - 4, bottom = static_cast<tINT32>(r.y2) - 4;
        roundRect(picture, right - 22, bottom - 17, right, bottom, 6, 0x000000A0);
        assetgenDrawTextCentred(picture, std::to_string(cell + 1).c_str(), right - 11, bottom - 16, 14, kWhite);
    }
}

// The picture with its thumbnail, which samples the whole screen before the
// numbers go on.
tavAssetPicture makePicture(tINT32 number)
{
    tavAssetPicture picture = number == 1 ? sceneScreen() : patternScreen();
    const tUINT32 w = kThumbnail.x2 - kThumbnail.x, h = kThumbnail.y2 - kThumbnail.y;
    for (tUINT32 y = 0; y < h; y++)
        for (tUINT32 x = 0; x < w; x++)
            picture.set(kThumbnail.x + x, kThumbnail.y + y, picture.get(x * kScreenWidth / w, y * kScreenHeight / h));
    drawCellNumbers(picture);
    return picture;
}

// The menu's picture button: pressed, normal and lit side by side, each the
// thumbnail in a gold frame, darker when pressed and lighter when lit.
tavAssetPicture makeButtonPicture(const tavAssetPicture& picture)
{
    tavAssetPicture buttons(kTextureSize, 256);
    const tFLOAT32 shades[3] = {-0.35f, 0.0f, 0.25f};
    for (tINT32 i = 0; i < 3; i++)
    {
        const tINT32 left = i * kButtonWidth;
        const tFLOAT32 shade = shades[i];
        const tUINT32 frame = shade < 0 ? mix(kGold, kBlack, -shade) : mix(kGold, kWhite, shade * 2.0f);
        roundRect(buttons, left, 0, left + kButtonWidth, kButtonHeight, 10, mix(frame, kBlack, 0.45f));
        roundRect(buttons, left + 2, 2, left + kButtonWidth - 2, kButtonHeight - 2, 8, frame);
        for (tINT32 y = 0; y < kThumbnailHeight; y++)
            for (tINT32 x = 0; x < kThumbnailWidth; x++)
            {
                const tUINT32 colour = picture.get(kThumbnail.x + x, kThumbnail.y + y);
                buttons.set(left + kFrame + x, kFrame + y,
                            shade < 0 ? mix(colour, kBlack, -shade) : mix(colour, kWhite, shade * 0.5f));
            }
    }
    return buttons;
}

std::vector<tavAssetRegion> buttonRegions()
{
    std::vector<tavAssetRegion> regions;
    for (tUINT32 i = 0; i < 3; i++)
        regions.push_back({i * kButtonWidth, 0, i * kButtonWidth + kButtonWidth, kButtonHeight});
    return regions;
}

// The ground of every screen: night blue to dusk, with a faint checker of
// tiles that gives the world its look.
tavAssetPicture background()
{
    tavAssetPicture picture(kTextureSize, kTextureSize);
    for (tINT32 y = 0; y < kScreenHeight; ++y)
        rect(picture, 0, y, kScreenWidth, y + 1, mix(kNight, kDusk, static_cast<tFLOAT32>(y) / kScreenHeight));
    for (tINT32 y = 0; y < kScreenHeight; y += 32)
        for (tINT32 x = (y / 32) % 2 * 32; x < kScreenWidth; x += 64)
            roundRect(picture, x + 3, y + 3, x + 29, y + 29, 5, 0xFFFFFF0C);
    return picture;
}

// A panel for the words of a text widget: the words are the widget's own.
void wordPanel(tavAssetPicture& picture, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1)
{
    roundRect(picture, x0, y0, x1, y1, 10, mix(kGold, kBlack, 0.3f));
    roundRect(picture, x0 + 2, y0 + 2, x1 - 2, y1 - 2, 8, kPanel);
}

bool menuBackground(tavAssetPicture& picture)
{
    const bool drawn = panel(picture, 20, 16, 300, 76, "SLIDER PUZZLE", 32, 0x2A3F7AFF, kGold, 0xFFE7A0FF);
    wordPanel(picture, 60, 84, 260, 118);
    for (tINT32 i = 0; i < kPictures; ++i)
    {
        const tINT32 left = kButtonLefts[i];
        roundRect(picture, left + 4, kButtonTop + 6, left + kButtonWidth + 4, kButtonTop + kButtonHeight + 6, 10,
                  0x00000060);
        assetgenDrawTextCentred(picture, kPictureNames[i], left + kButtonWidth / 2, kButtonTop + kButtonHeight + 12,
                                18, 0xFFE7A0FF);
    }
    // A row of loose tiles along the bottom, one slid out of place.
    static const tUINT32 kTiles[] = {0xE63946FF, 0xF4A261FF, 0xE9C46AFF, 0x2A9D8FFF, 0x3A7BD5FF};
    for (tINT32 i = 0; i < 5; ++i)
    {
        const tINT32 x = 34 + i * 52, y = i == 3 ? 398 : 410;
        roundRect(picture, x + 3, y + 4, x + 47, y + 48, 8, 0x00000070);
        roundRect(picture, x, y, x + 44, y + 44, 8, mix(kTiles[i], kBlack, 0.35f));
        roundRect(picture, x + 3, y + 3, x + 41, y + 41, 6, kTiles[i]);
        assetgenDrawTextCentred(picture, std::to_string(i + 1).c_str(), x + 22, y + 10, 22, kWhite);
    }
    return drawn;
}

void gameBackground(tavAssetPicture& picture)
{
    wordPanel(picture, 16, 2, 124, 56);
    wordPanel(picture, 196, 2, 304, 56);
    // The board's bed shows between the tiles; the preview hangs below it.
    roundRect(picture, kAreaLeft - 6, kAreaTop - 4, kAreaLeft + kAreaWidth + 6, kAreaTop + kAreaHeight + 4, 8,
              mix(kGold, kBlack, 0.3f));
    roundRect(picture, kAreaLeft - 3, kAreaTop - 1, kAreaLeft + kAreaWidth + 3, kAreaTop + kAreaHeight + 1, 6,
              0x0B1024FF);
    roundRect(picture, kPreviewLeft - 4, kPreviewTop - 2, kPreviewLeft + kPreviewWidth + 4,
              kPreviewTop + kPreviewHeight + 2, 5, kGold);
}

// A five-pointed star: its points and its middle, each convex.
void star(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 r, tUINT32 colour)
{
    std::vector<tavAssetPoint> corners, middle;
    for (tINT32 i = 0; i < 10; ++i)
    {
        const tFLOAT32 a = -1.5708f + i * 0.6283f, reach = i % 2 ? r * 0.45f : r;
        corners.push_back({cx + reach * std::cos(a), cy + reach * std::sin(a)});
        if (i % 2)
            middle.push_back(corners.back());
    }
    for (tINT32 i = 0; i < 10; i += 2)
        polygon(picture, {corners[(i + 9) % 10], corners[i], corners[i + 1]}, colour);
    polygon(picture, middle, colour);
}

void completionBackground(tavAssetPicture& picture)
{
    // Gold rays from behind a star above the words.
    const tavAssetPoint centre = {160.0f, 110.0f};
    for (tINT32 ray = 0; ray < 12; ++ray)
    {
        const tFLOAT32 a = ray * 0.5236f, spread = 0.12f;
        polygon(picture,
                {centre, {centre.x + 420.0f * std::cos(a - spread), centre.y + 420.0f * std::sin(a - spread)},
                 {centre.x + 420.0f * std::cos(a + spread), centre.y + 420.0f * std::sin(a + spread)}},
                0xF2B84B30);
    }
    glow(picture, centre.x, centre.y, 90.0f, 0xFFE7A080);
    star(picture, centre.x, centre.y + 3.0f, 58.0f, 0x00000060);
    star(picture, centre.x, centre.y, 56.0f, mix(kGold, kBlack, 0.35f));
    star(picture, centre.x, centre.y, 50.0f, kGold);
    star(picture, centre.x - 4.0f, centre.y - 5.0f, 22.0f, 0xFFE7A0FF);
    wordPanel(picture, 40, 168, 280, 210);
}

bool writeBackgrounds(const std::string& folder)
{
    tavAssetPicture menu = background(), game = background(), done = background();
    bool ok = menuBackground(menu);
    gameBackground(game);
    completionBackground(done);
    ok = assetgenWriteTexture(folder + "/menuback", menu, {kScreen}) && ok;
    ok = assetgenWriteTexture(folder + "/gameback", game, {kScreen}) && ok;
    return assetgenWriteTexture(folder + "/doneback", done, {kScreen}) && ok;
}

tavGUIDesignData sliderDesign()
{
    using namespace assetdesign;
    tavGUIDesignData design;
    // The picture buttons first: the button of picture N is asset N - 1, and
    // its id is the picture's number, as the world reads it.
    for (tINT32 number = 1; number <= kPictures; number++)
        design.assets.push_back(texture("game/button" + std::to_string(number)));
    const tUINT32 menuBack = static_cast<tUINT32>(design.assets.size());
    for (const char* path : {"game/menuback", "game/gameback", "game/doneback"})
        design.assets.push_back(texture(path));
    // Each screen's background is its first widget, so that every other one
    // is drawn over it.
    auto background = [](tUINT32 asset) { return staticImage(named("background"), 0, 0, 0, 0, asset); };
    design.screens.push_back({named("menu"),
                              {background(menuBack), text(named("prompt"), kCentreX, 90, "Pick a picture", kWhite),
                               imageButton(1, kButtonLefts[0], kButtonTop, 0),
                               imageButton(2, kButtonLefts[1], kButtonTop, 1)}});
    design.screens.push_back({named("completion"),
                              {background(menuBack + 2), text(named("message"), kCentreX, 180, "Well done!", kWhite),
                               button(named("again"), kCentreX, 260, 0, "Again", kBlack)}});
    design.screens.push_back(
        {named("game"),
         {background(menuBack + 1), text(named("homelabel"), 70, 6, "Home", kWhite),
          text(named("score"), 70, 30, "", kWhite), text(named("timelabel"), 250, 6, "Time", kWhite),
          text(named("time"), 250, 30, "", kWhite),
          hotSpot(named("mainarea"), kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight),
          hotSpot(named("preview"), kPreviewLeft, kPreviewTop, kPreviewWidth, kPreviewHeight)}});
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
    ok = writeBackgrounds(root + "/data0") && ok;
    for (tINT32 number = 1; number <= kPictures; number++)
    {
        const tavAssetPicture picture = makePicture(number);
        const std::string suffix = std::to_string(number);
        ok = assetgenWriteTexture(root + "/data0/image" + suffix, picture, {kScreen, kThumbnail}) && ok;
        ok = assetgenWriteTexture(root + "/data0/button" + suffix, makeButtonPicture(picture), buttonRegions()) && ok;
    }
    // Three short glides, so that successive slides do not sound the same.
    ok = assetgenWriteChirpSample(root + "/audio0/slide", 0.12, 720.0, 420.0, 18.0) && ok;
    ok = assetgenWriteChirpSample(root + "/audio0/slide2", 0.12, 620.0, 360.0, 18.0) && ok;
    ok = assetgenWriteChirpSample(root + "/audio0/slide3", 0.14, 820.0, 500.0, 16.0) && ok;
    ok = writeCredits(root + "/text/en/credits.txt") && ok;
    return ok;
}
