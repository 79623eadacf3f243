/*
 * Gives a test a fresh engine singleton over the recording device, and takes things down in order:
 * objects, engine, the other singletons, then the device and its cache.
 */
#include "engine_support.h"

#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"

namespace gfxtest
{
void EngineTest::SetUp()
{
    startLogCapture();
    tavGLCache().forget();
    tavGLSetDevice(&m_Device);
}

void EngineTest::TearDown()
{
    // The engine leaves the happening's list before it goes.
    if (CTAVGraphicsEngine* engine = CTAVGraphicsEngine::existing())
    {
        engine->clearAllObjects();
        engine->release();
    }
    CTAVGraphicsEngine::destroy();
    CTAVManagementEngine::destroy();
    CTAVHappening::destroy();
    CConfiguration::destroy();
    // m_Device dies with the fixture, so the global pointer has to let go of it here.
    tavGLSetDevice(nullptr);
    tavGLCache().forget();
    stopLogCapture();
}

TracingEngine* EngineTest::makeEngine(const tavGraphicsEngineParams& params)
{
    m_pEngine = new TracingEngine(params, m_Device);
    CTAVGraphicsEngine::create(params, m_pEngine);
    m_pEngine->init();
    // Drops what init recorded and logged, so that a test sees only what it causes itself.
    m_Device.forget();
    capturedLog().clear();
    return m_pEngine;
}

std::vector<std::string> EngineTest::takeTrace()
{
    std::vector<std::string> trace = m_Device.calls();
    m_Device.forget();
    return trace;
}
} // namespace gfxtest
