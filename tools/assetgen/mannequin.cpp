// World 9, the mannequin: a boutique in cream and plum. A dress form stands
// on a pedestal at the left; at the right the garment buttons, the style
// preview with its arrows, the hint button and the colour discs. The garment
// sheets are drawn white with grey seams, so that the world's tint gives
// each garment its colour and keeps its shading.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

#include <functional>

namespace
{
using namespace assetdraw;
using namespace assetdesign;

const tINT32 kWidth = 480, kHeight = 320;
const tUINT32 kCream = 0xF7E9DCFF, kBlush = 0xEBCFC4FF, kPlum = 0x5E2F52FF, kPlumDark = 0x3C1A35FF;
const tUINT32 kGold = 0xF2C45AFF, kForm = 0xE6C6A2FF, kFormEdge = 0xA9835FFF;
const tUINT32 kCloth = 0xF8F8F8FF, kSeam = 0x8A8A8AFF;

// The figure's rectangle; every garment cell has its size.
const tINT32 kFigureX = 16, kFigureY = 10, kCellW = 160, kCellH = 300;
const char* const kGarments[5] = {"Jacket", "Shirt", "Tie", "Trousers", "Shoes"};
const char* const kGarmentFiles[5] = {"jacket", "shirt", "tie", "trousers", "shoes"};

// A garment is drawn twice: once a little wider in the seam colour, then in
// the cloth colour, so every piece has an outline.
typedef std::function<void(tavAssetPicture&, tINT32 x, tFLOAT32 grow, tUINT32 colour)> tavGarmentShape;

void garment(tavAssetPicture& picture, tINT32 cell, const tavGarmentShape& shape)
{
    shape(picture, cell * kCellW, 2.0f, kSeam);
    shape(picture, cell * kCellW, 0.0f, kCloth);
}

void box(tavAssetPicture& p, tINT32 x, tFLOAT32 g, tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, tINT32 r, tUINT32 c)
{
    const tINT32 grow = static_cast<tINT32>(g);
    roundRect(p, x + x0 - grow, y0 - grow, x + x1 + grow, y1 + grow, r + grow, c);
}

void limb(tavAssetPicture& p, tINT32 x, tFLOAT32 g, tFLOAT32 x0, tFLOAT32 y0, tFLOAT32 x1, tFLOAT32 y1, tFLOAT32 w,
          tUINT32 c)
{
    line(p, x + x0, y0, x + x1, y1, w + 2.0f * g, c);
}

void blob(tavAssetPicture& p, tINT32 x, tFLOAT32 g, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 rx, tFLOAT32 ry, tUINT32 c)
{
    ellipse(p, x + cx, cy, rx + g, ry + g, c);
}

// The jacket: two lapels over the chest, closed below, long or short.
void jacket(tavAssetPicture& p, tINT32 cell, tINT32 bottom)
{
    garment(p, cell, [bottom](tavAssetPicture& q, tINT32 x, tFLOAT32 g, tUINT32 c) {
        limb(q, x, g, 44, 84, 31, 178, 18, c);
        limb(q, x, g, 116, 84, 129, 178, 18, c);
        box(q, x, g, 40, 74, 74, 150, 12, c);
        box(q, x, g, 86, 74, 120, 150, 12, c);
        box(q, x, g, 40, 134, 120, bottom, 12, c);
    });
    for (tINT32 y = 150; y < bottom - 10; y += 22)
        circle(p, cell * kCellW + 80.0f, static_cast<tFLOAT32>(y), 3.0f, kSeam);
}

void shirt(tavAssetPicture& p, tINT32 cell, bool longSleeves)
{
    garment(p, cell, [longSleeves](tavAssetPicture& q, tINT32 x, tFLOAT32 g, tUINT32 c) {
        if (longSleeves)
        {
            limb(q, x, g, 47, 84, 36, 172, 13, c);
            limb(q, x, g, 113, 84, 124, 172, 13, c);
        }
        else
        {
            limb(q, x, g, 47, 82, 39, 112, 18, c);
            limb(q, x, g, 113, 82, 121, 112, 18, c);
        }
        box(q, x, g, 46, 72, 114, 174, 16, c);
    });
    line(p, cell * kCellW + 70.0f, 72.0f, cell * kCellW + 80.0f, 84.0f, 2.0f, kSeam);
    line(p, cell * kCellW + 90.0f, 72.0f, cell * kCellW + 80.0f, 84.0f, 2.0f, kSeam);
}

void tie(tavAssetPicture& p, tINT32 cell, bool bow)
{
    garment(p, cell, [bow](tavAssetPicture& q, tINT32 x, tFLOAT32 g, tUINT32 c) {
        if (bow)
        {
            blob(q, x, g, 70, 82, 10, 7, c);
            blob(q, x, g, 90, 82, 10, 7, c);
            blob(q, x, g, 80, 82, 4, 4, c);
            return;
        }
        limb(q, x, g, 80, 86, 80, 140, 10, c);
        blob(q, x, g, 80, 143, 7, 9, c);
        blob(q, x, g, 80, 81, 6, 5, c);
    });
}

void trousers(tavAssetPicture& p, tINT32 cell, tINT32 bottom)
{
    garment(p, cell, [bottom](tavAssetPicture& q, tINT32 x, tFLOAT32 g, tUINT32 c) {
        box(q, x, g, 52, 172, 79, bottom, 6, c);
        box(q, x, g, 81, 172, 108, bottom, 6, c);
        box(q, x, g, 50, 164, 110, 184, 6, c);
    });
}

void shoes(tavAssetPicture& p, tINT32 cell, bool boots)
{
    garment(p, cell, [boots](tavAssetPicture& q, tINT32 x, tFLOAT32 g, tUINT32 c) {
        if (boots)
        {
            box(q, x, g, 55, 244, 77, 290, 5, c);
            box(q, x, g, 83, 244, 105, 290, 5, c);
        }
        blob(q, x, g, 61, 289, 15, 7, c);
        blob(q, x, g, 99, 289, 15, 7, c);
    });
}

// Region k + 1 of a sheet is garment k; region 0 stays empty.
bool writeStyle(const std::string& name, tINT32 style)
{
    tavAssetPicture picture(kCellW * 6, kCellH);
    jacket(picture, 1, style == 0 ? 236 : 178);
    shirt(picture, 2, style == 0);
    tie(picture, 3, style == 1);
    trousers(picture, 4, style == 0 ? 284 : 224);
    shoes(picture, 5, style == 1);
    std::vector<tavAssetRegion> regions;
    for (tUINT32 cell = 0; cell < 6; ++cell)
        regions.push_back({cell * kCellW, 0, (cell + 1) * kCellW, static_cast<tUINT32>(kCellH)});
    return assetgenWriteTexture(name, picture, regions);
}

tavAssetPicture figure()
{
    tavAssetPicture p(kCellW, kCellH);
    const tavGarmentShape form = [](tavAssetPicture& q, tINT32 x, tFLOAT32 g, tUINT32 c) {
        limb(q, x, g, 46, 84, 34, 176, 12, c);
        limb(q, x, g, 114, 84, 126, 176, 12, c);
        limb(q, x, g, 66, 190, 66, 284, 18, c);
        limb(q, x, g, 94, 190, 94, 284, 18, c);
        blob(q, x, g, 62, 288, 12, 6, c);
        blob(q, x, g, 98, 288, 12, 6, c);
        box(q, x, g, 46, 72, 114, 176, 18, c);
        box(q, x, g, 50, 158, 110, 198, 14, c);
        box(q, x, g, 73, 56, 87, 76, 4, c);
        blob(q, x, g, 80, 36, 19, 23, c);
    };
    form(p, 0, 2.0f, kFormEdge);
    form(p, 0, 0.0f, kForm);
    // A soft face: eyes and a smile.
    circle(p, 73.0f, 34.0f, 2.2f, kFormEdge);
    circle(p, 87.0f, 34.0f, 2.2f, kFormEdge);
    line(p, 74.0f, 45.0f, 80.0f, 48.0f, 2.0f, kFormEdge);
    line(p, 80.0f, 48.0f, 86.0f, 45.0f, 2.0f, kFormEdge);
    return p;
}

// Tinted by the world: a white disc with a grey rim and a shine.
tavAssetPicture colourDisc()
{
    tavAssetPicture p(28, 28);
    circle(p, 14.0f, 14.0f, 13.0f, 0x707070FF);
    circle(p, 14.0f, 14.0f, 11.0f, 0xFFFFFFFF);
    circle(p, 10.0f, 10.0f, 3.0f, 0xFFFFFFFF);
    return p;
}

tavAssetPicture background()
{
    tavAssetPicture p(kWidth, kHeight);
    verticalGradient(p, kCream, kBlush);
    // The dressing mirror and the pedestal.
    roundRect(p, 8, 4, 184, 316, 26, 0xC9A27EFF);
    roundRect(p, 12, 8, 180, 312, 22, 0xFBF3ECFF);
    ellipse(p, 96.0f, 304.0f, 60.0f, 9.0f, 0xC9A27EFF);
    // The controls' card.
    roundRect(p, 190, 4, 476, 316, 16, kPlumDark);
    roundRect(p, 193, 7, 473, 313, 14, kPlum);
    assetgenDrawTextCentred(p, "DRESS UP", 333, 12, 26, kGold);
    assetgenDrawTextCentred(p, "Style", 356, 46, 14, kCream);
    assetgenDrawTextCentred(p, "Colours", 250, 236, 15, kCream);
    roundRect(p, 312, 62, 400, 208, 8, kPlumDark);
    roundRect(p, 314, 64, 398, 206, 7, 0xF4E6F0FF);
    return p;
}

tavGUIDesignData design()
{
    tavGUIDesignData d;
    d.assets = {texture("game/room"), texture("game/figure"), texture("game/disc")};
    tavGUIDesignScreenRecord play{named("play"),
                                  {staticImage(named("room"), 0, 0, kWidth, kHeight, 0),
                                   hotSpot(named("mannequin"), kFigureX, kFigureY, kCellW, kCellH)}};
    for (tUINT32 k = 0; k < 5; ++k)
    {
        d.assets.push_back(texture(std::string("game/") + kGarmentFiles[k]));
        play.widgets.push_back(imageButton(100 + k, 200, 56 + 34 * static_cast<tINT32>(k),
                                           static_cast<tUINT32>(d.assets.size() - 1)));
    }
    for (const char* name : {"game/previous", "game/next", "game/hint"})
        d.assets.push_back(texture(name));
    play.widgets.push_back(hotSpot(410, 316, 66, 80, 138));
    play.widgets.push_back(imageButton(400, 314, 214, 8));
    play.widgets.push_back(imageButton(401, 358, 214, 9));
    play.widgets.push_back(imageButton(300, 408, 62, 10));
    // The six colours the garments take in the first row; the rest of the
    // palette has buttons too, which show nothing.
    for (tINT32 i = 0; i < 15; ++i)
    {
        const tINT32 row = i < 6 ? 0 : 1;
        const tINT32 column = i < 6 ? i : i - 6;
        play.widgets.push_back(hotSpot(static_cast<tUINT32>(200 + i), 204 + column * (row ? 28 : 44),
                                       258 + row * 30, 28, 28));
    }
    d.screens.push_back(play);
    d.screens.push_back({named("completion"), {}});
    return d;
}
} // namespace

bool assetgenWriteMannequin(const std::string& root)
{
    const std::string game = root + "/data9/";
    bool ok = writeWhole(game + "room", background());
    ok = writeWhole(game + "figure", figure()) && ok;
    ok = writeWhole(game + "disc", colourDisc()) && ok;
    ok = writeStyle(game + "style0", 0) && ok;
    ok = writeStyle(game + "style1", 1) && ok;
    for (tINT32 k = 0; k < 5; ++k)
        ok = writeButton(game + kGarmentFiles[k], 104, 30, kGarments[k], 0xB0588FFF, 0xFFFFFFFF) && ok;
    ok = writeButton(game + "previous", 40, 30, "<", kGold, kPlumDark) && ok;
    ok = writeButton(game + "next", 40, 30, ">", kGold, kPlumDark) && ok;
    ok = writeButton(game + "hint", 60, 36, "Hint", kGold, kPlumDark) && ok;
    return tavSaveGUIDesign(root + "/gui9/main", design()) && ok;
}
