/*
 * Keeps one shared event list, to which scenarios add their enter and exit and worlds add their
 * deletion, so that a test can compare the order across objects.
 */
#include "scenariofakes.h"

std::vector<std::string>& scenarioEvents()
{
    static std::vector<std::string> events;
    return events;
}

CRecordingWorld::CRecordingWorld(const std::string& name) : m_Name(name) {}

CRecordingWorld::~CRecordingWorld()
{
    scenarioEvents().push_back("delete " + m_Name);
}

void CRecordingWorld::update(tFLOAT32 dt)
{
    m_Steps.push_back(dt);
}

CRecordingScenario::CRecordingScenario(const std::string& name) : m_Name(name) {}

tINT32 CRecordingScenario::enter(tINT32 argument)
{
    scenarioEvents().push_back(m_Name + ".enter(" + std::to_string(argument) + ")");
    CRecordingWorld* world = new CRecordingWorld(m_Name + "world");
    CTAVGameEngine::get()->addScenarioObject(world);
    setOwnedObject(world);
    // Runs after the world is registered and owned, so the action can already reach it through
    // world().
    if (m_OnEnter)
        m_OnEnter();
    return 1;
}

tINT32 CRecordingScenario::exit()
{
    scenarioEvents().push_back(m_Name + ".exit");
    if (m_OnExit)
        m_OnExit();
    // Comes last, so the exit event and the action precede whatever the base class does.
    return CTAVGameScenario::exit();
}

void destroyScenarioSingletons()
{
    CTAVManagementEngine::destroy();
    CTAVScenarioManager::destroy();
    CTAVGameEngine::destroy();
    CTAVHappening::destroy();
}
