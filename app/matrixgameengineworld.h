// The base of most worlds: a GUI design with a menu, a completion and a game
// screen, the standard sound cues, and a small state machine driven by the
// widgets of those screens. The world table joins a new world to the game and
// the graphics engine; the scenario that built it deletes it.
#pragma once

#include "core/gamecode/gameobject.h"
#include "gui/tavwidget.h"

class GUIDesign;

class CMatrixGameEngineWorld : public CGameObject, public tavGUIWidgetCallbackHandler
{
public:
    enum
    {
        eStateMenu = 1,
        eStatePlaying = 2,
        eStateFailed = 3,
        eStateCompleted = 4,
        eStateSubScreen = 5
    };

    // The number is the world's; the base does not use it.
    explicit CMatrixGameEngineWorld(tINT32 world);
    // Deletes the design. The scenario's exit has already unregistered it.
    ~CMatrixGameEngineWorld() override;
    CMatrixGameEngineWorld(const CMatrixGameEngineWorld&) = delete;
    CMatrixGameEngineWorld& operator=(const CMatrixGameEngineWorld&) = delete;

    void update(tFLOAT32 dt) override;
    void draw() override;

    // A widget activated on the open sub-screen.
    virtual void onSubScreenWidget(tavWidget* widget) {}
    // Shows the state's screen and plays its cue; the parameter is for
    // subclasses (for state 2 the id of the widget that started the game).
    virtual void setState(tINT32 state, tINT32 parameter);

    tINT32 onActivated(tavWidget* widget) override;

    // The named screen of the design over the current one; null when one is
    // already open or the design has no such screen.
    tavWidget* openSubScreen(const char* name);
    // Back to the state before the sub-screen, with its screen and cue.
    void closeSubScreen();

    tINT32 getState() const { return m_iState; }
    GUIDesign* getDesign() const { return m_pDesign; }
    tavWidget* getScreenRoot(tINT32 index) const { return m_pScreenRoots[index]; }
    tavWidget* getSubScreenRoot() const { return m_pSubScreenRoot; }

protected:
    // Makes the root the GUI's, with the world as its widgets' handler.
    void showScreen(tavWidget* root);
    bool isOwnScreen(const tavWidget* root) const;

    GUIDesign* m_pDesign;
    // Menu, completion and game; null where the design lacks the screen.
    tavWidget* m_pScreenRoots[3];
    tavWidget* m_pSubScreenRoot;
    tINT32 m_iState;
    tINT32 m_iSavedState;
    tFLOAT32 m_fFailCountdown;
};

// Whether the menu's Enter key has a microphone recording running.
bool tavIsRecordingMicrophone();
