// The colouring book on its generated game page: the picture and swatches
// it reads, fills judged by the mask, splashes, overlapping regions, a
// swatch and a region in one press, completion, ids past the palette, and
// pictures whose mask is missing, short or too small.
#include "bookpage_support.h"

#include "collision/collisionbody.h"
#include "core/crc/crc32.h"
#include "core/gamecode/gameengine.h"
#include "graphics/graphics.h"
#include "gui/gui.h"
#include "graphics/texture.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignformat.h"
#include "utils/guidesign/guidesignwriter.h"
#include "worlds/book/ucolouringbook.h"

#include <fstream>

namespace
{
const tINT32 kColouringPage = 15;
// The generated picture's regions, as its writer lays them out.
const tINT32 kSun = 0, kDoor = 3, kSky = 12;
// These are swatch indices; a region's widget id holds the index of the swatch that is right for
// it.
const tINT32 kYellow = 2, kDarkGreen = 4, kBrown = 7;
// Points of the copy (at (420, 110)): the sun's middle and a corner of the
// sun's box that belongs to the sky.
const tavPoint2i kSunMiddle{420 + 470, 110 + 78};
// With the box starting at (424, 32), as the last test places it, a disc round (470, 78) has a
// radius of at most 46. This corner is 42 off both ways, about 59 on the diagonal, and so outside
// it.
const tavPoint2i kSunBoxCorner{420 + 428, 110 + 36};

class ColouringBookTest : public BookPageTest
{
protected:
    // Needs "/game" mounted beforehand, since the game loads in the frame that start runs. It is
    // for pages with a help screen; the bad-mask test starts its game by hand because that one is
    // playing at once.
    void startGame()
    {
        m_pGame = new Reward_World_ColouringBook(3);
        start(m_pGame);
        ASSERT_EQ(MicroGameBase::eStateHelp, m_pGame->getState());
        leaveHelp();
        ASSERT_EQ(MicroGameBase::eStatePlaying, m_pGame->getState());
    }

    void startOnPage()
    {
        mountPage(kColouringPage);
        startGame();
    }

    void tap(const tavPoint2i& point) { click(point.x, point.y); }
    // A tap, answering how many splashes it played.
    tINT32 tapHearing(const tavPoint2i& point)
    {
        const tINT32 before = splashesPlayed();
        tap(point);
        return splashesPlayed() - before;
    }

    void pickSwatch(tINT32 swatch)
    {
        tavRect rect;
        m_pGame->getSwatch(swatch)->getRect(rect);
        click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        ASSERT_EQ(swatch, m_pGame->getSelectedSwatch());
    }

    // A screen point of the copy where the region's mask is set.
    tavPoint2i pointIn(tINT32 region) const
    {
        const tavGUIStaticImage* image = static_cast<const tavGUIStaticImage*>(m_pGame->getRegionWidget(region));
        // A screen point is looked up in the region's own part of the mask: the bounds are the
        // copy on screen, the source is the region's rectangle in the atlas. That works because
        // mask and atlas have the same size, which the first test checks.
        tavCollisionBodyPixmap2i body(*m_pGame->getMask());
        body.m_Bounds = m_pGame->getCopyRect(region);
        body.m_Source = image->getTexture()->getRegionPixelRect(static_cast<tUINT32>(image->getRegion()));
        const tavRect& r = body.m_Bounds;
        // Only the quarter right of and below the middle is searched, row by row. Where masks
        // overlap, a tap on the point found colours the other region too.
        for (tINT32 y = (r.top + r.bottom) / 2; y < r.bottom; ++y)
            for (tINT32 x = (r.left + r.right) / 2; x < r.right; ++x)
                if (body.isSetAt(x, y) && m_pGame->getCopyRect(region).isInside(x, y))
                    return tavPoint2i{x, y};
        ADD_FAILURE() << "no set pixel in region " << region;
        return tavPoint2i{};
    }

    // Splash samples asked for by name.
    tINT32 splashesPlayed() const
    {
        tINT32 count = 0;
        // Adds one for "splat0" to "splat4" and nothing for "splat5" or "splat10", which fail on
        // the digit and on the length.
        for (const std::string& name : audio()->m_Played)
            count += name.size() == 6 && name.compare(0, 5, "splat") == 0 && name[5] >= '0' && name[5] <= '4';
        return count;
    }

    // A region of -1 matches none, so the check then asks that the whole picture is still white.
    bool onlyRegionColoured(tINT32 region, const tavColorRGB& colour) const
    {
        for (tINT32 r = 0; r < m_pGame->getRegionCount(); ++r)
        {
            const tavColorRGB want = r == region ? colour : tavColorRGB::White;
            if (!(m_pGame->getRegionColour(r) == want))
                return false;
        }
        return true;
    }

