/*
 * Builds the guide's screens from XML and answers their clicks. createMuseumHandler() reads a file
 * and picks a class by its type; the constructor turns the element's children into widgets and
 * records, and the caption and guide are set afterwards. A clicked widget leads to its data
 * through its id or, on plain design pages, through a map keyed by widget. Opening another screen
 * goes through the guide, which deletes handlers only later, in its update, so a callback can
 * finish on its own object.
 */
#include "worlds/other/museumhandlers.h"

#include "app/gamemain.h"
#include "core/crc/crc32.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "core/text/tavtext.h"
#include "core/xml/xmlnode.h"
#include "core/xml/xmlreader.h"
#include "graphics/drawsurface.h"
#include "graphics/gfx_font.h"
#include "graphics/texture.h"
#include "graphics/texture_animation.h"
#include "gui/gui.h"
#include "gui/viewport.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/other/museumguide.h"

namespace
{
const tavGUISize kFrameSize(640, 480);
const tUINTPTR kQuitId = 100;
const tUINTPTR kEnglishId = 1;
const tUINTPTR kGoId = 0;

std::string attribute(const CXMLNode& node, const char* name)
{
    std::string value;
    node.getAttribute(name, value);
    return value;
}

tINT32 intAttribute(const CXMLNode& node, const char* name)
{
    tINT32 value = 0;
    node.getAttributeInt(name, value, 0);
    return value;
}

// A design named by a data file, or null.
GUIDesign* loadDataDesign(const std::string& name)
{
    if (!museumPathIsSafe(name))
        return nullptr;
    GUIDesign* design = loadGUIDesign(name.c_str());
    if (!design)
        TAV_LOG(eLogWarn, "The museum design '%s' could not be read", name.c_str());
    return design;
}

tavGUIFrame* firstScreenFrame(const GUIDesign* design)
{
    GUIDesignScreen* screen = design ? design->getScreen(0) : nullptr;
    return screen ? screen->getFrame() : nullptr;
}

// Draws the material over the rectangle when its texture was found.
void drawMaterialRect(CTAVDrawSurface* surface, const tavGraphicsMaterial& material, const tavRect& rect)
{
    if (!(material.flags & tavGraphicsMaterial::eValidTexture))
        return;
    surface->setMaterial(&material);
    surface->drawRect(rect);
}

tavPoint2f translation(tINT32 x, tINT32 y)
{
    return tavPoint2f{static_cast<tFLOAT32>(x), static_cast<tFLOAT32>(y)};
}

// The type completes the design's name, so "info" loads "gui/handlergui_info". A null design is
// passed on as well: the handler is still made, and its design lookups then find nothing.
template <typename Handler> CMuseumHandler* withDesign(const CXMLNode& element, const std::string& type)
{
    return new Handler(element, loadDataDesign("gui/handlergui_" + type));
}
} // namespace

// Fits a w by h picture into a cell, keeping its proportions and centring it on the side it does
// not fill. In a cell of 80 by 60, a picture of 200 by 100 gets the height 80 * 100 / 200 = 40 and
// reaches from (0, 10) to (80, 50). Both picture sides must be above zero, as they serve as
// divisors.
void museumThumbnailFit(tINT32 w, tINT32 h, tINT32 cellWidth, tINT32 cellHeight, tavRect& out)
{
    // Wide pictures fill the cell's width, tall ones its height; a box of
    // another shape can make the other side overhang, so the offsets are
    // signed.
    tINT32 width = cellWidth, height = cellHeight;
    // A picture of 100 by 90 in the same cell becomes 80 by 72, so its top is -6 and its bottom
    // 66. A square picture takes the other branch and fills the height. The product is formed in
    // 64 bits because two large sides could overflow 32.
    if (h < w)
        height = static_cast<tINT32>(static_cast<tINT64>(cellWidth) * h / w);
    else
        width = static_cast<tINT32>(static_cast<tINT64>(cellHeight) * w / h);
    out.left = (cellWidth - width) / 2;
    out.top = (cellHeight - height) / 2;
    if (h < w)
        out.left = 0;
    else
        out.top = 0;
    out.right = out.left + width;
    out.bottom = out.top + height;
}

