// The arcade shooter's rules on its game objects, without a window: the
// title and the play button, waves, shots and blasts, attackers' paths,
// hits on attackers and teeth, scoring and the end of a game. The pictures
// are the generated ones, so sizes are those a player sees.
#include "book_support.h"

#include "core/tavlib/random.h"
#include "filesystem/filesys.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/inputmanager.h"
#include "worlds/book/asteroids.h"

#include <algorithm>
#include <filesystem>

namespace
{
const tFLOAT32 kFrame = 1.0f / 60.0f;

class AsteroidsTest : public MicroGameTest
{
protected:
    // The order matters: the parser and the "gfx" mount must be in place before the textures load,
    // and the textures before GameState is made, since its teeth and title background already hold
    // them when a test begins.
    void SetUp() override
    {
        MicroGameTest::SetUp();
        usePNGParser();
        ASSERT_TRUE(CTAVFileSystem::get()->mountDevice(assetFolder() + "/gfx", "gfx", false));
        // The GUI may have made the display surface already.
        if (!CTAVDrawSurfaceManager::get()->getDisplaySurface())
            CTAVDrawSurfaceManager::get()->createDisplaySurface(kAsteroidsFieldWidth, kAsteroidsFieldHeight);
        CTAVInputManager::create();
        tavRandomSeed(12345, 65435, 34221, 12345);
        m_pGame = new AsteroidsGame();
        m_pGame->loadTextures();
        m_pGame->m_pGameState = new GameState();
        m_pState = m_pGame->getGameState();
    }

    void TearDown() override
    {
        // The world goes before its scenario's objects, as in a scenario's exit.
        delete m_pGame;
        MicroGameTest::TearDown();
    }

    // The button is found in both places it can be: as the root itself when a game has ended, or
    // as a child of the title's frame. Without a GUI root the result is null.
    tavGUIImageButton* playButton() const
    {
        tavWidget* root = CTAVGUI::get()->getRoot();
        if (root && root->getType() == eWidgetImageButton)
            return static_cast<tavGUIImageButton*>(root);
        return root ? static_cast<tavGUIImageButton*>(root->getChildOfType(0, eWidgetImageButton)) : nullptr;
    }

    // The title's play button, then the get-ready banner's three seconds.
    void startPlaying()
    {
        playButton()->activate();
        m_pState->update(3.0f);
        ASSERT_EQ(asteroidsPlayState, m_pState->getStateFunction());
        // The button and the start of the wave have played their sounds by now. Clearing them lets
        // a test count from zero.
        audio()->m_Played.clear();
    }

    // One whole click. The input manager is updated before the game state so that the state sees
    // the press, and once more after the release so that the next click is a new press. The game
    // itself moves on by one frame.
    void click(tINT32 x, tINT32 y)
    {
        CTAVInputManager* input = CTAVInputManager::get();
        input->setPointerPosition(x, y);
        input->setMouseButton(0, 1);
        input->update(kFrame);
        m_pState->update(kFrame);
        input->setMouseButton(0, 0);
        input->update(kFrame);
    }

    tINT32 played(const std::string& name) const
    {
        return static_cast<tINT32>(std::count(audio()->m_Played.begin(), audio()->m_Played.end(), name));
    }

    // An attacker flying in place with its sprite's top left at (x, y).
    Attacker* attackerAt(tINT32 x, tINT32 y)
    {
        // Every call takes the first attacker again, so a pointer from an earlier call refers to
        // the same object and its old state is overwritten.
        Attacker* attacker = m_pState->m_pAttackers[0];
        // Entering this state chooses a path and a speed, so it has to come before the lines
        // below, which replace them. With start and end equal and no speed, the attacker stays put
        // and its path does not end.
        attacker->setState(Attacker::eAttacking, 0.0f);
        attacker->m_Start.x = attacker->m_End.x = static_cast<tFLOAT32>(x);
        attacker->m_Start.y = attacker->m_End.y = static_cast<tFLOAT32>(y);
        attacker->m_fProgress = 0.0f;
        attacker->m_fSpeed = 0.0f;
        return attacker;
    }

    // A blast of full size (80) centred on (x, y).
    Missile* blastAt(tFLOAT32 x, tFLOAT32 y)
    {
        Missile* missile = m_pState->m_pMissiles[0];
        missile->explodeAt(x, y);
        // A blast grows for one second, so a single update of 1.0 brings it to its peak of 80
        // pixels, just before it starts to shrink.
        missile->update(1.0f);
        return missile;
    }

