// A stream that its handler keeps filling through a small queue of OpenAL
// buffers while it plays.
#pragma once

#include "audio/datasource.h"

#include <AL/al.h>

class COpenALDeviceChannel;

class COpenALStreamData : public CAudioStreamingDataSource
{
public:
    explicit COpenALStreamData(CTAVAudioStreamHandler* pHandler);
    ~COpenALStreamData() override;

    void update(tFLOAT32 dt) override;
    tFLOAT32 getDuration() override { return 100000.0f; }
    CAudioDeviceChannel* playOnChannel(CLogicalChannel* pChannel) override;

    tUINT32 getDrainCount() const { return m_uDrainCount; }
    ALenum getALFormat() const { return m_eFormat; }
    ALsizei getFrequency() const { return m_iFrequency; }

private:
    // Bytes read from the handler into the buffer and handed to OpenAL.
    tUINT32 fillBuffer(ALuint buffer);
    tINT32 indexOf(ALuint buffer) const;
    // True while the last device channel it played on still carries it.
    bool ownsDeviceChannel() const;

    ALuint* m_pBuffers;
    ALenum m_eFormat = 0;
    ALsizei m_iFrequency = 0;
    tUINT32 m_uFrameBytes = 2;
    tUINT32 m_uNumBuffers;
    tUINT32 m_uDrainCount;
    tUINT32 m_uBytesPerBuffer;
    tUINT8** m_ppBlocks;
    COpenALDeviceChannel* m_pDeviceChannel = nullptr;
};
