// The board logic's own screens, its pointer play on the game screen and its
// drawing of the board.
#include "worlds/boardgames/bglogicbase.h"

#include "app/gameoptions.h"
#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/matrix.h"
#include "core/tavlib/utils.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "gui/sliderbar.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/boardgames/boardgamedesign.h"
#include "worlds/boardgames/gamesession.h"
#include "worlds/boardgames/standalonegamemenu.h"

#include <algorithm>
#include <cmath>

namespace
{
const tFLOAT32 kPi = 3.14159265f;
const tINT32 kNamesX = 450;
const tINT32 kNamesStep = 100;
const tINT32 kNamesMargin = 8;
// The dragged piece floats this far up and left of its shadow.
const tINT32 kLift = 5;
// Play mode in which the second player sits across the screen.
const tINT32 kFaceToFaceMode = 2;

void playClick()
{
    CTAVAudioEngine::get()->playSampleByName("click", nullptr, nullptr);
}

CTAVTexture* designTexture(GUIDesign* design, const char* name)
{
    // Null without a design, and also when the asset found is not a texture.
    return design ? dynamic_cast<CTAVTexture*>(design->findAssetData(name)) : nullptr;
}

tavGUISliderBar* findSlider(const char* name)
{
    tavWidget* root = CTAVGUI::get()->getRoot();
    // Searches only the screen now shown, so a slider can be found only while its own screen is
    // the GUI's root.
    return root ? dynamic_cast<tavGUISliderBar*>(root->findChildByName(name)) : nullptr;
}
} // namespace

bgLogicHandlerBase::~bgLogicHandlerBase()
{
    // The GUI's root may be a frame of this design, set by showScreenByName. It is taken off here
    // because m_pDesign is still alive in the destructor's body and is destroyed only after it.
    bgTakeDesignOffGUI(m_pDesign.get());
}

void bgLogicHandlerBase::loadDesign(const char* name)
{
    m_pDesign.reset(bgLoadDesignWithFrames(name));
}

tINT32 bgLogicHandlerBase::initGUI()
{
    m_uCurrentPlayer = 0;
    GUIDesignScreen* screen = m_pDesign ? m_pDesign->findScreen("GameScreen") : nullptr;
    tavWidget* playArea = screen ? screen->getFrame()->findChildByName("playarea") : nullptr;
    // Without the widget m_PlayArea keeps the value it had, and the cells are still fitted to
    // that.
    if (playArea)
        playArea->getRect(m_PlayArea);
    else
        TAV_LOG(eLogWarn, "The board game's design has no \"playarea\" on its \"GameScreen\"");
    m_pBackgroundTexture = designTexture(m_pDesign.get(), "background");
    m_pBoardTexture = designTexture(m_pDesign.get(), "board");
    m_pPiecesTexture = designTexture(m_pDesign.get(), "pieces");
    m_iOriginX = m_PlayArea.left;
    m_iOriginY = m_PlayArea.top;
    fitCellsToPlayArea();
    return 1;
}

void bgLogicHandlerBase::fitCellsToPlayArea()
{
    // Whole pixels only: 500 pixels over 8 columns give cells of 62, and the last 4 pixels stay
    // unused. The board size must not be zero.
    m_uCellWidth = static_cast<tUINT32>(m_PlayArea.right - m_PlayArea.left) / m_uWidth;
    m_uCellHeight = static_cast<tUINT32>(m_PlayArea.bottom - m_PlayArea.top) / m_uHeight;
}

bgArea* bgLogicHandlerBase::addCellArea(tUINT32 cell, tUINT32 region)
{
    bgArea* area = new bgArea;
    // Cell 10 on an 8-wide board is column 2, row 1. With cells of 62 pixels and the origin at
    // (20, 30), its rectangle runs from (144, 92) to (206, 154).
    area->rect.left = m_iOriginX + static_cast<tINT32>((cell % m_uWidth) * m_uCellWidth);
    area->rect.top = m_iOriginY + static_cast<tINT32>((cell / m_uWidth) * m_uCellHeight);
    area->rect.right = area->rect.left + static_cast<tINT32>(m_uCellWidth);
    area->rect.bottom = area->rect.top + static_cast<tINT32>(m_uCellHeight);
    area->cell = cell;
    area->texture = m_pBoardTexture;
    area->region = region;
    // The area is owned by the logic from here on. The returned pointer is for adjusting it, as
    // the fox game does with its corners, not for deleting it.
    addArea(area);
    return area;
}

tINT32 bgLogicHandlerBase::showScreenByName(const char* name)
{
    GUIDesignScreen* screen = m_pDesign ? m_pDesign->findScreen(name) : nullptr;
    // An unknown name leaves the present screen in place, and the 0 tells the caller so; the rules
    // pages rely on this to find their end.
    if (!screen)
        return 0;
    tavWidget* root = screen->getFrame();
    // Makes this object receive the activations of the screen's widgets, which arrive in
    // onActivated.
    root->setCallbackHandler(this, 1);
    CTAVGUI::get()->setRoot(root);
    return 1;
}

