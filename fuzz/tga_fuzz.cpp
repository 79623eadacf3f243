// Truevision TGA pictures, through the TGA parser.
#include "picturefuzz.h"
#include "utils/imagelib/tgaparser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    CTGAParser::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    tavFuzzParsePicture(*CTGAParser::get(), data, size);
    return 0;
}
