// Windows bitmaps: uncompressed 8-bit paletted, 24-bit, and 16- and 32-bit
// pictures, plain or split by channel masks; stored bottom to top (positive
// height) or top to bottom (negative).
#pragma once

#include "utils/imagelib/imageloader.h"

class CBMPParser : public CImageParser
{
public:
    // Makes the parser and registers it with the image loader.
    static CBMPParser* create();
    static CBMPParser* get() { return s_pInstance; }

    bool canParse(CTAVFile& file) override;
    bool parse(CTAVFile& file, tavImageData& image) override;

private:
    CBMPParser() {}

    static CBMPParser* s_pInstance;
};
