// The picture book's pages: the current page with its picture, text and
// animations, the buttons back to the menu, to the previous and the next
// page and for the voice-over, and the page turn between two pages. A game
// page on the way starts its game; the end of the book returns to the menu.
#pragma once

#include "app/matrixgameengineworld.h"
#include "game/playstate.h"

class CBookPage;

class CBookWorld : public CMatrixGameEngineWorld, public CGamePlayState
{
public:
    enum
    {
        eBookReading = 1,
        eBookTurnRequested = 2,
        eBookTurning = 3,
        // Gone to a game or to the menu: no page is shown or loaded.
        eBookLeft = 4
    };
    enum
    {
        eButtonMenu = 1,
        eButtonPrevious = 2,
        eButtonNext = 3,
        eButtonVoice = 4
    };

    // Opens at the book's current page.
    explicit CBookWorld(tINT32 world);

    void update(tFLOAT32 dt) override;
    void draw() override;
    tINT32 onActivated(tavWidget* widget) override;

    // Starts the turn to the page, or its game, or back to the menu past
    // the end; the progress reached is saved.
    void goToPage(tUINT32 page);

    tFLOAT32 getTurnProgress() const { return m_fTurnProgress; }
    tUINT32 getTargetPage() const { return m_uTargetPage; }
    // The x of the turning edge: from the picture's right edge, as the turn
    // goes on, to the strip's width left of its left edge.
    static tINT32 turnLine(const tavRect& image, tINT32 stripWidth, tFLOAT32 progress);

    tINT32 getPlayState() { return CGamePlayState::getState(); }

private:
    void updateReading(CBookPage* page, tFLOAT32 dt);
    void updateTurn(tFLOAT32 dt);
    void drawTurn(CTAVDrawSurface* surface);
    tavWidget* previousButton() const;
    // Open on every page but the first of the book or of a chapter.
    void updatePreviousButton(tUINT32 page);
    // The page is read: its previous-page button, and a line in the log.
    void showPage(tUINT32 page);

    tFLOAT32 m_fTurnProgress = 0.0f;
    tUINT32 m_uTargetPage = 0;
};
