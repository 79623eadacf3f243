/*
 * Runs a sliding tile puzzle cut from a loaded picture, from the opening fade to the timed result.
 * The world owns the picture and the board; the board holds fixed cells and the tiles that travel
 * between them. slideTo gives tiles a target, updateTiles moves them, and an arriving tile reports
 * through onTileArrived, which drives the shuffle from one move to the next. Where a tile is
 * follows from its coordinates alone, compared exactly with the cells. setup must succeed before a
 * board is updated or drawn.
 */
#include "worlds/other/mgesliderpuzzle.h"

#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "core/tavlib/utils.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/tavwidget.h"
#include "input/pointerstate.h"

#include <string>

namespace
{
const tUINT32 kBoardSize = 4;
const tFLOAT32 kTimeLimit = 180.0f;
// Distance per unit of dt: at 330 and a dt of 0.02 a tile moves 6.6. Each shuffle move adds the
// step below, so the second runs at 370 and the tenth at 690.
const tFLOAT32 kFirstShuffleSpeed = 330.0f;
const tFLOAT32 kShuffleSpeedStep = 40.0f;
const tFLOAT32 kPlayerMoveSpeed = 330.0f;
const tFLOAT32 kIntroFadeRate = 0.6f;
const tFLOAT32 kFinishFadeRate = 0.3f;
const tFLOAT32 kCompletionDelay = 2.0f;
const tFLOAT32 kNotHomeGrey = 0.7f;
// Taken off all four sides when drawing, so a tile 100 wide is drawn 96 wide and neighbours show 4
// between them. The cells and the click areas keep their full size.
const tINT32 kTileInset = 2;

const char* const kSlideSounds[] = {"sounds/slide", "sounds/slide2", "sounds/slide3"};
// The files the slide sounds come from, in the world's audio folder.
const char* const kSlideSoundFiles[] = {"/audio/slide", "/audio/slide2", "/audio/slide3"};

tFLOAT32 sign(tFLOAT32 value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

// A still axis, direction 0, never passes, and landing exactly on the target does not count yet.
// With direction -1 and target 100, 99.5 has passed and 100 has not.
bool hasPassed(tFLOAT32 position, tFLOAT32 target, tFLOAT32 direction)
{
    return (direction < 0.0f && position < target) || (direction > 0.0f && position > target);
}

void playSample(const char* name)
{
    CTAVAudioEngine::get()->playSampleByName(name);
}
}

void SliderTile::update(tFLOAT32 dt)
{
    if (directionX == 0.0f && directionY == 0.0f)
        return;
    const tFLOAT32 width = rect.right - rect.left;
    const tFLOAT32 height = rect.bottom - rect.top;
    rect.left += directionX * dt * speed;
    rect.top += directionY * dt * speed;
    rect.right = rect.left + width;
    rect.bottom = rect.top + height;
    if (!hasPassed(rect.left, targetX, directionX) && !hasPassed(rect.top, targetY, directionY))
        return;
    // Undoes the overshoot. isTileAtHome and findTileOnCell compare floats with ==, so a tile left
    // a fraction off its cell would not be found there.
    rect.left = targetX;
    rect.top = targetY;
    rect.right = targetX + width;
    rect.bottom = targetY + height;
    speed = 0.0f;
    directionX = 0.0f;
    directionY = 0.0f;
    // Must come last: during the shuffle this call can start the next slide, which looks tiles up
    // by position and so needs this one at rest on its cell.
    owner->onTileArrived();
}

Slider::Slider(tUINT32 columns, tUINT32 rows)
    : m_iState(eIntro),
      m_fCompletionDelay(0.0f),
      m_fReveal(1.0f),
      m_uShuffleMovesLeft(0),
      m_uLastShuffleDirection(eLeft),
      m_fMoveSpeed(0.0f),
      m_uColumns(columns),
      m_uRows(rows),
      m_uCellCount(0),
      m_uGap(0),
      m_bMoving(0),
      m_pTexture(nullptr)
{
}

bool Slider::setup(CTAVTexture* texture, tavWidget* screenRoot)
{
    m_fReveal = 1.0f;
    m_iState = eIntro;
    m_bMoving = 0;
    m_uCellCount = m_uColumns * m_uRows;
    m_uGap = m_uCellCount - 1;
    // Both arrays have room for 36 entries, which a 6 by 6 board fills.
    TAV_ASSERT(m_uCellCount <= MAX_SLIDER_TILES && "m_NumTiles <= MAX_SLIDER_TILES");

    tavWidget* area = screenRoot ? screenRoot->findChildByName("mainarea") : nullptr;
    if (!texture || !area || texture->getWidth() == 0 || texture->getHeight() == 0)
    {
        TAV_LOG(eLogWarn, "The slider needs a picture and a \"mainarea\" widget; no board");
        return false;
    }
    m_pTexture = texture;
    tavRect rect;
    area->getRect(rect);
    tavPoint2i position;
    area->getPosition(position);

    // Leaves out 2 per column and 3 more before dividing: an area 411 wide with four columns gives
    // (411 - 8 - 3) / 4 = 100.
    const tFLOAT32 cellWidth =
        static_cast<tFLOAT32>(rect.right - 2 * static_cast<tINT32>(m_uColumns) - rect.left - 3) / m_uColumns;
    const tFLOAT32 cellHeight =
        static_cast<tFLOAT32>(rect.bottom - 2 * static_cast<tINT32>(m_uRows) - rect.top - 3) / m_uRows;
    const tFLOAT32 textureWidth = static_cast<tFLOAT32>(texture->getWidth());
    const tFLOAT32 textureHeight = static_cast<tFLOAT32>(texture->getHeight());
    // Tiles use regions from 2 on; a picture without its region file still
    // gets the whole picture and the preview there.
    while (texture->getNumRegions() < 2)
        texture->addRegionUV(tavUVRect());
    for (tUINT32 i = 0; i < m_uCellCount; i++)
    {
        SliderRect& cell = m_Cells[i];
        // Cells run row by row: with four columns, cell 6 is column 2 of row 1, both counted from
        // 0.
        cell.left = (i % m_uColumns) * cellWidth + position.x;
        cell.top = (i / m_uColumns) * cellHeight + position.y;
        cell.right = cell.left + cellWidth;
        cell.bottom = cell.top + cellHeight;

        SliderTile& tile = m_Tiles[i];
        tile = SliderTile();
        tile.rect = cell;
        tile.region = static_cast<tINT32>(i) + 2;
        tile.owner = this;

        tavUVRect uv;
        // The cell's drawing coordinates serve as picture coordinates, so a tile shows what would
        // lie under it if the picture were drawn unscaled from the origin. In a picture 1024 wide,
        // a cell starting at 256 gets 0.25.
        uv.fLeft = cell.left / textureWidth;
        uv.fTop = cell.top / textureHeight;
        uv.fRight = cell.right / textureWidth;
        uv.fBottom = cell.bottom / textureHeight;
        texture->addRegionUV(uv);
    }
    return true;
}

bool Slider::isTileAtHome(tUINT32 tile) const
{
    return m_Tiles[tile].rect.left == m_Cells[tile].left && m_Tiles[tile].rect.top == m_Cells[tile].top;
}

bool Slider::isSolved() const
{
    // The last tile is left out of the count, so a 4 by 4 board is solved at 15.
    return countTilesAtHome() + 1 == m_uCellCount;
}

tUINT32 Slider::countTilesAtHome() const
{
    // The last tile stays on the gap's first cell and never moves.
    tUINT32 count = 0;
    for (tUINT32 i = 0; i + 1 < m_uCellCount; i++)
        count += isTileAtHome(i) ? 1 : 0;
    return count;
}

SliderTile* Slider::findTileOnCell(tUINT32 cell)
{
    // The last tile keeps the last cell's position, so a tile that slides there shares it. Index
    // order returns the one that slid, as its index is lower.
    for (tUINT32 i = 0; i < m_uCellCount; i++)
    {
        if (m_Tiles[i].rect.left == m_Cells[cell].left && m_Tiles[i].rect.top == m_Cells[cell].top)
            return &m_Tiles[i];
    }
    return nullptr;
}

void Slider::slideTo(tUINT32 cell, tFLOAT32 speed)
{
    if (cell >= m_uCellCount || cell == m_uGap)
        return;
    tINT32 step;
    // The step leads from the chosen cell towards the gap. With four columns and the gap on 15,
    // cell 12 gives step 1 and moves the tiles on 12, 13 and 14; cell 3 gives step 4 and moves
    // those on 3, 7 and 11.
    if (cell / m_uColumns == m_uGap / m_uColumns)
        step = cell < m_uGap ? 1 : -1;
    else if (cell % m_uColumns == m_uGap % m_uColumns)
        step = cell < m_uGap ? static_cast<tINT32>(m_uColumns) : -static_cast<tINT32>(m_uColumns);
    else
        return;

    // Every target is taken before any tile moves, so the lookups by
    // position see the board as it stands.
    SliderTile* moving[MAX_SLIDER_TILES];
    tUINT32 count = 0;
    for (tINT32 c = static_cast<tINT32>(cell); c != static_cast<tINT32>(m_uGap); c += step)
        moving[count++] = findTileOnCell(static_cast<tUINT32>(c));
    tINT32 c = static_cast<tINT32>(cell);
    for (tUINT32 i = 0; i < count; i++, c += step)
    {
        SliderTile* tile = moving[i];
        if (!tile)
            continue;
        const SliderRect& next = m_Cells[c + step];
        tile->targetX = next.left;
        tile->targetY = next.top;
        tile->speed = speed;
        // Neighbouring cells differ on one axis, so the other difference is exactly 0 and the tile
        // stays still on that axis.
        tile->directionX = sign(next.left - tile->rect.left);
        tile->directionY = sign(next.top - tile->rect.top);
    }
    m_bMoving = 1;
    playSample(kSlideSounds[tavRandomRange(0, 3)]);
    // The gap changes at once, while the tiles are still on their way.
    m_uGap = cell;
}

bool Slider::isShuffleDirectionAllowed(tUINT32 direction) const
{
    // Refuses to undo the last move: after eLeft, (0 + 2) % 4 = 2 rules out eRight.
    if (direction == (m_uLastShuffleDirection + 2) % 4)
        return false;
    const tUINT32 column = m_uGap % m_uColumns;
    const tUINT32 row = m_uGap / m_uColumns;
    switch (direction)
    {
    case eLeft:
        return column > 0;
    case eUp:
        return row > 0;
    case eRight:
        return column + 1 < m_uColumns;
    default:
        return row + 1 < m_uRows;
    }
}

tUINT32 Slider::shuffleTarget(tUINT32 direction) const
{
    // Relies on isShuffleDirectionAllowed having agreed: from column 0, going left would land in
    // the row above, and from cell 0 the unsigned value would wrap.
    switch (direction)
    {
    case eLeft:
        return m_uGap - 1;
    case eUp:
        return m_uGap - m_uColumns;
    case eRight:
        return m_uGap + 1;
    default:
        return m_uGap + m_uColumns;
    }
}

void Slider::shuffleStep()
{
    bool anyAllowed = false;
    // Without this check the random loop below would not end when no direction is open. A board
    // one cell wide or high gets there too, once the gap reaches the far end and the only way on
    // is back.
    for (tUINT32 d = 0; d < 4; d++)
        anyAllowed = anyAllowed || isShuffleDirectionAllowed(d);
    if (!anyAllowed)
    {
        // A board of one cell cannot be shuffled; it is played as it is.
        m_iState = ePlaying;
        return;
    }
    tUINT32 direction;
    do
        direction = static_cast<tUINT32>(tavRandomInt(1024)) & 3;
    while (!isShuffleDirectionAllowed(direction));
    slideTo(shuffleTarget(direction), m_fMoveSpeed);
    m_fMoveSpeed += kShuffleSpeedStep;
    m_uLastShuffleDirection = direction;
}

void Slider::onTileArrived()
{
    m_bMoving = 0;
    if (m_iState != eShuffling)
        return;
    // A move that lands on the solved board is not counted and another follows, so the count
    // cannot run out on a solved board.
    if (isSolved())
    {
        shuffleStep();
        return;
    }
    m_uShuffleMovesLeft--;
    if (m_uShuffleMovesLeft > 0)
        shuffleStep();
    else
        m_iState = ePlaying;
}

void Slider::updateTiles(tFLOAT32 dt)
{
    for (tUINT32 i = 0; i < m_uCellCount; i++)
        m_Tiles[i].update(dt);
}

void Slider::clickCellAtPointer()
{
    const tFLOAT32 x = static_cast<tFLOAT32>(tavPointerState.m_iX);
    const tFLOAT32 y = static_cast<tFLOAT32>(tavPointerState.m_iY);
    for (tUINT32 i = 0; i < m_uCellCount; i++)
    {
        const SliderRect& cell = m_Cells[i];
        if (cell.left <= x && x < cell.right && cell.top <= y && y < cell.bottom)
        {
            slideTo(i, kPlayerMoveSpeed);
            return;
        }
    }
}

void Slider::update(tFLOAT32 dt)
{
    switch (m_iState)
    {
    case eIntro:
        m_fReveal -= dt * kIntroFadeRate;
        if (m_fReveal < 0.0f)
        {
            m_fReveal = 0.0f;
            m_fMoveSpeed = kFirstShuffleSpeed;
            // Set before the first step, because shuffleStep may itself switch to ePlaying.
            m_iState = eShuffling;
            // 48 counted moves for a board of 16 cells.
            m_uShuffleMovesLeft = 3 * m_uCellCount;
            // Rules out eRight for the first move, which the gap in the last column could not take
            // anyway. On a 4 by 4 board the gap starts on 15 and can go to 14 or 11.
            m_uLastShuffleDirection = eLeft;
            shuffleStep();
        }
        break;
    case eShuffling:
        updateTiles(dt);
        break;
    case ePlaying:
        if (isSolved())
        {
            m_iState = eFinishing;
            playSample("fanfare");
        }
        // A slide under way blocks clicks, since a tile between two cells cannot be found by
        // position.
        if (!m_bMoving && tavPointerState.m_bLeftPressed)
            clickCellAtPointer();
        updateTiles(dt);
        break;
    case eFinishing:
        m_fReveal += dt * kFinishFadeRate;
        if (m_fReveal > 1.0f)
        {
            m_fReveal = 1.0f;
            m_iState = eDone;
            m_fCompletionDelay = kCompletionDelay;
            playSample("fanfare");
        }
        break;
    case eDone:
        m_fCompletionDelay -= dt;
        // isComplete tests for exactly 0, so the countdown has to stop there.
        if (m_fCompletionDelay < 0.0f)
            m_fCompletionDelay = 0.0f;
        break;
    default:
        break;
    }
}

tINT32 Slider::isComplete()
{
    return m_iState == eDone && m_fCompletionDelay == 0.0f;
}

void Slider::stopSounds()
{
    CTAVAudioEngine* audio = CTAVAudioEngine::get();
    if (CAudioDataSource* sliding = audio->findSample("music/sliding"))
        audio->stopSample(sliding);
}

void Slider::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    for (tUINT32 i = 0; i < m_uCellCount; i++)
    {
        const SliderTile& tile = m_Tiles[i];
        const tFLOAT32 grey = isTileAtHome(i) ? 1.0f : kNotHomeGrey;
        // Only the gap's tile follows the reveal: it fades out in the intro, is invisible during
        // play and fades back in at the finish.
        const tFLOAT32 alpha = i + 1 == m_uCellCount ? m_fReveal : 1.0f;
        surface->setColor(grey, grey, grey, alpha);
        surface->setTexture(m_pTexture, tile.region);
        surface->drawRect(static_cast<tINT32>(tile.rect.left) + kTileInset,
                          static_cast<tINT32>(tile.rect.top) + kTileInset,
                          static_cast<tINT32>(tile.rect.right) - kTileInset,
                          static_cast<tINT32>(tile.rect.bottom) - kTileInset);
    }
    if (m_iState == eFinishing || m_iState == eDone)
    {
        surface->setTexture(m_pTexture, 0);
        surface->setColor(m_fReveal, m_fReveal, m_fReveal, m_fReveal);
        surface->drawRect(0, 0, surface->getWidth(), surface->getHeight());
    }
}

