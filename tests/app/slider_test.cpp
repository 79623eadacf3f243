#include "worlds/other/mgesliderpuzzle.h"

#include "audio/soundengine.h"
#include "core/crc/crc32.h"
#include "core/gamecode/gameengine.h"
#include "core/tavlib/random.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"
#include "tests/support/worldfixture.h"
#include "utils/guidesign/guidesignwriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const tFLOAT32 kFrame = 1.0f / 60.0f;

// Records every sample name played and loaded.
class CPlayRecordingAudio : public CNamesAudioEngine
{
public:
    CAudioDataSource* findSample(const char* pName) override
    {
        m_Played.push_back(pName);
        return nullptr;
    }
    CAudioDataSource* loadSample(const std::string& name, tINT32 flags) override
    {
        m_Loaded.push_back(name);
        return nullptr;
    }
    std::vector<std::string> m_Loaded;
};

// The caller owns the texture. The surface is given no pixel data; its 512 by 512 size is what the
// region coordinates are divided by.
CTAVTexture* makeTexture()
{
    return new CTAVTexture(new CTAVSurface(512, 512, tavImageData::eRGBA, nullptr, 0));
}

bool isSlideSound(const std::string& name)
{
    return name == "sounds/slide" || name == "sounds/slide2" || name == "sounds/slide3";
}

// Only sets the global pointer state; the board does not react until its next update, and the
// press stays on until someone clears it.
void clickAt(tINT32 x, tINT32 y)
{
    tavPointerState.m_iX = x;
    tavPointerState.m_iY = y;
    tavPointerState.m_bLeftPressed = 1;
}

class SliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer state is global, so a press left by an earlier test could otherwise act on
        // this board.
        tavPointerState = tavPointerStateData();
        CTAVAudioEngine::create(m_pAudio);
        m_Area.setId(tavCRC32("mainarea"));
        m_Root.addChild(&m_Area);
    }
    void TearDown() override
    {
        delete m_pTexture;
        tearDownEngines();
    }

    bool setUpBoard() { return m_Board.setup(m_pTexture, &m_Root); }
    // Frames until the board leaves the state; false when it never does.
    bool runWhileInState(tINT32 state, tINT32 maxFrames)
    {
        for (tINT32 i = 0; i < maxFrames && m_Board.getState() == state; i++)
            m_Board.update(kFrame);
        return m_Board.getState() != state;
    }
    void runUntilStill()
    {
        for (tINT32 i = 0; i < 600 && m_Board.isMoving(); i++)
            m_Board.update(kFrame);
    }
    // Compares floats exactly, which holds because an arriving tile is set to the cell's own
    // coordinates rather than left where its step ended.
    bool tileOnCell(tUINT32 tile, tUINT32 cell) const
    {
        return m_Board.getTile(tile).rect.left == m_Board.getCell(cell).left &&
               m_Board.getTile(tile).rect.top == m_Board.getCell(cell).top;
    }
    // Aims at the middle of the cell, runs one frame so that the board takes the press, then
    // releases the button so that later frames do not see it.
    void clickCell(tUINT32 cell)
    {
        const SliderRect& rect = m_Board.getCell(cell);
        clickAt(static_cast<tINT32>((rect.left + rect.right) / 2), static_cast<tINT32>((rect.top + rect.bottom) / 2));
        m_Board.update(kFrame);
        tavPointerState.m_bLeftPressed = 0;
    }
    // The gap's cells from the start of the shuffle to the start of play.
    std::vector<tUINT32> shuffle()
    {
        // The starting gap goes in before the intro runs, because the first slide already begins
        // in the frame that ends the intro.
        std::vector<tUINT32> gaps{m_Board.getGap()};
        EXPECT_TRUE(runWhileInState(Slider::eIntro, 200));
        for (tINT32 i = 0; i < 20000 && m_Board.getState() == Slider::eShuffling; i++)
        {
            if (m_Board.getGap() != gaps.back())
                gaps.push_back(m_Board.getGap());
            m_Board.update(kFrame);
        }
        // The loop records before each update, so a gap moved by the last update is picked up
        // here.
        if (m_Board.getGap() != gaps.back())
            gaps.push_back(m_Board.getGap());
        return gaps;
    }

    CPlayRecordingAudio* m_pAudio = new CPlayRecordingAudio;
    CTAVTexture* m_pTexture = makeTexture();
    // Left 10, right 310, top 60, bottom 420.
    tavGUIFrame m_Root{0, 0};
    tavGUIFrame m_Area{10, 60, tavGUISize(300, 360)};
    Slider m_Board{4, 4};
};
}

