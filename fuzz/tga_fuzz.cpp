// Truevision TGA pictures, through the TGA parser.
#include "picturefuzz.h"
#include "utils/imagelib/tgaparser.h"

TAV_FUZZ_PICTURE_PARSER(CTGAParser)
