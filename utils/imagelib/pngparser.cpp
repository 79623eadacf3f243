#include "utils/imagelib/pngparser.h"

#include "core/helpers/tavlog.h"
#include "core/memory/memory.h"
#include "filesystem/file.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <vector>

// The one place stb_image is compiled. Only PNG is needed, from memory; the
// size limit keeps a lying header from asking for a huge block.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace
{
const tUINT8 kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};
// A chunk is its length, its type, its data and a CRC.
const tUINT64 kChunkFrameBytes = 4 + 4 + 4;

tUINT32 readBigUInt32(const tUINT8* bytes)
{
    return (static_cast<tUINT32>(bytes[0]) << 24) | (static_cast<tUINT32>(bytes[1]) << 16) |
           (static_cast<tUINT32>(bytes[2]) << 8) | bytes[3];
}

// stb_image grows its buffer for a data chunk before it reads the chunk, so
// one lying length asks for up to 2 GiB: every chunk up to the end chunk must
// lie within the file before stb sees it. Empty data chunks are dropped: stb
// would copy the first into a buffer it has not made yet.
bool checkChunks(std::vector<tUINT8>& bytes)
{
    tUINT64 at = sizeof(kSignature);
    while (at + 8 <= bytes.size())
    {
        const tUINT8* chunk = bytes.data() + at;
        const tUINT32 length = readBigUInt32(chunk);
        const tUINT64 end = at + kChunkFrameBytes + length;
        if (end > bytes.size())
            return false;
        if (memcmp(chunk + 4, "IEND", 4) == 0)
            break;
        if (length == 0 && memcmp(chunk + 4, "IDAT", 4) == 0)
        {
            auto first = bytes.begin() + static_cast<std::ptrdiff_t>(at);
            bytes.erase(first, first + static_cast<std::ptrdiff_t>(kChunkFrameBytes));
        }
        else
            at = end;
    }
    return true;
}

// Deflate makes at most 1032 bytes of every byte it reads.
const tUINT64 kMostInflation = 1032;
// stb_image refuses wider or taller pictures (its dimension limit above).
const tUINT64 kMostSide = STBI_MAX_DIMENSIONS;
const tUINT8 kGreyColourType = 0;
const tUINT8 kRGBColourType = 2;

// The fields of the header chunk, when the file starts with one.
struct tPngHeader
{
    tUINT64 width = 0;
    tUINT64 height = 0;
    tUINT64 depth = 0;
    tUINT8 colourType = 0;
};

bool readHeader(const std::vector<tUINT8>& bytes, tPngHeader& header)
{
    const tUINT64 headerAt = sizeof(kSignature);
    if (headerAt + 8 + 13 > bytes.size() || memcmp(bytes.data() + headerAt + 4, "IHDR", 4) != 0)
        return false;
    const tUINT8* fields = bytes.data() + headerAt + 8;
    header.width = readBigUInt32(fields);
    header.height = readBigUInt32(fields + 4);
    header.depth = fields[8];
    header.colourType = fields[9];
    return true;
}

// True when a chunk of the type comes before the first data chunk. The
// chunks have been checked.
bool hasChunkBeforeData(const std::vector<tUINT8>& bytes, const char* type)
{
    for (tUINT64 at = sizeof(kSignature); at + 8 <= bytes.size();)
    {
        const tUINT8* chunk = bytes.data() + at;
        if (memcmp(chunk + 4, type, 4) == 0)
            return true;
        if (memcmp(chunk + 4, "IDAT", 4) == 0 || memcmp(chunk + 4, "IEND", 4) == 0)
            return false;
        at += kChunkFrameBytes + readBigUInt32(chunk);
    }
    return false;
}

// stb_image allocates the whole picture before it looks at how much data
// there is, so a tiny file claiming 16384 by 16384 pixels took 1 GiB. A
// picture whose data chunks could never inflate to its rows is refused first.
// The chunks have been checked.
bool dataCanHoldPixels(const std::vector<tUINT8>& bytes, const tPngHeader& header)
{
    const tUINT8 samplesOfColourType[7] = {1, 0, 3, 1, 2, 0, 4};
    const tUINT64 samples = header.colourType < 7 ? samplesOfColourType[header.colourType] : 0;
    tUINT64 dataBytes = 0;
    for (tUINT64 at = sizeof(kSignature); at + 8 <= bytes.size();)
    {
        const tUINT8* chunk = bytes.data() + at;
        if (memcmp(chunk + 4, "IDAT", 4) == 0)
            dataBytes += readBigUInt32(chunk);
        if (memcmp(chunk + 4, "IEND", 4) == 0)
            break;
        at += kChunkFrameBytes + readBigUInt32(chunk);
    }
    // Each row is a filter byte and its samples (interlaced pictures need more).
    const tUINT64 rowBytes = (header.width * samples * header.depth + 7) / 8 + 1;
    return header.height == 0 || rowBytes <= kMostInflation * (dataBytes + 1) / header.height;
}

