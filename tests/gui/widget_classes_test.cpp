/*
 * These tests build the stock widgets and check their sizes, drawing, and answers to pointer, key
 * and time input. Some tests call a widget's methods directly. Others hang it under a root frame
 * and feed pointer states through frame(x, y, pressed), so that the gui finds the target itself.
 * Results are read from the widget, from the calls recorded by surface, or from the events that
 * handler logs under a widget's given name. Each fixture runs GuiTest::SetUp before its own and
 * GuiTest::TearDown last, because its own steps use gui.
 */
#include "core/tavlib/utils.h"
#include "graphics/texture_animation.h"
#include "gui/sliderbar.h"
#include "gui/textentry.h"
#include "gui/viewport.h"
#include "gui/widgets.h"
#include "gui_support.h"
#include "platform/wintel32/debugoutput.h"

namespace
{
// The gui is only lent the skin, which dies with the fixture, so TearDown takes it back while gui
// is still there.
class SkinnedTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        gui->setSkin(&skin);
    }
    void TearDown() override
    {
        gui->setRoot(nullptr);
        gui->setSkin(nullptr);
        GuiTest::TearDown();
    }
    SampleSkin skin{1, 1};
};
} // namespace

TEST_F(GuiTest, FramesAndImageButtonsHaveTheirSizes)
{
    // No size is given here, and the frame then reports 640 by 480.
    tavGUIFrame frame(5, 6);
    EXPECT_EQ(640, frame.getWidth());
    EXPECT_EQ(480, frame.getHeight());
    frame.setSize(10, 20);
    EXPECT_EQ(20, frame.getHeight());
    // Each of the four numbered kinds has the same fixed size and needs no texture.
    for (tINT32 kind = 0; kind < 4; ++kind)
    {
        tavGUIImageButton image(0, 0, tavGUIImageButtonParams(kind));
        EXPECT_EQ(48, image.getWidth());
        EXPECT_EQ(48, image.getHeight());
    }
    std::unique_ptr<CTAVTexture> own(makeTexture({{20, 10}}));
    // With a texture the size comes from the region: 3 + 20 = 23 for the right edge and 4 + 10 =
    // 14 for the bottom.
    tavGUIImageButton image(3, 4, tavGUIImageButtonParams(own.get(), 0));
    tavRect rect;
    image.getRect(rect);
    EXPECT_EQ(rectOf(3, 4, 23, 14).right, rect.right);
    EXPECT_EQ(14, rect.bottom);
}

TEST_F(GuiTest, AStaticImageTakesItsRegionSizeWhenItHasNone)
{
    std::unique_ptr<CTAVTexture> owned(makeTexture({{20, 10}}));
    CTAVTexture& texture = *owned;
    // The last two zeros are the size, and a zero means that the region's own measure is used.
    tavGUIStaticImage image(1, 2, tavGUIImageParams(&texture, 0, 0, tavColorRGBA::White, 0, 0));
    EXPECT_EQ(20, image.getWidth());
    EXPECT_EQ(10, image.getHeight());
    // The fallback works for each axis alone: the width becomes 30, while the zero height is again
    // the region's 10.
    image.setSize(30, 0);
    EXPECT_EQ(30, image.getWidth());
    EXPECT_EQ(10, image.getHeight());
    EXPECT_EQ(&texture, image.getTexture());
    EXPECT_EQ(0, image.getRegion());
}

TEST_F(GuiTest, AFlagOneButtonShowsOneWordASecond)
{
    // The last argument, 1, turns the word display on. The plain button below passes 0 and keeps
    // its whole text however much time passes.
    tavGUIButton button(0, 0, tavGUIButtonParams("Play now", 100, tavColorRGBA::White, 1));
    EXPECT_EQ("Play", button.getShownText());
    button.update(0.5f);
    // The total is now exactly 1.0, which still shows the first word: the time must go past a
    // second, not just reach it.
    button.update(0.5f);
    EXPECT_EQ("Play", button.getShownText());
    // At 1.25 the word changes and 0.25 is carried over. That is why 0.75 more reaches just 1.0
    // and keeps "now", and the next 0.125 brings "Play" back. A timer cleared at each change would
    // fail the last check.
    button.update(0.25f);
    EXPECT_EQ("now", button.getShownText());
    button.update(0.75f);
    EXPECT_EQ("now", button.getShownText());
    button.update(0.125f);
    EXPECT_EQ("Play", button.getShownText());

    tavGUIButton plain(0, 0, tavGUIButtonParams("Play now", 100, tavColorRGBA::White, 0));
    plain.update(5.0f);
    EXPECT_EQ("Play now", plain.getShownText());
}

