/*
 * Finds the numbered folders once, splits them into chapters at the game pages and builds the menu
 * rows from the counts. Pages load on demand into a table indexed by folder number and stay there
 * until clearPages, so a page pointer must not be kept across that call. initialise has to run
 * after construction: it mounts the folder and loads the design before screens, textures and
 * rectangles are looked up, and it finds the folders before the menu is built.
 */
#include "worlds/book/booksystem.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/utils.h"
#include "filesystem/filesys.h"
#include "game/scenario.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/book/bookpage.h"
#include "worlds/book/booksave.h"
#include "worlds/book/bookscenarios.h"

#include <cmath>
#include <cstdlib>

namespace
{
const tINT32 kScreenWidth = 1024;
const tINT32 kButtonGap = 48;
const tINT32 kChapterRowY = 200, kGameRowY = 470;
const tINT32 kRowStep = 20;

tavWidget* rootOf(GUIDesign* design, const char* screen)
{
    GUIDesignScreen* found = design ? design->findScreen(screen) : nullptr;
    return found ? found->getFrame() : nullptr;
}

CTAVTexture* textureOf(GUIDesign* design, const char* asset)
{
    // An asset of another type gives null from the cast, so callers see it just like a missing
    // one.
    return design ? dynamic_cast<CTAVTexture*>(design->findAssetData(asset)) : nullptr;
}

tavRect rectOfChild(tavWidget* screen, const char* name)
{
    tavRect rect;
    tavWidget* child = screen ? screen->findChildByName(name) : nullptr;
    if (child)
        child->getRect(rect);
    else
        TAV_LOG(eLogWarn, "The book's screen has no \"%s\"", name);
    return rect;
}

bool folderExists(const char* format, tUINT32 folder)
{
    std::string path;
    tavSprintf(path, format, folder);
    return CTAVFileSystem::get()->exists(path);
}
} // namespace

CBookSystem* CBookSystem::s_pInstance = nullptr;

CBookSystem::CBookSystem()
{
    s_pInstance = this;
}

CBookSystem::~CBookSystem()
{
    // The scenarios first: the one on top deletes its world.
    for (CBookGameScenario* scenario : m_pGameScenarios)
        delete scenario;
    delete m_pBookScenario;
    delete m_pMenuScenario;
    clearPages();
    for (tavWidget* widget : m_MenuWidgets)
        delete widget;
    if (m_pMenuScreen)
        m_pMenuScreen->removeAllChildren();
    delete m_pDesign;
    delete m_pSaveData;
    // Another system may have taken over the pointer since; only this one's own is cleared.
    if (s_pInstance == this)
        s_pInstance = nullptr;
}

void CBookSystem::initialise()
{
    m_pSaveData = new BookStateSaveData(&m_uProgress);
    clearPages();
    CTAVFileSystem::get()->mountFolder("book", true);
    m_pDesign = loadGUIDesign("book/layout");
    if (!m_pDesign)
        TAV_LOG(eLogWarn, "The book has no design \"book/layout\"");
    m_pLoadingScreen = rootOf(m_pDesign, "loading");
    m_pPageTurnTexture = textureOf(m_pDesign, "pageturn");
    m_pMenuScenario = new CBookMenuScenario;
    m_pBookScenario = new CBookScenario;
    m_pBookScreen = rootOf(m_pDesign, "book");
    m_ImageRect = rectOfChild(m_pBookScreen, "image");
    m_TextRect = rectOfChild(m_pBookScreen, "textbox");
    m_pTextSurroundTexture = textureOf(m_pDesign, "textsurround");
    m_uCurrentPage = 0;
    m_uProgress = 0;
    findFolders();
    buildChapterMenu();
}

void CBookSystem::findFolders()
{
    m_uGamePageCount = 0;
    m_uChapterCount = 1;
    m_uFolderCount = 0;
    m_uChapterStarts[0] = 0;
    // The search stops at the first missing number: with folders 0, 1 and 3, only 0 and 1 belong
    // to the book.
    for (tUINT32 folder = 0; folder < kMaxFolders && folderExists("book/%u", folder); ++folder)
    {
        ++m_uFolderCount;
        if (folderExists("book/%u/en.dat", folder))
            continue;
        // With pages 0 to 2, a game page 3 and pages 4 to 6, game 0 gets folder 3 and the chapters
        // start at 0 and 4.
        const tUINT32 game = m_uGamePageCount++;
        m_pGameScenarios[game] = new CBookGameScenario(game);
        m_uGameFolders[game] = folder;
        // A game page in the last place the table holds opens no chapter.
        if (m_uChapterCount < kMaxFolders)
            m_uChapterStarts[m_uChapterCount++] = folder + 1;
    }
    TAV_LOG(eLogInfo, "The book has %u folders, %u chapters and %u game pages", m_uFolderCount, m_uChapterCount,
            m_uGamePageCount);
}

