/*
 * Reads 24- and 32-bit true-colour TGA pictures, plain or run-length packed, and writes plain
 * ones. Parsing goes from the header through the size checks to the allocation, and only then to
 * one of two decoders; whatever order the file uses, rows end up top first, left to right, with
 * red before blue. Any failure on the way leaves the image empty. Saving makes the reverse colour
 * swap pixel by pixel.
 */
#include "utils/imagelib/tgaparser.h"

#include "core/tavlib/singleton.h"
#include "core/tavlib/utils.h"
#include "filesystem/baseio.h"
#include "filesystem/file.h"

#include <algorithm>
#include <new>
#include <vector>

namespace
{
const tUINT32 kHeaderSize = 18;
const tUINT8 kRunLengthBit = 8;
const tUINT8 kRightToLeftBit = 16;
const tUINT8 kTopToBottomBit = 32;

void putUInt16(tUINT8* bytes, tUINT32 value)
{
    bytes[0] = static_cast<tUINT8>(value & 255);
    bytes[1] = static_cast<tUINT8>((value >> 8) & 255);
}

// File pixels are B, G, R (, A).
void swapRedBlue(tUINT8* pixels, tUINT32 count, tUINT32 pixelSize)
{
    for (tUINT32 i = 0; i < count; ++i, pixels += pixelSize)
    {
        tUINT8 blue = pixels[0];
        pixels[0] = pixels[2];
        pixels[2] = blue;
    }
}

// Decodes packets into the image's packed block; true when every pixel was
// produced before the data ran out.
bool decodeRunLength(const std::vector<tUINT8>& data, tavImageData& image)
{
    const tUINT32 pixelSize = image.bytesPerPixel();
    const tUINT64 total = static_cast<tUINT64>(image.iWidth) * image.iHeight;
    tUINT64 produced = 0;
    size_t at = 0;
    tUINT8* out = image.pPixels;
    while (produced < total && at < data.size())
    {
        // The low seven bits hold the count less one and the top bit marks a run: 130 is one pixel
        // repeated 3 times, 2 is 3 pixels stored one by one.
        tUINT8 header = data[at++];
        tUINT32 count = (header & 127) + 1;
        bool run = (header & 128) != 0;
        // A packet that claims more pixels than are left is cut at the last one, so out stays
        // inside the block.
        for (tUINT32 i = 0; i < count && produced < total; ++i)
        {
            // A run repeats its one pixel; a raw packet brings one per pixel.
            if (i == 0 || !run)
            {
                if (data.size() - at < pixelSize)
                    return false;
                at += pixelSize;
            }
            // at stands just behind the pixel last read; within a run it does not move, so the
            // same pixel is copied again.
            const tUINT8* pixel = &data[at - pixelSize];
            out[0] = pixel[2];
            out[1] = pixel[1];
            out[2] = pixel[0];
            if (pixelSize == 4)
                out[3] = pixel[3];
            out += pixelSize;
            ++produced;
        }
    }
    return produced == total;
}

// Rows stored right to left come out of the file mirrored.
void mirrorRows(tavImageData& image)
{
    // Also keeps iWidth - 1 from wrapping when the width is 0.
    if (image.iWidth < 2)
        return;
    const tUINT32 pixelSize = image.bytesPerPixel();
    for (tUINT32 y = 0; y < image.iHeight; ++y)
    {
        tUINT8* left = image.pixelAt(0, y);
        tUINT8* right = image.pixelAt(image.iWidth - 1, y);
        for (; left < right; left += pixelSize, right -= pixelSize)
            std::swap_ranges(left, left + pixelSize, right);
    }
}

bool readUncompressed(CTAVFile& file, tavImageData& image, bool bottomToTop)
{
    const tUINT32 rowBytes = image.iWidth * image.bytesPerPixel();
    for (tUINT32 row = 0; row < image.iHeight; ++row)
    {
        // Of 4 rows stored bottom first, file row 0 goes to row 3, so the picture needs no flip
        // afterwards.
        tUINT32 target = bottomToTop ? image.iHeight - 1 - row : row;
        tUINT8* pixels = image.pPixels + target * image.iStride;
        if (file.read(pixels, rowBytes) != rowBytes)
            return false;
        swapRedBlue(pixels, image.iWidth, image.bytesPerPixel());
    }
    return true;
}
} // namespace

CTGAParser* CTGAParser::s_pInstance = nullptr;

CTGAParser* CTGAParser::create()
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTGAParser");
        return s_pInstance;
    }
    // Set before the loader is asked for: get() may make the loader, which then picks this parser
    // up itself, and the second registration is ignored.
    s_pInstance = new (std::nothrow) CTGAParser();
    if (s_pInstance)
        CImageLoader::get()->registerParser(s_pInstance);
    return s_pInstance;
}

