// Pictures written by ImageMagick from a source the test makes, and masked
// bitmaps from a writer of the test's own: each must decode to its source.
#include "graphics_support.h"

#include "utils/imagelib/imageloader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

using namespace gfxtest;

namespace
{
// Fixture that passes pictures through files on the host. convert() writes the source into the
// directory m_Host and has ImageMagick make the target beside it, then hands back the target's
// bytes; loadBytes() mounts those bytes and decodes them with the image loader. SetUp must have
// made the directory before convert() runs, and every conversion in a test reuses the same two
// base names.
class ReferencePictureTest : public PictureFileTest
{
protected:
    void SetUp() override
    {
        PictureFileTest::SetUp();
        createParsersOnce();
        // mkdtemp overwrites the six X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tavpictures_XXXXXX";
        // A failure here ends SetUp and gtest then skips the test body, so no test runs with an
        // empty m_Host.
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Host = pattern;
    }

    void TearDown() override
    {
        // The overload taking an error code does not throw, so a directory that cannot be removed
        // does not fail the test or keep the base class from tearing down.
        std::error_code ignored;
        std::filesystem::remove_all(m_Host, ignored);
        PictureFileTest::TearDown();
    }

    // ImageMagick's "convert" from the picture (as a PAM file) with the
    // options into a file of the extension; the file's bytes, empty on failure.
    std::string convert(const Picture& picture, const std::string& options, const std::string& extension)
    {
        const std::string source = m_Host + "/source.pam";
        const std::string target = m_Host + "/target." + extension;
        // The stream is a temporary that closes at the end of this statement, so the picture is
        // completely written before the command below reads it.
        std::ofstream(source, std::ios::binary) << writePam(picture);
        // The paths are quoted, but the options are not, since the shell has to split them into
        // separate arguments. The extension of the target is what tells ImageMagick which format
        // to write.
        const std::string command = "convert '" + source + "' " + options + " '" + target + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            return "";
        std::ifstream in(target, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    bool loadBytes(tavImageData& image, const std::string& bytes)
    {
        return CImageLoader::get()->load(image, mountBytes(bytes));
    }

private:
    // Four bytes a pixel follow the text header directly, so rgba must hold exactly width * height
    // * 4 bytes. Alpha is written for opaque pictures too, which is why cases without alpha switch
    // it off in their options.
    static std::string writePam(const Picture& picture)
    {
        std::string out = "P7\nWIDTH " + std::to_string(picture.width) + "\nHEIGHT " +
                          std::to_string(picture.height) + "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
        out.append(picture.rgba.begin(), picture.rgba.end());
        return out;
    }

    std::string m_Host;
};

// Nothing checks the range, so callers first assert that four bytes stand at the offset.
tUINT32 littleUInt32(const std::string& bytes, size_t at)
{
    return tavReadLittleUInt32(reinterpret_cast<const tUINT8*>(bytes.data() + at));
}

// Bits kept of red, green, blue and alpha; no alpha bits means opaque.
struct ChannelBits
{
    tUINT32 bits[4];
};

tUINT32 largestOf(tUINT32 bits)
{
    // The shift is done in 64 bits so that a 32-bit field works too. Six bits give 63, and no bits
    // give 0.
    return static_cast<tUINT32>((1ull << bits) - 1);
}

// The channel's value as a field of that many bits holds it.
tUINT32 codeOf(tUINT8 value, tUINT32 bits)
{
    const tUINT64 largest = largestOf(bits);
    // Adding 127, half of 255, rounds to the nearest code: 130 in six bits is (130 * 63 + 127) /
    // 255 = 32.
    return static_cast<tUINT32>((value * largest + 127) / 255);
}

// A field's value spread over 0..255.
tUINT8 valueOf(tUINT32 code, tUINT32 bits)
{
    const tUINT64 largest = largestOf(bits);
    // Rounds to nearest as well, undoing codeOf: code 32 of six bits is (32 * 255 + 31) / 63 =
    // 130. The field must have at least one bit, or this divides by zero.
    return static_cast<tUINT8>((code * 255 + largest / 2) / largest);
}

// Each channel as it comes back from a field of its bits. Only values that a
// writer rounding or truncating to the field stores alike are used.
Picture quantised(Picture picture, const ChannelBits& kept)
{
    for (size_t i = 0; i < picture.rgba.size(); ++i)
    {
        const tUINT32 bits = kept.bits[i % 4];
        // A channel without bits comes back as a constant: opaque for alpha, 0 for a colour.
        // Leaving early also keeps valueOf from dividing by zero.
        if (bits == 0)
        {
            picture.rgba[i] = i % 4 == 3 ? 255 : 0;
            continue;
        }
        tUINT32 code = codeOf(picture.rgba[i], bits);
        // Moves up to the next code whose byte value also truncates back to it. In five bits, code
        // 1 is 8, and 8 * 31 / 255 is 0; code 2 is 16, which gives 1; code 3 is 25, which gives 3,
        // so 25 is used. The loop ends at the largest code at the latest, because its value is 255
        // and that truncates to the code itself.
        while (valueOf(code, bits) * static_cast<tUINT64>(largestOf(bits)) / 255 != code)
            ++code;
        picture.rgba[i] = valueOf(code, bits);
    }
    return picture;
}

// Channels at the low ends of the masks; a zero mask stores nothing.
struct MaskLayout
{
    tUINT32 masks[4];
};

ChannelBits bitsOf(const MaskLayout& layout)
{
    ChannelBits kept = {};
    for (int c = 0; c < 4; ++c)
        for (tUINT32 mask = layout.masks[c]; mask; mask &= mask - 1)
            ++kept.bits[c];
    return kept;
}

// Writes the lowest byte first and drops what lies above the requested count, so 0x0142 in two
// bytes becomes 42 01.
void put(std::string& out, tUINT32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 255);
}

// A bottom-up bitmap of 16- or 32-bit pixels packed by the masks, which
// stand at offset 54: inside headers of 52 bytes and more, else after the
// header (three of them, four for compression 6).
std::string writeMaskedBmp(const Picture& picture, tUINT32 bits, tUINT32 compression, tUINT32 infoSize,
                           const MaskLayout& layout)
{
    // Only masks that follow the header add to the pixel offset. A 40-byte header with compression
    // 3 puts the pixels at 14 + 40 + 12 = 66, while a 56-byte header already contains its masks
    // and puts them at 70.
    const tUINT32 maskBytes = infoSize >= 52 ? 0 : compression == 6 ? 16 : compression == 3 ? 12 : 0;
    const tUINT32 offset = 14 + infoSize + maskBytes;
    // Rows are filled up to a multiple of four bytes: five 16-bit pixels take 10 bytes and are
    // stored in 12.
    const tUINT32 rowSize = (picture.width * bits + 31) / 32 * 4;
    std::string out = "BM";
    put(out, offset + rowSize * picture.height, 4);
    put(out, 0, 4);
    put(out, offset, 4);
    put(out, infoSize, 4);
    put(out, picture.width, 4);
    // A positive height marks the rows as bottom-up, which the pixel loop below has to match.
    put(out, picture.height, 4);
    put(out, 1, 2);
    put(out, bits, 2);
    put(out, compression, 4);
    put(out, rowSize * picture.height, 4);
    // Fills the rest of the 40-byte header, so that the masks start at offset 54.
    out.append(16, '\0');
    for (int c = 0; c < 4; ++c)
        put(out, layout.masks[c], 4);
    // All four masks have been written by now, up to offset 70, and this cuts or extends them to
    // fit the header. Compression 0 with 40 bytes loses all four at 54, compression 3 keeps three
    // at 66, and a longer header is filled with zeros.
    out.resize(offset, '\0');
    const ChannelBits kept = bitsOf(layout);
    for (tUINT32 row = 0; row < picture.height; ++row)
    {
        const size_t start = out.size();
        for (tUINT32 x = 0; x < picture.width; ++x)
        {
            const tUINT8* pixel = picture.at(x, picture.height - 1 - row);
            tUINT32 word = 0;
            for (int c = 0; c < 4; ++c)
            {
                // The search for the lowest set bit below would never end on a zero mask.
                if (!layout.masks[c])
                    continue;
                tUINT32 shift = 0;
                while (!((layout.masks[c] >> shift) & 1))
                    ++shift;
                // With the mask 0x07E0 the shift is 5, so a green of 130 has code 32 and adds
                // 0x0400 to the word.
                word |= codeOf(pixel[c], kept.bits[c]) << shift;
            }
            put(out, word, static_cast<int>(bits / 8));
        }
        out.append(rowSize - (out.size() - start), '\0');
    }
    return out;
}

TEST_F(ReferencePictureTest, MaskedBitmapsOfImageMagickDecodeToTheirSource)
{
    const struct
    {
        const char* options;
        bool alpha;
        ChannelBits kept;
        tUINT32 bits;
    } cases[] = {
        {"-define bmp:subtype=ARGB4444", true, {{4, 4, 4, 4}}, 16},
        {"-define bmp:subtype=ARGB1555", true, {{5, 5, 5, 1}}, 16},
        {"-alpha off -define bmp:subtype=RGB565", false, {{5, 6, 5, 0}}, 16},
        {"-alpha off -define bmp:subtype=RGB555", false, {{5, 5, 5, 0}}, 16},
        {"", true, {{8, 8, 8, 8}}, 32},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.options);
        const Picture expected = quantised(makePicture(5, 3, c.alpha), c.kept);
        const std::string bmp = convert(expected, c.options, "bmp");
        // A failed conversion returns an empty string and stops here, before the header fields at
        // offsets 28 and 30 are read.
        ASSERT_GT(bmp.size(), 54u);
        // The writer really stored channel masks at that depth.
        ASSERT_EQ(3u, littleUInt32(bmp, 30));
        ASSERT_EQ(c.bits, tavReadLittleUInt16(reinterpret_cast<const tUINT8*>(bmp.data() + 28)));
        tavImageData image;
        ASSERT_TRUE(loadBytes(image, bmp));
        // The format must follow the file's alpha mask: a bitmap without one is expected as plain
        // RGB.
        EXPECT_EQ(c.alpha ? tavImageData::eRGBA : tavImageData::eRGB, image.iFormat);
        EXPECT_TRUE(samePixels(image, expected));
    }
}

// Covers layouts that depend on reading the masks themselves, such as fields wider than a byte or
// uneven ones. The "plain 16 bits" case stores no masks at all, so its layout has to be the
// five-bit one that readers assume.
TEST_F(ReferencePictureTest, AnyContiguousMasksDecodeToTheirSource)
{
    const struct
    {
        const char* name;
        tUINT32 bits;
        tUINT32 compression;
        tUINT32 infoSize;
        MaskLayout layout;
    } cases[] = {
        {"red in the alpha byte's place", 32, 3, 56, {{0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF}}},
        {"alpha masks after a short header", 32, 6, 40, {{0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}}},
        {"ten bits a colour", 32, 3, 40, {{0x3FF00000, 0x000FFC00, 0x000003FF, 0}}},
        {"uneven narrow colours", 32, 6, 40, {{0x00000007, 0x000001F8, 0x00007E00, 0x03FF8000}}},
        {"five, six, five", 16, 3, 40, {{0xF800, 0x07E0, 0x001F, 0}}},
        {"plain 16 bits", 16, 0, 40, {{0x7C00, 0x03E0, 0x001F, 0}}},
        {"two bits of alpha", 16, 6, 40, {{0x0F00, 0x00F0, 0x000F, 0x3000}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool alpha = c.layout.masks[3] != 0;
        // The source is reduced to the widths of the masks first, because a narrow field could not
        // give back arbitrary bytes.
        const Picture expected = quantised(makePicture(5, 3, alpha), bitsOf(c.layout));
        tavImageData image;
        ASSERT_TRUE(loadBytes(image, writeMaskedBmp(expected, c.bits, c.compression, c.infoSize, c.layout)));
        EXPECT_EQ(alpha ? tavImageData::eRGBA : tavImageData::eRGB, image.iFormat);
        EXPECT_TRUE(samePixels(image, expected));
    }
}

TEST_F(ReferencePictureTest, BitmapsThisReaderCannotReadAreRefusedWithTheReason)
{
    const Picture picture = makePicture(4, 2, false);
    const std::string os2 = convert(picture, "", "bmp2");
    ASSERT_GT(os2.size(), 26u);
    // The size of the info header stands at offset 14; 12 shows that ImageMagick really wrote the
    // old short header.
    ASSERT_EQ(12u, littleUInt32(os2, 14));
    const MaskLayout plain = {{0x7C00, 0x03E0, 0x001F, 0}};
    const std::string masked = writeMaskedBmp(picture, 16, 3, 40, plain);
    // Each case has one property that rules it out. The 24-bit one is an ordinary bitmap whose
    // compression byte at offset 30 is changed to 3, 0x0360 lacks bit 7 between its ones, 0x1F0000
    // lies above a 16-bit pixel, and 60 bytes end in the middle of the masks at 54 to 66.
    const struct
    {
        const char* name;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"OS/2", os2, "OS/2 BMP pictures (a 12-byte header) are not read"},
        {"run-length", writeMaskedBmp(picture, 16, 1, 40, plain), "16-bit BMP pictures of compression 1 are not read"},
        {"JPEG", writeMaskedBmp(picture, 32, 4, 40, plain), "32-bit BMP pictures of compression 4 are not read"},
        {"masks on 24 bits", writeBmp(picture, 24, false).replace(30, 1, 1, '\3'),
         "24-bit BMP pictures of compression 3 are not read"},
        {"a mask with a gap", writeMaskedBmp(picture, 16, 3, 40, {{0x7C00, 0x0360, 0x001F, 0}}),
         "the BMP channel masks 00007C00 00000360 0000001F 00000000 are not runs of bits in 16-bit pixels"},
        {"a mask wider than the pixel", writeMaskedBmp(picture, 16, 3, 40, {{0x1F0000, 0x03E0, 0x001F, 0}}),
         "the BMP channel masks 001F0000 000003E0 0000001F 00000000 are not runs of bits in 16-bit pixels"},
        {"masks cut short", masked.substr(0, 60), "the BMP channel masks are cut short"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tavImageData image;
        // The path is kept because the expected warning starts with it.
        const std::string path = mountBytes(c.bytes);
        EXPECT_FALSE(CImageLoader::get()->load(image, path));
        EXPECT_EQ(nullptr, image.pPixels);
        EXPECT_TRUE(logged("Warn", path + ": " + c.message));
    }
}

// ImageMagick writes the rows as they stand and records in the descriptor
// where they start, so the source is mirrored first to what the file stores.
TEST_F(ReferencePictureTest, TgaFilesOfEveryOriginDecodeToTheirSource)
{
    // For TopRight, a row ABCDE is flopped to EDCBA before writing, and bit 0x10 of the descriptor
    // tells the reader to turn it round again. Bit 0x20 does the same for rows stored from the
    // top.
    const struct
    {
        const char* orient;
        const char* mirror;
        tUINT8 descriptorBits;
    } origins[] = {
        {"TopLeft", "", 0x20},
        {"TopRight", "-flop", 0x30},
        {"BottomLeft", "-flip", 0x00},
        {"BottomRight", "-flip -flop", 0x10},
    };
    for (const auto& origin : origins)
    {
        for (bool runLength : {false, true})
        {
            for (bool alpha : {false, true})
            {
                SCOPED_TRACE(std::string(origin.orient) + (runLength ? " run-length" : " raw") +
                             (alpha ? " 32" : " 24"));
                // Few colours make runs; an odd width keeps a middle column.
                const Picture expected = makePicture(5, 3, alpha, 3);
                const std::string options = std::string(origin.mirror) + " -orient " + origin.orient +
                                            (alpha ? " -type TrueColorAlpha" : " -type TrueColor") +
                                            (runLength ? " -compress RLE" : " -compress None");
                const std::string tga = convert(expected, options, "tga");
                // These checks on the 18-byte header show that the writer followed the options:
                // image type 10 or 2, the origin bits and the pixel depth. Otherwise a case could
                // pass on a different kind of file from the one it names.
                ASSERT_GT(tga.size(), 18u);
                ASSERT_EQ(runLength ? 10 : 2, tga[2]);
                ASSERT_EQ(origin.descriptorBits, tga[17] & 0x30);
                ASSERT_EQ(alpha ? 32 : 24, tga[16]);
                tavImageData image;
                ASSERT_TRUE(loadBytes(image, tga));
                EXPECT_TRUE(samePixels(image, expected));
            }
        }
    }
}

// One colour of a grey or RGB picture is transparent; ImageMagick stores it
// in a transparency chunk.
TEST_F(ReferencePictureTest, APngColourKeyIsTransparent)
{
    const struct
    {
        const char* name;
        const char* options;
        bool grey;
    } cases[] = {
        {"rgb", "-define png:color-type=2 -define png:bit-depth=8", false},
        {"rgb 16", "-define png:color-type=2 -define png:bit-depth=16", false},
        {"grey", "-define png:color-type=0 -define png:bit-depth=8", true},
        {"grey 16", "-define png:color-type=0 -define png:bit-depth=16", true},
    };
    // The key must not occur among the opaque pixels, since a colour key makes every pixel of that
    // colour transparent.
    const tUINT8 key[3] = {255, 0, 255};
    const tUINT8 greyKey[3] = {17, 17, 17};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Picture expected = makePicture(5, 3, false);
        const tUINT8* keyColour = c.grey ? greyKey : key;
        for (size_t i = 0; i < expected.rgba.size(); i += 4)
        {
            // Grey files hold one sample a pixel, so red is copied to green and blue to make the
            // source representable.
            if (c.grey)
                expected.rgba[i + 1] = expected.rgba[i + 2] = expected.rgba[i];
            // Pixels 0, 3, 6, 9 and 12 of the fifteen take the key colour and zero alpha.
            if ((i / 4) % 3 == 0)
            {
                std::copy(keyColour, keyColour + 3, &expected.rgba[i]);
                expected.rgba[i + 3] = 0;
            }
        }
        const std::string png = convert(expected, c.options, "png");
        // Without this chunk the file would carry its transparency some other way, or not at all.
        // It also catches a failed conversion, whose result is empty.
        ASSERT_NE(std::string::npos, png.find("tRNS"));
        tavImageData image;
        ASSERT_TRUE(loadBytes(image, png));
        EXPECT_EQ(tavImageData::eRGBA, image.iFormat);
        EXPECT_TRUE(samePixels(image, expected));
    }
}

TEST_F(ReferencePictureTest, APngOverTheSideLimitIsRefusedWithTheReason)
{
    tavImageData image;
    // One pixel over the limit in width and a single row high, so only the side can be the reason
    // for refusal.
    const std::string path = mountBytes(writePng(makePicture(16385, 1, false), 3));
    EXPECT_FALSE(CImageLoader::get()->load(image, path));
    EXPECT_EQ(nullptr, image.pPixels);
    EXPECT_TRUE(logged("Warn", path + ": the PNG is 16385x1 pixels; pictures over 16384 pixels on a side are not read"));
    // The picture budget's largest side itself is read.
    const tUINT32 side = CImageLoader::get()->getLargestSide();
    // Loads into the same image that was just refused, so a failed load must leave it usable.
    EXPECT_TRUE(loadBytes(image, writePng(makePicture(side, 1, false), 3)));
    EXPECT_EQ(side, image.iWidth);
}
} // namespace