TEST_F(SliderTest, CellsAreCutFromTheMainAreaAndTheTextureGetsARegionEach)
{
    ASSERT_TRUE(setUpBoard());
    EXPECT_EQ(m_Board.getCellCount(), 16u);
    EXPECT_EQ(m_Board.getGap(), 15u);
    EXPECT_EQ(m_Board.getState(), Slider::eIntro);
    EXPECT_FLOAT_EQ(m_Board.getReveal(), 1.0f);
    const SliderRect& cell = m_Board.getCell(5);
    // Cell 5 is row 1, column 1. Cells are 72.25 by 87.25, so its left is 10 + 72.25 = 82.25 and
    // its top is 60 + 87.25 = 147.25. Four columns take 289 of the 300 pixels and four rows 349 of
    // the 360.
    EXPECT_FLOAT_EQ(cell.left, 82.25f);
    EXPECT_FLOAT_EQ(cell.top, 147.25f);
    EXPECT_FLOAT_EQ(cell.right, 154.5f);
    EXPECT_FLOAT_EQ(cell.bottom, 234.5f);
    // Two regions stand for the whole picture and the preview.
    ASSERT_EQ(m_pTexture->getNumRegions(), 18u);
    for (tUINT32 i = 0; i < 16; i++)
    {
        EXPECT_EQ(m_Board.getTile(i).region, static_cast<tINT32>(i) + 2);
        EXPECT_TRUE(tileOnCell(i, i));
    }
    // Region 7 is tile 5 after the two extra regions. Its coordinates are the cell's screen
    // position over 512, with the area's offset of 10 and 60 left in.
    const tavUVRect& uv = m_pTexture->getRegion(7).UV;
    EXPECT_FLOAT_EQ(uv.fLeft, 82.25f / 512.0f);
    EXPECT_FLOAT_EQ(uv.fBottom, 234.5f / 512.0f);
    EXPECT_EQ(m_Board.countTilesAtHome(), 15u);
    EXPECT_TRUE(m_Board.isSolved());
}

TEST_F(SliderTest, WithoutAMainAreaOrAPictureThereIsNoBoard)
{
    tavGUIFrame bare(0, 0);
    EXPECT_FALSE(m_Board.setup(m_pTexture, &bare));
    EXPECT_FALSE(m_Board.setup(m_pTexture, nullptr));
    EXPECT_FALSE(m_Board.setup(nullptr, &m_Root));
}

