// The picture book's rules, on the world fixture with the generated pages:
// the folders found, the chapter menu, reading, turning, the game pages, the
// progress in save slot 0 and what a damaged book does.
#include "app/savegame.h"
#include "core/crc/crc32.h"
#include "filesystem/filesys.h"
#include "game/scenario.h"
#include "gui/widgets.h"
#include "tests/support/worldfixture.h"
#include "worlds/book/animalsorting.h"
#include "worlds/book/bookpage.h"
#include "worlds/book/bookscenarios.h"
#include "worlds/book/booksystem.h"
#include "worlds/book/bookworld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The generated book's layout.
const tINT32 kNextX = 932, kNextY = 260, kPreviousX = 92, kMenuX = 80, kMenuY = 40;
const tINT32 kChapterY = 280;

class PictureBookTest : public WorldTest
{
protected:
    PictureBookTest() : WorldTest(14) {}

    // The book is stopped first, while the fixture it runs on still stands.
    void TearDown() override
    {
        stopBook();
        WorldTest::TearDown();
    }

    // A book of its own in place of the generated one: copies of the
    // generated design and pictures, and a folder for each letter: 'p' a
    // page, 'g' the animal sorting game page, 'e' an empty game page, 'b' a
    // page whose picture is missing.
    void makeBook(const std::string& folders)
    {
        const fs::path book = fs::path(workingFolder()) / "book";
        const fs::path generated = fs::path(assetFolder()) / "book";
        // std::filesystem::remove takes a file, a link or an empty directory and throws on a
        // filled one, so a second makeBook in the same test would fail here. Removing a link
        // leaves its target alone.
        fs::remove(book);
        fs::create_directory(book);
        // Only the files lying directly in the generated book are shared by all pages. Its
        // numbered folders are left out, because the letters decide which folders exist.
        for (const fs::directory_entry& entry : fs::directory_iterator(generated))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), book / entry.path().filename());
        // The position in the string is the folder's number: "pppgpp" makes folders 0 to 5 with
        // the game page at 3. An 'e' matches no branch below, so its folder stays empty. Every 'p'
        // has the content of generated folder 0, so tests tell pages apart by number.
        for (size_t i = 0; i < folders.size(); ++i)
        {
            const fs::path folder = book / std::to_string(i);
            fs::create_directory(folder);
            if (folders[i] == 'p')
                fs::copy(generated / "0", folder);
            else if (folders[i] == 'g')
                fs::copy(generated / "3", folder);
            else if (folders[i] == 'b')
                std::ofstream(folder / "en.dat") << "A page without its picture.";
        }
    }

    // Returns with the menu on top. A test that must act between the start and the first frames
    // calls startBook itself.
    CBookSystem* start()
    {
        startBook();
        settle();
        return CBookSystem::get();
    }

    // Frames until no scenario change waits.
    void settle()
    {
        // The number of frames is fixed and the manager is not asked. Game time passes meanwhile,
        // so a test that measures a turn steps its frames itself.
        for (tINT32 i = 0; i < 8; ++i)
            frame();
    }

    static bool logged(const std::string& part)
    {
        for (const std::string& text : captured())
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }

    // Chapter buttons count up from 100 and game buttons from 200, so 101 is the second chapter.
    // An id the menu does not have gives null.
    tavWidget* menuButton(tUINTPTR id) const { return CBookSystem::get()->getMenuScreen()->findChildById(id); }

    tavWidget* bookButton(tUINTPTR id) const { return CBookSystem::get()->getBookScreen()->findChildById(id); }

    // Null when the book scenario owns no book world. Code that runs frames across a change of
    // scenario has to ask again instead of keeping the pointer.
    CBookWorld* bookWorld() const
    {
        return dynamic_cast<CBookWorld*>(CBookSystem::get()->getBookScenario()->getOwnedObject());
    }

    CTAVGameScenario* top() const { return CTAVScenarioManager::get()->getTopScenario(); }

    // Clicks the middle of the button through the input, as a reader would, so it works only for a
    // chapter that is open. The chapter counts from 0, must have a button, and the menu must be on
    // top.
    void openChapter(tUINT32 chapter)
    {
        tavRect rect;
        menuButton(CBookSystem::kFirstChapterId + chapter)->getRect(rect);
        click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        settle();
    }

    // A click on the next-page button and the whole turn.
    void turnForward()
    {
        click(kNextX, kNextY);
        // The wait ends when the book is reading again. A turn into a game page or past the last
        // page can leave no book world, hence the null test in each round. The limit of 90 frames
        // keeps a stuck turn from hanging the test, so callers check the page they reached.
        for (tINT32 i = 0; i < 90 && bookWorld() && bookWorld()->getPlayState() != CBookWorld::eBookReading; ++i)
            frame();
        settle();
    }

    // A missing file gives an empty vector, because a stream that did not open is at its end at
    // once. Callers therefore check the size before they look at bytes.
    std::vector<tUINT8> savedBytes() const
    {
        std::string name;
        makeSaveFileName(name, 0);
        std::ifstream file(fs::path(workingFolder()) / name, std::ios::binary);
        return std::vector<tUINT8>(std::istreambuf_iterator<char>(file), {});
    }
};

