/*
 * Moves one current menu through the states flying in, shown and flying out, and lets an alert
 * take over the same frame and buttons. openMenu starts a change, updateMenu carries it on frame
 * by frame, and setMenu either lays out the pending menu or, when there is none, closes the
 * display. Menus and alerts are held as plain pointers and not deleted here, so their owners must
 * keep them alive while they are current, pending or on the back stack. Showing the frame replaces
 * the GUI root, and the replaced root is kept so that it can be put back on closing.
 */
#include "gui/gamemenuhandler.h"

#include "core/text/tavtext.h"
#include "gui/gui.h"
#include "gui/guiparams.h"
#include "gui/skin.h"
#include "gui/widgets.h"

namespace
{
const tINT32 kFrameWidth = 640;
const tINT32 kFrameHeight = 480;
const tINT32 kBackButtonX = 32;
const tINT32 kBackButtonY = 320;
const tINT32 kBackButtonImage = 0;

// The labels of the answer buttons by alert type.
struct tavAlertButtons
{
    tUINT32 count;
    const char* labels[2];
};

// Indexed directly by tavAlertType, so the rows must stay in the enum's order. A button's id is
// its place in the row: "Cancel" answers 0 for eAlertCancel but 1 for eAlertOKCancel.
const tavAlertButtons kAlertButtons[] = {
    {2, {"Yes", "No"}}, {1, {"OK", nullptr}}, {1, {"Yes", nullptr}}, {1, {"Cancel", nullptr}}, {2, {"OK", "Cancel"}},
};
} // namespace

CGameMenuHandler::CGameMenuHandler(const CGameMenuHandlerSettings& settings)
{
    CTAVGUI* gui = CTAVGUI::get();
    m_pFrame = gui->createFrame(0, 0, tavGUISize(kFrameWidth, kFrameHeight), 0);
    tUINT32 width = static_cast<tUINT32>(gui->getSkin()->getDefaultButtonWidth());
    for (tUINT32 i = 0; i < kItemCount; i++)
    {
        // The id is the item's index, which onActivated hands on unchanged. With no callback
        // object given, activations arrive through the handler set below.
        m_pItems[i] = gui->createButton(0, 0, tavGUIButtonParams("", width, tavColorRGBA::Black, 0), nullptr, i, 0);
        m_pFrame->addChild(m_pItems[i]);
        m_pItems[i]->setCallbackHandler(this, 0);
    }
    m_pBackButton = gui->createImageButton(kBackButtonX, kBackButtonY, tavGUIImageButtonParams(kBackButtonImage),
                                           nullptr, kBackId, 0);
    m_pFrame->addChild(m_pBackButton);
    m_pBackButton->setCallbackHandler(this, 0);
}

// With both a menu and an alert up, the root under the menu is the one to restore, because the
// alert then replaced this handler's own frame. The widgets were created unregistered, so they are
// deleted here.
CGameMenuHandler::~CGameMenuHandler()
{
    // The GUI must not keep pointing at the frame's widgets.
    if ((m_pMenu || m_pAlert) && CTAVGUI::get()->getRoot() == m_pFrame)
        CTAVGUI::get()->setRoot(m_pMenu ? m_pRootUnderMenu : m_pRootUnderAlert);
    delete m_pBackButton;
    for (tavGUIButton* item : m_pItems)
        delete item;
    delete m_pFrame;
}

void CGameMenuHandler::update(tFLOAT32 frameTime)
{
    if (!m_pMenu)
        return;
    // An attached alert halts the menu's steps: a fly-in stands still until the alert is gone and
    // then goes on.
    if (m_pAlert)
        updateAlert(frameTime);
    else
        updateMenu(frameTime);
}

void CGameMenuHandler::draw()
{
    if (!m_pMenu && !m_pAlert)
        return;
    CTAVGUI* gui = CTAVGUI::get();
    gui->drawWidgetTree(m_pRootUnderMenu);
    if (m_pAlert)
    {
        // For an alert over a menu this root is the handler's own frame; for an alert alone the
        // root under the menu is null and this is the game's GUI.
        if (m_pRootUnderAlert != m_pRootUnderMenu)
            gui->drawWidgetTree(m_pRootUnderAlert);
        m_pAlert->draw(this);
    }
    else
        m_pMenu->draw(this);
}

void CGameMenuHandler::openMenu(CTAVMenu* menu, tINT32 atOnce, tINT32 remember)
{
    if (m_pAlert)
    {
        // Resetting the state leads a new menu straight to the last branch below, whatever step
        // the old one was in. It replaces the old menu without a fly-out and without remembering
        // it.
        m_iState = eNoMenu;
        if (m_pMenu)
            m_pMenu->onClosed(this);
    }
    if (!menu && m_iState == eNoMenu)
        return;
    if (!m_pMenu)
    {
        // Under an alert the frame is already up: the root it replaced is
        // the one to give back.
        m_pRootUnderMenu = m_pAlert ? m_pRootUnderAlert : CTAVGUI::get()->setRoot(m_pFrame);
    }
    if (m_iState == eShown)
    {
        m_pBackButton->hide();
        m_iState = eFlyingOut;
        // The old menu stays current until its fly-out ends. A null pending menu makes setMenu
        // close the display, which is how the back button leaves the first menu.
        m_pPendingMenu = menu;
        if (remember)
            pushMenu(m_pMenu);
        if (atOnce)
        {
            m_pMenu->onClosed(this);
            setMenu(m_pPendingMenu);
        }
        else
            m_pMenu->disableItems(this);
    }
    else if (m_iState == eNoMenu)
    {
        m_pMenu = menu;
        m_iState = eFlyingIn;
        m_pBackButton->hide();
        menu->layoutItems(this);
    }
}

