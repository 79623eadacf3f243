// A program of the engine for the end-to-end tests of its window. The
// Windows OpenGL engine runs it: its mode reports every input edge on
// standard output with its turn, and the frame shows what is held: green
// while 'A' is held, blue while the left button is, grey otherwise. Closing
// the window runs the program's close handler, which reports the turns' timing
// and ends with status 0.
#include "core/gamecode/gametimer.h"
#include "core/gamecode/systemmode.h"
#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"
#include "drivers/wintel32/input/wintel32inputmanager.h"
#include "platform/wintel32/debugoutput.h"
#include "platform/wintel32/hwplatformwintel32.h"
#include "tests/support/gldriverleaks.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
const tINT32 kMouseButtons = 3;

class CInputReportMode : public CTAVSystemMode
{
public:
    void update(tFLOAT32 dt) override
    {
        m_LastTurn = std::chrono::steady_clock::now();
        if (m_iTurns == 0)
            m_FirstTurn = m_LastTurn;
        CTAVInputManager* input = CTAVInputManager::get();
        input->update(dt);
        reportEdges(input);
        CTAVGraphicsEngine* graphics = CTAVGraphicsEngine::get();
        graphics->setClearColor(colourFor(input));
        graphics->update(dt);
        ++m_iTurns;
    }

    void reportTiming() const
    {
        std::chrono::duration<double> span = m_LastTurn - m_FirstTurn;
        std::printf("closed after %d turns in %.6f s\n", m_iTurns, span.count());
        std::fflush(stdout);
    }

private:
    static tavColorRGB colourFor(CTAVInputManager* input)
    {
        if (input->isKeyHeld('A'))
            return tavColorRGB(0.0f, 1.0f, 0.0f);
        if (input->isMouseButtonHeld(0))
            return tavColorRGB(0.0f, 0.0f, 1.0f);
        return tavColorRGB(0.5f, 0.5f, 0.5f);
    }

    void reportEdges(CTAVInputManager* input) const
    {
        for (tINT32 code = 0; code < 256; ++code)
        {
            if (input->wasKeyPressed(code))
                std::printf("turn %d key %d pressed\n", m_iTurns, code);
            if (input->wasKeyReleased(code))
                std::printf("turn %d key %d released\n", m_iTurns, code);
        }
        for (tINT32 button = 0; button < kMouseButtons; ++button)
        {
            if (input->wasMouseButtonPressed(button))
                std::printf("turn %d button %d pressed at %d %d\n", m_iTurns, button, input->getPointerX(),
                            input->getPointerY());
            if (input->wasMouseButtonReleased(button))
                std::printf("turn %d button %d released\n", m_iTurns, button);
        }
        std::fflush(stdout);
    }

    tINT32 m_iTurns = 0;
    std::chrono::steady_clock::time_point m_FirstTurn;
    std::chrono::steady_clock::time_point m_LastTurn;
};

CInputReportMode s_Mode;

// The program's own shut-down, as the game's close-down handler is.
class CReportingCloseHandler : public tavGraphicsEngineCallbackHandler
{
public:
    void onClose() override
    {
        s_Mode.reportTiming();
        CTAVGraphicsEngine::destroy();
        CTAVInputManager::destroy();
        std::exit(0);
    }
};

CReportingCloseHandler s_CloseHandler;
} // namespace

int main()
{
    installWintel32DebugOutput();
    tavHardwarePlatformCreateInfo platform = {1};
    CHardwarePlatformWinTel32::create(&platform);
    CWintel32InputManager::create();
    CGameTimer::get()->setFrameRate(60.0f);

    tavGraphicsEngineParams params;
    params.title = "TAV: The Engine";
    params.width = 320;
    params.height = 240;
    params.resizable = 1;
    CWin32OpenGLEngine::create(params);
    tavKeepGLDriverLoaded();
    tavPushSystemMode(&s_Mode);
    CTAVGraphicsEngine::get()->setCallbackHandler(&s_CloseHandler);
    COpenGLEngineGlut::existing()->runMainLoop();
    return 0;
}
