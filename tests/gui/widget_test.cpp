/*
 * These tests check the behaviour that widgets share: press, release and focus, key and draw
 * calls, searches through the widget tree, and the order of siblings. Most call the methods of a
 * button or frame directly, so each step of a pointer sequence is written out. The recording
 * handler plays two parts: it logs events under the name given to a widget, and its answers table
 * lets a test refuse an event with 0. Children are added by address, and the test or its fixture
 * holds the widgets themselves.
 */
#include "core/tavlib/utils.h"
#include "gui/widgets.h"
#include "gui_support.h"

namespace
{
tavGUIButtonParams buttonParams(tINT32 width = 80)
{
    return tavGUIButtonParams("", width, tavColorRGBA::White, 0);
}

// A callback is a record with a plain function pointer. The constructor sets it to the static
// function, which gets the record back as its first argument and so reaches the counters.
struct CountingCallback : tavGUIWidgetCallback
{
    CountingCallback() { function = &CountingCallback::called; }
    static void called(tavGUIWidgetCallback* record, tavWidget* widget)
    {
        // The downcast holds because only this type's constructor installs this function.
        CountingCallback* self = static_cast<CountingCallback*>(record);
        ++self->calls;
        self->last = widget;
    }
    int calls = 0;
    tavWidget* last = nullptr;
};

class WidgetTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        button.setCallbackHandler(&handler, 0);
        handler.name(&button, "A");
    }
    tavGUIButton button{0, 0, buttonParams()};
};

// Three buttons in a frame.
class SiblingsTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The order of adding is the order of the siblings, and the focus and reorder tests count
        // on it matching the array index.
        for (auto& b : buttons)
            parent.addChild(&b);
    }
    tavGUIFrame parent{0, 0};
    tavGUIButton buttons[3] = {{0, 0, buttonParams()}, {0, 50, buttonParams()}, {0, 100, buttonParams()}};
};
} // namespace

TEST_F(WidgetTest, AVetoedPressLeavesTheWidgetUntouched)
{
    // A 0 from the handler stops the press before it changes any state, so there is no focus and
    // the later release finds nothing to activate.
    handler.answers["onPress"] = 0;
    EXPECT_EQ(0, button.onPress(pt(1, 1)));
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(nullptr, gui->getFocusWidget());
    button.onRelease(pt(1, 1));
    EXPECT_EQ(0, handler.count("A onActivated"));
}

TEST_F(WidgetTest, AFlagOneWidgetActivatesOnPressOnly)
{
    button.setFlags(eWidgetActivateOnPress, 1);
    button.onPress(pt(1, 1));
    EXPECT_EQ(1, handler.count("A onActivated"));
    // The press has already activated the button; the count staying at 1 shows that the release
    // does not do so again.
    button.onRelease(pt(1, 1));
    EXPECT_EQ(1, handler.count("A onActivated"));
}

TEST_F(WidgetTest, LeavingAndComingBackDecidesTheActivation)
{
    button.onPress(pt(1, 1));
    // Leaving disarms the press, so a release outside does nothing. The second sequence comes back
    // in before the release, and the single activation counted at the end is its own.
    button.onLeaveWhilePressed(pt(99, 1));
    button.onRelease(pt(99, 1));
    EXPECT_EQ(0, handler.count("A onActivated"));

    button.onPress(pt(1, 1));
    button.onLeaveWhilePressed(pt(99, 1));
    button.onReenterWhilePressed(pt(2, 1));
    button.onRelease(pt(2, 1));
    EXPECT_EQ(1, handler.count("A onActivated"));
}

TEST_F(WidgetTest, TheFlagBitsTuneFocusAndCapture)
{
    // With this bit the button stays pressed, but the focus is gone by the time onPress returns.
    button.setFlagWord(eWidgetDropAfterPress);
    button.onPress(pt(1, 1));
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(nullptr, gui->getFocusWidget());

    // Here the press takes the capture, and leaving while pressed gives up both capture and focus.
    button.setFlagWord(eWidgetDropOnLeave);
    button.onPress(pt(1, 1));
    EXPECT_TRUE(button.hasCapture());
    button.onLeaveWhilePressed(pt(99, 1));
    EXPECT_FALSE(button.hasCapture());
    EXPECT_FALSE(button.hasFocus());

    // Entering alone now counts as a press and takes the focus; leaving drops the focus and the
    // hover.
    button.setFlagWord(eWidgetEnterPresses);
    button.onPointerEnter(pt(1, 1));
    EXPECT_TRUE(button.isPressed());
    EXPECT_TRUE(button.isHovered());
    EXPECT_TRUE(button.hasFocus());
    button.onPointerLeave(pt(99, 1));
    EXPECT_FALSE(button.hasFocus());
    EXPECT_FALSE(button.isHovered());
}

