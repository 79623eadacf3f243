// Region files: the numbered rectangles of a texture, read beside its
// picture when the renderer's texture manager loads it.
#include "texturefuzz.h"
#include "fuzzsupport.h"
#include "utils/imagelib/tgaparser.h"

#include <memory>

namespace
{
// A 2 by 2 uncompressed 24-bit TGA, top row first: the picture every region
// file of the target lies over.
const tUINT8 kPicture[18 + 12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 2, 0, 24, 32};
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    CTGAParser::create();
    CFuzzTextureManager::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    CFuzzRamFile picture("/fuzz_tex.dat.tga", kPicture, sizeof(kPicture));
    CFuzzRamFile regions("/fuzz_tex.dat", data, size);
    std::unique_ptr<CTAVTexture> texture(CTAVTextureManager::get()->loadTexture("/fuzz_tex", nullptr));
    if (!texture)
        abort();
    for (tUINT32 i = 0; i < texture->getNumRegions(); ++i)
    {
        texture->getRegionUV(i);
        texture->getRegionPixelRect(i);
    }
    return 0;
}
