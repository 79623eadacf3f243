#include "utils/imagelib/bmpparser.h"

#include "core/tavlib/singleton.h"
#include "filesystem/file.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
const tUINT32 kFileHeaderSize = 14;
const tUINT32 kInfoHeaderSize = 40;
const tUINT32 kMaxPaletteEntries = 256;
// Compression values: plain pixels, and pixels split by channel masks (the
// second with an alpha mask even after the shortest header).
const tUINT32 kPlain = 0;
const tUINT32 kBitFields = 3;
const tUINT32 kAlphaBitFields = 6;
// Red, green, blue and alpha masks follow the 40 bytes of header fields,
// inside the longer headers and after the shortest.
const tUINT32 kMasksOffset = kFileHeaderSize + kInfoHeaderSize;
const tUINT32 kHeaderWithAlphaMask = 56;

enum
{
    eRed,
    eGreen,
    eBlue,
    eAlpha,
    eChannels
};

// Plain 16-bit pixels are five bits a colour; plain 32-bit ones B, G, R, A.
const tUINT32 kPlainMasks16[eChannels] = {0x7C00, 0x03E0, 0x001F, 0};
const tUINT32 kPlainMasks32[eChannels] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};

struct tBitmapHeader
{
    tUINT32 pixelOffset;
    tUINT32 infoSize;
    tINT32 width;
    tINT32 height;
    tUINT32 bitsPerPixel;
    tUINT32 compression;
    tUINT32 coloursUsed;
};

tBitmapHeader decodeHeader(const tUINT8* bytes)
{
    tBitmapHeader header;
    header.pixelOffset = tavReadLittleUInt32(bytes + 10);
    header.infoSize = tavReadLittleUInt32(bytes + 14);
    header.width = static_cast<tINT32>(tavReadLittleUInt32(bytes + 18));
    header.height = static_cast<tINT32>(tavReadLittleUInt32(bytes + 22));
    header.bitsPerPixel = tavReadLittleUInt16(bytes + 28);
    header.compression = tavReadLittleUInt32(bytes + 30);
    header.coloursUsed = tavReadLittleUInt32(bytes + 46);
    return header;
}

bool hasMasks(const tBitmapHeader& header)
{
    return header.compression == kBitFields || header.compression == kAlphaBitFields;
}

// What each compression value reads: masks only split 16- and 32-bit pixels.
bool isReadCompression(const tBitmapHeader& header)
{
    if (hasMasks(header))
        return header.bitsPerPixel == 16 || header.bitsPerPixel == 32;
    return header.compression == kPlain;
}

// One channel of a masked pixel: where its bits lie and how many values
// they hold. A channel without bits reads as its fallback.
struct tChannel
{
    tUINT32 mask = 0;
    tUINT32 shift = 0;
    tUINT64 largest = 0;
    tUINT8 fallback = 0;

    tUINT8 value(tUINT32 pixel) const
    {
        if (!mask)
            return fallback;
        const tUINT64 bits = (pixel & mask) >> shift;
        // Narrower channels are spread over 0..255, wider ones rounded to it.
        return static_cast<tUINT8>((bits * 255 + largest / 2) / largest);
    }
};

// False when the mask is not one run of bits inside the pixel.
bool makeChannel(tUINT32 mask, tUINT32 bitsPerPixel, tUINT8 fallback, tChannel& channel)
{
    channel.mask = mask;
    channel.fallback = fallback;
    if (!mask)
        return true;
    while (!(mask & 1))
    {
        mask >>= 1;
        ++channel.shift;
    }
    channel.largest = mask;
    const bool oneRun = (static_cast<tUINT64>(mask) & (static_cast<tUINT64>(mask) + 1)) == 0;
    return oneRun && (bitsPerPixel == 32 || channel.mask <= 0xFFFF);
}

// False when a mask is not one run of bits inside the pixel.
bool makeChannels(const tUINT32* masks, tUINT32 bitsPerPixel, tChannel* channels)
{
    bool allRuns = true;
    for (int c = 0; c < eChannels; ++c)
        allRuns = makeChannel(masks[c], bitsPerPixel, c == eAlpha ? 255 : 0, channels[c]) && allRuns;
    return allRuns;
}

