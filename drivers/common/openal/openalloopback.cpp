/*
 * Opens an OpenAL Soft loopback device and a context on it, and mixes into the caller's memory on
 * request. A missing extension, function or device leaves m_pContext null, and render() then does
 * nothing. An engine given this context does not destroy it, so this object must outlive the
 * engine's use of it.
 */
#include "drivers/common/openal/openalloopback.h"

#include "core/helpers/tavlog.h"

COpenALLoopback::COpenALLoopback(tUINT32 channels, tUINT32 rate)
{
    // Extension functions come by name, so that the program still links
    // against a library without them.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
    {
        TAV_LOG(eLogWarn, "The OpenAL library has no loopback device");
        return;
    }
    auto openDevice =
        reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    m_pRender = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    m_pDevice = openDevice ? openDevice(nullptr) : nullptr;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 channels == 1 ? ALC_MONO_SOFT : ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,
                                 ALC_FREQUENCY,
                                 static_cast<ALCint>(rate),
                                 0};
    // A context is made only when the render function was found, so render() needs to test the
    // context alone.
    if (m_pDevice && m_pRender)
        m_pContext = alcCreateContext(m_pDevice, attributes);
    if (!m_pContext)
        TAV_LOG(eLogWarn, "No loopback context for %u channels at %u Hz", channels, rate);
}

COpenALLoopback::~COpenALLoopback()
{
    if (m_pContext)
    {
        // A context must not be current when it is destroyed, and the device can close only after
        // its context has gone.
        if (alcGetCurrentContext() == m_pContext)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_pContext);
    }
    if (m_pDevice)
        alcCloseDevice(m_pDevice);
}

void COpenALLoopback::render(tINT16* pSamples, tUINT32 frames)
{
    // Without a context the samples keep what the caller had in them. Otherwise 480 stereo frames
    // fill 960 samples.
    if (m_pContext)
        m_pRender(m_pDevice, pSamples, static_cast<ALCsizei>(frames));
}
