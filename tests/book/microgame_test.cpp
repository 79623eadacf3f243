// The micro-game framework: its states, screens, printed items, result
// screens and the end of a game, over designs written into "/game".
#include "book_support.h"

#include "core/crc/crc32.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignwriter.h"
#include "worlds/book/microgame.h"

#include <filesystem>

namespace
{
// The id is the CRC32 of the name, which is the key that screens and items of a design are matched
// by. The name is also the first text, so an item nobody printed into still reads "score" or
// "lives".
tavGUIDesignWidgetRecord textItem(const char* name)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignStaticText;
    w.x = 10;
    w.y = 10;
    w.id = tavCRC32(name);
    w.text = name;
    return w;
}

tavGUIDesignWidgetRecord buttonItem(const char* name, tINT32 x)
{
    tavGUIDesignWidgetRecord w;
    w.type = eGUIDesignButton;
    w.x = x;
    w.y = 300;
    w.id = tavCRC32(name);
    w.text = name;
    return w;
}

// Both flags start true, so a test switches off only the part it wants missing. The game, win and
// fail screens are written whatever the flags say.
struct DesignScreens
{
    bool help = true;
    bool items = true;
};

tavGUIDesignData makeDesign(const DesignScreens& screens)
{
    tavGUIDesignData design;
    // The help button is put on the game screen even when no help screen is written, which is how
    // a test can press a button that leads nowhere.
    std::vector<tavGUIDesignWidgetRecord> game = {buttonItem("exit", 10), buttonItem("help", 200)};
    // The optional items have to join the list before the game screen's record is made from it
    // below.
    if (screens.items)
    {
        game.push_back(textItem("score"));
        game.push_back(textItem("lives"));
    }
    design.screens.push_back({tavCRC32("game"), game});
    if (screens.help)
        design.screens.push_back({tavCRC32("help"), {textItem("howto")}});
    design.screens.push_back({tavCRC32("win"), {textItem("won")}});
    design.screens.push_back({tavCRC32("fail"), {textItem("lost")}});
    return design;
}

// Counts the game's own steps.
class CountingGame : public MicroGameBase
{
public:
    void drawGame() override { ++m_iDraws; }
    // Keeps the newest step next to the count, so a test sees both that a play step ran and which
    // time it was given.
    void updateGame(tFLOAT32 dt) override
    {
        ++m_iUpdates;
        m_fLastStep = dt;
    }
    tINT32 m_iDraws = 0;
    tINT32 m_iUpdates = 0;
    tFLOAT32 m_fLastStep = 0.0f;
};

class MicroGameBaseTest : public MicroGameTest
{
protected:
    // Has to run before a game's first update, because that update loads the design. It returns
    // void since ASSERT_TRUE can only be used in a void function; on failure it leaves this
    // helper, not the calling test.
    void writeDesign(const DesignScreens& screens)
    {
        ASSERT_TRUE(tavSaveGUIDesign("/game/design", makeDesign(screens)));
    }
    // The root is the screen now shown, so comparing it with a game's screen tells which one is
    // up. It is null when no screen is set.
    static tavWidget* root() { return CTAVGUI::get()->getRoot(); }
    // A null widget or one of another type gives a marker text instead of a bad cast, so a missing
    // item shows up as a readable mismatch in EXPECT_EQ.
    static std::string textOf(tavWidget* widget)
    {
        return widget && widget->getType() == eWidgetStaticText ? static_cast<tavGUIStaticText*>(widget)->getText()
                                                               : "(no text item)";
    }
};
} // namespace

