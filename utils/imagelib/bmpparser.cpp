#include "utils/imagelib/bmpparser.h"

#include "core/tavlib/singleton.h"
#include "filesystem/file.h"

#include <new>
#include <vector>

namespace
{
const tUINT32 kFileHeaderSize = 14;
const tUINT32 kInfoHeaderSize = 40;
const tUINT32 kMaxPaletteEntries = 256;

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
    if (!readExactly(file, bytes, sizeof(bytes)))
    {
        TAV_LOG(eLogWarn, "%s: the BMP header is cut short", path);
        return refuse(image);
    }
    const tBitmapHeader header = decodeHeader(bytes);
    const tUINT32 bits = header.bitsPerPixel;
    if (bits != 8 && bits != 24 && bits != 32)
    {
        TAV_LOG(eLogWarn, "%s: %u-bit BMP pictures are not read", path, bits);
        return refuse(image);
    }
    if (header.infoSize < kInfoHeaderSize || header.width < 0 || header.height == INT32_MIN ||
        (bits == 8 && (header.compression != 0 || header.coloursUsed > kMaxPaletteEntries)))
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

    const bool topToBottom = header.height < 0;
    const tUINT32 width = static_cast<tUINT32>(header.width);
    // Rows without columns hold no bytes, so no size check bounds their count:
    // such a bitmap is the empty picture.
    const tUINT32 height = width == 0 ? 0 : static_cast<tUINT32>(topToBottom ? -header.height : header.height);
    const tUINT32 format = bits == 32 ? tavImageData::eRGBA : tavImageData::eRGB;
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
        else if (converted)
            convertRow(target, fileRow.data(), width, image.bytesPerPixel());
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