TEST_F(SkinnedTest, AFlagOneButtonIsDrawnPlain)
{
    tavGUIButton button(0, 0, tavGUIButtonParams("Go", 240, tavColorRGBA::White, 0));
    // The button is also disabled and hovered, so the test shows that neither state changes the
    // region or the colour while this flag is set.
    button.setFlags(eWidgetActivateOnPress, 1);
    button.disable();
    button.onPointerEnter(pt(1, 1));
    button.drawAt(&surface, 0, 0);
    EXPECT_EQ(15, surface.regions("sprite").front());
    EXPECT_EQ(tavColorRGBA::White, surface.calls[0].colour);
}

TEST_F(SkinnedTest, ChildrenDrawAtTheirParentsCorner)
{
    tavGUIFrame root(0, 0);
    tavGUIFrame panel(100, 50, tavGUISize(200, 200));
    tavGUICheckBoxParams params;
    params.width = params.height = 32;
    tavGUICheckBox check(10, 20, params);
    tavGUICheckBox inner(1, 2, params);
    root.addChild(&panel);
    panel.addChild(&check);
    check.addChild(&inner);
    // Offsets add up on the way down: the check box lands at 100 + 10 and 50 + 20, and its child
    // at 110 + 1 and 70 + 2. The two frames record no calls, and a parent draws before its child,
    // which fixes the order of calls.
    root.drawAt(&surface, 0, 0);
    ASSERT_EQ(2u, surface.calls.size());
    EXPECT_EQ(110, surface.calls[0].rect.left);
    EXPECT_EQ(70, surface.calls[0].rect.top);
    EXPECT_EQ(111, surface.calls[1].rect.left);
    EXPECT_EQ(72, surface.calls[1].rect.top);
}

TEST_F(GuiTest, ACheckBoxTogglesOnEveryActivation)
{
    tavGUICheckBoxParams params;
    params.width = params.height = 32;
    tavGUICheckBox check(0, 0, params);
    EXPECT_FALSE(check.isChecked());
    // Activation is called directly, without a press, so the toggle is tested apart from the
    // pointer handling.
    check.activateWith(pt(0, 0));
    EXPECT_TRUE(check.isChecked());
    check.activateWith(pt(0, 0));
    EXPECT_FALSE(check.isChecked());
    EXPECT_EQ(32, check.getWidth());
}

TEST_F(GuiTest, ARadioButtonIsSelectedOnlyByTheGame)
{
    tavGUIRadioButtonParams params;
    params.width = params.height = 32;
    tavGUIRadioButton radio(0, 0, params);
    // The press is accepted, yet press and release together leave the button unselected;
    // setSelected is what changes it.
    EXPECT_EQ(1, radio.onPress(pt(1, 1)));
    radio.onRelease(pt(1, 1));
    EXPECT_FALSE(radio.isSelected());
    radio.setSelected(1);
    EXPECT_TRUE(radio.isSelected());
}

