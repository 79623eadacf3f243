/*
 * Runs the reading of pages as a small state machine. A button only requests a turn; update then
 * starts it, advances it and returns to reading once the progress leaves the range 0 to 1. The
 * book system's current page stays the old one during the whole turn, so comparing it with
 * m_uTargetPage gives the direction. goToPage chooses between a turn, a game and the menu. Both
 * ways out clear the pages and set eBookLeft, a state in which update and draw ask for no page.
 */
#include "worlds/book/bookworld.h"

#include "core/crc/crc32.h"
#include "core/helpers/tavlog.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "input/pointerstate.h"
#include "worlds/book/bookpage.h"
#include "worlds/book/bookscenarios.h"
#include "worlds/book/booksystem.h"

#include <cmath>

CBookWorld::CBookWorld(tINT32 world) : CMatrixGameEngineWorld(world)
{
    CGamePlayState::setState(eBookReading, 0);
    CBookSystem* book = CBookSystem::get();
    if (!book)
        return;
    // The book may stand on a game page or past its end. goToPage then changes the scenario from
    // inside this constructor and sets eBookLeft, which is why the state is tested again below.
    goToPage(book->getCurrentPage());
    tavWidget* screen = book->getBookScreen();
    if (!screen)
        return;
    CTAVGUI::get()->setRoot(screen);
    screen->setCallbackHandler(this, 1);
    // The button keeps what the last reader left on it.
    if (getPlayState() == eBookReading)
        showPage(book->getCurrentPage());
}

void CBookWorld::showPage(tUINT32 page)
{
    updatePreviousButton(page);
    TAV_LOG(eLogInfo, "Book page %u", page);
}

tINT32 CBookWorld::turnLine(const tavRect& image, tINT32 stripWidth, tFLOAT32 progress)
{
    // For a picture from 100 to 500 and a strip 40 wide, the edge runs from 500 at progress 0
    // through 280 at 0.5 to 60 at 1.
    return static_cast<tINT32>(image.right - (image.right - image.left + stripWidth) * progress);
}

void CBookWorld::goToPage(tUINT32 page)
{
    CBookSystem* book = CBookSystem::get();
    // Loads the pages from here to the end of the chapter, so the turns that follow find them in
    // the table.
    book->findChapterEnd(page);
    if (book->getPage(page))
    {
        m_uTargetPage = page;
        // Forward turns count up from 0, backward turns count down from 1.
        m_fTurnProgress = page > book->getCurrentPage() ? 0.0f : 1.0f;
    }
    else if (page < book->getFolderCount() && !book->getGameScenario(page))
    {
        TAV_LOG(eLogWarn, "Book page %u: its picture cannot be loaded; the page is skipped", page);
        // The inner call does the rest, including the save, so this one returns at once.
        goToPage(page + 1);
        return;
    }
    else
    {
        // The pages' voices go with this scenario.
        book->clearPages();
        CGamePlayState::setState(eBookLeft, 0);
        if (page >= book->getFolderCount())
            CTAVScenarioManager::get()->popScenario(0);
        else
        {
            // Moving past the game page first lets the next reading world open on the page after
            // it instead of starting the game again.
            book->setCurrentPage(page + 1);
            if (tavWidget* previous = previousButton())
                previous->disable();
            CBookGameScenario* game = book->getGameScenario(page);
            TAV_LOG(eLogInfo, "Book game page %u: game %d", page, game->getIndex());
            CTAVScenarioManager::get()->pushScenario(game, game->getIndex());
        }
    }
    // When a turn starts, the current page is still the one being left, so that is the one counted
    // here.
    book->saveProgress();
}

tavWidget* CBookWorld::previousButton() const
{
    tavWidget* screen = CBookSystem::get()->getBookScreen();
    return screen ? screen->findChildById(eButtonPrevious) : nullptr;
}

void CBookWorld::updatePreviousButton(tUINT32 page)
{
    // Page 0 is tested first, since page - 1 would wrap round to a huge number.
    if (tavWidget* previous = previousButton())
        previous->setEnabled(page != 0 && CBookSystem::get()->getPage(page - 1) ? 1 : 0);
}

void CBookWorld::updateReading(CBookPage* page, tFLOAT32 dt)
{
    if (page)
        page->updateAnimation(dt);
}

void CBookWorld::updateTurn(tFLOAT32 dt)
{
    CBookSystem* book = CBookSystem::get();
    bool ended;
    if (m_uTargetPage > book->getCurrentPage())
    {
        m_fTurnProgress += dt;
        ended = m_fTurnProgress > 1.0f;
    }
    else
    {
        m_fTurnProgress -= dt;
        ended = m_fTurnProgress < 0.0f;
    }
    // The page being turned to is already animated; the one being left stands still.
    updateReading(book->getPage(m_uTargetPage), dt);
    if (!ended)
        return;
    CGamePlayState::setState(eBookReading, 0);
    // The target becomes current only now, because drawTurn and the direction test above need the
    // old page until the end.
    book->setCurrentPage(m_uTargetPage);
    showPage(m_uTargetPage);
}