void CGameMenuHandler::setAlert(tavGameAlertCallbackHandler* alert)
{
    bool frameUp = m_pAlert != nullptr;
    m_pAlert = alert;
    if (!alert)
        return;
    // The alert must already be attached here, since showAlert asks m_pAlert for the button
    // positions.
    alert->show(this);
    // A second alert keeps the root the first one replaced.
    tavWidget* replaced = CTAVGUI::get()->setRoot(m_pFrame);
    if (!frameUp)
        m_pRootUnderAlert = replaced;
}

void CGameMenuHandler::updateMenu(tFLOAT32 frameTime)
{
    if (!m_pMenu)
        return;
    m_pMenu->update(this, frameTime);
    switch (m_iState)
    {
    case eFlyingIn:
        if (m_pMenu->flyIn(this, frameTime))
        {
            // The state is still eFlyingIn during this call, so with no alert attached an openMenu
            // made from onShown is dropped.
            m_pMenu->onShown(this);
            if (m_bShowBack)
                m_pBackButton->setVisible(1);
            m_iState = eShown;
        }
        break;
    case eShown:
        m_pMenu->updateShown(this, frameTime);
        break;
    case eFlyingOut:
        if (m_pMenu->flyOut(this, frameTime))
        {
            m_pMenu->onClosed(this);
            setMenu(m_pPendingMenu);
        }
        break;
    default:
        break;
    }
}

void CGameMenuHandler::updateAlert(tFLOAT32 frameTime)
{
    if (m_pAlert)
        m_pAlert->update(this, frameTime);
}

tavGUIButton* CGameMenuHandler::getItemButton(tUINT32 index)
{
    return index < kItemCount ? m_pItems[index] : nullptr;
}

CTAVMenu* CGameMenuHandler::popMenu()
{
    if (m_BackStack.empty())
        return nullptr;
    CTAVMenu* menu = m_BackStack.back();
    m_BackStack.pop_back();
    return menu;
}

void CGameMenuHandler::setMenu(CTAVMenu* menu)
{
    if (!menu)
    {
        closeMenu();
        return;
    }
    m_pMenu = menu;
    m_iState = eFlyingIn;
    menu->layoutItems(this);
}

void CGameMenuHandler::closeMenu()
{
    // Closing also forgets the history, so the next display starts with an empty back stack.
    clearMenus();
    m_iState = eNoMenu;
    m_pMenu = nullptr;
    m_pAlert = nullptr;
    CTAVGUI::get()->setRoot(m_pRootUnderMenu);
    m_pRootUnderMenu = nullptr;
}

void CGameMenuHandler::removeAlert()
{
    if (!m_pAlert)
        return;
    m_pAlert = nullptr;
    CTAVGUI::get()->setRoot(m_pRootUnderAlert);
    m_pRootUnderAlert = nullptr;
}

void CGameMenuHandler::showMenu(const char* title, const char* const* items, tINT32 showBack)
{
    m_Title = title ? title : "";
    m_bMenuMode = 1;
    m_bShowBack = showBack;
    for (tavGUIButton* item : m_pItems)
        item->hide();
    for (tUINT32 i = 0; items && i < kItemCount && items[i]; i++)
    {
        // The button's current position is the starting value, so a menu that leaves the point
        // alone keeps the button where it was last put.
        tavPoint2i point;
        m_pItems[i]->getPosition(point);
        if (m_pMenu)
            m_pMenu->getItemPosition(this, point, i, m_pItems[i]);
        m_pItems[i]->setText(items[i]);
        m_pItems[i]->setPosition(point);
        m_pItems[i]->setVisible(1);
    }
    tavPoint2i area;
    m_pBackButton->getPosition(area);
    if (m_pMenu)
        m_pMenu->getAreaPosition(this, area);
    m_pBackButton->setPosition(area);
}

void CGameMenuHandler::showAlert(const char* title, const char* text, tINT32 type)
{
    m_Title = title ? title : "";
    m_Text = text ? text : "";
    m_bMenuMode = 0;
    m_iAlertType = type;
    for (tavGUIButton* item : m_pItems)
        item->hide();
    m_pBackButton->hide();
    // The range check guards the table lookup; a type outside it shows the title and text without
    // buttons.
    if (type < eAlertYesNo || type > eAlertOKCancel)
        return;
    const tavAlertButtons& buttons = kAlertButtons[type];
    for (tUINT32 i = 0; i < buttons.count; i++)
        placeAnswerButton(i, buttons.count, buttons.labels[i]);
}

void CGameMenuHandler::placeAnswerButton(tUINT32 index, tUINT32 count, const char* label)
{
    tavGUIButton* button = m_pItems[index];
    button->setVisible(1);
    // A menu's fly-out may have left the button disabled; an answer must be
    // possible.
    button->setEnabled(1);
    tavPoint2i point;
    button->getPosition(point);
    if (m_pAlert)
        m_pAlert->getButtonPosition(this, point, index, count, button);
    button->setPosition(point);
    button->setText(tavGetText(label, 0));
}

tINT32 CGameMenuHandler::onActivated(tavWidget* widget)
{
    tUINTPTR id = widget->getId();
    if (id == kBackId)
        showPreviousMenu();
    else if (m_bMenuMode)
    {
        if (m_pMenu)
            m_pMenu->onItemChosen(this, id);
    }
    else
    {
        // The alert goes first, so that its answer may open a menu or the
        // next alert.
        tavGameAlertCallbackHandler* alert = m_pAlert;
        if (!alert)
            return 1;
        // Detaching first also puts the old root back, and an openMenu made by the answer then
        // sees no alert and follows the normal menu states.
        removeAlert();
        alert->onButton(this, id);
    }
    return 1;
}
