// The frame of every small game: one game object that is also the callback
// handler of its own screens. It loads the design "game/design" and the two
// result sounds, runs the states start, help, playing and over, prints the
// score and the lives into the play screen, and ends the game by popping the
// scenario that started it. A game adds its drawing and its play step.
#pragma once

#include "core/gamecode/gameobject.h"
#include "gui/tavwidget.h"

class GUIDesign;

class MicroGameBase : public CGameObject, public tavGUIWidgetCallbackHandler
{
public:
    enum
    {
        eStateStart = 1,
        eStateHelp = 2,
        eStateOver = 5,
        eStatePlaying = 10
    };

    MicroGameBase();
    ~MicroGameBase() override;

    MicroGameBase(const MicroGameBase&) = delete;
    MicroGameBase& operator=(const MicroGameBase&) = delete;

    void init() override;
    void update(tFLOAT32 dt) override;
    void draw() override;

    virtual void setState(tINT32 state);
    virtual tINT32 getState() const { return m_iState; }
    virtual void drawGame() {}
    // Runs only while playing.
    virtual void updateGame(tFLOAT32 dt) {}
    virtual void win();
    virtual void fail();
    virtual void lose() { fail(); }
    virtual void exit();
    virtual void onEnterState(tINT32 state);
    virtual void onLeaveState(tINT32 state) {}

    tINT32 onActivated(tavWidget* widget) override;

    // A child of the game screen by the CRC-32 of its name; null without one.
    tavWidget* findGameWidget(const char* name) const;

    void setStartScreen(tavWidget* screen) { m_pStartScreen = screen; }
    tavWidget* getGameScreen() const { return m_pGameScreen; }
    tavWidget* getHelpScreen() const { return m_pHelpScreen; }
    GUIDesign* getDesign() const { return m_pDesign; }
    tFLOAT32 getTimeInState() const { return m_fTimeInState; }
    tINT32 getScore() const { return m_iScore; }
    void setScore(tINT32 score) { m_iScore = score; }
    tINT32 getLives() const { return m_iLives; }
    void setLives(tINT32 lives) { m_iLives = lives; }

protected:
    // Shows the design's screen of that name over the game.
    void showResult(const char* screenName);

    tavWidget* m_pStartScreen = nullptr;
    tavWidget* m_pGameScreen = nullptr;
    tavWidget* m_pHelpScreen = nullptr;
    GUIDesign* m_pDesign = nullptr;
    tINT32 m_iState = 0;
    tFLOAT32 m_fTimeInState = 0.0f;
    tINT32 m_iScore = 0;
    tINT32 m_iLives = 0;
    tavWidget* m_pScoreItem = nullptr;
    tavWidget* m_pLivesItem = nullptr;
};

// Pops the scenario that started the game; its change deletes the game.
void endMicroGame();