CSliderPuzzleWorld::CSliderPuzzleWorld()
    : CMatrixGameEngineWorld(0), m_pTexture(nullptr), m_fTimeLeft(0.0f), m_pSlider(nullptr)
{
    // The base registers only its cues; the board plays these by their
    // "sounds/" names.
    CTAVAudioEngine* audio = CTAVAudioEngine::get();
    for (size_t i = 0; i < 3; i++)
    {
        if (CAudioDataSource* source = audio->loadSample(kSlideSoundFiles[i], 0))
            audio->registerSampleName(kSlideSounds[i], source);
    }
}

CSliderPuzzleWorld::~CSliderPuzzleWorld()
{
    deleteGame();
}

// Runs before each new game and on destruction. The board only points at the picture, so the world
// deletes both; deleting a null pointer does nothing.
void CSliderPuzzleWorld::deleteGame()
{
    delete m_pSlider;
    m_pSlider = nullptr;
    delete m_pTexture;
    m_pTexture = nullptr;
}

void CSliderPuzzleWorld::setState(tINT32 state, tINT32 parameter)
{
    CMatrixGameEngineWorld::setState(state, parameter);
    if (state != eStatePlaying)
        return;
    deleteGame();
    std::string name;
    tavSprintf(name, "game/image%d", parameter);
    m_pTexture = CTAVTextureManager::get()->loadTextureByName(name.c_str(), nullptr);
    m_fTimeLeft = kTimeLimit;
    m_pSlider = new Slider(kBoardSize, kBoardSize);
    // Without a board the world stays in the playing state with m_pSlider null, so the other
    // methods test for it, and the clock still runs down to a failure.
    if (!m_pSlider->setup(m_pTexture, getScreenRoot(2)))
    {
        TAV_LOG(eLogWarn, "No board for the picture \"%s\"", name.c_str());
        delete m_pSlider;
        m_pSlider = nullptr;
    }
}

