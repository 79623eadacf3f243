// The jigsaw's page on the 1024 x 768 book screen: a farm picture cut into
// 4 x 3 pieces of 128 x 128 (a light top-left and a dark bottom-right edge
// make each piece read as a piece), the board on the left, the tray of
// twelve places on the right, a preview of the whole picture and a faint
// empty cell.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "farm.h"
#include "utils/guidesign/guidesignwriter.h"

#include <cmath>

namespace
{
using namespace assetdraw;
using namespace farmdraw;
using assetdesign::named;

const tUINT32 kScreenWidth = 1024, kScreenHeight = 768;
const tUINT32 kPiece = 128, kColumns = 4, kRows = 3;
// Both sizes follow from the piece: 512 x 384 here. The drawing in farmyard uses fixed coordinates
// chosen for that size, so changing the piece or the counts also means redrawing the scene.
const tUINT32 kPictureWidth = kPiece * kColumns, kPictureHeight = kPiece * kRows;
const tINT32 kBoardX = 40, kBoardY = 140;
// Four columns and three rows of tray cells fit: 420 > 4 x 100, 320 > 3 x 100.
const tINT32 kTrayX = 600, kTrayY = 140, kTrayWidth = 420, kTrayHeight = 320, kTrayCell = 100;
const tINT32 kPreviewX = 700, kPreviewY = 500;
// The same 4 to 3 shape as the 512 x 384 picture, so the shrunk copy is not stretched.
const tUINT32 kPreviewWidth = 192, kPreviewHeight = 144;
// Left, top, right and bottom. The design takes the button's place from it and the texture its
// size, 132 x 52, so the two stay in step.
const tavAssetRegion kExit = {880, 14, 1012, 66};

const tUINT32 kPanelFace = 0x6A3E22FF, kPanelRim = 0x3A2010FF, kPanelText = 0xFFF4D0FF;

// A sunny farmyard: something to recognise on every piece.
tavAssetPicture farmyard()
{
    tavAssetPicture picture(kPictureWidth, kPictureHeight);
    // Painted from back to front: later shapes cover earlier ones, so the order of the calls
    // decides what stands before what.
    verticalGradient(picture, 0x6CBCF0FF, 0xD4EEFCFF);
    circle(picture, 444.0f, 62.0f, 40.0f, 0xFFE86AFF);
    circle(picture, 444.0f, 62.0f, 30.0f, 0xFFF6B0FF);
    // Twelve rays 0.5236 radians, or 30 degrees, apart. They run from 48 to 62 pixels from the
    // sun's centre, clear of its disc of radius 40.
    for (tINT32 ray = 0; ray < 12; ++ray)
    {
        const tFLOAT32 a = 0.5236f * ray;
        line(picture, 444.0f + 48.0f * std::cos(a), 62.0f + 48.0f * std::sin(a), 444.0f + 62.0f * std::cos(a),
             62.0f + 62.0f * std::sin(a), 5.0f, 0xFFD84AFF);
    }
    for (const tFLOAT32 cx : {110.0f, 250.0f})
    {
        ellipse(picture, cx, 64.0f, 46.0f, 20.0f, 0xFFFFFFFF);
        circle(picture, cx - 20.0f, 52.0f, 20.0f, 0xFFFFFFFF);
        circle(picture, cx + 16.0f, 46.0f, 24.0f, 0xFFFFFFFF);
    }
    // The hills come before the flat ground, which covers everything in them from row 240 down and
    // leaves only their rounded tops.
    ellipse(picture, 120.0f, 250.0f, 220.0f, 80.0f, 0x78C24EFF);
    ellipse(picture, 430.0f, 240.0f, 200.0f, 70.0f, 0x68B244FF);
    rect(picture, 0, 240, kPictureWidth, kPictureHeight, 0x6AB844FF);
    // Darker grass specks by arithmetic instead of chance, so each run gives the same picture. A
    // row has one speck in every 29 pixels, and the next row's are shifted: x = 10 in row 240, x =
    // 4 in row 241.
    for (tUINT32 y = 240; y < kPictureHeight; ++y)
        for (tUINT32 x = 0; x < kPictureWidth; x += 1)
            if ((x * 7 + y * 13) % 29 == 0)
                blend(picture, static_cast<tINT32>(x), static_cast<tINT32>(y), 0x3E8A2AFF, 0.8f);
    barn(picture, 300, 96, 430, 262, {96});
    // A fence across the yard.
    for (tFLOAT32 y : {236.0f, 254.0f})
        line(picture, 0.0f, y, 300.0f, y, 5.0f, 0xF4EEE0FF);
    for (tFLOAT32 x = 8.0f; x < 300.0f; x += 36.0f)
        line(picture, x, 226.0f, x, 266.0f, 6.0f, 0xF4EEE0FF);
    ellipse(picture, 446.0f, 356.0f, 62.0f, 18.0f, 0x3A86D8FF);
    ellipse(picture, 446.0f, 352.0f, 50.0f, 10.0f, 0x7EC0F0FF);
    // The animals follow the fence and the pond, so they hide whatever they overlap.
    cow({picture, 14.0f, 196.0f, 1.45f}, standing(0.4f));
    sheep({picture, 180.0f, 270.0f, 1.0f}, standing(-0.5f, eFaceBlink));
    pig({picture, 272.0f, 262.0f, 1.05f}, standing(0.6f));
    duck({picture, 396.0f, 290.0f, 0.8f}, standing(0.0f));
    // Nine flowers 57 pixels apart, from x = 20 to x = 476, stepping through the heights 350, 364
    // and 378 so that they don't stand in a line.
    for (tINT32 flower = 0; flower < 9; ++flower)
    {
        const tFLOAT32 x = 20.0f + 57.0f * flower, y = 350.0f + 14.0f * (flower % 3);
        const tUINT32 petals = flower % 2 ? 0xFF6A8AFF : 0xFFFFFFFF;
        for (tINT32 p = 0; p < 5; ++p)
            circle(picture, x + 5.0f * std::cos(1.2566f * p), y + 5.0f * std::sin(1.2566f * p), 3.5f, petals);
        circle(picture, x, y, 3.0f, 0xFFD030FF);
    }
    return picture;
}

// Every piece's edges: light at the top and left, dark at the bottom and right.
tavAssetPicture cut(const tavAssetPicture& whole)
{
    // Works on a copy, because the preview is made from the same picture and must not show the
    // edges.
    tavAssetPicture pieces = whole;
    for (tUINT32 y = 0; y < kPictureHeight; ++y)
        for (tUINT32 x = 0; x < kPictureWidth; ++x)
        {
            const tUINT32 px = x % kPiece, py = y % kPiece;
            // The light edge is tested first, so it wins the two corners where both meet: px =
            // 127, py = 0 turns light, not dark.
            if (px < 2 || py < 2)
                blend(pieces, static_cast<tINT32>(x), static_cast<tINT32>(y), 0xFFFFFFFF, 0.45f);
            else if (px >= kPiece - 2 || py >= kPiece - 2)
                blend(pieces, static_cast<tINT32>(x), static_cast<tINT32>(y), 0x000000FF, 0.45f);
        }
    return pieces;
}

// Row by row from the top left, so a piece's region number is row * 4 + column. Region 5, for
// example, is row 1, column 1, the square from 128, 128 to 256, 256.
std::vector<tavAssetRegion> pieceRegions()
{
    std::vector<tavAssetRegion> regions;
    for (tUINT32 row = 0; row < kRows; ++row)
        for (tUINT32 column = 0; column < kColumns; ++column)
            regions.push_back({column * kPiece, row * kPiece, (column + 1) * kPiece, (row + 1) * kPiece});
    return regions;
}

// The whole picture shrunk by averaging the pixels each preview pixel covers.
tavAssetPicture preview(const tavAssetPicture& whole)
{
    tavAssetPicture small(kPreviewWidth, kPreviewHeight);
    for (tUINT32 y = 0; y < kPreviewHeight; ++y)
        for (tUINT32 x = 0; x < kPreviewWidth; ++x)
        {
            // The scale is 8 to 3, so a preview pixel covers two or three source columns: 0 to 2,
            // 2 to 5, 5 to 8 and so on, the end not included. Each range starts where the last one
            // ended, so no pixel is skipped or counted twice, and the last ends at exactly 512. As
            // the preview is smaller than the picture, no range is empty and count cannot be zero
            // below.
            const tUINT32 x0 = x * kPictureWidth / kPreviewWidth, x1 = (x + 1) * kPictureWidth / kPreviewWidth;
            const tUINT32 y0 = y * kPictureHeight / kPreviewHeight, y1 = (y + 1) * kPictureHeight / kPreviewHeight;
            tUINT32 sum[4] = {}, count = 0;
            // count steps with the source pixel, not with the four channels, so it divides each
            // channel's sum correctly. The index takes the picture to be kPictureWidth wide.
            for (tUINT32 sy = y0; sy < y1; ++sy)
                for (tUINT32 sx = x0; sx < x1; ++sx, ++count)
                    for (tUINT32 k = 0; k < 4; ++k)
                        sum[k] += whole.pixels[(size_t(sy) * kPictureWidth + sx) * 4 + k];
            // The averaged alpha is dropped and the result made opaque.
            small.set(x, y, ((sum[0] / count) << 24) | ((sum[1] / count) << 16) | ((sum[2] / count) << 8) | 0xFF);
        }
    return small;
}

tavAssetPicture emptyCell()
{
    tavAssetPicture picture(kPiece, kPiece);
    roundRect(picture, 4, 4, kPiece - 4, kPiece - 4, 10, 0xFFFFFF30);
    // One loop draws all four sides. The dashes start at 10, 26 and so on up to 106, and the last
    // ends at 114. The cast keeps the comparison signed.
    for (tINT32 dash = 10; dash < static_cast<tINT32>(kPiece) - 14; dash += 16)
    {
        // Mirrors the near strip: 6 to 8 on one side, 120 to 122 on the other.
        const tINT32 far = static_cast<tINT32>(kPiece) - 8;
        rect(picture, dash, 6, dash + 8, 8, 0xFFFFFFA0);
        rect(picture, dash, far, dash + 8, far + 2, 0xFFFFFFA0);
        rect(picture, 6, dash, 8, dash + 8, 0xFFFFFFA0);
        rect(picture, far, dash, far + 2, dash + 8, 0xFFFFFFA0);
    }
    return picture;
}

// Paints all that never moves. The board, tray and preview frames are placed from the same
// constants as the widgets in design, so moving a constant moves both.
tavAssetPicture table()
{
    tavAssetPicture picture(kScreenWidth, kScreenHeight);
    verticalGradient(picture, 0xB07A46FF, 0x8A5A30FF);
    for (tINT32 plank = 1; plank < 8; ++plank)
        rect(picture, 0, plank * 96, kScreenWidth, plank * 96 + 3, 0x6A4224FF);
    panel(picture, 332, 14, 692, 70, "Jigsaw", 40, kPanelFace, kPanelRim, 0xFFE080FF);
    roundRect(picture, kBoardX - 12, kBoardY - 12, kBoardX + kPictureWidth + 12, kBoardY + kPictureHeight + 12, 14,
              0x3A2010FF);
    // Exactly the rectangle of the "placement" spot; the frame around it is 12 pixels wider on
    // each side.
    rect(picture, kBoardX, kBoardY, kBoardX + kPictureWidth, kBoardY + kPictureHeight, 0x2A1A0EFF);
    // The right edge is at 1012, level with the exit button's. Four cells of 100 from x = 600 end
    // at 1000, which leaves 12 pixels of frame.
    roundRect(picture, kTrayX - 12, kTrayY - 12, kTrayX + kTrayWidth - 8, kTrayY + kTrayHeight, 14, 0x5A3418FF);
    panel(picture, kTrayX + 110, kTrayY - 52, kTrayX + 300, kTrayY - 16, "Pieces", 24, kPanelFace, kPanelRim,
          kPanelText);
    panel(picture, kBoardX, kBoardY + kPictureHeight + 28, kBoardX + kPictureWidth, kBoardY + kPictureHeight + 72,
          "Drag each piece onto the board", 26, kPanelFace, kPanelRim, kPanelText);
    roundRect(picture, kPreviewX - 8, kPreviewY - 8, kPreviewX + kPreviewWidth + 8, kPreviewY + kPreviewHeight + 8,
              10, 0x3A2010FF);
    panel(picture, kPreviewX - 8, kPreviewY + kPreviewHeight + 16, kPreviewX + kPreviewWidth + 8,
          kPreviewY + kPreviewHeight + 52, "The picture", 24, kPanelFace, kPanelRim, kPanelText);
    return picture;
}

// A failed text does not stop the panel from being written, but the result is still false.
bool winPanel(const std::string& name)
{
    tavAssetPicture picture(620, 240);
    roundRect(picture, 0, 0, 620, 240, 26, 0x5A3418FF);
    roundRect(picture, 6, 6, 614, 234, 21, 0xFFF6E0F4);
    bool ok = assetgenDrawTextCentred(picture, "Well done!", 310, 30, 48, 0x5A3418FF);
    ok = assetgenDrawTextCentred(picture, "The picture is whole again.", 310, 100, 28, 0x5A3418FF) && ok;
    ok = assetgenDrawTextCentred(picture, "Click to go on", 310, 160, 28, 0x2A7A2AFF) && ok;
    return writeWhole(name, picture) && ok;
}

tavGUIDesignWidgetRecord spot(const char* name, tINT32 x, tINT32 y, tUINT32 width, tUINT32 height)
{
    return assetdesign::hotSpot(named(name), x, y, width, height);
}

tavGUIDesignWidgetRecord image(const char* name, tUINT32 asset, tINT32 x, tINT32 y)
{
    return assetdesign::staticImage(named(name), x, y, 0, 0, asset);
}

// Positions in the asset list of design, which must keep this order: a widget given ePreview shows
// entry 4, "game/preview".
enum
{
    ePicture,
    eSquare,
    eTable,
    eExitButton,
    ePreview,
    eWinPanel
};

// The part after "game/" in each asset's path is the file name assetgenWriteJigsaw writes, so a
// renamed texture must change in both places.
tavGUIDesignData design()
{
    tavGUIDesignData data;
    data.assets = {{named("p1"), eGUIDesignAssetTexture, "game/picture"},
                   {named("square"), eGUIDesignAssetTexture, "game/square"},
                   {named("table"), eGUIDesignAssetTexture, "game/table"},
                   {named("exitbutton"), eGUIDesignAssetTexture, "game/exit"},
                   {named("preview"), eGUIDesignAssetTexture, "game/preview"},
                   {named("winpanel"), eGUIDesignAssetTexture, "game/winpanel"}};
    const tavGUIDesignWidgetRecord exit = assetdesign::imageButton(
        named("exit"), static_cast<tINT32>(kExit.x), static_cast<tINT32>(kExit.y), eExitButton);
    // The three spots at 0, 0 mark no place on the table but hold sizes: 128 for the grid and the
    // piece, 100 for a tray cell. The placement area divided by the grid gives the 4 x 3 places.
    data.screens.push_back(
        {named("game"),
         {image("background", eTable, 0, 0), image("picture", ePreview, kPreviewX, kPreviewY),
          spot("placement", kBoardX, kBoardY, kPictureWidth, kPictureHeight),
          spot("pieces", kTrayX, kTrayY, kTrayWidth, kTrayHeight), spot("piece_grid", 0, 0, kPiece, kPiece),
          spot("piece_size", 0, 0, kPiece, kPiece), spot("piece_tray", 0, 0, kTrayCell, kTrayCell), exit}});
    // Centres the 620 x 240 panel: (1024 - 620) / 2 = 202 and (768 - 240) / 2 = 264. A new panel
    // size in winPanel needs new numbers here.
    data.screens.push_back({named("win"), {image("panel", eWinPanel, 202, 264)}});
    return data;
}
} // namespace

// Each step stands before "&& ok", so it runs even after an earlier failure; one bad file makes
// the result false but the others are still written.
bool assetgenWriteJigsaw(const std::string& gameFolder)
{
    const std::string at = gameFolder + "/";
    // Drawn once and used twice, so the pieces and the preview show the same scene.
    const tavAssetPicture whole = farmyard();
    bool ok = assetgenWriteMicroGameSounds(gameFolder);
    ok = assetgenWriteTexture(at + "picture", cut(whole), pieceRegions()) && ok;
    ok = writeWhole(at + "preview", preview(whole)) && ok;
    ok = writeWhole(at + "square", emptyCell()) && ok;
    ok = writeWhole(at + "table", table()) && ok;
    ok = winPanel(at + "winpanel") && ok;
    ok = writeButton(at + "exit", kExit.x2 - kExit.x, kExit.y2 - kExit.y, "Exit", 0xC8502AFF, 0xFFFFFFFF) && ok;
    ok = tavSaveGUIDesign(at + "design", design()) && ok;
    return ok;
}
