// The scenario stack: stages of the game's life (front end, the selected
// world, a book chapter). A change is only requested; the manager applies it
// between frames, tearing down what the old scenario registered before the
// new one is entered.
#pragma once

#include "core/gamecode/gameobject.h"
#include "core/tavlib/types.h"

#include <vector>

class CTAVGameScenario
{
public:
    CTAVGameScenario();
    // Runs the base tear-down, so the owned object goes with the scenario.
    virtual ~CTAVGameScenario();

    // Builds the scenario's world; argument is the request's argument.
    virtual tINT32 enter(tINT32 argument);
    // Unregisters the owned object from the engines, empties their scenario
    // lists and deletes the owned object.
    virtual tINT32 exit();

    // The scenario deletes this object (usually its world) in exit.
    void setOwnedObject(CGameObject* object) { m_pOwnedObject = object; }
    CGameObject* getOwnedObject() const { return m_pOwnedObject; }

protected:
    CGameObject* m_pOwnedObject;
};

// Something shown while a request waits; the request is applied once it has
// finished.
class CTAVScenarioTransition
{
public:
    virtual ~CTAVScenarioTransition() {}
    // Non-zero when finished.
    virtual tINT32 update(tFLOAT32 dt) = 0;
};

typedef tINT32 tScenarioRequestMode;

enum
{
    eScenarioSet = 0,
    eScenarioPush = 1,
    eScenarioPop = 2
};

class CTAVScenarioManager
{
public:
    // A given manager becomes the singleton as it is; with null a new empty
    // one is made. A second create warns and returns the existing one.
    static CTAVScenarioManager* create(CTAVScenarioManager* manager = nullptr);
    static CTAVScenarioManager* get();
    // The scenarios themselves are not deleted.
    static void destroy();

    CTAVScenarioManager();
    virtual ~CTAVScenarioManager();
    CTAVScenarioManager(const CTAVScenarioManager&) = delete;
    CTAVScenarioManager& operator=(const CTAVScenarioManager&) = delete;

    // Each request replaces one not yet applied; a null scenario is never
    // started.
    void setScenario(CTAVGameScenario* scenario, tINT32 argument, CTAVScenarioTransition* transition = nullptr);
    void pushScenario(CTAVGameScenario* scenario, tINT32 argument, CTAVScenarioTransition* transition = nullptr);
    // Returns to the scenario below the top, entering it with argument; with
    // fewer than two scenarios it only prints a message.
    void popScenario(tINT32 argument, CTAVScenarioTransition* transition = nullptr);

    tINT32 hasRequest() const;
    CTAVGameScenario* getTopScenario() const;
    size_t getNumScenarios() const { return m_Stack.size(); }

    // Once a frame, after the engines: a request seen here starts, and is
    // applied in a later update (once its transition, if any, finishes).
    // Nothing happens while the game engine skips updates.
    void update(tFLOAT32 dt);

private:
    void recordRequest(CTAVGameScenario* scenario, tINT32 argument, tScenarioRequestMode mode,
                       CTAVScenarioTransition* transition);
    void applyRequest();

    static CTAVScenarioManager* s_pInstance;

    std::vector<CTAVGameScenario*> m_Stack;
    CTAVGameScenario* m_pPending;
    tINT32 m_iArgument;
    tScenarioRequestMode m_iMode;
    CTAVScenarioTransition* m_pTransition;
    // A request has been started and not yet applied.
    tINT32 m_bBusy;
};
