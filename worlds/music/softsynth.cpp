/*
 * Runs a small synthesizer screen whose sliders and waveform button shape an instrument, from
 * which a wavetable is built for the voices. The pointer on the play pad and a test button
 * allocate and release voices through the stream's handler. Voices and wavetable are shared with
 * the audio thread, so they are changed under the engine's lock. Each update copies the sliders
 * into the instrument first and then serves the pad.
 */
#include "worlds/music/softsynth.h"

#include "audio/soundengine.h"
#include "core/crc/crc32.h"
#include "gui/sliderbar.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"

#include <cstdio>
#include <mutex>

namespace
{
const tFLOAT32 kTestToneFrequency = 440.0f;
const tFLOAT32 kTopVolume = 1.0f;
const tFLOAT32 kBottomVolume = 0.1f;

// The audio thread renders the voices under the engine's lock; every change
// to them or to the wavetable they read takes it too.
typedef std::lock_guard<std::recursive_mutex> tavSynthLock;

// Needs a running engine; the destructor, which may find none, asks peek instead.
std::recursive_mutex& engineLock()
{
    return CTAVAudioEngine::get()->getLock();
}

tavWidget* findWidget(tavWidget* root, const char* name)
{
    return root ? root->findChildByName(name) : nullptr;
}
} // namespace

CSoftSynth::CSoftSynth(tINT32 world)
    : CMatrixGameEngineWorld(world),
      m_pHandler(nullptr),
      m_pStream(nullptr),
      m_pSliders{},
      m_pTestVoice(nullptr),
      m_pPadVoice(nullptr),
      m_bTestTone(0)
{
    m_Instrument.kind = eSynthSine;
    CTAVAudioEngine* pAudio = CTAVAudioEngine::get();
    // Optional: without it only a warning follows.
    pAudio->loadSample("game/test1", 0);
    CGamePlayState::setState(0, 0);
    rebuildWavetable();

    // The base shows the design's first screen; the synthesizer lives there.
    tavWidget* pRoot = getScreenRoot(0);
    for (tINT32 i = 0; i < kSliders; ++i)
    {
        char name[16];
        // Widget names count from 1 and amplitudes from 0: harmonic1 sets amplitudes[0].
        snprintf(name, sizeof(name), "harmonic%d", i + 1);
        m_pSliders[i] = asSliderBar(findWidget(pRoot, name));
        if (m_pSliders[i])
            m_pSliders[i]->setRangeY(1.0f, 0.0f);
    }
    // Puts the instrument's amplitudes on the sliders before the first update; otherwise
    // readSliders would take the sliders' own positions for changes by the user.
    synchroniseInterface();
    if (tavWidget* pPad = findWidget(pRoot, "playtest"))
        pPad->getRect(m_PadRect);
    if (pRoot)
        pRoot->setCallbackHandler(this, 1);

    m_pHandler = new CSoftSynthHandler;
    m_pStream = pAudio->createStreamingSource(m_pHandler);
    {
        // The handler gets its table and envelope before the stream starts playing. Later rebuilds
        // fill the same table in place, without another call here.
        tavSynthLock lock(engineLock());
        m_pHandler->setWavetable(&m_Wavetable);
        m_pHandler->setEnvelope(&m_Envelope);
    }
    pAudio->playSampleAtOrigin(m_pStream, nullptr, nullptr);
}

CSoftSynth::~CSoftSynth()
{
    // The audio thread may be inside read at this moment.
    std::unique_lock<std::recursive_mutex> lock;
    // The lock is declared outside this block so that it stays held through both deletes. Without
    // an engine it stays empty and only the deletes happen.
    if (CTAVAudioEngine* pAudio = CTAVAudioEngine::peek())
    {
        lock = std::unique_lock<std::recursive_mutex>(pAudio->getLock());
        pAudio->killSample(m_pStream);
    }
    delete m_pStream;
    delete m_pHandler;
}

