// A program of the engine for the end-to-end test of the GUI: a screen with
// a button, an image button, a check box, a slider and a static text in
// "mainfont", drawn with the standard skin on the generated "tav" assets.
// Every activation is reported on standard output with the widget's id;
// closing the window ends the program with status 0.
#include "core/gamecode/gametimer.h"
#include "core/gamecode/systemmode.h"
#include "core/tavlib/utils.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "drivers/wintel32/graphics/opengl/win32openglgraphics.h"
#include "drivers/wintel32/input/wintel32inputmanager.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "gui/gui.h"
#include "gui/sliderbar.h"
#include "gui/standard_skin.h"
#include "gui/widgets.h"
#include "platform/wintel32/debugoutput.h"
#include "platform/wintel32/hwplatformwintel32.h"
#include "utils/imagelib/pngparser.h"
#include "utils/imagelib/tgaparser.h"
#include "tests/support/gldriverleaks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{
const tINT32 kWidth = 640;
const tINT32 kHeight = 480;
const tINT32 kRegionedFont = 6;

// One handler serves the whole screen: buildScreen sets it on the root frame, and no widget gets a
// handler of its own. The printed id is what tells the widgets apart.
class CReportingHandler : public tavGUIWidgetCallbackHandler
{
public:
    tINT32 onActivated(tavWidget* widget) override
    {
        // The id is the CRC-32 of a short name such as "play", printed as at least eight hex
        // digits with leading zeros kept. The cast matches the argument to %llx whatever the width
        // of the id type.
        std::printf("activated %08llx\n", static_cast<unsigned long long>(widget->getId()));
        // Output to a pipe is buffered, so without the flush a reader would not see the line while
        // the program still runs.
        std::fflush(stdout);
        return 1;
    }
};

// Feeds the GUI from the input manager as the main game mode does.
class CGuiMode : public CTAVSystemMode
{
public:
    // The order matters: input is refreshed first, then the pointer is placed before the button
    // state is passed on, so a press counts at this frame's position and not the last one's.
    void update(tFLOAT32 dt) override
    {
        CTAVInputManager* input = CTAVInputManager::get();
        input->update(dt);
        CTAVGUI* gui = CTAVGUI::get();
        tavPoint2i pointer;
        pointer.x = input->getPointerX();
        pointer.y = input->getPointerY();
        gui->setPointerPosition(pointer);
        // This passes the held state and not a change, so the GUI gets one of the two calls every
        // frame, repeated for as long as the button stays down or up.
        if (input->isMouseButtonHeld(0))
            gui->setPointerButtonDown();
        else
            gui->setPointerButtonUp();
        gui->update(dt);
        CTAVGraphicsEngine::get()->update(dt);
    }
    void draw() override { CTAVGUI::get()->draw(); }
};

class CCloseHandler : public tavGraphicsEngineCallbackHandler
{
public:
    // Runs inside the main loop and ends the process itself. setSkin hands back the skin it
    // replaces, so the skin must be taken out and deleted while the GUI still exists.
    void onClose() override
    {
        // The skin set at start is the program's own.
        delete CTAVGUI::get()->setSkin(nullptr);
        CTAVGUI::destroy();
        CTAVGraphicsEngine::destroy();
        CTAVInputManager::destroy();
        std::exit(0);
    }
};

// These have static storage because the GUI, the mode stack and the graphics engine are given
// their addresses and use them while the main loop runs.
CReportingHandler s_Handler;
CGuiMode s_Mode;
CCloseHandler s_CloseHandler;

void buildScreen(CTAVGUI* gui)
{
    tavGUIFrame* root = gui->createFrame(0, 0, tavGUISize(kWidth, kHeight), 1);
    tavGUIButtonParams buttonParams("Play", kDefaultButtonWidth, tavColorRGBA::Black, 0);
    root->addChild(gui->createButton(40, 40, buttonParams, nullptr, tavCRC32("play"), 1));
    root->addChild(gui->createImageButton(320, 40, tavGUIImageButtonParams(0), nullptr, tavCRC32("image"), 1));
    tavGUICheckBoxParams checkParams;
    checkParams.width = checkParams.height = 32;
    root->addChild(gui->createCheckBox(40, 120, checkParams, nullptr, tavCRC32("sfx"), 1));
    // The track spans x 40 to 240 and y 200 to 232, so it is 200 wide and 32 high.
    tavRect track;
    track.left = 40;
    track.top = 200;
    track.right = 240;
    track.bottom = 232;
    tavGUISliderBar* slider = gui->createSliderBar(track, tavGUISliderParams(100.0f, 0.0f, 50.0f), 1);
    slider->setValueX(50.0f);
    root->addChild(slider);
    root->addChild(gui->createStaticText(40, 300, 0, 0, tavGUITextParams("Hello", tavColorRGBA::White), 1));
    root->setCallbackHandler(&s_Handler, 1);
    gui->setRoot(root);
}
} // namespace

int main()
{
    installWintel32DebugOutput();
    tavHardwarePlatformCreateInfo platform = {1};
    CHardwarePlatformWinTel32::create(&platform);
    CTAVDriverWintel32Filesystem::create();
    std::string tav = std::filesystem::absolute("tav").string();
    // A failed mount ends the program with status 1 before a window opens, which a caller can tell
    // from the 0 of a normal close.
    if (!CTAVFileSystem::get()->mountDevice(tav, "/tav", true))
        return 1;
    CWintel32InputManager::create();
    CGameTimer::get()->setFrameRate(60.0f);
    CTAVOpenGLTextureManager::create();
    CTGAParser::create();
    CPNGParser::create();

    tavGraphicsEngineParams params;
    params.title = "TAV: The Engine";
    params.width = kWidth;
    params.height = kHeight;
    CWin32OpenGLEngine::create(params);
    tavKeepGLDriverLoaded();
    CTAVDrawSurfaceManager::get()->createDisplaySurface(kWidth, kHeight);
    tavFontDescriptor font(32, kRegionedFont);
    // The font is loaded under the name that setFontByName asks for below, so this has to come
    // first.
    CTAVFontManager::get()->loadFont("mainfont", "tav/futura_pixel", &font);

    CTAVGUI* gui = CTAVGUI::get();
    gui->setSkin(new tavGUISkinStandard(1, 1));
    gui->setFontByName("mainfont");
    gui->usePointerImageOfSkin();
    gui->setPointerVisible(1);
    tavPoint2i noOffset;
    gui->setPointerOffset(noOffset);
    buildScreen(gui);

    tavPushSystemMode(&s_Mode);
    CTAVGraphicsEngine::get()->setCallbackHandler(&s_CloseHandler);
    COpenGLEngineGlut::existing()->runMainLoop();
    return 0;
}
