// An openal-soft device that mixes only when asked, as fast as the CPU
// allows, into the caller's memory: for measuring and checking the engine's
// mix without a sound card. The engine plays on its context when the
// settings carry it.
#pragma once

#include "core/tavlib/types.h"

#include <AL/alc.h>
#include <AL/alext.h>

class COpenALLoopback
{
public:
    // 16-bit samples on one or two channels at the rate.
    COpenALLoopback(tUINT32 channels, tUINT32 rate);
    ~COpenALLoopback();
    COpenALLoopback(const COpenALLoopback&) = delete;
    COpenALLoopback& operator=(const COpenALLoopback&) = delete;

    // Null when the library lacks the loopback extension or refused the format.
    ALCcontext* getContext() const { return m_pContext; }
    ALCdevice* getDevice() const { return m_pDevice; }
    // Mixes the next frames into the samples: channels samples a frame.
    void render(tINT16* pSamples, tUINT32 frames);

private:
    ALCdevice* m_pDevice = nullptr;
    ALCcontext* m_pContext = nullptr;
    LPALCRENDERSAMPLESSOFT m_pRender = nullptr;
};
