#include "audiofakes.h"

#include <algorithm>

namespace
{
std::vector<std::string> g_LogLines;

void collect(const char* pText)
{
    g_LogLines.push_back(pText);
}
} // namespace

CAudioLogCapture::CAudioLogCapture()
{
    g_LogLines.clear();
    tavSetOutputHook(collect);
}

CAudioLogCapture::~CAudioLogCapture()
{
    tavSetOutputHook(nullptr);
}

bool CAudioLogCapture::contains(const std::string& text) const
{
    return count(text) > 0;
}

tINT32 CAudioLogCapture::count(const std::string& text) const
{
    return static_cast<tINT32>(std::count_if(g_LogLines.begin(), g_LogLines.end(), [&](const std::string& line) {
        return line.find(text) != std::string::npos;
    }));
}

void CAudioLogCapture::clear()
{
    g_LogLines.clear();
}

void AudioEngineTest::SetUp()
{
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
}

CFakeSource* AudioEngineTest::addSource(const std::string& name)
{
    CFakeSource* pSource = new CFakeSource(m_Devices);
    m_pEngine->addSample(name, pSource);
    return pSource;
}

void AudioEngineTest::frame(tFLOAT32 dt)
{
    m_pEngine->update(dt);
    m_pEngine->postUpdate(dt);
}
