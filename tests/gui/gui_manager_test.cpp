/*
 * Drives the GUI singleton with pointer and key input and checks which widget is told what, and in
 * which order. Input is set first and has an effect on widgets when update routes it, mostly
 * through the fixture's frame helper; the widgets then report to the recording handler, whose text
 * entries the tests compare. RoutingTest starts with a root and two buttons, while the plain
 * GuiTest cases start without a root. Later tests cover changes of root during a callback and the
 * split between widgets the GUI knows and those the management engine deletes.
 */
#include "core/tavlib/utils.h"
#include "gui/widgets.h"
#include "game/scenario.h"
#include "gui_support.h"

namespace
{
// Focus, capture and key events are left out, so a test that compares pointer events needs no
// entries for them.
const std::vector<std::string> kPointerEvents = {
    "onPress",       "onDragInside",          "onRelease",      "onLeaveWhilePressed", "onDragOutside",
    "onReenterWhilePressed", "onPointerEnter", "onPointerLeave", "onActivatedWith",     "onActivated"};

// A root frame with two buttons side by side: A at (0, 0), B at (100, 0),
// each 80 x 40.
class RoutingTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        root = std::make_unique<tavGUIFrame>(0, 0);
        a = std::make_unique<tavGUIButton>(0, 0, tavGUIButtonParams("A", 80, tavColorRGBA::White, 0));
        b = std::make_unique<tavGUIButton>(100, 0, tavGUIButtonParams("B", 80, tavColorRGBA::White, 0));
        root->addChild(a.get());
        root->addChild(b.get());
        handler.name(a.get(), "A");
        handler.name(b.get(), "B");
        // The buttons get no handler of their own here, yet both report to this one: the call on
        // the root reaches the children added above.
        root->setCallbackHandler(&handler, 1);
        gui->setRoot(root.get());
        // The point (300, 300) lies off both buttons, so each test starts with nothing hovered or
        // pressed. Clearing the events afterwards removes what the setup itself caused.
        frame(300, 300, false);
        handler.events.clear();
    }

    std::vector<std::string> pointerEvents() const { return handler.only(kPointerEvents); }

    // Members are destroyed in reverse order, so both buttons go before the root that has them as
    // children. The root holds plain pointers and these members own the widgets.
    std::unique_ptr<tavGUIFrame> root;
    std::unique_ptr<tavGUIButton> a;
    std::unique_ptr<tavGUIButton> b;
};
} // namespace

TEST_F(GuiTest, AFreshGuiHidesItsPointerUntilMadeVisible)
{
    EXPECT_FALSE(gui->isPointerVisible());
    EXPECT_EQ(32, gui->getPointerSize());
    gui->setPointerVisible(1);
    EXPECT_TRUE(gui->isPointerVisible());
    // Mode 4 hides the pointer although its visible flag stays set, which is why mode 0 shows it
    // again without another setPointerVisible.
    gui->setPointerMode(4);
    EXPECT_FALSE(gui->isPointerVisible());
    gui->setPointerMode(0);
    EXPECT_TRUE(gui->isPointerVisible());
    // In mode 2 the button decides: the pointer is hidden here and appears once the button goes
    // down.
    gui->setPointerMode(2);
    EXPECT_FALSE(gui->isPointerVisible());
    gui->setPointerButtonDown();
    EXPECT_TRUE(gui->isPointerVisible());
    gui->setPointerMode(1);
    // The button is still held from above, so this shows that in mode 1 the flag counts and the
    // button does not.
    gui->setPointerFlag(0);
    EXPECT_FALSE(gui->isPointerVisible());
}

TEST_F(GuiTest, InModeThreeTypingHidesThePointerUntilItMoves)
{
    gui->setPointerMode(3);
    gui->setPointerPosition(pt(10, 10));
    EXPECT_TRUE(gui->isPointerVisible());
    gui->setKeyDown(65);
    EXPECT_FALSE(gui->isPointerVisible());
    // Setting the position it already has is no movement, so the pointer stays hidden. One pixel
    // further, at (11, 10), is enough to bring it back.
    gui->setPointerPosition(pt(10, 10));
    EXPECT_FALSE(gui->isPointerVisible());
    gui->setPointerPosition(pt(11, 10));
    EXPECT_TRUE(gui->isPointerVisible());
}