CMuseumHandler::~CMuseumHandler()
{
    // A derived class's destructor has already run by now, so the widgets it deletes go before the
    // design.
    delete m_pDesign;
}

void CMuseumHandler::draw(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    if (tavWidget* root = getRootWidget())
        root->drawAt(surface, x, y);
}

tavGUIFrame* CMuseumHandler::designFrame() const
{
    return firstScreenFrame(m_pDesign);
}

tavRect CMuseumHandler::designRect(const char* name) const
{
    tavRect rect;
    tavGUIFrame* frame = designFrame();
    if (tavWidget* widget = frame ? frame->findChildByName(name) : nullptr)
        widget->getRect(rect);
    return rect;
}

// The children are taken in file order, so a target is matched against the design that an earlier
// gui element loaded; one that comes before any design is passed over.
CMuseumHandlerGUI::CMuseumHandlerGUI(const CXMLNode& element)
{
    for (tUINT32 i = 0; i < element.getChildCount(); ++i)
    {
        const CXMLNode& child = *element.getChild(i);
        if (child.getName() == "gui")
        {
            delete m_pDesign;
            m_pDesign = loadDataDesign(attribute(child, "design"));
            m_pRootWidget = designFrame();
        }
        else if (child.getName() == "target" && m_pRootWidget)
        {
            tavWidget* widget = m_pRootWidget->findChildByName(attribute(child, "userdata"));
            if (!widget)
                continue;
            // A widget named twice keeps its first file.
            m_Targets.insert({widget, attribute(child, "ref")});
            widget->setCallbackHandler(this, 0);
        }
    }
}

const std::string* CMuseumHandlerGUI::findTarget(tavWidget* widget) const
{
    auto found = m_Targets.find(widget);
    return found == m_Targets.end() ? nullptr : &found->second;
}

tINT32 CMuseumHandlerGUI::onActivated(tavWidget* widget)
{
    if (const std::string* file = findTarget(widget))
        m_pGuide->loadHandlerFile(*file);
    return 1;
}

namespace
{
// Every widget of the page reports to the handler.
void takeWholePage(tavWidget* root, tavGUIWidgetCallbackHandler* handler)
{
    if (root)
        root->setCallbackHandler(handler, 1);
}
} // namespace

CMuseumHandlerQuitApp::CMuseumHandlerQuitApp(const CXMLNode& element) : CMuseumHandlerGUI(element)
{
    takeWholePage(m_pRootWidget, this);
}

// The widget with the quit id also ends the game; for any other one the click just goes back a
// screen. The request is only noted here and left to the guide's update, so this handler outlives
// its own callback.
tINT32 CMuseumHandlerQuitApp::onActivated(tavWidget* widget)
{
    if (widget->getId() == kQuitId)
        exitGame();
    m_pGuide->requestBack();
    return 1;
}

CMuseumHandlerLanguageSelect::CMuseumHandlerLanguageSelect(const CXMLNode& element) : CMuseumHandlerGUI(element)
{
    takeWholePage(m_pRootWidget, this);
}

// The chosen table is loaded last, after the English one, and every id but 1 means German.
// Captions are looked up when a handler is created, so the screens on the stack would keep the old
// language; the restart replaces them with a new one.
tINT32 CMuseumHandlerLanguageSelect::onActivated(tavWidget* widget)
{
    tavLoadTextTable("text/en.dat");
    tavLoadTextTable(widget->getId() == kEnglishId ? "text/en.dat" : "text/de.dat");
    m_pGuide->requestRestart("layout/mainmenu.dat");
    return 1;
}

CMuseumHandlerCustom::CMuseumHandlerCustom(const CXMLNode& element) : CMuseumHandlerGUI(element)
{
    takeWholePage(m_pRootWidget, this);
}

