// The game's menus and alert dialogs, shown over whatever GUI the game
// shows: one full-screen frame with eight item buttons and a back button is
// made the GUI's root while a menu or an alert is up. A menu object decides
// what a menu shows and how its items fly in and out; the handler runs its
// states (flying in, shown, flying out), keeps a back stack, and turns
// button activations into the menu's or the alert's callbacks.
#pragma once

#include "core/gamecode/gameobject.h"
#include "core/tavlib/mathutils.h"
#include "gui/tavwidget.h"

#include <deque>
#include <string>

class CGameMenuHandler;
class tavGUIButton;
class tavGUIFrame;
class tavGUIImageButton;

// A menu. Every operation answers a truth value; the defaults do nothing
// and answer 1. Item ids are the item indices 0 to 7.
class tavGameMenuCallbackHandler
{
public:
    virtual ~tavGameMenuCallbackHandler() {}
    // Builds the dialog, normally through the handler's showMenu.
    virtual tINT32 show(CGameMenuHandler* handler) { return 1; }
    virtual tINT32 getTitlePosition(CGameMenuHandler* handler, tavPoint2i& out, const char* title) { return 1; }
    // Where the back button goes.
    virtual tINT32 getAreaPosition(CGameMenuHandler* handler, tavPoint2i& out) { return 1; }
    virtual tINT32 getItemPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tavWidget* item)
    {
        return 1;
    }
    // The decoration, and the handler's frame through the GUI's drawing.
    virtual tINT32 draw(CGameMenuHandler* handler) { return 1; }
    virtual tINT32 update(CGameMenuHandler* handler, tFLOAT32 frameTime) { return 1; }
    virtual tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) { return 1; }
};

// A menu with the steps of its appearance. The defaults show the menu at
// once: the fly-in and the fly-out are over as soon as they start.
class CTAVMenu : public tavGameMenuCallbackHandler
{
public:
    // When the menu becomes current; runs the menu's show first.
    virtual tINT32 layoutItems(CGameMenuHandler* handler) { return show(handler); }
    // One step; true once the items have arrived.
    virtual tINT32 flyIn(CGameMenuHandler* handler, tFLOAT32 frameTime) { return 1; }
    virtual tINT32 onShown(CGameMenuHandler* handler) { return 1; }
    virtual tINT32 updateShown(CGameMenuHandler* handler, tFLOAT32 frameTime) { return 1; }
    // When a fly-out starts.
    virtual tINT32 disableItems(CGameMenuHandler* handler) { return 1; }
    // One step; true once the items have gone.
    virtual tINT32 flyOut(CGameMenuHandler* handler, tFLOAT32 frameTime) { return 1; }
    // The menu stops being current.
    virtual tINT32 onClosed(CGameMenuHandler* handler) { return 1; }
};

// An alert. Every operation answers a truth value; the defaults do nothing
// and answer 1. Button ids are the answer buttons' indices.
class tavGameAlertCallbackHandler
{
public:
    virtual ~tavGameAlertCallbackHandler() {}
    // Builds the dialog, normally through the handler's showAlert.
    virtual tINT32 show(CGameMenuHandler* handler) { return 1; }
    virtual tINT32 getTitlePosition(CGameMenuHandler* handler, tavPoint2i& out, const char* title) { return 1; }
    virtual tINT32 getTextPosition(CGameMenuHandler* handler, tavPoint2i& out, const char* text) { return 1; }
    virtual tINT32 getButtonPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tUINT32 count,
                                     tavWidget* button)
    {
        return 1;
    }
    virtual tINT32 draw(CGameMenuHandler* handler) { return 1; }
    virtual tINT32 update(CGameMenuHandler* handler, tFLOAT32 frameTime) { return 1; }
    virtual tINT32 onButton(CGameMenuHandler* handler, tUINTPTR id) { return 1; }
};

// An alert with a title, a text and a follow-up menu, all for subclasses
// to show and open; the base does nothing with them.
class CTAVAlert : public tavGameAlertCallbackHandler
{
public:
    explicit CTAVAlert(CTAVMenu* followUp) : m_pFollowUp(followUp) {}
    CTAVAlert(const char* title, const char* text, CTAVMenu* followUp)
        : m_pFollowUp(followUp), m_Title(title ? title : ""), m_Text(text ? text : "")
    {
    }

