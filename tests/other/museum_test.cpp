/*
 * Tests the museum guide, CMuseumGuide, which keeps a stack of page handlers built from layout
 * files. make() builds a handler beside the stack and owns it, while loadHandlerFile(), clicks and
 * links hand one to the guide. The guide holds it as the pending handler during a slide and puts
 * it on the stack when the slide ends, so tests run slide() before they look there. requestBack()
 * and requestRestart() only leave a request, which the next frame() takes up.
 */
#include "core/crc/crc32.h"
#include "core/text/tavtext.h"
#include "core/xml/xmlnode.h"
#include "graphics/texture.h"
#include "graphics/gfx_font.h"
#include "graphics/gfx_font_manager.h"
#include "gui/gui.h"
#include "gui/viewport.h"
#include "gui/widgets.h"
#include "tests/support/worldfixture.h"
#include "worlds/other/museumguide.h"
#include "worlds/other/museumhandlers.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// The captured log texts, for the free helpers below.
struct MuseumTestLog : LogCaptureTest
{
    static std::vector<std::string>& texts() { return captured(); }
};

// At this step a slide of 0.4 seconds takes 24 frames, the count that the slide tests rest on.
const tFLOAT32 kStep = 1.0f / 60.0f;

// The guide on the generated museum; the private "store" folder holds the
// files a test writes itself.
class MuseumTest : public WorldTest
{
protected:
    MuseumTest() : WorldTest(8) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        m_pGuide = dynamic_cast<CMuseumGuide*>(makeWorld());
        ASSERT_NE(m_pGuide, nullptr);
    }

    // The handler of a file, owned by the test.
    template <typename Handler> Handler* make(const std::string& file)
    {
        // Owned before the cast, so a handler of another type is still destroyed. The result is
        // null when the file gave no handler or one of another type. It stays valid until m_Made
        // is cleared, and callers must not delete it.
        m_Made.emplace_back(createMuseumHandler(m_pGuide, file));
        return dynamic_cast<Handler*>(m_Made.back().get());
    }

    // Frames until the slide has ended.
    void slide()
    {
        // A waiting request counts too, because its slide does not begin until a frame takes it
        // up. 40 frames are more than one slide needs, so a slide that never ends stops the loop
        // instead of hanging the test.
        for (tINT32 n = 0; n < 40 && (m_pGuide->isSliding() || m_pGuide->getRequest()); ++n)
            frame(kStep);
    }

    void TearDown() override
    {
        // The handlers were built with the guide's pointer, so they go before the base class takes
        // its own things down.
        m_Made.clear();
        WorldTest::TearDown();
    }

    CMuseumGuide* m_pGuide = nullptr;
    std::vector<std::unique_ptr<CMuseumHandler>> m_Made;
};

bool logged(const std::string& part)
{
    // Matches any part of any captured text, including messages from earlier in the same test.
    for (const std::string& text : MuseumTestLog::texts())
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}

// Takes null as well, so a missing pending handler fails the comparison with a readable text
// instead of crashing the test.
std::string captionOf(const CMuseumHandler* handler)
{
    return handler ? handler->getCaption() : "<none>";
}
} // namespace

TEST_F(MuseumTest, TheFirstScreenIsTheHomePageWithItsNavigatorButton)
{
    ASSERT_EQ(m_pGuide->getHandlers().size(), 1u);
    CMuseumHandlerGUI* home = dynamic_cast<CMuseumHandlerGUI*>(m_pGuide->getTopHandler());
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getCaption(), "Home");
    EXPECT_EQ(CTAVGUI::get()->getRoot(), m_pGuide->getRootFrame());
    // Child 1 of the root frame is the top handler's page. The navigator button's id is the
    // handler's own address, which ties the button to its screen.
    EXPECT_EQ(m_pGuide->getRootFrame()->getChild(1), home->getRootWidget());
    EXPECT_EQ(m_pGuide->getNavigatorFrame()->getChildCount(), 1);
    EXPECT_EQ(m_pGuide->getNavigatorFrame()->getChild(0)->getId(), reinterpret_cast<tUINTPTR>(home));
    EXPECT_EQ(m_pGuide->getControlRect().top, 96);
    EXPECT_EQ(m_pGuide->getNavigatorRect().bottom, 92);
}

