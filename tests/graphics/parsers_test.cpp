/*
 * Feeds encoded pictures to the image loader and its BMP, TGA and PNG parsers, and checks the
 * pixels, the return value and the logged warnings. Bytes from the writers, often altered at a
 * chosen offset, are mounted as a file and loaded through the same path as any other picture. A
 * failed load must leave the image without pixels, which most of the refusal tests check along
 * with the result. Parsers and loader are singletons shared by the tests, while file system, log
 * and mounted names start anew each time. Tests that need a memory cap or unused singletons run in
 * a child process.
 */
#include "graphics_support.h"

#include "domains/graphics/surface/tavsurface.h"
#include "core/settings/configuration.h"
#include "filesystem/filesys.h"
#include "utils/imagelib/bmpparser.h"
#include "utils/imagelib/imageloader.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <fstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>

using namespace gfxtest;

namespace
{
// The parsers live for the process, registered in start-up order.
class ParserTest : public PictureFileTest
{
protected:
    void SetUp() override
    {
        // The base comes first, so that log capture and file system are in place before the
        // parsers are made.
        PictureFileTest::SetUp();
        createParsersOnce();
    }

    bool loadBytes(tavImageData& image, const std::string& bytes)
    {
        // Each call mounts one more file, so the number in /picN grows with every load within a
        // test.
        return CImageLoader::get()->load(image, mountBytes(bytes));
    }
};

// Grey pictures: green and blue follow red; opaque ones get alpha 255.
Picture asGrey(Picture picture, bool alpha)
{
    // Mirrors what writePng keeps for one and two channels, the red byte and perhaps alpha. The
    // picture is passed by value, so the caller's stays unchanged.
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
    {
        picture.rgba[i + 1] = picture.rgba[i];
        picture.rgba[i + 2] = picture.rgba[i];
        if (!alpha)
            picture.rgba[i + 3] = 255;
    }
    return picture;
}

// Half of every row one colour, so run-length files hold runs and raw spans.
Picture withRuns(Picture picture)
{
    // The first width / 2 columns take the colour of pixel (0, 0), alpha included; at width 7
    // these are three columns and the other four stay varied.
    for (tUINT32 y = 0; y < picture.height; ++y)
        for (tUINT32 x = 0; x < picture.width / 2; ++x)
            for (tUINT32 c = 0; c < 4; ++c)
                picture.rgba[(y * picture.width + x) * 4 + c] = picture.at(0, 0)[c];
    return picture;
}

struct RoundTrip
{
    // Begins with the format's short name, which the loader test uses to pick out its files.
    const char* name;
    std::string bytes;
    // What decoding must give, which can differ from the picture that was encoded: a grey PNG has
    // lost its green and blue.
    Picture expected;
    tUINT32 format;
};

std::vector<RoundTrip> roundTrips()
{
    std::vector<RoundTrip> trips;
    // These widths vary the padding of BMP rows: at 24 bits it is 1, 3, 0 and 1 bytes, at 8 bits
    // 3, 1, 0 and 3.
    const tUINT32 widths[] = {1, 3, 4, 5};
    for (bool topDown : {false, true})
    {
        for (tUINT32 width : widths)
        {
            // Six colours at most, so that the picture fits the 8-bit palette.
            Picture paletted = makePicture(width, 3, false, 6);
            trips.push_back({"bmp 8", writeBmp(paletted, 8, topDown), paletted, tavImageData::eRGB});
            Picture opaque = makePicture(width, 3, false);
            trips.push_back({"bmp 24", writeBmp(opaque, 24, topDown), opaque, tavImageData::eRGB});
            Picture translucent = makePicture(width, 3, true);
            trips.push_back({"bmp 32", writeBmp(translucent, 32, topDown), translucent, tavImageData::eRGBA});
        }
        for (bool runLength : {false, true})
        {
            // Half of 300 columns is a run of 150, more than the 128 pixels one packet can hold,
            // so runs must be split. The width also needs both of its header bytes.
            Picture opaque = withRuns(makePicture(300, 3, false));
            trips.push_back({"tga 24", writeTga(opaque, 24, runLength, topDown), opaque, tavImageData::eRGB});
            Picture translucent = withRuns(makePicture(7, 4, true));
            trips.push_back({"tga 32", writeTga(translucent, 32, runLength, topDown), translucent,
                             tavImageData::eRGBA});
        }
    }
    Picture colour = makePicture(5, 4, true);
    trips.push_back({"png grey", writePng(colour, 1), asGrey(colour, false), tavImageData::eRGB});
    trips.push_back({"png grey-alpha", writePng(colour, 2), asGrey(colour, true), tavImageData::eRGBA});
    // The file carries no alpha, so the expected picture is the opaque one of the same size, whose
    // colours are identical.
    trips.push_back({"png rgb", writePng(colour, 3), makePicture(5, 4, false), tavImageData::eRGB});
    trips.push_back({"png rgba", writePng(colour, 4), colour, tavImageData::eRGBA});
    return trips;
}

TEST_F(ParserTest, EveryVariantDecodesToItsSourcePixels)
{
    for (const RoundTrip& trip : roundTrips())
    {
        // Names the file in a failure message, as the loop covers many variants in one test.
        SCOPED_TRACE(std::string(trip.name) + " " + std::to_string(trip.expected.width) + "x" +
                     std::to_string(trip.expected.height) + ", " + std::to_string(trip.bytes.size()) + " bytes");
        tavImageData image;
        ASSERT_TRUE(loadBytes(image, trip.bytes));
        EXPECT_EQ(trip.format, image.iFormat);
        // Decoded rows are packed, whatever padding the file had.
        EXPECT_EQ(image.iWidth * image.bytesPerPixel(), image.iStride);
        EXPECT_TRUE(samePixels(image, trip.expected));
    }
}

TEST_F(ParserTest, ALoaderMadeAgainStillLoadsEveryFormat)
{
    // The parsers outlive the loader, so the new one has to get hold of parsers that were
    // registered with the old one.
    CImageLoader::destroy();
    CImageLoader::create();
    for (const char* format : {"png", "bmp", "tga"})
    {
        bool tried = false;
        for (const RoundTrip& trip : roundTrips())
        {
            // With position 0, rfind finds the text only at the start, which makes this a prefix
            // test.
            if (std::string(trip.name).rfind(format, 0) != 0)
                continue;
            tavImageData image;
            EXPECT_TRUE(loadBytes(image, trip.bytes)) << trip.name;
            EXPECT_TRUE(samePixels(image, trip.expected)) << trip.name;
            tried = true;
        }
        // Guards against a prefix that matches no file, which would let the loop pass without
        // loading anything.
        EXPECT_TRUE(tried) << format;
    }
}

TEST_F(ParserTest, EveryCutShortFileFailsToLoad)
{
    for (const RoundTrip& trip : roundTrips())
    {
        // A PNG cut only in its closing chunks (the pixel data's checksum and
        // the end chunk, 16 bytes) still holds every pixel and may decode.
        const bool png = trip.bytes[1] == 'P';
        // The 16 bytes are four of checksum and the twelve of the end chunk. BMP and TGA have no
        // such tail, so for them each shorter length must fail.
        const size_t wholePixels = png ? trip.bytes.size() - 16 : trip.bytes.size();
        // Starts at length 0, so the empty file and cuts inside the header are covered too.
        for (size_t length = 0; length < trip.bytes.size(); ++length)
        {
            SCOPED_TRACE(std::string(trip.name) + " cut to " + std::to_string(length));
            tavImageData image;
            bool loaded = loadBytes(image, trip.bytes.substr(0, length));
            if (length < wholePixels)
            {
                EXPECT_FALSE(loaded);
                EXPECT_EQ(nullptr, image.pPixels);
            }
            else if (loaded)
            {
                // Success is allowed in the tail, but only with the right pixels.
                EXPECT_TRUE(samePixels(image, trip.expected));
            }
        }
    }
}

TEST_F(ParserTest, CorruptBytesNeverReadOutsideTheFile)
{
    // Deterministic damage; the sanitizer build turns any stray access into
    // a failure. A damaged file may or may not decode; a decoded one is whole.
    tUINT32 state = 12345;
    for (const RoundTrip& trip : roundTrips())
    {
        for (int round = 0; round < 40; ++round)
        {
            std::string bytes = trip.bytes;
            for (int flips = 0; flips < 3; ++flips)
            {
                // A fixed starting value and wrapping 32-bit arithmetic give the same damage on
                // each run, so a failure can be repeated.
                state = state * 1103515245u + 12345u;
                // The position comes from the bits above the lowest eight and the new value from
                // the top byte. Two writes may hit the same place, so up to three bytes change.
                bytes[(state >> 8) % bytes.size()] = static_cast<char>(state >> 24);
            }
            tavImageData image;
            if (loadBytes(image, bytes))
            {
                ASSERT_NE(nullptr, image.pPixels);
                EXPECT_EQ(image.iWidth * image.bytesPerPixel(), image.iStride);
            }
        }
    }
}

// Works on its own copy, so calls can be nested to alter several fields. The offset must lie
// inside the bytes.
std::string withByte(std::string bytes, size_t at, tUINT8 value)
{
    bytes[at] = static_cast<char>(value);
    return bytes;
}

// Low byte first, for BMP header fields.
std::string withUInt32(std::string bytes, size_t at, tUINT32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 255);
    return bytes;
}