tINT32 bgLogicHandlerBase::showRulesPage()
{
    std::string name;
    // Pages count from 0 but screen names from 1, so page 0 is "RulesScreen1".
    tavSprintf(name, "RulesScreen%d", m_iRulesPage + 1);
    return showScreenByName(name.c_str());
}

tINT32 bgLogicHandlerBase::goToScreen(tINT32 screen, tINT32 parameter)
{
    switch (screen)
    {
    case eScreenSettings:
        // The screen must be shown before findSlider can see its sliders. They work in percent: a
        // volume of 0.5 sets 50.
        showScreenByName("SettingsScreen");
        if (tavGUISliderBar* effects = findSlider("sfx"))
            effects->setValueX(getEffectsVolume() * 100.0f);
        if (tavGUISliderBar* music = findSlider("music"))
            music->setValueX(getMusicVolume() * 100.0f);
        break;
    case eScreenMenu:
        showScreenByName("MenuScreen");
        break;
    case eScreenRules:
        m_iRulesPage = 0;
        showRulesPage();
        break;
    case eScreenGame:
        showScreenByName("GameScreen");
        break;
    case eScreenWin:
    case eScreenDrawn:
        // A win and a draw share one screen; m_iScreen still tells them apart.
        showScreenByName("WinScreen");
        if (m_pSession)
            m_pSession->deleteCurrentGame();
        break;
    case eScreenFail:
        showScreenByName("FailScreen");
        if (m_pSession)
            m_pSession->deleteCurrentGame();
        break;
    default:
        break;
    }
    // From here on m_iScreen decides how onActivated reads widget ids and whether update handles
    // the pointer.
    m_iScreen = screen;
    m_iScreenParameter = parameter;
    return 1;
}

tINT32 bgLogicHandlerBase::onActivated(tavWidget* widget)
{
    // An id has a meaning only together with the current screen: 6 leads from the menu to the
    // choice of game, but from the game back to the menu.
    const tUINTPTR id = widget->getId();
    switch (m_iScreen)
    {
    case eScreenSettings:
        playClick();
        if (id == 1)
        {
            // The sliders are read before goToScreen replaces the root that findSlider searches.
            if (tavGUISliderBar* effects = findSlider("sfx"))
                setEffectsVolume(effects->getValueX() / 100.0f);
            if (tavGUISliderBar* music = findSlider("music"))
                setMusicVolume(music->getValueX() / 100.0f);
            goToScreen(eScreenMenu, 0);
        }
        break;
    case eScreenMenu:
        playClick();
        // Ids 1 to 3 are the players 0 to 2.
        if (id >= 1 && id <= 3)
            cyclePlayerType(static_cast<tUINT32>(id - 1));
        else if (id == 4)
            goToScreen(eScreenRules, 0);
        else if (id == 5)
            goToScreen(eScreenSettings, 0);
        else if (id == 6)
        {
            if (CStandaloneGameMenu* menu = CStandaloneGameMenu::getCurrent())
                menu->setState(CStandaloneGameMenu::eStateSelectGame, 0);
        }
        else if (id == 7)
            goToScreen(eScreenGame, 7);
        break;
    case eScreenRules:
        // Advances first and then tries the page; when no screen has that number, the rules are
        // over and the menu returns.
        ++m_iRulesPage;
        playClick();
        if (!showRulesPage())
            goToScreen(eScreenMenu, 0);
        break;
    case eScreenGame:
        if (id == 6)
            goToScreen(eScreenMenu, 0);
        break;
    case eScreenWin:
    case eScreenFail:
    case eScreenDrawn:
        if (m_pSession)
            m_pSession->deleteCurrentGame();
        goToScreen(eScreenMenu, 0);
        break;
    default:
        break;
    }
    return 1;
}

void bgLogicHandlerBase::update(tFLOAT32 dt)
{
    if (m_iScreen == eScreenGame)
        updateDragAndDrop();
}

void bgLogicHandlerBase::updateDragAndDrop()
{
    bgInteraction& play = m_Interaction;
    // A drop chosen by a press is made at the start of the following update. The state is idle
    // again before the handler runs, and release() hands the piece over so that pendingPiece no
    // longer deletes it.
    if (play.dragState == eDragDropPending)
    {
        play.dragState = eDragIdle;
        play.handler->dropPiece(play.pendingPiece.release(), play.targetArea);
    }
    const tavPointerStateData& pointer = tavPointerState;
    // The press is handled before the release, so a quick click that does both in one frame still
    // picks the piece up and then selects it.
    if (pointer.m_bLeftPressed)
        pressOnBoard(pointer.m_iX, pointer.m_iY);
    // A drop pressed in this very frame is kept: the release must not
    // cancel it before the next update makes it.
    if (pointer.m_bLeftReleased && play.dragState != eDragIdle && play.dragState != eDragDropPending)
        releaseOnBoard(pointer.m_iX, pointer.m_iY);
}