TEST_F(MuseumTest, TheInfoMapKeepsItsGoButtonHiddenUntilAMarkerIsChosen)
{
    CMuseumHandlerInfoMap* plan = make<CMuseumHandlerInfoMap>("layout/floorplan.dat");
    ASSERT_NE(plan, nullptr);
    ASSERT_EQ(plan->getMarkers().size(), 3u);
    EXPECT_EQ(plan->getSelectedMarker(), nullptr);
    ASSERT_NE(plan->getGoButton(), nullptr);
    EXPECT_FALSE(plan->getGoButton()->isVisible());
    EXPECT_EQ(plan->getMarkers()[0]->Ref, "layout/paintings.dat");
    EXPECT_EQ(plan->getMarkers()[0]->Brief, "Paintings room");
    EXPECT_TRUE(plan->getMarkers()[0]->Material.flags & tavGraphicsMaterial::eValidTexture);
    EXPECT_TRUE(plan->getMarkers()[0]->Material.flags & tavGraphicsMaterial::eValidRegion);
    // "go" with no marker chosen does nothing.
    plan->onActivated(plan->getGoButton());
    EXPECT_EQ(m_pGuide->isSliding(), 0);
    plan->onActivated(plan->getMarkers()[1]->pHotSpot);
    EXPECT_EQ(plan->getSelectedMarker(), plan->getMarkers()[1]);
    EXPECT_TRUE(plan->getGoButton()->isVisible());
    // This handler is not on the guide's stack, but it was given the guide and so can start a
    // slide; the pending caption shows which marker was followed.
    plan->onActivated(plan->getGoButton());
    EXPECT_TRUE(m_pGuide->isSliding());
    EXPECT_EQ(captionOf(m_pGuide->getPendingHandler()), "Fossils");
}

TEST_F(MuseumTest, AClickOpensTheFloorPlanAfterASlideOfAboutFourTenthsOfASecond)
{
    click(160, 286);
    ASSERT_TRUE(m_pGuide->isSliding());
    EXPECT_FALSE(m_pGuide->isSlidingBack());
    EXPECT_EQ(captionOf(m_pGuide->getPendingHandler()), "Floor");
    tINT32 count = 0;
    while (m_pGuide->isSliding() && count < 60)
    {
        frame(kStep);
        ++count;
    }
    EXPECT_NEAR(count, 24, 1);
    ASSERT_EQ(m_pGuide->getHandlers().size(), 2u);
    EXPECT_EQ(captionOf(m_pGuide->getTopHandler()), "Floor");
    EXPECT_EQ(m_pGuide->getPendingHandler(), nullptr);
    EXPECT_EQ(m_pGuide->getNavigatorFrame()->getChildCount(), 2);
    // Thirty more frames show that the finished slide neither repeats nor opens the page a second
    // time.
    frames(30);
    EXPECT_EQ(m_pGuide->getHandlers().size(), 2u);
    EXPECT_FALSE(m_pGuide->isSliding());
}

TEST_F(MuseumTest, EveryHandlerTypeLoadsFromTheGeneratedMuseum)
{
    EXPECT_NE(make<CMuseumHandlerInfo>("layout/paintings.dat"), nullptr);
    EXPECT_NE(make<CMuseumHandlerInfoMap>("layout/floorplan.dat"), nullptr);
    CMuseumHandlerMap* map = make<CMuseumHandlerMap>("layout/digsites.dat");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(dynamic_cast<CMuseumHandlerInfoMap*>(map), nullptr);
    EXPECT_NE(make<CMuseumHandlerGUI>("layout/london.dat"), nullptr);
    EXPECT_NE(make<CMuseumHandlerQuitApp>("layout/quit.dat"), nullptr);
    EXPECT_NE(make<CMuseumHandlerLanguageSelect>("layout/language.dat"), nullptr);
    EXPECT_NE(make<CMuseumHandlerCustom>("layout/hours.dat"), nullptr);
    // The map is as large as its picture; its markers pulse.
    EXPECT_EQ(map->getMapFrame()->getWidth(), 300);
    // One picture, and a marker image and a hot spot per target.
    EXPECT_EQ(map->getMapFrame()->getChildCount(), 5);
    ASSERT_EQ(map->getMarkerImages().size(), 2u);
    EXPECT_EQ(map->getMarkers()[0]->Ref, "layout/ammonite.dat");
    tavRect before;
    map->getMarkerImages()[0]->getRect(before);
    EXPECT_EQ(before.right - before.left, 40);
}

