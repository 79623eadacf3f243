// GUI designs: the assets and screens of a design file, loaded at once; a
// screen's root frame is made on first use. Screens and assets are found by
// the CRC-32 of their names, or by their place in the file.
#pragma once

#include "core/tavlib/types.h"

#include <string>
#include <vector>

class CGameHandler;
class CGUIDesignAsset;
class CTAVFile;
class tavGUIFrame;
class tavWidget;

class GUIDesignScreen
{
public:
    explicit GUIDesignScreen(tUINT32 id) : m_uId(id) {}
    // Deletes the frame, then the widgets.
    ~GUIDesignScreen();

    GUIDesignScreen(const GUIDesignScreen&) = delete;
    GUIDesignScreen& operator=(const GUIDesignScreen&) = delete;

    tUINT32 getId() const { return m_uId; }
    // A 640 x 480 frame at (0, 0) holding the widgets in file order.
    tavGUIFrame* getFrame();
    // The screen owns the widget.
    void addWidget(tavWidget* widget) { m_Widgets.push_back(widget); }

private:
    tUINT32 m_uId;
    tavGUIFrame* m_pFrame = nullptr;
    std::vector<tavWidget*> m_Widgets;
};

class GUIDesign
{
public:
    GUIDesign() {}
    // Deletes the assets in reverse order, then the screens in order.
    ~GUIDesign();

    GUIDesign(const GUIDesign&) = delete;
    GUIDesign& operator=(const GUIDesign&) = delete;

    // The first screen or asset under the name; null when none.
    GUIDesignScreen* findScreen(const char* name) const;
    CGameHandler* findAssetData(const char* name) const;

    tUINT32 getScreenCount() const { return static_cast<tUINT32>(m_Screens.size()); }
    // Null beyond the count.
    GUIDesignScreen* getScreen(tUINT32 index) const;
    tUINT32 getAssetCount() const { return static_cast<tUINT32>(m_Assets.size()); }
    // Null beyond the count and for an asset that did not load.
    CGameHandler* getAssetData(tUINT32 index) const;

    // The design owns what it is given; an asset may be null.
    void addAsset(CGUIDesignAsset* asset) { m_Assets.push_back(asset); }
    void addScreen(GUIDesignScreen* screen) { m_Screens.push_back(screen); }

private:
    std::vector<CGUIDesignAsset*> m_Assets;
    std::vector<GUIDesignScreen*> m_Screens;
};

// Reads "<name>.dat"; null when the file does not open.
GUIDesign* loadGUIDesign(const char* name);
// Opens the file and reads it; null when it does not open. A file cut short
// or damaged gives the part read before the damage.
GUIDesign* readGUIDesign(CTAVFile& file);
