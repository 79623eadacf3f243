/*
 * Builds test pictures from a formula, encodes them as BMP, TGA or PNG bytes, and compares decoded
 * images with them. BMP and TGA are assembled byte by byte, while PNG goes through
 * stb_image_write, whose function bodies are compiled here. Data runs from makePicture through a
 * writer into mountBytes, which turns the bytes into a file for the engine to load, and samePixels
 * closes the circle. SetUp must have created the file system before mountBytes is used, and the
 * fixture keeps the mounted bytes alive until TearDown has destroyed it.
 */
#include "graphics_support.h"

#include "utils/imagelib/bmpparser.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <map>

namespace gfxtest
{

Picture makePicture(tUINT32 width, tUINT32 height, bool alpha, tUINT32 colours)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    for (tUINT32 y = 0; y < height; ++y)
    {
        for (tUINT32 x = 0; x < width; ++x)
        {
            // With 6 colours, pixel (1, 0) has seed 7 % 6 = 1 and pixel (1, 1) has 10 % 6 = 4.
            // Equal seeds give equal pixels, which bounds the number of distinct ones.
            tUINT32 seed = colours ? (x * 7 + y * 3) % colours : x * 31 + y * 17;
            // Each channel has its own factor and offset, so swapped channels show up; the cast
            // wraps at 256. Seed 1 gives 48, 35, 60 and alpha 53. The colour bytes do not depend
            // on the alpha flag, so an opaque and a translucent picture of one size share their
            // colours.
            picture.rgba.push_back(static_cast<tUINT8>(seed * 37 + 11));
            picture.rgba.push_back(static_cast<tUINT8>(seed * 91 + 200));
            picture.rgba.push_back(static_cast<tUINT8>(seed * 53 + 7));
            picture.rgba.push_back(alpha ? static_cast<tUINT8>(seed * 13 + 40) : 255);
        }
    }
    return picture;
}

namespace
{
// Low byte first, as BMP and TGA store their numbers: 0x1234 becomes 34 12.
void put16(std::string& out, tUINT32 value)
{
    out += static_cast<char>(value & 255);
    out += static_cast<char>((value >> 8) & 255);
}

void put32(std::string& out, tUINT32 value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Both formats store blue first. The alpha byte follows only for four-byte pixels.
void putBgr(std::string& out, const tUINT8* rgba, tUINT32 bytes)
{
    out += static_cast<char>(rgba[2]);
    out += static_cast<char>(rgba[1]);
    out += static_cast<char>(rgba[0]);
    if (bytes == 4)
        out += static_cast<char>(rgba[3]);
}

// Bottom-up files begin with the last row: at height 3, file row 0 is picture row 2. The row must
// be below the height, or the unsigned subtraction wraps.
tUINT32 fileRow(tUINT32 row, tUINT32 height, bool topDown)
{
    return topDown ? row : height - 1 - row;
}
} // namespace

std::string writeBmp(const Picture& picture, tUINT32 bits, bool topDown)
{
    std::map<tUINT32, tUINT32> palette;
    std::vector<tUINT32> entries;
    if (bits == 8)
    {
        for (size_t i = 0; i < picture.rgba.size(); i += 4)
        {
            tUINT32 key = picture.rgba[i] | (picture.rgba[i + 1] << 8) | (picture.rgba[i + 2] << 16);
            // Only a new colour is inserted, with the count so far as its index, so map and list
            // stay in step. Indices are written as one byte, so the picture may hold at most 256
            // colours.
            if (palette.emplace(key, static_cast<tUINT32>(entries.size())).second)
                entries.push_back(key);
        }
    }
    // BMP rows are padded to a multiple of four bytes. Width 5 at 24 bits gives (120 + 31) / 32 *
    // 4 = 16, which is 15 bytes of pixels and one of padding.
    const tUINT32 rowSize = (picture.width * bits + 31) / 32 * 4;
    // Pixels follow the 14-byte file header, the 40-byte info header and four bytes for each
    // palette entry, so at 24 bits they start at 54.
    const tUINT32 offset = 14 + 40 + static_cast<tUINT32>(entries.size()) * 4;
    std::string out = "BM";
    put32(out, offset + rowSize * picture.height);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, picture.width);
    // A negative height marks rows stored top first; height 2 is then written as 0xFFFFFFFE.
    put32(out, topDown ? static_cast<tUINT32>(-static_cast<tINT32>(picture.height)) : picture.height);
    put16(out, 1);
    put16(out, bits);
    put32(out, 0);
    put32(out, rowSize * picture.height);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, static_cast<tUINT32>(entries.size()));
    put32(out, 0);
    for (tUINT32 key : entries)
    {
        out += static_cast<char>((key >> 16) & 255);
        out += static_cast<char>((key >> 8) & 255);
        out += static_cast<char>(key & 255);
        out += '\0';
    }
    for (tUINT32 row = 0; row < picture.height; ++row)
    {
        tUINT32 y = fileRow(row, picture.height, topDown);
        size_t start = out.size();
        for (tUINT32 x = 0; x < picture.width; ++x)
        {
            const tUINT8* p = picture.at(x, y);
            if (bits == 8)
                out += static_cast<char>(palette[p[0] | (p[1] << 8) | (p[2] << 16)]);
            else
                putBgr(out, p, bits / 8);
        }
        out.append(rowSize - (out.size() - start), '\0');
    }
    return out;
}