CMuseumHandlerInfo::CMuseumHandlerInfo(const CXMLNode& element, GUIDesign* design) : CMuseumHandler(design)
{
    m_ImageRect = designRect("image");
    m_BriefRect = designRect("brief");
    m_MainRect = designRect("main");
    m_SelectorRect = designRect("selector");
    // Only the right and bottom edges are used, as the width and height of a cell, so they give
    // the widget's true size only when it sits at 0, 0.
    m_SelectSizeRect = designRect("selectsize");

    for (tUINT32 i = 0; i < element.getChildCount(); ++i)
    {
        const CXMLNode& child = *element.getChild(i);
        const std::string& name = child.getName();
        if (name == "entry")
        {
            if (CMuseumArtifact* artifact = loadMuseumEntry(child))
                m_Objects.push_back(artifact);
        }
        else if (name == "title" && !m_pTitle)
            m_pTitle = loadMuseumEntry(child);
        else if (name == "target")
            m_Objects.push_back(new CMuseumArtifactLink(child));
    }

    CTAVGUI* gui = CTAVGUI::get();
    m_pRootFrame = gui->createFrame(0, 0, kFrameSize, 0);
    m_pSelectorFrame = gui->createFrame(0, 0, kFrameSize, 0);
    // Cells run on across the objects: with cells 80 wide, an exhibit of two pictures followed by
    // a link with one gives cells at 0, 80 and 160 and a frame 240 wide. The title object is not
    // in m_Objects and so gets no cell.
    tINT32 x = 0;
    for (CMuseumInfoObject* object : m_Objects)
    {
        for (tUINT32 k = 0; k < object->Images.size(); ++k)
        {
            addThumbnailCell(object, k, x);
            x += m_SelectSizeRect.right;
        }
    }
    m_pSelectorFrame->setSize(x, m_SelectSizeRect.bottom);
    m_pSelectorArea = gui->createViewportArea(m_SelectorRect, tavGUIViewportParams(m_pSelectorFrame), 0);
    m_pMainText = gui->createStaticText(0, 0, 0, 0, tavGUITextParams("", tavColorRGBA::White, m_MainRect), 0);
    m_pMainArea = gui->createViewportArea(m_MainRect, tavGUIViewportParams(m_pMainText), 0);
    m_pRootFrame->addChild(m_pSelectorArea);
    m_pRootFrame->addChild(m_pMainArea);
    m_Widgets.insert(m_Widgets.end(), {m_pRootFrame, m_pSelectorFrame, m_pSelectorArea, m_pMainText, m_pMainArea});

    // The title is shown first, else the first object. select() writes to the main text and
    // scrolls its area, so both must exist by now. With no object at all nothing is selected, and
    // draw() allows for that.
    select(m_pTitle ? m_pTitle : (m_Objects.empty() ? nullptr : m_Objects[0]), 0);
}

// Makes the widgets of one picture's cell with its left edge at x. Without a usable texture the
// thumbnail is missing, but the caption and the hot spot are made anyway, so the entry can still
// be chosen.
void CMuseumHandlerInfo::addThumbnailCell(CMuseumInfoObject* object, tUINT32 image, tINT32 x)
{
    CTAVGUI* gui = CTAVGUI::get();
    const tINT32 cellWidth = m_SelectSizeRect.right, cellHeight = m_SelectSizeRect.bottom;
    const tavGraphicsMaterial& material = object->Images[image].Material;
    CTAVTexture* texture = (material.flags & tavGraphicsMaterial::eValidTexture) ? material.pTexture : nullptr;
    const tUINT32 region = static_cast<tUINT32>(material.iRegion);
    const tINT32 w = texture ? static_cast<tINT32>(texture->getRegionPixelWidth(region)) : 0;
    const tINT32 h = texture ? static_cast<tINT32>(texture->getRegionPixelHeight(region)) : 0;
    if (w > 0 && h > 0)
    {
        tavRect fit;
        museumThumbnailFit(w, h, cellWidth, cellHeight, fit);
        tavGUIImageParams params(texture, material.iRegion, 0, tavColorRGBA::White, fit.right - fit.left,
                                 fit.bottom - fit.top);
        tavWidget* thumbnail = gui->createStaticImage(x + fit.left, fit.top, params, 0);
        m_pSelectorFrame->addChild(thumbnail);
        m_Widgets.push_back(thumbnail);
    }
    tavWidget* caption = gui->createStaticText(x + cellWidth / 2, cellHeight / 2, 1, 1,
                                               tavGUITextParams(object->Images[image].Text.c_str(), tavColorRGBA::Black),
                                               0);
    m_pSelectorFrame->addChild(caption);
    tavGUIHotSpot* hotSpot = gui->createHotSpot(x, 0, tavGUISize(cellWidth, cellHeight), nullptr, 0, 0);
    // The id carries the address of this record, from which onActivated() learns the object and
    // picture. m_Refs keeps it for deletion, since the hot spot holds it just as a number.
    MuseumImageRef* ref = new MuseumImageRef{object, image};
    hotSpot->setId(reinterpret_cast<tUINTPTR>(ref));
    hotSpot->setCallbackHandler(this, 0);
    m_pSelectorFrame->addChild(hotSpot);
    m_Refs.push_back(ref);
    m_Widgets.insert(m_Widgets.end(), {caption, hotSpot});
}