TEST_F(GuiTest, ASecondCreateWarnsAndKeepsTheGui)
{
    EXPECT_EQ(gui, CTAVGUI::create());
    EXPECT_TRUE(loggedOnce("Attempting to re-create the singleton, CTAVGUI"));
}

TEST_F(GuiTest, GetWithoutAGuiWarnsAndMakesOne)
{
    CTAVGUI::destroy();
    // Messages from the fixture's own create and from destroy are dropped, so that loggedOnce
    // counts what get logs.
    captured().clear();
    gui = CTAVGUI::get();
    ASSERT_NE(nullptr, gui);
    EXPECT_TRUE(loggedOnce("The 'CTAVGUI' singleton is being created implicitly from a get()."));
    // The implicitly made GUI knows nothing of the fixture's surface, which was given to the
    // destroyed one.
    gui->setDrawSurface(&surface);
}

TEST_F(GuiTest, TheSkinPointerImageTakesThePressedRegionsWidth)
{
    SampleSkin skin(1, 1);
    // The setter returns the skin it replaces, which is null the first time.
    EXPECT_EQ(nullptr, gui->setSkin(&skin));
    gui->usePointerImageOfSkin();
    EXPECT_EQ(32, gui->getPointerSize());
    gui->setSkin(nullptr);
    // With no skin to ask, the size becomes 0 instead of keeping the earlier 32.
    gui->usePointerImageOfSkin();
    EXPECT_EQ(0, gui->getPointerSize());
}

TEST_F(GuiTest, ThePointerDrawsItsRegionForTheButtonState)
{
    SampleSkin skin(1, 1);
    gui->setSkin(&skin);
    gui->usePointerImageOfSkin();
    gui->setPointerPosition(pt(5, 6));
    // The pointer is still hidden, so this call must draw nothing; of the three draws below and
    // here, two are recorded.
    gui->drawPointer(1);
    EXPECT_TRUE(surface.calls.empty());
    gui->setPointerVisible(1);
    gui->drawPointer(1);
    gui->setPointerButtonDown();
    gui->drawPointer(1);
    ASSERT_EQ(2u, surface.calls.size());
    EXPECT_EQ(29, surface.calls[0].region);
    EXPECT_EQ(30, surface.calls[1].region);
    EXPECT_EQ(5, surface.calls[0].rect.left);
    // The region is 32 x 32, so from (5, 6) the sprite ends at 5 + 32 = 37 and 6 + 32 = 38.
    EXPECT_EQ(37, surface.calls[0].rect.right);
    EXPECT_EQ(38, surface.calls[0].rect.bottom);
    EXPECT_EQ(tavColorRGBA::White, surface.calls[0].colour);
    // The skin is a local and dies before TearDown runs, so the GUI has to let go of it here.
    gui->setSkin(nullptr);
}

TEST_F(GuiTest, KeyBitsTellPressesAndReleasesAcrossRoutings)
{
    gui->setKeyDown(200);
    EXPECT_TRUE(gui->isKeyDown(200));
    EXPECT_TRUE(gui->wasKeyPressed(200));
    // Pressed and released are differences against the last routing. After update the key is still
    // down but no longer newly pressed.
    gui->update(0.0f);
    EXPECT_FALSE(gui->wasKeyPressed(200));
    gui->setKeyState(200, 0);
    EXPECT_TRUE(gui->isKeyUp(200));
    EXPECT_TRUE(gui->wasKeyReleased(200));
    // Each word holds 32 keys. Bit 3 of word 2 is key 2 * 32 + 3 = 67.
    tUINT32 words[CTAVGUI::kKeyWords] = {0, 0, 1u << 3};
    EXPECT_EQ(1, gui->setKeyStates(words));
    EXPECT_TRUE(gui->isKeyDown(67));
    EXPECT_FALSE(gui->isKeyDown(300));
}

TEST_F(GuiTest, QueriesWithoutARootAnswerNull)
{
    EXPECT_EQ(nullptr, gui->findWidgetAt(pt(0, 0), 1));
    EXPECT_EQ(nullptr, gui->findWidgetByName("score"));
    EXPECT_EQ(nullptr, gui->findWidgetByLetterNumber('s', 0));
    EXPECT_EQ(nullptr, gui->findWidgetByTag(0));
    // With neither root nor focus both calls must do nothing and leave the focus null.
    gui->activateFocusWidget();
    gui->focusNextWidget();
    EXPECT_EQ(nullptr, gui->getFocusWidget());
}

