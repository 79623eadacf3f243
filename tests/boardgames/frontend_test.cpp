// World 6's front end on its generated design: the title, the game, mode and
// list screens, local games saved on the memory card, pointer play on the
// board, and a network game against a stand-in service on the loopback.
#include "app/gameoptions.h"
#include "core/crc/crc32.h"
#include "core/settings/configuration.h"
#include "filesystem/baseio.h"
#include "gui/gui.h"
#include "gui/sliderbar.h"
#include "gui/widgets.h"
#include "tests/support/loopbackhttpserver.h"
#include "tests/support/worldfixture.h"
#include "worlds/boardgames/bglogicbase.h"
#include "worlds/boardgames/bglogictracer.h"
#include "worlds/boardgames/gamelogicfactory.h"
#include "worlds/boardgames/nemconnection.h"
#include "worlds/boardgames/standalonegamemenu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace
{
// Tests drive the menu mostly by widget id. startAt brings a test to a game's list, activate and
// the pointer helpers go on from there, and logic() gives the board game behind the screen. The
// ids recur: 10 to 13 open a row of the list, 30 plus the row deletes that row's game, 7 starts
// play, and 6 goes back one screen, from the board to the game's menu and from there to the list.
class FrontEndTest : public WorldTest
{
protected:
    FrontEndTest() : WorldTest(6) {}

    // The cast is unchecked. It relies on the fixture being built for world 6 and on makeWorld
    // having run.
    CStandaloneGameMenu* menu() { return static_cast<CStandaloneGameMenu*>(world()); }

    // Searches from the root at each call, so a test keeps no widget pointer across a change of
    // screen.
    tavWidget* widget(tUINTPTR id) { return CTAVGUI::get()->getRoot()->findChildById(id); }

    // Calls the widget's handler directly, without pointer or frame, so the effect is there when
    // the call returns. A failed ASSERT leaves this helper alone; the calling test runs on.
    void activate(tUINTPTR id)
    {
        tavWidget* found = widget(id);
        ASSERT_NE(nullptr, found) << "no widget " << id;
        found->getCallbackHandler()->onActivated(found);
    }

    // Gives an empty string when the widget is absent or is no button, so framesUntil can poll a
    // row before the list is there.
    std::string text(tUINTPTR id)
    {
        tavGUIButton* button = dynamic_cast<tavGUIButton*>(widget(id));
        return button ? button->getShownText() : "";
    }

    std::vector<std::string> listLabels() { return {text(10), text(11), text(12), text(13)}; }

    // The world, its title frame passed, the game chosen and the mode.
    void startAt(tINT32 game, tUINTPTR mode)
    {
        // The order matters: the title is up until one frame has run, and the game buttons can be
        // used after that.
        makeWorld();
        frame();
        ASSERT_EQ(CStandaloneGameMenu::eStateSelectLogic, menu()->getState());
        // game is the position on the game screen, not the game's id: 0 is Chess (id 3), 1 Tracer
        // (100), 2 Othello (4) and 3 The Fox and the Geese (10).
        tavWidget* button = menu()->getFactoryButtons()[static_cast<size_t>(game)];
        button->getCallbackHandler()->onActivated(button);
        activate(mode);
    }

    bgLogicHandlerBase* logic() { return menu()->getSession().getLogic(); }

    // Frames until the condition holds or a few seconds pass.
    template <typename TCondition> bool framesUntil(TCondition condition)
    {
        // 300 rounds with a sleep of 10 ms each give a reply at least three seconds of real time
        // to arrive. The bound turns a missing reply into a failed test instead of a hang.
        for (int i = 0; i < 300 && !condition(); ++i)
        {
            frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Asked once more after the loop, so that a condition met by the very last frame still
        // counts.
        return condition();
    }
};

// A file that cannot be opened gives an empty string, which is how the delete test sees that a
// saved game is gone.
std::string fileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(FrontEndTest, TheTitleGivesWayToOneButtonAGameOnce)
{
    makeWorld();
    EXPECT_EQ(CStandaloneGameMenu::eStateTitle, menu()->getState());
    frame();
    ASSERT_EQ(CStandaloneGameMenu::eStateSelectLogic, menu()->getState());
    const std::vector<tavWidget*>& buttons = menu()->getFactoryButtons();
    ASSERT_EQ(4u, buttons.size());
    const char* titles[] = {"Chess", "Tracer", "Othello", "The Fox and the Geese"};
    // The ids are not in screen order. They also begin the names of the saved files, as in 3_2.gam
    // for chess.
    const tINT32 ids[] = {3, 100, 4, 10};
    for (size_t i = 0; i < buttons.size(); ++i)
    {
        EXPECT_EQ(titles[i], static_cast<tavGUIButton*>(buttons[i])->getShownText());
        EXPECT_EQ(ids[i], menu()->getFactories()[i]->getGameId());
        if (i > 0)
        {
            EXPECT_GT(buttons[i]->getY(), buttons[i - 1]->getY());
        }
        tavRect rect;
        buttons[i]->getRect(rect);
        // The buttons run down the screen, each lower than the one before, and the last must still
        // end within 320.
        EXPECT_LE(rect.bottom, 320);
    }
    // Back from the mode screen: the game screen is not stacked twice.
    buttons[0]->getCallbackHandler()->onActivated(buttons[0]);
    EXPECT_EQ(CStandaloneGameMenu::eStateSelectMode, menu()->getState());
    activate(CStandaloneGameMenu::eBack);
    EXPECT_EQ(CStandaloneGameMenu::eStateSelectLogic, menu()->getState());
    EXPECT_EQ(4u, menu()->getFactoryButtons().size());
    // The root must be back at eight children, four of them the game buttons. A second set left on
    // it would raise the count.
    EXPECT_EQ(4, CTAVGUI::get()->getRoot()->getChildCount() - 4);
}

TEST_F(FrontEndTest, ALocalChessGameIsSavedListedAndDeleted)
{
    startAt(0, CStandaloneGameMenu::eModeSideBySide);
    ASSERT_EQ(CStandaloneGameMenu::eStateSelectGame, menu()->getState());
    EXPECT_EQ((std::vector<std::string>{"New Game", "New Game", "New Game", "New Game"}), listLabels());
    // Id 12 is the third row, slot 2, so the game is saved as 3_2.gam: the game id, then the slot.
    activate(12);
    EXPECT_EQ(CStandaloneGameMenu::eStatePlaying, menu()->getState());
    EXPECT_EQ(eScreenMenu, logic()->getScreen());
    ASSERT_EQ(2u, logic()->getPlayerCount());
    EXPECT_EQ("Human #1", logic()->getPlayer(0)->name);

    // The options and own word, the two players and the board string, then
    // the card's zeros up to 4096 bytes.
    const std::string saved = fileBytes(workingFolder() + "/card/3_2.gam");
    ASSERT_EQ(4096u, saved.size());
    // The board string takes the last 80 bytes of the record: 9 of header, 64 cells, 6 dashes and
    // a closing zero. It therefore starts at 172 - 80 = 92, and its dashes at 172 - 7 = 165.
    EXPECT_EQ(std::string("xy2000808"), saved.substr(172 - 80, 9));
    EXPECT_EQ(std::string("------") + '\0', saved.substr(172 - 7, 7));
    EXPECT_EQ(std::string(4096 - 172, '\0'), saved.substr(172));
    // 42 bytes of options, 4 for the own word and 21 for the first player lead to the second
    // player, whose name lies 8 bytes further in, at offset 75.
    EXPECT_EQ(std::string("Human #2"), saved.substr(42 + 4 + 21 + 8, 8));

    // The game's own menu goes back to the list, which shows the game.
    activate(6);
    ASSERT_EQ(CStandaloneGameMenu::eStateSelectGame, menu()->getState());
    EXPECT_EQ((std::vector<std::string>{"New Game", "New Game", "Game 2", "New Game"}), listLabels());
    // 30 plus row 2 deletes the game just saved, and the row reads New Game again at once, with no
    // frame run between.
    activate(32);
    EXPECT_EQ((std::vector<std::string>{"New Game", "New Game", "New Game", "New Game"}), listLabels());
    EXPECT_TRUE(fileBytes(workingFolder() + "/card/3_2.gam").empty());
}

TEST_F(FrontEndTest, ADragMovesAPawnAndTheMoveIsSaved)
{
    startAt(0, CStandaloneGameMenu::eModeSideBySide);
    activate(10);
    activate(7);
    ASSERT_EQ(eScreenGame, logic()->getScreen());
    // Cells count from 0 at the top left, eight to a row. 52 is row 6, column 4, which is E2; 36
    // is row 4, column 4, which is E4.
    const bgArea* from = logic()->findAreaOfCell(52);
    const bgArea* to = logic()->findAreaOfCell(36);
    ASSERT_NE(nullptr, from);
    drag(from->rect.left + 10, from->rect.top + 10, to->rect.left + 10, to->rect.top + 10);
    frame();
    ASSERT_NE(nullptr, logic()->findPieceOnCell(36));
    // A chess type is twice the kind plus the owner, so 10 is the pawn of owner 0 and 11 that of
    // owner 1.
    EXPECT_EQ(10u, logic()->findPieceOnCell(36)->type);
    EXPECT_EQ(nullptr, logic()->findPieceOnCell(52));
    EXPECT_EQ(1u, logic()->getCurrentPlayer());
    EXPECT_EQ("E2-E4", static_cast<tavGUIStaticText*>(widget(tavCRC32("status")))->getText());

    // A press on a cell that is no move's source does nothing; releasing a
    // piece on its own cell selects it, and a press on a target moves it.
    click(logic()->findAreaOfCell(40)->rect.left + 5, logic()->findAreaOfCell(40)->rect.top + 5);
    EXPECT_EQ(eDragIdle, logic()->getInteraction().dragState);
    // Cell 1 is B8 and 18 is C6, a knight's move for owner 1, whose turn it is after E2-E4.
    const bgArea* knight = logic()->findAreaOfCell(1);
    click(knight->rect.left + 5, knight->rect.top + 5);
    EXPECT_EQ(eDragSelected, logic()->getInteraction().dragState);
    const bgArea* target = logic()->findAreaOfCell(18);
    click(target->rect.left + 5, target->rect.top + 5);
    EXPECT_EQ(eDragIdle, logic()->getInteraction().dragState);
    // 6 is the knight of owner 0, and one more makes it owner 1's.
    EXPECT_EQ(6u + 1u, logic()->findPieceOnCell(18)->type);

    // The reopened game has both moves.
    activate(6);
    // The first 6 left the board for the game's menu; this one leaves the menu for the list.
    activate(6);
    ASSERT_EQ(CStandaloneGameMenu::eStateSelectGame, menu()->getState());
    activate(10);
    EXPECT_EQ(nullptr, logic()->findPieceOnCell(52));
    EXPECT_NE(nullptr, logic()->findPieceOnCell(18));
    // Two moves bring the turn back to player 0. The player count shows that loading does not add
    // a second pair.
    EXPECT_EQ(0u, logic()->getCurrentPlayer());
    EXPECT_EQ(2u, logic()->getPlayerCount());
}

// The tracer's record after the options' 42 bytes: a zero byte, score, lives,
// level, phase and the phase's elapsed, progress and duration.
std::string tracerRecord(tINT32 score, tINT32 lives, tINT32 level)
{
    // The record is 1 + 4 * 4 + 12 = 29 bytes long, so it ends at 42 + 29 = 71 in the file.
    std::string bytes(1, '\0');
    // Each value is written low byte first: a score of 70 becomes the byte 70 and three zeros. The
    // phase is fixed at 1, which both records compared below hold.
    for (tINT32 value : {score, lives, level, 1})
    {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((static_cast<tUINT32>(value) >> (8 * i)) & 0xFF);
    }
    return bytes + std::string(12, '\0');
}

TEST_F(FrontEndTest, ATracedLevelIsSavedAndTheGameResumesAtTheNextLevel)
{
    startAt(1, CStandaloneGameMenu::eModeSideBySide);
    activate(12);
    const std::string path = workingFolder() + "/card/100_2.gam";
    std::string saved = fileBytes(path);
    ASSERT_EQ(4096u, saved.size());
    EXPECT_EQ(tracerRecord(0, 2, 0), saved.substr(42, 29));
    EXPECT_EQ(std::string(4096 - 71, '\0'), saved.substr(71));
    bgLogicTracer* tracer = dynamic_cast<bgLogicTracer*>(logic());
    ASSERT_NE(nullptr, tracer);
    // The tracer has one player even in the side by side mode, unlike the chess game above.
    ASSERT_EQ(1u, tracer->getPlayerCount());

    activate(7);
    frame();
    // Frames of four seconds carry the game through its timed opening phases. The bound of eight
    // keeps a phase that does not end from hanging the test.
    for (int i = 0; i < 8 && tracer->getPhase() != bgLogicTracer::ePhaseWaitForPress; ++i)
        frame(4.0f);
    ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseWaitForPress), tracer->getPhase());
    for (tUINT8 number = 1; number <= 4; ++number)
    {
        tUINT32 cell = 0;
        // The scan has no end of its own, so each number from 1 to 4 must be on the board of level
        // 0.
        while (tracer->getNumber(cell) != number)
            ++cell;
        const tavRect& rect = tracer->findAreaOfCell(cell)->rect;
        pointerAt((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        // The button goes down on the first number and stays down while the pointer visits the
        // others, which makes one continuous trace.
        if (number == 1)
        {
            pressLeft();
            frame();
        }
        frame();
    }
    ASSERT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseLevelDone), tracer->getPhase());
    releaseLeft();
    // The finished level gives way to the next after a time, and one long frame covers it. The
    // file is read after this, since it must already hold level 1.
    frame(4.0f);
    ASSERT_EQ(1u, tracer->getLevel());
    saved = fileBytes(path);
    EXPECT_EQ(tracerRecord(70, 2, 1), saved.substr(42, 29));

    // Started again, the stored game opens at the set-up of level 1.
    deleteWorld();
    startAt(1, CStandaloneGameMenu::eModeSideBySide);
    EXPECT_EQ("Game 2", text(12));
    activate(12);
    tracer = dynamic_cast<bgLogicTracer*>(logic());
    ASSERT_NE(nullptr, tracer);
    EXPECT_EQ(1u, tracer->getLevel());
    EXPECT_EQ(70u, tracer->getScore());
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseSetUp), tracer->getPhase());
    activate(7);
    frame();
    EXPECT_EQ(1u, tracer->getLevel());
    EXPECT_EQ(2u, tracer->getLives());
    EXPECT_EQ(static_cast<tUINT32>(bgLogicTracer::ePhaseUnfoldDiscs), tracer->getPhase());
}