    AsteroidsGame* m_pGame = nullptr;
    // The same object as the game's m_pGameState, kept here for short access. TearDown deletes
    // only the game, and this pointer must not be used after that.
    GameState* m_pState = nullptr;
};
} // namespace

TEST_F(AsteroidsTest, TheTitleShowsThePlayButtonAndTheTeethInTwoRows)
{
    EXPECT_EQ(asteroidsTitleState, m_pState->getStateFunction());
    EXPECT_EQ(m_pGame, currentAsteroidsGame());
    EXPECT_EQ(m_pState, currentGameState());
    ASSERT_NE(nullptr, playButton());
    EXPECT_EQ(m_pState->m_pTitleFrame, CTAVGUI::get()->getRoot());
    EXPECT_EQ(320 - 60, playButton()->getX());
    EXPECT_EQ(350, playButton()->getY());
    EXPECT_EQ(CTAVTextureManager::get()->findTexture("gfx/titlescreen"), m_pState->m_pBackground->m_pTexture);
    EXPECT_EQ(640, m_pState->m_pBackground->m_iWidth);
    EXPECT_EQ(426, m_pState->m_pBackground->m_iHeight);
    // Even teeth form the lower row and odd ones the upper, in three columns 135 pixels apart.
    // Tooth 3, for example, is the upper one of the middle column.
    const tINT32 expected[6][2] = {{150, 331}, {150, 10}, {285, 331}, {285, 10}, {420, 331}, {420, 10}};
    for (tINT32 i = 0; i < kAsteroidsTeeth; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i][0], m_pState->m_pTeeth[i]->m_iX);
        EXPECT_EQ(expected[i][1], m_pState->m_pTeeth[i]->m_iY);
        EXPECT_EQ(0, m_pState->m_pTeeth[i]->m_bActive) << "hidden on the title";
        // Each row has seven pictures, one whole and six for the damage steps. The lower row's
        // begin at 0 and the upper row's at 7.
        tINT32 texture = i % 2 ? 7 : 0;
        EXPECT_EQ(m_pGame->m_pToothTextures[texture], m_pState->m_pTeeth[i]->m_pTexture);
    }
}

TEST_F(AsteroidsTest, ThePlayButtonStartsTheFirstWaveBehindTheGetReadyBanner)
{
    playButton()->activate();
    EXPECT_EQ(nullptr, CTAVGUI::get()->getRoot());
    EXPECT_EQ(1, played("sfx/onclick"));
    EXPECT_EQ(1, played("sfx/startlevel"));
    EXPECT_EQ(asteroidsGetReadyState, m_pState->getStateFunction());
    EXPECT_EQ(CTAVTextureManager::get()->findTexture("gfx/playarea"), m_pState->m_pBackground->m_pTexture);
    CGameObjectAsterBase* banner = m_pState->m_pBanner;
    EXPECT_EQ(1, banner->m_bActive);
    EXPECT_EQ(CTAVTextureManager::get()->findTexture("gfx/getready"), banner->m_pTexture);
    EXPECT_EQ((std::vector<tINT32>{160, 100, 320, 200}),
              (std::vector<tINT32>{banner->m_iX, banner->m_iY, banner->m_iWidth, banner->m_iHeight}));
    EXPECT_EQ(0, m_pState->m_iScore);
    EXPECT_EQ(1, m_pState->m_iWave);
    EXPECT_EQ(6, m_pState->m_iTeethLeft);
    for (CGameObjectAsterBase* tooth : m_pState->m_pTeeth)
        EXPECT_EQ(1, tooth->m_bActive);
    for (tINT32 i = 0; i < kAsteroidsShotIcons; ++i)
    {
        EXPECT_EQ(5, m_pState->m_pShotIcons[i]->m_iX);
        // The icons are stacked upwards in steps of 34 pixels: icon 0 is at 382 and icon 9 at 382
        // - 306 = 76.
        EXPECT_EQ(382 - 34 * i, m_pState->m_pShotIcons[i]->m_iY);
        EXPECT_EQ(1, m_pState->m_pShotIcons[i]->m_bActive);
    }

    // The two updates, 2.9 s and 0.1 s, enclose the three-second limit: the banner must still be
    // up after the first and gone after the second.
    m_pState->update(2.9f);
    EXPECT_EQ(asteroidsGetReadyState, m_pState->getStateFunction());
    m_pState->update(0.1f);
    EXPECT_EQ(asteroidsPlayState, m_pState->getStateFunction());
    EXPECT_EQ(0, banner->m_bActive);
}

