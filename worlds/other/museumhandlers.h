// The museum guide's screens: one handler per handler file, chosen by the
// file's "type". A handler owns its screen's widgets, answers their events
// and asks the guide to open further files.
#pragma once

#include "gui/tavwidget.h"
#include "gui/widgets.h"
#include "worlds/other/museumdata.h"

#include <map>
#include <string>
#include <vector>

class CMuseumGuide;
class CTAVDrawSurface;
class CTAVTextureAnimationData;
class GUIDesign;
class tavGUIViewportArea;

class CMuseumHandler : public tavGUIWidgetCallbackHandler
{
public:
    explicit CMuseumHandler(GUIDesign* design = nullptr) : m_pDesign(design) {}
    // Deletes the design, and with it the design's screens and widgets.
    ~CMuseumHandler() override;
    CMuseumHandler(const CMuseumHandler&) = delete;
    CMuseumHandler& operator=(const CMuseumHandler&) = delete;

    // What the guide shows in its content area; null in the base.
    virtual tavWidget* getRootWidget() { return nullptr; }
    virtual std::string getCaption() const { return m_Caption; }
    // The guide calls it when the top handler's navigator button is pressed.
    virtual void refresh() {}
    // The root widget at the offset.
    virtual void draw(CTAVDrawSurface* surface, tINT32 x, tINT32 y);
    virtual void update(tFLOAT32 seconds) {}

    void setCaption(const std::string& caption) { m_Caption = caption; }
    void setGuide(CMuseumGuide* guide) { m_pGuide = guide; }

protected:
    // The root frame of the design's first screen, or null.
    tavGUIFrame* designFrame() const;
    // The rectangle of the design widget of the name; empty when missing.
    tavRect designRect(const char* name) const;

    GUIDesign* m_pDesign;
    std::string m_Caption;
    CMuseumGuide* m_pGuide = nullptr;
};

// A page of a GUI design whose target widgets open other handler files.
class CMuseumHandlerGUI : public CMuseumHandler
{
public:
    explicit CMuseumHandlerGUI(const CXMLNode& element);
    tINT32 onActivated(tavWidget* widget) override;
    tavWidget* getRootWidget() override { return m_pRootWidget; }

    // The file a target widget opens; null for other widgets.
    const std::string* findTarget(tavWidget* widget) const;

protected:
    std::map<tavWidget*, std::string> m_Targets;
    tavWidget* m_pRootWidget = nullptr;
};

// Every widget of the page reports here: id 100 ends the program, any
// other goes back one screen.
class CMuseumHandlerQuitApp : public CMuseumHandlerGUI
{
public:
    explicit CMuseumHandlerQuitApp(const CXMLNode& element);
    tINT32 onActivated(tavWidget* widget) override;
};

// Id 1 chooses English, any other widget German; both start again from the
// main menu.
class CMuseumHandlerLanguageSelect : public CMuseumHandlerGUI
{
public:
    explicit CMuseumHandlerLanguageSelect(const CXMLNode& element);
    tINT32 onActivated(tavWidget* widget) override;
};

// A static page: it shows its design (the guide draws what every handler
// sets up) and does nothing.
class CMuseumHandlerCustom : public CMuseumHandlerGUI
{
public:
    explicit CMuseumHandlerCustom(const CXMLNode& element);
    tINT32 onActivated(tavWidget* widget) override { return 1; }
};

// The id of a thumbnail hot spot: the object and its image.
struct MuseumImageRef
{
    CMuseumInfoObject* pObject;
    tUINT32 uImage;
};

// An exhibit browser: a strip of thumbnails, the selected picture, a brief
// and a scrolling description.
class CMuseumHandlerInfo : public CMuseumHandler
{
public:
    CMuseumHandlerInfo(const CXMLNode& element, GUIDesign* design);
    ~CMuseumHandlerInfo() override;