TEST_F(MuseumTest, TheInfoPageReadsItsExhibitsTitleAndLink)
{
    CMuseumHandlerInfo* paintings = make<CMuseumHandlerInfo>("layout/paintings.dat");
    ASSERT_NE(paintings, nullptr);
    // Two exhibits and a link; the title is the landscape, not in the strip.
    ASSERT_EQ(paintings->getObjects().size(), 3u);
    ASSERT_NE(paintings->getTitle(), nullptr);
    EXPECT_EQ(paintings->getSelected(), paintings->getTitle());
    const CMuseumInfoObject* vase = paintings->getObjects()[1];
    ASSERT_EQ(vase->Images.size(), 2u);
    EXPECT_TRUE(vase->Images[0].Material.flags & tavGraphicsMaterial::eValidTexture);
    EXPECT_TRUE(vase->Images[0].Material.flags & tavGraphicsMaterial::eValidRegion);
    EXPECT_EQ(vase->Brief, "Amphora, Athens, 500 BC");
    // The description file's backslash-n pair is a line feed.
    EXPECT_NE(vase->Description.find("crossed.\nSwipe"), std::string::npos);
    EXPECT_EQ(vase->Description.find("\\n"), std::string::npos);
    EXPECT_TRUE(vase->DescriptionMaterial.flags & tavGraphicsMaterial::eValidColor);
    EXPECT_TRUE(vase->BackgroundMaterial.flags & tavGraphicsMaterial::eValidTexture);
    EXPECT_EQ(paintings->getObjects()[2]->Link, "layout/fossils.dat");
    // Four cells of 80: the landscape, the vase twice, the link.
    EXPECT_EQ(paintings->getSelectorFrame()->getWidth(), 320);
}

// Wrapped by the GUI font as the game loads it, every exhibit's description
// fits its box and every brief its band, in both languages.
TEST_F(MuseumTest, EveryDescriptionAndBriefFitsItsBoxInBothLanguages)
{
    const tavFontDescriptor descriptor(20, tavFontDescriptor::eRegionedTexture);
    CTAVFont* font = CTAVFontManager::get()->loadFont("mainfont", "tav/futura_pixel", &descriptor);
    ASSERT_NE(font, nullptr);
    CTAVGUI::get()->setFontByName("mainfont");
    const char* tables[] = {"text/en.dat", "text/de.dat"};
    std::vector<std::string> descriptions[2];
    for (tINT32 language = 0; language < 2; ++language)
    {
        const char* table = tables[language];
        // Loaded before the pages are made, because an exhibit's texts are filled in as its page
        // is built; loading the table later would leave the other language in them.
        ASSERT_TRUE(tavLoadTextTable(table));
        for (const char* page : {"layout/paintings.dat", "layout/fossils.dat", "layout/music.dat"})
        {
            CMuseumHandlerInfo* info = make<CMuseumHandlerInfo>(page);
            ASSERT_NE(info, nullptr);
            tavRect box;
            info->getMainArea()->getRect(box);
            const tavRect& band = info->getBriefRect();
            for (CMuseumInfoObject* object : info->getObjects())
            {
                if (!object->Link.empty())
                    continue;
                SCOPED_TRACE(std::string(table) + ": " + object->Brief);
                // Selecting an exhibit puts its description into the main text, which is then
                // measured as laid out. More than one line proves that wrapping took place.
                info->select(object, 0);
                tavRect words;
                info->getMainText()->getRect(words);
                EXPECT_GT(info->getMainText()->getLines().size(), 1u);
                EXPECT_LE(words.bottom - words.top, box.bottom - box.top);
                EXPECT_LE(words.right - words.left, box.right - box.left);
                tavTextLines lines;
                tavFontTextOptions options;
                options.bWordWrap = 1;
                options.WrapRect = band;
                font->wordWrap(lines, object->Brief.c_str(), options);
                EXPECT_LE(font->getTextSize(lines).bottom, band.bottom - band.top);
                descriptions[language].push_back(object->Description);
            }
        }
    }
    // Seven exhibits, each told in both languages.
    ASSERT_EQ(descriptions[0].size(), 7u);
    ASSERT_EQ(descriptions[1].size(), 7u);
    // Both languages visit the pages and exhibits in the same order, so equal indices mean the
    // same exhibit; equal texts would mean one left untranslated.
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NE(descriptions[0][i], descriptions[1][i]) << descriptions[0][i];
    // The order matters: the GUI lets go of the font, then the pages and their texts go, and last
    // the manager that loaded the font is destroyed.
    CTAVGUI::get()->setFont(nullptr);
    m_Made.clear();
    CTAVFontManager::destroy();
}

