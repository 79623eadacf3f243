// The template's front end, driven through its scenario without a world:
// the menus fly in, the language choice mounts its texts, the load and save
// menus ask before they act, the alert layout, the credits scroll; and the
// default key map.
#include "app/frontendmenus.h"
#include "app/gameoptions.h"
#include "app/keymap.h"
#include "app/mounts.h"
#include "app/savegame.h"
#include "app/templatescenario.h"
#include "apptestsupport.h"
#include "core/gamecode/gameengine.h"
#include "drivers/wintel32/filesystem/win32filesystem.h"
#include "filesystem/filesys.h"
#include "graphics/graphics.h"
#include "gui/widgets.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"
#include "tests/support/guienvironment.h"
#include "tests/support/worldfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
// One step of a 60 Hz frame in seconds; the frame counts in the tests below are multiples of it.
const tFLOAT32 kFrame = 1.0f / 60.0f;

// Builds file system, GUI, graphics, game engine and scenario from scratch for each test. On
// return from SetUp the language menu is already open and flying in, so a test can act on it at
// once.
class FrontEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer state is global and would otherwise carry a press from one test into the
        // next.
        tavPointerState = tavPointerStateData();
        m_Folder.makeFolder("text/en");
        m_Folder.makeFolder("text/fr");
        // Three credit lines numbered from 20000: the scroll test expects 20000 and 20001 as
        // leading lines and a restart after the third. This file exists only for English.
        m_Folder.writeFile("text/en/credits.txt", "I:20000\r\n+First line\r\n+_Red line\r\n+*Blue line\r\n");
        // Only the French folder has this file, so looking for it under /text tells which language
        // is mounted.
        m_Folder.writeFile("text/fr/fr.txt", "bonjour");
        m_Folder.makeFolder("store");
        m_Folder.makeFolder("tav");
        CTAVDriverWintel32Filesystem::create();
        mountStorage();
        mountLanguageText("en");
        resetGameOptions();
        setGameName("");
        GUIEnvironment::setUp();
        tavGraphicsEngineParams params;
        params.width = 640;
        params.height = 480;
        CTAVGraphicsEngine::create(params);
        CTAVGameEngine::create();
        m_pScenario = new CMenuSystemScenario;
        m_pScenario->enter(0);
    }
    void TearDown() override
    {
        // Deleted while the engines that its world is registered with still exist.
        delete m_pScenario;
        tearDownEngines();
        resetGameOptions();
    }

    // Needs the world, which is null once the scenario has exited, so call it only before exit().
    CGameMenuHandler& handler() { return *m_pScenario->getWorld()->getMenuHandler(); }
    // Frames through the game engine, as the main loop runs them.
    void frames(tINT32 count)
    {
        for (tINT32 i = 0; i < count; i++)
            CTAVGameEngine::get()->update(kFrame);
    }
    // Steps the game one frame at a time until this menu has arrived. The limit of 2000 frames,
    // about 33 seconds of game time, turns a menu that never comes into a failed assertion instead
    // of an endless loop. A failed ASSERT here leaves only this helper; the calling test goes on.
    void runUntilShown(CTAVMenu* menu)
    {
        // Both conditions are needed: the shown state alone could still belong to the menu that is
        // being left.
        for (tINT32 i = 0; i < 2000 && !(handler().getMenu() == menu && handler().getState() == CGameMenuHandler::eShown);
             i++)
            frames(1);
        ASSERT_EQ(handler().getMenu(), menu);
        ASSERT_EQ(handler().getState(), CGameMenuHandler::eShown);
    }
    std::vector<std::string> itemTexts()
    {
        // Walks the item buttons up to the first null and skips hidden ones. A position in the
        // result is therefore a valid index for clickItem only while no hidden button comes before
        // it.
        std::vector<std::string> texts;
        for (tUINT32 i = 0; tavGUIButton* item = handler().getItemButton(i); i++)
            if (item->isVisible())
                texts.push_back(item->getShownText());
        return texts;
    }
    // Press and release through the GUI over the item's middle.
    void clickItem(tUINT32 index)
    {
        // Pointer move, press and release each get their own GUI update, so that the GUI sees them
        // as three separate steps. The game engine is not stepped: whatever changes during this
        // call is the direct result of the click, and anything that takes frames needs frames() or
        // runUntilShown() afterwards.
        tavRect rect;
        handler().getItemButton(index)->getRect(rect);
        CTAVGUI* gui = CTAVGUI::get();
        gui->setPointerPosition({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        gui->update(kFrame);
        gui->setPointerButtonDown();
        gui->update(kFrame);
        gui->setPointerButtonUp();
        gui->update(kFrame);
    }
    void showMainMenu()
    {
        // Picks English, item 0, and waits through the loading screen. It expects the language
        // menu to be on its way in or shown, as SetUp leaves it.
        runUntilShown(m_pScenario->getLanguageMenu());
        clickItem(0);
        runUntilShown(m_pScenario->getMainMenu());
    }
    void openFromMain(tUINT32 item, CTAVMenu* menu)
    {
        // Starts from the language menu through showMainMenu, so a test can call it only once;
        // further menus have to be opened from where the test then stands.
        showMainMenu();
        clickItem(item);
        runUntilShown(menu);
    }
    // Writes the slot with a save word that tells it apart.
    static void saveSlot(tINT32 slot, tUINT32 mark)
    {
        // Slots count from 0, while the menus show them from 1: slot 1 appears as "Load Slot 2".
        // The options are reset after the save, so the mark can come back only by loading the
        // slot.
        g_GameOptions.m_uSaveWord = mark;
        ASSERT_EQ(saveGame(slot), 1);
        resetGameOptions();
    }

    // Constructed before SetUp runs and destroyed after TearDown, so the working folder is there
    // for as long as the engines are.
    CWorkingFolder m_Folder;
    // What the save games carry besides the options.
    CGameSaveData m_SaveData;
    CMenuSystemScenario* m_pScenario = nullptr;
};
}