TEST_F(AsteroidsTest, EachWaveSendsMoreAttackersAndGivesMoreShots)
{
    struct Case
    {
        // Attackers follow 30 + 2 x wave: 32, 38 and 50 for waves 1, 4 and 10. The shots grow more
        // slowly, 32, 37 and 48, so later waves leave fewer than one shot for each attacker.
        tINT32 wave;
        tINT32 attackers;
        tUINT32 shots;
        tINT32 activeIcons;
    } cases[] = {{1, 32, 32, 10}, {4, 38, 37, 10}, {10, 50, 48, 10}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wave);
        // startWave raises the number itself, so the wave before the wanted one is set.
        m_pState->m_iWave = c.wave - 1;
        m_pState->startWave();
        EXPECT_EQ(c.wave, m_pState->m_iWave);
        EXPECT_EQ(c.attackers, m_pState->m_iAttackersToSend);
        EXPECT_EQ(c.shots, m_pState->m_uShots);
        for (Attacker* attacker : m_pState->m_pAttackers)
            EXPECT_EQ(Attacker::eIdle, attacker->m_iState);
        for (Missile* missile : m_pState->m_pMissiles)
            EXPECT_EQ(0, missile->m_bExploding);
    }
}

TEST_F(AsteroidsTest, AClickSetsOffABlastAndUsesAShot)
{
    startPlaying();
    click(300, 200);
    Missile* missile = m_pState->m_pMissiles[0];
    EXPECT_EQ(1, missile->m_bExploding);
    EXPECT_FLOAT_EQ(300.0f, missile->m_BlastCentre.x);
    EXPECT_FLOAT_EQ(200.0f, missile->m_BlastCentre.y);
    EXPECT_EQ(31u, m_pState->m_uShots);
    EXPECT_EQ(1, played("sfx/shoot"));
    for (Bullet* icon : m_pState->m_pShotIcons)
        EXPECT_EQ(1, icon->m_bActive) << "ten or more shots show all ten icons";

    // Icon i shows while more than i shots are left. Going from 10 to 9 therefore switches off
    // icon 9 and leaves icon 8 on.
    m_pState->m_uShots = 10;
    click(100, 100);
    // Only a few frames have passed since the first click and a blast lasts two seconds, so slot 0
    // is still taken and the second blast uses slot 1.
    EXPECT_EQ(1, m_pState->m_pMissiles[1]->m_bExploding) << "the next free blast";
    EXPECT_EQ(9u, m_pState->m_uShots);
    EXPECT_EQ(0, m_pState->m_pShotIcons[9]->m_bActive);
    EXPECT_EQ(1, m_pState->m_pShotIcons[8]->m_bActive);
}

TEST_F(AsteroidsTest, AClickWithoutShotsOrFreeBlastsDoesNothing)
{
    startPlaying();
    m_pState->m_uShots = 0;
    click(300, 200);
    EXPECT_EQ(0, m_pState->m_pMissiles[0]->m_bExploding);
    EXPECT_EQ(0, played("sfx/shoot"));

    m_pState->m_uShots = 5;
    // Sets off every blast so that no slot is free. The click must then keep its shot and stay
    // silent, although five shots remain.
    for (Missile* missile : m_pState->m_pMissiles)
        missile->explodeAt(50.0f, 50.0f);
    click(300, 200);
    EXPECT_EQ(5u, m_pState->m_uShots);
    EXPECT_EQ(0, played("sfx/shoot"));
}

