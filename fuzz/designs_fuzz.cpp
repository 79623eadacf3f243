// GUI design files: the asset table and the screens' widget records read,
// the assets loaded, and every screen's frame of widgets made, as a menu
// does when it is shown.
#include "core/text/tavtext.h"
#include "texturefuzz.h"
#include "filesystem/file.h"
#include "fuzzsupport.h"
#include "graphics/drawsurface_manager.h"
#include "gui/gui.h"
#include "utils/guidesign/guidesignformat.h"
#include "utils/guidesign/guidesignmanager.h"
#include "utils/imagelib/tgaparser.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    // The singletons the start-up makes before designs are read.
    tavCreateTextTables();
    CTGAParser::create();
    CFuzzTextureManager::install();
    CTAVDrawSurfaceManager::get()->createDisplaySurface(640, 480);
    CTAVGUI::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    CFuzzRamFile ram("/fuzz_design.dat", data, size);
    CTAVFile file(ram.getPath(), "r");
    std::unique_ptr<GUIDesign> design(readGUIDesign(file));
    file.close();
    if (!design)
        return 0;
    for (tUINT32 i = 0; i < design->getScreenCount(); ++i)
        design->getScreen(i)->getFrame();
    for (tUINT32 i = 0; i < design->getAssetCount(); ++i)
        design->getAssetData(i);
    return 0;
}