TEST_F(MuseumTest, ThumbnailsSelectAndLinksOpenTheirFile)
{
    CMuseumHandlerInfo* paintings = make<CMuseumHandlerInfo>("layout/paintings.dat");
    ASSERT_NE(paintings, nullptr);
    std::vector<tavWidget*> hotSpots;
    for (tINT32 i = 0; i < paintings->getSelectorFrame()->getChildCount(); ++i)
        if (tavGUIHotSpot* spot = asHotSpot(paintings->getSelectorFrame()->getChild(i)))
            hotSpots.push_back(spot);
    ASSERT_EQ(hotSpots.size(), 4u);
    // The spots follow the strip's cells of 80 pixels: landscape, vase, vase again, link. So spot
    // 2 starts at 2 * 80 = 160 and stands for object 1 with its image 1.
    EXPECT_EQ(hotSpots[2]->getX(), 160);
    paintings->onActivated(hotSpots[2]);
    EXPECT_EQ(paintings->getSelected(), paintings->getObjects()[1]);
    EXPECT_EQ(paintings->getSelectedImage(), 1u);
    paintings->refresh();
    EXPECT_EQ(paintings->getSelected(), paintings->getTitle());
    EXPECT_EQ(paintings->getSelectedImage(), 0u);
    paintings->onActivated(hotSpots[3]);
    EXPECT_TRUE(m_pGuide->isSliding());
    EXPECT_EQ(captionOf(m_pGuide->getPendingHandler()), "Fossils");
}

TEST_F(MuseumTest, ExhibitElementsFollowTheirAttributes)
{
    CXMLNode element("exhibit");
    CXMLNode* first = element.addChild(new CXMLNode("image"));
    first->addAttribute("image", "pic_vase");
    CXMLNode* second = element.addChild(new CXMLNode("image"));
    second->addAttribute("image", "pic_vase");
    second->addAttribute("showimage", "0");
    second->addAttribute("region", "0");
    CXMLNode* missing = element.addChild(new CXMLNode("image"));
    missing->addAttribute("image", "no_such_picture");
    CXMLNode* description = element.addChild(new CXMLNode("description"));
    description->appendText("no such key");
    element.addChild(new CXMLNode("audio"))->addAttribute("url", "sounds/vase.ogg");
    // The caches are shared through CMuseumCaches::get() and may hold other pictures already, so
    // the test counts the growth: one for the picture used twice, none for the missing one.
    const size_t before = CMuseumCaches::get()->getTextureCount();
    CMuseumArtifact artifact(element);
    ASSERT_EQ(artifact.Images.size(), 3u);
    // One picture loaded once for both images.
    EXPECT_EQ(artifact.Images[0].Material.pTexture, artifact.Images[1].Material.pTexture);
    EXPECT_EQ(CMuseumCaches::get()->getTextureCount(), before + 1);
    EXPECT_EQ(artifact.Images[0].bShowImage, 1);
    EXPECT_EQ(artifact.Images[1].bShowImage, 0);
    EXPECT_FALSE(artifact.Images[2].Material.flags & tavGraphicsMaterial::eValidTexture);
    // A key that the text table lacks comes back as the text itself, so the page shows the key
    // rather than nothing.
    EXPECT_EQ(artifact.Description, "no such key");
    EXPECT_EQ(artifact.AudioURL, "sounds/vase.ogg");
    EXPECT_FALSE(artifact.DescriptionMaterial.flags & tavGraphicsMaterial::eValidRegion);
}

TEST_F(MuseumTest, AnEntryOfAnUnknownIdOrFileGivesNothing)
{
    CXMLNode entry("entry");
    entry.addAttribute("ref", "exhibits_music");
    entry.addAttribute("refid", "harp");
    // The log tells the two failures apart: a file that can be read but lacks the id gets a
    // message naming the exhibit, while an unknown file is reported as unreadable. Both give null.
    EXPECT_EQ(loadMuseumEntry(entry), nullptr);
    EXPECT_TRUE(logged("The exhibit 'harp'"));
    CXMLNode elsewhere("entry");
    elsewhere.addAttribute("ref", "no_such_file");
    elsewhere.addAttribute("refid", "violin");
    EXPECT_EQ(loadMuseumEntry(elsewhere), nullptr);
    EXPECT_TRUE(logged("could not be read"));
}