TEST_F(GuiTest, APlainHotSpotActivatesOnPressOnce)
{
    tavGUIHotSpot spot(0, 0, tavGUISize(50, 50));
    spot.setCallbackHandler(&handler, 0);
    handler.name(&spot, "S");
    spot.onPress(pt(5, 5));
    // The press has already activated the spot, so the release must neither activate it again nor
    // reach the handler.
    spot.onRelease(pt(5, 5));
    EXPECT_EQ(1, handler.count("S onActivated"));
    EXPECT_EQ(0, handler.count("S onRelease 5,5"));
    EXPECT_EQ(1, spot.drawAt(&surface, 0, 0));
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(GuiTest, AFlagTwoHotSpotFollowsThePointerAndNeverActivates)
{
    tavGUIFrame root(0, 0);
    tavGUIHotSpot spot(10, 10, tavGUISize(50, 50));
    spot.setFlags(eWidgetDropOnLeave, 1);
    spot.setCallbackHandler(&handler, 0);
    handler.name(&spot, "S");
    root.addChild(&spot);
    gui->setRoot(&root);
    // The pointer first rests on the spot unpressed, so the next frame is a press that begins over
    // it.
    frame(20, 20, false);
    frame(20, 20, true);
    frame(30, 25, true);
    // The spot moves by the pointer's whole way since the press: 45 - 20 = 25 gives x 35, and 40 -
    // 20 = 20 gives y 30.
    frame(45, 40, true);
    EXPECT_EQ(35, spot.getX());
    EXPECT_EQ(30, spot.getY());
    frame(45, 40, false);
    EXPECT_EQ(0, handler.count("S onActivated"));
    EXPECT_EQ(1, handler.count("S onRelease 45,40"));
    // The root and the spot are locals, so the gui must let go of them before they go out of
    // scope.
    gui->setRoot(nullptr);
}

TEST_F(SkinnedTest, ASliderMapsItsKnobOntoTheRange)
{
    tavGUISliderBar slider(rectOf(0, 0, 200, 32), tavGUISliderParams(100.0f, 0.0f, 0.0f));
    const tavGUISkinnedStdSliderBar& renderer = slider.getRenderer();
    EXPECT_TRUE(renderer.bHorizontal);
    EXPECT_FALSE(renderer.bVertical);
    // The knob can travel 32 less than the bar's width: 200 - 32 = 168. Values map onto this
    // length, so 25 of 100 puts the knob at 0.25 * 168 = 42, and 50 puts it at 84.
    EXPECT_EQ(168, renderer.getTrackLengthX());
    slider.setValueX(25.0f);
    EXPECT_EQ(42, renderer.iKnobX);
    slider.setValueX(50.0f);
    EXPECT_EQ(84, renderer.iKnobX);
    EXPECT_FLOAT_EQ(50.0f, slider.getValueX());
    slider.setValueX(100.0f);
    EXPECT_FLOAT_EQ(100.0f, slider.getValueX());
    EXPECT_FLOAT_EQ(0.0f, slider.getValueY());
    // The slider has no vertical axis until Y gets a range; until then its Y value reads 0.
    slider.setRangeY(0.0f, 10.0f);
    EXPECT_TRUE(renderer.bVertical);
}

TEST_F(SkinnedTest, DraggingTheKnobMovesItWithinTheTrack)
{
    tavGUIFrame root(0, 0);
    tavGUISliderBar* slider = gui->createSliderBar(rectOf(0, 0, 200, 32), tavGUISliderParams(100.0f, 0.0f, 0.0f), 1);
    root.addChild(slider);
    gui->setRoot(&root);
    // The press at x 100 lies beyond the knob, which rests at the left end, so the following move
    // to 150 must leave it at 0.
    frame(100, 10, false);
    frame(100, 10, false);
    // A press beside the knob does not drag.
    frame(100, 10, true);
    frame(150, 10, true);
    frame(150, 10, false);
    EXPECT_EQ(0, slider->getRenderer().iKnobX);

    frame(10, 10, true);
    // The knob moves as far as the pointer, 94 - 10 = 84, which is half of the 168 track and so
    // the value 50.
    frame(94, 10, true);
    EXPECT_EQ(84, slider->getRenderer().iKnobX);
    EXPECT_FLOAT_EQ(50.0f, slider->getValueX());
    // The pointer has gone 199 - 10 = 189 from the press, but the knob stops at the track's end,
    // 168, and the value at 100.
    frame(199, 10, true);
    EXPECT_EQ(168, slider->getRenderer().iKnobX);
    frame(199, 10, false);
    tavPoint2f value;
    slider->getValue(value);
    EXPECT_FLOAT_EQ(100.0f, value.x);
}

namespace
{
// A 200 x 100 view at (0, 0) over a 400 x 300 content frame holding a
// button at (0, 0), 80 x 40.
class ViewportTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        content.addChild(&button);
        button.setCallbackHandler(&handler, 0);
        handler.name(&button, "B");
        // The view receives the content through its params; the content is not added to the root,
        // so input reaches the button only by way of the view.
        view = std::make_unique<tavGUIViewportArea>(rectOf(0, 0, 200, 100), tavGUIViewportParams(&content));
        view->setCallbackHandler(&handler, 0);
        handler.name(view.get(), "V");
        root.addChild(view.get());
        gui->setRoot(&root);
    }
    void TearDown() override
    {
        // The root is a fixture member and still alive here, so the gui is detached from it before
        // the base tears down.
        gui->setRoot(nullptr);
        GuiTest::TearDown();
    }
    // Press at (x, y), drag by (dx, dy), release there.
    void dragBy(tINT32 x, tINT32 y, tINT32 dx, tINT32 dy)
    {
        // The unpressed frame sets the pointer down first, so that the press starts at (x, y) and
        // not at the end of an earlier drag.
        frame(x, y, false);
        frame(x, y, true);
        frame(x + dx, y + dy, true);
        frame(x + dx, y + dy, false);
    }

    tavGUIFrame root{0, 0};
    tavGUIFrame content{0, 0, tavGUISize(400, 300)};
    tavGUIButton button{0, 0, tavGUIButtonParams("B", 80, tavColorRGBA::White, 0)};
    // Members are destroyed in reverse order, so the view goes before the content its params point
    // at.
    std::unique_ptr<tavGUIViewportArea> view;
};
} // namespace