TEST_F(SliderTest, RowAndColumnSlidesShiftEveryTileUpToTheGap)
{
    struct Case
    {
        std::vector<tUINT32> slides;
        std::vector<std::pair<tUINT32, tUINT32>> tileOnCell;  // after the slides
        tUINT32 gap;
    };
    const Case cases[] = {
        // Two cells left of the gap in its row: both tiles move right.
        {{13}, {{13, 14}, {14, 15}, {12, 12}}, 13},
        // Up the gap's column, then along the top row.
        {{3, 0}, {{3, 7}, {7, 11}, {11, 15}, {0, 1}, {1, 2}, {2, 3}, {4, 4}}, 0},
        // Three tiles right and back: the cell that the gap's own tile
        // shares is found holding the tile that moved there.
        {{12, 15}, {{12, 12}, {13, 13}, {14, 14}}, 15},
    };
    for (const Case& c : cases)
    {
        Slider board(4, 4);
        ASSERT_TRUE(board.setup(m_pTexture, &m_Root));
        // The second case traced: the slide to 3 sends tiles 3, 7 and 11 down one cell each and
        // leaves the gap at 3; the slide to 0 then sends 0, 1 and 2 right, and tile 4 has not
        // moved.
        for (tUINT32 cell : c.slides)
        {
            m_pAudio->m_Played.clear();
            // The gap moves to the chosen cell at once, while the tiles are still on their way,
            // and one sound covers the whole slide however many tiles move.
            board.slideTo(cell, 330.0f);
            EXPECT_EQ(board.getGap(), cell);
            EXPECT_TRUE(board.isMoving());
            ASSERT_EQ(m_pAudio->m_Played.size(), 1u);
            EXPECT_TRUE(isSlideSound(m_pAudio->m_Played[0])) << m_pAudio->m_Played[0];
            for (tINT32 i = 0; i < 600 && board.isMoving(); i++)
                board.updateTiles(kFrame);
            EXPECT_FALSE(board.isMoving());
        }
        EXPECT_EQ(board.getGap(), c.gap) << c.slides[0];
        for (auto [tile, cell] : c.tileOnCell)
        {
            const bool onCell = board.getTile(tile).rect.left == board.getCell(cell).left &&
                                board.getTile(tile).rect.top == board.getCell(cell).top;
            EXPECT_TRUE(onCell) << "slides from " << c.slides[0] << ": tile " << tile << " on " << cell;
        }
        // The gap's own tile never leaves the last cell.
        EXPECT_EQ(board.getTile(15).rect.left, board.getCell(15).left);
    }
}

TEST_F(SliderTest, SlidesOutsideTheGapsRowAndColumnOrOntoTheGapAreIgnored)
{
    ASSERT_TRUE(setUpBoard());
    // With the gap at 15, in row 3 and column 3, cells 0, 5 and 10 lie on the diagonal and share
    // neither. 15 is the gap itself, and 16 is one past the last cell, which has to be refused as
    // well.
    for (tUINT32 cell : {0u, 5u, 10u, 15u, 16u})
    {
        m_Board.slideTo(cell, 330.0f);
        EXPECT_EQ(m_Board.getGap(), 15u) << cell;
        EXPECT_FALSE(m_Board.isMoving()) << cell;
    }
    EXPECT_TRUE(m_pAudio->m_Played.empty());
    for (tUINT32 i = 0; i < 16; i++)
        EXPECT_TRUE(tileOnCell(i, i));
}

TEST_F(SliderTest, ATileArrivesOnlyOncePastItsTarget)
{
    ASSERT_TRUE(setUpBoard());
    m_Board.slideTo(14, 72.25f);
    const SliderTile& tile = m_Board.getTile(14);
    // 72.25 px at 72.25 px/s lands exactly on the target: not yet there.
    m_Board.updateTiles(1.0f);
    EXPECT_FLOAT_EQ(tile.rect.left, m_Board.getCell(15).left);
    EXPECT_EQ(tile.directionX, 1.0f);
    EXPECT_TRUE(m_Board.isMoving());
    // Another 0.01 s adds 0.7225 px, which takes the tile past the cell. It is then put on the
    // cell's exact left, hence EXPECT_EQ here, and its direction and speed go to zero.
    m_Board.updateTiles(0.01f);
    EXPECT_EQ(tile.rect.left, m_Board.getCell(15).left);
    EXPECT_FLOAT_EQ(tile.rect.right - tile.rect.left, 72.25f);
    EXPECT_EQ(tile.directionX, 0.0f);
    EXPECT_EQ(tile.speed, 0.0f);
    EXPECT_FALSE(m_Board.isMoving());
}