// High byte first, for the numbers in a PNG header.
std::string withBigUInt32(const std::string& bytes, size_t at, tUINT32 value)
{
    std::string field;
    for (int shift = 24; shift >= 0; shift -= 8)
        field += static_cast<char>((value >> shift) & 255);
    return std::string(bytes).replace(at, 4, field);
}

TEST_F(ParserTest, LyingHeadersAreRefused)
{
    // In a BMP the pixel offset is at byte 10, the info header size at 14, width at 18, height at
    // 22, depth at 28, compression at 30 and the palette count at 46.
    const std::string bmp = writeBmp(makePicture(4, 2, false), 24, false);
    // At width 4 an 8-bit row needs no padding, so the fourth byte from the end is a real palette
    // index. Setting it to 200 points far past a palette of at most three colours.
    const std::string paletted = writeBmp(makePicture(4, 2, false, 3), 8, false);
    // In a TGA byte 0 is the length of the id, 13 and 15 are the high bytes of width and height,
    // and 16 is the depth. With 0xFF in both high bytes, 4x2 becomes 65284x65282.
    const std::string tga = writeTga(makePicture(4, 2, false), 24, false, false);
    const std::string rle = writeTga(makePicture(4, 2, false), 24, true, false);
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"bmp huge width", withUInt32(bmp, 18, 0x7FFFFFFF)},
        {"bmp huge width without rows", withUInt32(withUInt32(bmp, 18, 0x7FFFFFFF), 22, 0)},
        {"bmp negative width", withUInt32(bmp, 18, 0xFFFFFFFE)},
        {"bmp huge height", withUInt32(bmp, 22, 0x40000000)},
        {"bmp most negative height", withUInt32(bmp, 22, 0x80000000)},
        {"bmp pixels past the end", withUInt32(bmp, 10, 0xFFFFFF00)},
        {"bmp small info header", withUInt32(bmp, 14, 12)},
        {"bmp 4 bits", withByte(bmp, 28, 4)},
        {"bmp palette index past the palette", withByte(paletted, paletted.size() - 4, 200)},
        {"bmp run-length palette", withByte(paletted, 30, 1)},
        {"bmp palette of 300", withUInt32(paletted, 46, 300)},
        {"tga huge", withByte(withByte(tga, 13, 0xFF), 15, 0xFF)},
        {"tga run-length huge", withByte(withByte(rle, 13, 0xFF), 15, 0xFF)},
        {"tga 16 bits", withByte(tga, 16, 16)},
        {"tga id past the end", withByte(tga, 0, 200)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tavImageData image;
        EXPECT_FALSE(loadBytes(image, c.bytes));
        EXPECT_EQ(nullptr, image.pPixels);
        // The size must be cleared as well, or a caller would see dimensions with no pixels behind
        // them.
        EXPECT_EQ(0u, image.iWidth);
    }
}

