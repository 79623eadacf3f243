#include "utils/imagelib/pngparser.h"

#include "core/helpers/tavlog.h"
#include "core/memory/memory.h"
#include "filesystem/file.h"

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
    std::vector<tUINT8> buffer(file.getSize());
    buffer.resize(file.read(buffer.data(), static_cast<tUINT32>(buffer.size())));
    file.close();

    int width = 0;
    int height = 0;
    int channels = 0;
    // stb turns one channel into three and grey-alpha into four on request.
    if (!stbi_info_from_memory(buffer.data(), static_cast<int>(buffer.size()), &width, &height, &channels))
    {
        TAV_LOG(eLogWarn, "%s: the PNG header cannot be read", file.getPath().c_str());
        return false;
    }
    int wanted = channels < 3 ? channels + 2 : channels;
    stbi_uc* pixels = stbi_load_from_memory(buffer.data(), static_cast<int>(buffer.size()), &width, &height,
                                            &channels, wanted);
    if (!pixels)
    {
        TAV_LOG(eLogWarn, "%s: the PNG cannot be decoded (%s)", file.getPath().c_str(), stbi_failure_reason());
        return false;
    }
    image.release();
    tUINT32 format = wanted == 4 ? tavImageData::eRGBA : tavImageData::eRGB;
    bool decoded = image.allocate(static_cast<tUINT32>(width), static_cast<tUINT32>(height), format) != nullptr;
    if (decoded)
        tavMemcpy(image.pPixels, pixels, static_cast<size_t>(image.iStride) * image.iHeight);
    stbi_image_free(pixels);
    return decoded;
}