void CSliderPuzzleWorld::update(tFLOAT32 dt)
{
    CMatrixGameEngineWorld::update(dt);
    if (getState() != eStatePlaying)
        return;
    if (m_pSlider)
    {
        m_pSlider->update(dt);
        if (m_pSlider->isComplete())
        {
            setState(eStateCompleted, 0);
            // Leaves here so that the same frame cannot also run out of time and turn the win into
            // a failure.
            return;
        }
    }
    // The clock covers the whole playing state, the intro, shuffle and closing fade included.
    m_fTimeLeft -= dt;
    if (m_fTimeLeft < 0.0f)
    {
        m_fTimeLeft = 0.0f;
        setState(eStateFailed, 0);
    }
}

void CSliderPuzzleWorld::writeScoreAndTime()
{
    tavWidget* root = getScreenRoot(2);
    if (!root)
        return;
    std::string text;
    if (tavWidget* score = root->findChildByName("score"))
    {
        tavSprintf(text, "%d", static_cast<tINT32>(m_pSlider ? m_pSlider->countTilesAtHome() : 0));
        score->setTextString(text);
    }
    if (tavWidget* time = root->findChildByName("time"))
    {
        // The cast drops the fraction: 59.9 left shows as 59.
        tavSprintf(text, "%d", static_cast<tINT32>(m_fTimeLeft));
        time->setTextString(text);
    }
}

void CSliderPuzzleWorld::drawPreview()
{
    tavWidget* root = getScreenRoot(2);
    tavWidget* preview = root ? root->findChildByName("preview") : nullptr;
    if (!preview || !m_pTexture)
        return;
    tavRect rect;
    preview->getRect(rect);
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->setColor(tavColorRGBA::White);
    surface->setTexture(m_pTexture, 1);
    surface->drawRect(rect);
}

void CSliderPuzzleWorld::draw()
{
    // Comes before the base class draws, so the widgets already hold this frame's numbers.
    if (getState() == eStatePlaying)
        writeScoreAndTime();
    CMatrixGameEngineWorld::draw();
    if (getState() == eStatePlaying || getState() == eStateFailed)
    {
        drawPreview();
        if (m_pSlider)
            m_pSlider->draw();
    }
    // Drawn last, so that the pointer lies over the board.
    CTAVGUI::get()->drawPointer(0);
}