    tINT32 onActivated(tavWidget* widget) override;
    tavWidget* getRootWidget() override { return m_pRootFrame; }
    void refresh() override { select(m_pTitle, 0); }
    void draw(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;

    void select(CMuseumInfoObject* object, tUINT32 image);

    const std::vector<CMuseumInfoObject*>& getObjects() const { return m_Objects; }
    CMuseumInfoObject* getTitle() const { return m_pTitle; }
    CMuseumInfoObject* getSelected() const { return m_pSelected; }
    tUINT32 getSelectedImage() const { return m_iSelectedImage; }
    tavGUIFrame* getSelectorFrame() const { return m_pSelectorFrame; }
    tavGUIViewportArea* getMainArea() const { return m_pMainArea; }
    tavGUIStaticText* getMainText() const { return m_pMainText; }
    const tavRect& getBriefRect() const { return m_BriefRect; }

private:
    void addThumbnailCell(CMuseumInfoObject* object, tUINT32 image, tINT32 x);

    std::vector<CMuseumInfoObject*> m_Objects;
    CMuseumInfoObject* m_pTitle = nullptr;
    tavGUIFrame* m_pRootFrame = nullptr;
    tavGUIViewportArea* m_pSelectorArea = nullptr;
    tavGUIFrame* m_pSelectorFrame = nullptr;
    tavGUIStaticText* m_pMainText = nullptr;
    tavGUIViewportArea* m_pMainArea = nullptr;
    tavRect m_ImageRect, m_BriefRect, m_MainRect, m_SelectorRect, m_SelectSizeRect;
    CMuseumInfoObject* m_pSelected = nullptr;
    tUINT32 m_iSelectedImage = 0;
    // The widgets and id records the handler made, deleted with it.
    std::vector<tavWidget*> m_Widgets;
    std::vector<MuseumImageRef*> m_Refs;
};

// The id of a marker's hot spot.
struct MuseumMarker
{
    tavWidget* pHotSpot = nullptr;
    std::string Ref;
    tavGraphicsMaterial Material;
    std::string Brief;
};

// A map picture with pulsing markers, each opening a handler file.
class CMuseumHandlerMap : public CMuseumHandler
{
public:
    CMuseumHandlerMap(const CXMLNode& element, GUIDesign* design);
    ~CMuseumHandlerMap() override;

    tINT32 onActivated(tavWidget* widget) override;
    tavWidget* getRootWidget() override { return m_pRootFrame; }
    void update(tFLOAT32 seconds) override;

    const std::vector<MuseumMarker*>& getMarkers() const { return m_Markers; }
    tavGUIFrame* getMapFrame() const { return m_pMapFrame; }
    const std::vector<tavGUIDynamicImage*>& getMarkerImages() const { return m_MarkerImages; }

protected:
    tavGUIFrame* m_pRootFrame = nullptr;
    tavGUIViewportArea* m_pMapArea = nullptr;
    tavGUIFrame* m_pMapFrame = nullptr;

private:
    void addMarker(const CXMLNode& target, CTAVTexture* texture, CTAVTextureAnimationData* set);

    std::vector<MuseumMarker*> m_Markers;
    std::vector<tavGUIDynamicImage*> m_MarkerImages;
    // The picture and marker images; the hot spots belong to the scenario.
    std::vector<tavWidget*> m_Widgets;
};

// A map whose markers first show a preview and a brief; "go" opens the
// chosen marker's file.
class CMuseumHandlerInfoMap : public CMuseumHandlerMap
{
public:
    CMuseumHandlerInfoMap(const CXMLNode& element, GUIDesign* design);

    tINT32 onActivated(tavWidget* widget) override;
    void draw(CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;

    MuseumMarker* getSelectedMarker() const { return m_pSelectedMarker; }
    tavWidget* getGoButton() const { return m_pGoButton; }

private:
    tavRect m_ImageRect, m_BriefRect;
    MuseumMarker* m_pSelectedMarker = nullptr;
    tavWidget* m_pGoButton = nullptr;
};

// The thumbnail of a w x h picture in a cell: wide pictures take the cell's
// width, tall ones its height, centred the other way (signed: a cell of
// another shape than the picture's can be overhung).
void museumThumbnailFit(tINT32 w, tINT32 h, tINT32 cellWidth, tINT32 cellHeight, tavRect& out);

// The handler the file describes, or null when the file cannot be read or
// its type is not one of "info", "gui", "infomap", "map", "quit",
// "language" and "custom" (matched exactly).
CMuseumHandler* createMuseumHandler(CMuseumGuide* guide, const std::string& file);
