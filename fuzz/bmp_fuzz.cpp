// Windows bitmaps, through the BMP parser.
#include "picturefuzz.h"
#include "utils/imagelib/bmpparser.h"

TAV_FUZZ_PICTURE_PARSER(CBMPParser)