TEST_F(SliderTest, TheIntroFadesThenFortyEightShuffleMovesNeverReverseAndNeverEndSolved)
{
    for (tUINT32 seed = 1; seed <= 12; seed++)
    {
        tavRandomSeed(seed * 7919u, seed * 104729u, seed * 1299709u, seed * 15485863u);
        Slider board(4, 4);
        ASSERT_TRUE(board.setup(m_pTexture, &m_Root));
        // reveal 1.0 at 0.6 a second: a little over 1.67 seconds.
        tINT32 introFrames = 0;
        while (board.getState() == Slider::eIntro && introFrames < 200)
        {
            board.update(kFrame);
            introFrames++;
        }
        // 1 / 0.6 s is 100 frames at 60 a second; the state changes one frame later.
        EXPECT_EQ(introFrames, 101);
        EXPECT_EQ(board.getReveal(), 0.0f);
        ASSERT_EQ(board.getState(), Slider::eShuffling);
        EXPECT_EQ(board.getShuffleMovesLeft(), 48u);

        // The gap has already moved once in the frame that ended the intro, while the counter
        // still reads 48. The list therefore starts with two entries, and the neighbour check
        // below would fail if they were equal.
        std::vector<tUINT32> gaps{15, board.getGap()};
        tUINT32 counted = 0;
        tUINT32 movesLeft = board.getShuffleMovesLeft();
        for (tINT32 i = 0; i < 20000 && board.getState() == Slider::eShuffling; i++)
        {
            board.update(kFrame);
            if (board.getShuffleMovesLeft() != movesLeft)
            {
                EXPECT_EQ(board.getShuffleMovesLeft() + 1, movesLeft);
                movesLeft = board.getShuffleMovesLeft();
                counted++;
            }
            if (board.getGap() != gaps.back())
                gaps.push_back(board.getGap());
        }
        ASSERT_EQ(board.getState(), Slider::ePlaying) << "seed " << seed;
        EXPECT_EQ(counted, 48u);
        EXPECT_FALSE(board.isSolved());
        // Each step moves the gap to a neighbour and never straight back.
        const tUINT32 steps = static_cast<tUINT32>(gaps.size()) - 1;
        EXPECT_GE(steps, 48u);
        for (size_t k = 1; k < gaps.size(); k++)
        {
            const tINT32 delta = static_cast<tINT32>(gaps[k]) - static_cast<tINT32>(gaps[k - 1]);
            // A difference of 4 is one row up or down. A difference of 1 counts only within a row:
            // cells 3 and 4 differ by 1 but lie at opposite ends of neighbouring rows.
            EXPECT_TRUE(std::abs(delta) == 4 || (std::abs(delta) == 1 && gaps[k] / 4 == gaps[k - 1] / 4));
            if (k >= 2)
            {
                EXPECT_NE(gaps[k], gaps[k - 2]) << "seed " << seed << " step " << k;
            }
        }
        // Each step ran 40 px/s faster than the one before, from 330.
        EXPECT_FLOAT_EQ(board.getMoveSpeed(), 330.0f + 40.0f * steps);
    }
}

