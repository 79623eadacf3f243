/*
 * Runs the front end as a state machine whose hub is setState: it clears the GUI root, shows the
 * screen that belongs to the new state, records the state and lets buildScreen fill it in. Widgets
 * report to onActivated, which reads the current state to decide what a press means, passes the
 * choice to the session and moves on to the next state. While a game is being played, update and
 * draw also run the session.
 */
#include "worlds/boardgames/standalonegamemenu.h"

#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "core/text/tavtext.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "gui/skin.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/boardgames/bglogicbase.h"
#include "worlds/boardgames/boardgamedesign.h"
#include "worlds/boardgames/boardgamesavedata.h"
#include "worlds/boardgames/gamelogicfactory.h"

namespace
{
// Set by each constructor and cleared only by the menu it points to, so destroying an older menu
// leaves a newer one registered.
CStandaloneGameMenu* s_pCurrentMenu = nullptr;

const char* const kSamples[] = {"/audio/hiscore", "/audio/click", "/audio/title", nullptr};
// Rows of the game list. The row is the last decimal digit of a widget id, so more than ten rows
// would run into the next block of ids.
const tUINT32 kListedGames = 4;
// The factory buttons stand this far apart below "first_button".
const tINT32 kButtonGap = 8;

// The screens the states 0 to 10 show, by state; 3 shows none.
const char* const kStateScreens[] = {"TitleScreen", "LanguageSelect", "RulesScreen1", nullptr,
                                     "GameScreen",  "WinScreen",      "FailScreen",   "InterludeScreen",
                                     "IGM",         "QuitScreen",     "SettingsScreen"};
} // namespace

CStandaloneGameMenu* CStandaloneGameMenu::getCurrent()
{
    return s_pCurrentMenu;
}

// The design has to be loaded before setState, because showScreen searches it. During construction
// the virtual buildScreen resolves to this class's version, not to an override in a derived menu.
CStandaloneGameMenu::CStandaloneGameMenu()
{
    s_pCurrentMenu = this;
    m_pSaveData.reset(new CGeneralPurposeGameSaveData);
    CTAVAudioEngine::get()->loadSamples(kSamples, 0);
    m_pDesign.reset(bgLoadDesignWithFrames("gui/main"));
    tavLoadTextTable("text/en.dat");
    setState(eStateTitle, 0);
}

// The factory buttons are raw pointers attached to a frame of the design. They are deleted in the
// body, while the design still exists, since members are destroyed only after it.
CStandaloneGameMenu::~CStandaloneGameMenu()
{
    bgTakeDesignOffGUI(m_pDesign.get());
    for (tavWidget* button : m_FactoryButtons)
        delete button;
    if (s_pCurrentMenu == this)
        s_pCurrentMenu = nullptr;
}

// Takes ownership of the factory.
void CStandaloneGameMenu::addFactory(CGameLogicFactory* factory)
{
    m_Factories.emplace_back(factory);
}

// Makes the named screen the GUI root and returns 1. With no design, a null name or an unknown
// screen it returns 0 and leaves the root alone, which after setState means that nothing is shown.
tINT32 CStandaloneGameMenu::showScreen(const char* name)
{
    GUIDesignScreen* screen = m_pDesign && name ? m_pDesign->findScreen(name) : nullptr;
    if (!screen)
        return 0;
    tavWidget* root = screen->getFrame();
    root->setCallbackHandler(this, 1);
    CTAVGUI::get()->setRoot(root);
    return 1;
}

// The root is cleared first, so a state without a screen, such as 3, shows nothing. m_iState must
// be stored before buildScreen, which switches on it, as does the check in labelGameList.
void CStandaloneGameMenu::setState(tINT32 state, tINT32 argument)
{
    CTAVGUI* gui = CTAVGUI::get();
    if (gui->getRoot())
        gui->setRoot(nullptr);
    // The bound is the last index of kStateScreens. States from 100 up are skipped here and get
    // their screens in buildScreen.
    if (state >= 0 && state <= 10)
        showScreen(kStateScreens[state]);
    m_fTimeInState = 0.0f;
    m_iStateArgument = argument;
    m_iState = state;
    buildScreen();
}