// No id links a label to its button, so it is found by position: a text item whose x is the middle
// of the button and whose y is below the button's top. For a button from 100 to 200 that x is 150.
// The first match in child order wins, and without one the result is empty.
std::string labelUnder(tavWidget* menu, tavWidget* button)
{
    tavRect rect;
    button->getRect(rect);
    for (tINT32 i = 0; i < menu->getChildCount(); ++i)
    {
        tavGUIStaticText* text = dynamic_cast<tavGUIStaticText*>(menu->getChild(i));
        if (text && text->getX() == (rect.left + rect.right) / 2 && text->getY() > rect.top)
            return text->getText();
    }
    return "";
}
} // namespace

TEST_F(PictureBookTest, TheFoldersMakeChaptersEndedByGamePagesAndTheMenuLabelsThem)
{
    // Folders 0 to 2 are pages and 3 is a game page, which closes the first chapter; the second
    // starts behind it at 4.
    makeBook("pppgpp");
    CBookSystem* book = start();
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->getFolderCount(), 6u);
    EXPECT_EQ(book->getGamePageCount(), 1u);
    ASSERT_EQ(book->getChapterCount(), 2u);
    EXPECT_EQ(book->getChapterStart(0), 0u);
    EXPECT_EQ(book->getChapterStart(1), 4u);
    EXPECT_EQ(book->getGameFolder(0), 3u);
    // The same scenario is reached by folder number 3 and by game index 0. Folder 2 is an ordinary
    // page and has none.
    EXPECT_EQ(book->getGameScenario(3), book->getGameScenarioByIndex(0));
    EXPECT_EQ(book->getGameScenario(2), nullptr);
    tavWidget* menu = book->getMenuScreen();
    EXPECT_EQ(labelUnder(menu, menuButton(100)), "Chapter 1");
    EXPECT_EQ(labelUnder(menu, menuButton(101)), "Chapter 2");
    EXPECT_EQ(labelUnder(menu, menuButton(200)), "Bubble Pop");
    // The ids just past the last chapter and the last game have no button.
    EXPECT_EQ(menuButton(102), nullptr);
    EXPECT_EQ(menuButton(201), nullptr);
    EXPECT_EQ(top(), book->getMenuScenario());
}

