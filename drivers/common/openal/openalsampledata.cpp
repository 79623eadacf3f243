/*
 * Loads a WAVE file into an OpenAL buffer and plays it on a channel's source. The constructor does
 * the loading: it finds the format and data chunks, checks them, uploads whole frames and works
 * out the duration. A file that fails a check leaves the buffer at 0. playOnChannel() attaches the
 * buffer to a source, so several channels can share one sample.
 */
#include "drivers/common/openal/openalsampledata.h"

#include "audio/riff.h"
#include "drivers/common/openal/openalsoundengine.h"
#include "filesystem/file.h"

#include <AL/alc.h>

namespace
{
// Only plain PCM of 8 or 16 bits on one or two channels is played.
bool isPlayable(const tavWaveFormat& format)
{
    // tavOpenALGetFormat() takes any other channel count as stereo and any other depth as 16 bits,
    // so those are refused here. A rate of 0 would break the duration's division.
    return format.m_uFormatTag == eWaveFormatPCM && format.m_uSamplesPerSec > 0 &&
           (format.m_uChannels == 1 || format.m_uChannels == 2) &&
           (format.m_uBitsPerSample == 8 || format.m_uBitsPerSample == 16);
}
} // namespace

COpenALSampleData::COpenALSampleData(const std::string& name, tINT32 flags) : CSampleData(name, flags)
{
    load();
}

COpenALSampleData::~COpenALSampleData()
{
    if (m_uBuffer)
        alDeleteBuffers(1, &m_uBuffer);
}

void COpenALSampleData::load()
{
    CTAVFile file(m_FileName, "r");
    tavRiffChunkList* pChunks = readAllRiffChunks(file);
    tavRiffChunk* pFormatChunk = findRiffChunk(pChunks, eRiffChunkFmt);
    tavRiffChunk* pDataChunk = findRiffChunk(pChunks, eRiffChunkData);
    tavWaveFormat format;
    if (!pChunks)
        TAV_LOG(eLogWarn, "%s is not a RIFF/WAVE file", m_FileName.c_str());
    else if (!pFormatChunk || !pDataChunk)
        TAV_LOG(eLogWarn, "%s lacks its \"fmt \" or \"data\" chunk", m_FileName.c_str());
    else if (!tavReadWaveFormat(*pFormatChunk, format) || !isPlayable(format))
        TAV_LOG(eLogWarn, "%s is not 8- or 16-bit PCM on one or two channels", m_FileName.c_str());
    else
    {
        m_eFormat = tavOpenALGetFormat(format.m_uChannels, format.m_uBitsPerSample);
        tUINT32 frameBytes = tavOpenALFrameBytes(m_eFormat);
        // OpenAL takes whole frames only; a torn last frame is dropped.
        tUINT32 dataBytes = pDataChunk->m_uSize - pDataChunk->m_uSize % frameBytes;
        // Without a device the engine runs silently: no buffer, and no
        // warning for every sound.
        if (alcGetCurrentContext() && !uploadBuffer(pDataChunk->m_pData, dataBytes, format.m_uSamplesPerSec))
        {
            TAV_LOG(eLogWarn, "OpenAL did not take the sound of %s", m_FileName.c_str());
            if (m_uBuffer)
                alDeleteBuffers(1, &m_uBuffer);
            m_uBuffer = 0;
        }
        // Set without a device too. 88200 bytes of 16-bit mono at 44100 Hz last one second.
        if (m_fDuration == 0.0f)
            m_fDuration = tFLOAT32(pDataChunk->m_uSize) / tFLOAT32(format.m_uSamplesPerSec) / tFLOAT32(frameBytes);
    }
    // OpenAL has copied the samples by now, so the chunks can go.
    freeRiffChunks(pChunks);
    file.close();
}

bool COpenALSampleData::uploadBuffer(const void* data, tUINT32 bytes, tUINT32 rate)
{
    // Drops an older error that would otherwise count against this upload. After a failure load()
    // deletes the buffer.
    alGetError();
    alGenBuffers(1, &m_uBuffer);
    alBufferData(m_uBuffer, m_eFormat, data, static_cast<ALsizei>(bytes), static_cast<ALsizei>(rate));
    return alGetError() == AL_NO_ERROR;
}

CAudioDeviceChannel* COpenALSampleData::playOnChannel(CLogicalChannel* pLogicalChannel)
{
    TAV_ASSERT(pLogicalChannel->m_pSampleData);
    // The cast requires the running engine to be a COpenALSoundEngine.
    COpenALSoundEngine* pEngine = static_cast<COpenALSoundEngine*>(CTAVAudioEngine::get());
    COpenALDeviceChannel* pDeviceChannel = pEngine->getDeviceChannel(pLogicalChannel);
    if (!pDeviceChannel)
        return nullptr;
    ALuint source = pDeviceChannel->acquireSource();
    // OpenAL does not change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(m_uBuffer));
    pDeviceChannel->setOwner(this);
    alSourcePlay(source);
    tavAudioMix& mix = pEngine->getMix(pLogicalChannel);
    pEngine->computeMix(mix, pLogicalChannel, 0.0f);
    pDeviceChannel->applyMix(mix);
    // Pausing works only on a playing source, hence after the play call. It leaves the paused
    // state that resume() looks for.
    if (pLogicalChannel->m_pPlayParams->m_bStartPaused)
        alSourcePause(source);
    return pDeviceChannel;
}
