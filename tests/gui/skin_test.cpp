/*
 * Checks which texture region the standard skin picks for each widget state and where it puts
 * pieces, labels, knobs and cursors. The SkinTest cases hand a sample texture to single renderers,
 * set their public fields directly and call draw, or ask them for a region or rectangle. The
 * recording surface then shows regions and positions in drawing order, so no pixels are compared.
 * The GuiTest cases use a whole skin, two of them by setting it on the GUI, and these take it off
 * again before the local skin is destroyed.
 */
#include "gui/sliderbar.h"
#include "gui/textentry.h"
#include "gui/widgets.h"
#include "gui_support.h"

namespace
{
class SkinTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        texture.reset(makeSkinTexture());
    }
    std::unique_ptr<CTAVTexture> texture;
};
} // namespace

TEST_F(GuiTest, WithoutATextureTheSkinGivesFixedSizes)
{
    tavGUISkinStandard skin(1, 1);
    EXPECT_EQ(nullptr, skin.getTexture());
    EXPECT_EQ(240, skin.getDefaultButtonWidth());
    EXPECT_EQ(48, skin.getDefaultButtonHeight());
    EXPECT_EQ(48, skin.getRegion4Width());
    EXPECT_EQ(48, skin.getRegion4Height());
    EXPECT_EQ(48, skin.getRegion0Height());
    EXPECT_EQ(48, skin.getRegion2Height());
    EXPECT_EQ(29, skin.getPointerRegion());
    EXPECT_EQ(30, skin.getPointerPressedRegion());
    // The constant stands for the skin's default and is replaced when the parameters are built. No
    // skin is set on the GUI here, and 240 x 48 still comes out.
    tavGUIButtonParams params("Go", kDefaultButtonWidth, tavColorRGBA::White, 0);
    EXPECT_EQ(240, params.width);
    EXPECT_EQ(48, params.height);
}

TEST_F(GuiTest, TheSampleTextureGivesTheSameDefaults)
{
    SampleSkin skin(1, 1);
    gui->setSkin(&skin);
    EXPECT_EQ(240, skin.getDefaultButtonWidth());
    EXPECT_EQ(48, skin.getDefaultButtonHeight());
    // The one default that differs from the case without a texture: the region is really 32 high,
    // where the fixed size is 48.
    EXPECT_EQ(32, skin.getRegion0Height());
    tavGUIButton button(0, 0, tavGUIButtonParams("Go", kDefaultButtonWidth, tavColorRGBA::White, 0));
    EXPECT_EQ(240, button.getWidth());
    EXPECT_EQ(48, button.getHeight());
    gui->setSkin(nullptr);
}

TEST_F(SkinTest, StripsPlaceCapsAndMiddlesAndMayOvershoot)
{
    std::unique_ptr<CTAVTexture> pieces(makeTexture({{8, 16}, {16, 16}, {8, 16}}));
    // The middle piece repeats until the right cap's place at 100 - 8 = 92 is reached. The fifth
    // ends at 88, so a sixth is drawn up to 104, and the cap ends at 112. Pieces are not cut,
    // which is why the result may exceed the width asked for.
    EXPECT_EQ(112, tavSkinDraw::horizontalStrip(&surface, pieces.get(), 0, 0, 5, 100));
    EXPECT_EQ((std::vector<tINT32>{0, 8, 24, 40, 56, 72, 88, 104}), surface.lefts("sprite"));
    EXPECT_EQ((std::vector<tINT32>{0, 1, 1, 1, 1, 1, 1, 2}), surface.regions("sprite"));
    EXPECT_EQ(5, surface.calls[0].rect.top);

    surface.calls.clear();
    // Here the pieces fit exactly: two 60 wide caps leave 120, filled by two middles, so the
    // result equals the width.
    EXPECT_EQ(240, tavSkinDraw::horizontalStrip(&surface, texture.get(), 12, 0, 0, 240));
    EXPECT_EQ((std::vector<tINT32>{0, 60, 120, 180}), surface.lefts("sprite"));
    EXPECT_EQ((std::vector<tINT32>{12, 13, 13, 14}), surface.regions("sprite"));

    surface.calls.clear();
    // Two 16 high caps leave 8 of the 40, which still takes a whole middle piece: 3 * 16 = 48.
    EXPECT_EQ(48, tavSkinDraw::verticalStrip(&surface, texture.get(), 35, 3, 0, 40));
    EXPECT_EQ((std::vector<tINT32>{35, 36, 37}), surface.regions("sprite"));
    EXPECT_EQ(3, surface.calls[1].rect.left);
    EXPECT_EQ(16, surface.calls[1].rect.top);
}

