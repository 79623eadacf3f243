// The game template's front end: a scenario that shows a chain of flying
// menus (language, main, load, save, options, credits, quit) through its own
// menu handler. Nothing in the game requests it; a world that wants a front
// end asks the scenario manager for it.
#pragma once

#include "app/templatealert.h"
#include "core/gamecode/gameobject.h"
#include "game/scenario.h"
#include "gui/flyingmenu.h"

#include <string>

class CMenuSystemScenario;

// A front-end menu: its title in the title font over the GUI.
class CTemplateGameMenu : public CFlyingMenu
{
public:
    explicit CTemplateGameMenu(const CFlyingMenuParams& params = CFlyingMenuParams()) : CFlyingMenu(params) {}
    tINT32 draw(CGameMenuHandler* handler) override;
};

class CLanguageMenu : public CTemplateGameMenu
{
public:
    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 getItemPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tavWidget* item) override;
    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override;
    tINT32 update(CGameMenuHandler* handler, tFLOAT32 frameTime) override;
    tINT32 draw(CGameMenuHandler* handler) override;

    bool isLoading() const { return m_bLoading; }

private:
    tUINT32 m_uChosen = 0;
    bool m_bLoading = false;
};

class CMainMenu : public CTemplateGameMenu
{
public:
    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override;
};

// The load and save menus ask before they replace a game; on Yes the menu
// uses the slot and the main menu follows, on No the menu asks again.
class CSlotMenu : public CTemplateGameMenu
{
public:
    explicit CSlotMenu(const char* alertBody);

protected:
    // Loads or saves the slot.
    virtual void useSlot(tINT32 slot) = 0;
    void askAbout(CGameMenuHandler* handler, tINT32 slot);
    void useSlotAndReturn(CGameMenuHandler* handler, tINT32 slot);
    tINT32 m_iAskedSlot = -1;

private:
    struct tavAnswer : tavGameAlertCallbackHandler
    {
        explicit tavAnswer(CSlotMenu* menu) : m_pMenu(menu) {}
        tINT32 onButton(CGameMenuHandler* handler, tUINTPTR id) override;
        CSlotMenu* m_pMenu;
    };
    tavAnswer m_Answer;
    CGameTemplateAlert m_Alert;
};

class CLoadGameMenu : public CSlotMenu
{
public:
    CLoadGameMenu();
    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override;

private:
    void useSlot(tINT32 slot) override;
    // The slots listed, in item order.
    tINT32 m_Slots[4] = {};
    tUINT32 m_uSlotCount = 0;
    std::string m_Labels[4];
};

class CSaveGameMenu : public CSlotMenu
{
public:
    CSaveGameMenu();
    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override;

private:
    void useSlot(tINT32 slot) override;
    std::string m_Labels[4];
};

class COptionsMenu : public CTemplateGameMenu
{
public:
    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override;
};

class CQuitMenu : public CTemplateGameMenu
{
public:
    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 onItemChosen(CGameMenuHandler* handler, tUINTPTR id) override;
};

// Scrolls the lines of "/text/credits.txt" up the screen until a click.
class CCreditsMenu : public CTemplateGameMenu
{
public:
    static const tINT32 kFirstLine = 20000;
    static const tINT32 kLineCount = 20;

    CCreditsMenu();
    tINT32 show(CGameMenuHandler* handler) override;
    tINT32 update(CGameMenuHandler* handler, tFLOAT32 frameTime) override;
    tINT32 draw(CGameMenuHandler* handler) override;

    tINT32 getFirstLine() const { return m_iFirstLine; }
    tINT32 getOffset() const { return m_iOffset; }
    tINT32 getLineHeight() const { return m_iLineHeight; }

private:
    // Past the last line when it is missing or empty.
    static bool hasLine(tINT32 number);
    void restart();

    tINT32 m_iCentreX;
    tINT32 m_iHeight;
    tINT32 m_iLineHeight;
    tINT32 m_iFirstLine = kFirstLine;
    tINT32 m_iOffset = 0;
};

// The front end's world: its menu handler, updated and drawn each frame.
class GameFrontEndMenuWorld : public CGameObject
{
public:
    explicit GameFrontEndMenuWorld(tINT32 argument);
    ~GameFrontEndMenuWorld() override;
    GameFrontEndMenuWorld(const GameFrontEndMenuWorld&) = delete;
    GameFrontEndMenuWorld& operator=(const GameFrontEndMenuWorld&) = delete;

    void update(tFLOAT32 dt) override;
    void draw() override;

    CGameMenuHandler* getMenuHandler() const { return m_pMenuHandler; }

private:
    CGameMenuHandler* m_pMenuHandler;
};

class CMenuSystemScenario : public CTAVGameScenario
{
public:
    CMenuSystemScenario();
    ~CMenuSystemScenario() override;

    // The scenario made last, through which the menus find each other.
    static CMenuSystemScenario* current() { return s_pCurrent; }

    tINT32 enter(tINT32 argument) override;
    tINT32 exit() override;

    CLanguageMenu* getLanguageMenu() const { return m_pLanguageMenu; }
    CMainMenu* getMainMenu() const { return m_pMainMenu; }
    CLoadGameMenu* getLoadMenu() const { return m_pLoadMenu; }
    CSaveGameMenu* getSaveMenu() const { return m_pSaveMenu; }
    COptionsMenu* getOptionsMenu() const { return m_pOptionsMenu; }
    CCreditsMenu* getCreditsMenu() const { return m_pCreditsMenu; }
    CQuitMenu* getQuitMenu() const { return m_pQuitMenu; }
    GameFrontEndMenuWorld* getWorld() const { return static_cast<GameFrontEndMenuWorld*>(m_pOwnedObject); }

private:
    CLanguageMenu* m_pLanguageMenu = nullptr;
    CMainMenu* m_pMainMenu = nullptr;
    CLoadGameMenu* m_pLoadMenu = nullptr;
    CSaveGameMenu* m_pSaveMenu = nullptr;
    COptionsMenu* m_pOptionsMenu = nullptr;
    CCreditsMenu* m_pCreditsMenu = nullptr;
    CQuitMenu* m_pQuitMenu = nullptr;

    static CMenuSystemScenario* s_pCurrent;
};