void CSoftSynth::synchroniseInterface()
{
    for (tINT32 i = 0; i < kSliders; ++i)
    {
        if (m_pSliders[i])
            m_pSliders[i]->setValueY(m_Instrument.amplitudes[i]);
    }
    if (tavWidget* pWaveform = findWidget(getScreenRoot(0), "waveform"))
        pWaveform->setText(synthWaveformName(m_Instrument.kind));
}

void CSoftSynth::rebuildWavetable()
{
    tavSynthLock lock(engineLock());
    synthBuildWavetable(m_Wavetable, m_Instrument);
}

void CSoftSynth::readSliders()
{
    bool changed = false;
    for (tINT32 i = 0; i < kSliders; ++i)
    {
        if (!m_pSliders[i])
            continue;
        const tFLOAT32 value = m_pSliders[i]->getValueY();
        // An exact comparison works because the stored amplitude is the very value read last time.
        // However many sliders moved, the table is rebuilt once.
        if (value != m_Instrument.amplitudes[i])
        {
            m_Instrument.amplitudes[i] = value;
            changed = true;
        }
    }
    if (changed)
        rebuildWavetable();
}

// True while the left button is held with the pointer inside the pad. A voice starts only if the
// press itself falls inside; dragging then steers its pitch by x and its volume by y, from 1.0 at
// the top to 0.1 at the bottom.
bool CSoftSynth::playPad()
{
    const tavPointerStateData& pointer = tavPointerState;
    if (!pointer.m_bLeftHeld || !m_PadRect.isInside(pointer.m_iX, pointer.m_iY))
        return false;
    const SoftSynthSettings& settings = tavSoftSynthSettings;
    tFLOAT32 frequency = tavMapRange(static_cast<tFLOAT32>(pointer.m_iX), static_cast<tFLOAT32>(m_PadRect.left),
                                     static_cast<tFLOAT32>(m_PadRect.right), settings.lowestFrequency,
                                     settings.highestFrequency);
    const tFLOAT32 volume = tavMapRange(static_cast<tFLOAT32>(pointer.m_iY), static_cast<tFLOAT32>(m_PadRect.top),
                                        static_cast<tFLOAT32>(m_PadRect.bottom), kTopVolume, kBottomVolume);
    if (settings.snapToNotes)
        frequency = synthNoteToFrequency(synthFrequencyToNote(frequency));

    // One lock spans allocation and both setters, so a reused voice is not rendered with its
    // former volume in between.
    tavSynthLock lock(engineLock());
    if (pointer.m_bLeftPressed)
        m_pPadVoice = m_pHandler->allocateVoice(frequency);
    if (m_pPadVoice)
    {
        m_pPadVoice->setFrequency(frequency);
        m_pPadVoice->setVolume(volume);
    }
    return true;
}

void CSoftSynth::update(tFLOAT32 dt)
{
    CGamePlayState::update(dt);
    readSliders();
    // The release counts wherever the pointer is, so a note dragged off the pad sounds on until
    // the button comes up.
    if (playPad() || !tavPointerState.m_bLeftReleased)
        return;
    tavSynthLock lock(engineLock());
    m_pHandler->releaseVoice(m_pPadVoice);
    // Cleared so that a later drag across the pad cannot steer a voice that has been given up.
    m_pPadVoice = nullptr;
}

tINT32 CSoftSynth::onActivated(tavWidget* widget)
{
    const tUINTPTR id = widget->getId();
    if (id == tavCRC32("testtoggle"))
    {
        tavSynthLock lock(engineLock());
        m_bTestTone = !m_bTestTone;
        if (m_bTestTone)
        {
            m_pTestVoice = m_pHandler->allocateVoice(kTestToneFrequency);
            // A voice the pad played keeps the pad's last volume.
            m_pTestVoice->setVolume(1.0f);
        }
        else
        {
            m_pHandler->releaseVoice(m_pTestVoice);
            m_pTestVoice = nullptr;
        }
    }
    else if (id == tavCRC32("waveform"))
    {
        // Steps to the next waveform; eSynthTriangle leaves remainder 0 and so wraps to 1.
        m_Instrument.kind = m_Instrument.kind % eSynthTriangle + 1;
        synchroniseInterface();
        rebuildWavetable();
    }
    return 1;
}
