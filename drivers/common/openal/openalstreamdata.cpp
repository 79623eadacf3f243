/*
 * Feeds sound from a stream handler to an OpenAL source through a fixed ring of buffers. The
 * constructor sizes the ring from the engine settings and creates the buffers, playOnChannel fills
 * and queues all of them on a fresh source, and update then refills each one the source has
 * finished with. Both paths go through fillBuffer, which lowers a shared drain count on every
 * short read; when it reaches zero, update stops the channel. The device channel's owner pointer
 * tells whether this stream may still touch the source.
 */
#include "drivers/common/openal/openalstreamdata.h"

#include "drivers/common/openal/openalsoundengine.h"

#include <cstring>

COpenALStreamData::COpenALStreamData(CTAVAudioStreamHandler* pHandler) : CAudioStreamingDataSource(pHandler)
{
    COpenALSettings settings;
    COpenALSoundEngine::getSettings(settings);
    m_uNumBuffers = settings.m_uNumStreamBuffers;
    m_uBytesPerBuffer = settings.m_uBytesPerStreamBuffer;
    // One short read per buffer ends the stream: with two buffers, the second short fill brings
    // the count to zero.
    m_uDrainCount = m_uNumBuffers;

    m_pBuffers = new ALuint[m_uNumBuffers]();
    m_ppBlocks = new tUINT8*[m_uNumBuffers];
    for (tUINT32 i = 0; i < m_uNumBuffers; ++i)
        m_ppBlocks[i] = new tUINT8[m_uBytesPerBuffer];

    // Mono, 16 bits at 22050 Hz stands when there is no handler to ask.
    tavAudioFormat format;
    format.m_uChannels = 1;
    format.m_uFrequency = 22050;
    format.m_uBitsPerSample = 16;
    if (m_pStreamHandler)
        m_pStreamHandler->getFormat(format);
    m_eFormat = tavOpenALGetFormat(format.m_uChannels, format.m_uBitsPerSample);
    m_iFrequency = static_cast<ALsizei>(format.m_uFrequency);
    m_uFrameBytes = tavOpenALFrameBytes(m_eFormat);

    alGenBuffers(static_cast<ALsizei>(m_uNumBuffers), m_pBuffers);
    if (m_pStreamHandler)
        m_pStreamHandler->start();
}

COpenALStreamData::~COpenALStreamData()
{
    // Another sound may have taken the channel since; its source is left alone.
    if (ownsDeviceChannel())
        m_pDeviceChannel->stop();
    // Must follow the stop above: OpenAL refuses to delete a buffer that is still queued on a
    // source.
    alDeleteBuffers(static_cast<ALsizei>(m_uNumBuffers), m_pBuffers);
    for (tUINT32 i = 0; i < m_uNumBuffers; ++i)
        delete[] m_ppBlocks[i];
    delete[] m_ppBlocks;
    delete[] m_pBuffers;
}

// m_pDeviceChannel is not cleared when another sound takes the channel, so the owner has to be
// compared before the source is touched.
bool COpenALStreamData::ownsDeviceChannel() const
{
    return m_pDeviceChannel && m_pDeviceChannel->getOwner() == this;
}

// The index also selects the memory block that belongs to the buffer; -1 means the name is not one
// of ours.
tINT32 COpenALStreamData::indexOf(ALuint buffer) const
{
    for (tUINT32 i = 0; i < m_uNumBuffers; ++i)
    {
        if (m_pBuffers[i] == buffer)
            return static_cast<tINT32>(i);
    }
    return -1;
}

// With 8192-byte blocks and 2-byte frames, a read of 5001 bytes is cut to 5000 and lowers the
// drain count by one. The block size should be a multiple of the frame size, or even a full read
// would count as short.
tUINT32 COpenALStreamData::fillBuffer(ALuint buffer)
{
    if (buffer == 0)
    {
        tavMessage(tavLogGet(), "Attempting to fill invalid buffer (i.e. buffer=0).");
        return 0;
    }
    tINT32 index = indexOf(buffer);
    if (index < 0)
    {
        tavMessage(tavLogGet(), "Attempting to fill a buffer which doesn't exist.");
        return 0;
    }
    tUINT8* pBlock = m_ppBlocks[index];
    tUINT32 bytes = m_pStreamHandler ? m_pStreamHandler->read(pBlock, m_uBytesPerBuffer) : 0;
    // Keeps the unsigned subtraction below from wrapping round.
    if (bytes > m_uBytesPerBuffer)
        bytes = m_uBytesPerBuffer;
    // OpenAL takes whole frames only.
    bytes -= bytes % m_uFrameBytes;
    if (bytes < m_uBytesPerBuffer)
    {
        memset(pBlock + bytes, 0, m_uBytesPerBuffer - bytes);
        if (m_uDrainCount > 0)
            --m_uDrainCount;
    }
    alBufferData(buffer, m_eFormat, pBlock, static_cast<ALsizei>(bytes), m_iFrequency);
    return bytes;
}

CAudioDeviceChannel* COpenALStreamData::playOnChannel(CLogicalChannel* pLogicalChannel)
{
    TAV_ASSERT(pLogicalChannel->m_pSampleData);
    COpenALSoundEngine* pEngine = static_cast<COpenALSoundEngine*>(CTAVAudioEngine::get());
    COpenALDeviceChannel* pDeviceChannel = pEngine->getDeviceChannel(pLogicalChannel);
    if (!pDeviceChannel)
        return nullptr;
    m_pDeviceChannel = pDeviceChannel;
    ALuint source = pDeviceChannel->renewSource();
    pDeviceChannel->setOwner(this);
    for (tUINT32 i = 0; i < m_uNumBuffers; ++i)
    {
        fillBuffer(m_pBuffers[i]);
        alSourceQueueBuffers(source, 1, &m_pBuffers[i]);
    }
    // Sitting on the listener with no rolloff, the stream gets its loudness from the mix and not
    // from distance.
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);

    // The mix is applied before playback starts, so the first samples already have the right gain
    // and pitch.
    tavAudioMix& mix = pEngine->getMix(pLogicalChannel);
    pEngine->computeMix(mix, pLogicalChannel, 0.0f);
    pDeviceChannel->applyMix(mix);
    if (pLogicalChannel->m_pPlayParams->m_bStartPaused)
    {
        // Pausing has no effect on a source that was never played, so it is started first to reach
        // the paused state.
        alSourcePlay(source);
        alSourcePause(source);
    }
    else
    {
        // A looping queue never reports a buffer processed, so it could not be refilled.
        alSourcei(source, AL_LOOPING, AL_FALSE);
        alSourcePlay(source);
    }
    return pDeviceChannel;
}

void COpenALStreamData::update(tFLOAT32 dt)
{
    if (!ownsDeviceChannel())
        return;
    ALuint source = m_pDeviceChannel->getSource();
    if (m_uDrainCount != 0)
    {
        ALint processed = 0;
        alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
        // Once the handler has run dry no buffer is asked for again.
        for (; processed > 0 && m_uDrainCount != 0; --processed)
        {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(source, 1, &buffer);
            fillBuffer(buffer);
            alSourceQueueBuffers(source, 1, &buffer);
            ALint state = 0;
            // A source that played out its whole queue has stopped and does not restart when a
            // buffer is added. A paused one is left paused.
            alGetSourcei(source, AL_SOURCE_STATE, &state);
            if (state != AL_PLAYING && state != AL_PAUSED)
                alSourcePlay(source);
        }
    }
    // Stopped whenever the handler has run dry, also when it did so while
    // the stream was being started.
    if (m_uDrainCount == 0)
        m_pDeviceChannel->stop();
}