TEST_F(SliderTest, ClicksSlideTilesOnlyWhenNothingMovesAndSolvingFinishesTheGame)
{
    ASSERT_TRUE(setUpBoard());
    std::vector<tUINT32> gaps = shuffle();
    ASSERT_EQ(m_Board.getState(), Slider::ePlaying);
    ASSERT_EQ(gaps.back(), m_Board.getGap());

    // A click on a cell away from the gap's row and column does nothing.
    tUINT32 away = (m_Board.getGap() + 5) % 16;
    if (away / 4 == m_Board.getGap() / 4 || away % 4 == m_Board.getGap() % 4)
        away = (m_Board.getGap() + 11) % 16;
    clickCell(away);
    EXPECT_FALSE(m_Board.isMoving());
    EXPECT_EQ(m_Board.getGap(), gaps.back());

    // Undo the shuffle by clicks, the gap walking its path back.
    m_pAudio->m_Played.clear();
    // Clicking the gap's previous cell slides the tile there into the present gap, which takes
    // back exactly one shuffle step. For a path of 15, 14, 10 the clicks go to 14 and then to 15.
    for (size_t k = gaps.size() - 1; k > 0; k--)
    {
        EXPECT_FALSE(m_Board.isSolved());
        clickCell(gaps[k - 1]);
        EXPECT_EQ(m_Board.getGap(), gaps[k - 1]);
        ASSERT_TRUE(m_Board.isMoving());
        // A second click while the tile moves is ignored.
        clickCell(gaps[k]);
        EXPECT_EQ(m_Board.getGap(), gaps[k - 1]);
        runUntilStill();
    }
    EXPECT_EQ(m_Board.countTilesAtHome(), 15u);
    EXPECT_TRUE(m_Board.isSolved());
    // Only the slides that happened made a sound; the ignored clicks added none. The fanfare is
    // not in the list yet either, since the solved board is noticed in the next update.
    EXPECT_EQ(m_pAudio->m_Played.size(), gaps.size() - 1);

    m_Board.update(kFrame);
    EXPECT_EQ(m_Board.getState(), Slider::eFinishing);
    EXPECT_EQ(m_pAudio->m_Played.back(), "fanfare");
    // The picture fades in at 0.3 a second: 1 / 0.3 s, then 2 s of delay.
    tINT32 frames = 0;
    while (m_Board.getState() == Slider::eFinishing && frames < 1000)
    {
        m_Board.update(kFrame);
        frames++;
    }
    // 1 / 0.3 s at 60 frames a second is 200 frames, so the 2 s delay is still whole when the
    // state changes; it takes the further 120 frames counted below.
    EXPECT_NEAR(frames, 200, 1);
    EXPECT_EQ(m_Board.getState(), Slider::eDone);
    EXPECT_EQ(m_Board.getReveal(), 1.0f);
    EXPECT_EQ(m_Board.getCompletionDelay(), 2.0f);
    EXPECT_EQ(m_pAudio->m_Played.back(), "fanfare");
    frames = 0;
    while (!m_Board.isComplete() && frames < 1000)
    {
        m_Board.update(kFrame);
        frames++;
    }
    EXPECT_NEAR(frames, 120, 1);
    EXPECT_EQ(m_Board.getCompletionDelay(), 0.0f);
}

namespace
{
// Hands out a blank picture for "game/image1" only.
class CPictureManager : public CTAVTextureManager
{
public:
    CTAVTexture* loadTextureByName(const char* name, tavImageCallback* callback) override
    {
        m_Requested.push_back(name);
        return std::string(name) == "game/image1" ? makeTexture() : nullptr;
    }
    std::vector<std::string> m_Requested;
};

// Only the CRC32 of the name goes into the record; the tests find these widgets again by name or,
// for the menu button, by a number set afterwards.
tavGUIDesignWidgetRecord widget(tUINT8 type, const char* name, tINT32 x, tINT32 y, tUINT32 w, tUINT32 h)
{
    tavGUIDesignWidgetRecord r;
    r.type = type;
    r.id = tavCRC32(name);
    r.x = x;
    r.y = y;
    r.width = w;
    r.height = h;
    return r;
}

// The slider world on designs of the test's own.
class SliderWorldTest : public WorldTest
{
protected:
    SliderWorldTest() : WorldTest(0) {}
    // These hooks hand over objects held by members of this class, which are created only after
    // the base constructor has run, so they cannot be used from it.
    CNamesAudioEngine* makeAudioEngine() override { return m_pAudio; }
    CTAVTextureManager* makeTextureManager() override { return m_pTextures; }
    bool ownWorldFolders() const override { return true; }

