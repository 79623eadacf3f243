// Shared fixtures of the game-template tests: the private working folder of
// the test support, and an audio engine that records the normalization-group
// volumes it is given.
#pragma once

#include "audio/soundengine.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

class CRecordingAudioEngine : public CTAVAudioEngine
{
public:
    tFLOAT32 setNormalizationGroupVolume(tUINT32 group, tFLOAT32 volume) override
    {
        m_Volumes.emplace_back(group, volume);
        return CTAVAudioEngine::setNormalizationGroupVolume(group, volume);
    }

    std::vector<std::pair<tUINT32, tFLOAT32>> m_Volumes;
};