TEST_F(WidgetTest, ActivationCallsThePlainCallbackAndDropsFocus)
{
    CountingCallback callback;
    button.setCallback(&callback, 0);
    gui->setFocusWidget(&button);
    button.activateWith(pt(0, 0));
    EXPECT_EQ(1, callback.calls);
    EXPECT_EQ(&button, callback.last);
    EXPECT_EQ(nullptr, gui->getFocusWidget());

    // The handler is asked before the plain callback, so its 0 keeps the callback from running and
    // the count stays at 1.
    handler.answers["onActivated"] = 0;
    button.activate();
    EXPECT_EQ(1, callback.calls);
}

TEST_F(WidgetTest, KeysWalkTheChildrenUntilOneRefuses)
{
    tavGUIFrame frame(0, 0);
    tavGUIButton second(0, 0, buttonParams());
    frame.addChild(&button);
    frame.addChild(&second);
    second.setCallbackHandler(&handler, 0);
    handler.name(&second, "B");
    handler.answers["onKeyDown"] = 0;
    // The frame offers the key to its children in order and stops at the first 0, so the second
    // button never hears of it and the frame answers 0 itself.
    EXPECT_EQ(0, frame.onKeyDown(65));
    EXPECT_EQ(std::vector<std::string>{"A onKeyDown 65"}, handler.events);
    // Only key presses are refused in this test, so the key release reaches both buttons.
    EXPECT_EQ(1, frame.onKeyUp(65));
    EXPECT_EQ(1, handler.count("B onKeyUp 65"));
}

TEST_F(WidgetTest, AVetoedDrawSkipsTheWidgetAndAHiddenOneDrawsNothing)
{
    handler.answers["onDraw"] = 0;
    EXPECT_EQ(0, button.drawAt(&surface, 0, 0));
    // The handler now agrees to the draw, so the second 0 comes from the button being hidden.
    handler.answers["onDraw"] = 1;
    button.hide();
    EXPECT_EQ(0, button.drawAt(&surface, 0, 0));
    EXPECT_TRUE(surface.calls.empty());
}

// What a hot spot shows comes from its handler alone: it is asked, and the
// hot spot itself draws nothing, not even its children.
TEST_F(WidgetTest, AHotSpotAsksItsHandlerToDrawAndDrawsNothingItself)
{
    struct CountingDraws : RecordingHandler
    {
        // The call is counted and then passed on, so the answers table still decides the result.
        tINT32 onDraw(tavWidget* w, CTAVDrawSurface* s, tINT32 x, tINT32 y) override
        {
            ++draws;
            return RecordingHandler::onDraw(w, s, x, y);
        }
        int draws = 0;
    } drawer;
    tavGUIHotSpot spot(5, 6, tavGUISize(20, 10));
    spot.addChild(&button);
    spot.setCallbackHandler(&drawer, 0);
    EXPECT_EQ(1, spot.drawAt(&surface, 0, 0));
    EXPECT_EQ(1, drawer.draws);
    EXPECT_TRUE(surface.calls.empty());
    // drawAt hands back the handler's answer, 1 before and 0 now.
    drawer.answers["onDraw"] = 0;
    EXPECT_EQ(0, spot.drawAt(&surface, 0, 0));
}