TEST_F(PictureBookTest, TheGeneratedBookHasAChapterForEachGameAndOneAfter)
{
    CBookSystem* book = start();
    ASSERT_EQ(book->getChapterCount(), book->getGamePageCount() + 1);
    ASSERT_EQ(book->getGamePageCount(), 4u);
    // Three pages come before each game page, so the games lie in folders 3, 7, 11 and 15.
    for (tUINT32 game = 0; game < 4; ++game)
        EXPECT_EQ(book->getGameFolder(game), 3 + 4 * game);
    for (tUINT32 chapter = 0; chapter < book->getChapterCount(); ++chapter)
    {
        const tUINT32 first = book->getChapterStart(chapter);
        CBookPage* page = book->getPage(first);
        ASSERT_NE(page, nullptr) << "chapter " << chapter;
        EXPECT_FALSE(page->getText().empty());
        EXPECT_NE(page->getVoice(), nullptr);
        EXPECT_NE(page->getAnimation(), nullptr);
        EXPECT_GT(book->findChapterEnd(first), first);
    }
    // The end of a chapter is its game folder itself, not the last page before it.
    EXPECT_EQ(book->findChapterEnd(0), 3u);
    EXPECT_EQ(labelUnder(book->getMenuScreen(), menuButton(201)), "Jigsaw");
    EXPECT_EQ(labelUnder(book->getMenuScreen(), menuButton(202)), "Musical Frog");
    EXPECT_EQ(labelUnder(book->getMenuScreen(), menuButton(203)), "Colouring Book");
}

TEST_F(PictureBookTest, OnlyTheChaptersAndGamesReachedAreOpen)
{
    makeBook("pppgpp");
    start();
    // Progress is still 0, which opens the chapter starting at folder 0. The second chapter starts
    // at 4 and the game lies at 3, so both stay shut.
    EXPECT_TRUE(menuButton(100)->isEnabled());
    EXPECT_FALSE(menuButton(101)->isEnabled());
    EXPECT_FALSE(menuButton(200)->isEnabled());
}

TEST_F(PictureBookTest, ReadingToTheGamePageStartsItsGameSavesTheProgressAndOpensTheNextChapter)
{
    makeBook("pppgpp");
    CBookSystem* book = start();
    openChapter(0);
    ASSERT_EQ(top(), book->getBookScenario());
    EXPECT_EQ(book->getCurrentPage(), 0u);
    turnForward();
    turnForward();
    EXPECT_EQ(book->getCurrentPage(), 2u);
    // The third turn goes from page 2 to folder 3, which starts the game. The current page and the
    // progress move on to 4 at once, before the game is over.
    turnForward();
    EXPECT_EQ(top(), book->getGameScenarioByIndex(0));
    EXPECT_EQ(book->getCurrentPage(), 4u);
    EXPECT_EQ(book->getProgress(), 4u);
    EXPECT_NE(dynamic_cast<Game_World_AnimalSorting*>(book->getGameScenarioByIndex(0)->getGame()), nullptr);
    EXPECT_TRUE(CTAVFileSystem::get()->exists("/game/design.dat"));
    const std::vector<tUINT8> saved = savedBytes();
    // Keeps the range below inside the vector when the file is short or missing.
    ASSERT_GE(saved.size(), 5u);
    // The four bytes after the first hold the progress 4, lowest byte first.
    EXPECT_EQ(std::vector<tUINT8>(saved.begin(), saved.begin() + 5), (std::vector<tUINT8>{0, 4, 0, 0, 0}));

    // The game's end returns to the page after the game page.
    book->getGameScenarioByIndex(0)->getGame()->exit();
    settle();
    ASSERT_EQ(top(), book->getBookScenario());
    EXPECT_EQ(bookWorld()->getTargetPage(), 4u);
    // Page 4 opens the second chapter and has the game page behind it, so there is no page to turn
    // back to.
    EXPECT_FALSE(bookButton(CBookWorld::eButtonPrevious)->isEnabled());

    click(kMenuX, kMenuY);
    settle();
    ASSERT_EQ(top(), book->getMenuScenario());
    EXPECT_TRUE(menuButton(101)->isEnabled());
    EXPECT_TRUE(menuButton(200)->isEnabled());
}