TEST_F(RoutingTest, AClickRunsPressDragsAndReleaseInOrder)
{
    frame(10, 10, false);
    handler.events.clear();
    frame(10, 10, true);
    EXPECT_EQ(a.get(), gui->getFocusWidget());
    EXPECT_EQ(a.get(), gui->getCaptureWidget());
    // A ends at x = 80 and B begins at 100, so 90 lies in the gap and B takes no part in the
    // click.
    frame(90, 10, true);
    frame(20, 10, true);
    frame(20, 10, false);
    // The drag is reported before the leave or re-enter it causes, and the release before the
    // activation.
    std::vector<std::string> expected = {
        "A onPress 10,10",
        "A onDragOutside 90,10",
        "A onLeaveWhilePressed 90,10",
        "A onDragInside 20,10",
        "A onReenterWhilePressed 20,10",
        "A onRelease 20,10",
        "A onActivatedWith",
        "A onActivated",
    };
    EXPECT_EQ(expected, pointerEvents());
    EXPECT_EQ(nullptr, gui->getCaptureWidget());
    // A completed click gives up the focus it took on the press, not just the capture.
    EXPECT_EQ(nullptr, gui->getFocusWidget());
}

TEST_F(RoutingTest, ReleasingOutsideAfterLeavingDoesNotActivate)
{
    frame(10, 10, true);
    frame(90, 10, true);
    // A still holds the capture and so hears the release at 90, but having been left it does not
    // activate.
    frame(90, 10, false);
    EXPECT_EQ(0, handler.count("A onActivated"));
    EXPECT_EQ(1, handler.count("A onRelease 90,10"));
}

TEST_F(RoutingTest, APressSlidesOntoAWidgetWithFlagEight)
{
    b->setFlags(eWidgetPressSlidesOn, 1);
    frame(10, 10, true);
    handler.events.clear();
    // The button stays down while the pointer moves onto B. A is released without activating, then
    // B takes the press and the capture, so the later release activates B.
    frame(110, 10, true);
    std::vector<std::string> expected = {
        "A onDragOutside 110,10",
        "A onLeaveWhilePressed 110,10",
        "A onRelease 110,10",
        "B onPress 110,10",
    };
    EXPECT_EQ(expected, pointerEvents());
    EXPECT_EQ(b.get(), gui->getCaptureWidget());
    frame(110, 10, false);
    EXPECT_EQ(1, handler.count("B onActivated"));
    EXPECT_EQ(0, handler.count("A onActivated"));
}

TEST_F(RoutingTest, MovingWithoutTheButtonLeavesThenEnters)
{
    frame(10, 10, false);
    handler.events.clear();
    frame(110, 12, false);
    // The leave carries the last position on A, (10, 10), while the enter carries the new one.
    std::vector<std::string> expected = {"A onPointerLeave 10,10", "B onPointerEnter 110,12"};
    EXPECT_EQ(expected, pointerEvents());
    EXPECT_TRUE(b->isHovered());
    EXPECT_FALSE(a->isHovered());
}

TEST_F(RoutingTest, HeldButtonEnteringAFlagEightWidgetPressesIt)
{
    b->setFlags(eWidgetPressSlidesOn, 1);
    // The press begins on empty space and captures nothing. B can still take it when the held
    // pointer arrives, because of the flag.
    frame(300, 300, true);
    frame(110, 10, true);
    EXPECT_EQ(1, handler.count("B onPress 110,10"));
    EXPECT_EQ(b.get(), gui->getCaptureWidget());
}

TEST_F(RoutingTest, APressOnNothingDropsTheFocusAndADisabledButtonIgnoresIt)
{
    gui->setFocusWidget(a.get());
    frame(300, 300, true);
    EXPECT_EQ(nullptr, gui->getFocusWidget());
    EXPECT_EQ(1, handler.count("A onFocusLost"));
    // The button must go up first; otherwise the frame at (110, 10) would continue a held press
    // and not start a new one.
    frame(300, 300, false);

    b->disable();
    handler.events.clear();
    frame(110, 10, true);
    EXPECT_TRUE(pointerEvents().empty());
    EXPECT_FALSE(b->isPressed());
}

TEST_F(RoutingTest, AHiddenButtonIsNotHit)
{
    b->hide();
    frame(110, 10, true);
    frame(110, 10, false);
    EXPECT_EQ(0, handler.count("B onPress 110,10"));
    EXPECT_EQ(0, handler.count("B onActivated"));
}