    CTAVMenu* getFollowUpMenu() const { return m_pFollowUp; }
    const std::string& getTitle() const { return m_Title; }
    const std::string& getText() const { return m_Text; }

private:
    CTAVMenu* m_pFollowUp;
    std::string m_Title;
    std::string m_Text;
};

// The answer buttons of an alert; any other type shows none.
enum tavAlertType
{
    eAlertYesNo = 0,
    eAlertOK = 1,
    eAlertYes = 2,
    eAlertCancel = 3,
    eAlertOKCancel = 4
};

struct CGameMenuHandlerSettings
{
};

class CGameMenuHandler : public CGameObject, public tavGUIWidgetCallbackHandler
{
public:
    static const tUINT32 kItemCount = 8;
    // The back button's id.
    static const tUINTPTR kBackId = static_cast<tUINTPTR>(-1);

    enum tavMenuState
    {
        eNoMenu = 0,
        eFlyingIn = 1,
        eShown = 2,
        eFlyingOut = 3
    };

    explicit CGameMenuHandler(const CGameMenuHandlerSettings& settings = CGameMenuHandlerSettings());
    // Puts back the GUI root the display replaced when it is still up.
    ~CGameMenuHandler() override;

    CGameMenuHandler(const CGameMenuHandler&) = delete;
    CGameMenuHandler& operator=(const CGameMenuHandler&) = delete;

    // The alert while one is attached, else the menu; nothing without a menu.
    void update(tFLOAT32 frameTime) override;
    // Nothing without a menu or an alert.
    void draw() override;

    // From the shown state (or with no menu); requests during a fly-in or a
    // fly-out are dropped. A null menu closes the display.
    virtual void openMenu(CTAVMenu* menu, tINT32 atOnce, tINT32 remember);
    virtual void setAlert(tavGameAlertCallbackHandler* alert);
    virtual void updateMenu(tFLOAT32 frameTime);
    virtual void updateAlert(tFLOAT32 frameTime);
    // Null for an index of 8 or more.
    virtual tavGUIButton* getItemButton(tUINT32 index);
    virtual CTAVMenu* getMenu() { return m_pMenu; }
    virtual void pushMenu(CTAVMenu* menu) { m_BackStack.push_back(menu); }
    // Null when the stack is empty.
    virtual CTAVMenu* popMenu();
    virtual void clearMenus() { m_BackStack.clear(); }

    bool hasMenu() const { return m_pMenu != nullptr; }
    bool hasAlert() const { return m_pAlert != nullptr; }
    tavGameAlertCallbackHandler* getAlert() const { return m_pAlert; }
    void showPreviousMenu() { openMenu(popMenu(), 0, 0); }

    // Called by a menu's show: the texts end at the first null entry, at
    // most eight are read.
    void showMenu(const char* title, const char* const* items, tINT32 showBack);
    // Called by an alert's show.
    void showAlert(const char* title, const char* text, tINT32 type);

    tINT32 onActivated(tavWidget* widget) override;

    const std::string& getTitle() const { return m_Title; }
    const std::string& getText() const { return m_Text; }
    tINT32 getState() const { return m_iState; }
    tINT32 isMenuMode() const { return m_bMenuMode; }
    tINT32 getAlertType() const { return m_iAlertType; }
    size_t getBackStackSize() const { return m_BackStack.size(); }
    tavGUIFrame* getFrame() const { return m_pFrame; }
    tavGUIImageButton* getBackButton() const { return m_pBackButton; }

private:
    void setMenu(CTAVMenu* menu);
    void closeMenu();
    void removeAlert();
    // The button's own position unless the callback gives another.
    void placeAnswerButton(tUINT32 index, tUINT32 count, const char* label);

    std::string m_Title;
    std::string m_Text;
    tINT32 m_iState = eNoMenu;
    CTAVMenu* m_pMenu = nullptr;
    CTAVMenu* m_pPendingMenu = nullptr;
    tavGameAlertCallbackHandler* m_pAlert = nullptr;
    std::deque<CTAVMenu*> m_BackStack;
    tINT32 m_bMenuMode = 1;
    tINT32 m_bShowBack = 0;
    tINT32 m_iAlertType = eAlertYesNo;
    tavWidget* m_pRootUnderMenu = nullptr;
    tavWidget* m_pRootUnderAlert = nullptr;
    tavGUIFrame* m_pFrame;
    tavGUIImageButton* m_pBackButton;
    tavGUIButton* m_pItems[kItemCount];
};
