// World 6, the board games, on a 480 x 320 screen: the front end's design
// "gui6/main" (title, game, mode and game-list screens on a teal backdrop)
// and one design a game, each with its menu, settings, rules, game and
// result screens: "game3" chess (ivory and ebony silhouettes on wood),
// "game4" Othello (black and white discs on green), "game10" the fox and the
// geese (an orange fox and white geese on a meadow) and "game100" the
// tracer's screens. The board stands on the left, the players' names and
// the status on the right. Also the click, title and high-score samples.
#include "assetgen.h"
#include "designkit.h"
#include "drawing.h"
#include "utils/guidesign/guidesignwriter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace assetdraw;
using assetdesign::named;

// Size in pixels of the screen the designs are laid out for; the backgrounds and backdrops are
// painted at exactly this size, so a full-screen widget shows them unscaled.
const tINT32 kWidth = 480, kHeight = 320;
// Colours here are packed 0xRRGGBBAA, so the last byte is the opacity: FF covers fully, and a
// value such as 0x00000050 is a thin black veil that darkens what is already there.
const tUINT32 kWhite = 0xFFFFFFFF;
const tUINT32 kInk = 0x1C1A17FF;
const tUINT32 kGold = 0xF2C14EFF;
// The board: the "playarea" of every game screen, and the right-hand panel.
const tINT32 kBoardLeft = 8, kBoardTop = 8, kBoardSize = 304;
// The middle of the status box that gameBackground paints from x 326 to 466: (326 + 466) / 2 =
// 396. Move both together.
const tINT32 kPanelCentre = 396;
// Piece and board cells are drawn at 64 pixels and shown at about 38.
const tUINT32 kCell = 64;

// The asset indices of every game design, in table order.
enum
{
    // These values are positions in the asset table, so gameDesign must push its assets in exactly
    // this order; a widget stores just the number and would show the wrong picture after a swap.
    eAssetBackground,
    eAssetBoard,
    eAssetPieces,
    eAssetBackdrop,
    eAssetPanel,
    // The first of a run, one entry for each row of kGameButtons: the row with index i is asset 5
    // + i, so "menu", index 9, is asset 14. It has to stay last in this list.
    eAssetButtons
};

// The two ends of the background gradient and the colour of the frame round the board; resultPanel
// darkens the last two for its own border and face.
struct Palette
{
    tUINT32 top, bottom, rim;
};

// ---- figures ------------------------------------------------------------

// A figure: its shapes drawn into a mask, then laid down as a rim two pixels
// wide in the outline colour and the body in the fill, shaded to the right.
class Figure
{
public:
    // The mask starts fully transparent, so a figure with nothing drawn into it composes to
    // nothing.
    Figure() : m_Mask(kCell, kCell) {}
    tavAssetPicture& mask() { return m_Mask; }

    // Lays the figure into the cell whose top left corner is left, top. The target needs a full
    // cell of room there, because every pixel of the cell is visited.
    void compose(tavAssetPicture& into, tUINT32 left, tUINT32 top, tUINT32 fill, tUINT32 outline) const
    {
        // A signed copy of the cell size: the search below looks at x - 2 and y - 2, which go
        // below zero at the edges.
        const tINT32 size = static_cast<tINT32>(kCell);
        for (tINT32 y = 0; y < size; ++y)
            for (tINT32 x = 0; x < size; ++x)
            {
                // The strongest coverage near the pixel, not the sum, so the soft edge of the mask
                // stays soft in the rim and the value never passes 1.
                tFLOAT32 rim = 0.0f;
                // Looks at the 21 offsets of a small round brush: of the 5 by 5 square just the
                // four corners drop out, since 2 * 2 + 2 * 2 = 8 is above 5 while 2 * 2 + 1 * 1 =
                // 5 is kept.
                for (tINT32 dy = -2; dy <= 2; ++dy)
                    for (tINT32 dx = -2; dx <= 2; ++dx)
                        if (dx * dx + dy * dy <= 5)
                            rim = std::max(rim, cover(x + dx, y + dy));
                // The rim is laid under the whole figure, not just round it; the body pass then
                // hides the middle.
                blend(into, left + x, top + y, outline, rim);
            }
        // Must follow the rim pass, or the outline colour would cover the body. The share of black
        // grows from 0 at the left edge to 0.25 * 63 / 64, about 0.246, at the right; half way
        // across it is 0.125.
        for (tINT32 y = 0; y < size; ++y)
            for (tINT32 x = 0; x < size; ++x)
                blend(into, left + x, top + y, mix(fill, 0x000000FF, 0.25f * x / size), cover(x, y));
    }

private:
    // How much of a pixel the mask covers, 0 to 1.
    tFLOAT32 cover(tINT32 x, tINT32 y) const
    {
        // Outside the cell counts as empty. This keeps the brush from reading beyond the mask or
        // from the neighbouring row, and means a shape touching the cell's edge gets its rim cut
        // off there.
        if (x < 0 || y < 0 || x >= static_cast<tINT32>(kCell) || y >= static_cast<tINT32>(kCell))
            return 0.0f;
        // Byte 3 of a pixel is its alpha. The colour bytes are not read, so the white the figures
        // are drawn in has no effect on the finished piece.
        return m_Mask.pixels[(size_t(y) * kCell + size_t(x)) * 4 + 3] / 255.0f;
    }

    // Holds one figure at a time; shapes drawn into it add up, since nothing here clears it.
    tavAssetPicture m_Mask;
};

// The foot shared by all six chessmen. Its upper bar starts at y 44 and the bodies reach down to
// 45, so the parts overlap by a row and the rim finds no gap between them.
void chessBase(tavAssetPicture& m)
{
    roundRect(m, 13, 50, 51, 59, 3, kWhite);
    roundRect(m, 17, 44, 47, 51, 2, kWhite);
}

// Stacked from the foot upwards: tapering body, collar, domed crown, then the two bars of the
// cross. The cross runs down to y 17, into the dome that begins at 15, so it is joined to it.
void drawKing(tavAssetPicture& m)
{
    chessBase(m);
    polygon(m, {{20, 45}, {44, 45}, {40, 27}, {24, 27}}, kWhite);
    roundRect(m, 19, 22, 45, 29, 2, kWhite);
    ellipse(m, 32, 22, 11, 7, kWhite);
    rect(m, 30, 3, 34, 17, kWhite);
    rect(m, 25, 7, 39, 11, kWhite);
}

