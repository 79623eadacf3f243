// A sample whose whole WAVE file is loaded into one OpenAL buffer.
#pragma once

#include "audio/sampledata.h"

#include <AL/al.h>

class COpenALSampleData : public CSampleData
{
public:
    COpenALSampleData(const std::string& name, tINT32 flags);
    ~COpenALSampleData() override;

    tFLOAT32 getDuration() override { return m_fDuration; }
    CAudioDeviceChannel* playOnChannel(CLogicalChannel* pChannel) override;

    // 0 when no sound could be loaded.
    ALuint getBuffer() const { return m_uBuffer; }
    ALenum getALFormat() const { return m_eFormat; }

private:
    void load();
    // Makes the buffer from whole frames; false, and no buffer, when OpenAL
    // refuses them.
    bool uploadBuffer(const void* data, tUINT32 bytes, tUINT32 rate);

    ALuint m_uBuffer = 0;
    ALenum m_eFormat = 0;
};
