/*
 * Binds data sources to a fixed set of logical channels and turns each channel's parameters into a
 * mix once a frame. playSample() picks a channel, copies the parameters into that channel's own
 * slot and lets the source supply a device channel. update() then drives the sources, and
 * postUpdate() advances the channels, computes their mixes, ends finished sounds and hands over to
 * applyMix(). Parameters, mixes and channels lie in parallel arrays under one index, so init() or
 * setNumChannels() has to run before anything can play. Names of samples and groups are looked up
 * by their CRC32.
 */
#include "audio/soundengine.h"

#include "audio/datasource.h"
#include "audio/recording.h"
#include "audio/sampledata.h"
#include "core/crc/crc32.h"
#include "core/tavlib/singleton.h"
#include "filesystem/filesys.h"

#include <algorithm>
#include <cmath>

namespace
{
const tUINT32 kDefaultChannels = 16;
const tUINT32 kDefaultNormalizationGroups = 16;

// The mutex is recursive because locked methods call each other: clearScenarioObjects() holds the
// lock while stopSample() takes it again, and a channel callback may call back into the engine on
// the same thread.
typedef std::lock_guard<std::recursive_mutex> tavAudioLock;

tFLOAT32 clampFloat(tFLOAT32 value, tFLOAT32 low, tFLOAT32 high)
{
    return value < low ? low : (value > high ? high : value);
}

// Fade progress 0..1 over the duration; a fade without duration is over at once.
tFLOAT32 fadeProgress(const tavAudioPlayParams& params)
{
    // Returns 2.0 rather than 1.0 because applyFade() ends a fade only when the progress is
    // strictly above 1.0. This also keeps a zero duration out of the division below.
    if (params.m_fFadeDuration <= 0.0f)
        return 2.0f;
    return params.m_fFadeTime / params.m_fFadeDuration;
}

tFLOAT32 distance(const tavPoint3f& a, const tavPoint3f& b)
{
    tFLOAT32 dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

// --- play parameters and mix ---

void tavAudioPlayParams::setDefaults()
{
    // The assignment below overwrites the whole struct, so the two fade times are saved first and
    // put back afterwards. The fade flags do return to 0, so the kept times have no effect until a
    // flag is set again.
    tFLOAT32 fadeTime = m_fFadeTime;
    tFLOAT32 fadeDuration = m_fFadeDuration;
    *this = tavAudioPlayParams();
    m_fFadeTime = fadeTime;
    m_fFadeDuration = fadeDuration;
}

void tavAudioMix::reset()
{
    *this = tavAudioMix();
}

// --- logical channel ---

tINT32 CLogicalChannel::onStop(CLogicalChannel* pChannel)
{
    // Forwards to the registered handler, or answers 1 when there is none. The channel's own
    // methods ignore the result, so a handler can't veto a stop, kill, pause or resume through it.
    return m_pHandler ? m_pHandler->onStop(pChannel) : 1;
}

tINT32 CLogicalChannel::onKill(CLogicalChannel* pChannel)
{
    return m_pHandler ? m_pHandler->onKill(pChannel) : 1;
}

tINT32 CLogicalChannel::onPause(CLogicalChannel* pChannel)
{
    return m_pHandler ? m_pHandler->onPause(pChannel) : 1;
}

tINT32 CLogicalChannel::onResume(CLogicalChannel* pChannel)
{
    return m_pHandler ? m_pHandler->onResume(pChannel) : 1;
}

bool CLogicalChannel::isFinished() const
{
    // A channel that lacks its sound, parameters or device has nothing left to wait for and counts
    // as finished.
    if (!m_pSampleData || !m_pPlayParams || !m_pDeviceChannel)
        return true;
    // A paused channel keeps its sound until it is resumed, stopped or killed.
    if (!m_bPlaying)
        return false;
    // A looping sound is never reported as finished, whatever the device says, so it ends only
    // through stop() or kill().
    if (m_pPlayParams->m_bLoop)
        return false;
    return m_pDeviceChannel->isFinished();
}

void CLogicalChannel::advanceTime(tFLOAT32 dt)
{
    // The device is updated here, before postUpdate() asks isFinished(), so the answer reflects
    // the current frame.
    m_fTimePlayed += dt;
    if (m_pDeviceChannel)
        m_pDeviceChannel->update(dt);
}

void CLogicalChannel::pause()
{
    if (!m_pDeviceChannel)
        return;
    // The handler is told first, while the channel still shows its state from before the pause.
    // Clearing m_bPlaying afterwards is what keeps isFinished() false for as long as the pause
    // lasts.
    onPause(this);
    m_pDeviceChannel->pause();
    m_bPlaying = 0;
}

void CLogicalChannel::resume()
{
    if (!m_pDeviceChannel)
        return;
    onResume(this);
    m_pDeviceChannel->resume();
    m_bPlaying = 1;
}

void CLogicalChannel::stop()
{
    // Without a bound sound there is nothing to stop, so a second call sends no second onStop().
    if (!m_pDeviceChannel || !m_pSampleData)
        return;
    tavMessage(tavLogGet(), "Stopping channel");
    // The order matters: the handler runs while the sound is still bound and can be inspected,
    // then the device goes silent, and only then does unbind() drop the sound and the handler.
    onStop(this);
    m_pDeviceChannel->stop();
    unbind();
}

void CLogicalChannel::kill()
{
    if (!m_pDeviceChannel)
        return;
    // Same sequence as stop(), but the handler receives onKill(), which lets it tell a channel
    // being taken away from an ordinary stop.
    onKill(this);
    m_pDeviceChannel->stop();
    unbind();
}

void CLogicalChannel::unbind()
{
    // A null m_pSampleData is what marks the channel as free for findFreeChannel(). The handler
    // goes as well, so that it gets no events from the next sound on this channel.
    m_pSampleData = nullptr;
    m_bPlaying = 0;
    m_pHandler = nullptr;
}

// --- singleton ---

CTAVAudioEngine* CTAVAudioEngine::ms_pSingleton = nullptr;

CTAVAudioEngine* CTAVAudioEngine::create(CTAVAudioEngine* pInstance)
{
    // An existing engine wins: the call warns and returns it, and an instance passed in is not
    // adopted.
    if (ms_pSingleton)
    {
        TAV_WARN_RECREATE("CTAVAudioEngine");
        return ms_pSingleton;
    }
    // An instance handed in, such as a driver's derived engine, becomes the singleton as it is.
    // init() is not called on it here, but destroy() will delete it, so it must come from new.
    if (pInstance)
    {
        ms_pSingleton = pInstance;
        return ms_pSingleton;
    }
    ms_pSingleton = new CTAVAudioEngine;
    // init() follows the assignment, so code it reaches can already get the engine through get()
    // or peek() without creating another.
    ms_pSingleton->init();
    return ms_pSingleton;
}

CTAVAudioEngine* CTAVAudioEngine::get()
{
    if (!ms_pSingleton)
    {
        TAV_WARN_IMPLICIT_CREATE("CTAVAudioEngine");
        create(nullptr);
    }
    return ms_pSingleton;
}

void CTAVAudioEngine::destroy()
{
    // The pointer is cleared only after the destructor has run, so handlers called while the
    // channels are being stopped still find the engine through peek().
    delete ms_pSingleton;
    ms_pSingleton = nullptr;
}

// --- set-up and destruction ---

CTAVAudioEngine::CTAVAudioEngine() {}

CTAVAudioEngine::~CTAVAudioEngine()
{
    // Stopping walks the channel array and calls handlers, so it must come before freeChannels().
    // In a destructor the virtual call resolves to this class's version, not to an override in a
    // derived engine.
    stopSample(nullptr);
    delete[] m_pGroupVolumes;
    m_pGroupVolumes = nullptr;
    freeChannels();
    CTAVEngine::release();
    m_RecordDevices.clear();
    m_GroupNames.clear();
    m_SampleNames.clear();
}

void CTAVAudioEngine::init()
{
    CTAVEngine::init();
    m_bPanEnabled = 1;
    m_uSelectedGroup = 0;
    // Both setters are virtual, so a derived engine that overrides them takes part in the set-up
    // with these default counts.
    setNumChannels(kDefaultChannels);
    setNumNormalizationGroups(kDefaultNormalizationGroups);
}

void CTAVAudioEngine::setNumNormalizationGroups(tUINT32 count)
{
    // The old volumes are not carried over: every group starts again at 1.0, so volumes have to be
    // set after this call. Names in m_GroupNames keep their indices.
    delete[] m_pGroupVolumes;
    m_NumNormalizationGroups = count;
    m_pGroupVolumes = new tFLOAT32[count];
    std::fill(m_pGroupVolumes, m_pGroupVolumes + count, 1.0f);
}

void CTAVAudioEngine::setNumChannels(tUINT32 count)
{
    // Everything is rebuilt, so channel pointers and mix references obtained earlier are invalid
    // after this call. The first call is harmless, since the count starts at 0 and the arrays at
    // null.
    freeChannels();
    m_uNumChannels = count;
    m_ppPlayParams = new tavAudioPlayParams*[count];
    m_ppMixes = new tavAudioMix*[count];
    m_ppChannels = new CLogicalChannel*[count];
    for (tUINT32 i = 0; i < count; ++i)
    {
        // Slot i of all three arrays belongs to channel i, and the channel is given i as its
        // m_uIndex to find the other two.
        m_ppPlayParams[i] = new tavAudioPlayParams;
        m_ppMixes[i] = new tavAudioMix;
        m_ppChannels[i] = new CLogicalChannel(i);
    }
}

void CTAVAudioEngine::freeChannels()
{
    for (tUINT32 i = 0; i < m_uNumChannels; ++i)
    {
        delete m_ppPlayParams[i];
        delete m_ppMixes[i];
        delete m_ppChannels[i];
    }
    delete[] m_ppPlayParams;
    delete[] m_ppMixes;
    delete[] m_ppChannels;
    m_ppPlayParams = nullptr;
    m_ppMixes = nullptr;
    m_ppChannels = nullptr;
    // A zero count together with the null arrays keeps later loops and getChannel() away from the
    // freed memory.
    m_uNumChannels = 0;
}

CLogicalChannel* CTAVAudioEngine::getChannel(tUINT32 index) const
{
    return index < m_uNumChannels ? m_ppChannels[index] : nullptr;
}

// --- named samples ---

void CTAVAudioEngine::registerSampleName(const std::string& name, CAudioDataSource* pSource)
{
    std::string folder, shortName;
    tavSplitPath(name, folder, shortName);
    // The source is entered under two keys, the full name and the short name without its folder,
    // so either one finds it. A later registration with the same key replaces the earlier one, so
    // of two samples sharing a short name the last one registered is found by it.
    m_SampleNames[tavCRC32(name)] = pSource;
    m_SampleNames[tavCRC32(shortName)] = pSource;
}

bool CTAVAudioEngine::unregisterSample(CAudioDataSource* pSource)
{
    // Removes at most one entry and returns at once, because erasing invalidates the iterator. A
    // source usually has two keys, so the call must be repeated until it returns false to remove
    // it completely.
    for (auto it = m_SampleNames.begin(); it != m_SampleNames.end(); ++it)
    {
        if (it->second == pSource)
        {
            m_SampleNames.erase(it);
            return true;
        }
    }
    return false;
}

CAudioDataSource* CTAVAudioEngine::findSample(const std::string& name)
{
    auto it = m_SampleNames.find(tavCRC32(name));
    return it == m_SampleNames.end() ? nullptr : it->second;
}

CAudioDataSource* CTAVAudioEngine::findSample(const char* pName)
{
    return pName ? findSample(std::string(pName)) : nullptr;
}

CAudioDataSource* CTAVAudioEngine::createStreamingSource(CTAVAudioStreamHandler* pHandler)
{
    return new CAudioStreamingDataSource(pHandler);
}

CAudioDataSource* CTAVAudioEngine::createSample(const std::string& name, tINT32 flags)
{
    return new CSampleData(name, flags);
}

CAudioDataSource* CTAVAudioEngine::createSample(const char* pName, tINT32 flags)
{
    return createSample(std::string(pName ? pName : ""), flags);
}

CAudioDataSource* CTAVAudioEngine::loadSample(const std::string& name, tINT32 flags)
{
    CAudioDataSource* pSource = createSample(name, flags);
    // The base createSample() always returns an object, but it is virtual, and an override may
    // return null.
    if (!pSource)
        return nullptr;
    return addSample(name, pSource);
}

CAudioDataSource* CTAVAudioEngine::loadSample(const char* pName, tINT32 flags)
{
    return loadSample(std::string(pName ? pName : ""), flags);
}

tINT32 CTAVAudioEngine::loadSamples(const char* const* ppNames, tINT32 flags)
{
    tINT32 count = 0;
    // The list ends with a null pointer, and a null list counts as empty. The result is the number
    // of names, not of successful loads: {"a", "b", nullptr} gives 2 whatever loadSample()
    // returns.
    for (; ppNames && ppNames[count]; ++count)
        loadSample(ppNames[count], flags);
    return count;
}

CAudioDataSource* CTAVAudioEngine::addSample(const std::string& name, CAudioDataSource* pSource)
{
    // Being a scenario object is what makes clearScenarioObjects() stop and unregister the source
    // later.
    addScenarioObject(pSource);
    registerSampleName(name, pSource);
    return pSource;
}

CAudioDataSource* CTAVAudioEngine::loadPersistentSample(const std::string& name, tINT32 flags)
{
    CAudioDataSource* pSource = createSample(name, flags);
    if (!pSource)
        return nullptr;
    return addPersistentSample(name, pSource);
}

CAudioDataSource* CTAVAudioEngine::addPersistentSample(const std::string& name, CAudioDataSource* pHandler)
{
    TAV_ASSERT(pHandler);
    // Entered as a persistent object instead of a scenario object; otherwise the steps are those
    // of addSample().
    addPersistentObject(pHandler);
    registerSampleName(name, pHandler);
    return pHandler;
}

// --- playing ---

CLogicalChannel* CTAVAudioEngine::playSampleByName(const std::string& name, CLogicalChannel* pChannel,
                                                   const tavAudioPlayParams* pParams)
{
    // An unknown name gives a null source, which playSample() answers with a warning and a null
    // channel.
    return playSampleAtOrigin(findSample(name), pChannel, pParams);
}

CLogicalChannel* CTAVAudioEngine::playSampleByName(const char* pName, CLogicalChannel* pChannel,
                                                   const tavAudioPlayParams* pParams)
{
    return playSampleAtOrigin(findSample(pName), pChannel, pParams);
}

CLogicalChannel* CTAVAudioEngine::playSampleByName(const std::string& name, const tavAudioPlayParams* pParams)
{
    // The null channel leaves the choice to playSample().
    return playSampleByName(name, nullptr, pParams);
}

CLogicalChannel* CTAVAudioEngine::playSampleByName(const char* pName, const tavAudioPlayParams* pParams)
{
    return playSampleByName(pName, nullptr, pParams);
}

CLogicalChannel* CTAVAudioEngine::playSampleAtOrigin(CAudioDataSource* pSource, CLogicalChannel* pChannel,
                                                     const tavAudioPlayParams* pParams)
{
    // The origin is a point in the world, not the listener's place, so the sound still gets
    // quieter as the listener moves away from (0, 0, 0).
    tavPoint3f origin = {0.0f, 0.0f, 0.0f};
    return playSample(pSource, origin, pChannel, pParams);
}

CLogicalChannel* CTAVAudioEngine::playSample(CAudioDataSource* pSource, const tavPoint3f& position,
                                             CLogicalChannel* pChannel, const tavAudioPlayParams* pParams)
{
    tavAudioLock lock(m_Lock);
    if (!pSource)
    {
        TAV_LOG(eLogWarn, "Trying to play a NULL sound... Aborted fn");
        return nullptr;
    }
    // Without a channel from the caller, a free one is preferred, and only when all are taken does
    // the quietest one lose its sound. A channel passed in must belong to this engine, because its
    // index selects the parameter slot.
    if (!pChannel)
        pChannel = findFreeChannel();
    if (!pChannel)
        pChannel = findQuietestChannel();
    if (!pChannel)
        return nullptr;
    // A channel taken over from another sound tells its old owner, so that the
    // old handler never hears about the new sound.
    if (pChannel->m_pSampleData)
        pChannel->kill();

    // The channel plays from the engine's own copy of the parameters, so the caller's struct may
    // go away after the call. Fades also advance in this copy and leave the caller's values alone.
    tavAudioPlayParams* pOwnParams = m_ppPlayParams[pChannel->m_uIndex];
    pChannel->m_pSampleData = pSource;
    pChannel->m_pPlayParams = pOwnParams;
    if (pParams)
        *pOwnParams = *pParams;
    else
        pOwnParams->setDefaults();

    // Sound and parameters are bound before this call because the source receives only the channel
    // and may need to read them from it.
    CAudioDeviceChannel* pDeviceChannel = pSource->playOnChannel(pChannel);
    if (!pDeviceChannel)
    {
        // Undoes the binding, so a failed start leaves the channel free instead of occupied by a
        // silent sound.
        pChannel->m_pSampleData = nullptr;
        return nullptr;
    }
    pChannel->m_pDeviceChannel = pDeviceChannel;
    pChannel->m_Position = position;
    // A sound prepared paused is a paused channel, so that the mix keeps it
    // until it is resumed.
    pChannel->m_bPlaying = pOwnParams->m_bStartPaused ? 0 : 1;
    pChannel->m_fTimePlayed = 0.0f;
    return pChannel;
}

// --- channel operations ---

template <class Operation> void CTAVAudioEngine::forEachChannelOf(CAudioDataSource* pSource, Operation operation)
{
    tavAudioLock lock(m_Lock);
    for (tUINT32 i = 0; i < m_uNumChannels; ++i)
    {
        CLogicalChannel* pChannel = m_ppChannels[i];
        // A null source matches every channel, idle ones included, so an operation has to cope
        // with a channel that has no sound.
        if (!pSource || pChannel->m_pSampleData == pSource)
            operation(pChannel);
    }
}

bool CTAVAudioEngine::stopChannel(CLogicalChannel* pChannel)
{
    // The result only says whether a channel was given: an idle channel also yields true, although
    // stop() does nothing to it.
    if (!pChannel)
        return false;
    tavAudioLock lock(m_Lock);
    pChannel->stop();
    return true;
}

bool CTAVAudioEngine::killChannel(CLogicalChannel* pChannel)
{
    if (!pChannel)
        return false;
    tavAudioLock lock(m_Lock);
    pChannel->kill();
    return true;
}

void CTAVAudioEngine::pauseSample(CAudioDataSource* pSource)
{
    forEachChannelOf(pSource, [](CLogicalChannel* pChannel) { pChannel->pause(); });
}

void CTAVAudioEngine::resumeSample(CAudioDataSource* pSource)
{
    forEachChannelOf(pSource, [](CLogicalChannel* pChannel) { pChannel->resume(); });
}

void CTAVAudioEngine::stopSample(CAudioDataSource* pSource)
{
    forEachChannelOf(pSource, [](CLogicalChannel* pChannel) { pChannel->stop(); });
}

void CTAVAudioEngine::killSample(CAudioDataSource* pSource)
{
    forEachChannelOf(pSource, [](CLogicalChannel* pChannel) { pChannel->kill(); });
}

void CTAVAudioEngine::stopNormalizationGroup(const std::string& groupName)
{
    tUINT32 group = 0;
    if (!lookupNormalizationGroup(groupName, group))
        return;
    // The null source visits all channels, which is why the lambda checks for a bound sound before
    // asking for its group.
    forEachChannelOf(nullptr, [group](CLogicalChannel* pChannel) {
        if (pChannel->m_pSampleData && pChannel->m_pSampleData->getNormalizationGroup() == group)
            pChannel->stop();
    });
}

void CTAVAudioEngine::stopScenarioSamples(CAudioDataSource* pSource)
{
    // With a null source this stops every scenario sound, while sounds from sources outside the
    // scenario list play on.
    forEachChannelOf(pSource, [this](CLogicalChannel* pChannel) {
        if (pChannel->m_pSampleData && hasScenarioObject(pChannel->m_pSampleData))
            pChannel->stop();
    });
}

void CTAVAudioEngine::clearScenarioObjects()
{
    tavAudioLock lock(m_Lock);
    // Channels and the name table hold plain pointers to the sources, so both must let go of each
    // source before the base class clears its list. The cast requires that only CAudioDataSource
    // objects are added as scenario objects.
    for (auto it = m_ScenarioObjects.rbegin(); it != m_ScenarioObjects.rend(); ++it)
    {
        CAudioDataSource* pSource = static_cast<CAudioDataSource*>(*it);
        stopSample(pSource);
        while (unregisterSample(pSource))
        {
        }
    }
    CTAVEngine::clearScenarioObjects();
}

CLogicalChannel* CTAVAudioEngine::findFreeChannel()
{
    for (tUINT32 i = 0; i < m_uNumChannels; ++i)
    {
        // A paused channel still has its sound and therefore isn't free.
        if (!m_ppChannels[i]->m_pSampleData)
            return m_ppChannels[i];
    }
    return nullptr;
}

CLogicalChannel* CTAVAudioEngine::findQuietestChannel()
{
    if (m_uNumChannels == 0)
        return nullptr;
    tUINT32 quietest = 0;
    for (tUINT32 i = 1; i < m_uNumChannels; ++i)
    {
        // Compares the gains from the last computed mixes, so fades, distance and volumes all
        // count. The strict comparison gives ties to the lower index: gains of 0.5, 0.2 and 0.2
        // select channel 1.
        if (m_ppMixes[i]->m_fGain < m_ppMixes[quietest]->m_fGain)
            quietest = i;
    }
    return m_ppChannels[quietest];
}

// --- normalization groups ---

void CTAVAudioEngine::selectNormalizationGroup(tUINT32 group)
{
    TAV_ASSERT(group < m_NumNormalizationGroups);
    // The mix doesn't use this selection; applyNormalizationGroup() goes by the group of each
    // sample.
    m_uSelectedGroup = group;
}

void CTAVAudioEngine::addNormalizationGroup(const std::string& name, tUINT32 group, tFLOAT32 volume)
{
    // Adding a name again moves it to the new group. The volume is set at once, so the group must
    // lie within the count given to setNumNormalizationGroups().
    m_GroupNames[tavCRC32(name)] = group;
    setNormalizationGroupVolume(group, volume);
}

bool CTAVAudioEngine::lookupNormalizationGroup(const std::string& name, tUINT32& group)
{
    auto it = m_GroupNames.find(tavCRC32(name));
    if (it == m_GroupNames.end())
    {
        TAV_LOG(eLogWarn, "Unknown normalization group '%s'", name.c_str());
        return false;
    }
    group = it->second;
    return true;
}

tUINT32 CTAVAudioEngine::findNormalizationGroup(const std::string& name)
{
    // A failed lookup leaves the 0 in place. Group 0 is also a real group, so use
    // lookupNormalizationGroup() where the difference matters.
    tUINT32 group = 0;
    lookupNormalizationGroup(name, group);
    return group;
}

tUINT32 CTAVAudioEngine::findNormalizationGroupByHash(tUINT32 hash)
{
    // Expects the tavCRC32 of the name. Unlike the lookup by name, an unknown hash gives 0 without
    // a warning.
    auto it = m_GroupNames.find(hash);
    return it == m_GroupNames.end() ? 0 : it->second;
}

void CTAVAudioEngine::setNormalizationGroupVolumeByName(const std::string& name, tFLOAT32 volume)
{
    tUINT32 group = 0;
    if (lookupNormalizationGroup(name, group))
        setNormalizationGroupVolume(group, volume);
}

tFLOAT32 CTAVAudioEngine::getNormalizationGroupVolumeByName(const std::string& name)
{
    // An unknown name reads the volume of group 0, whereas the setter by name changes nothing in
    // that case.
    return getNormalizationGroupVolume(findNormalizationGroup(name));
}

tFLOAT32 CTAVAudioEngine::setNormalizationGroupVolume(tUINT32 group, tFLOAT32 volume)
{
    TAV_ASSERT(group < m_NumNormalizationGroups);
    // The old volume is returned so that a caller can restore it later.
    tFLOAT32 previous = m_pGroupVolumes[group];
    m_pGroupVolumes[group] = volume;
    return previous;
}

tFLOAT32 CTAVAudioEngine::getNormalizationGroupVolume(tUINT32 group)
{
    TAV_ASSERT(group < m_NumNormalizationGroups);
    return m_pGroupVolumes[group];
}

// --- the frame ---

void CTAVAudioEngine::update(tFLOAT32 dt)
{
    tavAudioLock lock(m_Lock);
    for (tUINT32 i = 0; i < m_uNumChannels; ++i)
    {
        // Sources are reached through the channels, so one that isn't playing anywhere gets no
        // update here.
        if (m_ppChannels[i]->m_pSampleData)
            m_ppChannels[i]->m_pSampleData->update(dt);
    }
    for (CTAVAudioRecordDevice* pDevice : m_RecordDevices)
        pDevice->update(dt);
}

void CTAVAudioEngine::postUpdate(tFLOAT32 dt)
{
    tavAudioLock lock(m_Lock);
    for (tUINT32 i = 0; i < m_uNumChannels; ++i)
    {
        CLogicalChannel* pChannel = m_ppChannels[i];
        tavAudioMix& mix = *m_ppMixes[i];
        // Idle channels are reset too, which leaves them a null device channel and neutral values
        // instead of the remains of their last sound.
        mix.reset();
        if (!pChannel->m_pSampleData)
            continue;
        pChannel->advanceTime(dt);
        mix.m_pDeviceChannel = pChannel->m_pDeviceChannel;
        computeMix(mix, pChannel, dt);
        // The check comes after the mix, and stop() doesn't touch the mix, so a sound ending in
        // this frame still has its values when applyMix() runs.
        if (pChannel->isFinished())
            pChannel->stop();
    }
    // Runs once, when all mixes are complete, and still under the engine lock.
    applyMix(dt);
}

void CTAVAudioEngine::computeMix(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt)
{
    applyChannelSettings(mix, pChannel, dt);
    applyNormalizationGroup(mix, pChannel, dt);
    applyMasterVolume(mix, pChannel, dt);
    // Clamping waits until all factors are in, so a high gain can be balanced by a low volume: 2.0
    // times a group volume of 0.25 gives 0.5, where clamping first would give 0.25. Pitch is not
    // limited.
    mix.m_fGain = clampFloat(mix.m_fGain, 0.0f, 1.0f);
    mix.m_fPan = clampFloat(mix.m_fPan, -1.0f, 1.0f);
}

void CTAVAudioEngine::applyChannelSettings(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt)
{
    applyParams(mix, pChannel, dt);
    applyFade(mix, pChannel, dt);
}

void CTAVAudioEngine::applyParams(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt)
{
    const tavAudioPlayParams& params = *pChannel->m_pPlayParams;
    mix.m_fGain *= params.m_fGain;
    mix.m_fPan += params.m_fPan;
    mix.m_fPitch *= params.m_fPitch;
    if (!pChannel->m_pDeviceChannel || !pChannel->m_pSampleData)
        return;
    tFLOAT32 d = distance(pChannel->m_Position, m_ListenerPosition);
    tFLOAT32 nearDistance = pChannel->m_pSampleData->getMinDistance();
    tFLOAT32 farDistance = pChannel->m_pSampleData->getMaxDistance();
    // Up to the minimum distance the sound keeps its full gain, beyond the maximum it is silent,
    // and in between it falls linearly. With 10 and 50, a distance of 30 gives (50 - 30) / (50 -
    // 10) = 0.5. The last condition avoids a division by zero when both distances are equal.
    if (d < nearDistance)
        return;
    if (d > farDistance)
        mix.m_fGain *= 0.0f;
    else if (farDistance > nearDistance)
        mix.m_fGain *= (farDistance - d) / (farDistance - nearDistance);
}

void CTAVAudioEngine::applyFade(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt)
{
    tavAudioPlayParams& params = *pChannel->m_pPlayParams;
    // Remembered before the flags can be cleared below, so the last factor of a fade is still
    // applied in the frame that ends it.
    bool fading = params.m_bFadeIn || params.m_bFadeOut;
    tFLOAT32 factor = 1.0f;
    if (params.m_bFadeIn)
    {
        // With a duration of 2.0, a time of 0.5 and a dt of 0.5, the progress becomes 1.0 / 2.0,
        // so the factor is 0.5. A fade-in takes precedence when both flags are set.
        params.m_fFadeTime += dt;
        factor = fadeProgress(params);
        if (factor > 1.0f)
        {
            factor = 1.0f;
            params.m_bFadeIn = 0;
            params.m_fLevel = 1.0f;
        }
    }
    else if (params.m_bFadeOut)
    {
        params.m_fFadeTime += dt;
        factor = 1.0f - fadeProgress(params);
        if (factor < 0.0f)
        {
            factor = 0.0f;
            params.m_bFadeOut = 0;
            // The level keeps the sound silent in later frames, when the cleared flag no longer
            // supplies a factor. The channel itself goes on playing until it finishes or is
            // stopped.
            params.m_fLevel = 0.0f;
        }
    }
    if (fading)
        mix.m_fGain *= factor;
    mix.m_fGain *= params.m_fLevel;
    mix.m_fPan += params.m_fPanOffset;
}

void CTAVAudioEngine::applyNormalizationGroup(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt)
{
    if (!pChannel->m_pSampleData || m_NumNormalizationGroups == 0)
        return;
    // Too high a group number falls back to the last group: 20 of 16 groups uses index 15. The
    // check for zero groups comes first because the unsigned subtraction would wrap around.
    tUINT32 group = std::min(pChannel->m_pSampleData->getNormalizationGroup(), m_NumNormalizationGroups - 1);
    mix.m_fGain *= m_pGroupVolumes[group];
}

void CTAVAudioEngine::applyMasterVolume(tavAudioMix& mix, CLogicalChannel* pChannel, tFLOAT32 dt)
{
    mix.m_fGain *= m_fMasterVolume;
    // This step runs last in computeMix(), so the zero pan and the mute override whatever the
    // earlier steps added. Muting affects only the gain; the sound keeps running.
    if (!m_bPanEnabled)
        mix.m_fPan = 0.0f;
    if (m_bMuted || pChannel->m_pPlayParams->m_bMute)
        mix.m_fGain = 0.0f;
}

void CTAVAudioEngine::setListenerPosition(const tavPoint3f& position)
{
    // The unchanged position is kept beside the normalised one because applyParams() measures the
    // distance from it.
    m_ListenerPosition = position;
    m_ListenerPositionNormalised = position;
    m_ListenerPositionNormalised.normalise();
}

void CTAVAudioEngine::setListenerOrientation(const tavPoint3f& orientation)
{
    m_ListenerOrientation = orientation;
    m_ListenerOrientationNormalised = orientation;
    m_ListenerOrientationNormalised.normalise();
}

void CTAVAudioEngine::suspend()
{
    // Null stands for all channels.
    pauseSample(nullptr);
}

void CTAVAudioEngine::resume()
{
    resumeSample(nullptr);
}

// --- recording ---

tINT32 CTAVAudioEngine::listRecordDevices(std::vector<std::string>& names)
{
    // The base engine knows no devices, so it empties the list and reports 0; a derived engine can
    // override this.
    names.clear();
    return 0;
}

CTAVAudioRecordDevice* CTAVAudioEngine::createRecordDevice(CTAVAudioRecordHandler* pHandler,
                                                           const tavAudioRecordSettings& settings)
{
    return new CTAVAudioRecordDevice(pHandler, settings);
}

CTAVAudioRecordDevice* CTAVAudioEngine::startRecordDevice(CTAVAudioRecordDevice* pDevice)
{
    if (!pDevice)
        return nullptr;
    tavAudioLock lock(m_Lock);
    // A device whose capture did not open is not kept running.
    if (!pDevice->start())
    {
        TAV_LOG(eLogWarn, "The record device could not be started");
        return nullptr;
    }
    // Only a started device enters the list, so update() never drives one whose start failed. On
    // failure the device is not deleted here and stays with the caller.
    m_RecordDevices.push_back(pDevice);
    return pDevice;
}

CTAVAudioRecordDevice* CTAVAudioEngine::startRecording(CTAVAudioRecordHandler* pHandler,
                                                       const tavAudioRecordSettings& settings)
{
    CTAVAudioRecordDevice* pDevice = createRecordDevice(pHandler, settings);
    if (startRecordDevice(pDevice))
        return pDevice;
    // The device was created here and the caller never sees it, so a failed start must delete it
    // here.
    delete pDevice;
    return nullptr;
}

void CTAVAudioEngine::stopRecordDevice(CTAVAudioRecordDevice* pDevice)
{
    tavAudioLock lock(m_Lock);
    // Only the pointer is compared, so null or a device that isn't running is ignored. The device
    // is stopped and taken off the list but not deleted, so it can still be used by its holder.
    auto it = std::find(m_RecordDevices.begin(), m_RecordDevices.end(), pDevice);
    if (it == m_RecordDevices.end())
        return;
    pDevice->stop();
    m_RecordDevices.erase(it);
}