TEST_F(SkinTest, AStripWithAnEmptyMiddleStillEnds)
{
    std::unique_ptr<CTAVTexture> pieces(makeTexture({{8, 16}, {0, 16}, {8, 16}}));
    // A middle 0 wide would never move the position on, so it is left out and just the caps are
    // drawn: 8 + 8 = 16.
    EXPECT_EQ(16, tavSkinDraw::horizontalStrip(&surface, pieces.get(), 0, 0, 0, 100));
    EXPECT_EQ((std::vector<tINT32>{0, 2}), surface.regions("sprite"));
}

TEST_F(SkinTest, ButtonRegionGroupsFollowPressAndHover)
{
    struct Case
    {
        // Pressed gives group 12 whatever the hover. Group 26 needs both the widget's hover and
        // the skin's hover setting; if either is missing, the normal group 15 is used.
        tINT32 pressed, hover, skinHover, group;
    } cases[] = {{1, 1, 1, 12}, {0, 0, 1, 15}, {0, 1, 1, 26}, {0, 1, 0, 15}, {1, 0, 0, 12}};
    for (const Case& c : cases)
    {
        tavGUISkinnedStdButton button(texture.get(), 1, c.skinHover);
        button.bState = c.pressed;
        button.bHover = c.hover;
        EXPECT_EQ(c.group, button.chooseRegionGroup()) << c.pressed << c.hover << c.skinHover;
    }
}

TEST_F(SkinTest, AStripButtonDrawsPiecesThenCentredText)
{
    tavGUISkinnedStdButton button(texture.get(), 1, 1);
    button.rect = rectOf(10, 20, 250, 68);
    button.bEnabled = 1;
    button.bHover = 0;
    button.text = "Play";
    button.textColour = tavColorRGBA::Red;
    button.draw(&surface);
    // The button is 250 - 10 = 240 wide, which takes the two caps and two middles of group 15.
    EXPECT_EQ((std::vector<tINT32>{15, 16, 16, 17}), surface.regions("sprite"));
    ASSERT_EQ(5u, surface.calls.size());
    EXPECT_EQ(tavColorRGBA::White, surface.calls[0].colour);
    const DrawCall& text = surface.calls[4];
    EXPECT_EQ("Play", text.text);
    // The text is anchored at the centre: (10 + 250) / 2 = 130 and (20 + 68) / 2 = 44.
    EXPECT_EQ(130, text.rect.left);
    EXPECT_EQ(44, text.rect.top);
    EXPECT_EQ(tavColorRGBA::Red, text.colour);

    surface.calls.clear();
    button.bState = 1;
    button.bEnabled = 0;
    button.draw(&surface);
    // Being disabled changes the colour of the pieces but not the group, which still follows the
    // press.
    EXPECT_EQ((std::vector<tINT32>{12, 13, 13, 14}), surface.regions("sprite"));
    EXPECT_EQ(tavColorRGBA::DarkGrey, surface.calls[0].colour);
    // A pressed button moves its text one pixel right and down, from (130, 44) to (131, 45).
    EXPECT_EQ(131, surface.calls.back().rect.left);
    EXPECT_EQ(45, surface.calls.back().rect.top);
}

TEST_F(SkinTest, WithoutTheStripFlagTheFirstRegionIsStretched)
{
    // With both settings 0 the button uses neither strips nor hover regions, so bHover need not be
    // set for region 15 to be chosen.
    tavGUISkinnedStdButton button(texture.get(), 0, 0);
    button.rect = rectOf(0, 0, 100, 48);
    button.bEnabled = 1;
    button.draw(&surface);
    ASSERT_EQ("rect", surface.calls[0].kind);
    EXPECT_EQ(15, surface.calls[0].region);
    EXPECT_EQ(100, surface.calls[0].rect.right);
    // The last call is the text, anchored at half of 100, although no text was set.
    EXPECT_EQ(50, surface.calls.back().rect.left);
}

