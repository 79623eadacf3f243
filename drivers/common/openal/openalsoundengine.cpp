/*
 * Runs the OpenAL side of the audio engine: it opens a device and context, gives each logical
 * channel a device channel, and applies the mix to the sources. create() installs the singleton
 * and opens the device, which also starts the audio thread. That thread calls update() in a loop
 * under the engine's lock, the same lock that suspend(), resume() and release() take before they
 * touch the device. A context passed in the settings is used but not destroyed.
 */
#include "drivers/common/openal/openalsoundengine.h"

#include "audio/recording.h"
#include "core/tavlib/singleton.h"
#include "core/tavlib/tavtime.h"
#include "core/threading/thread.h"
#include "drivers/common/openal/openalrecorddevice.h"
#include "drivers/common/openal/openalsampledata.h"
#include "drivers/common/openal/openalstreamdata.h"

#include <algorithm>
#include <cctype>

namespace
{
const char* const kDefaultDeviceName = "Generic Software";
const tFLOAT32 kAudioThreadPeriod = 0.02f;

// The program-wide settings that streams read.
COpenALSettings g_Settings;

// The audio thread: at most one for the process, serving the engine that started it.
CTAVThread* g_pAudioThread = nullptr;

bool containsNoCase(const std::string& text, const std::string& part)
{
    // The casts matter: tolower is undefined for negative char values. An empty part matches every
    // text that is not empty.
    auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
    return it != text.end();
}

// The engine comes with the thread, so that no pass ever makes one through get().
void audioThreadBody(CTAVThread* pThread)
{
    COpenALSoundEngine* pEngine = reinterpret_cast<COpenALSoundEngine*>(pThread->getArgument());
    while (!pThread->isStopRequested())
    {
        {
            // The inner block ends the lock before the sleep, so other threads can reach the
            // engine between passes.
            std::lock_guard<std::recursive_mutex> lock(pEngine->getLock());
            pEngine->update(0.0f);
        }
        tavSleep(kAudioThreadPeriod);
    }
}
} // namespace

// --- device channel ---

COpenALDeviceChannel::~COpenALDeviceChannel()
{
    deleteSource();
}

void COpenALDeviceChannel::deleteSource()
{
    if (!m_uSource)
        return;
    // Stopped and detached first, so that its buffers can be deleted afterwards.
    alSourceStop(m_uSource);
    alSourcei(m_uSource, AL_BUFFER, 0);
    alDeleteSources(1, &m_uSource);
    m_uSource = 0;
    m_pOwner = nullptr;
}

ALuint COpenALDeviceChannel::acquireSource()
{
    // Made on first use and then kept. stop() leaves the source in place for the next sound.
    if (!m_uSource)
        alGenSources(1, &m_uSource);
    return m_uSource;
}

ALuint COpenALDeviceChannel::renewSource()
{
    // A new source starts with default properties and an empty queue, whatever the old one was
    // doing.
    deleteSource();
    return acquireSource();
}

void COpenALDeviceChannel::pause()
{
    ALint state = 0;
    alGetSourcei(m_uSource, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING)
        alSourcePause(m_uSource);
}

void COpenALDeviceChannel::resume()
{
    ALint state = 0;
    alGetSourcei(m_uSource, AL_SOURCE_STATE, &state);
    // Only a paused source is played, because alSourcePlay on a playing one would start it from
    // the beginning.
    if (state == AL_PAUSED)
        alSourcePlay(m_uSource);
}

void COpenALDeviceChannel::stop()
{
    if (!m_uSource)
        return;
    alSourceStop(m_uSource);
    // Detaching lets the buffer be deleted while the source lives on.
    alSourcei(m_uSource, AL_BUFFER, 0);
    m_pOwner = nullptr;
}

bool COpenALDeviceChannel::isFinished()
{
    if (!m_uSource)
        return true;
    // An older error is cleared, so that the test below judges this query alone. A failed query
    // counts as not finished.
    alGetError();
    ALint state = 0;
    alGetSourcei(m_uSource, AL_SOURCE_STATE, &state);
    if (alGetError() != AL_NO_ERROR)
        return false;
    // A source that has not been played yet is in AL_INITIAL and does not count as finished.
    return state != AL_PLAYING && state != AL_INITIAL;
}

bool COpenALDeviceChannel::applyMix(const tavAudioMix& mix)
{
    alSourcef(m_uSource, AL_GAIN, mix.m_fGain);
    alSourcef(m_uSource, AL_PITCH, mix.m_fPitch);
    // True while the sound goes on, false once it has finished.
    return !isFinished();
}

// --- helpers ---

