// World 15, the software synthesizer: four sliders shape a waveform from its
// first harmonics, a button cycles the waveform kind, and a touch pad plays
// it, the horizontal position picking the pitch over an octave and the
// vertical one the volume. A test button sounds a steady 440 Hz tone. The
// sound is computed here and streamed through the audio engine.
#pragma once

#include "app/matrixgameengineworld.h"
#include "core/tavlib/mathutils.h"
#include "game/playstate.h"
#include "worlds/music/synthvoice.h"

class CAudioDataSource;
class tavGUISliderBar;

class CSoftSynth : public CMatrixGameEngineWorld, public CGamePlayState
{
public:
    static const tINT32 kSliders = 4;

    explicit CSoftSynth(tINT32 world);
    // Stops the stream before its handler goes: the audio thread reads it.
    ~CSoftSynth() override;

    void update(tFLOAT32 dt) override;
    tINT32 onActivated(tavWidget* widget) override;

    const SynthInstrument& getInstrument() const { return m_Instrument; }
    const SynthWavetable& getWavetable() const { return m_Wavetable; }
    CSoftSynthHandler* getHandler() const { return m_pHandler; }
    CAudioDataSource* getStream() const { return m_pStream; }
    const tavRect& getPadRect() const { return m_PadRect; }
    SynthVoice* getPadVoice() const { return m_pPadVoice; }
    SynthVoice* getTestVoice() const { return m_pTestVoice; }
    tINT32 isTestToneOn() const { return m_bTestTone; }

private:
    // The sliders show the amplitudes, the waveform button the kind's name.
    void synchroniseInterface();
    void rebuildWavetable();
    void readSliders();
    // True while the pad is held.
    bool playPad();

    SynthInstrument m_Instrument;
    SynthWavetable m_Wavetable;
    SynthEnvelope m_Envelope;
    CSoftSynthHandler* m_pHandler;
    CAudioDataSource* m_pStream;
    // Harmonics 1 to 4; null where the design lacks one.
    tavGUISliderBar* m_pSliders[kSliders];
    tavRect m_PadRect;
    SynthVoice* m_pTestVoice;
    SynthVoice* m_pPadVoice;
    tINT32 m_bTestTone;
};