void bgLogicHandlerBase::pressOnBoard(tINT32 x, tINT32 y)
{
    bgInteraction& play = m_Interaction;
    bgArea* area = findAreaAtPoint(x, y);
    if (!area)
        return;
    if (play.dragState == eDragIdle)
    {
        bgMove move;
        // In the idle state only a cell with a move in the current list reacts; a press anywhere
        // else changes nothing.
        if (!findMoveAtCell(area->cell, move))
            return;
        if (move.kind == eMoveDrop)
        {
            // The new piece is a copy of the move's target piece, owned by pendingPiece until the
            // drop is made.
            play.pendingPiece.reset(new bgPiece(move.to));
            play.targetArea = area;
            play.dragState = eDragDropPending;
            return;
        }
        play.heldPiece = findPieceOnCell(move.from.cell);
        if (!play.heldPiece)
            return;
        // Keeps the point at which the piece was gripped. With the cell's left edge at 144 and a
        // press at 160, grabX is 16, and draw keeps that distance to the pointer.
        play.grabX = x - area->rect.left;
        play.grabY = y - area->rect.top;
        play.dragState = eDragMoving;
    }
    else if (play.dragState == eDragSelected && findMoveTo(play.heldPiece, area->cell))
    {
        // The selection is cleared before movePiece runs, so no held piece is left over while the
        // handler changes the board. The release that follows finds the idle state and is ignored.
        bgPiece* piece = play.heldPiece;
        play.dragState = eDragIdle;
        play.heldPiece = nullptr;
        play.handler->movePiece(piece, area);
    }
}

void bgLogicHandlerBase::releaseOnBoard(tINT32 x, tINT32 y)
{
    bgInteraction& play = m_Interaction;
    bgArea* area = findAreaAtPoint(x, y);
    bgPiece* piece = play.heldPiece;
    // Letting go on the piece's own cell turns the drag into a selection, so a piece can be moved
    // by two clicks as well as by dragging. A second click that is not on a target ends in the
    // code below, which drops the selection.
    if (play.dragState == eDragMoving && area && piece && area->cell == piece->cell)
    {
        play.dragState = eDragSelected;
        return;
    }
    play.dragState = eDragIdle;
    play.heldPiece = nullptr;
    // If this is no legal target, nothing has to be undone: during the drag only the drawing
    // followed the pointer, while the piece kept its cell.
    if (area && piece && findMoveTo(piece, area->cell))
        play.handler->movePiece(piece, area);
}

void bgLogicHandlerBase::draw(tINT32 ignored)
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    const bgInteraction& play = m_Interaction;
    surface->setColor(tavColorRGBA::White);
    if (m_pBackgroundTexture)
    {
        surface->setTexture(m_pBackgroundTexture, 0);
        surface->drawRect(0, 0, surface->getWidth(), surface->getHeight());
    }
    // Drawing runs from back to front: areas, move marks, resting pieces and finally the dragged
    // piece, so that it covers everything on the board.
    for (const std::unique_ptr<bgArea>& area : m_Areas)
    {
        if (!area->drawn)
            continue;
        surface->setTexture(m_pBoardTexture, static_cast<tINT32>(area->region));
        surface->drawRect(area->rect);
        // Region 0 of the board texture is laid over each cell that the held piece can go to, both
        // while dragging and while selected.
        if (play.heldPiece && findMoveTo(play.heldPiece, area->cell))
        {
            surface->setTexture(m_pBoardTexture, 0);
            surface->drawRect(area->rect);
        }
    }
    for (const bgMove& move : m_Moves)
    {
        const bgArea* area = findAreaOfCell(move.to.cell);
        // Only drops and marks show without a held piece; other moves appear once their piece is
        // picked up.
        if (!area || (move.kind != eMoveDrop && move.kind != eMoveMark))
            continue;
        surface->setTexture(move.kind == eMoveDrop ? m_pBoardTexture : m_pPiecesTexture, 0);
        surface->drawRect(area->rect);
    }
    for (const std::unique_ptr<bgPiece>& piece : m_Pieces)
    {
        if (!piece->onboard)
            continue;
        const bool held = piece.get() == play.heldPiece;
        // A dragged piece is left out here and drawn last at the pointer. A selected one stays on
        // its cell and is tinted red.
        if (held && play.dragState == eDragMoving)
            continue;
        surface->setColor(held ? tavColorRGBA::Red : tavColorRGBA::White);
        surface->setTexture(m_pPiecesTexture, static_cast<tINT32>(getPieceSpriteIndex(*piece)));
        drawPiece(surface, piece.get(), 0, 0);
    }
    // In face-to-face mode drawPiece leaves its translation set, so it is cleared before drawing
    // goes on.
    surface->resetTransform();
    tavRect rect;
    if (play.dragState == eDragMoving && getPieceArea(play.heldPiece, rect))
    {
        // The shift from the piece's own cell: with the pointer at 200, a grip of 16 and the
        // cell's left edge at 144, dx is 40.
        const tINT32 dx = tavPointerState.m_iX - play.grabX - rect.left;
        const tINT32 dy = tavPointerState.m_iY - play.grabY - rect.top;
        surface->setTexture(m_pPiecesTexture, static_cast<tINT32>(getPieceSpriteIndex(*play.heldPiece)));
        // The first pass is the shadow in translucent black; the white pass then draws the piece
        // in its own colours above it.
        surface->setColor(0.0f, 0.0f, 0.0f, 0.3f);
        drawPiece(surface, play.heldPiece, dx, dy);
        surface->setColor(tavColorRGBA::White);
        drawPiece(surface, play.heldPiece, dx - kLift, dy - kLift);
    }
    surface->resetTransform();
    drawPlayerNames(surface);
}

