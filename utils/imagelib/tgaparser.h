// Truevision TGA: reads uncompressed and run-length 24- and 32-bit pictures,
// writes uncompressed ones.
#pragma once

#include "utils/imagelib/imageloader.h"

class CTGAParser : public CImageParser
{
public:
    // Makes the parser and registers it with the image loader.
    static CTGAParser* create();
    static CTGAParser* get() { return s_pInstance; }

    bool canParse(CTAVFile& file) override;
    bool parse(CTAVFile& file, tavImageData& image) override;
    bool canSave(const char* extension) override;
    // The file must be open; it stays open.
    bool save(CTAVFile& file, const tavImageData& image) override;

private:
    CTGAParser() {}

    static CTGAParser* s_pInstance;
};