TEST_F(ParserTest, FilesOfDepthsNotReadAreProbedButNotRead)
{
    // Only the depth byte changes, so the files still look like their format to a probe and are
    // refused later, when they are parsed.
    const std::string tga = withByte(writeTga(makePicture(2, 2, false), 24, false, false), 16, 16);
    const std::string bmp = withByte(writeBmp(makePicture(2, 2, false), 24, false), 28, 4);
    const struct
    {
        CImageParser* parser;
        std::string bytes;
    } cases[] = {{CTGAParser::get(), tga}, {CBMPParser::get(), bmp}};
    for (const auto& c : cases)
    {
        CTAVFile file(mountBytes(c.bytes), "r");
        ASSERT_TRUE(file.open());
        EXPECT_TRUE(c.parser->canParse(file));
        // The probe reads from the file, so parsing is made to start from the first byte again.
        file.seek(0, eSeekStart);
        // Starts with real pixels, so the checks below show that a failed parse also drops what
        // the image held before.
        tavImageData image(2, 2, tavImageData::eRGB);
        EXPECT_FALSE(c.parser->parse(file, image));
        EXPECT_EQ(nullptr, image.pPixels);
        EXPECT_EQ(0u, image.iWidth);
        EXPECT_EQ(0u, image.iHeight);
    }
    EXPECT_TRUE(logged("Warn", "/pic1: 16-bit TGA pictures are not read"));
    EXPECT_TRUE(logged("Warn", "/pic2: 4-bit BMP pictures are not read"));
}

TEST_F(ParserTest, EachProbeAcceptsOnlyItsOwnFormat)
{
    const Picture picture = makePicture(2, 2, false);
    const std::string files[] = {writeBmp(picture, 24, false), writeTga(picture, 24, false, false),
                                 writeTga(picture, 24, true, false), writePng(picture, 3)};
    // One row for each file and one column for each parser. Both TGA files, plain and run-length,
    // belong to the middle column.
    const bool accepts[][3] = {{true, false, false}, {false, true, false}, {false, true, false}, {false, false, true}};
    // Must hold before the list is indexed below.
    ASSERT_EQ(3u, CImageLoader::get()->getParsers().size());
    // Probing order: BMP, TGA, PNG.
    CImageParser* parsers[] = {CBMPParser::get(), CTGAParser::get(), CPNGParser::get()};
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(parsers[p], CImageLoader::get()->getParsers()[p]);
    for (int f = 0; f < 4; ++f)
    {
        for (int p = 0; p < 3; ++p)
        {
            SCOPED_TRACE("file " + std::to_string(f) + ", parser " + std::to_string(p));
            // Each probe gets a file of its own, so the position one parser leaves cannot
            // influence the next.
            CTAVFile file(mountBytes(files[f]), "r");
            ASSERT_TRUE(file.open());
            EXPECT_EQ(accepts[f][p], parsers[p]->canParse(file));
        }
    }
}

TEST_F(ParserTest, AColourMappedTgaIsRefusedAndTheFileRewound)
{
    // Byte 1 says whether a colour map is present.
    std::string bytes = withByte(writeTga(makePicture(2, 2, false), 24, false, false), 1, 1);
    // The picture starts at offset 3, which tells a return to the starting position from a plain
    // rewind to 0.
    CTAVFile file(mountBytes("xyz" + bytes), "r");
    ASSERT_TRUE(file.open());
    file.seek(3, eSeekStart);
    tavImageData image;
    EXPECT_FALSE(CImageLoader::get()->loadFromFile(image, file));
    EXPECT_EQ(3u, file.tell());
    EXPECT_EQ(nullptr, image.pPixels);
}