// The second polygon is the crown, with five points at x 15, 24, 32, 40 and 49 and notches between
// them.
void drawQueen(tavAssetPicture& m)
{
    chessBase(m);
    polygon(m, {{20, 45}, {44, 45}, {40, 28}, {24, 28}}, kWhite);
    polygon(m, {{19, 31}, {45, 31}, {49, 13}, {42, 23}, {40, 10}, {36, 22}, {32, 7}, {28, 22}, {24, 10}, {22, 23},
                {15, 13}},
            kWhite);
    // A ball on each point of the crown, centred one pixel above its tip: y 6 for the middle one,
    // 9 for the inner pair and 12 for the outer pair. Comparing these floats with == works because
    // the values are whole numbers that a float holds exactly.
    for (tFLOAT32 x : {15.0f, 24.0f, 32.0f, 40.0f, 49.0f})
        circle(m, x, x == 32.0f ? 6.0f : (x == 15.0f || x == 49.0f ? 12.0f : 9.0f), 3.2f, kWhite);
}

// The three blocks on top leave gaps of four pixels, x 24 to 28 and 36 to 40. The rim creeps two
// pixels in from each side, so narrower gaps would fill with outline.
void drawRook(tavAssetPicture& m)
{
    chessBase(m);
    rect(m, 21, 24, 43, 45, kWhite);
    rect(m, 17, 16, 47, 25, kWhite);
    rect(m, 17, 8, 24, 17, kWhite);
    rect(m, 28, 8, 36, 17, kWhite);
    rect(m, 40, 8, 47, 17, kWhite);
}

// One closed outline of a horse's head looking left, with the muzzle at x 11. The points run round
// the shape in order; chessDetails places the eye, mane and nostril to fit these coordinates, so
// change them together.
void drawKnight(tavAssetPicture& m)
{
    chessBase(m);
    polygon(m, {{19, 45}, {47, 45}, {46, 33}, {43, 21}, {38, 12}, {37, 4}, {33, 10}, {28, 11}, {19, 18}, {11, 28},
                {13, 33}, {20, 34}, {28, 30}, {23, 39}},
            kWhite);
}

// The mitre is a plain oval here; its slit is added later by chessDetails, because a mask holds
// coverage and no second colour.
void drawBishop(tavAssetPicture& m)
{
    chessBase(m);
    polygon(m, {{22, 45}, {42, 45}, {37, 33}, {27, 33}}, kWhite);
    ellipse(m, 32, 34, 11, 3.5f, kWhite);
    ellipse(m, 32, 23, 9, 12, kWhite);
    circle(m, 32, 9, 3.5f, kWhite);
}

// The round head spans y 11.5 to 28.5, lower than the tops of the other pieces, which keeps the
// pawn the smallest of the set.
void drawPawn(tavAssetPicture& m)
{
    chessBase(m);
    polygon(m, {{23, 45}, {41, 45}, {36, 28}, {28, 28}}, kWhite);
    ellipse(m, 32, 29, 9, 3, kWhite);
    circle(m, 32, 20, 8.5f, kWhite);
}

// The marks drawn over a figure in its outline colour.
void chessDetails(tavAssetPicture& picture, tINT32 kind, tUINT32 left, tUINT32 top, tUINT32 colour)
{
    // The figures' coordinates count from the corner of their cell, so the cell's corner is added
    // to place the marks in the full picture.
    const tFLOAT32 x = static_cast<tFLOAT32>(left), y = static_cast<tFLOAT32>(top);
    // The numbers are positions in the kinds table of chessPieces: 3 the knight, 4 the bishop, 2
    // the rook. The king, queen and pawn get no marks.
    if (kind == 3)
    {
        circle(picture, x + 29, y + 17, 2.2f, colour);           // the eye
        line(picture, x + 40, y + 15, x + 44, y + 36, 1.5f, colour); // the mane
        circle(picture, x + 15, y + 29, 1.2f, colour);           // the nostril
    }
    else if (kind == 4)
        line(picture, x + 35, y + 17, x + 30, y + 26, 2.0f, colour); // the mitre's slit
    else if (kind == 2)
        line(picture, x + 21, y + 25, x + 43, y + 25, 1.5f, colour);
}

// Draws a sheet of six columns, one for each kind, and two rows, one for each owner. Regions are
// appended, so the list must come in empty for region owner * 6 + kind to hold: the second owner's
// knight is region 9, at left 192 and top 64.
tavAssetPicture chessPieces(std::vector<tavAssetRegion>& regions)
{
    // The order fixes both the region numbers and the kind numbers that chessDetails tests.
    const std::function<void(tavAssetPicture&)> kinds[] = {drawKing, drawQueen, drawRook,
                                                           drawKnight, drawBishop, drawPawn};
    // Indexed by owner: the light set first, then the dark one.
    const tUINT32 fills[] = {0xF6F0E0FF, 0x2C2A30FF};
    // The reverse contrast of the fills, a dark rim on light pieces and a pale rim on dark ones,
    // so both sets stand out on both kinds of square.
    const tUINT32 outlines[] = {0x2A1E14FF, 0xE8DCC4FF};
    tavAssetPicture picture(6 * kCell, 2 * kCell);
    for (tUINT32 owner = 0; owner < 2; ++owner)
        for (tUINT32 kind = 0; kind < 6; ++kind)
        {
            // A fresh figure for each piece; a reused one would still carry the shapes of the
            // piece before.
            Figure figure;
            kinds[kind](figure.mask());
            const tUINT32 left = kind * kCell, top = owner * kCell;
            figure.compose(picture, left, top, fills[owner], outlines[owner]);
            // Comes after compose, whose body pass would otherwise paint over the marks.
            chessDetails(picture, static_cast<tINT32>(kind), left, top, outlines[owner]);
            regions.push_back({left, top, left + kCell, top + kCell});
        }
    return picture;
}

// Painted from back to front: shadow, rim, face, shine. The shadow reaches 2 + 27 = 29 pixels to
// the right and 3 + 27 = 30 down, so a disc centred in its cell stays within the 32 it has and
// does not spill into the next region.
void drawDisc(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tUINT32 face, tUINT32 rim, tUINT32 shine)
{
    // Translucent black, shifted right and down from the disc.
    circle(picture, cx + 2, cy + 3, 27, 0x00000060);
    circle(picture, cx, cy, 27, rim);
    circle(picture, cx, cy, 24, face);
    ellipse(picture, cx - 7, cy - 9, 10, 6, shine);
}