void CBookWorld::update(tFLOAT32 dt)
{
    CGamePlayState::update(dt);
    CBookSystem* book = CBookSystem::get();
    if (!book)
        return;
    switch (getPlayState())
    {
    case eBookReading:
        if (book->getBookScreen())
            book->getBookScreen()->update(dt);
        updateReading(book->getPage(book->getCurrentPage()), dt);
        break;
    case eBookTurnRequested:
    {
        const tUINT32 page = getStateParam();
        // This state goes in before the call, because goToPage may replace it with eBookLeft.
        CGamePlayState::setState(eBookTurning, page);
        goToPage(page);
        break;
    }
    case eBookTurning: updateTurn(dt); break;
    default: break;
    }
}

void CBookWorld::drawTurn(CTAVDrawSurface* surface)
{
    CBookSystem* book = CBookSystem::get();
    const tavRect& image = book->getImageRect();
    const tavRect& text = book->getTextRect();
    CTAVTexture* strip = book->getPageTurnTexture();
    const tINT32 width = strip ? static_cast<tINT32>(strip->getRegionPixelWidth(0)) : 0;
    const tINT32 x = turnLine(image, width, m_fTurnProgress);
    const bool forward = m_uTargetPage > book->getCurrentPage();
    // The lower page is drawn whole and the higher one over it, right of the edge. From 3 to 4 the
    // edge moves left and uncovers 4; from 4 to 3 it moves right and gives 3 back.
    CBookPage* whole = book->getPage(forward ? book->getCurrentPage() : m_uTargetPage);
    CBookPage* clipped = book->getPage(forward ? m_uTargetPage : book->getCurrentPage());
    CTAVTexture* surround = book->getTextSurroundTexture();
    if (whole)
        whole->draw(surface, image, text, surround);
    surface->setClipRect(x, image.top, image.right, text.bottom);
    if (clipped)
        clipped->draw(surface, image, text, surround);
    // The strip starts at the edge and can reach beyond the picture on either side, so it is drawn
    // without the clip.
    surface->resetClipRect();
    surface->setColor(tavColorRGBA::White);
    if (strip)
    {
        surface->setTexture(strip, 0);
        surface->drawRect(x, image.top, x + width, text.bottom);
    }
    updatePreviousButton(m_uTargetPage);
}

void CBookWorld::draw()
{
    CBookSystem* book = CBookSystem::get();
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    if (!book || !surface)
        return;
    surface->resetClipRect();
    CTAVGUI* gui = CTAVGUI::get();
    gui->drawWidgetTree(book->getBookScreen());
    const tINT32 state = getPlayState();
    // A requested turn still shows the old page until update starts it, so no frame goes without a
    // page.
    if (state == eBookReading || state == eBookTurnRequested)
    {
        if (CBookPage* page = book->getPage(book->getCurrentPage()))
            page->draw(surface, book->getImageRect(), book->getTextRect(), book->getTextSurroundTexture());
    }
    else if (state == eBookTurning)
        drawTurn(surface);
    gui->drawPointer(0);
}

tINT32 CBookWorld::onActivated(tavWidget* widget)
{
    CBookSystem* book = CBookSystem::get();
    // Presses during a turn are dropped, so a turn cannot be started over halfway.
    if (!book || getPlayState() != eBookReading)
        return 0;
    const tUINT32 current = book->getCurrentPage();
    const tUINTPTR id = widget->getId();
    switch (id)
    {
    case eButtonMenu:
        // The pages' voices go with this scenario: none may be played again.
        book->clearPages();
        CGamePlayState::setState(eBookLeft, 0);
        CTAVScenarioManager::get()->popScenario(0);
        break;
    case eButtonPrevious: CGamePlayState::setState(eBookTurnRequested, current - 1); break;
    case eButtonNext: CGamePlayState::setState(eBookTurnRequested, current + 1); break;
    case eButtonVoice:
        if (CBookPage* page = book->getPage(current))
            page->playVoice();
        break;
    default:
        if (id == tavCRC32("image"))
            if (CBookPage* page = book->getPage(current))
            {
                const tavRect& image = book->getImageRect();
                tavPoint2i point;
                // The pointer is in screen pixels and the page wants picture pixels: x 150 with
                // the picture's left at 100 gives 50.
                point.x = tavPointerState.m_iX - image.left;
                point.y = tavPointerState.m_iY - image.top;
                page->pressAnimation(point);
            }
        break;
    }
    return 0;
}