TEST_F(AsteroidsTest, ABlastGrowsForASecondShrinksForAnotherAndIsGone)
{
    m_pState->newGame();
    Missile* missile = m_pState->m_pMissiles[0];
    missile->explodeAt(-1.0f, 10.0f);
    EXPECT_EQ(0, missile->m_bExploding) << "outside the display surface";
    missile->explodeAt(200.0f, 150.0f);
    ASSERT_EQ(1, missile->m_bExploding);
    struct Step
    {
        // The steps add up: 0.5 s gives 40 pixels, 1.0 s the full 80 and 1.5 s 40 again, a change
        // of 80 pixels a second both ways. The centre stays at (200, 150), so at size 40 the left
        // edge is at 180.
        tFLOAT32 dt;
        tINT32 size;
    } steps[] = {{0.5f, 40}, {0.5f, 80}, {0.5f, 40}};
    for (const Step& step : steps)
    {
        missile->update(step.dt);
        tavRect rect;
        missile->m_Blast.getRect(rect);
        EXPECT_EQ(200 - step.size / 2, rect.left);
        EXPECT_EQ(150 - step.size / 2, rect.top);
        EXPECT_EQ(step.size, rect.right - rect.left);
        EXPECT_EQ(step.size, rect.bottom - rect.top);
        EXPECT_EQ(1, missile->m_Blast.m_bActive);
    }
    // Slightly more than the remaining half second, which takes the total to 2.01 s and clearly
    // past the end at 2 s.
    missile->update(0.51f);
    EXPECT_EQ(0, missile->m_bExploding);
    EXPECT_EQ(0, missile->m_Blast.m_bActive);
}

TEST_F(AsteroidsTest, OnlyAnAttackerCrossingTheBlastsEdgeIsHitAndScoresByItsHeight)
{
    m_pState->newGame();
    // Blasts of 80 x 80 away from the teeth; attackers are 32 x 32.
    struct Case
    {
        // A blast at (200, 200) covers 160 to 240. An attacker at 185 reaches to 217, wholly
        // inside, and is not hit; one at 230 reaches to 262, crosses the edge and is. The score is
        // 500 less the sprite's top: 300 for y = 200 and 400 for y = 100.
        tFLOAT32 blastX, blastY;
        tINT32 x, y;
        bool hit;
        tINT32 score;
    } cases[] = {{200, 200, 185, 185, false, 0}, {200, 200, 230, 200, true, 300}, {200, 200, 150, 170, true, 330},
                 {200, 200, 300, 250, false, 0}, {300, 120, 250, 100, true, 400}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        Missile* missile = m_pState->m_pMissiles[0];
        // Every case uses blast slot 0, so the blast left from the case before is ended before the
        // new one is set.
        missile->m_bExploding = 0;
        blastAt(c.blastX, c.blastY);
        m_pState->m_iScore = 0;
        audio()->m_Played.clear();
        Attacker* attacker = attackerAt(c.x, c.y);
        attacker->update(kFrame);
        EXPECT_EQ(c.hit ? Attacker::eExploding : Attacker::eAttacking, attacker->m_iState);
        EXPECT_EQ(c.score, m_pState->m_iScore);
        EXPECT_EQ(c.hit ? 1 : 0, played("sfx/kill"));
    }
    // Shows that the explosions above came from the blasts alone and not from a tooth in the way.
    for (CGameObjectAsterBase* tooth : m_pState->m_pTeeth)
        EXPECT_EQ(0u, tooth->m_uToothDamage);
}

TEST_F(AsteroidsTest, ATeethHitSixTimesIsGoneAndCountsNoMore)
{
    m_pState->newGame();
    CGameObjectAsterBase* tooth = m_pState->m_pTeeth[0];
    for (tUINT32 hit = 1; hit <= 6; ++hit)
    {
        SCOPED_TRACE(hit);
        audio()->m_Played.clear();
        // For the tooth at (150, 331) this is (140, 351). The 32 pixel wide sprite reaches to 172
        // and so lies across the tooth's left edge.
        Attacker* attacker = attackerAt(tooth->m_iX - 10, tooth->m_iY + 20);
        attacker->update(kFrame);
        EXPECT_EQ(Attacker::eExploding, attacker->m_iState);
        EXPECT_EQ(1, played("sfx/hitteeth"));
        EXPECT_EQ(hit, tooth->m_uToothDamage);
        // The damage count is also the picture's number for this lower tooth. The sixth hit still
        // sets a picture, but the tooth is switched off with it.
        EXPECT_EQ(m_pGame->m_pToothTextures[hit], tooth->m_pTexture);
        EXPECT_EQ(hit < 6 ? 1 : 0, tooth->m_bActive);
    }
    EXPECT_EQ(5, m_pState->m_iTeethLeft);
    Attacker* attacker = attackerAt(tooth->m_iX - 10, tooth->m_iY + 20);
    attacker->update(kFrame);
    EXPECT_EQ(Attacker::eAttacking, attacker->m_iState) << "the gone tooth stops nothing";
    EXPECT_EQ(5, m_pState->m_iTeethLeft);
    EXPECT_EQ(0, m_pState->m_iScore) << "tooth hits score nothing";
}