TEST_F(ParserTest, MissingFilesFailToLoad)
{
    tavImageData image;
    EXPECT_FALSE(CImageLoader::get()->load(image, "/nothing/here.tga"));
    EXPECT_FALSE(CImageLoader::get()->load(image, std::string("/nothing.png")));
    // Without its two pictures the merged load gives a null surface.
    EXPECT_EQ(nullptr, CImageLoader::get()->loadWithAlpha("/nothing/a.tga", "/nothing/b.tga"));
}

// A 2x2 24-bit TGA with the given descriptor: file row 0 red and green,
// file row 1 blue and white.
std::string twoByTwoTga(tUINT8 descriptor)
{
    // The header fields are type 2 for plain true colour, width 2, height 2 and 24 bits per pixel;
    // the rest stays zero.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 2;
    bytes[14] = 2;
    bytes[16] = 24;
    bytes[17] = static_cast<char>(descriptor);
    // Bytes are in blue, green, red order, so 0, 0, 255 is the red pixel.
    const tUINT8 pixels[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
    bytes.append(reinterpret_cast<const char*>(pixels), sizeof(pixels));
    return bytes;
}

TEST_F(ParserTest, TgaDescriptorChoosesTheRowOrder)
{
    tavImageData bottomUp;
    ASSERT_TRUE(loadBytes(bottomUp, twoByTwoTga(0)));
    // With descriptor 0 the first file row is the bottom one: red lands at (0, 1), green at (1,
    // 1), and blue from the second row at (0, 0).
    EXPECT_EQ(255, bottomUp.pixelAt(0, 1)[0]);
    EXPECT_EQ(255, bottomUp.pixelAt(1, 1)[1]);
    EXPECT_EQ(255, bottomUp.pixelAt(0, 0)[2]);

    tavImageData topDown;
    ASSERT_TRUE(loadBytes(topDown, twoByTwoTga(0x20)));
    // Bit 0x20 puts the first file row on top, so red moves to (0, 0) and green to (1, 0).
    EXPECT_EQ(255, topDown.pixelAt(0, 0)[0]);
    EXPECT_EQ(0, topDown.pixelAt(0, 0)[2]);
    EXPECT_EQ(255, topDown.pixelAt(1, 0)[1]);
}

TEST_F(ParserTest, TgaImageIdIsSkipped)
{
    std::string bytes = twoByTwoTga(0x20);
    bytes[0] = 5;
    // The id sits between header and pixels, and its length is in byte 0. If it were not skipped,
    // its letters would be read as the first pixel.
    bytes.insert(18, "IDIDI");
    tavImageData image;
    ASSERT_TRUE(loadBytes(image, bytes));
    EXPECT_EQ(255, image.pixelAt(0, 0)[0]);
    EXPECT_EQ(0, image.pixelAt(0, 0)[1]);
}

TEST_F(ParserTest, TgaRunAndRawPacketsExpand)
{
    std::string bytes(18, '\0');
    bytes[2] = 10;
    bytes[12] = 3;
    bytes[14] = 2;
    bytes[16] = 24;
    bytes[17] = 0x20;
    // A run of four (3, 2, 1), then a raw packet of two.
    const tUINT8 packets[] = {0x83, 1, 2, 3, 0x01, 10, 20, 30, 40, 50, 60};
    bytes.append(reinterpret_cast<const char*>(packets), sizeof(packets));
    tavImageData image;
    ASSERT_TRUE(loadBytes(image, bytes));
    for (tUINT32 i = 0; i < 4; ++i)
    {
        // At width 3 the fourth pixel of the run is (0, 1), so a packet has to carry on across the
        // end of a row.
        const tUINT8* pixel = image.pixelAt(i % 3, i / 3);
        EXPECT_EQ(3, pixel[0]);
        EXPECT_EQ(2, pixel[1]);
        EXPECT_EQ(1, pixel[2]);
    }
    // The raw packet fills the rest of the second row, (1, 1) and (2, 1).
    EXPECT_EQ(30, image.pixelAt(1, 1)[0]);
    EXPECT_EQ(10, image.pixelAt(1, 1)[2]);
    EXPECT_EQ(60, image.pixelAt(2, 1)[0]);
}

TEST_F(ParserTest, RunLengthBottomUpSwapsOuterRows)
{
    // Three rows, so that the outer two are exchanged while the middle one must stay in place.
    Picture picture = makePicture(2, 3, false);
    tavImageData image;
    ASSERT_TRUE(loadBytes(image, writeTga(picture, 24, true, false)));
    EXPECT_TRUE(samePixels(image, picture));
}

TEST_F(ParserTest, Bmp32KeepsAlphaUnlessEveryAlphaIsZero)
{
    Picture translucent = makePicture(3, 2, true);
    tavImageData kept;
    ASSERT_TRUE(loadBytes(kept, writeBmp(translucent, 32, false)));
    EXPECT_EQ(translucent.at(1, 1)[3], kept.pixelAt(1, 1)[3]);

    // With every alpha at zero the whole picture would be invisible, so the parser takes the
    // fourth byte as unused and makes the pixels opaque.
    Picture zero = translucent;
    for (size_t i = 3; i < zero.rgba.size(); i += 4)
        zero.rgba[i] = 0;
    tavImageData opaque;
    ASSERT_TRUE(loadBytes(opaque, writeBmp(zero, 32, false)));
    EXPECT_EQ(tavImageData::eRGBA, opaque.iFormat);
    for (tUINT32 y = 0; y < 2; ++y)
        for (tUINT32 x = 0; x < 3; ++x)
            EXPECT_EQ(255, opaque.pixelAt(x, y)[3]);
    // Only alpha is replaced; the colours come through as stored.
    EXPECT_EQ(zero.at(2, 1)[0], opaque.pixelAt(2, 1)[0]);
}

TEST_F(ParserTest, AnEmptyBmpIsAnEmptyPicture)
{
    tavImageData image;
    // No rows and no columns leave a file of just its 54 header bytes, and loading it counts as
    // success.
    EXPECT_TRUE(loadBytes(image, writeBmp(makePicture(0, 0, false), 24, false)));
    EXPECT_EQ(0u, image.iWidth);
    EXPECT_EQ(0u, image.iHeight);
}

// Found by fuzzing: rows without columns hold no bytes, so no size check
// bounded their count and a header of 0 by 872 million pixels ran for minutes.
TEST_F(ParserTest, ABmpWithoutColumnsIsAnEmptyPicture)
{
    // Read as a signed number, 0xCC010000 is negative and means 872349696 rows stored top first.
    // The other two are the largest positive height and an ordinary one.
    for (tUINT32 height : {0xCC010000u, 0x7FFFFFFFu, 3u})
    {
        SCOPED_TRACE(height);
        tavImageData image;
        EXPECT_TRUE(loadBytes(image, withUInt32(writeBmp(makePicture(0, 0, false), 32, false), 22, height)));
        EXPECT_EQ(0u, image.iWidth);
        // The claimed height is dropped too, so no later loop runs over rows that have no pixels.
        EXPECT_EQ(0u, image.iHeight);
    }
}

// Found by fuzzing: stb_image grew its buffer to a data chunk's length before
// it read the chunk, so a length of nearly 2 GiB took that much memory.
TEST_F(ParserTest, APngChunkLongerThanTheFileIsRefusedUnread)
{
    const std::string png = writePng(makePicture(2, 2, true), 4);
    // The chunk claims 0x7FFFFFF0 bytes but three follow. The explicit length keeps exactly the
    // four length bytes and the four letters of the type.
    const std::string lie = std::string("\x7f\xff\xff\xf0IDAT", 8) + "xyz";
    // The last 12 bytes of the file are the end chunk. The first case puts the false chunk before
    // it, the second puts it in its place.
    const std::string cases[] = {
        png.substr(0, png.size() - 12) + lie + png.substr(png.size() - 12),
        png.substr(0, png.size() - 12) + lie,
    };
    for (const std::string& bytes : cases)
    {
        tavImageData image;
        EXPECT_FALSE(loadBytes(image, bytes));
        EXPECT_EQ(nullptr, image.pPixels);
    }
    EXPECT_TRUE(logged("Warn", "/pic1: a PNG chunk runs past the end of the file"));
    EXPECT_TRUE(logged("Warn", "/pic2: a PNG chunk runs past the end of the file"));
    // Bytes after the end chunk are not looked at.
    tavImageData image;
    EXPECT_TRUE(loadBytes(image, png + lie));
    EXPECT_EQ(2u, image.iWidth);
}

// Found by fuzzing: stb_image copied an empty data chunk into a buffer it had
// not made yet, a null pointer that the undefined-behaviour checker reports.
TEST_F(ParserTest, EmptyPngDataChunksAreDropped)
{
    const std::string png = writePng(makePicture(2, 2, true), 4);
    // An empty chunk is 12 bytes: a length of zero, the type and the checksum. The count has to be
    // given because the text begins with zero bytes, which would otherwise end it.
    const std::string empty("\0\0\0\0IDAT\x35\xaf\x06\x1e", 12);
    // The signature takes 8 bytes and the header chunk 25: four of length, four of type, 13 of
    // data and four of checksum.
    const size_t afterHeader = 8 + 25;
    tavImageData image;
    // Two empty chunks come ahead of the real data, so dropping just the first would not be
    // enough.
    ASSERT_TRUE(loadBytes(image, png.substr(0, afterHeader) + empty + empty + png.substr(afterHeader)));
    EXPECT_EQ(2u, image.iWidth);
    EXPECT_EQ(2u, image.iHeight);
    // A paletted picture whose only data chunk is empty has no pixels.
    const std::string paletted("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x03\0\0\0\x28\xcb\x34"
                               "\xbb\0\0\0\x03PLTE\x02\0\x01\x48\xaf\xa4\x71\0\0\0\0IDAT\xae\x42\x68\x82",
                               60);
    tavImageData none;
    // Once its empty chunk is dropped no data is left, so the load has to fail rather than return
    // unset pixels.
    EXPECT_FALSE(loadBytes(none, paletted));
    EXPECT_EQ(nullptr, none.pPixels);
}

// stb_image allocated the whole picture a header claimed, up to 1 GiB, before
// it found the file far too short for it.
TEST_F(ParserTest, APngWhoseDataCannotHoldItsPixelsIsRefusedFirst)
{
    const std::string png = writePng(makePicture(2, 2, true), 4);
    tavImageData image;
    // Bytes 16 and 20 of a PNG hold width and height. 16384 * 16384 * 4 bytes is 1 GiB, while the
    // data still covers 2x2 pixels.
    EXPECT_FALSE(loadBytes(image, withBigUInt32(withBigUInt32(png, 16, 16384), 20, 16384)));
    EXPECT_EQ(nullptr, image.pPixels);
    // The side is above the limit of 8192 as well, so this message shows that the length of the
    // data is judged first.
    EXPECT_TRUE(logged("Warn", "/pic1: the PNG data cannot hold its pixels"));
}

namespace
{
// A line of /proc/self/status in kB ("VmHWM" is the peak since the last reset).
long statusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        // The colon is part of the comparison, so a longer field name with the same beginning does
        // not match. The conversion skips the blanks before the number and stops at the unit.
        if (line.compare(0, field.size() + 1, field + ":") == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    // Callers assert that the value is above zero, which catches a field that was not found.
    return -1;
}

void resetPeakMemory()
{
    // On Linux, writing 5 here sets the peak back to the memory resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
}
} // namespace

// A small file of a huge picture (about 65 KB for 8193 by 8193 pixels) is
// refused from its header: the memory it would take is never asked for.
TEST_F(ParserTest, APictureAboveTheBudgetIsRefusedBeforeItsPixelsAreAllocated)
{
    std::string png;
    {
        Picture picture;
        picture.width = picture.height = 8193;
        // One byte for each pixel, about 64 MB. The enclosing block frees it before anything is
        // measured.
        std::vector<tUINT8> grey(static_cast<size_t>(picture.width) * picture.height, 0);
        stbi_write_png_to_func(
            [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
            &png, picture.width, picture.height, 1, grey.data(), picture.width);
    }
    std::string path = mountBytes(png);
    // Without this the peak would still include the raw picture that was used to make the file.
    resetPeakMemory();
    const long before = statusKilobytes("VmRSS");
    tavImageData image;
    EXPECT_FALSE(CImageLoader::get()->load(image, path));
    const long peak = statusKilobytes("VmHWM");
    ASSERT_GT(before, 0);
    // Decoded to RGB the picture would take 8193 * 8193 * 3 bytes, about 192 MB, so staying below
    // 100 MB shows that it was not allocated.
    EXPECT_LT(peak - before, 100 * 1024) << "kB above the start";
    EXPECT_EQ(nullptr, image.pPixels);
    EXPECT_TRUE(logged("Warn", path + ": the picture of 8193x8193 pixels has a side above 8192; it is not loaded"));
}

// The pixel budget is an option; every parser asks it before allocating.
TEST_F(ParserTest, ThePixelBudgetOptionBoundsEveryFormat)
{
    CConfiguration::get()->setInt("picture_pixels", 1000);
    // 40 * 40 is 1600 pixels, above the budget of 1000; the 30x30 picture further down has 900 and
    // still loads.
    const Picture over = makePicture(40, 40, false);
    const std::string files[] = {writePng(over, 3), writeBmp(over, 24, false), writeTga(over, 24, true, false)};
    for (const std::string& bytes : files)
    {
        tavImageData image;
        std::string path = mountBytes(bytes);
        EXPECT_FALSE(CImageLoader::get()->load(image, path));
        EXPECT_EQ(nullptr, image.pPixels);
        EXPECT_TRUE(
            logged("Warn", path + ": the picture of 40x40 pixels is above the budget of 1000 pixels; it is not loaded"));
    }
    tavImageData small;
    EXPECT_TRUE(loadBytes(small, writePng(makePicture(30, 30, false), 3)));
    // The configuration is reached through a singleton, so the budget is raised again for the
    // tests that follow.
    CConfiguration::get()->setInt("picture_pixels", 16 << 20);
}

// With memory capped below what a picture within the budget needs, the
// picture is refused and the program goes on.
TEST_F(ParserTest, APictureThatDoesNotFitTheMemoryLeftIsRefused)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory does not run under an address-space cap";
#else
    std::string png;
    {
        // 8192 * 2048 is 16777216 pixels, equal to 16 << 20, and the longer side is exactly 8192.
        // The picture is thus within both limits, and memory alone can stop it.
        std::vector<tUINT8> grey(8192u * 2048u, 0);
        stbi_write_png_to_func(
            [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
            &png, 8192, 2048, 1, grey.data(), 8192);
    }
    std::string path = mountBytes(png);
    // The cap applies to address space, so the starting point is the virtual size and not the
    // resident one.
    const long sizeNow = statusKilobytes("VmSize");
    ASSERT_GT(sizeNow, 0);
    // The cap is set in a child process, so the tests that follow keep their memory.
    pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0)
    {
        // 30 MB more: less than the 48 MB of the decoded picture alone.
        rlimit cap{static_cast<rlim_t>(sizeNow + 30 * 1024) * 1024, static_cast<rlim_t>(sizeNow + 30 * 1024) * 1024};
        setrlimit(RLIMIT_AS, &cap);
        tavImageData image;
        bool loaded = CImageLoader::get()->load(image, path);
        // The exit code carries the result: 0 for a clean refusal, 2 for a load that succeeded and
        // 3 for a refusal that left pixels behind. _exit skips the exit handlers that the child
        // inherited from the test program.
        _exit(loaded ? 2 : (image.pPixels ? 3 : 0));
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    // A child ended by a signal, as after an uncaught allocation failure, did not exit normally
    // and is caught here.
    ASSERT_TRUE(WIFEXITED(status)) << "the load ended the process";
    EXPECT_EQ(0, WEXITSTATUS(status));
    // Without the cap the same picture loads: memory was what it lacked.
    tavImageData image;
    EXPECT_TRUE(CImageLoader::get()->load(image, path));
#endif
}

TEST_F(ParserTest, AFileOfNoKnownFormatIsDroppedWithItsName)
{
    // An empty file, and one whose first three bytes match the PNG signature before the fourth
    // differs.
    for (const std::string& bytes : {std::string(), std::string("\x89PNX garbage")})
    {
        tavImageData image;
        std::string path = mountBytes(bytes);
        EXPECT_FALSE(CImageLoader::get()->load(image, path));
        EXPECT_TRUE(logged("Warn", path + ": not a BMP, TGA or PNG picture (" + std::to_string(bytes.size()) +
                                       " bytes); it is not loaded"));
    }
}

TEST_F(ParserTest, PngParserClosesTheFile)
{
    CTAVFile file(mountBytes(writePng(makePicture(2, 2, true), 4)), "r");
    tavImageData image;
    // The test does not open the file itself; loadFromFile does so, and the parser closes it when
    // done.
    ASSERT_TRUE(CImageLoader::get()->loadFromFile(image, file));
    EXPECT_FALSE(file.isOpen());

    // Byte 20 is the high byte of the height, which becomes 0x7F000002. The failing path must
    // close the file too.
    CTAVFile corrupt(mountBytes(withByte(writePng(makePicture(2, 2, true), 4), 20, 0x7F)), "r");
    EXPECT_FALSE(CImageLoader::get()->loadFromFile(image, corrupt));
    EXPECT_FALSE(corrupt.isOpen());
}

TEST_F(ParserTest, OnlyTheTgaParserSavesAndOnlyTga)
{
    EXPECT_TRUE(CTGAParser::get()->canSave("TGA"));
    EXPECT_TRUE(CTGAParser::get()->canSave("tga"));
    EXPECT_FALSE(CTGAParser::get()->canSave("png"));
    EXPECT_FALSE(CTGAParser::get()->canSave(nullptr));
    EXPECT_FALSE(CBMPParser::get()->canSave("tga"));
    EXPECT_FALSE(CPNGParser::get()->canSave("tga"));
    tavImageData image(1, 1, tavImageData::eRGB);
    CTAVFile file(mountBytes(std::string(64, '\0')), "rw");
    // The file is open for writing, so the refusals below come from the parsers and not from the
    // file.
    ASSERT_TRUE(file.open());
    EXPECT_FALSE(CBMPParser::get()->save(file, image));
    EXPECT_FALSE(CPNGParser::get()->save(file, image));
}

// Adds saving to the fixture: a picture is written into a mounted block of fixed size and read
// back as bytes, so tests can check both the raw layout and a reload.
class TgaWriterTest : public ParserTest
{
protected:
    // Saves into a block of the given size and returns what was written.
    std::string save(const tavImageData& image, size_t capacity, bool& result)
    {
        // The block cannot grow, so a capacity below the size of the picture forces a short write.
        std::string path = mountBytes(std::string(capacity, '\x55'));
        CTAVFile file(path, "rw");
        EXPECT_TRUE(file.open());
        result = CTGAParser::get()->save(file, image);
        EXPECT_TRUE(file.isOpen());
        // The position after saving is the number of bytes written. It has to be taken before the
        // seek, and it relies on save leaving the file open.
        std::string written(file.tell(), '\0');
        file.seek(0, eSeekStart);
        file.read(&written[0], static_cast<tUINT32>(written.size()));
        return written;
    }
};

TEST_F(TgaWriterTest, WritesTheHeaderAndPixelsTopRowFirst)
{
    tavImageData image(3, 2, tavImageData::eRGB);
    for (tUINT32 i = 0; i < 18; ++i)
        image.pPixels[i] = static_cast<tUINT8>(i + 1);
    bool saved = false;
    std::string bytes = save(image, 64, saved);
    EXPECT_TRUE(saved);
    // 18 bytes of header and 3 * 2 * 3 = 18 bytes of pixels.
    ASSERT_EQ(36u, bytes.size());
    const tUINT8 header[] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 0x18, 0x20};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header), 18), bytes.substr(0, 18));
    // The first pixel, 1, 2, 3 in memory, is stored blue first as 3, 2, 1; the last one likewise
    // ends the file as 18, 17, 16.
    EXPECT_EQ(3, bytes[18]);
    EXPECT_EQ(2, bytes[19]);
    EXPECT_EQ(1, bytes[20]);
    EXPECT_EQ(18, bytes[33]);
    EXPECT_EQ(16, bytes[35]);

    tavImageData back;
    ASSERT_TRUE(loadBytes(back, bytes));
    for (tUINT32 i = 0; i < 18; ++i)
        EXPECT_EQ(image.pPixels[i], back.pPixels[i]);
}