// The channels to ask stb_image for: one and two channels become three and
// four. A grey or RGB picture with a transparency chunk has one colour that
// is transparent, which stb's header probe does not count: it gets alpha.
int wantedChannels(int fileChannels, const std::vector<tUINT8>& bytes, const tPngHeader& header)
{
    const bool colourKey = (header.colourType == kGreyColourType || header.colourType == kRGBColourType) &&
                           hasChunkBeforeData(bytes, "tRNS");
    if (colourKey)
        return 4;
    return fileChannels < 3 ? fileChannels + 2 : fileChannels;
}
} // namespace

CPNGParser* CPNGParser::s_pInstance = nullptr;

CPNGParser* CPNGParser::create()
{
    if (s_pInstance)
        return s_pInstance;
    s_pInstance = new (std::nothrow) CPNGParser();
    if (s_pInstance)
        CImageLoader::get()->registerParser(s_pInstance);
    return s_pInstance;
}

bool CPNGParser::canParse(CTAVFile& file)
{
    tUINT8 start[sizeof(kSignature)];
    return readExactly(file, start, sizeof(start)) && memcmp(start, kSignature, sizeof(kSignature)) == 0;
}

bool CPNGParser::parse(CTAVFile& file, tavImageData& image)
{
    if (!file.open())
        return false;
    // Far above what a picture within the budget compresses to.
    const tUINT32 kLargestFile = 64u << 20;
    if (file.getSize() > kLargestFile)
    {
        TAV_LOG(eLogWarn, "%s: the PNG file is larger than %u bytes; it is not loaded", file.getPath().c_str(),
                kLargestFile);
        return false;
    }
    std::vector<tUINT8> buffer(file.getSize());
    buffer.resize(file.read(buffer.data(), static_cast<tUINT32>(buffer.size())));
    file.close();

    if (!checkChunks(buffer))
    {
        TAV_LOG(eLogWarn, "%s: a PNG chunk runs past the end of the file", file.getPath().c_str());
        return false;
    }
    tPngHeader header;
    const bool hasHeader = readHeader(buffer, header);
    if (hasHeader && (header.width > kMostSide || header.height > kMostSide))
    {
        TAV_LOG(eLogWarn, "%s: the PNG is %llux%llu pixels; pictures over %llu pixels on a side are not read",
                file.getPath().c_str(), static_cast<unsigned long long>(header.width),
                static_cast<unsigned long long>(header.height), static_cast<unsigned long long>(kMostSide));
        return false;
    }
    if (hasHeader && !dataCanHoldPixels(buffer, header))
    {
        TAV_LOG(eLogWarn, "%s: the PNG data cannot hold its pixels", file.getPath().c_str());
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!hasHeader ||
        !stbi_info_from_memory(buffer.data(), static_cast<int>(buffer.size()), &width, &height, &channels))
    {
        TAV_LOG(eLogWarn, "%s: the PNG header cannot be read", file.getPath().c_str());
        return false;
    }
    if (!fitsBudget(file, static_cast<tUINT32>(width), static_cast<tUINT32>(height)))
        return false;
    int wanted = wantedChannels(channels, buffer, header);
    stbi_uc* pixels = stbi_load_from_memory(buffer.data(), static_cast<int>(buffer.size()), &width, &height,
                                            &channels, wanted);
    if (!pixels)
    {
        TAV_LOG(eLogWarn, "%s: the PNG cannot be decoded (%s)", file.getPath().c_str(), stbi_failure_reason());
        return false;
    }
    // The file's bytes are not needed once decoded: one copy less at the peak.
    std::vector<tUINT8>().swap(buffer);
    image.release();
    tUINT32 format = wanted == 4 ? tavImageData::eRGBA : tavImageData::eRGB;
    bool decoded = image.allocate(static_cast<tUINT32>(width), static_cast<tUINT32>(height), format) != nullptr;
    if (decoded)
        tavMemcpy(image.pPixels, pixels, static_cast<size_t>(image.iStride) * image.iHeight);
    stbi_image_free(pixels);
    return decoded;
}
