/*
 * Builds small pictures and region files in memory and gives the texture tests an engine
 * environment to load them in. Pictures start as rowPicture, whose colours tell the row, and
 * pngBytes or tgaBytes encode them. A test writes such bytes below the private folder with
 * makeFile, calls mount, and then loads them by their "/tex" path. SetUp and TearDown frame this
 * with the log capture, the file system and the two picture parsers.
 */
#include "texture_support.h"

#include "tests/support/teardown.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include "stb_image_write.h"
#pragma GCC diagnostic pop

namespace textest
{
namespace
{
// The PNG writer hands its output to this callback; context is the string that collects it.
void appendBytes(void* context, void* data, int size)
{
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
}
} // namespace

bool loggedExactly(const std::string& text)
{
    for (const std::string& line : capturedLog())
    {
        if (line == text)
            return true;
    }
    return false;
}

// Higher bits are dropped: 65536 gives two zero bytes.
std::string u16(tUINT32 value)
{
    return std::string{static_cast<char>(value & 255), static_cast<char>((value >> 8) & 255)};
}

// The low half goes first, so 0x80000010 becomes 10 00 00 80.
std::string u32(tUINT32 value)
{
    return u16(value & 0xFFFF) + u16(value >> 16);
}

std::string regionFile(const std::vector<std::vector<tUINT32>>& records)
{
    // Two records give 4 + 2 + 2 * 16 = 38 bytes.
    std::string bytes = u32(0) + u16(static_cast<tUINT32>(records.size()));
    for (const std::vector<tUINT32>& record : records)
    {
        for (tUINT32 value : record)
            bytes += u32(value);
    }
    return bytes;
}

// Values wrap at 256: in row 100 the third channel is 300 - 256 = 44.
std::vector<tUINT8> rowPicture(tUINT32 width, tUINT32 height)
{
    std::vector<tUINT8> pixels;
    for (tUINT32 y = 0; y < height; ++y)
    {
        for (tUINT32 x = 0; x < width; ++x)
            pixels.insert(pixels.end(), {static_cast<tUINT8>(y), static_cast<tUINT8>(2 * y),
                                         static_cast<tUINT8>(3 * y), 255});
    }
    return pixels;
}

std::string pngBytes(tUINT32 width, tUINT32 height)
{
    std::vector<tUINT8> pixels = rowPicture(width, height);
    std::string bytes;
    stbi_write_png_to_func(appendBytes, &bytes, static_cast<int>(width), static_cast<int>(height), 4,
                           pixels.data(), static_cast<int>(width * 4));
    return bytes;
}

std::string tgaBytes(tUINT32 width, tUINT32 height)
{
    // Uncompressed 32-bit, rows top to bottom, pixels B, G, R, A.
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes.replace(12, 2, u16(width));
    bytes.replace(14, 2, u16(height));
    bytes[16] = 32;
    bytes[17] = 0x20;
    std::vector<tUINT8> pixels = rowPicture(width, height);
    for (size_t i = 0; i < pixels.size(); i += 4)
        bytes += std::string{static_cast<char>(pixels[i + 2]), static_cast<char>(pixels[i + 1]),
                             static_cast<char>(pixels[i]), static_cast<char>(pixels[i + 3])};
    return bytes;
}

void TextureTest::SetUp()
{
    // Capture starts first so that messages from the creation calls below are caught as well.
    tavtest::startLogCapture();
    CTAVDriverWintel32Filesystem::create();
    CTGAParser::create();
    CPNGParser::create();
    ASSERT_FALSE(m_Folder.path().empty());
}

void TextureTest::TearDown()
{
    // The engines go while the log is still captured.
    tearDownEngines();
    tavtest::stopLogCapture();
}

void TextureTest::makeFile(const std::string& relative, const std::string& bytes)
{
    std::filesystem::path path(m_Folder.host(relative));
    std::filesystem::create_directories(path.parent_path());
    // The file is closed when the function returns, so the engine can read it straight away.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

void TextureTest::mount()
{
    ASSERT_TRUE(CTAVFileSystem::get()->mountDevice(m_Folder.path(), "/tex", true));
}
} // namespace textest