TEST_F(TgaWriterTest, RgbaAndEmptyImages)
{
    tavImageData rgba(2, 2, tavImageData::eRGBA);
    for (tUINT32 i = 0; i < 16; ++i)
        rgba.pPixels[i] = static_cast<tUINT8>(200 - i);
    bool saved = false;
    std::string bytes = save(rgba, 64, saved);
    EXPECT_TRUE(saved);
    ASSERT_EQ(34u, bytes.size());
    EXPECT_EQ(32, bytes[16]);
    EXPECT_EQ(0x20, bytes[17]);
    // The fourth byte after the header is the first pixel's alpha, 200 - 3 = 197. Alpha keeps its
    // place while red and blue trade theirs.
    EXPECT_EQ(static_cast<char>(197), bytes[21]);
    tavImageData back;
    ASSERT_TRUE(loadBytes(back, bytes));
    EXPECT_EQ(tavImageData::eRGBA, back.iFormat);
    // Two packed rows of 8 bytes, so a single comparison covers the whole image.
    EXPECT_EQ(0, memcmp(rgba.pPixels, back.pPixels, 16));

    tavImageData empty(tavImageData::eRGB);
    // The size claims 4x4 pixels but none were allocated. The writer must go by the missing block
    // and save a header of 0 by 0.
    empty.iWidth = 4;
    empty.iHeight = 4;
    bytes = save(empty, 64, saved);
    EXPECT_TRUE(saved);
    ASSERT_EQ(18u, bytes.size());
    EXPECT_EQ(0, bytes[12]);
    EXPECT_EQ(0, bytes[14]);
}