TEST_F(FrontEndTest, AnOthelloDropIsMadeInTheFrameAfterThePress)
{
    startAt(2, CStandaloneGameMenu::eModeFaceToFace);
    activate(11);
    activate(7);
    const bgArea* cell = logic()->findAreaOfCell(29);
    pointerAt(cell->rect.left + 5, cell->rect.top + 5);
    // The pointer rests on the cell for a frame before the press, so the cell is already under it
    // when the button goes down.
    frame();
    pressLeft();
    // Pressed and released before the next frame: the drop must still come.
    releaseLeft();
    frame();
    // Still empty after the first frame: the press is taken in one frame and the disc placed in
    // the next. Cell 28, next to it, is then turned to owner 0.
    EXPECT_EQ(nullptr, logic()->findPieceOnCell(29));
    frame();
    ASSERT_NE(nullptr, logic()->findPieceOnCell(29));
    EXPECT_EQ(0u, logic()->findPieceOnCell(28)->owner);
}

TEST_F(FrontEndTest, SettingsAndRulesPagesRunFromTheGamesMenu)
{
    startAt(3, CStandaloneGameMenu::eModeSideBySide);
    activate(10);
    activate(5);
    ASSERT_EQ(eScreenSettings, logic()->getScreen());
    tavGUISliderBar* effects = dynamic_cast<tavGUISliderBar*>(widget(tavCRC32("sfx")));
    ASSERT_NE(nullptr, effects);
    // The slider counts in hundredths, so 40 gives a volume of 0.4.
    effects->setValueX(40.0f);
    activate(1);
    EXPECT_NEAR(0.4f, getEffectsVolume(), 0.01f);
    EXPECT_EQ(eScreenMenu, logic()->getScreen());
    activate(4);
    EXPECT_EQ(eScreenRules, logic()->getScreen());
    activate(1);
    EXPECT_EQ(eScreenMenu, logic()->getScreen());
    EXPECT_TRUE(audio()->played("click"));
}

