#include "core/tavlib/random.h"
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "gui/widgets.h"
#include "tests/support/worldfixture.h"
#include "worlds/other/tubedriver.h"

#include <gtest/gtest.h>

namespace
{
class TubeDriverTest : public WorldTest
{
protected:
    TubeDriverTest() : WorldTest(2) {}

    void SetUp() override
    {
        WorldTest::SetUp();
        m_pWorld = dynamic_cast<CTubeDriverWorld*>(makeWorld());
        ASSERT_NE(m_pWorld, nullptr);
        frame();
    }

    void press(tUINT32 id)
    {
        tavWidget* widget = CTAVGUI::get()->getRoot()->findChildById(id);
        ASSERT_NE(widget, nullptr) << id;
        m_pWorld->onActivated(widget);
    }
    // The menu's start button goes through the welcome screen to the hub.
    void start()
    {
        press(101);
        ASSERT_EQ(m_pWorld->getSubState(), CTubeDriverWorld::eHub);
    }
    void drive()
    {
        start();
        press(102);
        ASSERT_EQ(m_pWorld->getSubState(), CTubeDriverWorld::eDriving);
    }

    CTubeDriverWorld* m_pWorld = nullptr;
};
} // namespace

TEST(TubeLineTest, TheLineHoldsTwoStationsInTheOpenTrack)
{
    const tINT32 start[] = {0, 0, 1, 0, 0, 0, 2, 3, 4};
    for (tINT32 i = 0; i < 9; ++i)
        EXPECT_EQ(CTubeDriverWorld::kLine[i], start[i]) << i;
    const tINT32 middle[] = {4, 1, 0, 0, 0, 0, 0, 2, 3, 4};
    for (tINT32 i = 0; i < 10; ++i)
        EXPECT_EQ(CTubeDriverWorld::kLine[32 + i], middle[i]) << 32 + i;
    EXPECT_EQ(CTubeDriverWorld::kLine[66], 4);
    EXPECT_EQ(sizeof(CTubeDriverWorld::kLine) / sizeof(CTubeDriverWorld::kLine[0]), 67u);
}

// Four cells from the train's: station cells near, and the look-ahead wraps
// from the last cell to the first station.
TEST(TubeLineTest, NearAStationIsWithinTheNextFourCells)
{
    const struct
    {
        tINT32 position, near;
    } cases[] = {{0, 1}, {2500, 0}, {2900, 0}, {3000, 1}, {6299, 0}, {6400, 1}, {6690, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(CTubeDriverWorld::isNearStation(c.position), c.near) << c.position;
}

TEST_F(TubeDriverTest, TheMenuButtonStartsAtTheHubWithSevenHealthAndTheSoundsLoaded)
{
    EXPECT_EQ(m_pWorld->getState(), CMatrixGameEngineWorld::eStateMenu);
    start();
    EXPECT_EQ(m_pWorld->getHealth(), 7);
    EXPECT_NE(CTAVAudioEngine::get()->findSample("/audio/mindthegap"), nullptr);
    EXPECT_NE(CTAVAudioEngine::get()->findSample("/audio/iview7"), nullptr);
    EXPECT_EQ(CTAVAudioEngine::get()->findSample("err"), nullptr);
}

// Doors open at the platform: the train will not go until they close; full
// speed after 32 frames, a stop 32 frames after braking, then doors again.
TEST_F(TubeDriverTest, TheTrainGoesOnlyWithClosedDoorsAndStopsBeforeThemOpening)
{
    drive();
    EXPECT_TRUE(m_pWorld->areDoorsOpen());
    EXPECT_TRUE(m_pWorld->isNear());
    press(314);
    EXPECT_EQ(m_pWorld->getThrottle(), 0);
    press(313);
    EXPECT_FALSE(m_pWorld->areDoorsOpen());
    press(314);
    frames(32);
    EXPECT_EQ(m_pWorld->getSpeed(), 32);
    frames(5);
    EXPECT_EQ(m_pWorld->getSpeed(), 32);
    press(315);
    frames(31);
    EXPECT_EQ(m_pWorld->getSpeed(), 1);
    press(312);
    EXPECT_FALSE(m_pWorld->areDoorsOpen());
    frame();
    EXPECT_EQ(m_pWorld->getSpeed(), 0);
    EXPECT_EQ(m_pWorld->getThrottle(), 0);
}

TEST_F(TubeDriverTest, ThePositionWrapsRoundTheLine)
{
    drive();
    m_pWorld->placeTrain(6690, 32, 0);
    frame();
    EXPECT_EQ(m_pWorld->getTrainPosition(), 22);
}

TEST_F(TubeDriverTest, TheInterviewEnablesTheAnswersOnceTheQuestionIsHeard)
{
    start();
    press(206);
    ASSERT_EQ(m_pWorld->getSubState(), CTubeDriverWorld::eInterview);
    tavWidget* root = CTAVGUI::get()->getRoot();
    tavWidget* yes = root->findChildById(401);
    ASSERT_NE(yes, nullptr);
    // The stand-in engine plays nothing: the question has already ended.
    frame();
    EXPECT_TRUE(yes->isEnabled());
    tavGUIStaticText* question = dynamic_cast<tavGUIStaticText*>(root->findChildByName("question"));
    ASSERT_NE(question, nullptr);
    bool asked = false;
    for (const char* text : CTubeDriverWorld::kQuestions)
        asked = asked || question->getText() == std::string(text);
    EXPECT_TRUE(asked);
}

// Health 7: three answers (6 and 5 keep asking, 4 goes to the face), then
// four misses end the game.
TEST_F(TubeDriverTest, AnswersAndMissesCostHealthUntilTheGameEnds)
{
    start();
    press(206);
    for (tINT32 answer = 0; answer < 3; ++answer)
    {
        frame();
        press(401);
        frame();
    }
    EXPECT_EQ(m_pWorld->getHealth(), 4);
    ASSERT_EQ(m_pWorld->getSubState(), CTubeDriverWorld::eFace);
    for (tINT32 miss = 0; miss < 4; ++miss)
    {
        EXPECT_GE(m_pWorld->getFaceX(), 0);
        EXPECT_LT(m_pWorld->getFaceX(), 380);
        EXPECT_GE(m_pWorld->getFaceY(), 40);
        EXPECT_LT(m_pWorld->getFaceY(), 290);
        click(10, 10);
    }
    EXPECT_EQ(m_pWorld->getSubState(), CTubeDriverWorld::eEnd);
    EXPECT_TRUE(audio()->played("missed"));
    // The right button on the last screen asks for a screen the design lacks.
    pressRight();
    frame();
    releaseRight();
    frame();
    EXPECT_EQ(m_pWorld->getSubState(), CTubeDriverWorld::eEnd);
    press(601);
    EXPECT_EQ(m_pWorld->getSubState(), CTubeDriverWorld::eWelcome);
    EXPECT_EQ(m_pWorld->getHealth(), 7);
}
