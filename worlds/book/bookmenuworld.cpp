/*
 * Opens the book's menu screen and turns presses on its buttons into scenarios. On init it enables
 * each chapter and game button whose starting point the reader's progress has reached; onActivated
 * later maps a widget's id back to a chapter or game index. Both rely on the id ranges from
 * CBookSystem, with chapters below kFirstGameId and games from there on.
 */
#include "worlds/book/bookmenuworld.h"

#include "gui/gui.h"
#include "worlds/book/bookscenarios.h"
#include "worlds/book/booksystem.h"

namespace
{
const tUINT32 kFirstChapterId = CBookSystem::kFirstChapterId, kFirstGameId = CBookSystem::kFirstGameId;

void enableIfReached(tavWidget* menu, tUINTPTR id, tUINT32 progress, tUINT32 needed)
{
    // A menu design without a button for this id is simply passed over.
    if (tavWidget* button = menu->findChildById(id))
        button->setEnabled(progress >= needed ? 1 : 0);
}
} // namespace

void BookMenuWorld::init()
{
    CBookSystem* book = CBookSystem::get();
    tavWidget* menu = book ? book->getMenuScreen() : nullptr;
    if (!menu)
        return;
    CTAVGUI::get()->setRoot(menu);
    menu->setCallbackHandler(this, 1);
    const tUINT32 progress = book->getProgress();
    for (tUINT32 chapter = 0; chapter < book->getChapterCount(); ++chapter)
        enableIfReached(menu, kFirstChapterId + chapter, progress, book->getChapterStart(chapter));
    // A game opens once progress reaches its folder number.
    for (tUINT32 game = 0; game < book->getGamePageCount(); ++game)
        enableIfReached(menu, kFirstGameId + game, progress, book->getGameFolder(game));
}

void BookMenuWorld::draw()
{
    CTAVGUI::get()->draw();
}

tINT32 BookMenuWorld::onActivated(tavWidget* widget)
{
    CBookSystem* book = CBookSystem::get();
    const tUINTPTR id = widget->getId();
    if (!book || id < kFirstChapterId)
        return 1;
    CTAVScenarioManager* scenarios = CTAVScenarioManager::get();
    // Other widgets of the menu's design may carry large ids.
    if (id < kFirstGameId)
    {
        const tUINTPTR chapter = id - kFirstChapterId;
        if (chapter >= book->getChapterCount())
            return 1;
        // The page is chosen before the push so that the book scenario starts at this chapter.
        book->setCurrentPage(book->getChapterStart(static_cast<tUINT32>(chapter)));
        scenarios->pushScenario(book->getBookScenario(), 0);
    }
    else if (id - kFirstGameId < book->getGamePageCount())
    {
        const tUINT32 game = static_cast<tUINT32>(id - kFirstGameId);
        scenarios->pushScenario(book->getGameScenarioByIndex(game), static_cast<tINT32>(game));
    }
    return 1;
}