TEST_F(PictureBookTest, AGameChosenFromTheMenuReturnsToTheMenu)
{
    makeBook("pppgpp");
    CBookSystem* book = start();
    openChapter(0);
    for (tINT32 page = 0; page < 3; ++page)
        turnForward();
    // This game was reached by reading, so its end leads to the book. The menu has to be opened
    // from there before the game can be chosen in it.
    book->getGameScenarioByIndex(0)->getGame()->exit();
    settle();
    click(kMenuX, kMenuY);
    settle();
    ASSERT_EQ(top(), book->getMenuScenario());
    tavRect rect;
    menuButton(CBookSystem::kFirstGameId)->getRect(rect);
    click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    settle();
    ASSERT_EQ(top(), book->getGameScenarioByIndex(0));
    // A game chosen in the menu lies directly on the menu's scenario, so its end uncovers the menu
    // and not the book.
    EXPECT_EQ(CTAVScenarioManager::get()->getNumScenarios(), 2u);
    book->getGameScenarioByIndex(0)->getGame()->exit();
    settle();
    EXPECT_EQ(top(), book->getMenuScenario());
    EXPECT_EQ(book->getProgress(), 4u);
}

TEST_F(PictureBookTest, TheSavedProgressIsRestoredAtTheNextStart)
{
    makeBook("pppgpp");
    CBookSystem* book = start();
    openChapter(0);
    for (tINT32 page = 0; page < 3; ++page)
        turnForward();
    ASSERT_EQ(book->getProgress(), 4u);
    // A new run: the book and the scenario stack made again.
    stopBook();
    ASSERT_EQ(CBookSystem::get(), nullptr);
    // A new manager has an empty stack, so nothing of the first run can be mistaken for the
    // restored state.
    CTAVScenarioManager::destroy();
    CTAVScenarioManager::create();

    startBook();
    // The new book starts at 0, which shows that the 4 found later can only come from the save
    // file.
    ASSERT_EQ(CBookSystem::get()->getProgress(), 0u);
    ASSERT_EQ(loadGame(0), 1);
    settle();
    EXPECT_EQ(CBookSystem::get()->getProgress(), 4u);
    EXPECT_TRUE(menuButton(101)->isEnabled());
    EXPECT_TRUE(menuButton(200)->isEnabled());
}

TEST_F(PictureBookTest, ThePreviousPageButtonIsShutOnTheFirstPageOfTheBookAndOfAChapter)
{
    makeBook("pppgpp");
    CBookSystem* book = start();
    openChapter(0);
    EXPECT_FALSE(bookButton(CBookWorld::eButtonPrevious)->isEnabled());
    turnForward();
    EXPECT_TRUE(bookButton(CBookWorld::eButtonPrevious)->isEnabled());
    click(kPreviousX, kNextY);
    // Turning back from page 1 to page 0 stays inside the chapter, so the world remains and needs
    // no null test here, unlike in turnForward.
    for (tINT32 i = 0; i < 90 && bookWorld()->getPlayState() != CBookWorld::eBookReading; ++i)
        frame();
    EXPECT_EQ(book->getCurrentPage(), 0u);
    EXPECT_FALSE(bookButton(CBookWorld::eButtonPrevious)->isEnabled());
}