TEST_F(RoutingTest, SettingTheSameRootKeepsFocusAndCapture)
{
    frame(10, 10, true);
    // Setting the current root again must be no change at all, or the running press on A would be
    // lost.
    gui->setRoot(root.get());
    EXPECT_EQ(a.get(), gui->getFocusWidget());
    EXPECT_EQ(a.get(), gui->getCaptureWidget());
    tavGUIFrame other(0, 0);
    handler.events.clear();
    EXPECT_EQ(root.get(), gui->setRoot(&other));
    // The whole event list is compared: a new root takes away focus, then capture, and sends no
    // onRelease or activation.
    std::vector<std::string> expected = {"A onFocusLost", "A onCaptureLost"};
    EXPECT_EQ(expected, handler.events);
    EXPECT_EQ(nullptr, gui->getFocusWidget());
    EXPECT_EQ(nullptr, gui->getCaptureWidget());
}

TEST_F(RoutingTest, KeysGoToTheFocusedWidgetElseToTheListener)
{
    struct Listener : tavGUIKeyboardListener
    {
        void onKeyPressed(tUINT32 key) override { keys.push_back("down " + std::to_string(key)); }
        void onKeyReleased(tUINT32 key) override { keys.push_back("up " + std::to_string(key)); }
        std::vector<std::string> keys;
    } listener;
    gui->setKeyboardListener(&listener);
    gui->setFocusWidget(a.get());
    // Key 66 is set before 65, yet the widget hears 65 first: update reports keys in ascending
    // order, not in the order they were set.
    gui->setKeyDown(66);
    gui->setKeyDown(65);
    gui->update(0.0f);
    gui->setKeyUp(65);
    gui->update(0.0f);
    std::vector<std::string> expected = {"A onKeyDown 65", "A onKeyDown 66", "A onKeyUp 65"};
    EXPECT_EQ(expected, handler.only({"onKeyDown", "onKeyUp"}));
    EXPECT_TRUE(listener.keys.empty());

    // A disabled widget takes no keys, so the release of 66, held since the first update, goes to
    // the listener instead.
    a->disable();
    gui->setKeyUp(66);
    gui->update(0.0f);
    EXPECT_EQ(std::vector<std::string>{"up 66"}, listener.keys);
}

TEST_F(RoutingTest, FocusWalksStartAtTheFirstDirectButton)
{
    tavGUIImageButton image(200, 0, tavGUIImageButtonParams(0));
    tavGUIFrame screen(0, 0);
    screen.addChild(&image);
    screen.addChild(a.get());
    screen.addChild(b.get());
    gui->setRoot(&screen);
    // With no focus even a step backwards starts at A: the image button comes first among the
    // children but does not count as a starting point.
    gui->focusPreviousWidget();
    EXPECT_EQ(a.get(), gui->getFocusWidget());
    gui->focusNextWidget();
    EXPECT_EQ(b.get(), gui->getFocusWidget());
    // B is the last child, so the walk wraps to the image button, and the step back wraps to B
    // again.
    gui->focusNextWidget();
    EXPECT_EQ(&image, gui->getFocusWidget());
    gui->focusPreviousWidget();
    EXPECT_EQ(b.get(), gui->getFocusWidget());

    tavGUIFrame nested(0, 0);
    nested.addChild(root.get());
    gui->setRoot(&nested);
    // The buttons are now grandchildren of the root. The search for a starting point looks at
    // direct children, finds no button and leaves the focus empty.
    gui->focusNextWidget();
    EXPECT_EQ(nullptr, gui->getFocusWidget());
    gui->setRoot(nullptr);
}

TEST_F(RoutingTest, TheFocusWidgetIsActivatedByItsActivate)
{
    gui->setFocusWidget(a.get());
    gui->activateFocusWidget();
    // Activation without a pointer skips onActivatedWith, and like a click it ends with the focus
    // dropped.
    std::vector<std::string> expected = {"A onActivated"};
    EXPECT_EQ(expected, handler.only({"onActivated", "onActivatedWith"}));
    EXPECT_EQ(nullptr, gui->getFocusWidget());
}

