// The engine's two bitmap fonts, rasterised from DejaVu with stb_truetype
// into regioned textures: region i is character 32 + i, every cell is as
// tall as the font size, and a cell is as wide as the character's advance.
// Glyphs are white with their coverage as alpha on transparent black, so
// that the text colour tints them.
#include "assetgen.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include "stb_truetype.h"
#pragma GCC diagnostic pop

namespace
{
const char* const kFontFolder = "/usr/share/fonts/truetype/dejavu/";
const tINT32 kFirstCharacter = 32;
// Inclusive, so a font has 95 regions; "A" (65) is region 33.
const tINT32 kLastCharacter = 126;
// A free column and row between cells.
const tUINT32 kGap = 1;

// One font to rasterise. The atlas width is fixed here, while its height follows from how many
// rows the cells fill.
struct tavFontAsset
{
    const char* name;
    const char* dejaVuFile;
    // Serves both as the pixel height the glyphs are scaled to and as the height of every cell.
    tINT32 size;
    tUINT32 atlasWidth;
};

const tavFontAsset kFonts[] = {
    // The title font: the front end's longest title fits a 320-wide screen.
    {"tav/kingpin", "DejaVuSans-Bold.ttf", 20, 512},
    {"tav/futura_pixel", "DejaVuSans.ttf", 20, 256},
};

// Rounds up to a power of two: 62 gives 64, 64 stays 64, and 0 gives 1.
tUINT32 nextPowerOfTwo(tUINT32 value)
{
    tUINT32 power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// Replaces the contents of bytes. A file that cannot be opened yields no bytes, so it fails in the
// same way as an empty one.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

// Draws the glyph into its cell, cut at the cell's edges.
void drawGlyph(const stbtt_fontinfo& font, tINT32 character, tFLOAT32 scale, tINT32 baseline,
               const tavAssetRegion& cell, tavAssetPicture& atlas)
{
    tINT32 width = 0, height = 0, left = 0, top = 0;
    unsigned char* coverage =
        stbtt_GetCodepointBitmap(&font, scale, scale, character, &width, &height, &left, &top);
    for (tINT32 y = 0; y < height; ++y)
    {
        for (tINT32 x = 0; x < width; ++x)
        {
            // The cell's left edge is the pen position, and left and top are the bitmap's offsets
            // from the pen on the baseline. Top is negative for ink above the baseline: with
            // baseline 16 and top -12 the first row lands 4 pixels below the cell's top.
            tINT32 px = static_cast<tINT32>(cell.x) + left + x;
            tINT32 py = static_cast<tINT32>(cell.y) + baseline + top + y;
            unsigned char alpha = coverage[y * width + x];
            // Uncovered pixels are skipped, not written, so that a glyph's empty corners don't
            // erase a neighbour's ink when several glyphs share one picture.
            if (alpha && px >= static_cast<tINT32>(cell.x) && px < static_cast<tINT32>(cell.x2) &&
                py >= static_cast<tINT32>(cell.y) && py < static_cast<tINT32>(cell.y2))
                atlas.set(static_cast<tUINT32>(px), static_cast<tUINT32>(py), 0xFFFFFF00u | alpha);
        }
    }
    stbtt_FreeBitmap(coverage, nullptr);
}

// Works in two passes: the first lays out all cells row by row, which settles the atlas height,
// and the second draws the glyphs into them.
bool writeFont(const std::string& path, const tavFontAsset& asset)
{
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must outlive
    // every use of font.
    std::vector<unsigned char> ttf;
    stbtt_fontinfo font;
    if (!readFile(std::string(kFontFolder) + asset.dejaVuFile, ttf) || !stbtt_InitFont(&font, ttf.data(), 0))
    {
        fprintf(stderr, "assetgen: the font %s%s cannot be read\n", kFontFolder, asset.dejaVuFile);
        return false;
    }
    tFLOAT32 scale = stbtt_ScaleForPixelHeight(&font, static_cast<tFLOAT32>(asset.size));
    tINT32 ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);
    tINT32 baseline = static_cast<tINT32>(std::lround(ascent * scale));
    tUINT32 cellHeight = static_cast<tUINT32>(asset.size);

    std::vector<tavAssetRegion> cells;
    tUINT32 x = 0, y = 0;
    for (tINT32 c = kFirstCharacter; c <= kLastCharacter; ++c)
    {
        tINT32 advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, c, &advance, &bearing);
        // At least one pixel wide, so that no region is empty.
        tUINT32 width = static_cast<tUINT32>(std::max(1L, std::lround(advance * scale)));
        // A cell may end exactly at the atlas edge; only one that would pass it starts a new row.
        // At size 20 the rows begin at 0, 21, 42 and so on.
        if (x + width > asset.atlasWidth)
        {
            x = 0;
            y += cellHeight + kGap;
        }
        cells.push_back({x, y, x + width, y + cellHeight});
        x += width + kGap;
    }
    tavAssetPicture atlas(asset.atlasWidth, nextPowerOfTwo(y + cellHeight));
    for (tINT32 c = kFirstCharacter; c <= kLastCharacter; ++c)
        drawGlyph(font, c, scale, baseline, cells[c - kFirstCharacter], atlas);
    return assetgenWriteTexture(path, atlas, cells);
}
} // namespace

bool assetgenWriteFonts(const std::string& root)
{
    for (const tavFontAsset& asset : kFonts)
    {
        if (!writeFont(root + "/" + asset.name, asset))
            return false;
    }
    return true;
}