TEST_F(MuseumTest, MissingAndEscapingHandlerFilesGiveMessagesAndNoHandler)
{
    EXPECT_EQ(createMuseumHandler(m_pGuide, "layout/missing.dat"), nullptr);
    EXPECT_TRUE(logged("could not be read"));
    // A path that starts with a slash or climbs through ".." gives no handler. museumPathIsSafe
    // also takes the backslash as a separator, and it refuses ".." as a whole part of the path,
    // not inside a name such as a..b.
    EXPECT_EQ(createMuseumHandler(m_pGuide, "/layout/london.dat"), nullptr);
    EXPECT_EQ(createMuseumHandler(m_pGuide, "layout/../layout8/london.dat"), nullptr);
    EXPECT_TRUE(logged("leaves the asset folders"));
    EXPECT_FALSE(museumPathIsSafe("game\\..\\x"));
    EXPECT_TRUE(museumPathIsSafe("game/a..b"));
}

TEST_F(MuseumTest, ThumbnailsFitTheirCellsWithSignedOffsets)
{
    struct Case
    {
        tINT32 w, h, cellWidth, cellHeight, left, top, width, height;
    };
    const Case cases[] = {
        {200, 100, 120, 90, 0, 15, 120, 60},
        {100, 200, 120, 90, 37, 0, 45, 90},
        // A box wider than the picture's shape overhangs above and below.
        {100, 90, 120, 90, 0, -9, 120, 108},
        {90, 100, 90, 120, -9, 0, 108, 120},
    };
    // The picture's longer side fills the cell and the other follows in proportion: 200 by 100
    // takes the width 120, then the height 60 and top (90 - 60) / 2 = 15. 100 by 90 also takes
    // 120, so its height is 108 and top (90 - 108) / 2 = -9, which needs signed arithmetic. Halves
    // are cut: (120 - 45) / 2 gives 37.
    for (const Case& c : cases)
    {
        tavRect fit;
        museumThumbnailFit(c.w, c.h, c.cellWidth, c.cellHeight, fit);
        EXPECT_EQ(fit.left, c.left) << c.w << "x" << c.h;
        EXPECT_EQ(fit.top, c.top) << c.w << "x" << c.h;
        EXPECT_EQ(fit.right - fit.left, c.width) << c.w << "x" << c.h;
        EXPECT_EQ(fit.bottom - fit.top, c.height) << c.w << "x" << c.h;
    }
}

TEST_F(MuseumTest, TheSlideMovesByHalfTheWidthHalfWayInEitherDirection)
{
    click(160, 286);
    frames(12);
    ASSERT_TRUE(m_pGuide->isSliding());
    // 12 of 24 frames cover half of the 320-pixel width. Going forward the offset is negative,
    // going back positive. One frame moves about 13 pixels, which the tolerance of 14 allows for.
    EXPECT_NEAR(m_pGuide->getSlideOffset(), -160, 14);
    // Targets wait for the slide's end: this one is not even read.
    CMuseumHandler* pending = m_pGuide->getPendingHandler();
    m_pGuide->loadHandlerFile("layout/quit.dat");
    EXPECT_EQ(m_pGuide->getPendingHandler(), pending);
    // The navigator is held off during a slide too: the activation returns 0, and the slide ends
    // on the same handler as before.
    EXPECT_EQ(m_pGuide->onActivated(m_pGuide->getNavigatorFrame()->getChild(0)), 0);
    slide();
    EXPECT_EQ(m_pGuide->getTopHandler(), pending);
    m_pGuide->requestBack();
    frame(kStep);
    ASSERT_TRUE(m_pGuide->isSlidingBack());
    frames(12);
    EXPECT_NEAR(m_pGuide->getSlideOffset(), 160, 14);
    slide();
    EXPECT_EQ(m_pGuide->getHandlers().size(), 1u);
}

TEST_F(MuseumTest, BackWithOneScreenDoesNothingAndTheTopButtonRefreshes)
{
    m_pGuide->requestBack();
    frame(kStep);
    EXPECT_FALSE(m_pGuide->isSliding());
    // With nothing to go back to, the frame must still clear the request; left standing, it would
    // keep slide() running to its limit.
    EXPECT_EQ(m_pGuide->getRequest(), 0);
    m_pGuide->loadHandlerFile("layout/paintings.dat");
    slide();
    CMuseumHandlerInfo* paintings = dynamic_cast<CMuseumHandlerInfo*>(m_pGuide->getTopHandler());
    ASSERT_NE(paintings, nullptr);
    paintings->select(paintings->getObjects()[1], 1);
    // Button 1 belongs to the screen now on top, so it refreshes that page, dropping the selection
    // made above, instead of starting a slide.
    m_pGuide->onActivated(m_pGuide->getNavigatorFrame()->getChild(1));
    EXPECT_FALSE(m_pGuide->isSliding());
    EXPECT_EQ(paintings->getSelected(), paintings->getTitle());
}

