/*
 * Turns the records of a design file into live screens and assets and looks them up again. Loading
 * reads all the records first, then builds the assets, then each screen with its widgets, because
 * a widget fetches its resources from the design by index while it is made. The design deletes its
 * screens and asset objects when it goes, so a screen it hands out must not outlive it.
 */
#include "utils/guidesign/guidesignmanager.h"

#include "core/crc/crc32.h"
#include "filesystem/file.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignasset.h"
#include "utils/guidesign/guidesignrecords.h"
#include "utils/guidesign/guidesignwidgets.h"

GUIDesignScreen::~GUIDesignScreen()
{
    delete m_pFrame;
    for (tavWidget* widget : m_Widgets)
        delete widget;
    m_Widgets.clear();
}

tavGUIFrame* GUIDesignScreen::getFrame()
{
    if (!m_pFrame)
    {
        // Built once from the widgets present now; a widget added after this call does not join
        // the frame.
        m_pFrame = new tavGUIFrame(0, 0);
        for (tavWidget* widget : m_Widgets)
            m_pFrame->addChild(widget);
    }
    return m_pFrame;
}

GUIDesign::~GUIDesign()
{
    for (auto asset = m_Assets.rbegin(); asset != m_Assets.rend(); ++asset)
        delete *asset;
    for (GUIDesignScreen* screen : m_Screens)
        delete screen;
}

GUIDesignScreen* GUIDesign::findScreen(const char* name) const
{
    tUINT32 id = tavCRC32(name);
    for (GUIDesignScreen* screen : m_Screens)
    {
        if (screen->getId() == id)
            return screen;
    }
    return nullptr;
}

CGameHandler* GUIDesign::findAssetData(const char* name) const
{
    tUINT32 hash = tavCRC32(name);
    for (CGUIDesignAsset* asset : m_Assets)
    {
        // The first matching hash ends the search, even when that asset has no data to give.
        if (asset && asset->getHash() == hash)
            return asset->getData();
    }
    return nullptr;
}

GUIDesignScreen* GUIDesign::getScreen(tUINT32 index) const
{
    return index < m_Screens.size() ? m_Screens[index] : nullptr;
}

CGameHandler* GUIDesign::getAssetData(tUINT32 index) const
{
    return index < m_Assets.size() && m_Assets[index] ? m_Assets[index]->getData() : nullptr;
}

GUIDesign* loadGUIDesign(const char* name)
{
    CTAVFile file(std::string(name ? name : "") + ".dat", "r");
    GUIDesign* design = readGUIDesign(file);
    // A failed open leaves nothing to close.
    if (file.isOpen())
        file.close();
    return design;
}

GUIDesign* readGUIDesign(CTAVFile& file)
{
    if (!file.open())
        return nullptr;
    tavGUIDesignData records;
    tavReadGUIDesignRecords(file, records);
    GUIDesign* design = new GUIDesign();
    // A null asset is added too, so the assets after it keep the indices that widget records name.
    for (const tavGUIDesignAssetRecord& asset : records.assets)
        design->addAsset(CGUIDesignAsset::load(asset.type, asset.hash, asset.path));
    for (const tavGUIDesignScreenRecord& record : records.screens)
    {
        GUIDesignScreen* screen = new GUIDesignScreen(record.id);
        design->addScreen(screen);
        for (const tavGUIDesignWidgetRecord& widget : record.widgets)
        {
            tavWidget* made = tavCreateDesignWidget(widget, *design);
            if (made)
                screen->addWidget(made);
        }
    }
    return design;
}
