// GUI designs, described as records and written through the engine's design
// writer. Ids are the CRC-32 of the widget's name unless a world reads the
// id as a number.
#include "assetgen.h"
#include "core/crc/crc32.h"
#include "utils/guidesign/guidesignwriter.h"

namespace
{
const tUINT32 kBlack = 0x000000FF;
const tUINT32 kWhite = 0xFFFFFFFF;
const tINT32 kScreenCentreX = 320;

// A button of the skin's default width, centred on x.
tavGUIDesignWidgetRecord button(tUINT32 id, tINT32 x, tINT32 y, const char* text)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignButton;
    w.x = x;
    w.y = y;
    w.hAlign = 1;
    w.id = id;
    w.text = text;
    w.colour = kBlack;
    return w;
}

// A line of text centred on x.
tavGUIDesignWidgetRecord label(const char* name, tINT32 x, tINT32 y, const char* text)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignStaticText;
    w.x = x;
    w.y = y;
    w.hAlign = 1;
    w.id = tavCRC32(name);
    w.text = text;
    w.colour = kWhite;
    return w;
}

// The screens a matrix-game world takes by index: its menu (the button's id
// 1 is the game it starts), its completion screen and its game screen.
tavGUIDesignData matrixWorldMain()
{
    tavGUIDesignData design;
    design.screens.push_back({tavCRC32("menu"), {button(1, kScreenCentreX, 200, "Play")}});
    design.screens.push_back({tavCRC32("completion"), {label("message", kScreenCentreX, 160, "Well done"),
                                                       button(tavCRC32("again"), kScreenCentreX, 240, "Again")}});
    design.screens.push_back({tavCRC32("game"), {label("status", kScreenCentreX, 20, "Playing")}});
    return design;
}
} // namespace

bool assetgenWritePlaceholderDesign(const std::string& root, tINT32 world)
{
    return tavSaveGUIDesign(root + "/gui" + std::to_string(world) + "/main", matrixWorldMain());
}
