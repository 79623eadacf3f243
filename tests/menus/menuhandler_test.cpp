// The menu handler: showing menus, the state machine, the back stack,
// alerts and the routing of button activations.
#include "menu_support.h"

using namespace menutest;

namespace
{
class MenuHandlerTest : public MenuTest
{
protected:
    // Opens the menu and runs its fly-in to the end.
    void showFully(CTAVMenu* menu, tINT32 atOnce = 0, tINT32 remember = 0)
    {
        handler().openMenu(menu, atOnce, remember);
        runUntilShown();
    }

    void runUntilShown()
    {
        // The bound turns a state that is not reached into a failure instead of an endless loop.
        for (tINT32 n = 0; n < 1000 && handler().getState() != CGameMenuHandler::eShown; n++)
            handler().update(kFrame);
        // A fatal assertion leaves only this helper. The calling test goes on, so its later checks
        // may fail as well.
        ASSERT_EQ(CGameMenuHandler::eShown, handler().getState());
    }

    std::vector<std::string> visibleTexts()
    {
        std::vector<std::string> texts;
        // getItemButton returns null past the last item, which ends the loop. Hidden items are
        // skipped, because they can still hold the text of an earlier menu.
        for (tUINT32 i = 0; tavGUIButton* item = handler().getItemButton(i); i++)
        {
            if (item->isVisible())
                texts.push_back(item->getShownText());
        }
        return texts;
    }

    // A click through the GUI: press and release over the point.
    static void click(const tavPoint2i& point)
    {
        CTAVGUI* gui = CTAVGUI::get();
        // Moving, pressing and releasing get an update of their own, so the GUI handles them as
        // three separate steps.
        gui->setPointerPosition(point);
        gui->update(kFrame);
        gui->setPointerButtonDown();
        gui->update(kFrame);
        gui->setPointerButtonUp();
        gui->update(kFrame);
    }

    static tavPoint2i middleOf(tavWidget* widget)
    {
        tavRect rect;
        widget->getRect(rect);
        return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    }

};

const std::vector<const char*> kThree = {"Play", "Options", "Quit"};
} // namespace

TEST_F(MenuHandlerTest, ConstructionMakesEightItemsAndABackButtonOffTheGUI)
{
    for (tUINT32 i = 0; i < 8; i++)
    {
        tavGUIButton* item = handler().getItemButton(i);
        ASSERT_NE(nullptr, item);
        // The id equals the index, and it is what the menu or alert receives when the item is
        // activated.
        EXPECT_EQ(i, item->getId());
        EXPECT_EQ(240, item->getWidth());
        EXPECT_EQ(48, item->getHeight());
        EXPECT_EQ(handler().getFrame(), item->getParent());
    }
    EXPECT_EQ(nullptr, handler().getItemButton(8));
    tavWidget* back = handler().getBackButton();
    // The largest value of the id type, so the back button cannot be confused with items 0 to 7.
    EXPECT_EQ(static_cast<tUINTPTR>(-1), back->getId());
    EXPECT_EQ(32, back->getX());
    EXPECT_EQ(320, back->getY());
    EXPECT_EQ(48, back->getWidth());
    EXPECT_EQ(48, back->getHeight());
    // Building a handler leaves the game screen as the root; its own frame takes over only when a
    // menu or alert is shown.
    EXPECT_EQ(m_pGame, CTAVGUI::get()->getRoot());
    EXPECT_EQ(CGameMenuHandler::eNoMenu, handler().getState());
    EXPECT_TRUE(handler().isMenuMode());
}

TEST_F(MenuHandlerTest, ShowMenuReadsTheTextsUpToTheNullEntry)
{
    RecordingMenu menu(kThree);
    handler().openMenu(&menu, 0, 0);
    EXPECT_EQ(handler().getFrame(), CTAVGUI::get()->getRoot());
    EXPECT_EQ((std::vector<std::string>{"Play", "Options", "Quit"}), visibleTexts());
    EXPECT_TRUE(handler().getItemButton(2)->isVisible());
    EXPECT_FALSE(handler().getItemButton(3)->isVisible());
    EXPECT_EQ(200, handler().getItemButton(2)->getY());
    EXPECT_EQ("Title", handler().getTitle());
    // Opening moves the back button from x = 32, where construction put it, to 35.
    EXPECT_EQ(35, handler().getBackButton()->getX());
    EXPECT_EQ(320, handler().getBackButton()->getY());
}

// Exactly eight entries without a terminating null: none beyond is read.
TEST_F(MenuHandlerTest, ShowMenuReadsAtMostEightTexts)
{
    const char* const eight[8] = {"1", "2", "3", "4", "5", "6", "7", "8"};
    // Calls showMenu without an open menu: setting the texts and the visibility does not depend on
    // one.
    handler().showMenu("All", eight, 0);
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}), visibleTexts());
}