TEST_F(MicroGameBaseTest, AHelpScreenIsShownFirstAndAPressStartsPlay)
{
    writeDesign(DesignScreens());
    CountingGame game;
    EXPECT_EQ(MicroGameBase::eStateStart, game.getState());
    game.update(0.25f);
    ASSERT_EQ(MicroGameBase::eStateHelp, game.getState());
    ASSERT_NE(nullptr, game.getHelpScreen());
    EXPECT_EQ(game.getHelpScreen(), root());
    EXPECT_EQ(&game, game.getHelpScreen()->getCallbackHandler());
    EXPECT_FLOAT_EQ(0.25f, game.getTimeInState()) << "the start state's step counts for the new state";

    // The first argument is the fresh press, the second the held state. False with true is a
    // button still down from earlier, true with true a new press, and false with false a released
    // button.
    setLeftButton(false, true);
    game.update(0.1f);
    EXPECT_EQ(MicroGameBase::eStateHelp, game.getState()) << "a held button is no press";
    EXPECT_EQ(0, game.m_iUpdates);

    setLeftButton(true, true);
    game.update(0.1f);
    ASSERT_EQ(MicroGameBase::eStatePlaying, game.getState());
    EXPECT_EQ(game.getGameScreen(), root());
    EXPECT_EQ(&game, game.findGameWidget("exit")->getCallbackHandler()) << "the handler reaches the descendants";
    EXPECT_EQ(0, game.m_iUpdates) << "the state changed in this update";

    setLeftButton(false, false);
    // This is the first update that begins in the playing state, so the count goes from 0 to 1 and
    // the 0.5 arrives unchanged.
    game.update(0.5f);
    EXPECT_EQ(1, game.m_iUpdates);
    EXPECT_FLOAT_EQ(0.5f, game.m_fLastStep);
}

TEST_F(MicroGameBaseTest, WithoutHelpScreenTheFirstUpdatePlaysAndTheHelpButtonDoesNothing)
{
    DesignScreens screens;
    screens.help = false;
    writeDesign(screens);
    CountingGame game;
    game.update(0.0f);
    ASSERT_EQ(MicroGameBase::eStatePlaying, game.getState());
    EXPECT_EQ(nullptr, game.getHelpScreen());
    tavWidget* help = game.findGameWidget("help");
    ASSERT_NE(nullptr, help);
    // The activation is answered with 1, as for the exit button, although there is no help screen
    // to go to.
    EXPECT_EQ(1, game.onActivated(help));
    EXPECT_EQ(MicroGameBase::eStatePlaying, game.getState());
}

TEST_F(MicroGameBaseTest, TheHelpButtonReturnsToHelpWhenThereIsHelp)
{
    writeDesign(DesignScreens());
    CountingGame game;
    game.update(0.0f);
    setLeftButton(true, true);
    game.update(0.0f);
    ASSERT_EQ(MicroGameBase::eStatePlaying, game.getState());
    // The handler is called directly and no update follows, so the press still set from above
    // cannot start play again before the state is checked.
    game.onActivated(game.findGameWidget("help"));
    EXPECT_EQ(MicroGameBase::eStateHelp, game.getState());
    EXPECT_EQ(game.getHelpScreen(), root());
}

TEST_F(MicroGameBaseTest, UntilItsFirstUpdateAGameDrawsOnlyItsStartScreen)
{
    writeDesign(DesignScreens());
    CountingGame game;
    game.draw();
    EXPECT_EQ(0, game.m_iDraws);
    EXPECT_EQ(nullptr, game.getDesign()) << "the design loads in the first update";
    game.update(0.0f);
    EXPECT_NE(nullptr, game.getDesign());
    // The design has a help screen, so the game is now in its help state and not yet playing.
    // Drawing already reaches drawGame there, while updateGame waits for play.
    game.draw();
    EXPECT_EQ(1, game.m_iDraws);
}

TEST_F(MicroGameBaseTest, ScoreAndLivesArePrintedEveryUpdate)
{
    writeDesign(DesignScreens());
    CountingGame game;
    game.setScore(-12);
    game.setLives(3);
    // Both values were set before the design existed and are printed by the update that loads it.
    // No button is pressed, so the game is in help here and at the second update too: printing
    // does not wait for play.
    game.update(0.0f);
    EXPECT_EQ("-12", textOf(game.findGameWidget("score")));
    EXPECT_EQ("3", textOf(game.findGameWidget("lives")));
    game.setScore(4500);
    game.setLives(0);
    game.update(0.0f);
    EXPECT_EQ("4500", textOf(game.findGameWidget("score")));
    EXPECT_EQ("0", textOf(game.findGameWidget("lives")));
}

TEST_F(MicroGameBaseTest, WithoutItemsNothingIsPrintedAndTheGamePlays)
{
    DesignScreens screens;
    screens.items = false;
    screens.help = false;
    writeDesign(screens);
    CountingGame game;
    game.setScore(7);
    game.update(0.0f);
    // The first update only changes the state to playing and the second makes the play step, hence
    // a count of 1 below.
    game.update(0.0f);
    EXPECT_EQ(nullptr, game.findGameWidget("score"));
    EXPECT_EQ(1, game.m_iUpdates);
}