// Region 0 is the black disc and region 1 the white one. The list is assigned as a whole here, so
// earlier entries are dropped rather than added to.
tavAssetPicture othelloDiscs(std::vector<tavAssetRegion>& regions)
{
    tavAssetPicture picture(2 * kCell, kCell);
    drawDisc(picture, 32, 32, 0x1E1E22FF, 0x55555CFF, 0xFFFFFF38);
    // The centre of the second cell: 64 + 32 = 96. The shine is more opaque than on the black
    // disc, as a faint one would hardly show on a near-white face.
    drawDisc(picture, 96, 32, 0xF4F4F0FF, 0x9A9A94FF, 0xFFFFFFA0);
    regions = {{0, 0, kCell, kCell}, {kCell, 0, 2 * kCell, kCell}};
    return picture;
}

// Draws straight into the sheet, without a Figure: each part is laid down dark and then again a
// little smaller in its own colour, which leaves the outline. x and y are the cell's top left
// corner.
void drawFox(tavAssetPicture& picture, tFLOAT32 x, tFLOAT32 y)
{
    const tUINT32 orange = 0xE8711CFF, dark = 0x7A3408FF;
    polygon(picture, {{x + 10, y + 4}, {x + 26, y + 20}, {x + 14, y + 30}}, dark);
    polygon(picture, {{x + 54, y + 4}, {x + 38, y + 20}, {x + 50, y + 30}}, dark);
    polygon(picture, {{x + 12, y + 9}, {x + 23, y + 21}, {x + 15, y + 27}}, orange);
    polygon(picture, {{x + 52, y + 9}, {x + 41, y + 21}, {x + 49, y + 27}}, orange);
    // Drawn after the ears so that the head hides their lower ends; the orange oval is two pixels
    // smaller each way, leaving a two-pixel rim.
    ellipse(picture, x + 32, y + 34, 22, 20, dark);
    ellipse(picture, x + 32, y + 34, 20, 18, orange);
    polygon(picture, {{x + 14, y + 38}, {x + 50, y + 38}, {x + 32, y + 60}}, kWhite);
    circle(picture, x + 32, y + 57, 4, kInk);
    circle(picture, x + 24, y + 32, 3, kInk);
    circle(picture, x + 40, y + 32, 3, kInk);
    // Glints one pixel right of and one above the middle of each eye.
    circle(picture, x + 25, y + 31, 1, kWhite);
    circle(picture, x + 41, y + 31, 1, kWhite);
}

// Uses the same dark-then-smaller layering as the fox. The body comes first, so the neck and its
// grey edge lie over it, and the head in turn covers the top of the neck.
void drawGoose(tavAssetPicture& picture, tFLOAT32 x, tFLOAT32 y)
{
    const tUINT32 grey = 0x8A8A90FF, beak = 0xF29A1EFF;
    ellipse(picture, x + 30, y + 44, 24, 15, grey);
    ellipse(picture, x + 30, y + 44, 22, 13, kWhite);
    // Ten pixels of grey under seven of white leave an edge of one and a half pixels on each side
    // of the neck.
    line(picture, x + 42, y + 38, x + 44, y + 14, 10, grey);
    line(picture, x + 42, y + 38, x + 44, y + 14, 7, kWhite);
    circle(picture, x + 45, y + 12, 9, grey);
    circle(picture, x + 45, y + 12, 7.5f, kWhite);
    polygon(picture, {{x + 51, y + 8}, {x + 62, y + 13}, {x + 51, y + 17}}, beak);
    circle(picture, x + 46, y + 10, 1.8f, kInk);
    line(picture, x + 16, y + 42, x + 34, y + 46, 2, grey);
    // The legs start at y 58, just inside the body's lower edge at 44 + 15 = 59, so they join it.
    line(picture, x + 24, y + 58, x + 24, y + 62, 3, beak);
    line(picture, x + 36, y + 58, x + 36, y + 62, 3, beak);
}

// The fox is region 0 and the goose region 1, the goose shifted right by one cell.
tavAssetPicture foxAndGeese(std::vector<tavAssetRegion>& regions)
{
    tavAssetPicture picture(2 * kCell, kCell);
    drawFox(picture, 0, 0);
    drawGoose(picture, kCell, 0);
    regions = {{0, 0, kCell, kCell}, {kCell, 0, 2 * kCell, kCell}};
    return picture;
}

// Nine number discs for the tracer, 1 to 9.
tavAssetPicture numberDiscs(std::vector<tavAssetRegion>& regions)
{
    tavAssetPicture picture(9 * kCell, kCell);
    for (tUINT32 i = 0; i < 9; ++i)
    {
        // The middle of cell i: the ninth disc, i = 8, is centred at 8 * 64 + 32 = 544 and carries
        // the digit 9.
        const tFLOAT32 cx = i * kCell + 32.0f;
        drawDisc(picture, cx, 32, 0x2F6FD0FF, 0x173A70FF, 0xFFFFFF50);
        const std::string digit = std::to_string(i + 1);
        assetgenDrawTextCentred(picture, digit.c_str(), static_cast<tINT32>(cx), 14, 32, kWhite);
        // Region i shows the digit i + 1. Appended, so the caller's list has to be empty at the
        // start.
        regions.push_back({i * kCell, 0, i * kCell + kCell, kCell});
    }
    return picture;
}

// ---- boards and backgrounds ----------------------------------------------

// Region 0 the mark of a legal target, 1 and 2 the two kinds of square.
tavAssetPicture boardCells(tUINT32 light, tUINT32 dark, tUINT32 mark, bool grid)
{
    tavAssetPicture picture(3 * kCell, kCell);
    // The mark keeps three pixels clear on every side, so marks on neighbouring squares stay
    // apart; its middle carries a paler dot.
    roundRect(picture, 3, 3, kCell - 3, kCell - 3, 10, mark);
    circle(picture, 32, 32, 10, mix(mark, kWhite, 0.5f));
    rect(picture, kCell, 0, 2 * kCell, kCell, light);
    rect(picture, 2 * kCell, 0, 3 * kCell, kCell, dark);
    // Starts at 1 to leave the mark cell without grain or grid lines.
    for (tINT32 i = 1; i <= 2; ++i)
    {
        const tINT32 left = i * static_cast<tINT32>(kCell);
        // A faint grain, and the grid lines of a felt board.
        for (tINT32 y = 0; y < static_cast<tINT32>(kCell); y += 7)
            line(picture, left + 2, y + 2, left + kCell - 3, y + 4, 1, 0x0000000C);
        // Just the top and left edges are drawn; the next cell supplies the line on the right and
        // below. Drawing all four would double every inner line to four pixels.
        if (grid)
        {
            rect(picture, left, 0, left + kCell, 2, 0x00000070);
            rect(picture, left, 0, left + 2, kCell, 0x00000070);
        }
    }
    return picture;
}

