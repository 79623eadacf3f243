// Capture through OpenAL: recorded sound goes to the record handler in chunks
// of 16384 bytes and is queued on a source, audible only with play-through.
#pragma once

#include "audio/recording.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

// The ALC capture calls, behind a table so that tests can feed a capture of
// their own where no capture hardware exists.
struct tavOpenALCaptureApi
{
    const ALCchar* (*getString)(ALCdevice* pDevice, ALCenum param);
    ALCdevice* (*captureOpenDevice)(const ALCchar* pName, ALCuint frequency, ALCenum format, ALCsizei bufferSize);
    ALCboolean (*captureCloseDevice)(ALCdevice* pDevice);
    void (*captureStart)(ALCdevice* pDevice);
    void (*captureStop)(ALCdevice* pDevice);
    void (*captureSamples)(ALCdevice* pDevice, ALCvoid* pBuffer, ALCsizei samples);
    void (*getIntegerv)(ALCdevice* pDevice, ALCenum param, ALCsizei size, ALCint* pValues);
};

// Null puts back OpenAL's own calls.
void tavOpenALSetCaptureApi(const tavOpenALCaptureApi* pApi);
std::vector<std::string> tavOpenALCaptureDeviceNames();

class COpenALAudioRecordDevice : public CTAVAudioRecordDevice
{
public:
    enum
    {
        eChunkBytes = 16384
    };

    COpenALAudioRecordDevice(CTAVAudioRecordHandler* pHandler, const tavAudioRecordSettings& settings);
    ~COpenALAudioRecordDevice() override;

    tINT32 start() override;
    void update(tFLOAT32 dt) override;
    void stop() override;

    bool hasCaptureDevice() const { return m_pCaptureDevice != nullptr; }
    ALuint getSource() const { return m_uSource; }

private:
    void reclaimPlayedBuffers();
    void captureChunk();
    void startPlaying();
    void closeCapture();

    ALCdevice* m_pCaptureDevice = nullptr;
    std::string m_DefaultDeviceName;
    tUINT32 m_uUnqueueIndex = 0;
    tUINT32 m_uFillIndex = 0;
    ALenum m_eFormat = 0;
    ALsizei m_iFrequency = 0;
    tUINT32 m_uFrameBytes = 2;
    bool m_bWaitingToStart = false;
    tINT32 m_bPlayThrough;
    ALuint m_uSource = 0;
    ALuint m_Buffers[2] = {0, 0};
    ALCint m_iAvailable = 0;
    bool m_bStarted = false;
    tUINT32 m_uFreeBuffers = 2;
    tUINT8 m_Chunk[eChunkBytes];
};
