// PNG pictures, through the PNG parser.
#include "picturefuzz.h"
#include "utils/imagelib/pngparser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    CPNGParser::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    tavFuzzParsePicture(*CPNGParser::get(), data, size);
    return 0;
}
