// World 8: a touch-screen museum guide driven by data files. Its content is
// a stack of handlers, one per handler file: the top one's screen fills the
// control area, a row of navigator buttons shows the way down the stack,
// and moving to another screen slides the content sideways. It starts with
// "layout/london.dat".
#pragma once

#include "core/gamecode/gameobject.h"
#include "gui/tavwidget.h"

#include <string>
#include <vector>

class CMuseumHandler;
class GUIDesign;
class tavGUIFrame;
class tavGUIViewportArea;

class CMuseumGuide : public CGameObject, public tavGUIWidgetCallbackHandler
{
public:
    enum
    {
        eRequestNone = 0,
        eRequestRestart = 1,
        eRequestBack = 2
    };

    explicit CMuseumGuide(tINT32 world);
    ~CMuseumGuide() override;
    CMuseumGuide(const CMuseumGuide&) = delete;
    CMuseumGuide& operator=(const CMuseumGuide&) = delete;

    // Loads the caption texts and shows the first screen.
    void init() override;
    void update(tFLOAT32 seconds) override;
    // The main frame, then the handlers' content in the control area (both
    // screens while sliding), then the navigator row and the pointer.
    void draw() override;
    // The navigator buttons report here; their ids are the handlers.
    tINT32 onActivated(tavWidget* widget) override;

    // Opens the file's handler; nothing while a slide runs.
    void loadHandlerFile(const std::string& file);
    void goToHandler(CMuseumHandler* handler);
    void requestRestart(const std::string& file);
    void requestBack() { m_iRequest = eRequestBack; }
    void clearHandlers();

    const std::vector<CMuseumHandler*>& getHandlers() const { return m_Handlers; }
    CMuseumHandler* getTopHandler() const { return m_Handlers.empty() ? nullptr : m_Handlers.back(); }
    CMuseumHandler* getPendingHandler() const { return m_pPendingHandler; }
    tINT32 isSliding() const { return m_bTransition; }
    tINT32 isSlidingBack() const { return m_bBackward; }
    tINT32 getRequest() const { return m_iRequest; }
    // How far the content is moved sideways now.
    tINT32 getSlideOffset() const;
    const tavRect& getControlRect() const { return m_ControlRect; }
    const tavRect& getNavigatorRect() const { return m_NavigatorRect; }
    tavGUIFrame* getRootFrame() const { return m_pRootFrame; }
    tavGUIFrame* getNavigatorFrame() const { return m_pNavigatorFrame; }
    tavGUIViewportArea* getNavigatorArea() const { return m_pNavigatorArea; }

private:
    void activate(CMuseumHandler* handler);
    void rebuildNavigator();
    void deleteNavigator();
    void runRequest();
    // Focus and capture may rest on widgets about to be deleted.
    static void releaseWidgets();

    GUIDesign* m_pDesign = nullptr;
    tavGUIFrame* m_pMainFrame = nullptr;
    tavGUIFrame* m_pRootFrame = nullptr;
    tavRect m_ControlRect;
    tINT32 m_iRequest = eRequestNone;
    std::string m_RequestFile;
    tavRect m_NavigatorRect;
    std::vector<CMuseumHandler*> m_Handlers;
    tavGUIViewportArea* m_pNavigatorArea = nullptr;
    tavGUIFrame* m_pNavigatorFrame = nullptr;
    std::vector<tavWidget*> m_NavigatorButtons;
    CMuseumHandler* m_pPendingHandler = nullptr;
    tFLOAT32 m_fTransition = 0.0f;
    tINT32 m_bTransition = 0;
    tINT32 m_bBackward = 0;
};