// The rectangles of the three cells that boardCells paints side by side; the order is what gives
// the regions their numbers.
std::vector<tavAssetRegion> threeRegions()
{
    return {{0, 0, kCell, kCell}, {kCell, 0, 2 * kCell, kCell}, {2 * kCell, 0, 3 * kCell, kCell}};
}

// The play screen: a gradient, a rim round the board and the panel.
tavAssetPicture gameBackground(const Palette& palette)
{
    // Painted in layers. The frame is a solid block, six pixels larger than the board on each side
    // (2 to 318), so the area under the board has the rim colour too until the squares are laid on
    // it.
    tavAssetPicture picture(kWidth, kHeight);
    verticalGradient(picture, palette.top, palette.bottom);
    roundRect(picture, kBoardLeft - 6, kBoardTop - 6, kBoardLeft + kBoardSize + 6, kBoardTop + kBoardSize + 6, 6,
              palette.rim);
    roundRect(picture, 320, 4, 476, 316, 10, 0x00000050);
    // The darker box behind the status line, which gameDesign sets at y 198 between this box's
    // edges at 186 and 230.
    roundRect(picture, 326, 186, 466, 230, 8, 0x00000060);
    return picture;
}

// Menus and result screens: the gradient with a checker band and a title bar.
tavAssetPicture backdrop(const Palette& palette)
{
    tavAssetPicture picture(kWidth, kHeight);
    verticalGradient(picture, palette.top, palette.bottom);
    // Squares of 24 pixels, 480 / 24 = 20 columns in two rows that fill the bottom 48 lines. A
    // square is drawn where column plus row is even: column 0 in the row at y 272, column 1 in the
    // row at y 296.
    for (tINT32 x = 0; x < kWidth; x += 24)
        for (tINT32 row = 0; row < 2; ++row)
            if ((x / 24 + row) % 2 == 0)
                rect(picture, x, kHeight - 48 + row * 24, x + 24, kHeight - 24 + row * 24, 0xFFFFFF18);
    // The bar spans y 6 to 44, round the default height of 12 that title uses.
    roundRect(picture, 16, 6, kWidth - 16, 44, 10, 0x00000050);
    return picture;
}

// The size 320 by 180 is repeated where gameDesign places the panel at 80, 70, which centres it on
// the screen: (480 - 320) / 2 = 80 and (320 - 180) / 2 = 70.
tavAssetPicture resultPanel(const Palette& palette)
{
    // The border is the larger rounded box showing four pixels round the smaller one; outside the
    // rounded corners the picture stays transparent.
    tavAssetPicture picture(320, 180);
    roundRect(picture, 0, 0, 320, 180, 18, mix(palette.rim, 0x000000FF, 0.4f));
    roundRect(picture, 4, 4, 316, 176, 15, mix(palette.bottom, 0x000000FF, 0.2f));
    return picture;
}

// ---- designs ------------------------------------------------------------

struct ButtonArt
{
    // The ending of the picture's file name and also the key by which the designs look the button
    // up.
    const char* file;
    const char* words;
    // In pixels. Used both to paint the picture and to work out the left edge of a centred button,
    // so the two cannot drift apart for the game buttons.
    tUINT32 width;
};

// The image buttons of a game design, written beside it; their asset
// indices follow the fixed ones.
const ButtonArt kGameButtons[] = {{"player1", "Player 1", 200}, {"player2", "Player 2", 200},
                                  {"player3", "Player 3", 200}, {"rules", "Rules", 200},
                                  {"settings", "Settings", 200}, {"list", "Game list", 200},
                                  {"play", "Play", 200},         {"ok", "OK", 160},
                                  {"next", "Next", 160},         {"menu", "Menu", 136}};
const tUINT32 kButtonHeight = 44;

// An image button of the design centred on x, with its top at y.
tavGUIDesignWidgetRecord imageButton(tUINT32 id, tINT32 x, tINT32 y, const char* file)
{
    // Finds the button by the text of its name and turns the centre into a left edge: "ok" is 160
    // wide, so at x 240 it starts at 160, and as row 7 it is asset 5 + 7 = 12.
    for (tUINT32 i = 0; i < sizeof(kGameButtons) / sizeof(kGameButtons[0]); ++i)
        if (std::string(kGameButtons[i].file) == file)
            return assetdesign::imageButton(id, x - static_cast<tINT32>(kGameButtons[i].width) / 2, y,
                                            eAssetButtons + i);
    // A name not in the table still gives a button, but with no picture and with x taken as it
    // stands instead of as the centre.
    return assetdesign::imageButton(id, x, y, kGUIDesignNoAsset);
}

// The result screens pass their own y, because their title sits inside the panel and not in the
// bar at the top.
tavGUIDesignWidgetRecord title(const char* words, tINT32 y = 12)
{
    tavGUIDesignWidgetRecord record = assetdesign::text(0, kWidth / 2, y, words, kGold);
    // The font is given by name, so whoever shows the design has to know a font called
    // "titlefont".
    record.font = "titlefont";
    return record;
}

tavGUIDesignWidgetRecord words(const char* text, tINT32 x, tINT32 y, tUINT32 colour = kWhite)
{
    return assetdesign::text(0, x, y, text, colour);
}

// Goes first in a screen's widget list, with the texts and buttons listed after it.
tavGUIDesignWidgetRecord fullScreen(tUINT32 asset)
{
    return assetdesign::staticImage(0, 0, 0, kWidth, kHeight, asset);
}

// The words of one game. The outer list of rules is the pages and the inner one the lines of a
// page, each already broken to fit the screen. Pointers are stored, so the texts must be literals
// or live as long.
struct GameDesignText
{
    const char* name;
    std::vector<std::vector<const char*>> rules;
};

