/*
 * Keeps a stack of scenarios, of which the top one is active, and changes between them with a
 * delay. The set, push and pop calls only store a request through recordRequest; update notices it
 * in one call and passes it to applyRequest in a later one, once any transition has finished.
 * applyRequest exits the top scenario, has the engines drop scenario objects, then enters the
 * target. Scenarios and transitions are never deleted by the manager, so callers must keep them
 * alive while in use.
 */
#include "game/scenario.h"

#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "core/gamecode/happening.h"
#include "core/gamecode/managementengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/singleton.h"
#include "graphics/graphics.h"
#include "gui/gui.h"

CTAVGameScenario::CTAVGameScenario() : m_pOwnedObject(nullptr) {}

CTAVGameScenario::~CTAVGameScenario()
{
    // Inside a destructor the call stays in this class, so a derived exit does not run from here.
    // The engines' scenario lists are emptied even if exit ran before.
    CTAVGameScenario::exit();
}

tINT32 CTAVGameScenario::enter(tINT32 argument)
{
    return 1;
}

tINT32 CTAVGameScenario::exit()
{
    // Engines are asked only when they exist: an engine that was never made
    // holds nothing of the scenario, and the tear-down makes none.
    CTAVGUI* gui = CTAVGUI::existing();
    if (gui)
    {
        gui->setRoot(nullptr);
        gui->clearScenarioObjects();
    }
    CTAVAudioEngine* audio = CTAVAudioEngine::peek();
    if (audio)
    {
        audio->stopScenarioSamples(nullptr);
        audio->clearScenarioObjects();
    }
    CTAVGraphicsEngine* graphics = CTAVGraphicsEngine::existing();
    CTAVGameEngine* game = CTAVGameEngine::get();
    // Unregistered first, so the management engine does not delete it too.
    if (graphics)
        graphics->removeScenarioObject(m_pOwnedObject);
    game->removeScenarioObject(m_pOwnedObject);
    if (graphics)
        graphics->clearScenarioObjects();
    game->clearScenarioObjects();
    // Deleted only after the engines have been told to drop it; the cleared pointer keeps a second
    // exit from deleting it again.
    delete m_pOwnedObject;
    m_pOwnedObject = nullptr;
    return 1;
}

CTAVScenarioManager* CTAVScenarioManager::s_pInstance = nullptr;

CTAVScenarioManager* CTAVScenarioManager::create(CTAVScenarioManager* manager)
{
    if (s_pInstance)
    {
        TAV_WARN_RECREATE("CTAVScenarioManager");
        return s_pInstance;
    }
    // A manager passed in must come from new, since destroy deletes it.
    s_pInstance = manager ? manager : new CTAVScenarioManager();
    return s_pInstance;
}

CTAVScenarioManager* CTAVScenarioManager::get()
{
    return s_pInstance ? s_pInstance : create();
}

void CTAVScenarioManager::destroy()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

CTAVScenarioManager::CTAVScenarioManager()
    : m_pPending(nullptr), m_iArgument(0), m_iMode(eScenarioSet), m_pTransition(nullptr), m_bBusy(0)
{
}

CTAVScenarioManager::~CTAVScenarioManager() {}

void CTAVScenarioManager::recordRequest(CTAVGameScenario* scenario, tINT32 argument, tScenarioRequestMode mode,
                                        CTAVScenarioTransition* transition)
{
    m_pPending = scenario;
    m_iArgument = argument;
    m_iMode = mode;
    m_pTransition = transition;
}

void CTAVScenarioManager::setScenario(CTAVGameScenario* scenario, tINT32 argument, CTAVScenarioTransition* transition)
{
    recordRequest(scenario, argument, eScenarioSet, transition);
}

void CTAVScenarioManager::pushScenario(CTAVGameScenario* scenario, tINT32 argument, CTAVScenarioTransition* transition)
{
    recordRequest(scenario, argument, eScenarioPush, transition);
}

void CTAVScenarioManager::popScenario(tINT32 argument, CTAVScenarioTransition* transition)
{
    // A pop with nothing to return to must not cancel a request already made.
    if (m_Stack.size() < 2)
    {
        tavMessage(tavLogGet(), "popScenario when there's nothing left on the stack. NULL scenario in use.");
        return;
    }
    // The target is fixed now: with A, B on the stack it is A, and B stays on top until
    // applyRequest.
    recordRequest(m_Stack[m_Stack.size() - 2], argument, eScenarioPop, transition);
}

tINT32 CTAVScenarioManager::hasRequest() const
{
    return m_pPending ? 1 : 0;
}

CTAVGameScenario* CTAVScenarioManager::getTopScenario() const
{
    return m_Stack.empty() ? nullptr : m_Stack.back();
}

void CTAVScenarioManager::update(tFLOAT32 dt)
{
    if (CTAVGameEngine::get()->isSkippingUpdates())
        return;
    // Without a transition a request takes two updates: the first sets m_bBusy, the second applies
    // it. One recorded while busy takes the slot over, and its own transition is then waited for.
    if (!m_bBusy)
    {
        if (hasRequest())
            m_bBusy = 1;
        return;
    }
    if (!m_pTransition || m_pTransition->update(dt))
        applyRequest();
}

void CTAVScenarioManager::applyRequest()
{
    // The request is taken before anyone is called: an exit, an enter or a
    // destructor may make the next request, and that one must survive.
    CTAVGameScenario* target = m_pPending;
    tINT32 argument = m_iArgument;
    tScenarioRequestMode mode = m_iMode;
    m_pPending = nullptr;
    m_pTransition = nullptr;
    m_bBusy = 0;
    if (!target)
        return;

    // With A, B on the stack, setting C gives A, C; pushing C gives A, B, C; popping leaves A. B
    // is exited each time, so after a push it must be entered again on the way back.
    if (!m_Stack.empty())
    {
        CTAVGameScenario* top = m_Stack.back();
        top->exit();
        if (mode == eScenarioSet || mode == eScenarioPop)
            m_Stack.pop_back();
    }
    CTAVHappening::get()->clearEngineScenarioObjects();
    CTAVManagementEngine::get()->deleteScenarioObjects();

    // In a set or push the target joins the stack only after enter returns, so getTopScenario does
    // not yet see the new entry during enter.
    target->enter(argument);
    if (mode == eScenarioSet || mode == eScenarioPush)
        m_Stack.push_back(target);
}
