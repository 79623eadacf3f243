// The stream operators: the encoding of every field of every binary file.
// Values are stored with no padding in the order they are serialized;
// multi-byte values are little-endian, big-endian while the file's byte-swap
// flag is set. A string is a signed 32-bit length that counts its
// terminating zero, then the characters and the zero.
//
// Readers halt unless the file is loading, writers unless it is saving. A
// read that comes up short leaves the variable as it was and raises the
// file's generic error.
#pragma once

#include "filesystem/file.h"

#include <string>

CTAVFile& tavFileReadFloat(CTAVFile& File, tFLOAT32& value);
CTAVFile& tavFileReadInt32(CTAVFile& File, tINT32& value);
CTAVFile& tavFileReadUInt32(CTAVFile& File, tUINT32& value);
CTAVFile& tavFileReadUInt16(CTAVFile& File, tUINT16& value);
CTAVFile& tavFileReadByte(CTAVFile& File, tUINT8& value);
CTAVFile& tavFileReadString(CTAVFile& File, std::string& value);

CTAVFile& tavFileWriteFloat(CTAVFile& File, const tFLOAT32& value);
CTAVFile& tavFileWriteInt32(CTAVFile& File, const tINT32& value);
CTAVFile& tavFileWriteUInt32(CTAVFile& File, const tUINT32& value);
CTAVFile& tavFileWriteByte(CTAVFile& File, const tUINT8& value);
CTAVFile& tavFileWriteString(CTAVFile& File, const std::string& value);
