// A named sample: its 32-byte descriptor (the name followed by ".dat") fixes
// the normalization group, the duration and the codec, which selects the
// sound file's extension.
#pragma once

#include "audio/datasource.h"

#include <string>

enum
{
    eSampleCodecWave0 = 0,
    eSampleCodecWave = 1,
    eSampleCodecSpeex = 2,
    eSampleCodecOgg = 3
};

// The descriptor as stored: every field little-endian.
struct tavSampleDescriptor
{
    tINT32 m_iVersion = 1;
    tINT32 m_iChunkSize = 24;
    tINT32 m_iReserved[3] = {0, 0, 0};
    tUINT32 m_uNormalizationGroup = 0;
    tFLOAT32 m_fDuration = 0.0f;
    tINT32 m_iCodec = eSampleCodecWave;
};

enum
{
    eSampleDescriptorSize = 32
};

class CTAVFile;

// Reads or writes the descriptor, whichever direction the file is open for.
void tavSerializeSampleDescriptor(CTAVFile& file, tavSampleDescriptor& descriptor);

class CSampleData : public CAudioDataSource
{
public:
    CSampleData(const std::string& name, tINT32 flags);

    void getFileName(std::string& fileName) const { fileName = m_FileName; }
    tINT32 getCodec() const { return m_iCodec; }

protected:
    tINT32 m_iCodec = eSampleCodecWave;
    std::string m_FileName;

private:
    // False, with a warning naming the file, for a missing, short or damaged descriptor.
    bool readDescriptor(const std::string& descriptorName, tavSampleDescriptor& descriptor);
};
