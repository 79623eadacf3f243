// The picture book: a row of numbered page folders "book/0", "book/1", ...
// below the folder "book". A folder with "en.dat" is a page; one without is
// a game page, which ends a chapter and starts one of the small games. The
// book system finds the folders once at start-up, builds the chapter menu,
// keeps the loaded pages and the furthest page reached (the saved value),
// and owns the book's scenarios: the chapter menu, the pages and one a game
// page.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"

#include <vector>

class BookStateSaveData;
class CBookGameScenario;
class CBookMenuScenario;
class CBookPage;
class CBookScenario;
class CTAVTexture;
class GUIDesign;
class tavWidget;

class CBookSystem
{
public:
    // The book holds at most this many folders, chapters and game pages.
    static constexpr tUINT32 kMaxFolders = 100;
    // The ids of the menu's buttons: chapter i is 100 + i, game i 200 + i.
    static constexpr tUINT32 kFirstChapterId = 100;
    static constexpr tUINT32 kFirstGameId = 200;

    // Null until the book is started.
    static CBookSystem* get() { return s_pInstance; }

    CBookSystem();
    // The pages, the menu's own widgets, the design and the scenarios.
    ~CBookSystem();
    CBookSystem(const CBookSystem&) = delete;
    CBookSystem& operator=(const CBookSystem&) = delete;

    // Mounts "book", loads its design "book/layout", finds the folders and
    // builds the chapter menu.
    void initialise();

    // The loaded page of the folder, loading it when it is not; null for a
    // game page, the end of the book or a picture that cannot be loaded.
    CBookPage* getPage(tUINT32 folder);
    CBookGameScenario* getGameScenario(tUINT32 folder) const;
    // The first folder from this one on that has no page; loads the pages
    // on the way.
    tUINT32 findChapterEnd(tUINT32 folder);
    void clearPages();

    tavWidget* getBookScreen() const { return m_pBookScreen; }
    tavWidget* getMenuScreen() const { return m_pMenuScreen; }
    tavWidget* getLoadingScreen() const { return m_pLoadingScreen; }
    CTAVTexture* getPageTurnTexture() const { return m_pPageTurnTexture; }
    CTAVTexture* getTextSurroundTexture() const { return m_pTextSurroundTexture; }
    const tavRect& getImageRect() const { return m_ImageRect; }
    const tavRect& getTextRect() const { return m_TextRect; }
    CBookMenuScenario* getMenuScenario() const { return m_pMenuScenario; }
    CBookScenario* getBookScenario() const { return m_pBookScenario; }

    tUINT32 getCurrentPage() const { return m_uCurrentPage; }
    void setCurrentPage(tUINT32 page) { m_uCurrentPage = page; }
    tUINT32 getProgress() const { return m_uProgress; }
    // Raises the progress to the current page and saves it in slot 0.
    void saveProgress();

    tUINT32 getGamePageCount() const { return m_uGamePageCount; }
    tUINT32 getChapterCount() const { return m_uChapterCount; }
    tUINT32 getFolderCount() const { return m_uFolderCount; }
    tUINT32 getChapterStart(tUINT32 chapter) const { return m_uChapterStarts[chapter]; }
    tUINT32 getGameFolder(tUINT32 game) const { return m_uGameFolders[game]; }
    CBookGameScenario* getGameScenarioByIndex(tUINT32 game) const { return m_pGameScenarios[game]; }

    // How far a menu button of the row moves off the row's line: the
    // buttons furthest from the row's middle move most.
    static tINT32 rowOffset(tINT32 index, tINT32 count, tINT32 step);
    // The left edge of the first of count buttons of the width, centred on
    // the screen with 48 pixels between them; negative for a row wider than
    // the screen.
    static tINT32 rowStart(tINT32 count, tINT32 width);
    // The title of the game of the index.
    static const char* gameTitle(tUINT32 game);

private:
    void findFolders();
    void buildChapterMenu();
    // One row of menu buttons with a label under each.
    void addMenuRow(tUINT32 count, tINT32 y, tINT32 step, tUINT32 firstId, bool chapters);

    static CBookSystem* s_pInstance;

    tavWidget* m_pBookScreen = nullptr;
    tUINT32 m_uCurrentPage = 0;
    tavWidget* m_pMenuScreen = nullptr;
    tavWidget* m_pLoadingScreen = nullptr;
    tUINT32 m_uGamePageCount = 0;
    tUINT32 m_uChapterCount = 1;
    tUINT32 m_uFolderCount = 0;
    tUINT32 m_uChapterStarts[kMaxFolders] = {};
    tUINT32 m_uGameFolders[kMaxFolders] = {};
    CBookGameScenario* m_pGameScenarios[kMaxFolders] = {};
    CBookMenuScenario* m_pMenuScenario = nullptr;
    CBookScenario* m_pBookScenario = nullptr;
    GUIDesign* m_pDesign = nullptr;
    CTAVTexture* m_pPageTurnTexture = nullptr;
    CTAVTexture* m_pTextSurroundTexture = nullptr;
    tavRect m_ImageRect = {0, 0, 0, 0};
    tavRect m_TextRect = {0, 0, 0, 0};
    tUINT32 m_uProgress = 0;
    CBookPage* m_pPages[kMaxFolders] = {};
    BookStateSaveData* m_pSaveData = nullptr;
    // The menu's buttons and labels, made here and added to the design's
    // menu screen, which does not delete them.
    std::vector<tavWidget*> m_MenuWidgets;
};

// Sets the book up and makes its chapter menu the current scenario.
void startBook();
// Ends the book: its scenarios, their world and every page go.
void stopBook();