// The screens every game's design has, from 7 menu items to the result.
tavGUIDesignData gameDesign(const std::string& folder, const GameDesignText& text,
                            std::vector<tavGUIDesignWidgetRecord> extraGameItems = {},
                            bool interlude = false)
{
    tavGUIDesignData design;
    // From here to the end of the button loop the order of the pushes must match the asset enum.
    // The first three also get a name, so they can be found without their index; the rest are
    // reached by number alone.
    design.assets.push_back(assetdesign::namedTexture("background", folder + "_background"));
    design.assets.push_back(assetdesign::namedTexture("board", folder + "_board"));
    design.assets.push_back(assetdesign::namedTexture("pieces", folder + "_pieces"));
    design.assets.push_back(assetdesign::texture(folder + "_backdrop"));
    design.assets.push_back(assetdesign::texture(folder + "_panel"));
    for (const ButtonArt& button : kGameButtons)
        design.assets.push_back(assetdesign::texture("gui/button_" + std::string(button.file)));

    // The centres of the two button columns. At 200 pixels wide the buttons run from 28 to 228 and
    // from 252 to 452, leaving equal margins of 28 on both sides.
    const tINT32 left = 128, right = 352;
    design.screens.push_back({named("MenuScreen"),
                              {fullScreen(eAssetBackdrop), title(text.name), imageButton(1, left, 62, "player1"),
                               imageButton(2, left, 124, "player2"), imageButton(3, left, 186, "player3"),
                               imageButton(4, left, 248, "rules"), imageButton(7, right, 62, "play"),
                               imageButton(5, right, 124, "settings"), imageButton(6, right, 186, "list")}});
    design.screens.push_back({named("SettingsScreen"),
                              {fullScreen(eAssetBackdrop), title("Settings"),
                               assetdesign::text(0, 40, 86, "Effects", kWhite, false),
                               assetdesign::sliderBar(named("sfx"), 160, 84, 280, 32, 100.0f, 0.0f),
                               assetdesign::text(0, 40, 156, "Music", kWhite, false),
                               assetdesign::sliderBar(named("music"), 160, 154, 280, 32, 100.0f, 0.0f),
                               imageButton(1, kWidth / 2, 236, "ok")}});
    // One screen a page, numbered from 1: chess has two pages and gets "RulesScreen1" and
    // "RulesScreen2". The number of screens thus follows the text, and a game without pages would
    // have no rules screen.
    for (size_t page = 0; page < text.rules.size(); ++page)
    {
        tavGUIDesignScreenRecord screen{named(("RulesScreen" + std::to_string(page + 1)).c_str()),
                                        {fullScreen(eAssetBackdrop), title("Rules")}};
        // Lines are 28 pixels apart: four of them stand at y 62, 90, 118 and 146, well above the
        // button at 252. A page has no check for too many lines.
        tINT32 y = 62;
        for (const char* lineText : text.rules[page])
        {
            screen.widgets.push_back(assetdesign::text(0, 28, y, lineText, kWhite, false));
            y += 28;
        }
        screen.widgets.push_back(imageButton(1, kWidth / 2, 252, "next"));
        design.screens.push_back(screen);
    }
    // This screen has no picture widget of its own; the background, board and pieces are in the
    // asset list under their names instead.
    tavGUIDesignScreenRecord game{named("GameScreen"),
                                  {assetdesign::hotSpot(named("playarea"), kBoardLeft, kBoardTop, kBoardSize,
                                                        kBoardSize),
                                   words("", kPanelCentre, 198), imageButton(6, kPanelCentre, 256, "menu")}};
    // The helper gives every text the id 0, so the status line gets its real one here. Index 1
    // relies on the order of the list above: a widget put in front of the text would take the id
    // instead.
    game.widgets[1].id = named("status");
    // A game's own items go at the end, which leaves the index used above valid.
    for (const tavGUIDesignWidgetRecord& item : extraGameItems)
        game.widgets.push_back(item);
    design.screens.push_back(game);
    // The result screens hold this panel and no full-screen picture, so they cover just the middle
    // of the screen.
    const tavGUIDesignWidgetRecord panel = assetdesign::staticImage(0, 80, 70, 320, 180, eAssetPanel);
    design.screens.push_back({named("WinScreen"),
                              {panel, title("Game over", 92), words("The game is decided.", kWidth / 2, 140),
                               imageButton(1, kWidth / 2, 190, "ok")}});
    design.screens.push_back({named("FailScreen"),
                              {panel, title("Game over", 92), words("No lives are left.", kWidth / 2, 140),
                               imageButton(1, kWidth / 2, 190, "ok")}});
    // An extra screen for a game with levels. Its text is left empty and given the id "fill", so
    // that the words can be put in while the game runs.
    if (interlude)
    {
        tavGUIDesignWidgetRecord fill = words("", kWidth / 2, 140);
        fill.id = named("fill");
        design.screens.push_back({named("InterludeScreen"),
                                  {panel, title("Next level", 92), fill, imageButton(1, kWidth / 2, 190, "ok")}});
    }
    return design;
}

// The three colours handed to boardCells: the two kinds of square and the mark of a legal target.
struct BoardColours
{
    tUINT32 light, dark, mark;
};

// Everything that makes one game differ from the next; writeGame turns an entry into five textures
// and a design, so a new game is a new entry plus its texts and its piece painter.
struct GameArt
{
    const char* name;
    Palette palette;
    BoardColours board;
    bool grid;
    // Paints the piece sheet and fills in its regions, both in one call so that they agree.
    tavAssetPicture (*pieces)(std::vector<tavAssetRegion>& regions);
    // A reference, not a copy: the texts must outlive the entry, as the constants of this
    // namespace do.
    const GameDesignText& text;
    std::vector<tavGUIDesignWidgetRecord> extraGameItems;
    bool interlude;
};

// The game's pictures "gui6/<name>_..." and its design "gui6/<name>".
bool writeGame(const std::string& root, const GameArt& game)
{
    // The files go below "gui6" under the given root, while the design refers to the same pictures
    // as "gui/<name>_...".
    const std::string path = root + "/gui6/" + game.name;
    std::vector<tavAssetRegion> regions;
    // Has to run before the pieces texture is written, since this call is what fills the regions.
    const tavAssetPicture pieces = game.pieces(regions);
    // From here on each write stands to the left of "&& ok". Written the other way round, one
    // failure would skip the remaining files; this way all are tried and the result still reports
    // the failure.
    bool ok = writeWhole(path + "_background", gameBackground(game.palette));
    ok = assetgenWriteTexture(path + "_board", boardCells(game.board.light, game.board.dark, game.board.mark, game.grid),
                              threeRegions()) &&
         ok;
    ok = assetgenWriteTexture(path + "_pieces", pieces, regions) && ok;
    ok = writeWhole(path + "_backdrop", backdrop(game.palette)) && ok;
    ok = writeWhole(path + "_panel", resultPanel(game.palette)) && ok;
    const tavGUIDesignData design =
        gameDesign("gui/" + std::string(game.name), game.text, game.extraGameItems, game.interlude);
    return tavSaveGUIDesign(path, design) && ok;
}