ALenum tavOpenALGetFormat(tUINT32 channels, tUINT32 bits)
{
    // Any count but 1 is taken as stereo and any depth but 8 as 16 bits, so callers check their
    // values before.
    if (channels == 1)
        return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

tUINT32 tavOpenALFrameBytes(ALenum format)
{
    switch (format)
    {
    case AL_FORMAT_MONO8:
        return 1;
    case AL_FORMAT_STEREO16:
        return 4;
    default:
        // Covers 16-bit mono and 8-bit stereo. No format gives 0, so callers can divide by the
        // result.
        return 2;
    }
}

std::vector<std::string> tavOpenALSplitList(const ALCchar* pList)
{
    std::vector<std::string> names;
    // The names stand one after another, each closed by a zero, and an empty name ends the list:
    // A, 0, B, C, 0, 0 gives "A" and "BC". A null list gives no names.
    while (pList && *pList)
    {
        names.emplace_back(pList);
        pList += names.back().size() + 1;
    }
    return names;
}

std::string tavOpenALSelectDevice(const std::vector<std::string>& names, const COpenALSettings& settings)
{
    std::string chosen = kDefaultDeviceName;
    for (const std::string& name : names)
    {
        // An empty name is no preference, not a match for every device.
        bool wanted = settings.m_pDeviceName && *settings.m_pDeviceName && containsNoCase(name, settings.m_pDeviceName);
        if (containsNoCase(name, "sftware") || containsNoCase(name, "software") || wanted)
        {
            // The first match in list order wins, whether it matched as software or as the wanted
            // name.
            chosen = name;
            break;
        }
    }
    // Overrides a match found above. With an empty list the default name stays.
    if (settings.m_bUseFirstDevice && !names.empty())
        chosen = names.front();
    return chosen;
}

// --- engine ---

CTAVAudioEngine* COpenALSoundEngine::create(const COpenALSettings& settings)
{
    if (ms_pSingleton)
    {
        // The new settings are ignored and the existing engine is returned.
        TAV_WARN_RECREATE("COpenALSoundEngine");
        return ms_pSingleton;
    }
    COpenALSoundEngine* pEngine = new COpenALSoundEngine(settings);
    // Set before init(), so that a call to get() made during start-up finds this engine.
    ms_pSingleton = pEngine;
    pEngine->init();
    return pEngine;
}

void COpenALSoundEngine::getSettings(COpenALSettings& settings)
{
    settings = g_Settings;
}

COpenALSoundEngine::COpenALSoundEngine(const COpenALSettings& settings)
{
    g_Settings = settings;
}

COpenALSoundEngine::~COpenALSoundEngine()
{
    // The thread ends between two passes, before anything it reads goes.
    stopAudioThread();
    stopSample(nullptr);
    release();
}

void COpenALSoundEngine::init()
{
    CTAVAudioEngine::init();
    if (!openDevice(g_Settings))
    {
        tavMessage(tavLogGet(), "Cannot initialize openal!");
        // The library's own lines name its back ends; this one says what it means for the user.
        TAV_LOG(eLogWarn, "No sound device could be opened: the program runs silent");
    }
}

void COpenALSoundEngine::release()
{
    // Keeps the audio thread out while channels and device go. The mutex is recursive, so a thread
    // that already holds it can come in again.
    std::lock_guard<std::recursive_mutex> lock(getLock());
    // Sources and buffers go while their context is still there.
    CTAVAudioEngine::release();
    freeDeviceChannels();
    closeDevice();
}

void COpenALSoundEngine::setNumChannels(tUINT32 count)
{
    // The base goes first: freeDeviceChannels() walks the logical channels by their new count.
    CTAVAudioEngine::setNumChannels(count);
    freeDeviceChannels();
    for (tUINT32 i = 0; i < count; ++i)
        m_DeviceChannels.push_back(new COpenALDeviceChannel);
}

void COpenALSoundEngine::freeDeviceChannels()
{
    for (COpenALDeviceChannel* pChannel : m_DeviceChannels)
        delete pChannel;
    m_DeviceChannels.clear();
    // The logical channels would otherwise point at deleted device channels.
    for (tUINT32 i = 0; i < getNumChannels(); ++i)
        getChannel(i)->m_pDeviceChannel = nullptr;
}

COpenALDeviceChannel* COpenALSoundEngine::getDeviceChannel(const CLogicalChannel* pChannel) const
{
    // Device channel i serves the logical channel with index i. An index beyond the list gives
    // null, which playOnChannel() passes on as a failure to play.
    if (!pChannel || pChannel->m_uIndex >= m_DeviceChannels.size())
        return nullptr;
    return m_DeviceChannels[pChannel->m_uIndex];
}

CAudioDataSource* COpenALSoundEngine::createStreamingSource(CTAVAudioStreamHandler* pHandler)
{
    return new COpenALStreamData(pHandler);
}

CAudioDataSource* COpenALSoundEngine::createSample(const std::string& name, tINT32 flags)
{
    return new COpenALSampleData(name, flags);
}

void COpenALSoundEngine::suspend()
{
    // The audio thread goes on running while suspended, and applyMix() skips the context because
    // m_pContext is null.
    std::lock_guard<std::recursive_mutex> lock(getLock());
    closeDevice();
}

void COpenALSoundEngine::resume()
{
    std::lock_guard<std::recursive_mutex> lock(getLock());
    openDevice(COpenALSettings());
}

tINT32 COpenALSoundEngine::listRecordDevices(std::vector<std::string>& names)
{
    names.clear();
    std::vector<std::string> found = tavOpenALCaptureDeviceNames();
    if (!found.empty())
        tavMessage(tavLogGet(), "Available Capture Devices are:\n");
    for (const std::string& name : found)
    {
        names.push_back(name);
        tavMessage(tavLogGet(), "**%s**\n", name.c_str());
    }
    return static_cast<tINT32>(names.size());
}

CTAVAudioRecordDevice* COpenALSoundEngine::createRecordDevice(CTAVAudioRecordHandler* pHandler,
                                                              const tavAudioRecordSettings& settings)
{
    return new COpenALAudioRecordDevice(pHandler, settings);
}

void COpenALSoundEngine::applyMix(tFLOAT32 dt)
{
    for (tUINT32 i = 0; i < getNumChannels(); ++i)
    {
        CLogicalChannel* pChannel = getChannel(i);
        if (!pChannel->isPlaying())
            continue;
        COpenALDeviceChannel* pDeviceChannel = getDeviceChannel(pChannel);
        // Set on every pass, so a change of the loop flag reaches a sound that is already playing.
        alSourcei(pDeviceChannel->getSource(), AL_LOOPING, pChannel->m_pPlayParams->m_bLoop ? AL_TRUE : AL_FALSE);
        pDeviceChannel->applyMix(getMix(pChannel));
    }
    // openDevice() leaves the context suspended; this lets its changes take effect.
    if (m_pContext)
        alcProcessContext(m_pContext);
}

bool COpenALSoundEngine::openDevice(const COpenALSettings& settings)
{
    // Must come before m_bOwnsDevice changes, since closeDevice() uses the old value to decide
    // whether the old context and device are destroyed.
    closeDevice();
    m_bOwnsDevice = !settings.m_pContext;
    if (m_bOwnsDevice)
        openOwnDevice(settings);
    else
    {
        m_pContext = settings.m_pContext;
        m_pDevice = alcGetContextsDevice(m_pContext);
    }

    bool opened = false;
    if (m_pContext)
    {
        alcMakeContextCurrent(m_pContext);
        alcSuspendContext(m_pContext);
        // The first three numbers are the facing direction, along +z, and the last three point up,
        // along +y.
        ALfloat orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
        alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
        alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
        alListenerfv(AL_ORIENTATION, orientation);
        // Distance has no effect on loudness in OpenAL; the gain comes from the mix alone.
        alDistanceModel(AL_NONE);
        opened = alGetError() == AL_NO_ERROR;
    }
    // Started even when no device opened, so update() goes on running in a silent program.
    startAudioThread();
    return opened;
}

void COpenALSoundEngine::openOwnDevice(const COpenALSettings& settings)
{
    std::vector<std::string> names;
    // Without the extension the list stays empty, and the default name is tried.
    if (alcIsExtensionPresent(nullptr, "ALC_ENUMERATION_EXT"))
        names = tavOpenALSplitList(alcGetString(nullptr, ALC_DEVICE_SPECIFIER));
    std::string chosen = tavOpenALSelectDevice(names, settings);

    m_pDevice = alcOpenDevice(chosen.c_str());
    // Null asks for the system's default device when the chosen name does not open.
    if (!m_pDevice)
        m_pDevice = alcOpenDevice(nullptr);
    if (m_pDevice)
        m_pContext = alcCreateContext(m_pDevice, nullptr);
}

void COpenALSoundEngine::closeDevice()
{
    if (m_pContext)
    {
        // A context is taken off before it is destroyed, and it goes before its device, which
        // OpenAL does not close while a context remains. One from the settings is only let go.
        alcMakeContextCurrent(nullptr);
        if (m_bOwnsDevice)
            alcDestroyContext(m_pContext);
        m_pContext = nullptr;
    }
    if (m_pDevice && m_bOwnsDevice)
        alcCloseDevice(m_pDevice);
    // Cleared in both cases, so a second call does nothing.
    m_pDevice = nullptr;
}

void COpenALSoundEngine::startAudioThread()
{
    // A later openDevice(), as after resume(), finds the thread running and keeps it.
    if (g_pAudioThread)
        return;
    g_pAudioThread =
        CTAVThreadManager::get()->createThread(audioThreadBody, reinterpret_cast<tUINTPTR>(this), "audio");
}

void COpenALSoundEngine::stopAudioThread()
{
    // The thread's argument is the engine that started it. Another engine's destructor leaves it
    // alone.
    if (!g_pAudioThread || g_pAudioThread->getArgument() != reinterpret_cast<tUINTPTR>(this))
        return;
    CTAVThreadManager::get()->killThread(g_pAudioThread);
    delete g_pAudioThread;
    g_pAudioThread = nullptr;
}

bool COpenALSoundEngine::isAudioThreadRunning() const
{
    // Tells of the process's one thread, even when another engine started it.
    return g_pAudioThread != nullptr;
}
