/*
 * Drives a stack of screens that it owns and slides from one to the next. Callbacks from widgets
 * do not tear anything down at once: they start a slide or leave a request, and update() later
 * ends the slide through activate() or carries the request out through runRequest(). That delay
 * matters, because both can delete the very handler or button whose callback is still running.
 * activate() settles the stack after a move and rebuilds the navigator row from it, one button for
 * each handler.
 */
#include "worlds/other/museumguide.h"

#include "core/helpers/tavlog.h"
#include "core/text/tavtext.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "gui/gui.h"
#include "gui/viewport.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/other/museumhandlers.h"

#include <algorithm>

namespace
{
const tavGUISize kFrameSize(640, 480);
// Slide progress per second: at 2.5 the progress runs from 0 to 1 in 0.4 seconds.
const tFLOAT32 kSlideSpeed = 2.5f;
const tINT32 kNavigatorButtonWidth = 96;
const tINT32 kNavigatorGap = 8;

tINT32 width(const tavRect& rect)
{
    return rect.right - rect.left;
}
} // namespace

CMuseumGuide::CMuseumGuide(tINT32 world)
{
    CTAVGUI* gui = CTAVGUI::get();
    gui->setFontByName("mainfont");
    m_pDesign = loadGUIDesign("gui/main");
    if (!m_pDesign)
        TAV_LOG(eLogWarn, "World %d has no design 'gui/main'", world);
    m_pRootFrame = gui->createFrame(0, 0, kFrameSize, 0);
    GUIDesignScreen* screen = m_pDesign ? m_pDesign->getScreen(0) : nullptr;
    m_pMainFrame = screen ? screen->getFrame() : nullptr;
    gui->setRoot(m_pRootFrame);
    if (tavWidget* control = m_pMainFrame ? m_pMainFrame->findChildByName("control") : nullptr)
        control->getRect(m_ControlRect);
    if (tavWidget* navigator = m_pMainFrame ? m_pMainFrame->findChildByName("navigator") : nullptr)
        navigator->getRect(m_NavigatorRect);
}

CMuseumGuide::~CMuseumGuide()
{
    CTAVGUI* gui = CTAVGUI::existing();
    if (gui && gui->getRoot() == m_pRootFrame)
        gui->setRoot(nullptr);
    clearHandlers();
    // A handler made for a slide that never ended is on no stack.
    delete m_pPendingHandler;
    deleteNavigator();
    delete m_pRootFrame;
    delete m_pDesign;
    CMuseumCaches::destroy();
}

void CMuseumGuide::init()
{
    // The text table has to be loaded first, since a handler's caption is looked up once, while
    // the handler is created.
    tavLoadTextTable("text/mainlang.dat");
    loadHandlerFile("layout/london.dat");
}

void CMuseumGuide::releaseWidgets()
{
    if (CTAVGUI* gui = CTAVGUI::existing())
    {
        gui->dropFocus();
        gui->dropCapture();
    }
}

void CMuseumGuide::loadHandlerFile(const std::string& file)
{
    // A handler made now would be dropped by goToHandler.
    if (m_bTransition)
        return;
    goToHandler(createMuseumHandler(this, file));
}

// Takes either a new handler or one already on the stack; being found there is what makes the
// slide run backward. The first handler has nothing to slide away from and is shown at once.
void CMuseumGuide::goToHandler(CMuseumHandler* handler)
{
    if (!handler || m_bTransition)
        return;
    if (m_Handlers.empty())
    {
        activate(handler);
        return;
    }
    m_pPendingHandler = handler;
    m_fTransition = 0.0f;
    m_bTransition = 1;
    m_bBackward = std::find(m_Handlers.begin(), m_Handlers.end(), handler) != m_Handlers.end();
    // Nothing enables this frame again; activate() replaces it with a new one when the slide ends.
    if (m_bBackward && m_pNavigatorFrame)
        m_pNavigatorFrame->setEnabled(0);
}

// Going back cuts the stack above the handler: with A, B and C stacked, activating A deletes B and
// C and leaves A on top. A handler not yet on the stack is pushed instead.
void CMuseumGuide::activate(CMuseumHandler* handler)
{
    auto found = std::find(m_Handlers.begin(), m_Handlers.end(), handler);
    if (found == m_Handlers.end())
        m_Handlers.push_back(handler);
    else if (found + 1 != m_Handlers.end())
    {
        releaseWidgets();
        for (auto above = found + 1; above != m_Handlers.end(); ++above)
            delete *above;
        m_Handlers.erase(found + 1, m_Handlers.end());
    }
    // The row is built from the stack, so the stack must have its final form here.
    rebuildNavigator();
    m_pRootFrame->removeAllChildren();
    if (m_pMainFrame)
        m_pRootFrame->addChild(m_pMainFrame);
    if (tavWidget* root = handler->getRootWidget())
        m_pRootFrame->addChild(root);
    m_pRootFrame->addChild(m_pNavigatorArea);
}

void CMuseumGuide::deleteNavigator()
{
    releaseWidgets();
    for (tavWidget* button : m_NavigatorButtons)
        delete button;
    m_NavigatorButtons.clear();
    delete m_pNavigatorArea;
    delete m_pNavigatorFrame;
    m_pNavigatorArea = nullptr;
    m_pNavigatorFrame = nullptr;
}