TEST_F(GuiTest, FindWidgetAtModes)
{
    tavGUIFrame frame(10, 10);
    tavGUIButton button(0, 0, buttonParams());
    tavGUIStaticImage image(0, 0, tavGUIImageParams(nullptr, 0, 0, tavColorRGBA::White, 80, 40));
    frame.addChild(&button);
    frame.addChild(&image);
    // The image covers the button and was added after it, yet eFindActive passes over it and
    // answers the button. eFindTopmost takes the later child, and eFindAll the earlier one.
    EXPECT_EQ(&button, frame.findWidgetAt(pt(15, 15), eFindActive));
    EXPECT_EQ(&image, frame.findWidgetAt(pt(15, 15), eFindTopmost));
    EXPECT_EQ(&button, frame.findWidgetAt(pt(15, 15), eFindAll));
    // The frame starts at (10, 10), so this point lies outside it, and its children are not found
    // either.
    EXPECT_EQ(nullptr, frame.findWidgetAt(pt(5, 5), eFindAll));

    button.disable();
    // With the button disabled, neither the image nor the frame stands in for it in this mode.
    EXPECT_EQ(nullptr, frame.findWidgetAt(pt(15, 15), eFindActive));
    EXPECT_EQ(&image, frame.findWidgetAt(pt(15, 15), eFindEnabled));
    EXPECT_EQ(&button, frame.findWidgetAt(pt(15, 15), eFindAll));
    button.setEnabled(1);
    // Hiding an enabled button takes it out of these two searches just as disabling did.
    button.hide();
    EXPECT_EQ(nullptr, frame.findWidgetAt(pt(15, 15), eFindActive));
    EXPECT_EQ(&image, frame.findWidgetAt(pt(15, 15), eFindEnabled));
}

TEST_F(GuiTest, FindWidgetsInRectCountsWhatMeetsIt)
{
    tavGUIFrame frame(0, 0, tavGUISize(300, 300));
    tavGUIButton left(0, 0, buttonParams());
    tavGUIButton right(200, 0, buttonParams());
    tavGUIStaticImage image(0, 0, tavGUIImageParams(nullptr, 0, 0, tavColorRGBA::White, 10, 10));
    frame.addChild(&left);
    frame.addChild(&right);
    frame.addChild(&image);
    std::vector<tavWidget*> found;
    // The count includes the searched frame, which comes first in the list, followed by its
    // children in order. The right button starts at x 200 and misses the rectangle.
    EXPECT_EQ(3, frame.findWidgetsInRect(rectOf(0, 0, 50, 50), found, eFindAll));
    EXPECT_EQ((std::vector<tavWidget*>{&frame, &left, &image}), found);
    found.clear();
    left.disable();
    // The disabled left button drops out, which leaves the frame and the image in both modes.
    EXPECT_EQ(2, frame.findWidgetsInRect(rectOf(0, 0, 50, 50), found, eFindActive));
    found.clear();
    EXPECT_EQ(2, frame.findWidgetsInRect(rectOf(0, 0, 50, 50), found, eFindEnabled));
}

TEST_F(SiblingsTest, NextAndPreviousFocusableWalkTheParent)
{
    // The argument 1 lets the walk wrap round from the last sibling to the first; with 0 it ends
    // there with nullptr.
    EXPECT_EQ(&buttons[0], buttons[2].getNextFocusable(1));
    EXPECT_EQ(nullptr, buttons[2].getNextFocusable(0));
    EXPECT_EQ(&buttons[2], buttons[1].getNextFocusable(0));
    EXPECT_EQ(nullptr, buttons[0].getPreviousFocusable(0));
    EXPECT_EQ(&buttons[2], buttons[0].getPreviousFocusable(1));
    EXPECT_EQ(&buttons[0], buttons[1].getPreviousFocusable(0));
    // A hidden sibling is stepped over, so the next after button 0 is now button 2.
    buttons[1].hide();
    EXPECT_EQ(&buttons[2], buttons[0].getNextFocusable(0));
    // The walk goes through the parent's children, so a widget without a parent has no next one.
    EXPECT_EQ(nullptr, parent.getNextFocusable(1));

    tavGUIFrame alone(0, 0);
    tavGUIButton only(0, 0, buttonParams());
    alone.addChild(&only);
    // An only child wraps round to itself.
    EXPECT_EQ(&only, only.getNextFocusable(1));
    EXPECT_EQ(&only, only.getPreviousFocusable(1));
}

