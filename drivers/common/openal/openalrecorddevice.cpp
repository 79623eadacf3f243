/*
 * Records through an OpenAL capture device and passes the sound to a handler in chunks. start()
 * begins capture, and update() must then be called regularly: it takes back played buffers,
 * captures at most one chunk and starts the source once both buffers are queued. The two buffers
 * circulate between capture and source, and m_uFreeBuffers counts those not queued. stop()
 * delivers a last partial chunk and closes everything.
 */
#include "drivers/common/openal/openalrecorddevice.h"

#include "drivers/common/openal/openalsoundengine.h"

namespace
{
const tavOpenALCaptureApi kOpenALCapture = {alcGetString,   alcCaptureOpenDevice, alcCaptureCloseDevice,
                                            alcCaptureStart, alcCaptureStop,      alcCaptureSamples,
                                            alcGetIntegerv};
// Read at every capture call, and the table is not copied. A replacement must outlive its use and
// should not change while a device is open, since its handle belongs to the table that opened it.
const tavOpenALCaptureApi* g_pCapture = &kOpenALCapture;
} // namespace

void tavOpenALSetCaptureApi(const tavOpenALCaptureApi* pApi)
{
    g_pCapture = pApi ? pApi : &kOpenALCapture;
}

std::vector<std::string> tavOpenALCaptureDeviceNames()
{
    return tavOpenALSplitList(g_pCapture->getString(nullptr, ALC_CAPTURE_DEVICE_SPECIFIER));
}

COpenALAudioRecordDevice::COpenALAudioRecordDevice(CTAVAudioRecordHandler* pHandler,
                                                   const tavAudioRecordSettings& settings)
    : CTAVAudioRecordDevice(pHandler, settings), m_bPlayThrough(settings.m_bPlayThrough)
{
    // Clears an older error, so that the test below sees only these two calls.
    alGetError();
    alGenSources(1, &m_uSource);
    alGenBuffers(2, m_Buffers);
    if (alGetError() != AL_NO_ERROR)
    {
        tavMessage(tavLogGet(), "Failed to generate Source or Buffers\n");
        // The capture device stays null, so start() returns 0 and update() does nothing.
        return;
    }
    const ALCchar* pDefault = g_pCapture->getString(nullptr, ALC_CAPTURE_DEFAULT_DEVICE_SPECIFIER);
    // A std::string must not be built from a null pointer.
    m_DefaultDeviceName = pDefault ? pDefault : "";
    m_eFormat = tavOpenALGetFormat(settings.m_uChannels, settings.m_uBitsPerSample);
    m_uFrameBytes = tavOpenALFrameBytes(m_eFormat);
    m_iFrequency = static_cast<ALsizei>(settings.m_uFrequency);
    // A capture buffer of one second.
    m_pCaptureDevice = g_pCapture->captureOpenDevice(settings.m_pDeviceName, settings.m_uFrequency, m_eFormat,
                                                     m_iFrequency);
}

COpenALAudioRecordDevice::~COpenALAudioRecordDevice()
{
    closeCapture();
}

tINT32 COpenALAudioRecordDevice::start()
{
    if (!m_pCaptureDevice)
        return 0;
    g_pCapture->captureStart(m_pCaptureDevice);
    m_bWaitingToStart = true;
    if (m_pHandler)
        m_pHandler->onStart();
    return 1;
}

void COpenALAudioRecordDevice::update(tFLOAT32 dt)
{
    if (!m_pCaptureDevice)
        return;
    g_pCapture->getIntegerv(m_pCaptureDevice, ALC_CAPTURE_SAMPLES, 1, &m_iAvailable);
    // Before the first play there is nothing to take back.
    if (m_bStarted)
        reclaimPlayedBuffers();
    // Counted in frames, as OpenAL counts captured samples: 16384 bytes are 8192 frames of 16-bit
    // mono or 4096 of 16-bit stereo.
    ALCint chunkSamples = static_cast<ALCint>(eChunkBytes / m_uFrameBytes);
    if (m_iAvailable > chunkSamples && m_uFreeBuffers > 0)
        captureChunk();
    if (m_bWaitingToStart && m_uFreeBuffers == 0)
        startPlaying();
}