// One set of button pictures serves every game design, so it is written once and not by writeGame.
bool writeGameButtons(const std::string& root)
{
    bool ok = true;
    for (const ButtonArt& button : kGameButtons)
        ok = writeButton(root + "/gui6/button_" + button.file, button.width, kButtonHeight, button.words,
                         0x3C7A89FF, kWhite) &&
             ok;
    return ok;
}

// Two pages of four lines each, so this game gets two rules screens.
const GameDesignText kChess = {"Chess",
                               {{"White moves first, up the board.", "Drag a piece onto a lit square,",
                                 "or drop it back and click its target.", "Taking a piece: move onto it."},
                                {"No check, castling or promotion:", "the game goes on until you stop.",
                                 "Pawns step once, or twice from", "their first row, and take slanting."}}};
const GameDesignText kOthello = {"Othello",
                                 {{"Black places first.", "Place a disc so that it closes a line",
                                   "of the other colour's discs:", "every closed line turns over."},
                                  {"There is no pass: when a player", "cannot place, the game ends.",
                                   "Most discs wins."}}};
// A single page, and so a single rules screen; the same holds for the tracer's text below.
const GameDesignText kFoxGeese = {"The Fox and the Geese",
                                  {{"The fox moves one step slanting.", "The geese step slanting downwards.",
                                    "The geese try to trap the fox;", "the fox tries to slip past them."}}};
const GameDesignText kTracer = {"Tracer",
                                {{"Remember where the numbers are,", "then trace a path over them in order",
                                  "with the button held down.", "Keep to straight lines between them."}}};

// ---- the tracer's own pictures and sounds ("data6", "audio6") -------------

// Region 0 the white trail dot, then 31 disc colours round the hue circle.
const tUINT32 kTracerColours = 32;

// Turns a position on the hue circle, 0 to 1, into an opaque colour. Hue 0 gives red 240, green
// 60, blue 60, and hue 1/3 gives 60, 240, 60; a hue of 1 wraps back to red.
tUINT32 hueColour(tFLOAT32 hue)
{
    const tFLOAT32 h = hue * 6.0f;
    // One channel's value: full near its own hue, falling off in a straight line and flat at the
    // bottom for a third of the circle. The offsets 5, 3 and 1 shift the same curve for red, green
    // and blue. Results stay between 60 and 240, so each fits its byte and none is glaring or
    // black.
    auto channel = [h](tFLOAT32 offset) {
        const tFLOAT32 k = std::fmod(offset + h, 6.0f);
        const tFLOAT32 v = 1.0f - std::max(0.0f, std::min(std::min(k, 4.0f - k), 1.0f));
        return static_cast<tUINT32>(60.0f + 180.0f * v);
    };
    return (channel(5.0f) << 24) | (channel(3.0f) << 16) | (channel(1.0f) << 8) | 0xFF;
}

tavAssetPicture tracerColourDiscs(std::vector<tavAssetRegion>& regions)
{
    // Eight columns by four rows hold exactly the 32 discs; a larger kTracerColours needs a taller
    // picture.
    tavAssetPicture picture(8 * kCell, 4 * kCell);
    for (tUINT32 i = 0; i < kTracerColours; ++i)
    {
        // Fills the rows from left to right: disc 13 is column 5 of row 1, at left 320 and top 64.
        const tUINT32 left = (i % 8) * kCell, top = (i / 8) * kCell;
        const tFLOAT32 cx = left + 32.0f, cy = top + 32.0f;
        if (i == 0)
        {
            // The glow goes down first so that the white dot stays crisp on top of it.
            glow(picture, cx, cy, 30, 0xFFFFFF90);
            circle(picture, cx, cy, 22, kWhite);
        }
        else
        {
            // Steps through the hues seven at a time, so discs with neighbouring numbers look
            // clearly different: 1, 2, 3, 4, 5 take steps 7, 14, 21, 28, 4. As 7 and 31 share no
            // factor, the 31 discs get 31 different hues; disc 31 takes step 0, red.
            const tUINT32 face = hueColour(static_cast<tFLOAT32>(i * 7 % 31) / 31.0f);
            // The rim is derived from the face, so each colour gets a darker edge of its own hue.
            drawDisc(picture, cx, cy, face, mix(face, kInk, 0.55f), 0xFFFFFF60);
        }
        regions.push_back({left, top, left + kCell, top + kCell});
    }
    return picture;
}

// A big dark digit on a pale face: shown over its colour disc while the
// numbers are on view, and over the traced discs.
tavAssetPicture tracerNumberDiscs(std::vector<tavAssetRegion>& regions)
{
    tavAssetPicture picture(9 * kCell, kCell);
    for (tUINT32 i = 0; i < 9; ++i)
    {
        const tFLOAT32 cx = i * kCell + 32.0f;
        // The radius is 22 against 27 for the disc underneath, so a ring of that disc's colour
        // stays visible round the digit.
        circle(picture, cx, 32, 22, 0x1C1A17C0);
        circle(picture, cx, 32, 20, 0xFFF6D8FF);
        const std::string digit = std::to_string(i + 1);
        assetgenDrawTextCentred(picture, digit.c_str(), static_cast<tINT32>(cx), 11, 40, kInk);
        regions.push_back({i * kCell, 0, i * kCell + kCell, kCell});
    }
    return picture;
}

// Two round lobes and a triangle, all scaled by size: the heart reaches 1.05 sizes to each side,
// 0.75 above cy and 1.1 below. For size 14 at 32, 30 that is about x 17 to 47 and y 19.5 to 45.4,
// inside one cell.
void drawHeart(tavAssetPicture& picture, tFLOAT32 cx, tFLOAT32 cy, tFLOAT32 size, tUINT32 colour)
{
    circle(picture, cx - size * 0.5f, cy - size * 0.2f, size * 0.55f, colour);
    circle(picture, cx + size * 0.5f, cy - size * 0.2f, size * 0.55f, colour);
    polygon(picture, {{cx - size * 1.02f, cy}, {cx + size * 1.02f, cy}, {cx, cy + size * 1.1f}}, colour);
}