TEST_F(TgaWriterTest, AShortWriteOrAClosedFileFails)
{
    tavImageData image(3, 2, tavImageData::eRGB);
    // Starts as true, so the failure has to come from save.
    bool saved = true;
    // The picture needs 36 bytes and the block holds 30.
    save(image, 30, saved);
    EXPECT_FALSE(saved);
    CTAVFile closed(mountBytes(std::string(64, '\0')), "rw");
    EXPECT_FALSE(CTGAParser::get()->save(closed, image));
}

TEST_F(ParserTest, ColourAndAlphaPicturesMergeIntoOneSurface)
{
    Picture colour = makePicture(3, 2, false);
    Picture alpha = makePicture(3, 2, false);
    // The caller owns the surface that loadWithAlpha returns. The two mounts are arguments of one
    // call, so their order is not fixed, which is harmless because no path is checked here.
    std::unique_ptr<CTAVSurface> surface(CImageLoader::get()->loadWithAlpha(
        mountBytes(writeBmp(colour, 24, false)).c_str(), mountBytes(writeTga(alpha, 24, false, true)).c_str()));
    ASSERT_NE(nullptr, surface);
    tavImageData merged;
    ASSERT_TRUE(surface->getImage(merged));
    EXPECT_EQ(tavImageData::eRGBA, merged.iFormat);
    EXPECT_EQ(3, surface->getBlendMode());
    for (tUINT32 y = 0; y < 2; ++y)
    {
        for (tUINT32 x = 0; x < 3; ++x)
        {
            EXPECT_EQ(colour.at(x, y)[1], merged.pixelAt(x, y)[1]);
            // Alpha comes from the red byte of the second picture; that picture's own alpha is 255
            // throughout and would show as such.
            EXPECT_EQ(alpha.at(x, y)[0], merged.pixelAt(x, y)[3]);
        }
    }
}

