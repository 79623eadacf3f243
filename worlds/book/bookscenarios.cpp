/*
 * Builds the world of each book scenario when it is entered and joins it to the engines. The menu
 * and the pages hand their world over as the scenario's owned object, while a game is kept only in
 * m_pGame. Leaving the pages also drops the loaded pages.
 */
#include "worlds/book/bookscenarios.h"

#include "app/worldtable.h"
#include "core/tavlib/utils.h"
#include "filesystem/filesys.h"
#include "worlds/book/animalsorting.h"
#include "worlds/book/bookmenuworld.h"
#include "worlds/book/booksystem.h"
#include "worlds/book/bookworld.h"
#include "worlds/book/jigsaw.h"
#include "worlds/book/simongame.h"
#include "worlds/book/ucolouringbook.h"

MicroGameBase* makeBookGame(tINT32 index)
{
    switch (index)
    {
    case 0: return new Game_World_AnimalSorting();
    case 1: return new JigsawGame();
    case 2: return new SimonGame();
    default: return new Reward_World_ColouringBook(3);
    }
}

tINT32 CBookMenuScenario::enter(tINT32 argument)
{
    BookMenuWorld* world = new BookMenuWorld(0);
    setOwnedObject(tavJoinWorldToEngines(world));
    world->init();
    return 1;
}

tINT32 CBookScenario::enter(tINT32 argument)
{
    setOwnedObject(tavJoinWorldToEngines(new CBookWorld(argument)));
    return 1;
}

tINT32 CBookScenario::exit()
{
    CTAVGameScenario::exit();
    if (CBookSystem* book = CBookSystem::get())
        book->clearPages();
    return 1;
}

tINT32 CBookGameScenario::enter(tINT32 index)
{
    CBookSystem* book = CBookSystem::get();
    const tUINT32 game = static_cast<tUINT32>(index);
    m_pGame = nullptr;
    // Without a book, or with an index past the last game page, m_pGame stays null. A negative
    // index becomes a huge unsigned value and is refused too.
    if (!book || game >= book->getGamePageCount())
        return 1;
    CTAVFileSystem* files = CTAVFileSystem::get();
    files->umount("/game");
    std::string folder;
    tavSprintf(folder, "book/%u", book->getGameFolder(game));
    files->mountDevice(folder, "/game", false);
    m_pGame = makeBookGame(index);
    m_pGame->setStartScreen(book->getLoadingScreen());
    tavJoinWorldToEngines(m_pGame);
    return 1;
}