TEST_F(AsteroidsTest, AnAttackerFliesFromOneSideToTheOtherThenExplodesWithoutScoring)
{
    m_pState->newGame();
    // Side, end and speed are drawn at random, so forty rounds are flown to try many different
    // paths.
    for (tINT32 round = 0; round < 40; ++round)
    {
        SCOPED_TRACE(round);
        Attacker attacker;
        attacker.setState(Attacker::eAttacking, 0.0f);
        EXPECT_EQ(1, attacker.m_Sprite.m_bActive);
        // Both starts are just out of sight: 640 is the field's right edge, and -32 is one sprite
        // width to the left of it.
        EXPECT_TRUE(attacker.m_Start.x == 640.0f || attacker.m_Start.x == -32.0f);
        EXPECT_TRUE(attacker.m_End.y == 426.0f || attacker.m_End.y == -40.0f || attacker.m_End.y == -32.0f);
        EXPECT_GT(attacker.m_fSpeed, 0.0f);
        tavPoint2f previous = {static_cast<tFLOAT32>(attacker.m_Sprite.m_iX),
                               static_cast<tFLOAT32>(attacker.m_Sprite.m_iY)};
        for (tINT32 frame = 0; frame < 60 * 60 && attacker.m_iState == Attacker::eAttacking; ++frame)
            attacker.update(kFrame);
        EXPECT_NE(Attacker::eAttacking, attacker.m_iState) << "the path ends";
        // A tooth may stop the flight early, which also ends the attacking state. The end point is
        // compared only when the whole path was flown.
        if (attacker.m_fProgress >= 1.0f)
        {
            EXPECT_NEAR(attacker.m_End.x, attacker.m_Sprite.m_iX, 1.0f);
        }
        EXPECT_NE(previous.x, static_cast<tFLOAT32>(attacker.m_Sprite.m_iX)) << "it moved across";
    }
    EXPECT_EQ(0, m_pState->m_iScore);
}

TEST_F(AsteroidsTest, AnExplosionPlaysTheBlastFramesThenTheAttackerIsIdle)
{
    m_pState->newGame();
    Attacker* attacker = attackerAt(300, 200);
    attacker->setState(Attacker::eExploding, 0.0f);
    std::vector<CTAVTexture*> frames;
    for (tINT32 frame = 0; frame < 60 && attacker->m_iState == Attacker::eExploding; ++frame)
    {
        attacker->update(kFrame);
        // A picture stays up for several frames, so it is noted only when it changes. The list
        // then holds each picture once, in the order shown.
        if (frames.empty() || frames.back() != attacker->m_Sprite.m_pTexture)
            frames.push_back(attacker->m_Sprite.m_pTexture);
    }
    EXPECT_EQ(Attacker::eIdle, attacker->m_iState);
    EXPECT_EQ(0, attacker->m_Sprite.m_bActive);
    EXPECT_EQ(std::vector<CTAVTexture*>(m_pGame->m_pBlastTextures, m_pGame->m_pBlastTextures + 5), frames);
}

TEST_F(AsteroidsTest, AResetAttackerWaitsWholeSecondsThenAttacks)
{
    Attacker attacker;
    attacker.setState(Attacker::eReset, 0.0f);
    EXPECT_EQ(Attacker::eWaiting, attacker.m_iState);
    EXPECT_GE(attacker.m_iKind, 0);
    EXPECT_LE(attacker.m_iKind, 2);
    // While the attacker waits, this field holds the seconds left. Whole seconds are exact in a
    // float, so an update by the same amount leaves exactly zero, and the wait ends only below
    // zero.
    tFLOAT32 delay = attacker.m_fStateParameter;
    EXPECT_EQ(delay, static_cast<tFLOAT32>(static_cast<tINT32>(delay)));
    EXPECT_LE(delay, 4.0f);
    attacker.update(delay);
    EXPECT_EQ(Attacker::eWaiting, attacker.m_iState) << "below zero, not at it";
    attacker.update(kFrame);
    EXPECT_EQ(Attacker::eAttacking, attacker.m_iState);
}