TEST_F(FrontEndTest, ANetworkGameTalksToTheServiceInTurn)
{
    std::vector<std::string> commands;
    std::mutex lock;
    // commands and lock are declared before the server, so they outlive it and the handler can use
    // them until it is gone. The handler notes a command before its reply goes out, so a noted
    // command does not mean that the game has seen the answer.
    LoopbackHttpServer server([&](const std::string& target) {
        std::map<std::string, std::string> arguments;
        const std::string command = LoopbackHttpServer::command(target, arguments);
        {
            std::lock_guard<std::mutex> guard(lock);
            commands.push_back(command);
        }
        LoopbackHttpServer::Reply reply;
        // The answers are fixed: the list names g7 and g8 whatever was created or deleted, so the
        // tests judge the game by what it asks.
        if (command == "getGameList")
            reply.body = "<nemResult success=\"true\"><game id=\"g7\"/><game id=\"g8\"/></nemResult>";
        else if (command == "createGameState")
            reply.body = "<nemResult success=\"true\"><game gid=\"g9\"/></nemResult>";
        else if (command == "getGamePlayers")
            reply.body = "<nemResult success=\"true\"><player id=\"a\" index=\"0\"><name>Ann</name></player>"
                         "<player id=\"b\" index=\"1\"><name>Bob</name></player></nemResult>";
        else if (command == "getGameState")
            reply.body = "<nemResult success=\"true\"><state></state></nemResult>";
        else
            reply.body = "<nemResult success=\"true\"/>";
        return reply;
    });
    ASSERT_NE(0, server.port());
    // Must be set before startAt chooses the network mode, which asks for the list.
    CConfiguration::get()->setString(NEM_BASE_ADDRESS_OPTION, server.baseAddress());
    // Returns a copy taken under the lock, so a comparison works on a list that the handler cannot
    // change meanwhile.
    auto sent = [&]() {
        std::lock_guard<std::mutex> guard(lock);
        return commands;
    };

    startAt(0, CStandaloneGameMenu::eModeNetwork);
    ASSERT_TRUE(framesUntil([&] { return text(10) == "Game 0"; }));
    EXPECT_EQ((std::vector<std::string>{"Game 0", "Game 1", "New Game", "New Game"}), listLabels());
    // The two games listed fill rows 0 and 1, so row 2 is the first that creates one.
    activate(12);
    ASSERT_TRUE(framesUntil([&] { return sent().size() >= 4; }));
    EXPECT_EQ((std::vector<std::string>{"getGameList", "createGameState", "addGamePlayer", "makeGameMove"}), sent());
    // g9 comes from the reply to createGameState, which shows that the entry takes the service's
    // id.
    EXPECT_EQ("g9", menu()->getSession().getCurrentEntry()->gameId);

    // Reopening a game twice keeps its two players; the empty state leaves
    // the board as it was.
    for (int open = 0; open < 2; ++open)
    {
        activate(6);
        ASSERT_TRUE(framesUntil([&] { return text(10) == "Game 0"; }));
        // Counted once the list is shown, so its own request is not taken for one of the two that
        // opening a game sends.
        const size_t before = sent().size();
        activate(10);
        ASSERT_TRUE(framesUntil([&] { return sent().size() >= before + 2; })) << testing::PrintToString(sent());
        // The requests are noted before they are answered; these frames let the game take in the
        // replies.
        frames(5);
    }
    EXPECT_EQ(2u, logic()->getPlayerCount());
    EXPECT_EQ("Bob", logic()->getPlayer(1)->name);
    EXPECT_EQ(32u, logic()->getPieceCount());

    // A deleted game is gone before the list is asked for again.
    activate(6);
    ASSERT_TRUE(framesUntil([&] { return text(10) == "Game 0"; }));
    const size_t before = sent().size();
    activate(30);
    // The fixed list still has g7, so "Game 0" comes back even after the delete. The count of
    // requests is needed too, or the old row could end the wait at once.
    ASSERT_TRUE(framesUntil([&] { return sent().size() >= before + 2 && text(10) == "Game 0"; }));
    EXPECT_EQ("deleteGameState", sent()[before]);
    EXPECT_EQ("getGameList", sent()[before + 1]);
}