TEST_F(ViewportTest, ATapUnderTheLimitActivatesTheContentWidget)
{
    EXPECT_FLOAT_EQ(0.5f, view->getAnimationDuration());
    // Four units along one axis still count as a tap: the press goes through to the button and the
    // content does not scroll.
    dragBy(20, 20, 4, 0);
    EXPECT_EQ(1, handler.count("B onActivated"));
    EXPECT_EQ(0, handler.count("V onActivated"));
    EXPECT_EQ(0, view->getContentRect().left);
}

TEST_F(ViewportTest, ADragOverTheLimitScrollsInstead)
{
    // Neither axis moves as far as the tap of 4 above, but both together pass the limit. The
    // content then moves by the full 3, with nothing taken off for the limit.
    dragBy(50, 50, -3, -3);
    EXPECT_EQ(0, handler.count("B onActivated"));
    EXPECT_EQ(-3, view->getContentRect().left);
    EXPECT_EQ(-3, view->getContentRect().top);
    // A second drag goes on from where the first ended: -3 - 10 = -13. The rectangle shifts as a
    // whole and keeps its width of 400.
    dragBy(50, 50, -10, 0);
    EXPECT_EQ(-13, view->getContentRect().left);
    EXPECT_EQ(400, view->getContentRect().right - view->getContentRect().left);
}

TEST_F(ViewportTest, ScrollingStopsAtTheContentsEdges)
{
    // The content already lies at its left and top edges, so a drag to the right and down has
    // nowhere to go.
    dragBy(50, 50, 30, 30);
    EXPECT_EQ(0, view->getContentRect().left);
    EXPECT_EQ(0, view->getContentRect().top);
    // The far limit is view size less content size: 200 - 400 = -200 across and 100 - 300 = -200
    // down.
    view->scrollTo(1000, 1000);
    EXPECT_EQ(-200, view->getContentRect().left);
    EXPECT_EQ(-200, view->getContentRect().top);
    // The given content point goes to the view's centre, (100, 50): 100 - 200 = -100 and 50 - 150
    // = -100.
    view->centreOn(200, 150);
    EXPECT_EQ(-100, view->getContentRect().left);
    EXPECT_EQ(-100, view->getContentRect().top);
}

TEST_F(GuiTest, ContentNarrowerThanTheViewStaysPinnedLeft)
{
    tavGUIFrame content(0, 0, tavGUISize(100, 300));
    tavGUIViewportArea view(rectOf(0, 0, 200, 100), tavGUIViewportParams(&content));
    view.onPress(pt(50, 50));
    // The edge rule for wide content would give 200 - 100 = 100 here, a limit to the right of 0.
    // The left side is held at 0 instead, while the taller axis scrolls by 20 - 50 = -30.
    view.onDragInside(pt(80, 20));
    EXPECT_EQ(0, view.getContentRect().left);
    EXPECT_EQ(-30, view.getContentRect().top);
}

