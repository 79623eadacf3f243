// PNG pictures, decoded by stb_image.
#pragma once

#include "utils/imagelib/imageloader.h"

class CPNGParser : public CImageParser
{
public:
    // Makes the parser and registers it with the image loader.
    static CPNGParser* create();
    static CPNGParser* get() { return s_pInstance; }

    bool canParse(CTAVFile& file) override;
    // Reads the whole file and closes it. Grey pictures become RGB, grey
    // with alpha RGBA.
    bool parse(CTAVFile& file, tavImageData& image) override;

private:
    CPNGParser() {}

    static CPNGParser* s_pInstance;
};