void CStandaloneGameMenu::buildScreen()
{
    switch (m_iState)
    {
    case eStateSelectLogic:
        // Built once: entering the state again must not stack the buttons twice.
        if (m_Factories.empty())
            createFactories();
        // showScreen stands first in the condition so that the screen is shown on every entry,
        // also when the buttons already exist. The buttons need the new root as their parent.
        if (showScreen("select_logic") && m_FactoryButtons.empty())
            addFactoryButtons(CTAVGUI::get()->getRoot());
        break;
    case eStateSelectMode:
        showScreen("select_mode");
        break;
    case eStateSelectGame:
        showScreen("select_game");
        m_Session.listGames([this] { labelGameList(); });
        // Until the service answers, the entries are free ones.
        labelGameList();
        break;
    default:
        break;
    }
}

// Stacks one button per factory downwards from the marker, taking its left edge and width. With a
// marker top of 100 and buttons 40 high, the second stands at 100 + 40 + 8 = 148.
void CStandaloneGameMenu::addFactoryButtons(tavWidget* root)
{
    tavRect first = {0, 0, 0, 0};
    if (tavWidget* marker = root->findChildByName("first_button"))
        marker->getRect(first);
    else
        TAV_LOG(eLogWarn, "\"select_logic\" has no \"first_button\"; the game buttons stand at the top left");
    CTAVGUI* gui = CTAVGUI::get();
    const tINT32 width = first.right - first.left;
    tINT32 y = first.top;
    for (const std::unique_ptr<CGameLogicFactory>& factory : m_Factories)
    {
        const tavGUIButtonParams params(factory->getTitle().c_str(), static_cast<tUINT32>(width),
                                        tavColorRGBA::White, 0);
        tavWidget* button = gui->createButton(first.left, y, params, 0);
        button->setFontByName("mainfont");
        button->setCallbackHandler(this, 0);
        root->addChild(button);
        // Pushed in factory order, because onActivated uses a button's index to find its factory.
        m_FactoryButtons.push_back(button);
        y += button->getHeight() + kButtonGap;
    }
}

// Also called when the session's list arrives, which may be after the player has left the screen;
// the state check keeps it from relabelling another screen's widgets.
void CStandaloneGameMenu::labelGameList()
{
    tavWidget* root = CTAVGUI::get()->getRoot();
    if (!root || m_iState != eStateSelectGame)
        return;
    std::string text;
    for (tUINT32 i = 0; i < kListedGames; ++i)
    {
        const GameListEntry* entry = m_Session.getEntry(static_cast<tINT32>(i));
        const bool free = !entry || entry->isNew;
        if (tavWidget* open = root->findChildById(eOpenGame + i))
        {
            if (free)
                open->setText("New Game");
            else
            {
                tavSprintf(text, "Game %d", static_cast<tINT32>(i));
                open->setTextString(text);
            }
        }
        tavWidget* label = root->findChildById(eGameLabel + i);
        // A row that is not free has an entry, so the pointer can be followed here. The label of a
        // free row is not touched.
        if (label && !free)
            label->setTextString(entry->label);
    }
}

// The connection is served in every state. The title lasts until the first update with a positive
// time step.
void CStandaloneGameMenu::update(tFLOAT32 dt)
{
    m_fTimeInState += dt;
    m_fTotalTime += dt;
    m_Session.updateConnection();
    if (m_iState == eStateTitle && m_fTimeInState > 0.0f)
        setState(eStateSelectLogic, 0);
    else if (m_iState == eStatePlaying)
        m_Session.update(dt);
    // The main game mode has already run the GUI this frame.
}

void CStandaloneGameMenu::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->resetClipRect();
    if (m_iState == eStatePlaying)
        m_Session.draw(surface);
    // The game may have left a transform on the surface; the GUI is drawn over it without one.
    surface->resetTransform();
    CTAVGUI::get()->draw();
}

