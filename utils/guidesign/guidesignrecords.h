// Reading the records of a GUI design file.
#pragma once

#include "utils/guidesign/guidesignformat.h"

class CTAVFile;

// Reads the records of a file open for loading. Counts, string lengths and
// record sizes are checked against the bytes left; a file that ends early or
// lies about them gives a level-3 line naming the file and the answer false,
// with what was read before kept in the design. A record version other than
// 1 fails the assertion by design.
bool tavReadGUIDesignRecords(CTAVFile& file, tavGUIDesignData& design);