TEST_F(MenuHandlerTest, BackButtonAppearsAfterTheFlyInOnlyWhenAsked)
{
    for (tINT32 showBack : {0, 1})
    {
        CGameMenuHandler handler;
        RecordingMenu menu(kThree, showBack);
        // Made visible first, so that opening the menu has to hide it again.
        handler.getBackButton()->setVisible(1);
        handler.openMenu(&menu, 0, 0);
        EXPECT_FALSE(handler.getBackButton()->isVisible()) << showBack;
        EXPECT_EQ(49, updatesUntilStateChanges(handler)) << showBack;
        EXPECT_EQ(CGameMenuHandler::eShown, handler.getState());
        // Whether a back button is wanted is given when the menu is shown, but it takes effect
        // only once the items have arrived.
        EXPECT_EQ(showBack, handler.getBackButton()->isVisible()) << showBack;
        EXPECT_EQ(1, menu.shown);
    }
}

TEST_F(MenuHandlerTest, OpenMenuDuringAFlyInChangesNothing)
{
    RecordingMenu first(kThree), second({"Other"});
    handler().openMenu(&first, 0, 1);
    handler().update(kFrame);
    // Taken after one step, when the item has left its start at 640. Starting the flight again
    // would put it back and show up in the comparison below.
    tINT32 x = handler().getItemButton(0)->getX();
    handler().openMenu(&second, 0, 1);
    // Even the request to switch at once is refused during a flight, and asking to remember the
    // menu must not leave an entry on the back stack.
    handler().openMenu(&second, 1, 1);
    EXPECT_EQ(&first, handler().getMenu());
    EXPECT_EQ(CGameMenuHandler::eFlyingIn, handler().getState());
    EXPECT_EQ(x, handler().getItemButton(0)->getX());
    EXPECT_EQ(0u, handler().getBackStackSize());
    EXPECT_EQ((std::vector<std::string>{"Play", "Options", "Quit"}), visibleTexts());
}

TEST_F(MenuHandlerTest, ARememberedMenuComesBackWithTheBackButton)
{
    RecordingMenu a(kThree), b({"Easy", "Hard"});
    showFully(&a);
    // The current menu goes onto the back stack at once, while the new one waits until the fly-out
    // is over.
    handler().openMenu(&b, 0, 1);
    EXPECT_EQ(CGameMenuHandler::eFlyingOut, handler().getState());
    EXPECT_EQ(1u, handler().getBackStackSize());
    // Items leaving the screen can no longer be chosen, so a late click cannot reach the menu
    // being closed.
    EXPECT_FALSE(handler().getItemButton(0)->isEnabled());
    EXPECT_FALSE(handler().getBackButton()->isVisible());

    // The update that ends the fly-out also closes the old menu and shows the new one, so the
    // state goes straight from flying out to flying in.
    EXPECT_EQ(45, updatesUntilStateChanges(handler()));
    EXPECT_EQ(1, a.closed);
    EXPECT_EQ(&b, handler().getMenu());
    EXPECT_EQ(CGameMenuHandler::eFlyingIn, handler().getState());
    EXPECT_EQ((std::vector<std::string>{"Easy", "Hard"}), visibleTexts());
    runUntilShown();

    // Going back takes the menu from the stack and does not push the one being left; otherwise two
    // menus would lead back and forth without end.
    handler().getBackButton()->activate();
    EXPECT_EQ(0u, handler().getBackStackSize());
    EXPECT_EQ(CGameMenuHandler::eFlyingOut, handler().getState());
    updatesUntilStateChanges(handler());
    EXPECT_EQ(&a, handler().getMenu());
    EXPECT_EQ((std::vector<std::string>{"Play", "Options", "Quit"}), visibleTexts());
    runUntilShown();

    // With the stack empty the back button flies the menu out and closes.
    handler().getBackButton()->activate();
    updatesUntilStateChanges(handler());
    EXPECT_EQ(CGameMenuHandler::eNoMenu, handler().getState());
    EXPECT_FALSE(handler().hasMenu());
    EXPECT_EQ(m_pGame, CTAVGUI::get()->getRoot());
}

TEST_F(MenuHandlerTest, SwitchingAtOnceSkipsTheFlyOut)
{
    RecordingMenu a(kThree), b({"Easy"});
    showFully(&a);
    // The old menu is closed within the call itself. Only the fly-out is skipped; the new menu
    // still flies in.
    handler().openMenu(&b, 1, 0);
    EXPECT_EQ(1, a.closed);
    EXPECT_EQ(&b, handler().getMenu());
    EXPECT_EQ(CGameMenuHandler::eFlyingIn, handler().getState());
    EXPECT_EQ(0u, handler().getBackStackSize());
    runUntilShown();
    // Passing null closes the menu. Although remembering is asked for, nothing is pushed, and the
    // game screen becomes the root again.
    handler().openMenu(nullptr, 1, 1);
    EXPECT_EQ(CGameMenuHandler::eNoMenu, handler().getState());
    EXPECT_EQ(0u, handler().getBackStackSize());
    EXPECT_EQ(m_pGame, CTAVGUI::get()->getRoot());
}