CMuseumHandlerInfo::~CMuseumHandlerInfo()
{
    // Widgets go first: the hot spots' ids point at the records, and the records point at the
    // objects.
    for (tavWidget* widget : m_Widgets)
        delete widget;
    for (MuseumImageRef* ref : m_Refs)
        delete ref;
    for (CMuseumInfoObject* object : m_Objects)
        delete object;
    delete m_pTitle;
}

// Choosing another picture of the same object changes the picture alone, so a scrolled text keeps
// its place. A new object brings its text and starts it from the top. A null object leaves the
// current one selected.
void CMuseumHandlerInfo::select(CMuseumInfoObject* object, tUINT32 image)
{
    if (object && object != m_pSelected)
    {
        m_pSelected = object;
        m_pMainText->setTextString(object->Description);
        m_pMainArea->scrollTo(0, 0);
    }
    m_iSelectedImage = image;
}

tINT32 CMuseumHandlerInfo::onActivated(tavWidget* widget)
{
    const MuseumImageRef* ref = reinterpret_cast<const MuseumImageRef*>(widget->getId());
    if (!ref->pObject->Link.empty())
        m_pGuide->loadHandlerFile(ref->pObject->Link);
    else
        select(ref->pObject, ref->uImage);
    return 1;
}

// Paints from back to front: the background and the panel behind the description, then the widgets
// with the thumbnails and text, and last the large picture and the brief.
void CMuseumHandlerInfo::draw(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    CMuseumInfoObject* object = m_pSelected;
    if (object && (object->BackgroundMaterial.flags & tavGraphicsMaterial::eValidTexture))
    {
        surface->setMaterial(&object->BackgroundMaterial);
        surface->drawSprite(x, y, 1);
    }
    if (object)
    {
        tavRect mainRect = m_MainRect;
        // No translation is set yet at this point, so this rectangle is moved by hand; the later
        // ones are left as they are and shifted by setTranslation().
        mainRect.translate(mainRect, tavPoint2i{x, y});
        drawMaterialRect(surface, object->DescriptionMaterial, mainRect);
    }
    CMuseumHandler::draw(surface, x, y);
    if (!object)
        return;
    surface->setTranslation(translation(x, y));
    if (m_iSelectedImage < object->Images.size() && object->Images[m_iSelectedImage].bShowImage)
    {
        const tavGraphicsMaterial& material = object->Images[m_iSelectedImage].Material;
        // A picture whose texture was not found shows nothing rather than
        // whatever texture was selected before.
        if (material.flags & tavGraphicsMaterial::eValidTexture)
        {
            surface->setMaterial(&material);
            surface->setColor(tavColorRGBA::White);
            surface->drawRect(m_ImageRect);
        }
    }
    drawMaterialRect(surface, object->BriefMaterial, m_BriefRect);
    surface->setTextColor(tavColorRGBA::White);
    tavFontTextOptions options;
    options.bWordWrap = 1;
    options.WrapRect = m_BriefRect;
    surface->drawText(object->Brief.c_str(), m_BriefRect.left, m_BriefRect.top, options);
    // During a slide the guide draws a second screen after this one, and a translation left behind
    // could shift it.
    surface->resetTransform();
}