// The masks of 16- and 32-bit pixels, the file's or the plain ones; none for
// other depths. False when the file ends inside them.
bool readMasks(CTAVFile& file, const tBitmapHeader& header, tUINT32* masks)
{
    if (!hasMasks(header))
    {
        if (header.bitsPerPixel == 16 || header.bitsPerPixel == 32)
            memcpy(masks, header.bitsPerPixel == 16 ? kPlainMasks16 : kPlainMasks32, sizeof(kPlainMasks16));
        return true;
    }
    const bool alphaMask = header.compression == kAlphaBitFields || header.infoSize >= kHeaderWithAlphaMask;
    const tUINT32 maskCount = alphaMask ? eChannels : eChannels - 1;
    tUINT8 bytes[4 * eChannels] = {};
    file.seek(static_cast<tINT32>(kMasksOffset), eSeekStart);
    if (file.read(bytes, 4 * maskCount) != 4 * maskCount)
        return false;
    for (int c = 0; c < eChannels; ++c)
        masks[c] = tavReadLittleUInt32(bytes + 4 * c);
    return true;
}

bool sameMasks(const tUINT32* masks, const tUINT32* others)
{
    for (int c = 0; c < eChannels; ++c)
        if (masks[c] != others[c])
            return false;
    return true;
}

// File pixels are B, G, R (, A); image pixels R, G, B (, A).
void convertRow(tUINT8* row, const tUINT8* fileRow, tUINT32 width, tUINT32 pixelSize)
{
    for (tUINT32 x = 0; x < width; ++x, row += pixelSize, fileRow += pixelSize)
    {
        row[0] = fileRow[2];
        row[1] = fileRow[1];
        row[2] = fileRow[0];
        if (pixelSize == 4)
            row[3] = fileRow[3];
    }
}

// Masked pixels are little-endian 16- or 32-bit words.
void convertMaskedRow(tUINT8* row, const tUINT8* fileRow, tUINT32 width, tUINT32 bitsPerPixel,
                      const tChannel* channels, tUINT32 pixelSize)
{
    const tUINT32 fileBytes = bitsPerPixel / 8;
    for (tUINT32 x = 0; x < width; ++x, row += pixelSize, fileRow += fileBytes)
    {
        const tUINT32 pixel = fileBytes == 4 ? tavReadLittleUInt32(fileRow) : tavReadLittleUInt16(fileRow);
        for (tUINT32 c = 0; c < pixelSize; ++c)
            row[c] = channels[c].value(pixel);
    }
}

// Palette entries are B, G, R and a reserved byte.
bool convertPalettedRow(tUINT8* row, const tUINT8* fileRow, tUINT32 width, const std::vector<tUINT8>& palette)
{
    for (tUINT32 x = 0; x < width; ++x, row += 3)
    {
        size_t entry = static_cast<size_t>(fileRow[x]) * 4;
        if (entry + 4 > palette.size())
            return false;
        row[0] = palette[entry + 2];
        row[1] = palette[entry + 1];
        row[2] = palette[entry];
    }
    return true;
}

// Most writers leave the fourth byte of 32-bit bitmaps zero: such a picture
// is meant opaque, not invisible.
void makeOpaqueWithoutAlpha(tavImageData& image)
{
    for (tUINT32 y = 0; y < image.iHeight; ++y)
        for (tUINT32 x = 0; x < image.iWidth; ++x)
            if (image.pixelAt(x, y)[3] != 0)
                return;
    for (tUINT32 y = 0; y < image.iHeight; ++y)
        for (tUINT32 x = 0; x < image.iWidth; ++x)
            image.pixelAt(x, y)[3] = 255;
}
} // namespace

CBMPParser* CBMPParser::s_pInstance = nullptr;

CBMPParser* CBMPParser::create()
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CBMPParser");
        return s_pInstance;
    }
    s_pInstance = new (std::nothrow) CBMPParser();
    if (s_pInstance)
        CImageLoader::get()->registerParser(s_pInstance);
    return s_pInstance;
}

bool CBMPParser::canParse(CTAVFile& file)
{
    tUINT8 start[2];
    return readExactly(file, start, sizeof(start)) && start[0] == 'B' && start[1] == 'M';
}

