// The musical memory game on its generated game page: the tune's timeline,
// the player's answers (held, slid, wrong), the three levels and free play,
// the staff's note heads, and a "notes" picture of a single region.
#include "bookpage_support.h"

#include "core/crc/crc32.h"
#include "utils/guidesign/guidesignformat.h"
#include "utils/guidesign/guidesignwriter.h"
#include "worlds/book/simongame.h"

#include <algorithm>

namespace
{
const tINT32 kMemoryPage = 11;
// Ten milliseconds a frame. The timing tolerance of 0.015 s used below is one and a half of these
// frames, so a longer step would break those checks.
const tFLOAT32 kDt = 0.01f;

// The centre of note n's key on the page's row of keys.
tINT32 keyX(tINT32 note)
{
    // The keys are 100 pixels wide and the row starts at 112, so the first centre is 112 + 50 =
    // 162 and note 5 lies at 662.
    return 162 + 100 * note;
}
// Halfway down a row that starts at y 400 and is 230 high: 400 + 115.
const tINT32 kKeyY = 515;

// Drives the game as a player would, with pointer moves, presses and single frames, and judges it
// by its getters and by the log of sounds played. A test calls startGame() or starts its own game
// before it uses the helpers, because they work on m_pGame.
class SimonGameTest : public BookPageTest
{
protected:
    void SetUp() override
    {
        BookPageTest::SetUp();
        mountPage(kMemoryPage);
    }

    // The game past its help screen, in play.
    void startGame()
    {
        m_pGame = new SimonGame;
        start(m_pGame);
        ASSERT_EQ(MicroGameBase::eStateHelp, m_pGame->getState());
        leaveHelp();
        ASSERT_EQ(MicroGameBase::eStatePlaying, m_pGame->getState());
    }

    // Runs frames until the state is reached and returns false when the time is up. Eight seconds
    // are ample for the first tune, whose fourth note starts about 4.2 s into play (1.8 + 3 *
    // 0.8).
    bool waitForPlayState(tINT32 state, tFLOAT32 seconds = 8.0f)
    {
        return runUntil([&] { return m_pGame->getPlayState() == state; }, seconds, kDt);
    }

    // Counts over the whole log, which also holds the notes the game played itself. To count only
    // the player's notes, compare with an earlier count or clear the log first.
    tINT32 timesPlayed(const std::string& name) const
    {
        return static_cast<tINT32>(std::count(audio()->m_Played.begin(), audio()->m_Played.end(), name));
    }

    // The pointer moves before the button goes down, so the press lands on the wanted key, and the
    // frame lets the game see it. The button stays down on return.
    void holdOn(tINT32 note)
    {
        pointerAt(keyX(note), kKeyY);
        pressLeft();
        frame(kDt);
    }

    // The second frame lets the game see the release, so the next tap counts as a new press.
    void tapNote(tINT32 note)
    {
        holdOn(note);
        releaseLeft();
        frame(kDt);
    }