// Drawn over a plain disc: a life, three multipliers and a disc to avoid.
tavAssetPicture tracerSpecialDiscs(std::vector<tavAssetRegion>& regions)
{
    tavAssetPicture picture(5 * kCell, kCell);
    // The dark heart is the larger and comes first, so its edge shows round the red one as an
    // outline.
    drawHeart(picture, 32, 30, 14, 0x7A0E1EFF);
    drawHeart(picture, 32, 29, 12, 0xF0455AFF);
    const char* const times[] = {"x2", "x3", "x4"};
    for (tUINT32 i = 0; i < 3; ++i)
    {
        // The labels fill cells 1 to 3, as the heart has cell 0: "x2" is centred at 64 + 32 = 96.
        const tINT32 cx = static_cast<tINT32>((i + 1) * kCell) + 32;
        roundRect(picture, cx - 22, 18, cx + 22, 46, 8, 0x1C1A17D0);
        assetgenDrawTextCentred(picture, times[i], cx, 19, 24, kGold);
    }
    // The middle of the last cell, 4 * 64 + 32 = 288, where a red cross on a dark disc marks the
    // one to avoid.
    const tFLOAT32 cx = 4 * kCell + 32.0f;
    circle(picture, cx, 32, 20, 0x1C1A17E0);
    line(picture, cx - 10, 22, cx + 10, 42, 6, 0xFF4040FF);
    line(picture, cx + 10, 22, cx - 10, 42, 6, 0xFF4040FF);
    // The drawing above already went from left to right, so region 0 is the life, 1 to 3 the
    // multipliers and 4 the cross.
    for (tUINT32 i = 0; i < 5; ++i)
        regions.push_back({i * kCell, 0, i * kCell + kCell, kCell});
    return picture;
}

// A spotlit round stage that grows before the numbers show.
tavAssetPicture tracerStage()
{
    tavAssetPicture picture(128, 128);
    glow(picture, 64, 64, 62, 0xFFE9A060);
    circle(picture, 64, 64, 48, 0x3A4A7AFF);
    circle(picture, 64, 64, 42, 0x9FC8FFFF);
    assetgenDrawTextCentred(picture, "Look!", 64, 50, 26, kInk);
    return picture;
}

tavAssetPicture tracerLife()
{
    // The same 24 by 24 size as the "lives" hot spot of the tracer's game screen, so one picture
    // fits it unscaled.
    tavAssetPicture picture(24, 24);
    drawHeart(picture, 12, 10, 9, 0x7A0E1EFF);
    drawHeart(picture, 12, 9.5f, 7.5f, 0xF0455AFF);
    ellipse(picture, 8, 7, 2.5f, 1.5f, 0xFFFFFFA0);
    return picture;
}

bool writeTracer(const std::string& root)
{
    const std::string data = root + "/data6/";
    // One list for each sheet, because the painters append: a shared list would bring the regions
    // of the sheet before into the next one.
    std::vector<tavAssetRegion> colours, numbers, specials;
    // The same three colours as the palette of "game100", so that this background matches the
    // tracer's menus; change both together.
    const Palette night = {0x1B2340FF, 0x0A0D1CFF, 0x3A4A7AFF};
    bool ok = writeWhole(data + "backtracer", gameBackground(night));
    // The painter fills the list that is passed in the same call. This works because the list is
    // taken by reference and all arguments are evaluated before the function starts.
    ok = assetgenWriteTexture(data + "colordiscs50", tracerColourDiscs(colours), colours) && ok;
    ok = assetgenWriteTexture(data + "numberdiscs50", tracerNumberDiscs(numbers), numbers) && ok;
    ok = assetgenWriteTexture(data + "specialdiscs50", tracerSpecialDiscs(specials), specials) && ok;
    ok = writeWhole(data + "stage", tracerStage()) && ok;
    ok = writeWhole(data + "lives", tracerLife()) && ok;
    const std::string audio = root + "/audio6/";
    // The numbers are the length in seconds, the start and end pitch in Hz and the decay. Good
    // news rises, as in "win" from 523 to 1046, an octave up; "fail" drops from 330 to 110.
    ok = assetgenWriteChirpSample(audio + "pulse", 0.12, 300.0, 220.0, 20.0) && ok;
    ok = assetgenWriteChirpSample(audio + "win", 0.6, 523.0, 1046.0, 4.0) && ok;
    ok = assetgenWriteChirpSample(audio + "fail", 0.6, 330.0, 110.0, 4.0) && ok;
    ok = assetgenWriteChirpSample(audio + "multiply", 0.25, 880.0, 1760.0, 8.0) && ok;
    ok = assetgenWriteChirpSample(audio + "addlifeline", 0.4, 660.0, 990.0, 5.0) && ok;
    // The digits climb a major scale, so a good stroke sounds like a tune.
    const tFLOAT64 scale[] = {261.6, 293.7, 329.6, 349.2, 392.0, 440.0, 493.9, 523.3, 587.3};
    // The samples are named after the digit itself, so the count starts at 1 and the table is read
    // one lower: "5" plays 392.0 Hz. Start and end pitch are equal, which gives a steady note.
    for (tUINT32 digit = 1; digit <= 9; ++digit)
        ok = assetgenWriteChirpSample(audio + std::to_string(digit), 0.2, scale[digit - 1], scale[digit - 1], 10.0) &&
             ok;
    return ok;
}

// ---- the front end -------------------------------------------------------

const ButtonArt kFrontButtons[] = {{"facetoface", "Face to face", 240}, {"sidebyside", "Side by side", 240},
                                   {"network", "Over the network", 240}, {"back", "Back", 160},
                                   {"delete", "Delete", 160}};

// The front end's asset 0 is the backdrop, so button i is asset 1 + i: "back", row 3, is asset 4.
// An unknown name yields the value for no picture.
tUINT32 frontButton(const char* file)
{
    for (tUINT32 i = 0; i < sizeof(kFrontButtons) / sizeof(kFrontButtons[0]); ++i)
        if (std::string(kFrontButtons[i].file) == file)
            return 1 + i;
    return kGUIDesignNoAsset;
}

