// The picture targets: one parser probes and decodes a RAM file as the image
// loader has it do, then the picture is read and converted as surfaces are.
#pragma once

#include "filesystem/file.h"
#include "fuzzsupport.h"
#include "utils/imagelib/imageloader.h"

inline void tavFuzzParsePicture(CImageParser& parser, const tUINT8* data, size_t size)
{
    CFuzzRamFile ram("/fuzz_picture", data, size);
    CTAVFile file(ram.getPath(), "r");
    if (!file.open())
        return;
    bool accepted = parser.canParse(file);
    file.seek(0, eSeekStart);
    tavImageData image;
    if (accepted && parser.parse(file, image) && image.iWidth && image.iHeight)
    {
        // The far corner is the last pixel a wrong size would miss.
        tavColorRGBA corner;
        image.getPixel(corner, static_cast<tINT32>(image.iWidth - 1), static_cast<tINT32>(image.iHeight - 1));
        image.flipRows();
        tavImageData converted(image.iWidth, image.iHeight, image.hasAlpha() ? tavImageData::eRGB
                                                                              : tavImageData::eRGBA);
        if (converted.pPixels)
            converted.copyConvert(image);
    }
    file.close();
}

// The two entry points of a picture target over one parser class.
#define TAV_FUZZ_PICTURE_PARSER(TParser)                                   \
    extern "C" int LLVMFuzzerInitialize(int*, char***)                     \
    {                                                                      \
        tavFuzzInit();                                                     \
        TParser::create();                                                 \
        return 0;                                                          \
    }                                                                      \
    extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size) \
    {                                                                      \
        tavFuzzParsePicture(*TParser::get(), data, size);                  \
        return 0;                                                          \
    }