TEST_F(FrontEndTest, TheLanguageMenuFliesInWithItsSixUntranslatedNames)
{
    EXPECT_EQ(CMenuSystemScenario::current(), m_pScenario);
    ASSERT_EQ(handler().getMenu(), m_pScenario->getLanguageMenu());
    EXPECT_EQ(handler().getState(), CGameMenuHandler::eFlyingIn);
    EXPECT_EQ(handler().getTitle(), "Please select a language...");
    EXPECT_EQ(CTAVGUI::get()->getRoot(), static_cast<tavWidget*>(handler().getFrame()));
    // The items start off the screen and travel until they arrive.
    const tINT32 startX = handler().getItemButton(0)->getX();
    // Five frames are enough to see movement but not arrival; runUntilShown then waits for the end
    // of the flight.
    frames(5);
    EXPECT_NE(handler().getItemButton(0)->getX(), startX);
    runUntilShown(m_pScenario->getLanguageMenu());
    EXPECT_EQ(itemTexts(), (std::vector<std::string>{"English", "French", "Italian", "German", "Spanish", "Portuguese"}));
    // Each next item 4/3 of a 48-pixel line lower.
    for (tUINT32 i = 1; i < 6; i++)
        EXPECT_EQ(handler().getItemButton(i)->getY() - handler().getItemButton(i - 1)->getY(), 64) << i;
    EXPECT_EQ(handler().getItemButton(0)->getX(), handler().getItemButton(5)->getX());
}

TEST_F(FrontEndTest, ALanguageShowsTheLoadingScreenForTwoFramesThenMountsItsTextsAndOpensTheMainMenu)
{
    runUntilShown(m_pScenario->getLanguageMenu());
    // Item 1 is French. The loading flag is set by the click itself, before any engine frame has
    // run.
    clickItem(1);
    EXPECT_TRUE(m_pScenario->getLanguageMenu()->isLoading());
    // The game engine skips two updates; the menu waits with it.
    frames(2);
    EXPECT_TRUE(m_pScenario->getLanguageMenu()->isLoading());
    // The third update is the first to reach the menu; in it the texts are mounted and the loading
    // flag drops.
    frames(1);
    EXPECT_FALSE(m_pScenario->getLanguageMenu()->isLoading());
    // French replaced English although English was mounted at "text".
    EXPECT_TRUE(CTAVFileSystem::get()->exists("/text/fr.txt"));
    // credits.txt exists only in the English folder, so its absence shows that the English mount
    // is gone.
    EXPECT_FALSE(CTAVFileSystem::get()->exists("/text/credits.txt"));
    runUntilShown(m_pScenario->getMainMenu());
    EXPECT_EQ(handler().getTitle(), "GameTitle");
    EXPECT_EQ(itemTexts(), (std::vector<std::string>{"Play", "Load Game", "Options", "Credits", "Quit"}));
    // Play leads nowhere.
    clickItem(0);
    // One second of frames, enough for a wrongly started menu change to show.
    frames(60);
    EXPECT_EQ(handler().getMenu(), m_pScenario->getMainMenu());
}