// Returns 0 when the button has been drawn here, and 1 for other widgets or when the design has no
// "button" picture.
tINT32 CStandaloneGameMenu::onDraw(tavWidget* widget, CTAVDrawSurface* surface, tINT32 x, tINT32 y)
{
    tavGUIButton* button = dynamic_cast<tavGUIButton*>(widget);
    CTAVTexture* picture = m_pDesign ? dynamic_cast<CTAVTexture*>(m_pDesign->findAssetData("button")) : nullptr;
    if (!button || !picture)
        return 1;
    tavRect rect;
    button->getRect(rect);
    rect.left += x;
    rect.right += x;
    rect.top += y;
    rect.bottom += y;
    // The picture's regions: pressed, normal, lit.
    const tINT32 region = button->isPressed() ? 0 : (button->isHovered() || button->hasFocus()) ? 2 : 1;
    surface->setColor(tavColorRGBA::White);
    surface->setTexture(picture, region);
    surface->drawRect(rect);
    surface->clearTexture();
    surface->setFontByName("mainfont");
    surface->setTextColor(tavColorRGBA::White);
    tavFontTextOptions centred;
    centred.iHAlign = 1;
    centred.iVAlign = 1;
    surface->drawText(button->getShownText().c_str(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2,
                      centred);
    return 0;
}

tINT32 CStandaloneGameMenu::onActivated(tavWidget* widget)
{
    const tUINTPTR id = widget->getId();
    switch (m_iState)
    {
    case eStateLanguage:
        CTAVAudioEngine::get()->playSampleByName("click", nullptr, nullptr);
        // A nonzero state argument leads to the rules screen first, zero straight into the game.
        setState(m_iStateArgument != 0 ? 2 : eStatePlaying, 0);
        break;
    case eStateSelectLogic:
        for (size_t i = 0; i < m_FactoryButtons.size(); ++i)
        {
            // Factory buttons are told apart by pointer, not by widget id.
            if (m_FactoryButtons[i] != widget)
                continue;
            m_Session.startGame(*m_Factories[i]);
            setState(eStateSelectMode, 0);
            break;
        }
        break;
    case eStateSelectMode:
        if (id == eBack)
        {
            setState(eStateSelectLogic, 0);
            break;
        }
        if (id == eModeFaceToFace)
            m_Session.setPlayMode(ePlayModeFaceToFace);
        else if (id == eModeSideBySide)
            m_Session.setPlayMode(ePlayModeSideBySide);
        else if (id == eModeNetwork)
        {
            m_Session.setPlayMode(ePlayModeNetwork);
            // Mode and connection are set before setState, because entering the list state asks
            // the session for its games at once.
            m_Session.connect(tavConfiguredUserId());
        }
        setState(eStateSelectGame, 0);
        break;
    case eStateSelectGame:
        onGameListWidget(id);
        break;
    default:
        break;
    }
    return 1;
}

// The tens of an id give the action and the units the row: 32 is 32 / 10 = 3, delete, on row 32 %
// 10 = 2. eBack gives 100 and needs no entry.
void CStandaloneGameMenu::onGameListWidget(tUINTPTR id)
{
    bgLogicHandlerBase* logic = m_Session.getLogic();
    // Ids past the four entries, or a list still empty, reach nothing.
    GameListEntry* entry = m_Session.getEntry(static_cast<tINT32>(id % 10));
    switch (id / 10)
    {
    case eOpenGame / 10:
        if (!entry || !logic)
            break;
        // The state changes before the game opens, since setState clears the GUI root and would
        // remove a screen the logic had put up.
        setState(eStatePlaying, 0);
        logic->openListedGame(entry);
        break;
    case eDeleteGame / 10:
        if (!entry || !logic)
            break;
        logic->deleteListedGame(entry);
        // Entering the same state again requests and labels the list anew.
        setState(eStateSelectGame, 0);
        break;
    case eBack / 10:
        setState(eStateSelectMode, 0);
        break;
    default:
        break;
    }
}
