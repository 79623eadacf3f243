/*
 * Loads a named design and asks each screen for its frame up front, and clears the GUI root if it
 * is one of a design's frames.
 */
#include "worlds/boardgames/boardgamedesign.h"

#include "core/helpers/tavlog.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"

GUIDesign* bgLoadDesignWithFrames(const char* name)
{
    GUIDesign* design = loadGUIDesign(name);
    if (!design)
    {
        TAV_LOG(eLogWarn, "The board games' design \"%s\" did not load", name);
        return nullptr;
    }
    for (tUINT32 i = 0; i < design->getScreenCount(); ++i)
        design->getScreen(i)->getFrame();
    return design;
}

void bgTakeDesignOffGUI(const GUIDesign* design)
{
    CTAVGUI* gui = CTAVGUI::existing();
    // A null gui or design ends the loop before its first pass.
    for (tUINT32 i = 0; gui && design && i < design->getScreenCount(); ++i)
    {
        if (gui->getRoot() == design->getScreen(i)->getFrame())
            gui->setRoot(nullptr);
    }
}