TEST_F(FrontEndTest, TheMainMenuOpensItsMenusAndBackReturns)
{
    // One trip from the main menu and back: the index of the item to click, a getter for the menu
    // it must open, and what that menu shows. An empty item list means there is nothing to click
    // there.
    struct Case
    {
        tUINT32 item;
        CTAVMenu* (*menu)(CMenuSystemScenario&);
        std::string title;
        std::vector<std::string> items;
    };
    // The spelled-out return type gives each lambda the signature of the function pointer,
    // whatever menu class the getter returns.
    const Case cases[] = {
        {2, [](CMenuSystemScenario& s) -> CTAVMenu* { return s.getOptionsMenu(); }, "Options",
         {"Audio", "Video", "Controls"}},
        {4, [](CMenuSystemScenario& s) -> CTAVMenu* { return s.getQuitMenu(); }, "Are You Sure?", {"Yes", "No"}},
        {1, [](CMenuSystemScenario& s) -> CTAVMenu* { return s.getLoadMenu(); }, "Load Game", {}},
    };
    showMainMenu();
    for (const Case& c : cases)
    {
        CTAVMenu* menu = c.menu(*m_pScenario);
        clickItem(c.item);
        runUntilShown(menu);
        EXPECT_EQ(handler().getTitle(), c.title);
        EXPECT_EQ(itemTexts(), c.items);
        // No slot was saved in this test, so the load menu has no items and the handler is told to
        // go back. Otherwise the last item does it: index 3 - 1 = 2 is "Controls", 2 - 1 = 1 is
        // "No".
        if (c.items.empty())
            handler().showPreviousMenu();
        else
            clickItem(static_cast<tUINT32>(c.items.size()) - 1);  // "Controls" and "No" go back
        // Each round must end on the main menu, because the next one clicks an item of it.
        runUntilShown(m_pScenario->getMainMenu());
    }
}

TEST_F(FrontEndTest, TheLoadMenuListsTheSlotsThatExistAndLoadsTheChosenOneOnYes)
{
    saveSlot(1, 11);
    saveSlot(3, 33);
    openFromMain(1, m_pScenario->getLoadMenu());
    EXPECT_EQ(itemTexts(), (std::vector<std::string>{"Load Slot 2", "Load Slot 4"}));

    // No loads nothing and asks the menu again.
    clickItem(1);
    // While an alert is up, the handler's item buttons are its answers: index 0 is "Yes" and index
    // 1 is "No". The same clickItem call therefore means a slot before the alert and an answer
    // after it.
    ASSERT_TRUE(handler().hasAlert());
    EXPECT_EQ(handler().getTitle(), "Do you want to continue?");
    EXPECT_EQ(handler().getText(), "This will clear the current game.");
    EXPECT_EQ(handler().getAlertType(), eAlertYesNo);
    EXPECT_EQ(itemTexts(), (std::vector<std::string>{"Yes", "No"}));
    clickItem(1);
    EXPECT_FALSE(handler().hasAlert());
    // Still the default word, neither 11 nor 33, so no slot was read.
    EXPECT_EQ(g_GameOptions.m_uSaveWord, GameOptions().m_uSaveWord);
    runUntilShown(m_pScenario->getLoadMenu());

    // Yes loads the second listed slot, slot 3.
    clickItem(1);
    // The click above raised the alert again and this one answers it; the options are loaded
    // within the click, before any further frame.
    clickItem(0);
    EXPECT_EQ(g_GameOptions.m_uSaveWord, 33u);
    runUntilShown(m_pScenario->getMainMenu());
}