    void SetUp() override
    {
        WorldTest::SetUp();
        tavGUIDesignData data;
        tavGUIDesignWidgetRecord button = widget(eGUIDesignHotSpot, "", 0, 0, 40, 40);
        button.id = 1;
        data.screens.push_back({tavCRC32("menu"), {button}});
        data.screens.push_back({tavCRC32("completion"), {widget(eGUIDesignHotSpot, "done", 0, 0, 40, 40)}});
        tavGUIDesignWidgetRecord score = widget(eGUIDesignStaticText, "score", 10, 10, 0, 0);
        tavGUIDesignWidgetRecord time = widget(eGUIDesignStaticText, "time", 200, 10, 0, 0);
        data.screens.push_back(
            {tavCRC32("game"), {widget(eGUIDesignHotSpot, "mainarea", 10, 60, 300, 360), score, time}});
        // The design has to be saved before the world is made, because the world's constructor
        // loads it: the tests find the menu button with no other call in between.
        ASSERT_TRUE(tavSaveGUIDesign("gui/main", data));
        m_pWorld = new CSliderPuzzleWorld;
    }
    void TearDown() override
    {
        deleteWorldObject(m_pWorld);
        WorldTest::TearDown();
    }
    std::string gameText(const char* name) const
    {
        // Screen 2 is the game screen, the third one saved in SetUp. A missing widget gives a
        // placeholder text, so the comparison fails instead of the test crashing.
        tavWidget* w = m_pWorld->getScreenRoot(2)->findChildByName(name);
        return w ? static_cast<tavGUIStaticText*>(w)->getText() : "<none>";
    }
    // The world's draw writes the texts, on a plain display surface.
    void drawTexts()
    {
        if (!CTAVDrawSurfaceManager::get()->getDisplaySurface())
            CTAVDrawSurfaceManager::get()->createDisplaySurface(320, 480);
        m_pWorld->draw();
    }

    CPlayRecordingAudio* m_pAudio = new CPlayRecordingAudio;
    CPictureManager* m_pTextures = new CPictureManager;
    CSliderPuzzleWorld* m_pWorld = nullptr;
};
}

TEST_F(SliderWorldTest, TheWorldLoadsTheSlideSoundsBesideTheCues)
{
    for (const char* name : {"/audio/slide", "/audio/slide2", "/audio/slide3", "/audio/fanfare"})
    {
        EXPECT_NE(std::find(m_pAudio->m_Loaded.begin(), m_pAudio->m_Loaded.end(), name), m_pAudio->m_Loaded.end())
            << name;
    }
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStateMenu);
}

TEST_F(SliderWorldTest, APictureButtonStartsABoardAndTheTimeRunsOutAfter180Seconds)
{
    tavWidget* button = m_pWorld->getScreenRoot(0)->findChildById(1);
    ASSERT_NE(button, nullptr);
    m_pWorld->onActivated(button);
    ASSERT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    EXPECT_EQ(m_pTextures->m_Requested, std::vector<std::string>{"game/image1"});
    ASSERT_NE(m_pWorld->getSlider(), nullptr);
    EXPECT_EQ(m_pWorld->getTimeLeft(), 180.0f);
    drawTexts();
    EXPECT_EQ(gameText("time"), "180");
    EXPECT_EQ(gameText("score"), "15");

    // Whole seconds: 180 frames of 1 s leave exactly 0, not yet failed.
    for (tINT32 i = 0; i < 180; i++)
        m_pWorld->update(1.0f);
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    EXPECT_EQ(m_pWorld->getTimeLeft(), 0.0f);
    drawTexts();
    EXPECT_EQ(gameText("time"), "0");
    // The game fails only below zero: this 1/60 s takes the time under 0, after which it is held
    // at 0 and the failure cue is played.
    m_pWorld->update(kFrame);
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStateFailed);
    EXPECT_EQ(m_pWorld->getTimeLeft(), 0.0f);
    EXPECT_EQ(m_pAudio->m_Played.back(), "gamefailed");
}

TEST_F(SliderWorldTest, AButtonThatNamesNoPictureGivesAGameScreenWithoutABoard)
{
    tavWidget other(6);
    other.setId(2);
    m_pWorld->onActivated(&other);
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStatePlaying);
    EXPECT_EQ(m_pWorld->getSlider(), nullptr);
    m_pWorld->update(kFrame);
    drawTexts();
    EXPECT_EQ(gameText("score"), "0");
    // 180 - 1/60 is about 179.98, shown with the fraction cut off. The clock runs even without a
    // board.
    EXPECT_EQ(gameText("time"), "179");
}