tavGUIDesignData frontEndDesign()
{
    tavGUIDesignData design;
    // Must stay first: fullScreen(0) below and the offset of 1 in frontButton both count on it.
    design.assets.push_back(assetdesign::texture("gui/main_backdrop"));
    for (const ButtonArt& button : kFrontButtons)
        design.assets.push_back(assetdesign::texture("gui/main_" + std::string(button.file)));
    const tavGUIDesignWidgetRecord back = fullScreen(0);
    // x is the centre and becomes a left edge by way of the width: "delete" at 390 with a width of
    // 160 starts at 310.
    auto button = [](tUINT32 id, tINT32 x, tINT32 y, const char* file, tUINT32 width = 240) {
        return assetdesign::imageButton(id, x - static_cast<tINT32>(width) / 2, y, frontButton(file));
    };
    // Under the buttons whose words the front end writes.
    design.assets.push_back(assetdesign::namedTexture("button", "gui/main_button"));
    design.screens.push_back({named("TitleScreen"), {back, title("Board Games", 130)}});
    // Has the size of the picture "main_button", 240 by 48, and is centred on the screen: 240 -
    // 120 = 120.
    tavGUIDesignWidgetRecord first = assetdesign::hotSpot(named("first_button"), 120, 84, 240, 48);
    // Kept in the design but not shown; its name and its box are what it provides.
    first.visible = 0;
    design.screens.push_back({named("select_logic"),
                              {back, title("Board Games"), words("Choose a game", kWidth / 2, 52), first}});
    design.screens.push_back({named("select_mode"),
                              {back, title("How do you play?"), button(0, kWidth / 2, 62, "facetoface"),
                               button(1, kWidth / 2, 118, "sidebyside"), button(2, kWidth / 2, 174, "network"),
                               button(1000, kWidth / 2, 246, "back")}});
    tavGUIDesignScreenRecord list{named("select_game"), {back, title("Your games")}};
    // Four rows 54 pixels apart, at y 52, 106, 160 and 214. The ids run by column, 10 to 13 for
    // the game buttons, 20 to 23 for the texts and 30 to 33 for the delete buttons, so the last
    // digit is the row. The last delete picture ends at 214 + 44 = 258, above the back button at
    // 270.
    for (tUINT32 i = 0; i < 4; ++i)
    {
        const tINT32 y = 52 + static_cast<tINT32>(i) * 54;
        list.widgets.push_back(assetdesign::button(10 + i, 120, y, 200, "New Game", kInk));
        list.widgets.push_back(assetdesign::text(20 + i, 262, y + 14, "", kWhite));
        list.widgets.push_back(button(30 + i, 390, y, "delete", 160));
    }
    // The same id, 1000, as the back button of the mode screen, well away from the row ids.
    list.widgets.push_back(button(1000, kWidth / 2, 270, "back", 160));
    design.screens.push_back(list);
    return design;
}

bool writeFrontEnd(const std::string& root)
{
    const Palette teal = {0x16484FFF, 0x0B2026FF, 0x5A3A22FF};
    bool ok = writeWhole(root + "/gui6/main_backdrop", backdrop(teal));
    for (const ButtonArt& art : kFrontButtons)
    {
        ok = writeButton(root + "/gui6/main_" + std::string(art.file), art.width, 44, art.words, 0x3C7A89FF, kWhite) &&
             ok;
    }
    // No words on this one: it is the blank face for buttons whose label is set while the program
    // runs.
    ok = writeButton(root + "/gui6/main_button", 240, 48, "", 0x3C7A89FF, kWhite) && ok;
    return tavSaveGUIDesign(root + "/gui6/main", frontEndDesign()) && ok;
}
} // namespace

// Writes the shared parts first, then each game, then the tracer's extras. Returns true if every
// write that was tried succeeded; a failure does not stop the later steps from the games on.
bool assetgenWriteBoardGames(const std::string& root)
{
    bool ok = writeFrontEnd(root) && writeGameButtons(root);
    // Extra items for the tracer's game screen, each with a named id through which its text can be
    // set. They stand 40 pixels apart from y 40 to 160, above the status box at 186; the lives
    // start inside that box, at its left end.
    const std::vector<tavGUIDesignWidgetRecord> tracerItems = {
        assetdesign::text(named("score"), kPanelCentre, 40, "", kGold),
        assetdesign::text(named("level"), kPanelCentre, 80, "", kWhite),
        assetdesign::text(named("logic"), kPanelCentre, 120, "", kWhite),
        assetdesign::text(named("nexttoken"), kPanelCentre, 160, "", kWhite),
        assetdesign::hotSpot(named("lives"), 338, 196, 24, 24)};
    // Region 0 of the fox's board is also the cells of the cross boards: a
    // see-through cell that shows brighter where it is laid twice, on a
    // legal target.
    const GameArt games[] = {
        {"game3", {0x3B2A1EFF, 0x1E140DFF, 0x5C3B22FF}, {0xEAD7B0FF, 0x9A6A44FF, 0x4FD26A90}, false, chessPieces,
         kChess, {}, false},
        {"game4", {0x1D3B2AFF, 0x0D1D14FF, 0x3A2A1AFF}, {0x2F8F58FF, 0x2A8250FF, 0xF2E36C80}, true, othelloDiscs,
         kOthello, {}, false},
        {"game10", {0x2D4A22FF, 0x14240FFF, 0x6B4A2AFF}, {0xCFE3A5FF, 0x86AD57FF, 0xFFF4C878}, false, foxAndGeese,
         kFoxGeese, {}, false},
        {"game100", {0x1B2340FF, 0x0A0D1CFF, 0x3A4A7AFF}, {0x2A3560FF, 0x222B50FF, 0x9FC8FF80}, true, numberDiscs,
         kTracer, tracerItems, true},
    };
    // The write comes before "&& ok", so a game that fails does not keep the others from being
    // written.
    for (const GameArt& game : games)
        ok = writeGame(root, game) && ok;
    ok = writeTracer(root) && ok;
    // Short cues of the front end: the click has the strongest decay, 60, and lasts a twentieth of
    // a second, while the other two rise by an octave, 440 to 880 and 660 to 1320.
    ok = assetgenWriteChirpSample(root + "/audio6/click", 0.05, 1400.0, 900.0, 60.0) && ok;
    ok = assetgenWriteChirpSample(root + "/audio6/title", 0.4, 440.0, 880.0, 6.0) && ok;
    ok = assetgenWriteChirpSample(root + "/audio6/hiscore", 0.3, 660.0, 1320.0, 8.0) && ok;
    return ok;
}