TEST_F(ViewportTest, ZoomsAnimateOverTheDuration)
{
    // A negative second scale means that Y follows X, which is why both scales end at 2.
    view->zoomTo(2.0f, -1.0f);
    EXPECT_EQ(tavGUIViewportArea::eAnimating, view->getState());
    // Half of the half-second duration gives half of the change: scale 1.5, and 400 * 1.5 = 600.
    view->update(0.25f);
    EXPECT_EQ(600, view->getContentRect().right - view->getContentRect().left);
    view->update(0.25f);
    EXPECT_EQ(tavGUIViewportArea::eIdle, view->getState());
    EXPECT_FLOAT_EQ(2.0f, view->getScaleX());
    EXPECT_FLOAT_EQ(2.0f, view->getScaleY());
    // The content point under the centre (100, 50) stays there.
    EXPECT_EQ(-100, view->getContentRect().left);
    EXPECT_EQ(-50, view->getContentRect().top);

    // zoomBy multiplies the present scale, 2 * 0.5 = 1. The update of a whole second runs past the
    // duration, and the animation stops at its target.
    view->zoomBy(0.5f, -1.0f);
    view->update(1.0f);
    EXPECT_FLOAT_EQ(1.0f, view->getScaleX());
    view->fitContent();
    view->update(1.0f);
    // The content is centred at scale 1: (200 - 400) / 2 and (100 - 300) / 2 are both -100.
    EXPECT_EQ(-100, view->getContentRect().left);
    EXPECT_EQ(-100, view->getContentRect().top);
}

TEST_F(ViewportTest, PressesWaitForTheAnimation)
{
    view->scrollToAnimated(100, 0);
    // A press answers 0 and is refused while the view animates. One update of the full 0.5 seconds
    // ends the scroll, and the same press is then accepted.
    EXPECT_EQ(0, view->onPress(pt(10, 10)));
    view->update(0.5f);
    EXPECT_EQ(-100, view->getContentRect().left);
    EXPECT_EQ(1, view->onPress(pt(10, 10)));
}

TEST_F(ViewportTest, AZeroZoomNeverDividesByZero)
{
    view->zoomTo(0.0f, -1.0f);
    view->update(1.0f);
    EXPECT_EQ(0, view->getContentRect().right - view->getContentRect().left);
    EXPECT_FLOAT_EQ(0.0f, view->getScaleX());
    // A move of 1 is a tap, but the content has no width left, so no button lies under the
    // pointer.
    dragBy(20, 20, 1, 0);
    EXPECT_EQ(0, handler.count("B onActivated"));
    view->centreOn(10, 10);
    // Twice a scale of 0 is still 0, so the view stays collapsed. Nothing is checked after this;
    // the calls only have to return.
    view->zoomBy(2.0f, 2.0f);
    view->update(1.0f);
}

TEST_F(ViewportTest, DrawingClipsTheContentToTheView)
{
    struct ClipSpy : RecordingSurface
    {
        // Each clip is noted and then passed on, so drawing goes on as it does with the plain
        // recording surface.
        void setClipRect(tINT32 l, tINT32 t, tINT32 r, tINT32 b) override
        {
            clips.push_back(rectOf(l, t, r, b));
            RecordingSurface::setClipRect(l, t, r, b);
        }
        std::vector<tavRect> clips;
    } spy;
    view->drawAt(&spy, 5, 7);
    // The first clip is the view moved by the drawing offset, with its bottom at 7 + 100 = 107.
    // The second opens the full 640 width again, so that later drawing is not cut to the view.
    ASSERT_EQ(2u, spy.clips.size());
    EXPECT_EQ(5, spy.clips[0].left);
    EXPECT_EQ(107, spy.clips[0].bottom);
    EXPECT_EQ(640, spy.clips[1].right);
}

namespace
{
class TextEntryTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        entry.setFont(&font);
        entry.setText("abc");
        entry.setCursor(1);
    }
    FixedFont font;
    // The entry is declared after the font it uses, so it is destroyed first.
    tavGUITextEntry entry{rectOf(10, 0, 200, 20)};
};
} // namespace

TEST_F(TextEntryTest, EditingKeysChangeTextAndCursor)
{
    // Key 157 removes the character before the cursor and steps back. At cursor 0 there is nothing
    // before it, so the repeat below changes nothing.
    entry.onKeyDown(157);
    EXPECT_EQ("bc", entry.getText());
    EXPECT_EQ(0, entry.getCursor());
    entry.onKeyDown(157);
    EXPECT_EQ("bc", entry.getText());
    EXPECT_EQ(0, entry.getCursor());
    // 88 is the character code of X; it goes in at the cursor, which then moves past it.
    entry.onKeyDown(88);
    EXPECT_EQ("Xbc", entry.getText());
    EXPECT_EQ(1, entry.getCursor());
    entry.onKeyDown(104);
    EXPECT_EQ(3, entry.getCursor());
    // Key 127 removes the character after the cursor. Key 104 has just moved the cursor to the
    // end, so there is none; after key 103 has moved it to the front, the X goes.
    entry.onKeyDown(127);
    EXPECT_EQ("Xbc", entry.getText());
    entry.onKeyDown(103);
    entry.onKeyDown(127);
    EXPECT_EQ("bc", entry.getText());
    // Three steps to the right from 0 stop at the text's length, 2.
    entry.onKeyDown(161);
    entry.onKeyDown(161);
    entry.onKeyDown(161);
    EXPECT_EQ(2, entry.getCursor());
    entry.onKeyDown(160);
    EXPECT_EQ(1, entry.getCursor());
    // Codes 200 and 31 insert nothing.
    entry.onKeyDown(200);
    entry.onKeyDown(31);
    EXPECT_EQ("bc", entry.getText());
    EXPECT_EQ(1, entry.onKeyUp(65));
}