TEST_F(MenuHandlerTest, ItemActivationReachesTheMenu)
{
    RecordingMenu menu(kThree);
    showFully(&menu);
    // activate goes straight to the button's handler, without the pointer routing that the click
    // test covers.
    handler().getItemButton(2)->activate();
    EXPECT_EQ((std::vector<tUINTPTR>{2}), menu.chosen);
}

// Press and release over an item through the GUI's routing.
TEST_F(MenuHandlerTest, AClickOnAnArrivedItemIsChosen)
{
    // Built without a back button, so that the click on its place further down has to miss.
    RecordingMenu menu(kThree, 0);
    handler().openMenu(&menu, 0, 0);
    handler().update(kFrame);
    // Still flying: disabled, so not chosen.
    click(middleOf(handler().getItemButton(0)));
    EXPECT_TRUE(menu.chosen.empty());
    runUntilShown();
    // The item now lies at (200, 142) and measures 240 by 48, so the click lands at (320, 166).
    click(middleOf(handler().getItemButton(1)));
    EXPECT_EQ((std::vector<tUINTPTR>{1}), menu.chosen);
    // The hidden back button and hidden items are not hit.
    click(middleOf(handler().getBackButton()));
    click(middleOf(handler().getItemButton(6)));
    EXPECT_EQ((std::vector<tUINTPTR>{1}), menu.chosen);
    // A hit on the back button would have started the fly-out, so the unchanged state shows that
    // the click missed.
    EXPECT_EQ(CGameMenuHandler::eShown, handler().getState());
}

struct AlertCase
{
    tINT32 type;
    std::vector<std::string> labels;
};

TEST_F(MenuHandlerTest, EachAlertTypeShowsItsLabelledButtons)
{
    // The last two types, 5 and -1, match no set of buttons. The alert is still shown with its
    // title and text, but without an answer to choose.
    const AlertCase cases[] = {{eAlertYesNo, {"Yes", "No"}}, {eAlertOK, {"OK"}},         {eAlertYes, {"Yes"}},
                               {eAlertCancel, {"Cancel"}},   {eAlertOKCancel, {"OK", "Cancel"}}, {5, {}},
                               {-1, {}}};
    for (const AlertCase& c : cases)
    {
        CGameMenuHandler handler;
        RecordingAlert alert(c.type);
        handler.setAlert(&alert);
        std::vector<std::string> labels;
        for (tUINT32 i = 0; i < 8; i++)
        {
            tavGUIButton* item = handler.getItemButton(i);
            if (item->isVisible())
            {
                labels.push_back(item->getShownText());
                // The recording alert puts the index into x and the button count into y. For Yes
                // and No the second button is at (300, 302), which shows that both numbers reached
                // it correctly.
                EXPECT_EQ(100 + 200 * static_cast<tINT32>(i), item->getX()) << c.type;
                EXPECT_EQ(300 + static_cast<tINT32>(c.labels.size()), item->getY()) << c.type;
            }
        }
        EXPECT_EQ(c.labels, labels) << c.type;
        EXPECT_FALSE(handler.getBackButton()->isVisible());
        EXPECT_FALSE(handler.isMenuMode());
        EXPECT_EQ(c.type, handler.getAlertType());
        EXPECT_EQ("Sure?", handler.getTitle());
        EXPECT_EQ("Really quit", handler.getText());
        handler.openMenu(nullptr, 1, 0);
        // The root is put back by hand, so the handler of the next row again starts over the game
        // screen.
        CTAVGUI::get()->setRoot(m_pGame);
    }
}

TEST_F(MenuHandlerTest, AnAnswerRestoresTheRootBeforeTheAlertHearsIt)
{
    RecordingAlert alert(eAlertYesNo);
    handler().setAlert(&alert);
    EXPECT_TRUE(handler().hasAlert());
    EXPECT_EQ(handler().getFrame(), CTAVGUI::get()->getRoot());
    handler().getItemButton(1)->activate();
    EXPECT_EQ((std::vector<tUINTPTR>{1}), alert.answers);
    // The alert noted the root while it was being answered. Because the root is restored first, a
    // menu or alert opened from within an answer keeps the root it sets.
    EXPECT_EQ((std::vector<tavWidget*>{m_pGame}), alert.rootsAtAnswer);
    EXPECT_FALSE(handler().hasAlert());
    EXPECT_EQ(m_pGame, CTAVGUI::get()->getRoot());
    // A later activation in alert mode has no alert to go to.
    handler().getItemButton(0)->activate();
    EXPECT_EQ(1u, alert.answers.size());
}