void CMuseumGuide::rebuildNavigator()
{
    deleteNavigator();
    CTAVGUI* gui = CTAVGUI::get();
    m_pNavigatorFrame = gui->createFrame(0, 0, kFrameSize, 0);
    // The buttons sit in the frame's own coordinates, which the area shows
    // from the navigator rectangle's corner.
    tINT32 x = 0, height = 0;
    for (CMuseumHandler* handler : m_Handlers)
    {
        const std::string caption = handler->getCaption();
        tavGUIButtonParams params(caption.c_str(), kNavigatorButtonWidth, tavColorRGBA::Black, 0);
        tavGUIButton* button = gui->createButton(x, 0, params, nullptr, reinterpret_cast<tUINTPTR>(handler), 0);
        button->setCallbackHandler(this, 0);
        m_pNavigatorFrame->addChild(button);
        m_NavigatorButtons.push_back(button);
        // Each step leaves a gap after the button too, so three buttons 96 wide give a row of 3 *
        // (96 + 8) = 312; in a navigator rectangle 200 wide the area then scrolls to 112.
        x += button->getWidth() + kNavigatorGap;
        height = std::max(height, button->getHeight());
    }
    m_pNavigatorFrame->setSize(x, height);
    tavGUIViewportParams params(m_pNavigatorFrame);
    params.bVertical = 0;
    m_pNavigatorArea = gui->createViewportArea(m_NavigatorRect, params, 0);
    // The newest button shows at the right end.
    m_pNavigatorArea->scrollTo(std::max(0, x - width(m_NavigatorRect)), 0);
}

void CMuseumGuide::requestRestart(const std::string& file)
{
    m_iRequest = eRequestRestart;
    m_RequestFile = file;
}

void CMuseumGuide::clearHandlers()
{
    releaseWidgets();
    if (m_pRootFrame)
        m_pRootFrame->removeAllChildren();
    for (CMuseumHandler* handler : m_Handlers)
        delete handler;
    m_Handlers.clear();
}

void CMuseumGuide::runRequest()
{
    const tINT32 request = m_iRequest;
    // Cleared before the work, so a request is tried once even when its file cannot be read.
    m_iRequest = eRequestNone;
    if (request == eRequestBack)
    {
        // With a single screen there is nothing below to return to, and the request lapses.
        if (m_Handlers.size() >= 2)
            goToHandler(m_Handlers[m_Handlers.size() - 2]);
        return;
    }
    // The new file is read before the old screens go, so a file that cannot
    // be read leaves them standing.
    CMuseumHandler* handler = createMuseumHandler(this, m_RequestFile);
    if (!handler)
    {
        TAV_LOG(eLogWarn, "The museum guide keeps its screens: '%s' gave none", m_RequestFile.c_str());
        return;
    }
    // The emptied stack makes goToHandler() show the new screen at once, without a slide.
    clearHandlers();
    goToHandler(handler);
}

// A slide takes the whole step: requests wait until it is over, and the top handler gets no update
// while it runs.
void CMuseumGuide::update(tFLOAT32 seconds)
{
    if (m_bTransition)
    {
        m_fTransition += seconds * kSlideSpeed;
        if (m_fTransition < 1.0f)
            return;
        m_bTransition = 0;
        CMuseumHandler* handler = m_pPendingHandler;
        m_pPendingHandler = nullptr;
        activate(handler);
        return;
    }
    if (m_iRequest != eRequestNone)
        runRequest();
    else if (CMuseumHandler* top = getTopHandler())
        top->update(seconds);
}

tINT32 CMuseumGuide::onActivated(tavWidget* widget)
{
    if (m_bTransition)
        return 0;
    // The id was set from a handler on the stack in rebuildNavigator(), which runs again whenever
    // activate() changes the stack.
    CMuseumHandler* handler = reinterpret_cast<CMuseumHandler*>(widget->getId());
    if (handler == getTopHandler())
        handler->refresh();
    else
        goToHandler(handler);
    return 1;
}

// With a control area 400 wide and progress 0.25, a forward slide gives -100 and draw() puts the
// incoming screen at 300; a backward one gives 100 and puts it at -300.
tINT32 CMuseumGuide::getSlideOffset() const
{
    if (!m_bTransition)
        return 0;
    const tFLOAT32 direction = m_bBackward ? -1.0f : 1.0f;
    return -static_cast<tINT32>(width(m_ControlRect) * m_fTransition * direction);
}

void CMuseumGuide::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    CTAVGUI* gui = CTAVGUI::get();
    surface->resetClipRect();
    surface->setFontByName("mainfont");
    if (m_pMainFrame)
        m_pMainFrame->drawAt(surface, 0, 0);
    // The handlers' screens are laid out in screen coordinates; only the
    // slide moves them, within the control area.
    surface->setClipRect(m_ControlRect);
    const tINT32 offset = getSlideOffset();
    if (CMuseumHandler* top = getTopHandler())
        top->draw(surface, offset, 0);
    if (m_bTransition && m_pPendingHandler)
    {
        const tINT32 side = m_bBackward ? -width(m_ControlRect) : width(m_ControlRect);
        m_pPendingHandler->draw(surface, offset + side, 0);
    }
    surface->resetClipRect();
    if (m_pNavigatorArea)
        m_pNavigatorArea->drawAt(surface, 0, 0);
    gui->drawPointer(0);
}