TEST_F(MuseumTest, TheFirstNavigatorButtonFromThreeDeepCutsTheStack)
{
    m_pGuide->loadHandlerFile("layout/fossils.dat");
    slide();
    m_pGuide->loadHandlerFile("layout/digsites.dat");
    slide();
    ASSERT_EQ(m_pGuide->getHandlers().size(), 3u);
    EXPECT_EQ(m_pGuide->getNavigatorFrame()->getChild(2)->getX(), 208);
    // The first button goes straight to the first screen, past the middle one. The stack is cut
    // only when the slide has ended, so it still holds three handlers here, and the navigator
    // stays disabled until then so that no button can name a screen about to go.
    m_pGuide->onActivated(m_pGuide->getNavigatorFrame()->getChild(0));
    EXPECT_TRUE(m_pGuide->isSlidingBack());
    EXPECT_FALSE(m_pGuide->getNavigatorFrame()->isEnabled());
    EXPECT_EQ(m_pGuide->getHandlers().size(), 3u);
    slide();
    EXPECT_EQ(m_pGuide->getHandlers().size(), 1u);
    EXPECT_EQ(m_pGuide->getNavigatorFrame()->getChildCount(), 1);
}

TEST_F(MuseumTest, ALanguageChoiceStartsAgainFromTheMainMenu)
{
    m_pGuide->loadHandlerFile("layout/language.dat");
    slide();
    CMuseumHandler* language = m_pGuide->getTopHandler();
    tavWidget* german = language->getRootWidget()->findChildById(2);
    ASSERT_NE(german, nullptr);
    // The choice leads to a restart that replaces the whole stack with the main menu in the new
    // language, whose caption is Start instead of Home.
    language->onActivated(german);
    slide();
    ASSERT_EQ(m_pGuide->getHandlers().size(), 1u);
    EXPECT_EQ(captionOf(m_pGuide->getTopHandler()), "Start");
    // Read again from the guide, since the restart has replaced the handlers used before.
    CMuseumHandler* start = m_pGuide->getTopHandler();
    start->onActivated(start->getRootWidget()->findChildByName("language"));
    slide();
    tavWidget* english = m_pGuide->getTopHandler()->getRootWidget()->findChildById(1);
    m_pGuide->getTopHandler()->onActivated(english);
    slide();
    EXPECT_EQ(captionOf(m_pGuide->getTopHandler()), "Home");
}

TEST_F(MuseumTest, ARestartWhoseFileFailsKeepsTheScreens)
{
    m_pGuide->loadHandlerFile("layout/fossils.dat");
    slide();
    // The two screens must survive a file that cannot be read, so the new page has to be loaded
    // before the old ones are given up.
    m_pGuide->requestRestart("layout/no_such_page.dat");
    frame(kStep);
    EXPECT_EQ(m_pGuide->getHandlers().size(), 2u);
    EXPECT_TRUE(logged("keeps its screens"));
    frames(3);
    EXPECT_EQ(m_pGuide->getRootFrame()->getChild(1), m_pGuide->getTopHandler()->getRootWidget());
}

TEST_F(MuseumTest, TheQuitPagesOtherButtonGoesBack)
{
    m_pGuide->loadHandlerFile("layout/quit.dat");
    slide();
    CMuseumHandler* quit = m_pGuide->getTopHandler();
    quit->onActivated(quit->getRootWidget()->findChildById(2));
    // Nothing has moved yet: the button has only set the request, which slide() then carries out.
    EXPECT_EQ(m_pGuide->getRequest(), CMuseumGuide::eRequestBack);
    slide();
    EXPECT_EQ(m_pGuide->getHandlers().size(), 1u);
}

TEST_F(MuseumTest, TheMapsMarkersPulseRoundAndRound)
{
    m_pGuide->loadHandlerFile("layout/digsites.dat");
    slide();
    CMuseumHandlerMap* map = dynamic_cast<CMuseumHandlerMap*>(m_pGuide->getTopHandler());
    ASSERT_NE(map, nullptr);
    tavGUIDynamicImage* marker = map->getMarkerImages()[0];
    bool wrapped = false;
    for (tINT32 n = 0; n < 60 && !wrapped; ++n)
    {
        frame(kStep);
        // Polled after each frame instead of once at the end, because the animation starts over
        // after each round.
        wrapped = marker->hasAnimationEnded() != 0;
    }
    EXPECT_TRUE(wrapped);
}
