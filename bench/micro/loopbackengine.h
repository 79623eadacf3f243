// The OpenAL engine on a loopback device that renders 44.1 kHz stereo only
// when asked, with the companions the engine needs: the audio benchmarks mix
// as fast as the CPU allows instead of at a sound card's pace.
#pragma once

#include "audio/soundengine.h"
#include "drivers/common/openal/openalloopback.h"

#include <vector>

class CLoopbackEngine
{
public:
    static constexpr tUINT32 kRate = 44100;
    static constexpr tUINT32 kTurnsPerSecond = 60;
    static constexpr tUINT32 kFramesPerTurn = kRate / kTurnsPerSecond;
    // The benchmarks' ten seconds of sound.
    static constexpr tUINT32 kTurnsOfTenSeconds = 10 * kTurnsPerSecond;

    CLoopbackEngine();
    ~CLoopbackEngine();
    CLoopbackEngine(const CLoopbackEngine&) = delete;
    CLoopbackEngine& operator=(const CLoopbackEngine&) = delete;

    // False when no loopback device could be made: nothing would be mixed.
    bool isReady() const;
    CTAVAudioEngine* getEngine() const { return m_pEngine; }
    // One game turn: the engine's update and mix, then the turn's sound.
    void turn();
    // The largest magnitude of the last turn's sound: 0 is silence.
    tINT32 lastTurnPeak() const;

private:
    COpenALLoopback m_Loopback{2, kRate};
    CTAVAudioEngine* m_pEngine = nullptr;
    std::vector<tINT16> m_Samples = std::vector<tINT16>(2 * kFramesPerTurn);
};
