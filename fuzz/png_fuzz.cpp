// PNG pictures, through the PNG parser.
#include "picturefuzz.h"
#include "utils/imagelib/pngparser.h"

TAV_FUZZ_PICTURE_PARSER(CPNGParser)
