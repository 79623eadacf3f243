// The profile files ("savedata/through.xml", "savedata/data%d.xml"): one
// element a channel, one child of it a profile, and the profile's modules.
// Written line by line; the reader takes what the writer makes.
#pragma once

#include "core/tavlib/types.h"

#include <string>

class CTAVFile;
class JOVProfile;
class JOVStructure;

// 1 when the file was read; the root must be "JOV", else nothing changes.
// The caller holds the chain lock when the MIDI-out thread runs.
tINT32 readJOVProfileFile(const char* path, JOVStructure* structure);
// 1 when the whole file was written and closed.
tINT32 writeJOVProfileFile(const char* path, JOVStructure* structure);
void writeJOVProfile(CTAVFile& file, const JOVProfile& profile);