    // Hides the base's member of this name, which is the game's scenario. The pointer does not own
    // the game and dangles once the scenario change has deleted it, so after the end only
    // gameEnded may be asked.
    Reward_World_ColouringBook* m_pGame = nullptr;
};

TEST_F(ColouringBookTest, ReadsThePictureItsSwatchesItsPlacesAndItsMask)
{
    startOnPage();
    EXPECT_EQ(1, m_pGame->getMode());
    EXPECT_EQ(13, m_pGame->getRegionCount());
    EXPECT_EQ(12, m_pGame->getSwatchCount());
    EXPECT_EQ(0, m_pGame->getSelectedSwatch());
    EXPECT_EQ(tavColorRGB(0xE53935), m_pGame->getPaletteColour(0));
    EXPECT_EQ(tavColorRGB(0x212121), m_pGame->getPaletteColour(11));
    EXPECT_EQ(60, m_pGame->getSampleOffset().x);
    EXPECT_EQ(124, m_pGame->getSampleOffset().y);
    EXPECT_EQ(420, m_pGame->getCopyOffset().x);
    EXPECT_EQ(110, m_pGame->getCopyOffset().y);
    EXPECT_EQ(tavColorRGB(0xFDD835), m_pGame->getTargetColour(kSun));
    const CTAVTexture* atlas = static_cast<const tavGUIStaticImage*>(m_pGame->getRegionWidget(0))->getTexture();
    ASSERT_NE(nullptr, atlas);
    EXPECT_EQ(atlas->getWidth(), m_pGame->getMask()->getWidth());
    EXPECT_EQ(atlas->getHeight(), m_pGame->getMask()->getHeight());
    EXPECT_FALSE(m_pGame->isComplete());
}

TEST_F(ColouringBookTest, TapFillsOnlyTheRegionWhoseMaskIsSetUnderIt)
{
    startOnPage();
    pickSwatch(kYellow);
    EXPECT_TRUE(onlyRegionColoured(-1, tavColorRGB::White)) << "picking a swatch fills nothing";
    EXPECT_EQ(1, tapHearing(kSunMiddle));
    EXPECT_TRUE(onlyRegionColoured(kSun, m_pGame->getPaletteColour(kYellow)));

    // Inside the sun's box, outside its disc: the sky's.
    pickSwatch(kDarkGreen);
    tap(kSunBoxCorner);
    EXPECT_EQ(m_pGame->getPaletteColour(kYellow), m_pGame->getRegionColour(kSun));
    EXPECT_EQ(m_pGame->getPaletteColour(kDarkGreen), m_pGame->getRegionColour(kSky));
}

// The second tap changes no colour, so the splash is the only sign that it reached the region.
TEST_F(ColouringBookTest, TappingARegionWithItsOwnColourStillSplashes)
{
    startOnPage();
    pickSwatch(kYellow);
    tap(kSunMiddle);
    frames(60);
    EXPECT_EQ(1, tapHearing(kSunMiddle));
    EXPECT_TRUE(onlyRegionColoured(kSun, m_pGame->getPaletteColour(kYellow)));
}

// The door is placed in the picture's own coordinates. With the copy at (420, 110) its copy begins
// at (870, 150), which leaves the tapped point (890, 188) 20 pixels in and 38 down.
TEST_F(ColouringBookTest, OverlappingRegionsUnderThePointerBothTakeTheColour)
{
    startOnPage();
    // The door, a full rectangle, moved over the sun's middle.
    m_pGame->getRegionWidget(kDoor)->setPosition(450, 40);
    pickSwatch(kBrown);
    tap(kSunMiddle);
    EXPECT_EQ(m_pGame->getPaletteColour(kBrown), m_pGame->getRegionColour(kSun));
    EXPECT_EQ(m_pGame->getPaletteColour(kBrown), m_pGame->getRegionColour(kDoor));
    EXPECT_EQ(tavColorRGB::White, m_pGame->getRegionColour(kSky));
}

// Swatch 0 is selected at the start, so a fill that came before the selection would leave the sun
// in that swatch's colour instead of dark green.
TEST_F(ColouringBookTest, SwatchAndRegionInOnePressSelectFirstThenFill)
{
    startOnPage();
    m_pGame->getSwatch(kDarkGreen)->setPosition(kSunMiddle.x - 32, kSunMiddle.y - 32);
    tap(kSunMiddle);
    EXPECT_EQ(kDarkGreen, m_pGame->getSelectedSwatch());
    EXPECT_TRUE(onlyRegionColoured(kSun, m_pGame->getPaletteColour(kDarkGreen)));
}

// The last region is held back: it first gets a wrong colour, so that the picture is fully
// coloured but not right, and then the right one.
TEST_F(ColouringBookTest, EndsOnlyWhenEveryRegionMatchesItsSample)
{
    startOnPage();
    const tINT32 last = m_pGame->getRegionCount() - 1;
    for (tINT32 r = 0; r < last; ++r)
    {
        const tINT32 swatch = static_cast<tINT32>(m_pGame->getRegionWidget(r)->getId());
        if (swatch != m_pGame->getSelectedSwatch())
            pickSwatch(swatch);
        tap(pointIn(r));
        ASSERT_EQ(m_pGame->getTargetColour(r), m_pGame->getRegionColour(r)) << "region " << r;
    }
    const tINT32 right = static_cast<tINT32>(m_pGame->getRegionWidget(last)->getId());
    pickSwatch(right == 0 ? 1 : 0);
    tap(pointIn(last));
    // Popping a scenario is a request that the manager applies in a later update, so these frames
    // give a wrong end the time to show.
    frames(3);
    EXPECT_FALSE(m_pGame->isComplete());
    EXPECT_FALSE(gameEnded()) << "one wrong region keeps the game";

    pickSwatch(right);
    tap(pointIn(last));
    frames(3);
    EXPECT_TRUE(gameEnded());
}

TEST_F(ColouringBookTest, RegionIdPastTheSwatchesIsSampledAndJudgedAsWhite)
{
    startOnPage();
    // 40 lies far past the palette, while kPaletteSize is the first index past it.
    m_pGame->getRegionWidget(kSun)->setId(40);
    EXPECT_EQ(tavColorRGB::White, m_pGame->getTargetColour(kSun));
    m_pGame->getRegionWidget(kSun)->setId(Reward_World_ColouringBook::kPaletteSize);
    EXPECT_EQ(tavColorRGB::White, m_pGame->getTargetColour(kSun));
    frames(2);
}

// A picture design over the generated atlas whose mask is missing, cut
// short or smaller than the atlas: it loads, draws, and a tap on the sun
// fills nothing.
TEST_F(ColouringBookTest, PictureWithABadMaskFillsNothing)
{
    struct MaskCase
    {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    const MaskCase cases[] = {
        {"missing", {}},
        {"short", {0x00, 0x04, 0x00, 0x03, 0xFF, 0xFF}},
        {"8 x 8 pixels", std::vector<unsigned char>{8, 0, 8, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string host = mountOwnPage(kColouringPage);
        tavGUIDesignData design;
        design.assets = {{tavCRC32("page/colatlas3"), eGUIDesignAssetTexture, "page/colatlas3"}};
        if (!c.bytes.empty())
        {
            // The temporary stream is closed at the end of this statement, so the bytes are in the
            // file before the game loads it.
            std::ofstream(host + "/mask.bin", std::ios::binary)
                .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
            // Appended after the atlas, which must stay at index 0 for the sun's assetIndex.
            design.assets.push_back({tavCRC32("game/mask.bin"), eGUIDesignAssetBinary, "game/mask.bin"});
        }
        tavGUIDesignWidgetRecord sun;
        sun.type = eGUIDesignStaticImage;
        sun.x = 424;
        sun.y = 32;
        sun.assetIndex = 0;
        sun.region = kSun;
        sun.id = kYellow;
        tavGUIDesignScreenRecord picture{0, {sun}};
        tavGUIDesignScreenRecord controls{1, {}};
        // The order of the spots counts: the fourth holds the copy's place, (420, 110), and only
        // the seventh becomes a swatch, with its colour given as its id.
        for (tINT32 i = 0; i < 7; ++i)
        {
            tavGUIDesignWidgetRecord spot;
            spot.type = eGUIDesignHotSpot;
            spot.id = i == 6 ? 0xFDD835 : static_cast<tUINT32>(i + 100);
            spot.x = i == 3 ? 420 : 10 * i;
            spot.y = i == 3 ? 110 : 700;
            spot.width = spot.height = 8;
            controls.widgets.push_back(spot);
        }
        design.screens = {picture, controls};
        ASSERT_TRUE(tavSaveGUIDesign("game/colimg3", design));

        m_pGame = new Reward_World_ColouringBook(3);
        start(m_pGame);
        ASSERT_EQ(MicroGameBase::eStatePlaying, m_pGame->getState());
        EXPECT_EQ(1, m_pGame->getRegionCount());
        EXPECT_EQ(1, m_pGame->getSwatchCount());
        // The sun's copy begins at (844, 142), so the tap lands 46 pixels inside it both ways and
        // only the mask can refuse the fill.
        tap(kSunMiddle);
        EXPECT_EQ(tavColorRGB::White, m_pGame->getRegionColour(0));
        frames(2);
        // The next case starts a new game in the same scenario.
        CTAVGUI::get()->setRoot(nullptr);
        // The scenario stays on the stack, so no scenario change deletes this game. Both engines
        // must let go of it before the delete.
        CTAVGameEngine::get()->removeScenarioObject(m_pGame);
        CTAVGraphicsEngine::get()->removeScenarioObject(m_pGame);
        delete m_pGame;
        m_pGame = nullptr;
    }
}
} // namespace