CMuseumHandlerMap::CMuseumHandlerMap(const CXMLNode& element, GUIDesign* design) : CMuseumHandler(design)
{
    const tavRect mapRect = designRect("map");
    CTAVTexture* markerTexture = design ? dynamic_cast<CTAVTexture*>(design->findAssetData("marker")) : nullptr;
    CTAVTextureAnimationData* markerSet =
        design ? dynamic_cast<CTAVTextureAnimationData*>(design->findAssetData("markeranim")) : nullptr;
    CTAVGUI* gui = CTAVGUI::get();
    // The frame has to exist before the loop, since addMarker() puts its widgets into it.
    m_pMapFrame = gui->createFrame(0, 0, kFrameSize, 0);
    m_Widgets.push_back(m_pMapFrame);
    for (tUINT32 i = 0; i < element.getChildCount(); ++i)
    {
        const CXMLNode& child = *element.getChild(i);
        if (child.getName() == "target")
            addMarker(child, markerTexture, markerSet);
        if (child.getName() != "map")
            continue;
        CTAVTexture* texture = CMuseumCaches::get()->getTexture(attribute(child, "image"));
        if (!texture)
            continue;
        // The picture's own size, not that of the surface it was enlarged to.
        m_pMapFrame->setSize(static_cast<tINT32>(texture->getRegionPixelWidth(0)),
                             static_cast<tINT32>(texture->getRegionPixelHeight(0)));
        tavWidget* picture = gui->createStaticImage(0, 0, tavGUIImageParams(texture, 0, 0), 0);
        m_pMapFrame->addChild(picture);
        m_Widgets.push_back(picture);
    }
    m_pMapArea = gui->createViewportArea(mapRect, tavGUIViewportParams(m_pMapFrame), 0);
    m_pRootFrame = gui->createFrame(0, 0, kFrameSize, 0);
    m_pRootFrame->addChild(m_pMapArea);
    m_Widgets.insert(m_Widgets.end(), {m_pMapArea, m_pRootFrame});
}

// Makes the pulsing image, the hot spot over it and the record behind the hot spot, all from one
// target element. Position and size are in the map frame's coordinates, so a marker scrolls with
// the map.
void CMuseumHandlerMap::addMarker(const CXMLNode& target, CTAVTexture* texture, CTAVTextureAnimationData* set)
{
    CTAVGUI* gui = CTAVGUI::get();
    const tINT32 x = intAttribute(target, "x"), y = intAttribute(target, "y");
    const tINT32 w = intAttribute(target, "w"), h = intAttribute(target, "h");
    tavGUIDynamicImageParams params;
    params.texture = texture;
    params.set = set;
    params.animation = set ? set->findAnimation(tavCRC32("pulse")) : nullptr;
    params.width = w;
    params.height = h;
    tavGUIDynamicImage* image = gui->createDynamicImage(x, y, params, 0);
    m_pMapFrame->addChild(image);
    image->playAnimation("pulse", tavRandomRange(0, 5));
    m_MarkerImages.push_back(image);
    m_Widgets.push_back(image);

    // The hot spot belongs to the scenario; the marker record is the id.
    tavGUIHotSpot* hotSpot = gui->createHotSpot(x, y, tavGUISize(w, h), nullptr, 0, 1);
    m_pMapFrame->addChild(hotSpot);
    MuseumMarker* marker = new MuseumMarker;
    marker->pHotSpot = hotSpot;
    marker->Ref = attribute(target, "ref");
    hotSpot->setId(reinterpret_cast<tUINTPTR>(marker));
    hotSpot->setCallbackHandler(this, 0);
    marker->Material.pTexture = CMuseumCaches::get()->getTexture(attribute(target, "image"));
    // The flag, not the pointer, is what drawMaterialRect() tests, so it has to follow the outcome
    // of the load.
    if (marker->Material.pTexture)
        marker->Material.flags |= tavGraphicsMaterial::eValidTexture;
    marker->Material.iRegion = intAttribute(target, "region");
    marker->Material.flags |= tavGraphicsMaterial::eValidRegion;
    marker->Brief = attribute(target, "brief");
    m_Markers.push_back(marker);
}

CMuseumHandlerMap::~CMuseumHandlerMap()
{
    // The hot spots stay with the scenario, but nothing may reach this
    // handler or its markers through them any more.
    for (MuseumMarker* marker : m_Markers)
    {
        marker->pHotSpot->setCallbackHandler(nullptr, 0);
        marker->pHotSpot->setId(0);
        delete marker;
    }
    for (tavWidget* widget : m_Widgets)
        delete widget;
}

