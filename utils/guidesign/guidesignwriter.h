// Writes GUI design files in the reader's byte layout through the stream
// operators; the asset generator describes its designs as records.
#pragma once

#include "utils/guidesign/guidesignformat.h"

class CTAVFile;

// Into a file open for saving; false when a write came up short. Each
// widget's record size counts the bytes after the size field.
bool tavWriteGUIDesign(CTAVFile& file, const tavGUIDesignData& design);
// Into "<name>.dat", making the folders on the way.
bool tavSaveGUIDesign(const std::string& name, const tavGUIDesignData& design);