TEST_F(TextEntryTest, EnterActivatesAndTheHandlerIsNotAskedForKeys)
{
    entry.setCallbackHandler(&handler, 0);
    handler.name(&entry, "T");
    // This answer would refuse the key if the handler were asked. The A still goes in after the
    // "a", and no key event is logged.
    handler.answers["onKeyDown"] = 0;
    entry.onKeyDown(65);
    EXPECT_EQ("aAbc", entry.getText());
    entry.onKeyDown(13);
    EXPECT_EQ(1, handler.count("T onActivated"));
    EXPECT_EQ(0, handler.count("T onKeyDown 65"));
}

TEST_F(TextEntryTest, APressPlacesTheCursorAndAReleaseNeverActivates)
{
    entry.setCallbackHandler(&handler, 0);
    handler.name(&entry, "T");
    // Characters are 8 wide and start at x 10, so 19 falls inside the "b", which covers 18 to 26.
    // The cursor goes to the first character edge at or after the press: 26 here, which is
    // position 2, and 10 itself for the next press, which is position 0.
    entry.onPress(pt(19, 5));
    EXPECT_EQ(2, entry.getCursor());
    entry.onPress(pt(10, 5));
    EXPECT_EQ(0, entry.getCursor());
    // A press beyond the text puts the cursor at its end.
    entry.onPress(pt(150, 5));
    EXPECT_EQ(3, entry.getCursor());
    EXPECT_TRUE(entry.hasFocus());
    entry.onRelease(pt(150, 5));
    EXPECT_EQ(0, handler.count("T onActivated"));
    // Focus outlives both the release and the pointer's leaving, so typing can go on with the
    // pointer elsewhere.
    entry.onPointerLeave(pt(300, 5));
    EXPECT_TRUE(entry.hasFocus());
    // The type test for viewport areas accepts a text entry as well.
    EXPECT_EQ(&entry, asViewportArea(&entry));
}

TEST_F(TextEntryTest, FocusedKeysReachTheEntryThroughTheGui)
{
    tavGUIFrame root(0, 0);
    root.addChild(&entry);
    gui->setRoot(&root);
    frame(15, 5, false);
    frame(15, 5, true);
    frame(15, 5, false);
    EXPECT_EQ(&entry, gui->getFocusWidget());
    // The key is handed to the gui first and reaches the focused widget during update. 90 is the
    // character code of Z.
    gui->setKeyDown(90);
    gui->update(0.0f);
    gui->setKeyUp(90);
    gui->update(0.0f);
    // The press at x 15 put the cursor before the character starting at 18.
    EXPECT_EQ("aZbc", entry.getText());
    gui->setRoot(nullptr);
}

