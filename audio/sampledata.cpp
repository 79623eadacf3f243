/*
 * Finds out how a sound is stored by reading the small descriptor beside it, the sound's name plus
 * ".dat". The constructor takes codec, duration and normalization group from it and completes the
 * audio file's name with the codec's extension. If the descriptor can't be used, a warning is
 * logged and the sound keeps its default values.
 */
#include "audio/sampledata.h"

#include "audio/soundengine.h"
#include "filesystem/baseio.h"
#include "filesystem/file.h"

namespace
{
const char* codecExtension(tINT32 codec)
{
    switch (codec)
    {
    case eSampleCodecWave0:
    case eSampleCodecWave:
        return ".dat.wav";
    case eSampleCodecSpeex:
        return ".dat.spx";
    case eSampleCodecOgg:
        return ".dat.ogg";
    default:
        return "";
    }
}

// Left without a general body, so a field of a type not specialised below fails to build instead
// of being stored in some unintended layout.
template <class T> void serializeField(CTAVFile& file, T& value);

template <> void serializeField(CTAVFile& file, tINT32& value)
{
    if (file.isSaving())
        tavFileWriteInt32(file, value);
    else
        tavFileReadInt32(file, value);
}

template <> void serializeField(CTAVFile& file, tUINT32& value)
{
    if (file.isSaving())
        tavFileWriteUInt32(file, value);
    else
        tavFileReadUInt32(file, value);
}

template <> void serializeField(CTAVFile& file, tFLOAT32& value)
{
    if (file.isSaving())
        tavFileWriteFloat(file, value);
    else
        tavFileReadFloat(file, value);
}
} // namespace

// The order of these calls is the file layout, shared by reading and writing; moving one breaks
// existing descriptors.
void tavSerializeSampleDescriptor(CTAVFile& file, tavSampleDescriptor& descriptor)
{
    serializeField(file, descriptor.m_iVersion);
    serializeField(file, descriptor.m_iChunkSize);
    for (tINT32& reserved : descriptor.m_iReserved)
        serializeField(file, reserved);
    serializeField(file, descriptor.m_uNormalizationGroup);
    serializeField(file, descriptor.m_fDuration);
    serializeField(file, descriptor.m_iCodec);
}

CSampleData::CSampleData(const std::string& name, tINT32 flags) : CAudioDataSource(flags), m_FileName(name)
{
    tavSampleDescriptor descriptor;
    if (!readDescriptor(name + ".dat", descriptor))
    {
        // The sound keeps the defaults: a missing or bad descriptor is not worth a halt.
        m_FileName += codecExtension(m_iCodec);
        return;
    }
    m_iCodec = descriptor.m_iCodec;
    // The codec has to be set before this, as it picks the extension. Until now m_FileName was the
    // bare name, which is what readDescriptor logs.
    m_FileName += codecExtension(m_iCodec);
    m_fDuration = descriptor.m_fDuration;
    // Values 0 to 15 are group numbers and are used as they are; from 16 up the value is a hash
    // that the engine resolves, so the engine must exist by then.
    if (descriptor.m_uNormalizationGroup < 16)
        m_uNormalizationGroup = descriptor.m_uNormalizationGroup;
    else
        m_uNormalizationGroup = CTAVAudioEngine::get()->findNormalizationGroupByHash(descriptor.m_uNormalizationGroup);
}

bool CSampleData::readDescriptor(const std::string& descriptorName, tavSampleDescriptor& descriptor)
{
    CTAVFile file(descriptorName.c_str(), "r");
    if (!file.open())
    {
        TAV_LOG(eLogWarn, "No audio .dat file available for the file %s", m_FileName.c_str());
        return false;
    }
    if (file.getSize() < eSampleDescriptorSize)
    {
        TAV_LOG(eLogWarn, "The audio descriptor %s is too short", descriptorName.c_str());
        return false;
    }
    // Zeroed so that the test after the read can't pass on values that did not come from the file.
    descriptor.m_iVersion = 0;
    descriptor.m_iChunkSize = 0;
    tavSerializeSampleDescriptor(file, descriptor);
    file.close();
    if (descriptor.m_iVersion != 1 || descriptor.m_iChunkSize != 24)
    {
        TAV_LOG(eLogWarn, "The audio descriptor %s is damaged: version %d, chunk size %d", descriptorName.c_str(),
                descriptor.m_iVersion, descriptor.m_iChunkSize);
        return false;
    }
    return true;
}