void COpenALAudioRecordDevice::reclaimPlayedBuffers()
{
    ALint processed = 0;
    alGetSourcei(m_uSource, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed)
    {
        // OpenAL returns the oldest buffer's name into this slot. Both indices start at 0 and
        // alternate, so it is the name the slot already holds.
        alSourceUnqueueBuffers(m_uSource, 1, &m_Buffers[m_uUnqueueIndex]);
        m_uUnqueueIndex ^= 1;
        ++m_uFreeBuffers;
    }
    ALint state = 0;
    alGetSourcei(m_uSource, AL_SOURCE_STATE, &state);
    // The source ran out of data. It starts again when both buffers are filled.
    if (state == AL_STOPPED)
        m_bWaitingToStart = true;
}

void COpenALAudioRecordDevice::captureChunk()
{
    ALCsizei chunkSamples = static_cast<ALCsizei>(eChunkBytes / m_uFrameBytes);
    g_pCapture->captureSamples(m_pCaptureDevice, m_Chunk, chunkSamples);
    ALuint buffer = m_Buffers[m_uFillIndex];
    // Only a free buffer may be filled, as OpenAL refuses new data for a queued one; update()
    // checks the count first.
    alBufferData(buffer, m_eFormat, m_Chunk, eChunkBytes, m_iFrequency);
    if (m_pHandler)
        m_pHandler->onData(m_Chunk, eChunkBytes);
    alSourceQueueBuffers(m_uSource, 1, &buffer);
    m_uFillIndex ^= 1;
    --m_uFreeBuffers;
}

void COpenALAudioRecordDevice::startPlaying()
{
    // The source plays even without play-through, at gain 0. Buffers come back only when played,
    // and capture would stall after two chunks.
    alSourcef(m_uSource, AL_GAIN, m_bPlayThrough ? 1.0f : 0.0f);
    alSourcePlay(m_uSource);
    tavMessage(tavLogGet(), "Buffer Starting\n");
    m_bStarted = true;
    m_bWaitingToStart = false;
}

void COpenALAudioRecordDevice::stop()
{
    tavMessage(tavLogGet(), "Stopping capture");
    if (m_pCaptureDevice)
    {
        g_pCapture->getIntegerv(m_pCaptureDevice, ALC_CAPTURE_SAMPLES, 1, &m_iAvailable);
        ALCint chunkSamples = static_cast<ALCint>(eChunkBytes / m_uFrameBytes);
        // m_Chunk holds one chunk, so no more than that is read here. 1000 frames of 16-bit mono
        // reach the handler as 2000 bytes.
        ALCint last = m_iAvailable < chunkSamples ? m_iAvailable : chunkSamples;
        if (last > 0)
        {
            g_pCapture->captureSamples(m_pCaptureDevice, m_Chunk, last);
            if (m_pHandler)
                m_pHandler->onData(m_Chunk, static_cast<tUINT32>(last) * m_uFrameBytes);
        }
    }
    CTAVAudioRecordDevice::stop();
    closeCapture();
}

void COpenALAudioRecordDevice::closeCapture()
{
    if (m_pCaptureDevice)
    {
        g_pCapture->captureStop(m_pCaptureDevice);
        g_pCapture->captureCloseDevice(m_pCaptureDevice);
        m_pCaptureDevice = nullptr;
    }
    // The source goes before the buffers, because OpenAL does not delete a buffer that is still
    // attached. Cleared handles let the destructor call this again after stop().
    if (m_uSource)
    {
        alSourceStop(m_uSource);
        alSourcei(m_uSource, AL_BUFFER, 0);
        alDeleteSources(1, &m_uSource);
        m_uSource = 0;
    }
    if (m_Buffers[0] || m_Buffers[1])
    {
        alDeleteBuffers(2, m_Buffers);
        m_Buffers[0] = m_Buffers[1] = 0;
    }
}
