// The board-game front end: a title, then a game chosen from the factories'
// buttons, a play mode, and one of four games from the list, after which the
// chosen game's rules object has the screen until it hands it back.
#pragma once

#include "core/gamecode/gameobject.h"
#include "gui/tavwidget.h"
#include "worlds/boardgames/boardgamesession.h"

#include <memory>
#include <string>
#include <vector>

class CGameLogicFactory;
class CGeneralPurposeGameSaveData;
class GUIDesign;

class CStandaloneGameMenu : public CGameObject, public tavGUIWidgetCallbackHandler
{
public:
    enum
    {
        eStateTitle = 0,
        eStateLanguage = 1,
        eStatePlaying = 3,
        eStateSelectLogic = 100,
        eStateSelectMode = 101,
        eStateSelectGame = 102
    };
    // The widget ids of "select_mode" and "select_game".
    enum
    {
        eModeFaceToFace = 0,
        eModeSideBySide = 1,
        eModeNetwork = 2,
        eBack = 1000,
        eOpenGame = 10,
        eGameLabel = 20,
        eDeleteGame = 30
    };

    CStandaloneGameMenu();
    ~CStandaloneGameMenu() override;
    CStandaloneGameMenu(const CStandaloneGameMenu&) = delete;
    CStandaloneGameMenu& operator=(const CStandaloneGameMenu&) = delete;

    // The menu made last, while it lives.
    static CStandaloneGameMenu* getCurrent();

    void update(tFLOAT32 dt) override;
    void draw() override;
    // The games offered; the front end of the collection adds its own.
    virtual void createFactories() {}
    virtual void buildScreen();
    tINT32 onActivated(tavWidget* widget) override;
    // Text buttons are drawn on the design's "button" picture when it has
    // one, instead of the skin's.
    tINT32 onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y) override;

    // Hides the screen shown, shows the state's own and builds it.
    void setState(tINT32 state, tINT32 argument);

    tINT32 getState() const { return m_iState; }
    tINT32 getStateArgument() const { return m_iStateArgument; }
    CBoardGameSession& getSession() { return m_Session; }
    GUIDesign* getDesign() const { return m_pDesign.get(); }
    const std::vector<std::unique_ptr<CGameLogicFactory>>& getFactories() const { return m_Factories; }
    // The factory buttons of "select_logic", in factory order.
    const std::vector<tavWidget*>& getFactoryButtons() const { return m_FactoryButtons; }

protected:
    void addFactory(CGameLogicFactory* factory);

private:
    tINT32 showScreen(const char* name);
    void addFactoryButtons(tavWidget* root);
    void labelGameList();
    void onGameListWidget(tUINTPTR id);

    std::vector<std::unique_ptr<CGameLogicFactory>> m_Factories;
    std::vector<tavWidget*> m_FactoryButtons;
    CBoardGameSession m_Session;
    std::unique_ptr<GUIDesign> m_pDesign;
    std::unique_ptr<CGeneralPurposeGameSaveData> m_pSaveData;
    tINT32 m_iState = eStateTitle;
    tINT32 m_iStateArgument = 0;
    tFLOAT32 m_fTimeInState = 0.0f;
    tFLOAT32 m_fTotalTime = 0.0f;
};