bool CBMPParser::parse(CTAVFile& file, tavImageData& image)
{
    image.release();
    const char* path = file.getPath().c_str();
    tUINT8 bytes[kFileHeaderSize + kInfoHeaderSize];
    const tUINT32 sizeFieldEnd = kFileHeaderSize + 4;
    if (!readExactly(file, bytes, sizeFieldEnd))
    {
        TAV_LOG(eLogWarn, "%s: the BMP header is cut short", path);
        return refuse(image);
    }
    // OS/2 headers are shorter and lay out their fields differently.
    const tUINT32 infoSize = tavReadLittleUInt32(bytes + kFileHeaderSize);
    if (infoSize < kInfoHeaderSize)
    {
        TAV_LOG(eLogWarn, "%s: OS/2 BMP pictures (a %u-byte header) are not read", path, infoSize);
        return refuse(image);
    }
    if (!readExactly(file, bytes + sizeFieldEnd, sizeof(bytes) - sizeFieldEnd))
    {
        TAV_LOG(eLogWarn, "%s: the BMP header is cut short", path);
        return refuse(image);
    }
    const tBitmapHeader header = decodeHeader(bytes);
    const tUINT32 bits = header.bitsPerPixel;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
    {
        TAV_LOG(eLogWarn, "%s: %u-bit BMP pictures are not read", path, bits);
        return refuse(image);
    }
    if (!isReadCompression(header))
    {
        TAV_LOG(eLogWarn, "%s: %u-bit BMP pictures of compression %u are not read", path, bits,
                header.compression);
        return refuse(image);
    }
    if (header.width < 0 || header.height == INT32_MIN || (bits == 8 && header.coloursUsed > kMaxPaletteEntries))
    {
        TAV_LOG(eLogWarn, "%s: the BMP header is not one this reader knows", path);
        return refuse(image);
    }

    std::vector<tUINT8> palette;
    if (bits == 8)
    {
        // The palette follows the information header; 0 entries means all 256.
        palette.resize((header.coloursUsed ? header.coloursUsed : kMaxPaletteEntries) * 4);
        file.seek(static_cast<tINT32>(kFileHeaderSize + header.infoSize), eSeekStart);
        palette.resize(file.read(palette.data(), static_cast<tUINT32>(palette.size())));
    }

    tUINT32 masks[eChannels] = {};
    if (!readMasks(file, header, masks))
    {
        TAV_LOG(eLogWarn, "%s: the BMP channel masks are cut short", path);
        return refuse(image);
    }
    tChannel channels[eChannels];
    if (!makeChannels(masks, bits, channels))
    {
        TAV_LOG(eLogWarn, "%s: the BMP channel masks %08X %08X %08X %08X are not runs of bits in %u-bit pixels",
                path, masks[eRed], masks[eGreen], masks[eBlue], masks[eAlpha], bits);
        return refuse(image);
    }
    // Masks that put the bytes where plain 32-bit pixels have them are read as those.
    const bool plainPixels = bits == 8 || bits == 24 || (bits == 32 && sameMasks(masks, kPlainMasks32));

    const bool topToBottom = header.height < 0;
    const tUINT32 width = static_cast<tUINT32>(header.width);
    // Rows without columns hold no bytes, so no size check bounds their count:
    // such a bitmap is the empty picture.
    const tUINT32 height = width == 0 ? 0 : static_cast<tUINT32>(topToBottom ? -header.height : header.height);
    const tUINT32 format = masks[eAlpha] ? tavImageData::eRGBA : tavImageData::eRGB;
    const tUINT64 rowSize = (static_cast<tUINT64>(width) * bits + 31) / 32 * 4;
    const tUINT64 pixelBytes = rowSize * height;
    const bool offsetInFile = header.pixelOffset <= file.getOpenSize();
    if (offsetInFile)
        file.seek(static_cast<tINT32>(header.pixelOffset), eSeekStart);
    if (!fitsBudget(file, width, height))
        return refuse(image);
    if (!offsetInFile || pixelBytes > bytesLeft(file) || !image.allocate(width, height, format))
    {
        TAV_LOG(eLogWarn, "%s: the BMP holds fewer pixels than %ux%u", path, width, height);
        return refuse(image);
    }

    std::vector<tUINT8> fileRow(height ? rowSize : 0);
    for (tUINT32 row = 0; row < height; ++row)
    {
        tUINT8* target = image.pPixels + (topToBottom ? row : height - 1 - row) * image.iStride;
        bool converted = readExactly(file, fileRow.data(), static_cast<tUINT32>(rowSize));
        if (converted && bits == 8)
            converted = convertPalettedRow(target, fileRow.data(), width, palette);
        else if (converted && plainPixels)
            convertRow(target, fileRow.data(), width, image.bytesPerPixel());
        else if (converted)
            convertMaskedRow(target, fileRow.data(), width, bits, channels, image.bytesPerPixel());
        if (!converted)
        {
            TAV_LOG(eLogWarn, "%s: the BMP pixel data are cut short or corrupt", path);
            return refuse(image);
        }
    }
    if (format == tavImageData::eRGBA)
        makeOpaqueWithoutAlpha(image);
    return true;
}