TEST_F(GuiTest, StaticTextMeasuresWithTheGuiFont)
{
    tavGUIStaticText loose(10, 20, 0, 0, tavGUITextParams("abc", tavColorRGBA::Yellow));
    // Without a GUI font there is nothing to measure with, so the width is 0.
    EXPECT_EQ(0, loose.getWidth());
    FixedFont font(1);
    gui->setFont(&font);
    tavGUIStaticText text(10, 20, 1, 1, tavGUITextParams("abc", tavColorRGBA::Yellow));
    tavRect rect;
    text.getRect(rect);
    EXPECT_EQ(10, rect.left);
    // Three characters of 8 with two gaps of 1 make 26, so the right edge is 10 + 26 = 36; one
    // line of 16 gives a bottom of 20 + 16 = 36.
    EXPECT_EQ(36, rect.right);
    EXPECT_EQ(36, rect.bottom);
    tavGUIStaticText boxed(10, 20, 0, 0, tavGUITextParams("ab cd", tavColorRGBA::Yellow, rectOf(0, 0, 20, 50)));
    EXPECT_EQ((std::vector<std::string>{"ab", "cd"}), boxed.getLines());
    // The rectangle shrinks to the wrapped text, not to the 20 by 50 box: "ab" takes 8 + 1 + 8 =
    // 17, and two lines take 32.
    boxed.getRect(rect);
    EXPECT_EQ(10 + 17, rect.right);
    EXPECT_EQ(20 + 32, rect.bottom);

    text.drawAt(&surface, 5, 5);
    ASSERT_EQ(1u, surface.calls.size());
    EXPECT_EQ("abc", surface.calls[0].text);
    EXPECT_EQ(15, surface.calls[0].rect.left);
    EXPECT_EQ(tavColorRGBA::Yellow, surface.calls[0].colour);
    text.setText("xy");
    EXPECT_EQ("xy", text.getText());
    // The font is a local, so the gui must drop it before the test ends.
    gui->setFont(nullptr);
}

// Counts the wraps the widgets ask for.
class CountingFont : public FixedFont
{
public:
    tUINT32 wordWrap(tavTextLines& lines, const char* text, const tavFontTextOptions& options) override
    {
        ++wraps;
        return FixedFont::wordWrap(lines, text, options);
    }

    tINT32 wraps = 0;
};

TEST_F(GuiTest, StaticTextWrapsAgainOnlyWhenItsTextOrTheGuiFontChanges)
{
    CountingFont font;
    gui->setFont(&font);
    tavGUIStaticText text(0, 0, 0, 0, tavGUITextParams("ab cd", tavColorRGBA::Yellow, rectOf(0, 0, 20, 50)));
    // The constructor has already wrapped the text once. Setting equal text and drawing add no
    // wraps, while three turns of two lines give the 6 recorded calls.
    EXPECT_EQ(1, font.wraps);
    // A world that sets its texts every turn.
    for (int turn = 0; turn < 3; ++turn)
    {
        text.setText("ab cd");
        text.drawAt(&surface, 0, 0);
    }
    EXPECT_EQ(1, font.wraps);
    EXPECT_EQ(6u, surface.calls.size());
    // New text is wrapped inside setText, before any draw.
    text.setText("ab cd ef");
    EXPECT_EQ(2, font.wraps);
    EXPECT_EQ((std::vector<std::string>{"ab", "cd", "ef"}), text.getLines());

    // A wider GUI font wraps the same text anew at the next draw.
    CountingFont wide;
    wide.setCharSpacing(8);
    gui->setFont(&wide);
    surface.calls.clear();
    text.drawAt(&surface, 0, 0);
    text.drawAt(&surface, 0, 0);
    // The first draw notices the new font and wraps; the second reuses the lines. Two draws of
    // four lines give 8 calls.
    EXPECT_EQ(1, wide.wraps);
    EXPECT_EQ((std::vector<std::string>{"ab", " c", "d", "ef"}), text.getLines());
    EXPECT_EQ(8u, surface.calls.size());
    tavRect rect;
    text.getRect(rect);
    // Four lines of 16 make 64, so the height follows the lines even past the box's 50. The old
    // font is not asked again.
    EXPECT_EQ(4 * 16, rect.bottom);
    EXPECT_EQ(2, font.wraps);
    gui->setFont(nullptr);
}

using GeometryDeathTest = GuiTest;

// The alias gives these tests a suite name ending in DeathTest, which googletest runs ahead of the
// other suites.
TEST_F(GeometryDeathTest, GeometryMarkersRefuseCallbacks)
{
    tavGUIGeometryCircle circle(pt(3, 4), 5);
    EXPECT_EQ(eWidgetGeometry, circle.getType());
    EXPECT_EQ(0, circle.getX());
    // EXPECT_EXIT matches this as a pattern against the child process's error output. The debug
    // output is installed inside each block, so it takes effect in the child and not in the test
    // process.
    const char* text = "0 && \"Inactive objects can not currently handle active methods, such as callbacks and "
                       "handlers. Hotspot widges are still available, however.\"";
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            circle.setCallback(nullptr, 0);
        },
        ::testing::ExitedWithCode(3), text);
    tavGUIGeometryRect rect(rectOf(1, 2, 3, 4));
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            rect.setCallbackHandler(nullptr, 0);
        },
        ::testing::ExitedWithCode(3), text);
}