// The name is the output path as it stands, with no root put before it.
bool assetgenWriteRegionedFont(const std::string& name, const char* dejaVuFile, tINT32 size, tUINT32 atlasWidth)
{
    return writeFont(name, {name.c_str(), dejaVuFile, size, atlasWidth});
}

namespace
{
// DejaVu Sans Bold, read once.
const stbtt_fontinfo* boldFont()
{
    // The bytes are static as well because font points into them. A failed load is remembered too,
    // so later calls return null without trying again.
    static std::vector<unsigned char> ttf;
    static stbtt_fontinfo font;
    static bool ready = readFile(std::string(kFontFolder) + "DejaVuSans-Bold.ttf", ttf) &&
                        stbtt_InitFont(&font, ttf.data(), 0);
    return ready ? &font : nullptr;
}

// DejaVu Sans Bold at a pixel height: its scale and its baseline below the
// top of a line.
struct tavBoldLine
{
    // When the font cannot be loaded, font stays null and scale and baseline stay zero; callers
    // check font before they use the line.
    explicit tavBoldLine(tINT32 size) : font(boldFont())
    {
        if (!font)
            return;
        scale = stbtt_ScaleForPixelHeight(font, static_cast<tFLOAT32>(size));
        tINT32 ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(font, &ascent, &descent, &lineGap);
        baseline = static_cast<tINT32>(std::lround(ascent * scale));
    }
    // Needs a non-null font. Each advance is rounded on its own and kerning is left out, so the
    // sum over a text matches the pen steps taken when it is drawn.
    tINT32 advance(char c) const
    {
        tINT32 units = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(font, c, &units, &bearing);
        return static_cast<tINT32>(std::lround(units * scale));
    }

    const stbtt_fontinfo* font;
    tFLOAT32 scale = 0.0f;
    tINT32 baseline = 0;
};

// Alpha 0 gives from and 255 gives to; mixing 100 towards 200 at alpha 128 gives 38300 / 255 =
// 150.
tUINT8 mix(tUINT8 from, tUINT8 to, tUINT32 alpha)
{
    return static_cast<tUINT8>((from * (255 - alpha) + to * alpha) / 255);
}
} // namespace

// Writes one single-region texture per character, with the character itself as the file name.
bool assetgenWriteCharacterFont(const std::string& folder, const char* characters, tINT32 size)
{
    tavBoldLine line(size);
    if (!line.font)
        return false;
    bool ok = true;
    for (const char* c = characters; *c; ++c)
    {
        tUINT32 width = static_cast<tUINT32>(std::max(1, line.advance(*c)));
        tavAssetPicture glyph(width, static_cast<tUINT32>(size));
        tavAssetRegion cell = {0, 0, width, static_cast<tUINT32>(size)};
        drawGlyph(*line.font, *c, line.scale, line.baseline, cell, glyph);
        // The write stands before ok, so one failure doesn't keep the remaining characters from
        // being written.
        ok = assetgenWriteTexture(folder + "/" + *c, glyph, {cell}) && ok;
    }
    return ok;
}

// Gives 0 for an empty text and also when the font cannot be loaded.
tINT32 assetgenTextWidth(const char* text, tINT32 size)
{
    tavBoldLine line(size);
    tINT32 width = 0;
    for (const char* c = text; line.font && *c; ++c)
        width += line.advance(*c);
    return width;
}

bool assetgenDrawTextCentred(tavAssetPicture& picture, const char* text, tINT32 centreX, tINT32 top, tINT32 size,
                             tUINT32 colour)
{
    tavBoldLine line(size);
    if (!line.font)
        return false;
    const tINT32 width = assetgenTextWidth(text, size);
    // The glyphs are drawn white on their own, then laid over the picture.
    tavAssetPicture ink(picture.width, picture.height);
    // The cell reaches to the picture's right and bottom edges, so a glyph may overhang its own
    // advance and is cut only where the picture ends.
    tavAssetRegion all = {0, 0, picture.width, picture.height};
    // Width 75 centred on 160 starts at 160 - 37 = 123.
    tINT32 x = centreX - width / 2;
    for (const char* c = text; *c; ++c)
    {
        tavAssetRegion cell = all;
        cell.x = static_cast<tUINT32>(std::max(0, x));
        drawGlyph(*line.font, *c, line.scale, top + line.baseline, cell, ink);
        x += line.advance(*c);
    }
    // Four bytes per pixel, with the alpha last.
    for (size_t i = 0; i < ink.pixels.size(); i += 4)
    {
        // Scales the coverage by the colour's own alpha: coverage 200 with colour alpha 128 gives
        // 100.
        tUINT32 alpha = ink.pixels[i + 3] * (colour & 0xFF) / 255;
        if (!alpha)
            continue;
        // The colour is packed as 0xRRGGBBAA, so the shifts 24, 16 and 8 pick red, green and blue.
        for (int k = 0; k < 3; ++k)
            picture.pixels[i + k] = mix(picture.pixels[i + k], static_cast<tUINT8>(colour >> (24 - 8 * k)), alpha);
        // Takes the larger alpha, so text never makes an opaque pixel see-through, yet still shows
        // on a transparent one.
        picture.pixels[i + 3] = static_cast<tUINT8>(std::max<tUINT32>(picture.pixels[i + 3], alpha));
    }
    return true;
}