void bgLogicHandlerBase::drawPlayerNames(CTAVDrawSurface* surface)
{
    surface->setFontByName("mainfont");
    CTAVFont* font = surface->getFont();
    const tavFontTextOptions options;
    for (tUINT32 i = 0; i < m_Players.size(); ++i)
    {
        surface->setTextColor(i == m_uCurrentPlayer ? tavColorRGBA::Red : tavColorRGBA::White);
        const std::string& name = m_Players[i]->name;
        // A long name on a narrow screen ends at its edge instead of past it.
        const tINT32 width = font ? font->getStringWidth(name) : 0;
        // On a screen 480 wide, a name of 100 pixels starts at 480 - 100 - 8 = 372; on one 800
        // wide it starts at 450. A name wider than the screen starts at 0.
        const tINT32 x = std::max(0, std::min(kNamesX, surface->getWidth() - width - kNamesMargin));
        surface->drawText(name.c_str(), x, kNamesStep * static_cast<tINT32>(i), options);
    }
}

void bgLogicHandlerBase::drawPiece(CTAVDrawSurface* surface, const bgPiece* piece, tINT32 dx, tINT32 dy)
{
    tavRect rect;
    // A piece for which no area is found is simply not drawn.
    if (!getPieceArea(piece, rect))
        return;
    const tINT32 width = rect.right - rect.left;
    const tINT32 height = rect.bottom - rect.top;
    if (m_pSession && m_pSession->getPlayMode() == kFaceToFaceMode)
    {
        // The surface's transform carries only its translation, so the turn
        // is applied to the corners of the rectangle (0, 0, width, height).
        const bool turned = piece->owner != 0;
        tavMatrix43 rotation;
        // Owner 0 is turned by nothing and owner 1 by half a circle, so that each player sees
        // their own pieces upright.
        rotation.setRotationZ(static_cast<tFLOAT32>(piece->owner) * kPi);
        const tINT32 corners[4][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
        tINT32 turnedCorners[4][2];
        for (tINT32 i = 0; i < 4; ++i)
        {
            const tFLOAT32 x = static_cast<tFLOAT32>(corners[i][0]);
            const tFLOAT32 y = static_cast<tFLOAT32>(corners[i][1]);
            // Pi as a float makes the turned corners slightly inexact; rounding keeps a value just
            // short of -62 from being cut to -61.
            turnedCorners[i][0] = static_cast<tINT32>(std::lround(rotation.m[0] * x + rotation.m[3] * y));
            turnedCorners[i][1] = static_cast<tINT32>(std::lround(rotation.m[1] * x + rotation.m[4] * y));
        }
        // Half a turn about (0, 0) puts the rectangle at negative coordinates, so a turned piece
        // is moved by its width and height as well. In a 62-pixel cell the corner (62, 62) becomes
        // (-62, -62) and returns to the cell's top left.
        surface->setTranslation(tavPoint2f{static_cast<tFLOAT32>(dx + rect.left + (turned ? width : 0)),
                                           static_cast<tFLOAT32>(dy + rect.top + (turned ? height : 0))});
        surface->drawQuad(turnedCorners[0][0], turnedCorners[0][1], turnedCorners[1][0], turnedCorners[1][1],
                          turnedCorners[2][0], turnedCorners[2][1], turnedCorners[3][0], turnedCorners[3][1]);
        return;
    }
    surface->resetTransform();
    surface->drawRect(rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy);
}