tINT32 CBookSystem::rowOffset(tINT32 index, tINT32 count, tINT32 step)
{
    // Half steps are cut off, so the middle buttons stay on the line: in a row of four the
    // distances 1.5, 0.5, 0.5 and 1.5 become 1, 0, 0 and 1, which a step of 20 turns into 20, 0, 0
    // and 20 pixels.
    return static_cast<tINT32>(std::trunc(std::fabs(index - (count - 1) * 0.5))) * step;
}

tINT32 CBookSystem::rowStart(tINT32 count, tINT32 width)
{
    // Three buttons 200 wide and two gaps take 696 pixels, so the first starts at (1024 - 696) / 2
    // = 164.
    return (kScreenWidth - count * width - (count - 1) * kButtonGap) / 2;
}

const char* CBookSystem::gameTitle(tUINT32 game)
{
    static const char* const kTitles[] = {"Bubble Pop", "Jigsaw", "Musical Frog", "Colouring Book"};
    // Every index from 3 up shares the last title, as it shares the default game in makeBookGame.
    return kTitles[game < 3 ? game : 3];
}

void CBookSystem::buildChapterMenu()
{
    m_pMenuScreen = rootOf(m_pDesign, "menu");
    if (!m_pMenuScreen)
    {
        TAV_LOG(eLogWarn, "The book's design has no screen \"menu\"");
        return;
    }
    // The steps have opposite signs: the outer chapter buttons move down and the outer game
    // buttons move up, towards each other.
    addMenuRow(m_uChapterCount, kChapterRowY, kRowStep, kFirstChapterId, true);
    addMenuRow(m_uGamePageCount, kGameRowY, -kRowStep, kFirstGameId, false);
}

void CBookSystem::addMenuRow(tUINT32 count, tINT32 y, tINT32 step, tUINT32 firstId, bool chapters)
{
    CTAVTexture* texture = textureOf(m_pDesign, "menubutts");
    if (!texture)
    {
        TAV_LOG(eLogWarn, "The book's design has no texture \"menubutts\"");
        return;
    }
    const tINT32 width = static_cast<tINT32>(texture->getRegionPixelWidth(0));
    const tINT32 height = static_cast<tINT32>(texture->getRegionPixelHeight(0));
    const tINT32 n = static_cast<tINT32>(count);
    CTAVGUI* gui = CTAVGUI::get();
    tINT32 x = rowStart(n, width);
    for (tINT32 i = 0; i < n; ++i)
    {
        const tINT32 top = y + rowOffset(i, n, step);
        tavGUIImageButton* button = gui->createImageButton(x, top, tavGUIImageButtonParams(texture, 0), 0);
        button->setId(firstId + static_cast<tUINT32>(i));
        std::string label;
        if (chapters)
            tavSprintf(label, "Chapter %d", i + 1);
        else
            label = gameTitle(static_cast<tUINT32>(i));
        tavGUIStaticText* text = gui->createStaticText(x + width / 2, top + height + 10, 1, 0,
                                                      tavGUITextParams(label.c_str(), tavColorRGBA::Black), 0);
        for (tavWidget* widget : {static_cast<tavWidget*>(button), static_cast<tavWidget*>(text)})
        {
            m_pMenuScreen->addChild(widget);
            m_MenuWidgets.push_back(widget);
        }
        x += width + kButtonGap;
    }
}

CBookPage* CBookSystem::getPage(tUINT32 folder)
{
    if (folder >= m_uFolderCount)
        return nullptr;
    // A failed load leaves null in the table, so the next call for that folder tries again.
    if (!m_pPages[folder])
        m_pPages[folder] = loadBookPage(folder);
    return m_pPages[folder];
}

CBookGameScenario* CBookSystem::getGameScenario(tUINT32 folder) const
{
    // An ordinary page is not in this table and gives null, which lets goToPage tell a page that
    // failed to load from a game page.
    for (tUINT32 game = 0; game < m_uGamePageCount; ++game)
        if (m_uGameFolders[game] == folder)
            return m_pGameScenarios[game];
    return nullptr;
}

tUINT32 CBookSystem::findChapterEnd(tUINT32 folder)
{
    // This stops at the folder count at the latest, because getPage gives null from there on. A
    // picture that cannot be loaded stops it too.
    while (getPage(folder))
        ++folder;
    return folder;
}

void CBookSystem::clearPages()
{
    for (CBookPage*& page : m_pPages)
    {
        delete page;
        page = nullptr;
    }
}

void CBookSystem::saveProgress()
{
    // Going back from page 7 to page 3 keeps the progress at 7; the save is written all the same.
    if (m_uCurrentPage > m_uProgress)
        m_uProgress = m_uCurrentPage;
    saveGame(0);
}

void startBook()
{
    CBookSystem* book = new CBookSystem;
    // The menu scenario is made in here and is null before, so this must come ahead of
    // setScenario.
    book->initialise();
    CTAVScenarioManager::get()->setScenario(book->getMenuScenario(), -1);
}

void stopBook()
{
    delete CBookSystem::get();
}