std::string writeTga(const Picture& picture, tUINT32 bits, bool runLength, bool topDown)
{
    const tUINT32 bytes = bits / 8;
    std::string out;
    out += '\0';
    out += '\0';
    out += static_cast<char>(runLength ? 10 : 2);
    // These nine zeros cover the colour map description and the image origin, which puts the width
    // at byte 12, the height at 14 and the depth at 16.
    out.append(9, '\0');
    put16(out, picture.width);
    put16(out, picture.height);
    out += static_cast<char>(bits);
    out += static_cast<char>(topDown ? 0x20 : 0);
    // Pixels in file order, then packed as runs of equal pixels and raw spans.
    std::vector<std::string> pixels;
    for (tUINT32 row = 0; row < picture.height; ++row)
    {
        for (tUINT32 x = 0; x < picture.width; ++x)
        {
            std::string pixel;
            putBgr(pixel, picture.at(x, fileRow(row, picture.height, topDown)), bytes);
            pixels.push_back(pixel);
        }
    }
    if (!runLength)
    {
        for (const std::string& pixel : pixels)
            out += pixel;
        return out;
    }
    size_t i = 0;
    while (i < pixels.size())
    {
        // A packet's low seven bits hold its count less one, so it covers at most 128 pixels. Four
        // equal pixels give 0x83, and a run of 150 is split into 128 and 22. Runs may cross row
        // ends, since the pixels form one flat list.
        size_t run = 1;
        while (i + run < pixels.size() && run < 128 && pixels[i + run] == pixels[i])
            ++run;
        if (run > 1)
        {
            out += static_cast<char>(0x80 | (run - 1));
            out += pixels[i];
            i += run;
            continue;
        }
        // The raw span grows until the next two pixels are equal, which leaves them for a run. A B
        // C C becomes a raw packet of A and B, then a run of two C.
        size_t raw = 1;
        while (i + raw < pixels.size() && raw < 128 &&
               (i + raw + 1 >= pixels.size() || pixels[i + raw] != pixels[i + raw + 1]))
            ++raw;
        out += static_cast<char>(raw - 1);
        for (size_t k = 0; k < raw; ++k)
            out += pixels[i + k];
        i += raw;
    }
    return out;
}

// Receives encoded bytes piece by piece from stb_image_write; the context is the string that
// collects them.
static void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}

std::string writePng(const Picture& picture, tINT32 channels)
{
    std::vector<tUINT8> bytes;
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        if (channels <= 2)
            bytes.push_back(picture.rgba[i]);
        else
            bytes.insert(bytes.end(), &picture.rgba[i], &picture.rgba[i] + 3);
        if (channels == 2 || channels == 4)
            bytes.push_back(picture.rgba[i + 3]);
    }
    std::string out;
    stbi_write_png_to_func(appendBytes, &out, picture.width, picture.height, channels, bytes.data(),
                           picture.width * channels);
    return out;
}

::testing::AssertionResult samePixels(const tavImageData& image, const Picture& picture)
{
    // Checked first because the loops below read the image at the picture's coordinates. A null
    // pixel block is reported as a size failure as well.
    if (image.iWidth != picture.width || image.iHeight != picture.height || !image.pPixels)
        return ::testing::AssertionFailure() << "size " << image.iWidth << "x" << image.iHeight << ", expected "
                                             << picture.width << "x" << picture.height;
    for (tUINT32 y = 0; y < picture.height; ++y)
    {
        for (tUINT32 x = 0; x < picture.width; ++x)
        {
            const tUINT8* got = image.pixelAt(x, y);
            const tUINT8* want = picture.at(x, y);
            // Runs over the image's channels, so an RGB image is compared without the picture's
            // alpha.
            for (tUINT32 c = 0; c < image.bytesPerPixel(); ++c)
            {
                if (got[c] != want[c])
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") channel " << c
                                                         << " is " << int(got[c]) << ", expected " << int(want[c]);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void createParsersOnce()
{
    // One parser stands for all three, since they are created together here and last as long as
    // the process.
    if (CBMPParser::get())
        return;
    CBMPParser::create();
    CTGAParser::create();
    CPNGParser::create();
}

void PictureFileTest::SetUp()
{
    startLogCapture();
    CTAVDriverWintel32Filesystem::create();
}

void PictureFileTest::TearDown()
{
    // Destroyed while m_Blocks still exists, because the mounted devices hold addresses into those
    // strings.
    CTAVFileSystem::destroy();
    stopLogCapture();
}

std::string PictureFileTest::mountBytes(const std::string& bytes)
{
    // A deque does not move its elements on push_back, so the addresses handed to earlier devices
    // stay valid.
    m_Blocks.push_back(bytes);
    std::string& block = m_Blocks.back();
    // Names count up from /pic1 within a test. Tests that look for a path in the log depend on
    // this order.
    std::string path = "/pic" + std::to_string(m_Blocks.size());
    std::string address = std::to_string(reinterpret_cast<tUINTPTR>(block.data()));
    CTAVFileSystem* fs = CTAVFileSystem::get();
    EXPECT_TRUE(fs->mount(fs->createDevice(address, "r", std::to_string(block.size()), "ramfile"), path, false));
    return path;
}
} // namespace gfxtest
