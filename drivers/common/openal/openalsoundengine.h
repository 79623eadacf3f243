// The OpenAL form of the audio engine: opens a device and context, gives
// every logical channel an OpenAL source, applies each frame's mixes to the
// sources and runs the audio thread that keeps streams and captures fed
// between frames.
#pragma once

#include "audio/soundengine.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <string>
#include <vector>

class CTAVThread;

struct COpenALSettings
{
    // Null: no preference.
    const char* m_pDeviceName = nullptr;
    tINT32 m_bUseFirstDevice = 0;
    tUINT32 m_uBytesPerStreamBuffer = 8192;
    tUINT32 m_uNumStreamBuffers = 2;
    // A context the caller made and keeps, on a device of its own (a
    // loopback device that mixes on request, say): the engine plays there
    // instead of opening a device, and leaves both open when it goes.
    ALCcontext* m_pContext = nullptr;
    bool m_bOwnsDevice = false;
};

// One OpenAL source for one logical channel, made when a data source first
// plays on it.
class COpenALDeviceChannel : public CAudioDeviceChannel
{
public:
    ~COpenALDeviceChannel() override;

    void pause() override;
    void resume() override;
    // Stops the source and detaches its buffers, so that their owner may delete them.
    void stop() override;
    bool isFinished() override;
    // Gain and pitch of the mix; true while the source has not finished.
    bool applyMix(const tavAudioMix& mix);

    ALuint getSource() const { return m_uSource; }
    // Makes the source when there is none yet.
    ALuint acquireSource();
    // Replaces the source with a fresh one.
    ALuint renewSource();
    // The data source whose buffers are attached, or null.
    void setOwner(const CAudioDataSource* pOwner) { m_pOwner = pOwner; }
    const CAudioDataSource* getOwner() const { return m_pOwner; }

private:
    void deleteSource();

    ALuint m_uSource = 0;
    const CAudioDataSource* m_pOwner = nullptr;
};

ALenum tavOpenALGetFormat(tUINT32 channels, tUINT32 bits);
// Bytes of one sample frame of a format made by tavOpenALGetFormat.
tUINT32 tavOpenALFrameBytes(ALenum format);

// The device to open for an enumerated list of names: the first name holding
// "software" or "sftware" (case ignored) or the settings' name, else
// "Generic Software"; the first name when the settings ask for it.
std::string tavOpenALSelectDevice(const std::vector<std::string>& names, const COpenALSettings& settings);

// Splits an ALC list of strings ended by an empty one.
std::vector<std::string> tavOpenALSplitList(const ALCchar* pList);

class COpenALSoundEngine : public CTAVAudioEngine
{
public:
    static CTAVAudioEngine* create(const COpenALSettings& settings);
    static void getSettings(COpenALSettings& settings);

    explicit COpenALSoundEngine(const COpenALSettings& settings);
    ~COpenALSoundEngine() override;

    void init() override;
    void release() override;
    void setNumChannels(tUINT32 count) override;
    CAudioDataSource* createStreamingSource(CTAVAudioStreamHandler* pHandler) override;
    CAudioDataSource* createSample(const std::string& name, tINT32 flags) override;
    void suspend() override;
    void resume() override;
    tINT32 listRecordDevices(std::vector<std::string>& names) override;
    CTAVAudioRecordDevice* createRecordDevice(CTAVAudioRecordHandler* pHandler,
                                              const tavAudioRecordSettings& settings) override;
    void applyMix(tFLOAT32 dt) override;
    virtual bool openDevice(const COpenALSettings& settings);

    COpenALDeviceChannel* getDeviceChannel(const CLogicalChannel* pChannel) const;
    bool hasDevice() const { return m_pDevice != nullptr; }
    bool isAudioThreadRunning() const;

private:
    // The device the settings name, or the first that opens.
    void openOwnDevice(const COpenALSettings& settings);
    void closeDevice();
    void freeDeviceChannels();
    void startAudioThread();
    void stopAudioThread();

    std::vector<COpenALDeviceChannel*> m_DeviceChannels;
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
    bool m_bOwnsDevice = false;
};