TEST_F(AsteroidsTest, FromWaveTenEveryIdleAttackerIsSentButNoMoreThanAreLeft)
{
    startPlaying();
    m_pState->m_iWave = 10;
    // Fewer are left to send than there are idle attackers, so the remaining number is the limit:
    // three go and two of the five stay idle.
    m_pState->m_iAttackersToSend = 3;
    m_pState->m_uShots = 0;
    m_pState->playUpdate(kFrame);
    tINT32 sent = 0;
    for (Attacker* attacker : m_pState->m_pAttackers)
        sent += attacker->m_iState != Attacker::eIdle ? 1 : 0;
    EXPECT_EQ(3, sent);
    EXPECT_EQ(0, m_pState->m_iAttackersToSend);
    // Now the idle ones are the limit. The three sent before are still busy, so only two can go
    // and 10 - 2 = 8 remain.
    m_pState->m_iAttackersToSend = 10;
    m_pState->playUpdate(kFrame);
    EXPECT_EQ(8, m_pState->m_iAttackersToSend) << "the two still idle go";
}

TEST_F(AsteroidsTest, AWaveEndsWithItsBonusAndTheNextStartsThreeSecondsLater)
{
    startPlaying();
    // With nobody left to send and all attackers idle, the next play update ends the wave.
    m_pState->m_iAttackersToSend = 0;
    m_pState->m_uShots = 5;
    m_pState->m_iScore = 1000;
    m_pState->playUpdate(kFrame);
    EXPECT_EQ(asteroidsEndOfWaveState, m_pState->getStateFunction());
    // The bonus for six whole teeth is 6 x 6 x 10 = 360, and five unused shots add 20 each.
    EXPECT_EQ(1000 + 360 + 100, m_pState->m_iScore);
    EXPECT_EQ(1, played("sfx/winlevel"));
    EXPECT_EQ(CTAVTextureManager::get()->findTexture("gfx/endwave"), m_pState->m_pBanner->m_pTexture);
    m_pState->update(2.9f);
    EXPECT_EQ(1, m_pState->m_iWave);
    m_pState->update(0.1f);
    EXPECT_EQ(2, m_pState->m_iWave);
    EXPECT_EQ(34, m_pState->m_iAttackersToSend);
    EXPECT_EQ(1, played("sfx/startlevel"));
    EXPECT_EQ(asteroidsGetReadyState, m_pState->getStateFunction());
    EXPECT_EQ(CTAVTextureManager::get()->findTexture("gfx/getready"), m_pState->m_pBanner->m_pTexture);
}

TEST_F(AsteroidsTest, TheBonusCountsTheTeethsDamage)
{
    startPlaying();
    m_pState->setToothState(0, 2);
    m_pState->setToothState(3, 6);
    // The test sets the number of teeth left by hand, to agree with tooth 3, which it has just put
    // into its last damage state.
    m_pState->m_iTeethLeft = 5;
    m_pState->m_iAttackersToSend = 0;
    m_pState->m_uShots = 0;
    m_pState->playUpdate(kFrame);
    // Each tooth is worth ten points for every hit it could still take, so damage 2 leaves 4 and
    // damage 6 leaves nothing: 10 x 28 = 280. There are no shots to add to it.
    EXPECT_EQ(10 * (4 + 6 + 6 + 0 + 6 + 6), m_pState->m_iScore);
}

TEST_F(AsteroidsTest, TheLastToothEndsTheGameAndItsPlayButtonStartsANewOne)
{
    startPlaying();
    m_pState->m_iScore = 777;
    // Only the counter is set to zero and the tooth objects stay as they are: it is the counter
    // that ends the game. Attackers are still left to send, so this is not taken for the end of a
    // wave.
    m_pState->m_iTeethLeft = 0;
    m_pState->playUpdate(kFrame);
    EXPECT_EQ(asteroidsGameOverState, m_pState->getStateFunction());
    EXPECT_EQ(1, played("sfx/failgame"));
    EXPECT_EQ(CTAVTextureManager::get()->findTexture("gfx/gameover"), m_pState->m_pBanner->m_pTexture);
    tavGUIImageButton* button = playButton();
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(button, CTAVGUI::get()->getRoot()) << "the button is the root by itself";
    EXPECT_EQ(320, button->getY());
    // The button goes straight to the get-ready banner without the title in between. The old score
    // of 777 must not carry over into the new game.
    button->activate();
    EXPECT_EQ(0, m_pState->m_iScore);
    EXPECT_EQ(1, m_pState->m_iWave);
    EXPECT_EQ(6, m_pState->m_iTeethLeft);
    EXPECT_EQ(asteroidsGetReadyState, m_pState->getStateFunction());
}
