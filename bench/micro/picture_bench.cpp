// Picture decoding: a 256 x 256 picture of each format, served from memory
// through the RAM device, probed and decoded by the image loader as a
// texture load has it.
#include "benchsupport.h"
#include "filesystem/file.h"
#include "filesystem/filesys.h"
#include "utils/imagelib/bmpparser.h"
#include "utils/imagelib/imageloader.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace
{
// A multiple of four, so the BMP rows of 256 * 3 = 768 bytes need no padding.
const int kSide = 256;

// A gradient with a little noise, so the PNG does not shrink to nothing.
std::vector<tUINT8> pictureRGBA()
{
    std::vector<tUINT8> pixels(kSide * kSide * 4);
    // The fixed seed makes the same pixels on every run, so timings of different runs decode the
    // same picture.
    tUINT32 seed = 12345;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
        {
            seed = seed * 1664525u + 1013904223u;
            tUINT8* p = &pixels[(y * kSide + x) * 4];
            p[0] = static_cast<tUINT8>(x);
            p[1] = static_cast<tUINT8>(y);
            // The top three bits of the seed add 0 to 7. Near the last corner the sum can pass 255
            // and wraps in the cast: 255 + 7 becomes 6.
            p[2] = static_cast<tUINT8>((x + y) / 2 + (seed >> 29));
            p[3] = 255;
        }
    return pixels;
}

// Appends the low bytes of the value, lowest first: 256 in two bytes becomes 0x00, 0x01.
void appendLittle(std::string& out, tUINT32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string pngFile()
{
    std::vector<tUINT8> pixels = pictureRGBA();
    std::string out;
    // The lambda captures nothing, because the encoder takes a plain function pointer; the output
    // string reaches it as the context. The callback appends, so it also works when the data comes
    // in several pieces.
    stbi_write_png_to_func([](void* context, void* data, int size)
                           { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &out, kSide, kSide, 4, pixels.data(), kSide * 4);
    return out;
}

// Uncompressed true colour with alpha, top row first.
std::string tgaFile()
{
    std::vector<tUINT8> pixels = pictureRGBA();
    std::string out;
    // The fields up to the pixel data make the 18-byte TGA header: no identifier, no colour map,
    // image type 2, origin 0, then size and depth.
    appendLittle(out, 0, 2);
    appendLittle(out, 2, 1);
    appendLittle(out, 0, 4);
    appendLittle(out, 0, 1);
    appendLittle(out, 0, 4);
    appendLittle(out, kSide, 2);
    appendLittle(out, kSide, 2);
    appendLittle(out, 32, 1);
    // 0x20 puts the first row at the top, and the low bits 0x08 declare eight alpha bits.
    appendLittle(out, 0x28, 1);
    for (size_t i = 0; i < pixels.size(); i += 4)
    {
        // TGA stores blue, green, red, alpha, while the source pixels are red first.
        out += static_cast<char>(pixels[i + 2]);
        out += static_cast<char>(pixels[i + 1]);
        out += static_cast<char>(pixels[i]);
        out += static_cast<char>(pixels[i + 3]);
    }
    return out;
}

// 24 bits a pixel, bottom row first, rows already a multiple of four bytes.
std::string bmpFile()
{
    std::vector<tUINT8> pixels = pictureRGBA();
    const tUINT32 imageBytes = kSide * kSide * 3;
    std::string out = "BM";
    // The pixels start after a 14-byte file header and a 40-byte info header, so the whole file is
    // 54 + 196608 = 196662 bytes.
    appendLittle(out, 54 + imageBytes, 4);
    appendLittle(out, 0, 4);
    appendLittle(out, 54, 4);
    appendLittle(out, 40, 4);
    appendLittle(out, kSide, 4);
    // A positive height means that the bottom row comes first, which the loop below follows by
    // counting y down.
    appendLittle(out, kSide, 4);
    appendLittle(out, 1, 2);
    appendLittle(out, 24, 2);
    appendLittle(out, 0, 4);
    appendLittle(out, imageBytes, 4);
    appendLittle(out, 2835, 4);
    appendLittle(out, 2835, 4);
    appendLittle(out, 0, 4);
    appendLittle(out, 0, 4);
    for (int y = kSide - 1; y >= 0; --y)
        for (int x = 0; x < kSide; ++x)
        {
            const tUINT8* p = &pixels[(y * kSide + x) * 4];
            out += static_cast<char>(p[2]);
            out += static_cast<char>(p[1]);
            out += static_cast<char>(p[0]);
        }
    return out;
}

// A parser left by an earlier benchmark is handed to the new loader explicitly; otherwise the
// parser is created here. The current loader must exist before this runs.
template <class TParser> void registerParser()
{
    if (TParser::get())
        CImageLoader::get()->registerParser(TParser::get());
    else
        TParser::create();
}

// A fresh image loader with the three parsers: the parsers are singletons
// that outlive any loader another benchmark made and destroyed.
void setUpLoader()
{
    tavBenchSetUpFileSystem();
    // The old loader goes before the new one is made, and the parsers come last because
    // registerParser() asks for the current loader.
    CImageLoader::destroy();
    CImageLoader::create();
    registerParser<CBMPParser>();
    registerParser<CTGAParser>();
    registerParser<CPNGParser>();
}

// The bytes as a file at the path, through the RAM device.
bool mountBytes(const std::string& path, const std::string& bytes)
{
    CTAVFileSystem* fileSystem = CTAVFileSystem::get();
    // The device takes the buffer's address and length as decimal text. decode() holds the string
    // by reference until after the unmount, so the address stays valid while the path is mounted.
    const std::string address = std::to_string(reinterpret_cast<tUINTPTR>(bytes.data()));
    CTAVFileSystemDevice* device = fileSystem->createDevice(address, "r", std::to_string(bytes.size()), "ramfile");
    return device && fileSystem->mount(device, path, false);
}

// Setting up the loader and mounting the bytes stay outside the timed loop, which covers the load
// by path and the image's own construction and destruction. A failed mount or decode marks the
// benchmark as skipped with an error.
void decode(benchmark::State& state, const std::string& bytes, const char* path)
{
    setUpLoader();
    if (!mountBytes(path, bytes))
    {
        state.SkipWithError("the picture could not be mounted");
        return;
    }
    for (auto _ : state)
    {
        tavImageData image;
        if (!CImageLoader::get()->load(image, path))
        {
            state.SkipWithError("the picture did not decode");
            break;
        }
        benchmark::DoNotOptimize(image.pPixels);
    }
    CTAVFileSystem::get()->umount(path);
    // Counts four bytes for every decoded pixel, 262144 an iteration, whatever the file's own size
    // or depth, so the rates of the three formats can be compared.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSide * kSide * 4);
}
} // namespace

static void BM_DecodePNG(benchmark::State& state)
{
    // The file is encoded before decode() starts, so encoding is not timed, and the temporary
    // string lives until decode() returns.
    decode(state, pngFile(), "/bench_picture_png");
}
BENCHMARK(BM_DecodePNG);

static void BM_DecodeTGA(benchmark::State& state)
{
    decode(state, tgaFile(), "/bench_picture_tga");
}
BENCHMARK(BM_DecodeTGA);

static void BM_DecodeBMP(benchmark::State& state)
{
    decode(state, bmpFile(), "/bench_picture_bmp");
}
BENCHMARK(BM_DecodeBMP);