namespace
{
// A set with "blink": red region 1 then green region 2, a tenth of a second
// each, looping; and "once": region 0 for a tenth, then done.
class DynamicImageTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // The three regions differ in size, so a widget's size tells which region it took.
        texture.reset(makeTexture({{10, 10}, {20, 30}, {40, 50}}));
        blink = set.addAnimation(tavTextureAnimation::eLoopForward);
        // The id is the CRC of the name, which lets playAnimation find the animation by its text.
        blink->iID = tavCRC32("blink");
        set.addFrame(blink, {1, 0.1f, tavColorRGBA::Red});
        set.addFrame(blink, {2, 0.1f, tavColorRGBA::Green});
        tavTextureAnimation* once = set.addAnimation(tavTextureAnimation::eOnceForward);
        once->iID = tavCRC32("once");
        set.addFrame(once, {0, 0.1f, tavColorRGBA::White});
        params.texture = texture.get();
        params.set = &set;
        params.animation = blink;
    }
    std::unique_ptr<CTAVTexture> texture;
    CTAVTextureAnimationData set;
    tavTextureAnimation* blink = nullptr;
    tavGUIDynamicImageParams params;
};
} // namespace

TEST_F(DynamicImageTest, ThePlayersRegionAndColourAreDrawn)
{
    std::unique_ptr<tavGUIDynamicImage> image(gui->createDynamicImage(100, 100, params, 0));
    EXPECT_EQ(image.get(), asDynamicImage(image.get()));
    // The size is that of region 1, the animation's first frame.
    EXPECT_EQ(20, image->getWidth());
    EXPECT_EQ(30, image->getHeight());
    image->drawAt(&surface, 0, 0);
    // 0.15 seconds is past the first frame's 0.1, so region 2 is drawn, and its width gives 100 +
    // 40 = 140.
    image->update(0.15f);
    image->drawAt(&surface, 0, 0);
    ASSERT_EQ(2u, surface.calls.size());
    EXPECT_EQ(1, surface.calls[0].region);
    EXPECT_EQ(tavColorRGBA::Red, surface.calls[0].colour);
    EXPECT_EQ(2, surface.calls[1].region);
    EXPECT_EQ(tavColorRGBA::Green, surface.calls[1].colour);
    EXPECT_EQ(140, surface.calls[1].rect.right);

    image->disable();
    // A disabled image is still drawn but its time stands still. Otherwise 0.15 + 0.1 = 0.25 would
    // have looped back to region 1.
    image->update(0.1f);
    surface.calls.clear();
    image->drawAt(&surface, 0, 0);
    EXPECT_EQ(2, surface.calls[0].region);
}

TEST_F(DynamicImageTest, AlignmentMovesTheImageBySize)
{
    params.hAlign = 1;
    params.vAlign = 2;
    tavGUIDynamicImage image(100, 100, params);
    tavRect rect;
    image.getRect(rect);
    // Horizontal 1 centres the 20 wide region on x 100, giving 90 to 110; vertical 2 puts the
    // bottom of the 30 high region on y 100, giving 70 to 100.
    EXPECT_EQ(90, rect.left);
    EXPECT_EQ(110, rect.right);
    EXPECT_EQ(70, rect.top);
    EXPECT_EQ(100, rect.bottom);
    // A width in the params replaces the region's width, and horizontal 0 starts at the given x:
    // 100 + 7 = 107.
    params.width = 7;
    params.hAlign = 0;
    tavGUIDynamicImage sized(100, 100, params);
    sized.getRect(rect);
    EXPECT_EQ(100, rect.left);
    EXPECT_EQ(107, rect.right);
}

TEST_F(DynamicImageTest, PlayingByNameAnswersTheRegionAndTellsTheEnd)
{
    tavGUIDynamicImage image(0, 0, params);
    // The answer is the region of the animation's first frame: 0 for "once" and, below, 1 for
    // "blink".
    EXPECT_EQ(0, image.playAnimation("once", 2));
    EXPECT_FALSE(image.hasAnimationEnded());
    image.update(0.25f);
    EXPECT_TRUE(image.hasAnimationEnded());
    EXPECT_EQ(1, image.playAnimation("blink", 0));
}