TEST_F(SkinTest, ImageButtonRegionsByKindAndState)
{
    std::unique_ptr<CTAVTexture> ownTexture(makeTexture(std::vector<std::pair<tUINT32, tUINT32>>(6, {20, 10})));
    CTAVTexture& own = *ownTexture;
    struct Case
    {
        // In the rows for kinds 0, 2 and 3 the regions come from the skin texture. Kind 4 uses the
        // button's own texture, counted from iRegion: with 3 as the start, pressed is 3, normal 4
        // and hovered 5. The row with both states set shows that pressed wins over hovered.
        tINT32 kind, pressed, hover, region;
        CTAVTexture* source;
    } cases[] = {
        {2, 0, 1, 24, texture.get()}, {2, 1, 1, 8, texture.get()}, {2, 0, 0, 9, texture.get()},
        {0, 1, 0, 4, texture.get()},  {3, 0, 1, 25, texture.get()}, {4, 1, 0, 3, &own},
        {4, 0, 0, 4, &own},           {4, 0, 1, 5, &own},
    };
    for (const Case& c : cases)
    {
        tavGUISkinnedStdImageButton button(texture.get(), 1);
        button.iKind = c.kind;
        button.texture = &own;
        button.iRegion = 3;
        button.bState = c.pressed;
        button.bHover = c.hover;
        // Filled in by chooseRegion, because the region number has a meaning only together with
        // the texture it belongs to.
        CTAVTexture* source = nullptr;
        EXPECT_EQ(c.region, button.chooseRegion(source)) << c.kind << c.pressed << c.hover;
        EXPECT_EQ(c.source, source);
    }
}

TEST_F(SkinTest, AnUnknownImageKindWarnsAndUsesTheFallbackRegions)
{
    tavGUISkinnedStdImageButton button(texture.get(), 1);
    button.iKind = 7;
    CTAVTexture* source = nullptr;
    button.bState = 1;
    EXPECT_EQ(0, button.chooseRegion(source));
    // Checked after the first call, before the calls below ask for the same unknown kind again.
    EXPECT_TRUE(loggedOnce("Unknown image button image: 7"));
    button.bState = 0;
    // bHover has not been touched yet and the hover region comes out: a new renderer built this
    // way counts as hovered until it is cleared.
    EXPECT_EQ(18, button.chooseRegion(source));
    button.bHover = 0;
    EXPECT_EQ(1, button.chooseRegion(source));
}

TEST_F(SkinTest, AnImageButtonDrawsAtItsCornerWithTheLabelInTheMiddle)
{
    tavGUISkinnedStdImageButton button(texture.get(), 1);
    button.iKind = 1;
    button.rect = rectOf(10, 10, 58, 58);
    button.bEnabled = 1;
    button.bHover = 0;
    button.label = "Go";
    button.draw(&surface);
    ASSERT_EQ(2u, surface.calls.size());
    EXPECT_EQ("sprite", surface.calls[0].kind);
    // Kind 1 neither pressed nor hovered. The image is a sprite in its own size, placed at the
    // corner and not stretched.
    EXPECT_EQ(7, surface.calls[0].region);
    EXPECT_EQ(10, surface.calls[0].rect.left);
    // The label is anchored at the middle of the rectangle, (10 + 58) / 2 = 34.
    EXPECT_EQ(34, surface.calls[1].rect.left);
}

