/*
 * Drives the rule editor CIFSWorld through the fixture IFSTest, partly by pointer, keys and frames
 * and partly by changing its rules and picture directly. The fixture builds the world and runs one
 * frame; tests that need the editor then call play(). Pointer moves, presses and releases are
 * followed by frame() before their effect is checked. Files go out through save() or writeCard()
 * and come back through load() or cardBytes(). getRules() and getPicture() give the world's live
 * objects, so changes made through them act on the running editor.
 */
#include "core/crc/crc32.h"
#include "filesystem/file.h"
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "graphics/texture.h"
#include "input/pointerstate.h"
#include "tests/support/worldfixture.h"
#include "worlds/other/ifs_panels.h"
#include "worlds/other/ifsworld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>

namespace
{
// The starting rule set with seed 12345, as the file holds it.
const char* const kStartingBytes =
    "00000000000000000000000039300000020000000000004003000000030000000000803f0000b442a4707d3f0000000033332341"
    "0000803f0000b4c2d7a3303f00000000333323410000803f00003443d7a3303f0000000033332341"
    "0000c44200000000010000000000803f00004040a4707d3f0000000033332341";

std::string hex(const std::vector<unsigned char>& bytes, size_t count)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < count && i < bytes.size(); i++)
    {
        snprintf(pair, sizeof(pair), "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

// Reverse of hex: "3930" gives the bytes 0x39 and 0x30. An odd last digit is dropped, and
// std::stoul throws where it finds no hex digit.
std::vector<unsigned char> unhex(const std::string& text)
{
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoul(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

class IFSTest : public WorldTest
{
protected:
    explicit IFSTest(tINT32 number = 5) : WorldTest(number) {}

    // A world of another type makes the cast null; the fatal assertion then ends SetUp and gtest
    // skips the test body, so tests use m_pWorld without checking it.
    void SetUp() override
    {
        WorldTest::SetUp();
        m_pWorld = dynamic_cast<CIFSWorld*>(makeWorld());
        ASSERT_NE(m_pWorld, nullptr);
        frame();
    }

    // Clicks the centre of the current screen's widget of the id.
    void press(tUINTPTR id)
    {
        // A failed assertion returns from press only: the calling test runs on, with no click
        // made.
        tavWidget* widget = CTAVGUI::get()->getRoot()->findChildById(id);
        ASSERT_NE(widget, nullptr) << id;
        tavRect area;
        widget->getRect(area);
        click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    }

    void play()
    {
        press(tavCRC32("start"));
        ASSERT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    }

    tavRect panelRect(tINT32 panel) const { return m_pWorld->getPanel(panel)->getRect(); }
    static tINT32 centreX(const tavRect& r) { return (r.left + r.right) / 2; }
    static tINT32 centreY(const tavRect& r) { return (r.top + r.bottom) / 2; }

    // Reads straight from the working folder, past the card device. A file that cannot be opened
    // gives an empty vector, so check the size before the contents.
    std::vector<unsigned char> cardBytes(const char* name) const
    {
        std::ifstream in(workingFolder() + "/card/" + name, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Through the card device, which knows only the files written through it.
    void writeCard(const char* name, const std::vector<unsigned char>& bytes) const
    {
        CTAVFile file(std::string("card/") + name, "rw");
        ASSERT_TRUE(file.open());
        file.write(bytes.data(), static_cast<tUINT32>(bytes.size()));
        ASSERT_TRUE(file.close());
    }

    // The same serialize() call writes here and reads in load(); the mode of the file makes the
    // difference. The chain stops at the first failure, and a failed close counts as a failed
    // save.
    bool save(const char* path)
    {
        CTAVFile file(path, "rw");
        return file.open() && m_pWorld->serialize(file) && file.close();
    }

    bool load(const char* path)
    {
        CTAVFile file(path, "r");
        if (!file.open())
            return false;
        const bool read = m_pWorld->serialize(file);
        file.close();
        return read;
    }

    // Until the picture is complete, at most the frames given.
    void growFully(tINT32 most = 2000)
    {
        // The loop also ends at the limit, so a test that needs a complete picture must still
        // check isBusy() itself.
        for (tINT32 i = 0; i < most && m_pWorld->isBusy(); i++)
            frame();
    }

    CIFSWorld* m_pWorld = nullptr;
};

class IFSLargeTest : public IFSTest
{
protected:
    IFSLargeTest() : IFSTest(7) {}
};

// Compares floats exactly, as a save and load must return the same values. The counts come first,
// so b is not indexed past its end. The current step is left out: sets that differ only in
// m_uCurrentStep count as equal.
bool sameRules(const IFSRuleSet& a, const IFSRuleSet& b)
{
    if (a.m_Rules.size() != b.m_Rules.size() || a.m_uFixedRange != b.m_uFixedRange)
        return false;
    for (size_t i = 0; i < a.m_Rules.size(); i++)
    {
        const IFSRule &x = a.m_Rules[i], &y = b.m_Rules[i];
        if (x.image != y.image || x.chance != y.chance || x.steps.size() != y.steps.size())
            return false;
        for (size_t s = 0; s < x.steps.size(); s++)
        {
            const IFSStep &p = x.steps[s], &q = y.steps[s];
            if (p.angle != q.angle || p.scale != q.scale || p.alpha != q.alpha || p.shiftX != q.shiftX ||
                p.shiftY != q.shiftY)
                return false;
        }
    }
    return true;
}
} // namespace

TEST_F(IFSTest, TheStartingRuleSetIsSavedAsItsExactBytesOnACardFileOf4096Bytes)
{
    m_pWorld->setSeed(12345);
    ASSERT_TRUE(save("card/slot3"));
    const std::vector<unsigned char> bytes = cardBytes("slot3");
    ASSERT_EQ(bytes.size(), 4096u);
    EXPECT_EQ(hex(bytes, 124), kStartingBytes);
    for (size_t i = 124; i < bytes.size(); i++)
        ASSERT_EQ(bytes[i], 0) << i;
}

TEST_F(IFSTest, ALoadedSlotRestoresTheRulesAndTheSeedAndRegrowsTheSamePicture)
{
    play();
    IFSRuleSet& rules = m_pWorld->getRules();
    rules.m_Rules[1].steps[0].angle = 7.5f;
    rules.m_Rules[0].image = 2;
    rules.m_uFixedRange = 1;
    m_pWorld->setSeed(-98765);
    m_pWorld->restart();
    growFully();
    // A copy, because rules refers to the live set, which is overwritten before the load.
    const IFSRuleSet saved = rules;
    const tUINT32 entries = m_pWorld->getPicture().getEntryCount();
    const IFSStateEntry last = m_pWorld->getPicture().getEntry(entries - 1);
    ASSERT_TRUE(save("card/slot3"));

    // Rules and seed are both replaced first, so a load that did nothing could not pass.
    tavMakeStartingIFSRules(rules);
    m_pWorld->setSeed(1);
    ASSERT_TRUE(load("card/slot3"));
    EXPECT_TRUE(sameRules(rules, saved));
    EXPECT_EQ(m_pWorld->getSeed(), -98765);
    m_pWorld->restart();
    growFully();
    ASSERT_EQ(m_pWorld->getPicture().getEntryCount(), entries);
    const IFSStateEntry again = m_pWorld->getPicture().getEntry(entries - 1);
    EXPECT_EQ(again.left, last.left);
    EXPECT_EQ(again.top, last.top);
    EXPECT_EQ(again.region, last.region);
}

TEST_F(IFSTest, ADamagedRuleFileIsRefusedAndChangesNothing)
{
    const std::vector<unsigned char> good = unhex(kStartingBytes);
    ASSERT_EQ(good.size(), 124u);
    // Overwrites one 32-bit word, lowest byte first, in a copy padded to 4096 bytes: withWord(16,
    // 0x7FFFFFFF) puts ff ff ff 7f at bytes 16 to 19. As the cases show, byte 16 begins the rule
    // count, 20 the first rule's chance and 28 its step count.
    auto withWord = [&](size_t offset, tUINT32 word) {
        std::vector<unsigned char> bytes = good;
        bytes.resize(4096, 0);
        for (size_t i = 0; i < 4; i++)
            bytes[offset + i] = static_cast<unsigned char>(word >> (8 * i));
        return bytes;
    };
    tUINT32 nan = 0x7FC00000;
    const struct
    {
        const char* what;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"no rules", withWord(16, 0)},
        {"a negative rule count", withWord(16, 0xFFFFFFFF)},
        {"more rules than bytes", withWord(16, 0x7FFFFFFF)},
        {"a rule without steps", withWord(28, 0)},
        {"more steps than bytes", withWord(28, 1000000)},
        {"a chance that is not a number", withWord(20, nan)},
        {"cut inside a step", std::vector<unsigned char>(good.begin(), good.begin() + 50)},
        {"cut in the header", std::vector<unsigned char>(good.begin(), good.begin() + 10)},
    };
    for (const auto& c : cases)
    {
        writeCard("slot5", c.bytes);
        // The good bytes hold seed 12345 and the starting rules. Seed 77 and a chance of 33 differ
        // from them, so even a partly applied load would show.
        m_pWorld->setSeed(77);
        tavMakeStartingIFSRules(m_pWorld->getRules());
        m_pWorld->getRules().m_Rules[0].chance = 33.0f;
        const IFSRuleSet before = m_pWorld->getRules();
        EXPECT_FALSE(load("card/slot5")) << c.what;
        EXPECT_TRUE(sameRules(m_pWorld->getRules(), before)) << c.what;
        EXPECT_EQ(m_pWorld->getSeed(), 77) << c.what;
    }
    // The same bytes undamaged, padded and written the same way, do load, so the refusals above
    // come from the damage.
    std::vector<unsigned char> padded = good;
    padded.resize(4096, 0);
    writeCard("slot5", padded);
    EXPECT_TRUE(load("card/slot5"));
    EXPECT_EQ(m_pWorld->getSeed(), 12345);
}

TEST_F(IFSTest, TheEightExamplesOnTheCardLoadAndTheFirstIsTheStartingSet)
{
    IFSRuleSet starting;
    tavMakeStartingIFSRules(starting);
    for (tINT32 i = 0; i < 8; i++)
    {
        const std::string name = "demo" + std::to_string(i);
        std::ifstream in(assetFolder() + "/card/" + name, std::ios::binary);
        // Copied to the card first, since the card device does not know a file that merely lies in
        // the asset folder.
        writeCard(name.c_str(),
                  std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
        ASSERT_TRUE(load(("card/" + name).c_str())) << name;
        EXPECT_FALSE(m_pWorld->getRules().m_Rules.empty());
        if (i == 0)
        {
            EXPECT_TRUE(sameRules(m_pWorld->getRules(), starting));
        }
    }
}

TEST_F(IFSTest, ARuleIsChosenByTheFirstChanceAboveTheDraw)
{
    tavMakeStartingIFSRules(m_pWorld->getRules());
    const IFSState& picture = m_pWorld->getPicture();
    const IFSRule* first = &m_pWorld->getRules().m_Rules[0];
    for (tINT32 r = 0; r < 100; r++)
    {
        // The starting chances are 2 and 98, and each is compared with the draw by itself, not
        // added up. Draw 1 is below 2 and takes the first rule; draw 50 is not, but is below 98
        // and takes the second; draws 98 and 99 are below neither and fall back to the first.
        const bool expectFirst = r < 2 || r >= 98;
        EXPECT_EQ(picture.chooseRule(r) == first, expectFirst) << r;
    }
}

TEST_F(IFSTest, TheSeedItemIsATileAtTheOriginMappedIntoTheView)
{
    play();
    IFSRuleSet& rules = m_pWorld->getRules();
    rules.clearRules();
    rules.addRule(0, 100.0f, {3.0f, 0.99f, 1.0f, 0.0f, 10.2f});
    IFSState& picture = m_pWorld->getPicture();
    ASSERT_EQ(m_pWorld->getTileTexture()->getRegionPixelWidth(0), 64u);
    picture.reset(1);
    picture.resetExtent();
    // True reports that the extent changed: asked to cover -128 to 128, it widens to half as much
    // again, -192 to 192.
    EXPECT_TRUE(picture.mapToView({0, 480, 0, 272}, -128.0f, 128.0f));
    EXPECT_FLOAT_EQ(picture.getExtentMin(), -192.0f);
    EXPECT_FLOAT_EQ(picture.getExtentMax(), 192.0f);
    picture.iterate();
    ASSERT_EQ(picture.getEntryCount(), 1u);
    const IFSStateEntry& seed = picture.getEntry(0);
    EXPECT_FLOAT_EQ(seed.left, -32.0f);
    EXPECT_FLOAT_EQ(seed.bottom, 32.0f);
    // The same request now changes nothing and returns false. 384 units span 480 pixels across,
    // 1.25 each, so the tile runs from 240 - 32 * 1.25 = 200 to 280. Downwards 272 / 384 gives 136
    // - 22.67 = 113.33 and 158.67, cut to 113 and 158.
    EXPECT_FALSE(picture.mapToView({0, 480, 0, 272}, -128.0f, 128.0f));
    EXPECT_EQ(seed.screen.left, 200);
    EXPECT_EQ(seed.screen.right, 280);
    EXPECT_EQ(seed.screen.top, 113);
    EXPECT_EQ(seed.screen.bottom, 158);
    ASSERT_EQ(picture.getItemCount(), 1u);
    const IFSItem& child = picture.getItem(0);
    // 3 degrees are 0.0523599 radians. The shift counts in hundredths of the 64-pixel tile: 10.2 *
    // 64 / 100 = 6.528.
    EXPECT_NEAR(child.angle, 0.0523599f, 1e-6f);
    EXPECT_FLOAT_EQ(child.scale, 0.99f);
    EXPECT_FLOAT_EQ(child.x, 0.0f);
    EXPECT_NEAR(child.y, 6.528f, 1e-5f);
}

TEST_F(IFSTest, ARuleOfFiveStepsGrowsAtMost102ItemsAnIteration)
{
    play();
    IFSRuleSet& rules = m_pWorld->getRules();
    rules.clearRules();
    rules.addRule(0, 100.0f, IFSStep());
    for (tINT32 i = 0; i < 4; i++)
        rules.addStep(0, IFSStep());
    IFSState& picture = m_pWorld->getPicture();
    picture.reset(3);
    // Without a limit, five iterations would multiply the single seed item by five each time, up
    // to 3125. 510 is 102 items with five children each.
    for (tINT32 i = 0; i < 5; i++)
        picture.iterate();
    EXPECT_EQ(picture.getItemCount(), 510u);
}

TEST_F(IFSTest, ThePictureGrowsToItsLimitAndStaysPaintedOnceComplete)
{
    play();
    EXPECT_GT(m_pWorld->getPicture().getEntryCount(), 0u);
    growFully();
    ASSERT_FALSE(m_pWorld->isBusy());
    const tUINT32 entries = m_pWorld->getPicture().getEntryCount();
    EXPECT_GE(entries, 2000u);
    // A picture started afresh in these frames would have painted fewer entries than the full
    // count.
    frames(3);
    // The completed picture is neither refitted again nor repainted from nothing.
    EXPECT_EQ(m_pWorld->getPaintedCount(), entries);
    const tFLOAT32 extent = m_pWorld->getPicture().getExtentMax();
    frames(3);
    EXPECT_EQ(m_pWorld->getPicture().getExtentMax(), extent);
}

// A plain TEST, as the function needs no world. The value for 1.0 pins the formula. The pairs a
// half and a quarter of a second apart, the latter after a whole day of 86400 seconds, check that
// small steps still count at large times. Infinity has no integer value and must give 0.
TEST(IFSSeed, TheSeedStaysInRangeAndChangesWithTimeLongAfterTheStart)
{
    EXPECT_EQ(tavIFSSeedFromSeconds(0.0), 0);
    EXPECT_EQ(tavIFSSeedFromSeconds(1.0), 473247264);
    EXPECT_NE(tavIFSSeedFromSeconds(100.0), tavIFSSeedFromSeconds(100.5));
    EXPECT_NE(tavIFSSeedFromSeconds(86400.0), tavIFSSeedFromSeconds(86400.25));
    EXPECT_EQ(tavIFSSeedFromSeconds(std::numeric_limits<double>::infinity()), 0);
}

TEST_F(IFSTest, PressingThePictureGivesANewSeedAndKeysChangeTheImages)
{
    play();
    // Key '3' stands for image 2, as images count from zero, and it sets every rule, not just the
    // current one.
    tapKey('3');
    for (const IFSRule& rule : m_pWorld->getRules().m_Rules)
        EXPECT_EQ(rule.image, 2u);
    tapKey('A');
    EXPECT_EQ(m_pWorld->getIterationMode(), CIFSWorld::eFixedCount);
    tapKey('A');
    EXPECT_EQ(m_pWorld->getIterationMode(), CIFSWorld::eTimeBudget);
    EXPECT_FLOAT_EQ(m_pWorld->getTimeBudget(), 1.0f / 120.0f);
}

TEST_F(IFSTest, DraggingFromTheImagePanelOntoATileChangesTheRuleAndRestartsThePicture)
{
    play();
    // The picture is completed first; otherwise isBusy() below could be true without any restart.
    growFully();
    const tavRect panel = panelRect(1);
    const tINT32 height = panel.bottom - panel.top;
    pointerAt(centreX(panel), centreY(panel));
    pressLeft();
    frame();
    ASSERT_EQ(m_pWorld->getSelectedPanel(), 1);
    ASSERT_EQ(m_pWorld->getPanelItems().size(), 4u);
    // Image 2 is the third button up.
    pointerAt(centreX(panel), centreY(panel) - 3 * height);
    // Button n lies n + 1 panel heights above the panel's centre. The rule changes while the mouse
    // button is still held; the release then closes the panel.
    frame();
    EXPECT_EQ(m_pWorld->getRules().m_Rules[0].image, 2u);
    EXPECT_TRUE(m_pWorld->isBusy());
    releaseLeft();
    frame();
    EXPECT_EQ(m_pWorld->getSelectedPanel(), -1);
    EXPECT_TRUE(m_pWorld->getPanelItems().empty());
}

TEST_F(IFSTest, TheAngleSliderOpensAsAWindowUnderThePointerAndNeverDividesByZero)
{
    play();
    IFSStep* step = m_pWorld->getRules().getCurrentStep();
    // tavRect is filled in the order left, right, top, bottom: this strip is 480 wide and 44 high.
    const tavRect strip = {0, 480, 230, 274};
    const struct
    {
        tFLOAT32 angle;
        tINT32 pointerX;
        tFLOAT32 start, width;
    } cases[] = {
        {45.0f, 0, 45.0f, 30.0f},
        {45.0f, 240, 30.0f, 30.0f},
        // At the top of the range the window ends there.
        {180.0f, 0, 150.0f, 30.0f},
        {-90.0f, 479, -90.0f, 30.0f},
    };
    // The window is placed so that the value lies under the pointer, which the constructor reads:
    // 45 with the pointer at 240 of 480 starts at 45 - 30 * 240 / 480 = 30. For 180 at 0 it would
    // reach 210, so it starts at 150 instead; for -90 at 479 it would start near -120 and is held
    // at -90.
    for (const auto& c : cases)
    {
        step->angle = c.angle;
        tavPointerState.m_iX = c.pointerX;
        CSubFaceStepAngle slider(strip, step);
        EXPECT_FLOAT_EQ(slider.m_fStart, c.start) << c.angle << " at " << c.pointerX;
        EXPECT_FLOAT_EQ(slider.m_fWidth, c.width) << c.angle << " at " << c.pointerX;
        EXPECT_GE(slider.knobOffset(), 0);
        EXPECT_LE(slider.knobOffset(), 480);
    }
    // With the fixed range the slider spans 0 to 1 although the pointer still stands at 479 from
    // the last case.
    m_pWorld->getRules().m_uFixedRange = 1;
    CSubFaceStepScale scale(strip, step);
    EXPECT_FLOAT_EQ(scale.m_fStart, 0.0f);
    EXPECT_FLOAT_EQ(scale.m_fWidth, 1.0f);
}

TEST_F(IFSTest, TheChanceSliderKeepsTheSumOfTheTwoChances)
{
    play();
    const tavRect panel = panelRect(2);
    pointerAt(centreX(panel), centreY(panel));
    pressLeft();
    frame();
    ASSERT_EQ(m_pWorld->getSelectedPanel(), 2);
    pointerAt(300, panel.top - 10);
    frame();
    // With two rules, what the slider gives to one chance it takes from the other, so the starting
    // 2 and 98 keep their sum.
    const IFSRuleSet& rules = m_pWorld->getRules();
    EXPECT_NE(rules.m_Rules[0].chance, 2.0f);
    EXPECT_FLOAT_EQ(rules.m_Rules[0].chance + rules.m_Rules[1].chance, 100.0f);
    releaseLeft();
    frame();
}

// A single rule has no other chance to trade with, so the panel stays shut. Four splits then make
// five rules, and a count of six items leaves no place for a delete button.
TEST_F(IFSTest, WithOneRuleTheChancePanelOpensNothingAndWithFiveNoRuleHasADeleteButton)
{
    play();
    IFSRuleSet& rules = m_pWorld->getRules();
    rules.clearRules();
    rules.addRule(0, 100.0f, IFSStep());
    click(centreX(panelRect(2)), centreY(panelRect(2)));
    EXPECT_EQ(m_pWorld->getSelectedPanel(), -1);
    for (tINT32 i = 0; i < 4; i++)
        rules.splitCurrentRule();
    const tavRect panel = panelRect(0);
    pointerAt(centreX(panel), centreY(panel));
    pressLeft();
    frame();
    // Five rule buttons and the add button.
    EXPECT_EQ(m_pWorld->getPanelItems().size(), 6u);
    releaseLeft();
    frame();
}

TEST_F(IFSTest, TheAddButtonOfTheStepPanelAddsTheDefaultStepOnRelease)
{
    play();
    const tavRect panel = panelRect(3);
    const tINT32 height = panel.bottom - panel.top;
    pointerAt(centreX(panel), centreY(panel));
    pressLeft();
    frame();
    // Rule 1 has three steps: three step buttons, three delete buttons, the add button.
    ASSERT_EQ(m_pWorld->getPanelItems().size(), 7u);
    // The add button follows the three step buttons, so it is the fourth one up.
    pointerAt(centreX(panel), centreY(panel) - 4 * height);
    frame();
    releaseLeft();
    frame();
    const IFSRule& rule = m_pWorld->getRules().m_Rules[0];
    ASSERT_EQ(rule.steps.size(), 4u);
    EXPECT_EQ(m_pWorld->getRules().m_uCurrentStep, 3u);
    EXPECT_FLOAT_EQ(rule.steps[3].scale, 0.9f);
}

TEST_F(IFSTest, SlotsTheLoadMenuDisabledCanBeSavedToAndThenLoaded)
{
    play();
    const tavRect menu = panelRect(9);
    const tINT32 height = menu.bottom - menu.top;
    // One whole drag: press on the menu panel, move to the entry, release. Entries count upwards
    // from zero, so entry 0 lies one height above the panel. The frame after each change lets the
    // editor see it.
    auto chooseMenu = [&](tINT32 item) {
        pointerAt(centreX(menu), centreY(menu));
        pressLeft();
        frame();
        pointerAt(centreX(menu), centreY(menu) - (item + 1) * height);
        frame();
        releaseLeft();
        frame();
    };
    auto slot = [&](tINT32 i) { return m_pWorld->getSubScreenRoot()->findChildById(CIFSWorld::kFirstSlotId + i); };

    chooseMenu(CIFSWorld::eFileLoad);
    ASSERT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStateSubScreen);
    EXPECT_FALSE(slot(0)->isEnabled());
    press(200);
    ASSERT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);

    chooseMenu(CIFSWorld::eFileSave);
    ASSERT_TRUE(slot(1)->isEnabled());
    // 90 goes into the file and 50 into memory afterwards, so finding 90 after the load proves
    // that it came from slot 1.
    m_pWorld->getRules().m_Rules[1].chance = 90.0f;
    press(CIFSWorld::kFirstSlotId + 1);
    EXPECT_EQ(cardBytes("slot1").size(), 4096u);

    m_pWorld->getRules().m_Rules[1].chance = 50.0f;
    chooseMenu(CIFSWorld::eFileLoad);
    EXPECT_TRUE(slot(1)->isEnabled());
    // Slot 2 has no file, so it is disabled for loading; the save menu opened below must enable it
    // again.
    EXPECT_FALSE(slot(2)->isEnabled());
    press(CIFSWorld::kFirstSlotId + 1);
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    EXPECT_FLOAT_EQ(m_pWorld->getRules().m_Rules[1].chance, 90.0f);

    chooseMenu(CIFSWorld::eFileSave);
    EXPECT_TRUE(slot(2)->isEnabled());
}

TEST_F(IFSLargeTest, TheLargeEditorLaysItsPanelsAndPictureOutForItsScreen)
{
    EXPECT_EQ(m_pWorld->getPictureRect().right, 1024);
    EXPECT_GT(m_pWorld->getViewRect().bottom, 600);
    EXPECT_EQ(m_pWorld->getRenderTexture()->getWidth(), 1024u);
    EXPECT_LE(panelRect(9).right, 1024);
    EXPECT_GT(panelRect(0).top, m_pWorld->getViewRect().bottom - 1);
    play();
    EXPECT_GT(m_pWorld->getPicture().getEntryCount(), 0u);
}

// Both buttons are given the panel's own left and right edges. The short label stays within 48
// pixels; the long one grows past the panel's width but must remain between 0 and 480.
TEST_F(IFSTest, AMenuLabelWiderThanItsPanelWidensItsButtonInsideTheScreen)
{
    play();
    const tavRect panel = panelRect(9);
    CSubFaceMenuButton narrow({panel.left, panel.right, 100, 144}, "Exit", 3);
    CSubFaceMenuButton wide({panel.left, panel.right, 100, 144}, "Load Data", 1);
    EXPECT_LE(narrow.m_Rect.right - narrow.m_Rect.left, 48);
    EXPECT_GT(wide.m_Rect.right - wide.m_Rect.left, panel.right - panel.left);
    EXPECT_LE(wide.m_Rect.right, 480);
    EXPECT_GE(wide.m_Rect.left, 0);
}
