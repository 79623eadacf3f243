// The singletons a GUI test needs, made and torn down in the start-up's
// order: text tables, the TGA parser, the texture manager, a 640 x 480 display
// surface and the GUI.
#pragma once

#include "core/text/tavtext.h"
#include "drivers/common/opengl/ogltexture_manager.h"
#include "graphics/drawsurface_manager.h"
#include "gui/gui.h"
#include "tests/support/teardown.h"
#include "utils/imagelib/tgaparser.h"

struct GUIEnvironment
{
    static void setUp()
    {
        tavCreateTextTables();
        if (!CTGAParser::get())
            CTGAParser::create();
        CTAVOpenGLTextureManager::create();
        CTAVDrawSurfaceManager::get()->createDisplaySurface(640, 480);
        CTAVGUI::create();
    }

    // The engines registered themselves with the happening engine; both
    // registries go with them, so that the next test starts clean.
    static void tearDown() { tearDownEngines(); }
};
