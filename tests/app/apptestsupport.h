// Shared fixtures of the game-template tests: a private working folder with
// the engine's file tree over it, and an audio engine that records the
// normalization-group volumes it is given.
#pragma once

#include "audio/soundengine.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Runs the test inside a fresh temporary folder, which it removes after.
class CWorkingFolder
{
public:
    CWorkingFolder();
    ~CWorkingFolder();
    CWorkingFolder(const CWorkingFolder&) = delete;
    CWorkingFolder& operator=(const CWorkingFolder&) = delete;

    const std::string& path() const { return m_Path; }
    // Bytes of a host file below the folder; empty when it is missing.
    std::string readFile(const std::string& relative) const;
    void writeFile(const std::string& relative, const std::string& bytes) const;
    void makeFolder(const std::string& relative) const;

private:
    std::string m_Path;
    std::string m_Previous;
};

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