TEST_F(SiblingsTest, ReorderInParentMovesBeforeOrAfterASibling)
{
    // The argument 1 places the widget before the sibling and 0 after it. The order goes from 0,
    // 1, 2 to 2, 0, 1, and the next move brings it back to 0, 1, 2.
    EXPECT_EQ(1, buttons[2].reorderInParent(1, &buttons[0]));
    EXPECT_EQ(&buttons[2], parent.getChild(0));
    EXPECT_EQ(&buttons[0], parent.getChild(1));
    EXPECT_EQ(1, buttons[2].reorderInParent(0, &buttons[1]));
    EXPECT_EQ(&buttons[2], parent.getChild(2));
    tavGUIButton stranger(0, 0, buttonParams());
    // The stranger has no place among these children, so the call answers 0 and the order stays as
    // it was.
    EXPECT_EQ(0, buttons[0].reorderInParent(1, &stranger));
    EXPECT_EQ(&buttons[0], parent.getChild(0));
    EXPECT_EQ(nullptr, parent.getChild(3));
    // The index counts from 0 among children of the given type.
    EXPECT_EQ(&buttons[1], parent.getChildOfType(1, eWidgetButton));
    EXPECT_EQ(nullptr, parent.getChildOfType(0, eWidgetCheckBox));
}

TEST_F(SiblingsTest, FindersWalkDepthFirst)
{
    tavGUIFrame inner(0, 0);
    tavGUIButton deep(0, 0, buttonParams());
    inner.addChild(&deep);
    parent.addChild(&inner);
    // The child now sits under button 0 and so comes before button 2 in a depth-first walk. Both
    // get the same id below, and the finders must answer this one.
    buttons[0].addChild(&deep);
    deep.setId(tavCRC32("s0"));
    buttons[2].setId(tavCRC32("s0"));
    EXPECT_EQ(0xD76DF33Au, tavCRC32("s0"));
    // The letter and the number together make the name "s0", so both finders look for the same
    // CRC.
    EXPECT_EQ(&deep, parent.findChildByLetterNumber('s', 0));
    EXPECT_EQ(&deep, parent.findChildByName("s0"));
    buttons[2].setTag(9);
    EXPECT_EQ(&buttons[2], parent.findChildByTag(9));
    EXPECT_EQ(nullptr, parent.findChildById(1234));
    parent.removeAllChildren();
    EXPECT_EQ(0, parent.getChildCount());
}

TEST_F(GuiTest, AWidgetsPlaceIsAlsoItsGameObjectPosition)
{
    tavGUIButton button(3, 4, buttonParams());
    button.setPosition(pt(30, 40));
    tavPoint2i place;
    button.getPosition(place);
    EXPECT_EQ(30, place.x);
    EXPECT_EQ(40, place.y);
    // The same place can be read through the game object base as floats.
    EXPECT_FLOAT_EQ(30.0f, button.CGameObject::getPosition().x);
    EXPECT_FLOAT_EQ(40.0f, button.CGameObject::getPosition().y);
}

TEST_F(GuiTest, IdsHoldAWholePointer)
{
    tavGUIButton button(0, 0, buttonParams());
    tUINTPTR address = reinterpret_cast<tUINTPTR>(&button);
    // setId answers the id it replaces, which is 0 for a new widget. The address is a full pointer
    // wide, so a narrower id field could cut it short and fail the checks below.
    EXPECT_EQ(0u, button.setId(address));
    EXPECT_EQ(address, button.getId());
    tavGUIFrame frame(0, 0);
    frame.addChild(&button);
    EXPECT_EQ(&button, frame.findChildById(address));
}

TEST_F(GuiTest, CallbacksAndHandlersReachChildrenWhenRecursive)
{
    tavGUIFrame frame(0, 0);
    tavGUIButton button(0, 0, buttonParams());
    frame.addChild(&button);
    CountingCallback callback;
    // With 0 the callback stays on the frame alone; with 1 it is passed down to the children as
    // well.
    frame.setCallback(&callback, 0);
    EXPECT_EQ(nullptr, button.getCallback());
    frame.setCallback(&callback, 1);
    EXPECT_EQ(&callback, button.getCallback());
    frame.setCallbackHandler(&handler, 1);
    EXPECT_EQ(&handler, button.getCallbackHandler());
}

TEST_F(GuiTest, TypeTestsAnswerTheWidgetOfTheirType)
{
    tavGUIFrame frame(0, 0);
    tavGUIHotSpot spot(0, 0, tavGUISize(1, 1));
    EXPECT_EQ(&frame, asFrame(&frame));
    // A type test answers nullptr both for a widget of another type and for a null widget.
    EXPECT_EQ(nullptr, asFrame(&spot));
    EXPECT_EQ(&spot, asHotSpot(&spot));
    EXPECT_EQ(nullptr, asSliderBar(&spot));
    EXPECT_EQ(nullptr, asViewportArea(nullptr));
}