    SimonGame* m_pGame = nullptr;
};

TEST_F(SimonGameTest, KeysSplitTheRowIntoEightWithTheirBells)
{
    startGame();
    const std::vector<SimonNoteTrigger>& keys = m_pGame->getKeys();
    ASSERT_EQ(8u, keys.size());
    for (tINT32 n = 0; n < 8; ++n)
    {
        EXPECT_EQ(n, keys[n].getNote());
        // Neighbours share an edge value: key 0 ends at 212, where key 1 begins.
        EXPECT_EQ(112 + 100 * n, keys[n].getKeyRect().left);
        EXPECT_EQ(212 + 100 * n, keys[n].getKeyRect().right);
        // Label regions go up in twos, so key 3 shows region 6 here.
        EXPECT_EQ(2 * n, keys[n].getLabelRegion());
    }
    EXPECT_EQ(SimonGame::ePlayReady, m_pGame->getPlayState());
    EXPECT_EQ(SimonGame::ePromptNone, m_pGame->getPrompt());
    EXPECT_FALSE(m_pGame->showsStaff());
}

// Steps the game frame by frame and notes when each sound starts and when its key goes dark, then
// checks the gaps between those times.
TEST_F(SimonGameTest, FirstTunePlaysItsNotesEveryIntervalAndEachKeyGoesDarkAfterSeventyPercent)
{
    startGame();
    struct Event
    {
        tINT32 note;
        tFLOAT32 lit;
        tFLOAT32 dark;
    };
    std::vector<Event> events;
    tINT32 litNote = -1;
    tFLOAT32 t = 0.0f;
    // The time limit ends the loop if the game never asks for an answer; the count of events then
    // shows what was heard.
    while (m_pGame->getPlayState() != SimonGame::ePlayAnswer && t < 8.0f)
    {
        // The length of the log before the frame marks where this frame's new sounds begin.
        const size_t heard = audio()->m_Played.size();
        frame(kDt);
        t += kDt;
        for (size_t i = heard; i < audio()->m_Played.size(); ++i)
        {
            const std::string& name = audio()->m_Played[i];
            // The name must start with "note" before its fifth character is read as the digit:
            // "note5" gives 5.
            ASSERT_EQ(0u, name.find("note")) << name;
            events.push_back({name[4] - '0', t, 0.0f});
            litNote = events.back().note;
            EXPECT_TRUE(m_pGame->getKeys()[litNote].isLit());
        }
        // Stores the time of the first dark frame only, as litNote is reset at once. The tune
        // opens with the same note twice, so a key that stayed lit between them would leave the
        // first dark time at 0 and fail the length check.
        if (litNote >= 0 && !m_pGame->getKeys()[litNote].isLit())
        {
            events.back().dark = t;
            litNote = -1;
        }
    }
    ASSERT_EQ(4u, events.size());
    const tINT32 tune[] = {0, 0, 5, 4};
    for (size_t i = 0; i < events.size(); ++i)
    {
        EXPECT_EQ(tune[i], events[i].note);
        // Seventy percent of the first level's 0.8 s interval is 0.56 s.
        EXPECT_NEAR(0.56f, events[i].dark - events[i].lit, 0.015f) << "note " << i;
        if (i > 0)
        {
            EXPECT_NEAR(0.8f, events[i].lit - events[i - 1].lit, 0.015f) << "note " << i;
        }
    }
    // The ready second, then one interval before the first note.
    EXPECT_NEAR(1.8f, events[0].lit, 0.03f);
    EXPECT_EQ(SimonGame::ePromptYourTurn, m_pGame->getPrompt());
    EXPECT_EQ(0, m_pGame->getAnswerPosition());
    EXPECT_TRUE(m_pGame->showsStaff());
}

TEST_F(SimonGameTest, HeldKeyAnswersOnceAndSlidingAnswersTheNextKey)
{
    startGame();
    ASSERT_TRUE(waitForPlayState(SimonGame::ePlayAnswer));
    // The tune has already sounded these notes itself, so the answers are counted from here.
    const tINT32 before = timesPlayed("note0");
    const tINT32 fives = timesPlayed("note5");

    holdOn(0);
    // Five more frames with the button down must not count as further answers, although the tune's
    // second note is 0 as well.
    frames(5, kDt);
    EXPECT_EQ(1, m_pGame->getAnswerPosition());
    EXPECT_EQ(before + 1, timesPlayed("note0"));
    EXPECT_TRUE(m_pGame->getKeys()[0].isLit());

    // The same note again needs a new press.
    releaseLeft();
    frame(kDt);
    EXPECT_EQ(-1, m_pGame->getHeldNote());
    holdOn(0);
    EXPECT_EQ(2, m_pGame->getAnswerPosition());

    // The button is still down from the second press, so moving onto another key answers with that
    // key. The two slides supply 5 and 4, the end of the tune 0, 0, 5, 4.
    pointerAt(keyX(5), kKeyY);
    frame(kDt);
    EXPECT_EQ(3, m_pGame->getAnswerPosition());
    EXPECT_EQ(fives + 1, timesPlayed("note5"));
    // Three of the four notes are right at this point, and the win sound has to wait for the last.
    EXPECT_FALSE(audio()->played("win"));
    pointerAt(keyX(4), kKeyY);
    frame(kDt);
    EXPECT_EQ(SimonGame::ePlayRight, m_pGame->getPlayState());
    EXPECT_TRUE(audio()->played("win"));
    releaseLeft();
    frame(kDt);
    EXPECT_EQ(SimonGame::ePromptRight, m_pGame->getPrompt());

    // The pause after an answer lasts 1.5 s, so 1.6 s is enough to reach the next tune but would
    // not hide a much longer wait.
    ASSERT_TRUE(waitForPlayState(SimonGame::ePlayTune, 1.6f));
    EXPECT_EQ(1, m_pGame->getLevel());
    EXPECT_FLOAT_EQ(0.7f, m_pGame->getNoteInterval());
    EXPECT_EQ((std::vector<tINT32>{0, 1, 5, 4, 3, 7}), m_pGame->getTune());
}

TEST_F(SimonGameTest, WrongKeyBumsShowsOopsAndTheNextTuneStartsAfterwards)
{
    startGame();
    ASSERT_TRUE(waitForPlayState(SimonGame::ePlayAnswer));
    tapNote(3);
    EXPECT_EQ(SimonGame::ePlayWrong, m_pGame->getPlayState());
    EXPECT_TRUE(audio()->played("bumnote"));
    // A wrong key gives the bum note in place of its own bell.
    EXPECT_FALSE(audio()->played("note3"));
    EXPECT_EQ(SimonGame::ePromptWrong, m_pGame->getPrompt());
    // The level stays as it was during the pause and goes up when the next tune starts.
    EXPECT_EQ(0, m_pGame->getLevel());

    // These 1.4 s and the 0.2 s allowed below enclose the 1.5 s pause from both sides.
    frames(140, kDt);
    EXPECT_EQ(SimonGame::ePlayWrong, m_pGame->getPlayState()) << "moved on before 1.5 s";
    ASSERT_TRUE(waitForPlayState(SimonGame::ePlayTune, 0.2f));
    // A wrong answer moves on to the next level just as a right one does.
    EXPECT_EQ(1, m_pGame->getLevel());
    EXPECT_EQ(SimonGame::ePromptListen, m_pGame->getPrompt());
}

TEST_F(SimonGameTest, AfterTheThirdTuneEveryKeySoundsAndNoStaffIsShown)
{
    startGame();
    const tFLOAT32 intervals[] = {0.8f, 0.7f, 0.6f};
    for (tINT32 level = 0; level < SimonGame::kLevels; ++level)
    {
        ASSERT_TRUE(waitForPlayState(SimonGame::ePlayAnswer));
        EXPECT_FLOAT_EQ(intervals[level], m_pGame->getNoteInterval());
        // Note 2 is not the first note of any of the three tunes, so a single tap ends each level.
        // The assertion below guards this if a tune is changed.
        tapNote(2);
        ASSERT_EQ(SimonGame::ePlayWrong, m_pGame->getPlayState());
    }
    ASSERT_TRUE(waitForPlayState(SimonGame::ePlayFree, 1.6f));
    frame(kDt);
    EXPECT_EQ(SimonGame::ePromptFreePlay, m_pGame->getPrompt());
    EXPECT_FALSE(m_pGame->showsStaff());

    // Empties the log so that the exact list below holds only what the player's keys sound.
    audio()->m_Played.clear();
    holdOn(2);
    // Sliding works in free play too: one press sounds note 2 and then note 6.
    pointerAt(keyX(6), kKeyY);
    frame(kDt);
    releaseLeft();
    frame(kDt);
    tapNote(7);
    EXPECT_EQ((std::vector<std::string>{"note2", "note6", "note7"}), audio()->m_Played);
    // Three seconds is twice the pause between tunes, which shows that free play does not move on
    // by itself.
    frames(300, kDt);
    EXPECT_EQ(SimonGame::ePlayFree, m_pGame->getPlayState());
}

TEST_F(SimonGameTest, StaffColoursThePlayedNoteAndTheAnsweredOnes)
{
    startGame();
    // The play position counts the notes already sounded, so at 2 the note with index 1 is the
    // current one.
    ASSERT_TRUE(runUntil([&] { return m_pGame->getPlayPosition() == 2; }, 4.0f, kDt));
    // Note 1 is sounding: it alone takes a coloured head.
    EXPECT_EQ(0, m_pGame->staffRegion(0));
    // Notes 0 and 1 of this tune have the same pitch, yet they take heads 2 here and 1 further
    // down, so the head follows the place in the tune and not the pitch.
    EXPECT_EQ(2, m_pGame->staffRegion(1));
    EXPECT_EQ(0, m_pGame->staffRegion(2));
    ASSERT_TRUE(waitForPlayState(SimonGame::ePlayAnswer));
    tapNote(0);
    EXPECT_EQ(1, m_pGame->staffRegion(0));
    // With one answer given, the answered note and the one due next are both coloured, while the
    // note after them stays blank.
    EXPECT_EQ(2, m_pGame->staffRegion(1));
    EXPECT_EQ(0, m_pGame->staffRegion(2));
}

TEST_F(SimonGameTest, ExitButtonEndsTheGame)
{
    startGame();
    // x 100 lies left of the first key, which starts at 112, so the click cannot count as an
    // answer.
    click(100, 720);
    frames(3);
    EXPECT_TRUE(gameEnded());
}

// A design whose "notes" picture has one region only: the heads stay blank.
TEST_F(SimonGameTest, NotesOfOneRegionDrawOnlyBlankHeads)
{
    mountOwnPage(kMemoryPage);
    tavGUIDesignData design;
    // The ids are CRC-32 values of the names. "notes" is pointed at the help panel picture on
    // purpose, because that picture has a single region.
    design.assets = {{tavCRC32("trigger"), eGUIDesignAssetTexture, "page/trigger"},
                     {tavCRC32("labels"), eGUIDesignAssetTexture, "page/labels"},
                     {tavCRC32("notes"), eGUIDesignAssetTexture, "page/helppanel"},
                     {tavCRC32("prompt"), eGUIDesignAssetTexture, "page/prompt"}};
    // The design gets a "game" screen and no help screen, which is why the game is expected to be
    // in play straight after start(), with no call to leaveHelp().
    tavGUIDesignScreenRecord game;
    game.id = tavCRC32("game");
    const struct
    {
        const char* name;
        tINT32 x, y;
        tUINT32 w, h;
    } kAreas[] = {{"score_area", 150, 150, 1, 1},
                  {"prompt_area", 540, 84, 440, 276},
                  {"trigger_area", 112, 400, 800, 230},
                  {"label_area", 112, 400, 800, 230}};
    // Turns each area into a hot spot identified by the hash of its name. The trigger area is 800
    // wide, so its eight keys match keyX().
    for (const auto& area : kAreas)
    {
        tavGUIDesignWidgetRecord w;
        w.type = eGUIDesignHotSpot;
        w.id = tavCRC32(area.name);
        w.x = area.x;
        w.y = area.y;
        w.width = area.w;
        w.height = area.h;
        game.widgets.push_back(w);
    }
    design.screens.push_back(game);
    // The design has to be on the mounted page before the game starts, since the game reads it
    // from there.
    ASSERT_TRUE(tavSaveGUIDesign("game/design", design));

    m_pGame = new SimonGame;
    start(m_pGame);
    ASSERT_EQ(MicroGameBase::eStatePlaying, m_pGame->getState());
    // At position 1 the first note is sounding, the moment at which a full "notes" picture would
    // give it a coloured head.
    ASSERT_TRUE(runUntil([&] { return m_pGame->getPlayPosition() == 1; }, 4.0f, kDt));
    EXPECT_TRUE(m_pGame->showsStaff());
    EXPECT_EQ(0, m_pGame->staffRegion(0));
    frames(3, kDt);
    ASSERT_TRUE(waitForPlayState(SimonGame::ePlayAnswer));
    // Answering a note is the other way to colour a head, and that must stay blank as well.
    tapNote(0);
    EXPECT_EQ(0, m_pGame->staffRegion(0));
}
} // namespace