TEST_F(FrontEndTest, TheSaveMenuWritesAnEmptySlotAtOnceAndAnExistingOneOnlyOnYes)
{
    saveSlot(2, 22);
    // Slot 2 is kept in card/_2.gam; its bytes are held to tell a rewritten file from an untouched
    // one.
    const std::string before = m_Folder.readFile("card/_2.gam");
    openFromMain(1, m_pScenario->getLoadMenu());
    // The main menu has no item for the save menu, so it is opened through the handler.
    handler().openMenu(m_pScenario->getSaveMenu(), 0, 1);
    runUntilShown(m_pScenario->getSaveMenu());
    EXPECT_EQ(handler().getTitle(), "Save Game Slots");
    // Unlike the load menu, this one lists all four slots, so the item index is the slot number:
    // item 2 is "Slot 3".
    EXPECT_EQ(itemTexts(), (std::vector<std::string>{"Empty Slot", "Empty Slot", "Slot 3", "Empty Slot"}));

    // Differs from the 22 in the file, so a save that goes through must change its bytes.
    g_GameOptions.m_uSaveWord = 77;
    // No: the file stays byte for byte.
    clickItem(2);
    ASSERT_TRUE(handler().hasAlert());
    EXPECT_EQ(handler().getText(), "This will overwrite an existing save game.");
    clickItem(1);
    EXPECT_EQ(m_Folder.readFile("card/_2.gam"), before);
    runUntilShown(m_pScenario->getSaveMenu());

    // Yes writes it and opens the main menu.
    clickItem(2);
    clickItem(0);
    EXPECT_NE(m_Folder.readFile("card/_2.gam"), before);
    runUntilShown(m_pScenario->getMainMenu());

    // An empty slot needs no question.
    EXPECT_EQ(m_Folder.readFile("card/_0.gam"), "");
    handler().openMenu(m_pScenario->getSaveMenu(), 0, 1);
    runUntilShown(m_pScenario->getSaveMenu());
    clickItem(0);
    EXPECT_FALSE(handler().hasAlert());
    EXPECT_EQ(m_Folder.readFile("card/_0.gam").size(), 4096u);
    runUntilShown(m_pScenario->getMainMenu());
}

TEST_F(FrontEndTest, TheCreditsScrollUpALineAtATimeAndAClickGoesBack)
{
    openFromMain(3, m_pScenario->getCreditsMenu());
    CCreditsMenu* credits = m_pScenario->getCreditsMenu();
    EXPECT_EQ(itemTexts(), std::vector<std::string>{});
    // The frame counts below are derived from the line height, so a height of zero would make them
    // meaningless; hence the ASSERT.
    const tINT32 line = credits->getLineHeight();
    ASSERT_GT(line, 0);
    EXPECT_EQ(credits->getFirstLine(), 20000);
    const tINT32 offset = credits->getOffset();
    // The text starts at the bottom edge, 480, but may already have scrolled while the menu was
    // coming in, so only the upper limit is certain.
    EXPECT_LE(offset, 480);
    frames(10);
    // The text moves one pixel per frame.
    EXPECT_EQ(credits->getOffset(), offset - 10);
    // Up to one line above the top, then the next line leads.
    frames(credits->getOffset() + line);
    EXPECT_EQ(credits->getFirstLine(), 20000);
    frames(1);
    EXPECT_EQ(credits->getFirstLine(), 20001);
    EXPECT_EQ(credits->getOffset(), -1);
    // After the three lines it starts again from the bottom.
    frames(2 * line);
    EXPECT_EQ(credits->getFirstLine(), 20000);
    EXPECT_EQ(credits->getOffset(), 480);

    // The credits have no item to click, so the press comes through the global pointer state, for
    // a single frame.
    tavPointerState.m_bAnyPressed = 1;
    frames(1);
    tavPointerState.m_bAnyPressed = 0;
    runUntilShown(m_pScenario->getMainMenu());
}

TEST_F(FrontEndTest, ExitDeletesTheMenusAndTheWorldAndLeavesNoMenuOnScreen)
{
    // World and frame are fetched before exit(), since the scenario's getters return null after
    // it. The old frame pointer is only compared afterwards, never followed.
    GameFrontEndMenuWorld* world = m_pScenario->getWorld();
    EXPECT_TRUE(CTAVGameEngine::get()->hasScenarioObject(world));
    EXPECT_TRUE(CTAVGraphicsEngine::get()->hasScenarioObject(world));
    const tavWidget* frame = handler().getFrame();
    ASSERT_EQ(CTAVGUI::get()->getRoot(), frame);
    // TearDown still deletes the scenario later, so its destructor must cope with an exit that has
    // already run.
    m_pScenario->exit();
    EXPECT_EQ(m_pScenario->getWorld(), nullptr);
    EXPECT_EQ(m_pScenario->getMainMenu(), nullptr);
    EXPECT_EQ(m_pScenario->getLanguageMenu(), nullptr);
    EXPECT_NE(CTAVGUI::get()->getRoot(), frame);
}

namespace
{
// Moves every answer button down by ten after the layout placed it.
struct NudgingHandler : tavGameAlertCallbackHandler
{
    tINT32 getButtonPosition(CGameMenuHandler* handler, tavPoint2i& out, tUINT32 index, tUINT32 count,
                             tavWidget* button) override
    {
        // The position already holds the layout's result, so this shifts it: 260 becomes 270.
        out.y += 10;
        return 1;
    }
    tINT32 onButton(CGameMenuHandler* handler, tUINTPTR id) override
    {
        // The id is the index of the answer, so "No" arrives as 1.
        answers.push_back(id);
        return 1;
    }
    std::vector<tUINTPTR> answers;
};
}

