/*
 * Drives a small game through its states and switches the GUI root to the screen that belongs to
 * each. The first update calls init, which loads the design, and then goes to help, or straight to
 * playing if there is no help screen. From there updateGame runs until win or fail shows a result,
 * and a press then ends the game. Missing screens are tolerated: their pointers stay null and the
 * code that uses them checks for that.
 */
#include "worlds/book/microgame.h"

#include "audio/soundengine.h"
#include "core/crc/crc32.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "game/scenario.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"

namespace
{
const char* const kResultSounds[] = {"/game/winsfx", "/game/failsfx", nullptr};

// The root frame of the design's screen, or null with a note.
tavWidget* designScreen(GUIDesign* design, const char* name)
{
    GUIDesignScreen* screen = design ? design->findScreen(name) : nullptr;
    if (!screen)
    {
        TAV_LOG(eLogInfo, "The game design has no screen \"%s\"", name);
        return nullptr;
    }
    return screen->getFrame();
}

void printNumber(tavWidget* item, tINT32 value)
{
    if (!item)
        return;
    std::string text;
    tavSprintf(text, "%d", value);
    item->setText(text.c_str());
}
} // namespace

MicroGameBase::MicroGameBase()
{
    // During construction the virtual hooks called by setState resolve to this class, so a game's
    // own overrides do not run here.
    setState(eStateStart);
}

MicroGameBase::~MicroGameBase()
{
    // The game owns the design; the screen pointers were taken from it and are not deleted
    // separately.
    delete m_pDesign;
}

void MicroGameBase::init()
{
    CTAVAudioEngine::get()->loadSamples(kResultSounds, 0);
    m_pHelpScreen = nullptr;
    m_pDesign = loadGUIDesign("game/design");
    if (!m_pDesign)
    {
        TAV_LOG(eLogWarn, "The game design \"game/design\" did not load; the game runs without screens");
        return;
    }
    m_pGameScreen = designScreen(m_pDesign, "game");
    if (m_pGameScreen)
    {
        m_pScoreItem = m_pGameScreen->findChildByName("score");
        m_pLivesItem = m_pGameScreen->findChildByName("lives");
    }
    m_pHelpScreen = designScreen(m_pDesign, "help");
}

void MicroGameBase::update(tFLOAT32 dt)
{
    switch (m_iState)
    {
    case eStateStart:
        // Called from update rather than the constructor, so the game's own init override is
        // reached.
        init();
        setState(m_pHelpScreen ? eStateHelp : eStatePlaying);
        break;
    case eStateHelp:
        if (tavPointerState.m_bLeftPressed)
            setState(eStatePlaying);
        break;
    case eStateOver:
        // update goes on to use members after this call, so the game has to outlive it.
        if (tavPointerState.m_bLeftPressed)
            endMicroGame();
        break;
    case eStatePlaying:
        updateGame(dt);
        break;
    default:
        break;
    }
    printNumber(m_pScoreItem, m_iScore);
    printNumber(m_pLivesItem, m_iLives);
    // Added after any state change above, so a state entered in this update ends it with a time of
    // dt, not 0.
    m_fTimeInState += dt;
}

void MicroGameBase::draw()
{
    CTAVGUI* gui = CTAVGUI::get();
    // Before init has run there is nothing for drawGame to show, so only the start screen is
    // drawn.
    if (m_iState == eStateStart)
    {
        if (m_pStartScreen)
            gui->drawWidgetTree(m_pStartScreen);
    }
    else
        drawGame();
    if (m_iState == eStateHelp && m_pHelpScreen)
        gui->drawWidgetTree(m_pHelpScreen);
    else if (m_iState == eStateOver)
        gui->drawRoot();
    gui->drawPointer(0);
}

void MicroGameBase::setState(tINT32 state)
{
    // Both hooks run while m_iState still holds the old state; the new one reaches onEnterState as
    // its argument.
    onLeaveState(m_iState);
    onEnterState(state);
    m_iState = state;
    m_fTimeInState = 0.0f;
}

void MicroGameBase::showResult(const char* screenName)
{
    setState(eStateOver);
    // onEnterState leaves the root alone for eStateOver, so it is set here for drawRoot in draw.
    CTAVGUI::get()->setRoot(designScreen(m_pDesign, screenName));
}

void MicroGameBase::win()
{
    showResult("win");
}

void MicroGameBase::fail()
{
    showResult("fail");
}

void MicroGameBase::exit()
{
    endMicroGame();
}

void MicroGameBase::onEnterState(tINT32 state)
{
    tavWidget* screen = nullptr;
    if (state == eStateHelp)
        screen = m_pHelpScreen;
    else if (state == eStatePlaying)
        screen = m_pGameScreen;
    if (!screen)
        return;
    CTAVGUI::get()->setRoot(screen);
    screen->setCallbackHandler(this, 1);
}

tINT32 MicroGameBase::onActivated(tavWidget* widget)
{
    // Without the null test, a null widget would equal the null result for a missing "exit" child
    // and end the game.
    if (widget && widget == findGameWidget("exit"))
        exit();
    if (widget && widget == findGameWidget("help") && m_pHelpScreen)
        setState(eStateHelp);
    return 1;
}

tavWidget* MicroGameBase::findGameWidget(const char* name) const
{
    return m_pGameScreen ? m_pGameScreen->findChildById(tavCRC32(name)) : nullptr;
}

void endMicroGame()
{
    CTAVScenarioManager::get()->popScenario(0, nullptr);
}