TEST_F(SkinTest, CheckBoxesAndRadioButtonsShowTheirState)
{
    struct Case
    {
        bool radio;
        // Check boxes use regions 0 and 1, radio buttons 2 and 3, and the lower number of each
        // pair is the set state.
        tINT32 state, enabled, region;
    } cases[] = {{false, 1, 1, 0}, {false, 0, 1, 1}, {true, 1, 1, 2}, {true, 0, 0, 3}};
    for (const Case& c : cases)
    {
        // The surface is shared by all cases of the loop, so the previous case's call has to go
        // before the count is checked.
        surface.calls.clear();
        std::unique_ptr<tavGUISkinnedWidget> renderer;
        if (c.radio)
            renderer = std::make_unique<tavGUISkinnedStdRadioButton>(texture.get());
        else
            renderer = std::make_unique<tavGUISkinnedStdCheckBox>(texture.get());
        renderer->rect = rectOf(0, 0, 32, 32);
        renderer->bState = c.state;
        renderer->bEnabled = c.enabled;
        renderer->draw(&surface);
        ASSERT_EQ(1u, surface.calls.size());
        EXPECT_EQ(c.region, surface.calls[0].region);
        // Being disabled dims the colour to 0.4 and leaves the region alone, as the last case
        // shows with region 3.
        EXPECT_EQ(c.enabled ? tavColorRGBA(1.0f, 1.0f, 1.0f) : tavColorRGBA(0.4f, 0.4f, 0.4f),
                  surface.calls[0].colour);
    }
}

TEST_F(SkinTest, SlidersPickTheirTrackStripByWidth)
{
    tavGUISkinnedStdSliderBar slider(texture.get());
    slider.bVertical = 1;
    slider.rect = rectOf(0, 0, 16, 100);
    slider.draw(&surface);
    std::vector<tINT32> regions = surface.regions("sprite");
    ASSERT_FALSE(regions.empty());
    // A vertical slider builds its track from regions 35 to 37, a horizontal one starts its track
    // at 32.
    EXPECT_EQ(35, regions.front());
    EXPECT_EQ(37, regions.back());
    // The knob is drawn last so that it lies over the track, and as a rectangle, which keeps it
    // out of the sprite list.
    EXPECT_EQ(31, surface.calls.back().region);
    EXPECT_EQ("rect", surface.calls.back().kind);

    surface.calls.clear();
    slider.bVertical = 0;
    slider.bHorizontal = 1;
    slider.rect = rectOf(0, 0, 200, 32);
    slider.draw(&surface);
    EXPECT_EQ(32, surface.regions("sprite").front());
    // iKnobX was not set, so the knob sits at the start of the track and covers x from 0 to 32.
    EXPECT_EQ(rectOf(0, 0, 32, 32).right, surface.calls.back().rect.right);
}

TEST_F(SkinTest, SliderGeometryShrinksTheTrackByHalfTheKnob)
{
    tavGUISkinnedStdSliderBar slider(texture.get());
    slider.bHorizontal = 1;
    slider.rect = rectOf(100, 0, 300, 32);
    tavRect inner;
    slider.getInnerTrackRect(inner);
    // Half of the 32 wide knob is taken off each end: 100 + 16 = 116 and 300 - 16 = 284, leaving
    // 168 for the knob's centre to travel. The top stays 0, as a horizontal slider shrinks along x
    // alone.
    EXPECT_EQ(116, inner.left);
    EXPECT_EQ(284, inner.right);
    EXPECT_EQ(0, inner.top);
    EXPECT_EQ(168, slider.getTrackLengthX());
    // Half of 168, so the knob's centre is at 116 + 84 = 200 and its edges are 16 to either side.
    slider.iKnobX = 84;
    tavRect knob;
    slider.getKnobRect(knob);
    EXPECT_EQ(184, knob.left);
    EXPECT_EQ(216, knob.right);

    // Without a texture the knob falls back to 32 x 32, so the geometry still works.
    tavGUISkinnedStdSliderBar bare(nullptr);
    tINT32 w = 0, h = 0;
    bare.getKnobSize(w, h);
    EXPECT_EQ(32, w);
    EXPECT_EQ(32, h);
}

TEST_F(SkinTest, StaticImagesDrawByTheirValue)
{
    // Catches the tiled and framed calls by name; other drawing still lands in the calls of the
    // recording surface.
    struct Spy : RecordingSurface
    {
        void drawTiled(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1) override { what.push_back("tiled"); }
        void drawFrame(tINT32 x0, tINT32 y0, tINT32 x1, tINT32 y1, bool centre) override
        {
            what.push_back(centre ? "frame+centre" : "frame");
        }
        std::vector<std::string> what;
    } spy;
    for (tINT32 value = 0; value < 5; ++value)
    {
        tavGUISkinnedStaticImage image(tavGUIImageParams(texture.get(), 5, value, tavColorRGBA::Green, 0, 0));
        image.draw(&spy);
    }
    // Five values give three named calls and one recorded call, so one of the values shows up in
    // neither list.
    EXPECT_EQ((std::vector<std::string>{"tiled", "frame+centre", "frame"}), spy.what);
    ASSERT_EQ(1u, spy.calls.size());
    EXPECT_EQ(5, spy.calls[0].region);
    EXPECT_EQ(tavColorRGBA::Green, spy.calls[0].colour);
}

