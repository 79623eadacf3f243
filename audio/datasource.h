// What a logical channel plays: a data source. Samples come from a descriptor
// and a sound file; streams get their bytes from a stream handler while they
// play. The driver supplies the working forms.
#pragma once

#include "core/gamecode/gameobject.h"
#include "core/tavlib/utils.h"

#include <string>

class CLogicalChannel;
class CAudioDeviceChannel;

struct tavAudioFormat
{
    tUINT32 m_uChannels = 0;
    tUINT32 m_uFrequency = 0;
    tUINT32 m_uBitsPerSample = 0;
};

// Data sources are game objects so that the audio engine can keep them in its
// scenario and persistent lists.
class CAudioDataSource : public CGameObject
{
public:
    explicit CAudioDataSource(tINT32 flags);

    virtual void setNormalizationGroup(tUINT32 group) { m_uNormalizationGroup = group; }
    // A name that was never added leaves the group as it is (with a warning).
    virtual void setNormalizationGroupByName(const std::string& name);
    virtual tUINT32 getNormalizationGroup() const { return m_uNormalizationGroup; }
    virtual tFLOAT32 getDuration() { return 0.0f; }
    virtual tFLOAT32 getMaxDistance() const { return m_fMaxDistance; }
    virtual tFLOAT32 getMinDistance() const { return m_fMinDistance; }
    virtual void setMaxDistance(tFLOAT32 distance) { m_fMaxDistance = distance; }
    virtual void setMinDistance(tFLOAT32 distance) { m_fMinDistance = distance; }
    virtual tINT32 getFormat(tavAudioFormat& format) { return 0; }
    // The given channel, or a free one.
    virtual CLogicalChannel* acquireChannel(CLogicalChannel* pChannel);
    // Starts the sound on the channel; the device channel that carries it, or
    // null: a plain data source cannot sound.
    virtual CAudioDeviceChannel* playOnChannel(CLogicalChannel* pChannel);

    tINT32 getFlags() const { return m_iFlags; }

protected:
    tFLOAT32 m_fMinDistance = 10.0f;
    tFLOAT32 m_fMaxDistance = 10000.0f;
    tUINT32 m_uNormalizationGroup;
    tFLOAT32 m_fDuration = 0.0f;
    tINT32 m_iFlags;
};

class CTAVAudioStreamHandler
{
public:
    explicit CTAVAudioStreamHandler(CAudioDataSource* pSource = nullptr) : m_pDataSource(pSource) {}
    virtual ~CTAVAudioStreamHandler() {}
    // The caller presets the record; the handler overwrites what it knows.
    virtual tINT32 getFormat(tavAudioFormat& format);
    // Called once when the stream is prepared.
    virtual tINT32 start() { return 0; }
    // Bytes produced; fewer than asked mark the end of the sound.
    virtual tUINT32 read(void* pBuffer, tUINT32 bytes) { return 0; }

    void setDataSource(CAudioDataSource* pSource) { m_pDataSource = pSource; }
    CAudioDataSource* getDataSource() const { return m_pDataSource; }

private:
    CAudioDataSource* m_pDataSource;
};

class CAudioStreamingDataSource : public CAudioDataSource
{
public:
    explicit CAudioStreamingDataSource(CTAVAudioStreamHandler* pHandler)
        : CAudioDataSource(0), m_pStreamHandler(pHandler)
    {
    }

    virtual CTAVAudioStreamHandler* createStreamHandler() { return new CTAVAudioStreamHandler(nullptr); }
    CTAVAudioStreamHandler* getStreamHandler() const { return m_pStreamHandler; }

protected:
    CTAVAudioStreamHandler* m_pStreamHandler;
};