TEST_F(MenuHandlerTest, AnAlertOverAMenuPausesItAndIsAnswerable)
{
    RecordingMenu menu(kThree);
    handler().openMenu(&menu, 0, 0);
    handler().update(kFrame);
    tINT32 x = handler().getItemButton(2)->getX();
    RecordingAlert alert(eAlertOK);
    handler().setAlert(&alert);
    // While an alert is up the update goes to it and not to the menu, so the items stay where they
    // were in mid-flight.
    handler().update(kFrame);
    EXPECT_EQ(x, handler().getItemButton(2)->getX());
    EXPECT_EQ(1, alert.updates);
    // The answer button of an alert over a flying menu is usable.
    EXPECT_TRUE(handler().getItemButton(0)->isEnabled());
    handler().draw();
    EXPECT_EQ(1, alert.draws);
    EXPECT_EQ(0, menu.draws);
    handler().getItemButton(0)->activate();
    EXPECT_EQ((std::vector<tUINTPTR>{0}), alert.answers);
    // The menu's frame was already the root when the alert came, so that is what the answer
    // restores, and not the game screen.
    EXPECT_EQ(handler().getFrame(), CTAVGUI::get()->getRoot());
    // The menu goes on with what the alert left shown.
    EXPECT_EQ(CGameMenuHandler::eFlyingIn, handler().getState());
    runUntilShown();
}

TEST_F(MenuHandlerTest, OnlyAnAlertIsNotUpdatedButDrawn)
{
    RecordingAlert alert(eAlertOK);
    // With neither a menu nor an alert the handler draws nothing, not even the game screen.
    handler().draw();
    EXPECT_EQ(0, m_GameDraws.draws);
    handler().setAlert(&alert);
    handler().update(kFrame);
    // Without a menu beneath it the alert gets no update, in contrast to an alert over a menu, yet
    // it is drawn together with the game screen.
    EXPECT_EQ(0, alert.updates);
    handler().draw();
    EXPECT_EQ(1, alert.draws);
    EXPECT_EQ(1, m_GameDraws.draws);
}

TEST_F(MenuHandlerTest, AMenuDrawsOverTheGameScreen)
{
    RecordingMenu menu(kThree);
    handler().openMenu(&menu, 0, 0);
    handler().draw();
    // The handler's frame has taken the game screen's place as root, so the handler has the game
    // screen drawn itself.
    EXPECT_EQ(1, m_GameDraws.draws);
    EXPECT_EQ(1, menu.draws);
}

// The root a menu opened under an alert gives back is the game's, not the
// alert's frame.
TEST_F(MenuHandlerTest, AMenuOpenedUnderAnAlertGivesTheGameScreenBack)
{
    RecordingAlert alert(eAlertYesNo);
    RecordingMenu menu(kThree);
    {
        CGameMenuHandler handler;
        handler.setAlert(&alert);
        // The current root is now the handler's own frame, shown for the alert. Saving that as the
        // root to return to would leave the GUI with a destroyed frame once the handler is gone.
        handler.openMenu(&menu, 0, 0);
        EXPECT_EQ(CGameMenuHandler::eFlyingIn, handler.getState());
        EXPECT_EQ(handler.getFrame(), CTAVGUI::get()->getRoot());
    }
    EXPECT_EQ(m_pGame, CTAVGUI::get()->getRoot());
}

TEST_F(MenuHandlerTest, BackStackIsLastInFirstOut)
{
    RecordingMenu a(kThree), b(kThree);
    // Popping an empty stack gives null and is not an error, so a caller can tell that there is no
    // menu to go back to.
    EXPECT_EQ(nullptr, handler().popMenu());
    handler().pushMenu(&a);
    handler().pushMenu(&b);
    EXPECT_EQ(&b, handler().popMenu());
    EXPECT_EQ(&a, handler().popMenu());
    EXPECT_EQ(nullptr, handler().popMenu());
    handler().pushMenu(&a);
    // Clearing drops the remembered entries without opening them.
    handler().clearMenus();
    EXPECT_EQ(0u, handler().getBackStackSize());
}

TEST_F(MenuHandlerTest, DestroyingAShownHandlerGivesTheRootBack)
{
    RecordingMenu menu(kThree);
    {
        // Destroyed at the end of the block while its menu is still flying in. The menu is
        // declared outside and outlives it, and the destructor has to take the frame off the GUI
        // before the frame goes.
        CGameMenuHandler handler;
        handler.openMenu(&menu, 0, 0);
        EXPECT_EQ(handler.getFrame(), CTAVGUI::get()->getRoot());
    }
    EXPECT_EQ(m_pGame, CTAVGUI::get()->getRoot());
}
