// The audio engine: logical channels with their play parameters and mixes,
// named data sources, normalization groups and running record devices. The
// engine makes no sound itself; its driver turns each frame's mixes into
// device settings.
#pragma once

#include "core/gamecode/engine.h"
#include "core/tavlib/utils.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

class CAudioDataSource;
class CTAVAudioStreamHandler;
class CTAVAudioRecordDevice;
class CTAVAudioRecordHandler;
struct tavAudioRecordSettings;
class CLogicalChannel;

// The driver's object that carries one channel's sound.
class CAudioDeviceChannel
{
public:
    // The engine and its logical channels only point to device channels and never delete them;
    // their lifetime is up to whoever supplies them through playOnChannel().
    virtual ~CAudioDeviceChannel() {}
    virtual void pause() {}
    virtual void resume() {}
    virtual void stop() {}
    // Called through advanceTime() in each postUpdate() while a sound is bound, before the mix is
    // computed.
    virtual void update(tFLOAT32 dt) {}
    // True once the sound has ended by itself.
    virtual bool isFinished() { return true; }
};

// How one sound is to be played. The engine keeps one block per channel and playSample() copies
// the caller's values into it, so later changes must go through the channel's m_pPlayParams to be
// heard.
struct tavAudioPlayParams
{
    // Gain and pitch multiply into the mix while pan adds to it, hence the neutral values 1, 0 and
    // 1.
    tFLOAT32 m_fGain = 1.0f;
    tFLOAT32 m_fPan = 0.0f;
    tFLOAT32 m_fPitch = 1.0f;
    // Further gain factor; a finished fade leaves it at 1.0 (in) or 0.0 (out).
    tFLOAT32 m_fLevel = 1.0f;
    // Added to the mix on top of m_fPan; the sum is limited to -1..1 at the end of computeMix().
    tFLOAT32 m_fPanOffset = 0.0f;
    tFLOAT32 m_fReserved = 1.0f;
    // applyFade() clears the flag itself once the fade is over.
    tINT32 m_bFadeIn = 0;
    tINT32 m_bFadeOut = 0;
    // Time already spent in the fade, in the unit of dt. A fade may begin part of the way through:
    // 0.5 of a duration of 2.0 starts at a quarter.
    tFLOAT32 m_fFadeTime = 0.0f;
    tFLOAT32 m_fFadeDuration = 0.0f;
    // Silences this channel alone, without pausing it.
    tINT32 m_bMute = 0;
    // In the engine this only keeps isFinished() from ending the channel; it doesn't restart the
    // sound.
    tINT32 m_bLoop = 0;
    // Read by playSample() when the sound starts, so changing it afterwards neither pauses nor
    // resumes the channel.
    tINT32 m_bStartPaused = 0;

    // Everything but the fade time and duration back to the defaults.
    void setDefaults();
};

// The result for one channel and one frame. postUpdate() rebuilds it from these neutral values, so
// a change made from outside lasts until the next frame at most.
struct tavAudioMix
{
    tFLOAT32 m_fGain = 1.0f;
    tFLOAT32 m_fPan = 0.0f;
    tFLOAT32 m_fPitch = 1.0f;
    // Null when the channel had no sound in this frame, which lets applyMix() skip it.
    CAudioDeviceChannel* m_pDeviceChannel = nullptr;

    void reset();
};

// Receives the events of a channel. Each call comes before the change takes effect, so the channel
// still has its sound, and the returned value is ignored by CLogicalChannel.
class tavAudioLogicalChannelCallbackHandler
{
public:
    virtual ~tavAudioLogicalChannelCallbackHandler() {}
    virtual tINT32 onStop(CLogicalChannel* pChannel) { return 1; }
    virtual tINT32 onKill(CLogicalChannel* pChannel) { return 1; }
    virtual tINT32 onPause(CLogicalChannel* pChannel) { return 1; }
    virtual tINT32 onResume(CLogicalChannel* pChannel) { return 1; }
};

// One voice of the engine, reused for one sound after another. A pointer to it therefore doesn't
// identify a sound: once the sound ends, the same channel may carry a different one.
class CLogicalChannel : public tavAudioLogicalChannelCallbackHandler
{
public:
    explicit CLogicalChannel(tUINT32 index) : m_uIndex(index) {}

    tINT32 onStop(CLogicalChannel* pChannel) override;
    tINT32 onKill(CLogicalChannel* pChannel) override;
    tINT32 onPause(CLogicalChannel* pChannel) override;
    tINT32 onResume(CLogicalChannel* pChannel) override;

    // A paused channel is neither playing nor finished, so one can't be derived from the other.
    bool isPlaying() const { return m_pSampleData && m_bPlaying; }
    bool isFinished() const;
    void advanceTime(tFLOAT32 dt);
    void pause();
    void resume();
    void stop();
    void kill();

    // The handler that receives this channel's events until the next stop or kill.
    void setCallbackHandler(tavAudioLogicalChannelCallbackHandler* pHandler) { m_pHandler = pHandler; }
    tavAudioLogicalChannelCallbackHandler* getCallbackHandler() const { return m_pHandler; }

