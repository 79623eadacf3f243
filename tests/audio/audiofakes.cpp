/*
 * Starts the happening and management engines before the audio engine for every audio test, and
 * steps that engine by hand.
 */
#include "audiofakes.h"

void AudioEngineTest::SetUp()
{
    LogCaptureTest::SetUp();
    CTAVHappening::create();
    CTAVManagementEngine::create();
    m_pEngine = CTAVAudioEngine::create(nullptr);
}

void AudioEngineTest::TearDown()
{
    // The management engine only holds the sources; the audio engine deletes them.
    CTAVManagementEngine::destroy();
    CTAVAudioEngine::destroy();
    CTAVHappening::destroy();
    LogCaptureTest::TearDown();
}

CFakeSource* AudioEngineTest::addSource(const std::string& name)
{
    CFakeSource* pSource = new CFakeSource(m_Devices);
    // The engine owns the source from here on; the caller gets the pointer just to inspect it.
    m_pEngine->addSample(name, pSource);
    return pSource;
}

void AudioEngineTest::frame(tFLOAT32 dt)
{
    m_pEngine->update(dt);
    m_pEngine->postUpdate(dt);
}