TEST_F(ParserTest, PicturesOfDifferentSizesDoNotMerge)
{
    // Mounted in separate statements so that the colour picture is surely /pic1 and the alpha
    // picture /pic2, as the message below expects.
    std::string colour = mountBytes(writeBmp(makePicture(3, 2, false), 24, false));
    std::string alpha = mountBytes(writeBmp(makePicture(2, 2, false), 24, false));
    EXPECT_EQ(nullptr, CImageLoader::get()->loadWithAlpha(colour.c_str(), alpha.c_str()));
    EXPECT_TRUE(logged("Warn", "The pictures /pic1 (3x2) and /pic2 (2x2) differ in size"));
}

TEST(ImageLoaderSingletonTest, ParsersRegisterOnceAndOutliveTheLoader)
{
    // In a fresh child process: the parser singletons last for the process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The whole block runs in the child; ok gathers the checks and becomes the exit code, and the
    // empty pattern accepts any output. After the log is cleared, three repeated creates must
    // leave two warnings, for BMP and TGA, so the PNG parser's repeat is silent. Destroying the
    // loader must leave the parsers alive, and the next CBMPParser::create has to give a loader
    // that lists all three.
    EXPECT_EXIT(
        {
            startLogCapture();
            CImageLoader* loader = CImageLoader::create();
            bool ok = CImageLoader::create() == loader && logged("Warn", "Attempting to re-create the singleton, CImageLoader");
            CBMPParser* bmp = CBMPParser::create();
            CTGAParser::create();
            CPNGParser::create();
            ok = ok && loader->getParsers().size() == 3;
            capturedLog().clear();
            ok = ok && CBMPParser::create() == bmp && CTGAParser::create() == CTGAParser::get() &&
                 CPNGParser::create() == CPNGParser::get() && loader->getParsers().size() == 3;
            ok = ok && logged("Warn", "Attempting to re-create the singleton, CBMPParser") &&
                 logged("Warn", "Attempting to re-create the singleton, CTGAParser") && capturedLog().size() == 2;
            CImageLoader::destroy();
            ok = ok && CBMPParser::get() == bmp;
            // A new loader takes the parsers back, each once, in probing order.
            CBMPParser::create();
            const std::vector<CImageParser*>& parsers = CImageLoader::get()->getParsers();
            ok = ok && parsers.size() == 3 && parsers[0] == bmp && parsers[1] == CTGAParser::get() &&
                 parsers[2] == CPNGParser::get();
            exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