tINT32 CMuseumHandlerMap::onActivated(tavWidget* widget)
{
    m_pGuide->loadHandlerFile(reinterpret_cast<const MuseumMarker*>(widget->getId())->Ref);
    return 1;
}

// The guide updates just the top handler and none during a slide, so the markers' animation stands
// still then.
void CMuseumHandlerMap::update(tFLOAT32 seconds)
{
    m_pMapFrame->update(seconds);
}

CMuseumHandlerInfoMap::CMuseumHandlerInfoMap(const CXMLNode& element, GUIDesign* design)
    : CMuseumHandlerMap(element, design)
{
    m_ImageRect = designRect("image");
    m_BriefRect = designRect("brief");
    tavGUIFrame* frame = designFrame();
    m_pGoButton = frame ? frame->findChildByName("go") : nullptr;
    if (!m_pGoButton)
        return;
    m_pGoButton->hide();
    // Markers use their record's address as id, which is never 0, so this id cannot be mistaken
    // for one of them.
    m_pGoButton->setId(kGoId);
    m_pGoButton->setCallbackHandler(this, 0);
    m_pRootFrame->addChild(m_pGoButton);
}

// Opening takes two clicks here: a marker is first selected, which shows its picture and brief
// along with the button, and the button then opens the marker's file. The plain map opens it on
// the first click.
tINT32 CMuseumHandlerInfoMap::onActivated(tavWidget* widget)
{
    if (widget->getId() == kGoId)
    {
        if (m_pSelectedMarker)
            m_pGuide->loadHandlerFile(m_pSelectedMarker->Ref);
        return 1;
    }
    m_pSelectedMarker = reinterpret_cast<MuseumMarker*>(widget->getId());
    if (m_pGoButton)
        m_pGoButton->setVisible(1);
    return 1;
}

void CMuseumHandlerInfoMap::draw(CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    CMuseumHandlerMap::draw(surface, x, y);
    if (!m_pSelectedMarker)
        return;
    surface->setTranslation(translation(x, y));
    drawMaterialRect(surface, m_pSelectedMarker->Material, m_ImageRect);
    surface->drawText(m_pSelectedMarker->Brief.c_str(), m_BriefRect.left, m_BriefRect.top, tavFontTextOptions());
    surface->resetTransform();
}

// The caller owns the result, or gets null when the path is refused, the file cannot be read or
// its type is unknown. The document is local and goes at the end of this call, so a handler must
// copy what it needs from the element while it is constructed.
CMuseumHandler* createMuseumHandler(CMuseumGuide* guide, const std::string& file)
{
    if (!museumPathIsSafe(file))
        return nullptr;
    CXMLDocument document;
    CXMLReader reader(&document);
    const CXMLNode* element = reader.read(file.c_str()) ? document.getRoot()->getChild(0) : nullptr;
    if (!element)
    {
        TAV_LOG(eLogWarn, "The museum handler file '%s' could not be read", file.c_str());
        return nullptr;
    }
    const std::string type = attribute(*element, "type");
    CMuseumHandler* handler = nullptr;
    // The first three types bring a design named after the type; the others find theirs through a
    // gui child element instead.
    if (type == "info")
        handler = withDesign<CMuseumHandlerInfo>(*element, type);
    else if (type == "infomap")
        handler = withDesign<CMuseumHandlerInfoMap>(*element, type);
    else if (type == "map")
        handler = withDesign<CMuseumHandlerMap>(*element, type);
    else if (type == "gui")
        handler = new CMuseumHandlerGUI(*element);
    else if (type == "quit")
        handler = new CMuseumHandlerQuitApp(*element);
    else if (type == "language")
        handler = new CMuseumHandlerLanguageSelect(*element);
    else if (type == "custom")
        handler = new CMuseumHandlerCustom(*element);
    if (!handler)
    {
        TAV_LOG(eLogWarn, "The museum handler file '%s' has the unknown type '%s'", file.c_str(), type.c_str());
        return nullptr;
    }
    // Both are set after construction, so a handler's constructor cannot use its guide. The
    // caption is looked up here once and does not follow a later change of the text table.
    handler->setCaption(tavGetText(attribute(*element, "caption").c_str(), 0));
    handler->setGuide(guide);
    return handler;
}