    // Null exactly while the channel is free; playSample() sets it and unbind() clears it.
    CAudioDataSource* m_pSampleData = nullptr;
    CAudioDeviceChannel* m_pDeviceChannel = nullptr;
    // Points into the engine's parameter array and is not owned by the channel.
    tavAudioPlayParams* m_pPlayParams = nullptr;
    tavPoint3f m_Position = {0.0f, 0.0f, 0.0f};
    // Position in the engine's arrays, which also selects the channel's parameters and mix; it
    // must not change after construction.
    tUINT32 m_uIndex;
    // Sum of the dt values since the sound was started on this channel.
    tFLOAT32 m_fTimePlayed = 0.0f;
    // 0 while paused or unbound. It is set to 0 at the start when m_bStartPaused is given.
    tINT32 m_bPlaying = 0;

private:
    void unbind();

    // Not owned, so the handler must outlive the sound or be replaced first. Set it after
    // playSample() returns, since taking over a busy channel clears it.
    tavAudioLogicalChannelCallbackHandler* m_pHandler = nullptr;
};

// A driver derives from this class and overrides what it needs, above all applyMix() and the
// creation of samples. The expected order in a frame is update() for sources and recording, then
// postUpdate() for channels and mixes.
class CTAVAudioEngine : public CTAVEngine
{
public:
    static CTAVAudioEngine* create(CTAVAudioEngine* pInstance = nullptr);
    static CTAVAudioEngine* get();
    // The singleton or null; never creates one.
    static CTAVAudioEngine* peek() { return ms_pSingleton; }
    static void destroy();

    CTAVAudioEngine();
    ~CTAVAudioEngine() override;

    void init() override;
    void update(tFLOAT32 dt) override;
    void postUpdate(tFLOAT32 dt) override;
    void clearScenarioObjects() override;

    // The engine lock: recursive, held by every operation on channels,
    // streams and record devices. Code that changes what the audio thread
    // reads takes it too.
    std::recursive_mutex& getLock() { return m_Lock; }

    virtual void setNumNormalizationGroups(tUINT32 count);
    virtual void setNumChannels(tUINT32 count);

    virtual void registerSampleName(const std::string& name, CAudioDataSource* pSource);
    // Removes a single key and returns whether one was found.
    virtual bool unregisterSample(CAudioDataSource* pSource);
    virtual CAudioDataSource* findSample(const std::string& name);
    virtual CAudioDataSource* findSample(const char* pName);

    virtual CAudioDataSource* createStreamingSource(CTAVAudioStreamHandler* pHandler);
    virtual CAudioDataSource* createSample(const std::string& name, tINT32 flags);
    CAudioDataSource* createSample(const char* pName, tINT32 flags);
    virtual CAudioDataSource* loadSample(const std::string& name, tINT32 flags);
    CAudioDataSource* loadSample(const char* pName, tINT32 flags);
    virtual tINT32 loadSamples(const char* const* ppNames, tINT32 flags);
    virtual CAudioDataSource* addSample(const std::string& name, CAudioDataSource* pSource);
    virtual CAudioDataSource* loadPersistentSample(const std::string& name, tINT32 flags);
    virtual CAudioDataSource* addPersistentSample(const std::string& name, CAudioDataSource* pSource);

    CLogicalChannel* playSampleByName(const std::string& name, CLogicalChannel* pChannel,
                                      const tavAudioPlayParams* pParams);
    CLogicalChannel* playSampleByName(const char* pName, CLogicalChannel* pChannel,
                                      const tavAudioPlayParams* pParams);
    CLogicalChannel* playSampleByName(const std::string& name, const tavAudioPlayParams* pParams = nullptr);
    CLogicalChannel* playSampleByName(const char* pName, const tavAudioPlayParams* pParams = nullptr);
    virtual CLogicalChannel* playSampleAtOrigin(CAudioDataSource* pSource, CLogicalChannel* pChannel,
                                                const tavAudioPlayParams* pParams);
    // Returns null when the source is null, when there are no channels, or when the source
    // supplies no device channel. A null pChannel lets the engine choose, and null pParams means
    // default parameters.
    virtual CLogicalChannel* playSample(CAudioDataSource* pSource, const tavPoint3f& position,
                                        CLogicalChannel* pChannel, const tavAudioPlayParams* pParams);

    virtual bool stopChannel(CLogicalChannel* pChannel);
    virtual bool killChannel(CLogicalChannel* pChannel);
    virtual void pauseSample(CAudioDataSource* pSource);
    virtual void resumeSample(CAudioDataSource* pSource);
    virtual void stopSample(CAudioDataSource* pSource);
    virtual void killSample(CAudioDataSource* pSource);
    virtual void stopNormalizationGroup(const std::string& groupName);
    virtual void stopScenarioSamples(CAudioDataSource* pSource);

    virtual CLogicalChannel* findFreeChannel();
    // Considers all channels, so the one returned may still be busy; playSample() kills its sound
    // before reuse.
    virtual CLogicalChannel* findQuietestChannel();