TEST_F(SkinTest, TheTextEntryDrawsFrameCharactersAndCursor)
{
    tavGUISkinnedStdTextEntry entry(texture.get());
    entry.rect = rectOf(10, 10, 110, 30);
    entry.text = "abc";
    entry.iCursor = 1;
    entry.bFocus = 1;
    entry.draw(&surface);
    // With no font the entry draws nothing at all, not even its frame.
    EXPECT_TRUE(surface.calls.empty());

    // Characters 8 wide plus a spacing of 2 advance by 10, so the text starts at 10, 20 and 30.
    FixedFont font(2);
    entry.font = &font;
    entry.draw(&surface);
    ASSERT_FALSE(surface.calls.empty());
    // The black background comes first, so that the frame, the characters and the cursor lie on
    // top of it.
    EXPECT_EQ(0, surface.calls[0].region);
    EXPECT_EQ(tavColorRGBA::Black, surface.calls[0].colour);
    EXPECT_EQ(35, surface.regions("sprite").front());
    std::vector<tINT32> textLefts;
    for (const DrawCall& call : surface.calls)
        if (call.kind == "text")
            textLefts.push_back(call.rect.left);
    EXPECT_EQ((std::vector<tINT32>{10, 20, 30}), textLefts);
    const DrawCall& bar = surface.calls.back();
    // Cursor 1 stands before the second character, at 10 + 10 = 20. It is one pixel wide and as
    // high as the font, from 10 to 26.
    EXPECT_EQ(rectOf(20, 10, 21, 26).left, bar.rect.left);
    EXPECT_EQ(21, bar.rect.right);
    EXPECT_EQ(26, bar.rect.bottom);
    EXPECT_EQ(tavColorRGBA::White, bar.colour);
}

TEST_F(GuiTest, TheSkinGivesEachWidgetItsOwnRenderer)
{
    SampleSkin skin(1, 1);
    gui->setSkin(&skin);
    tavGUIFrame root(0, 0);
    tavGUICheckBoxParams checkParams;
    checkParams.width = checkParams.height = 32;
    tavGUICheckBox check(10, 10, checkParams);
    tavGUIButton button(0, 100, tavGUIButtonParams("Play", kDefaultButtonWidth, tavColorRGBA::White, 0));
    tavGUIImageButton image(300, 0, tavGUIImageButtonParams(2));
    root.addChild(&check);
    root.addChild(&button);
    root.addChild(&image);
    gui->setRoot(&root);
    gui->draw();
    // The check box is drawn as a rectangle and the two buttons as sprites, so the two lists tell
    // them apart.
    EXPECT_EQ((std::vector<tINT32>{1}), surface.regions("rect"));
    EXPECT_EQ((std::vector<tINT32>{15, 16, 16, 17, 9}), surface.regions("sprite"));
    // Entry 0 is the check box and entry 1 the button's first piece: children are drawn in the
    // order they were added.
    EXPECT_EQ(100, surface.calls[1].rect.top);

    surface.calls.clear();
    check.activateWith(pt(10, 10));
    // Called on the widget directly, without update, so the hover does not depend on the pointer
    // position the GUI knows.
    image.onPointerEnter(pt(310, 10));
    gui->draw();
    EXPECT_EQ((std::vector<tINT32>{0}), surface.regions("rect"));
    // The hovered image button of kind 2 changes from region 9 to 24 and is still drawn last.
    EXPECT_EQ(24, surface.regions("sprite").back());
    // Root, widgets and skin are all locals, so the GUI must drop both pointers before the test
    // returns.
    gui->setRoot(nullptr);
    gui->setSkin(nullptr);
}