TEST_F(PictureBookTest, AForwardTurnEndsAboveOneAndABackwardTurnBelowZero)
{
    makeBook("ppp");
    CBookSystem* book = start();
    openChapter(0);
    CBookWorld* world = bookWorld();
    click(kNextX, kNextY);
    // The request becomes a turn in one frame: the target page, from 0.0.
    while (world->getPlayState() == CBookWorld::eBookTurnRequested)
        frame(0.0f);
    ASSERT_EQ(world->getPlayState(), CBookWorld::eBookTurning);
    EXPECT_EQ(world->getTargetPage(), 1u);
    // Two steps of 0.5 reach 1.0, which is still part of the turn. Only the third step, going
    // above 1, ends it and changes the page.
    frames(2, 0.5f);
    EXPECT_FLOAT_EQ(world->getTurnProgress(), 1.0f);
    EXPECT_EQ(world->getPlayState(), CBookWorld::eBookTurning);
    frame(0.5f);
    EXPECT_EQ(world->getPlayState(), CBookWorld::eBookReading);
    EXPECT_EQ(book->getCurrentPage(), 1u);

    click(kPreviousX, kNextY);
    while (world->getPlayState() == CBookWorld::eBookTurnRequested)
        frame(0.0f);
    ASSERT_EQ(world->getPlayState(), CBookWorld::eBookTurning);
    EXPECT_FLOAT_EQ(world->getTurnProgress(), 1.0f);
    // The way back runs from 1.0 down to 0.0, and again the limit itself still counts as turning;
    // the step below zero ends it.
    frames(2, 0.5f);
    EXPECT_FLOAT_EQ(world->getTurnProgress(), 0.0f);
    EXPECT_EQ(world->getPlayState(), CBookWorld::eBookTurning);
    frame(0.5f);
    EXPECT_EQ(world->getPlayState(), CBookWorld::eBookReading);
    EXPECT_EQ(book->getCurrentPage(), 0u);
}

TEST_F(PictureBookTest, TurningPastTheLastFolderReturnsToTheMenu)
{
    makeBook("pp");
    CBookSystem* book = start();
    openChapter(0);
    turnForward();
    ASSERT_EQ(book->getCurrentPage(), 1u);
    // There is no folder 2, so this turn closes the book. The progress stays at 1, the last page
    // really reached.
    turnForward();
    EXPECT_EQ(top(), book->getMenuScenario());
    EXPECT_EQ(book->getProgress(), 1u);
}

TEST_F(PictureBookTest, AfterTheMenuAReopenedPageHasALiveVoice)
{
    CBookSystem* book = start();
    openChapter(0);
    click(kMenuX, kMenuY);
    settle();
    ASSERT_EQ(top(), book->getMenuScenario());
    openChapter(0);
    // The page is fetched after the chapter was opened again, and its voice must be the very
    // sample the audio now holds under that name.
    CBookPage* page = book->getPage(0);
    ASSERT_NE(page, nullptr);
    // The voice loaded before the menu went with the chapter's scenario.
    EXPECT_EQ(audio()->findSample("book/0/vo_en"), page->getVoice());
}

TEST_F(PictureBookTest, AClickOnTheAnimationPlaysIt)
{
    CBookSystem* book = start();
    openChapter(0);
    CBookPage* page = book->getPage(0);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->getAnimation(), nullptr);
    tavGUIDynamicImage* dot = dynamic_cast<tavGUIDynamicImage*>(page->getAnimation()->findChildByName("dot"));
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->getPlayer()->getAnimation()->iID, tavCRC32("idle"));
    tavRect rect;
    dot->getRect(rect);
    const tavRect& image = book->getImageRect();
    // The dot's rectangle is measured from the corner of the picture, so the picture's own
    // position is added to get the point on the screen.
    click(image.left + (rect.left + rect.right) / 2, image.top + (rect.top + rect.bottom) / 2);
    EXPECT_EQ(dot->getPlayer()->getAnimation()->iID, tavCRC32("play"));
    // Once its hop is over it stands idle again.
    frames(90);
    EXPECT_EQ(dot->getPlayer()->getAnimation()->iID, tavCRC32("idle"));
}

TEST_F(PictureBookTest, APageWhosePictureCannotBeLoadedIsSkippedWithAMessage)
{
    makeBook("pbpp");
    CBookSystem* book = start();
    openChapter(0);
    // One turn from page 0 passes over folder 1, which has no picture, and lands on page 2.
    turnForward();
    EXPECT_EQ(top(), book->getBookScenario());
    EXPECT_EQ(book->getCurrentPage(), 2u);
    EXPECT_TRUE(logged("its picture cannot be loaded"));
    // Back from the page after it the broken page is not offered.
    EXPECT_FALSE(bookButton(CBookWorld::eButtonPrevious)->isEnabled());
}