    virtual void selectNormalizationGroup(tUINT32 group);
    virtual tUINT32 getNormalizationGroup() const { return m_uSelectedGroup; }
    virtual void addNormalizationGroup(const std::string& name, tUINT32 group, tFLOAT32 volume);
    // Index of a group added under the name, 0 (with a warning) for any other name.
    virtual tUINT32 findNormalizationGroup(const std::string& name);
    virtual tUINT32 findNormalizationGroupByHash(tUINT32 hash);
    // False (with a warning) for a name that was never added.
    bool lookupNormalizationGroup(const std::string& name, tUINT32& group);
    virtual void setNormalizationGroupVolumeByName(const std::string& name, tFLOAT32 volume);
    virtual tFLOAT32 getNormalizationGroupVolumeByName(const std::string& name);
    virtual tFLOAT32 setNormalizationGroupVolume(tUINT32 group, tFLOAT32 volume);
    virtual tFLOAT32 getNormalizationGroupVolume(tUINT32 group);
    tUINT32 getNumNormalizationGroups() const { return m_NumNormalizationGroups; }

    virtual void computeMix(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt);
    virtual void setListenerPosition(const tavPoint3f& position);
    virtual void setListenerOrientation(const tavPoint3f& orientation);
    virtual tUINT32 getNumChannels() const { return m_uNumChannels; }
    CLogicalChannel* getChannel(tUINT32 index) const;
    // The channel must not be null and must come from this engine. The reference holds until
    // setNumChannels() is called.
    tavAudioMix& getMix(const CLogicalChannel* pChannel) { return *m_ppMixes[pChannel->m_uIndex]; }

    virtual void setMasterVolume(tFLOAT32 volume) { m_fMasterVolume = volume; }
    virtual tFLOAT32 getMasterVolume() const { return m_fMasterVolume; }
    virtual void setPanEnabled(tINT32 enabled) { m_bPanEnabled = enabled; }
    virtual tINT32 isPanEnabled() const { return m_bPanEnabled; }
    virtual void setMuted(tINT32 muted) { m_bMuted = muted; }
    virtual tINT32 isMuted() const { return m_bMuted; }

    virtual void suspend();
    virtual void resume();

    virtual tINT32 listRecordDevices(std::vector<std::string>& names);
    virtual CTAVAudioRecordDevice* createRecordDevice(CTAVAudioRecordHandler* pHandler,
                                                      const tavAudioRecordSettings& settings);
    virtual CTAVAudioRecordDevice* startRecordDevice(CTAVAudioRecordDevice* pDevice);
    virtual CTAVAudioRecordDevice* startRecording(CTAVAudioRecordHandler* pHandler,
                                                  const tavAudioRecordSettings& settings);
    virtual void stopRecordDevice(CTAVAudioRecordDevice* pDevice);

    // computeMix() calls the steps in the order channel, group, master, and each one changes the
    // same mix. An override that doesn't call the base version drops that step's contribution.
    virtual void applyChannelSettings(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt);
    virtual void applyNormalizationGroup(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt);
    virtual void applyMasterVolume(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt);
    // The place where a driver passes the finished mixes on to its device. It is called with the
    // engine lock held, so it should not wait for another thread that needs the lock.
    virtual void applyMix(tFLOAT32 dt) {}
    virtual void applyParams(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt);
    virtual void applyFade(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt);

protected:
    static CTAVAudioEngine* ms_pSingleton;

private:
    // Defined in the source file, so it can be used only there.
    template <class Operation> void forEachChannelOf(CAudioDataSource* pSource, Operation operation);
    void freeChannels();

    std::recursive_mutex m_Lock;
    tavPoint3f m_ListenerPosition = {0.0f, 0.0f, 0.0f};
    tavPoint3f m_ListenerOrientation = {0.0f, 1.0f, 0.0f};
    tavPoint3f m_ListenerPositionNormalised = {0.0f, 0.0f, 0.0f};
    tavPoint3f m_ListenerOrientationNormalised = {0.0f, 1.0f, 0.0f};
    tINT32 m_bMuted = 0;
    tFLOAT32 m_fMasterVolume = 1.0f;
    tINT32 m_bPanEnabled = 1;
    tUINT32 m_uSelectedGroup = 0;
    tUINT32 m_uNumChannels = 0;
    // Three arrays of m_uNumChannels entries each, allocated and freed together; an index valid in
    // one is valid in all.
    tavAudioPlayParams** m_ppPlayParams = nullptr;
    tavAudioMix** m_ppMixes = nullptr;
    CLogicalChannel** m_ppChannels = nullptr;
    // Length of m_pGroupVolumes, and 0 until init() has run.
    tUINT32 m_NumNormalizationGroups = 0;
    tFLOAT32* m_pGroupVolumes = nullptr;
    // Maps the CRC32 of a group's name to its index in m_pGroupVolumes.
    std::map<tUINT32, tUINT32> m_GroupNames;
    // Maps the CRC32 of a name to its source. The pointers are not owned by the map, so a source
    // must be unregistered before it is deleted.
    std::map<tUINT32, CAudioDataSource*> m_SampleNames;
    // Devices that have started and not yet been stopped, each updated once per entry in update().
    std::vector<CTAVAudioRecordDevice*> m_RecordDevices;
};