TEST_F(MicroGameBaseTest, EachResultShowsItsScreenAndOnlyAFreshPressEndsTheGame)
{
    // Each row pairs a deciding method with the screen it must bring up and an item found only
    // there. Losing has no screen of its own and shares the one for failing.
    struct Case
    {
        const char* name;
        void (MicroGameBase::*decide)();
        const char* screen;
        const char* item;
    } cases[] = {{"win", &MicroGameBase::win, "win", "won"},
                 {"fail", &MicroGameBase::fail, "fail", "lost"},
                 {"lose", &MicroGameBase::lose, "fail", "lost"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DesignScreens screens;
        screens.help = false;
        writeDesign(screens);
        CountingGame game;
        game.update(0.0f);
        // This step makes the time in the state 0.5, so the 0.0 expected after the decision proves
        // that the clock was restarted.
        game.update(0.5f);
        (game.*c.decide)();
        EXPECT_EQ(MicroGameBase::eStateOver, game.getState());
        EXPECT_FLOAT_EQ(0.0f, game.getTimeInState());
        ASSERT_NE(nullptr, root());
        EXPECT_NE(nullptr, root()->findChildByName(c.item)) << "the " << c.screen << " screen";

        setLeftButton(false, true);
        game.update(0.1f);
        EXPECT_FALSE(CTAVScenarioManager::get()->hasRequest()) << "holding the button does not skip the screen";
        EXPECT_EQ(1, game.m_iUpdates) << "no play step once decided";
        setLeftButton(true, true);
        game.update(0.1f);
        EXPECT_TRUE(CTAVScenarioManager::get()->hasRequest());
        // The press only leaves a request; the scenario stack changes when the manager works it
        // off here.
        settleScenarios();
        EXPECT_EQ(&m_Below, CTAVScenarioManager::get()->getTopScenario()) << "the game's scenario was popped";
        // Ending the game popped this scenario. It is pushed again so that the next row starts
        // from the same stack, and the button is released below for the same reason.
        CTAVScenarioManager::get()->pushScenario(&m_Top, 0);
        settleScenarios();
        setLeftButton(false, false);
    }
}

TEST_F(MicroGameBaseTest, TheExitButtonEndsTheGame)
{
    writeDesign(DesignScreens());
    CountingGame game;
    // One update leaves the game in help, yet the exit button is found, since the game screen is
    // loaded along with the design.
    game.update(0.0f);
    EXPECT_EQ(1, game.onActivated(game.findGameWidget("exit")));
    EXPECT_TRUE(CTAVScenarioManager::get()->hasRequest());
    settleScenarios();
    EXPECT_EQ(&m_Below, CTAVScenarioManager::get()->getTopScenario());
}

TEST_F(MicroGameBaseTest, AGameWithoutDesignStillRunsItsStatesAndSaysSo)
{
    CountingGame game;
    game.setScore(5);
    // With no design there is no help screen either, so the first update goes straight to playing.
    game.update(0.0f);
    EXPECT_EQ(MicroGameBase::eStatePlaying, game.getState());
    EXPECT_EQ(nullptr, game.getGameScreen());
    EXPECT_EQ(nullptr, game.findGameWidget("exit"));
    game.update(0.0f);
    EXPECT_EQ(1, game.m_iUpdates);
    game.win();
    EXPECT_EQ(MicroGameBase::eStateOver, game.getState());
    EXPECT_EQ(nullptr, root());
    game.draw();
    bool warned = false;
    for (const std::string& text : captured())
        warned = warned || text.find("game/design") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(MicroGameBaseTest, TheResultSoundsLoadAsTheGamesSamples)
{
    // Each sound is a pair of files, and all four must be in the game's folder before the first
    // update, which loads the samples.
    for (const char* file : {"winsfx.dat", "winsfx.dat.wav", "failsfx.dat", "failsfx.dat.wav"})
        std::filesystem::copy_file(std::filesystem::path(assetFolder()) / "data16" / file,
                                   std::filesystem::path(gameFolder()) / file);
    writeDesign(DesignScreens());
    CountingGame game;
    EXPECT_EQ(nullptr, audio()->findSample("winsfx"));
    game.update(0.0f);
    EXPECT_NE(nullptr, audio()->findSample("/game/winsfx"));
    EXPECT_NE(nullptr, audio()->findSample("winsfx")) << "also by the name after the last '/'";
    EXPECT_NE(nullptr, audio()->findSample("failsfx"));
}