TEST_F(PictureBookTest, ABookOfGamePagesOnlyKeepsItsTablesInBounds)
{
    // One folder more than the book can hold; the extra one must be left out. Each empty folder is
    // a game page and so ends a chapter, which gives as many chapters and games as folders, the
    // fullest the tables can get.
    makeBook(std::string(CBookSystem::kMaxFolders + 1, 'e'));
    CBookSystem* book = start();
    EXPECT_EQ(book->getFolderCount(), CBookSystem::kMaxFolders);
    EXPECT_EQ(book->getGamePageCount(), CBookSystem::kMaxFolders);
    EXPECT_EQ(book->getChapterCount(), CBookSystem::kMaxFolders);
    EXPECT_EQ(book->getChapterStart(CBookSystem::kMaxFolders - 1), CBookSystem::kMaxFolders - 1);
    EXPECT_EQ(book->getPage(CBookSystem::kMaxFolders), nullptr);
    // The last chapter consists of its game folder alone, so it ends where it starts. No further
    // chapter is opened behind the last game page.
    EXPECT_EQ(book->findChapterEnd(CBookSystem::kMaxFolders - 1), CBookSystem::kMaxFolders - 1);
}

TEST(PictureBookRowTest, RowsAreCentredAndTheirOuterButtonsMoveMost)
{
    struct Case
    {
        tINT32 count, step;
        std::vector<tINT32> offsets;
    };
    // The offset grows by one step for each place away from the middle. Five buttons with step 20
    // give 40, 20, 0, 20, 40, while an even count has two middle buttons that stay at 0. A
    // negative step moves the outer buttons the other way.
    const Case cases[] = {{4, 20, {20, 0, 0, 20}}, {3, -20, {-20, 0, -20}}, {1, 20, {0}}, {5, 20, {40, 20, 0, 20, 40}}};
    for (const Case& c : cases)
        for (tINT32 i = 0; i < c.count; ++i)
            EXPECT_EQ(CBookSystem::rowOffset(i, c.count, c.step), c.offsets[i]) << c.count << " buttons, " << i;
    // Two buttons of 100 with a gap of 48 take 248 pixels; on a screen 1024 wide that leaves 776,
    // half of it on each side: 388.
    EXPECT_EQ(CBookSystem::rowStart(2, 100), 388);
    // The second button starts at 536 and ends at 636, which leaves the same 388 on the right.
    EXPECT_EQ(CBookSystem::rowStart(2, 100) + 100 + 48, 536);
    // A row wider than the screen starts left of it, not 2^31 pixels away.
    EXPECT_EQ(CBookSystem::rowStart(10, 150), -454);
    EXPECT_STREQ(CBookSystem::gameTitle(0), "Bubble Pop");
    EXPECT_STREQ(CBookSystem::gameTitle(2), "Musical Frog");
    // An index past the four games still gets a title instead of reading outside the table.
    EXPECT_STREQ(CBookSystem::gameTitle(7), "Colouring Book");
}

TEST(PictureBookTurnTest, TheTurnLineRunsFromThePicturesRightEdgeToAStripLeftOfIt)
{
    tavRect image;
    image.left = 100;
    image.right = 500;
    // The line travels the picture's width plus the strip, 400 + 40 = 440. Halfway it is 220 left
    // of the right edge: 500 - 220 = 280. At the end it is at 60, a whole strip left of the
    // picture.
    EXPECT_EQ(CBookWorld::turnLine(image, 40, 0.5f), 280);
    EXPECT_EQ(CBookWorld::turnLine(image, 40, 0.0f), 500);
    EXPECT_EQ(CBookWorld::turnLine(image, 40, 1.0f), 60);
}