// TGA has no signature at the start, so the probe goes by no colour map (byte 1) and true colour,
// plain (2) or run-length (10). The depth is left to parse.
bool CTGAParser::canParse(CTAVFile& file)
{
    tUINT8 start[3];
    if (!readExactly(file, start, sizeof(start)))
        return false;
    return start[1] == 0 && (start[2] == 2 || start[2] == 10);
}

bool CTGAParser::parse(CTAVFile& file, tavImageData& image)
{
    image.release();
    tUINT8 header[kHeaderSize];
    if (!readExactly(file, header, kHeaderSize))
    {
        TAV_LOG(eLogWarn, "%s: the TGA header is cut short", file.getPath().c_str());
        return refuse(image);
    }
    // Byte 0 is the length of an ID field, 0 to 255 bytes, between the header and the pixels.
    file.seek(header[0], eSeekCurrent);
    const tUINT32 width = tavReadLittleUInt16(header + 12);
    const tUINT32 height = tavReadLittleUInt16(header + 14);
    const tUINT32 depth = header[16];
    if (depth != 24 && depth != 32)
    {
        TAV_LOG(eLogWarn, "%s: %u-bit TGA pictures are not read", file.getPath().c_str(), depth);
        return refuse(image);
    }
    const tUINT32 format = depth == 32 ? tavImageData::eRGBA : tavImageData::eRGB;
    const bool runLength = (header[2] & kRunLengthBit) != 0;
    // The flag marks top first, so a clear bit means the bottom row comes first.
    const bool bottomToTop = (header[17] & kTopToBottomBit) == 0;
    const bool rightToLeft = (header[17] & kRightToLeftBit) != 0;

    // What the file can hold bounds what is allocated: a raw pixel takes its
    // bytes, a run packet of 1 + pixel bytes at most 128 pixels.
    const tUINT64 pixelBytes = static_cast<tUINT64>(width) * height * tavImageData::bytesPerPixel(format);
    const tUINT64 available = bytesLeft(file);
    // A full run packet turns 4 bytes into 384 at 24 bits and 5 into 512 at 32, under 128 per byte
    // read, so the bound never refuses a picture whose data suffice.
    const tUINT64 mostBytes = runLength ? available * 128 : available;
    if (!fitsBudget(file, width, height))
        return refuse(image);
    if (pixelBytes > mostBytes || !image.allocate(width, height, format))
    {
        TAV_LOG(eLogWarn, "%s: the TGA holds fewer pixels than %ux%u", file.getPath().c_str(), width, height);
        return refuse(image);
    }

    bool complete;
    if (!runLength)
    {
        complete = readUncompressed(file, image, bottomToTop);
    }
    else
    {
        std::vector<tUINT8> data(available);
        data.resize(file.read(data.data(), static_cast<tUINT32>(available)));
        complete = decodeRunLength(data, image);
        // Packets are decoded in file order, so these rows are turned only now; the plain reader
        // has already placed its own.
        if (complete && bottomToTop)
            image.flipRows();
    }
    if (complete && rightToLeft)
        mirrorRows(image);
    if (!complete)
    {
        TAV_LOG(eLogWarn, "%s: the TGA pixel data are cut short", file.getPath().c_str());
        return refuse(image);
    }
    return true;
}

bool CTGAParser::canSave(const char* extension)
{
    return extension && tavStricmp(extension, "tga") == 0;
}

// Writes the plain form with no ID and no colour map, top row first. An image without pixels
// becomes a header of size 0 by 0 and counts as saved.
bool CTGAParser::save(CTAVFile& file, const tavImageData& image)
{
    const bool hasPixels = image.pPixels != nullptr;
    // The header holds 16-bit sizes.
    if (!file.isOpen() || (hasPixels && (image.iWidth > 65535 || image.iHeight > 65535)))
        return false;
    tUINT8 header[kHeaderSize] = {};
    header[2] = 2;
    putUInt16(header + 12, hasPixels ? image.iWidth : 0);
    putUInt16(header + 14, hasPixels ? image.iHeight : 0);
    header[16] = image.hasAlpha() ? 32 : 24;
    header[17] = kTopToBottomBit;
    if (file.write(header, kHeaderSize) != kHeaderSize)
        return false;
    if (!hasPixels)
        return true;
    // The file may already hold data before the pixels, so the closing check takes the distance
    // moved: 2x2 pixels with alpha must move it by 16.
    const tUINT32 start = file.tell();
    for (tUINT32 y = 0; y < image.iHeight; ++y)
    {
        for (tUINT32 x = 0; x < image.iWidth; ++x)
        {
            const tUINT8* pixel = image.pixelAt(x, y);
            tavFileWriteByte(file, pixel[2]);
            tavFileWriteByte(file, pixel[1]);
            tavFileWriteByte(file, pixel[0]);
            if (image.hasAlpha())
                tavFileWriteByte(file, pixel[3]);
        }
    }
    // The byte writer reports nothing itself: a short write shows in the position.
    return file.tell() - start == image.iWidth * image.iHeight * image.bytesPerPixel();
}
