// Windows bitmaps, through the BMP parser.
#include "picturefuzz.h"
#include "utils/imagelib/bmpparser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    CBMPParser::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    tavFuzzParsePicture(*CBMPParser::get(), data, size);
    return 0;
}