TEST_F(FrontEndTest, TheTemplateAlertPlacesItsButtonsAroundTheMiddle)
{
    CGameTemplateAlert alert("Title", "Body", nullptr, nullptr);
    EXPECT_EQ(alert.getType(), eAlertOK);
    tavGUIFrame button(0, 0, tavGUISize(100, 40));
    struct Case
    {
        tUINT32 index, count;
        tINT32 x;
    };
    // On a 640-pixel screen with 100-pixel buttons the middle is 320. A single button starts at
    // 320 - 50 = 270. A pair keeps 16 pixels on each side of the middle: 320 - 16 - 100 = 204 and
    // 320 + 16 = 336.
    for (const Case& c : {Case{0, 2, 204}, Case{1, 2, 336}, Case{0, 1, 270}})
    {
        tavPoint2i at{0, 0};
        alert.getButtonPosition(&handler(), at, c.index, c.count, &button);
        EXPECT_EQ(at.x, c.x) << c.index << " of " << c.count;
        EXPECT_EQ(at.y, 260);
    }
    tavPoint2i at{0, 0};
    alert.getTitlePosition(&handler(), at, "Title");
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 105);
    alert.getTextPosition(&handler(), at, "Body");
    EXPECT_EQ(at.x, 320);
    EXPECT_EQ(at.y, 155);

    NudgingHandler chained;
    // Names the main menu as the one to open after the answer and passes the handler to be
    // chained.
    CGameTemplateAlert nudged("Title", "Body", m_pScenario->getMainMenu(), &chained, eAlertYesNo);
    at = {0, 0};
    nudged.getButtonPosition(&handler(), at, 1, 2, &button);
    EXPECT_EQ(at.y, 270);
    // The answer reaches the chained handler, then the follow-up menu opens.
    runUntilShown(m_pScenario->getLanguageMenu());
    handler().setAlert(&nudged);
    EXPECT_EQ(itemTexts(), (std::vector<std::string>{"Yes", "No"}));
    clickItem(1);
    EXPECT_EQ(chained.answers, std::vector<tUINTPTR>{1});
    runUntilShown(m_pScenario->getMainMenu());
}

TEST_F(FrontEndTest, TheTemplateScenarioRegistersItsWorld)
{
    // Runs beside the fixture's menu scenario and owns a world of its own; exit() is called while
    // the engines that world is registered with still exist.
    CTemplateScenario scenario;
    scenario.enter(0);
    CGameObject* world = scenario.getOwnedObject();
    ASSERT_NE(dynamic_cast<CTemplateWorld*>(world), nullptr);
    EXPECT_TRUE(CTAVGameEngine::get()->hasScenarioObject(world));
    EXPECT_TRUE(CTAVGraphicsEngine::get()->hasScenarioObject(world));
    scenario.exit();
}

TEST(KeyMapTest, TheDefaultKeyMapReplacesEveryBindingWithItsSixteenPairs)
{
    CTAVInputManager* input = CTAVInputManager::create();
    // Action 99 on key 65 is a binding the default map must remove; the empty row for key 65
    // checks it.
    input->bindKey(99, 65);
    setDefaultKeyMap();
    struct Case
    {
        tavInputKeyCode key;
        std::vector<tavInputAction> actions;
    };
    // The lists add up to the sixteen pairs, and no action appears under two keys.
    const Case cases[] = {
        {90, {2, 22, 13}}, {27, {8, 9}}, {88, {3, 23, 12}}, {75, {6, 10}}, {77, {7, 11}},
        {32, {1}},         {96, {24}},   {49, {4}},         {50, {5}},     {65, {}},
    };
    const tavInputAction all[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 22, 23, 24, 99};
    for (const Case& c : cases)
    {
        // A press is visible after the next update. Releasing the key and updating again clears
        // it, so one row cannot leak into the next.
        input->keyDown(c.key);
        input->update(kFrame);
        for (tavInputAction action : all)
        {
            const bool bound = std::find(c.actions.begin(), c.actions.end(), action) != c.actions.end();
            EXPECT_EQ(input->wasActionPressed(action), bound ? 1 : 0) << int(c.key) << " action " << action;
        }
        input->keyUp(c.key);
        input->update(kFrame);
    }
    // There is no fixture here, so the test destroys the input manager itself.
    CTAVInputManager::destroy();
}