TEST_F(RoutingTest, AnActivationOnPressThatChangesTheScreenLeavesNoFocus)
{
    // Replaces the root from inside A's own callback, while the GUI is still routing the press
    // that caused it.
    struct Switcher : tavGUIWidgetCallbackHandler
    {
        tINT32 onActivated(tavWidget* widget) override
        {
            CTAVGUI::get()->setRoot(next);
            return 1;
        }
        tavWidget* next = nullptr;
    } switcher;
    tavGUIFrame nextScreen(0, 0);
    switcher.next = &nextScreen;
    a->setCallbackHandler(&switcher, 0);
    a->setFlags(eWidgetActivateOnPress, 1);
    // After the callback returns, routing must not hand focus or capture to A, which no longer
    // belongs to the shown screen.
    frame(10, 10, true);
    EXPECT_EQ(&nextScreen, gui->getRoot());
    EXPECT_EQ(nullptr, gui->getFocusWidget());
    EXPECT_EQ(nullptr, gui->getCaptureWidget());
    gui->setRoot(nullptr);
}

TEST_F(GuiTest, RegisteredWidgetsBelongToTheScenarioAndMeetThePointer)
{
    RecordingHandler local;
    gui->setPointerPosition(pt(5, 5));
    tavGUIButton* button = gui->createButton(0, 0, tavGUIButtonParams("Go", 100, tavColorRGBA::White, 0), nullptr,
                                             tavCRC32("play"), 0);
    // With 0 as the last argument the button is not registered, so the test has to delete it.
    EXPECT_FALSE(CTAVManagementEngine::get()->hasScenarioObject(button));
    delete button;

    tavGUIFrame* screen = gui->createFrame(0, 0, tavGUISize(640, 480), 1);
    tavGUIHotSpot* spot = gui->createHotSpot(0, 0, tavGUISize(10, 10), nullptr, 7, 1);
    EXPECT_TRUE(CTAVManagementEngine::get()->hasScenarioObject(screen));
    EXPECT_TRUE(gui->hasScenarioObject(spot));
    // No update has run: a hot spot created under the pointer, here (5, 5) inside 10 x 10, is
    // hovered at once.
    EXPECT_TRUE(spot->isHovered());
    EXPECT_EQ(7u, spot->getId());
    screen->addChild(spot);
    gui->setRoot(screen);
    EXPECT_EQ(spot, gui->findWidgetById(7));
    gui->releaseInput();
    // The GUI forgets the widget without deleting it; ownership stays with the management engine.
    EXPECT_FALSE(gui->hasScenarioObject(spot));
    // The management engine still holds both and deletes them.
    CTAVManagementEngine::get()->deleteScenarioObjects();
    gui->setRoot(nullptr);
}

TEST_F(GuiTest, DrawingTheTreeUsesTheGuiFontAndPutsTheSurfacesBack)
{
    FixedFont guiFont;
    FixedFont own;
    surface.setFont(&own);
    gui->setFont(&guiFont);
    // Notes which font the surface carries at the moment the tree is drawn, which can't be seen
    // after draw returns.
    struct FontSpy : tavWidget
    {
        FontSpy() : tavWidget(eWidgetFrame) {}
        tINT32 drawAt(CTAVDrawSurface* s, tINT32 x, tINT32 y) override
        {
            seen = s->getFont();
            return 1;
        }
        CTAVFont* seen = nullptr;
    } spy;
    gui->setRoot(&spy);
    gui->draw();
    EXPECT_EQ(&guiFont, spy.seen);
    EXPECT_EQ(&own, surface.getFont());
    gui->setRoot(nullptr);
    // The surface belongs to the fixture and outlives the local fonts, so it must not keep a
    // pointer to one.
    surface.setFont(nullptr);
}

TEST_F(GuiTest, AScenarioExitShowsNoScreenAndForgetsTheScenarioWidgets)
{
    tavGUIFrame* screen = gui->createFrame(0, 0, tavGUISize(320, 480), 1);
    gui->setRoot(screen);
    ASSERT_EQ(1, gui->hasScenarioObject(screen));

    CTAVGameScenario scenario;
    // The exit clears the root and the GUI's own record of the widgets, but deletes none of them.
    scenario.exit();
    EXPECT_EQ(nullptr, gui->getRoot());
    EXPECT_EQ(0, gui->hasScenarioObject(screen));
    // The management engine deletes it at the scenario change.
    EXPECT_EQ(1, CTAVManagementEngine::get()->hasScenarioObject(screen));
    CTAVManagementEngine::get()->deleteScenarioObjects();
}
