/*
 * Runs a timed game of memory and tracing as a chain of phases, with the current phase kept as the
 * selected piece of the base class. update drives the chain: it deals a level, steps through the
 * reveal, follows the pointer during the stroke, then finishes the level or the attempt.
 * resetSelection holds the entry work of a phase, such as its duration and sound. The deal, the
 * stroke and the drawing share arrays indexed by cell, in which zero means empty. setLevel must
 * run before a deal, which reads the twists it picks.
 */
#include "worlds/boardgames/bglogictracer.h"

#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "core/tavlib/utils.h"
#include "filesystem/baseio.h"
#include "filesystem/file.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/boardgames/bglogicchess.h"
#include "worlds/boardgames/gamesession.h"

#include <algorithm>
#include <cmath>

namespace
{
const tFLOAT32 kPi = 3.14159265f;
const tUINT32 kMaxNumbers = 9;
const tFLOAT32 kPulseSeconds = 0.5f;
const tINT32 kDotSpacing = 2;
const tINT32 kDotSize = 14;
// Compared with a squared pixel distance, so a direction is measured after at least 10 pixels of
// travel: a move of 6 and 8 gives 36 + 64 = 100 and counts.
const tINT32 kSampleDistanceSquared = 100;
const tUINT32 kPointsPerNumber = 5;
const tUINT32 kPointsPerLevel = 50;
const tINT32 kStageSide = 100;

const char* const kSamples[] = {"/audio/pulse", "/audio/win", "/audio/fail", "/audio/multiply", "/audio/addlifeline",
                                nullptr};

// remainder is matched against the level modulo 19, so a row comes back every 19 levels: the
// reverse order of level 4 returns at 23. A zero in special or order means no twist of that kind.
struct LevelTwist
{
    tUINT32 remainder, special, order;
};
const LevelTwist kTwists[] = {{2, 2, 0}, {4, 0, 1},  {6, 5, 0},  {8, 0, 5},
                              {11, 1, 0}, {12, 3, 0}, {15, 0, 5}, {17, 4, 0}};

const char* orderTitle(tUINT32 twist)
{
    if (twist == bgLogicTracer::eOrderReverse)
        return "Reverse order!";
    return twist == bgLogicTracer::eOrderExtra ? "Extra numbers!" : "";
}

const char* orderDescription(tUINT32 twist)
{
    if (twist == bgLogicTracer::eOrderReverse)
        return "You have to trace over the numbers in reverse order.";
    if (twist == bgLogicTracer::eOrderExtra)
        return "One or more of the digits will be repeated. You can tracer over either one.";
    return "";
}

void play(const char* name)
{
    CTAVAudioEngine::get()->playSampleByName(name, nullptr);
}

void stopAllSounds()
{
    CTAVAudioEngine* audio = CTAVAudioEngine::get();
    for (tUINT32 i = 0; i < audio->getNumChannels(); ++i)
    {
        if (CLogicalChannel* channel = audio->getChannel(i))
            audio->stopChannel(channel);
    }
}

// Shrinks a rectangle about its centre, which makes a disc seem to turn as the fraction changes.
// Halves are truncated: a width of 50 at 0.5 gives a half width of 12, so 0 to 50 becomes 13 to
// 37.
tavRect narrowed(const tavRect& rect, tFLOAT32 horizontal, tFLOAT32 vertical)
{
    const tINT32 halfWidth = static_cast<tINT32>((rect.right - rect.left) * horizontal / 2.0f);
    const tINT32 halfHeight = static_cast<tINT32>((rect.bottom - rect.top) * vertical / 2.0f);
    const tINT32 cx = (rect.left + rect.right) / 2;
    const tINT32 cy = (rect.top + rect.bottom) / 2;
    tavRect out;
    out.left = cx - halfWidth;
    out.right = cx + halfWidth;
    out.top = cy - halfHeight;
    out.bottom = cy + halfHeight;
    return out;
}

void setItemText(tavWidget* frame, const char* name, const std::string& text)
{
    if (tavWidget* item = frame ? frame->findChildByName(name) : nullptr)
        item->setTextString(text);
}
} // namespace

bgLogicTracer::bgLogicTracer(GameSession* session) : bgLogicHandlerBase(session)
{
    loadDesign("gui/game100");
}

bgLogicTracer::~bgLogicTracer() = default;

tINT32 bgLogicTracer::onActivated(tavWidget* widget)
{
    // The interlude has no time limit in update, so activating a widget is what leaves it.
    if (getScreen() == eScreenGame && getPhase() == ePhaseInterlude)
    {
        goToScreen(eScreenGame, 0);
        selectPiece(ePhaseSetUp);
        return 1;
    }
    return bgLogicHandlerBase::onActivated(widget);
}

// m_Textures owns the texture and the returned pointer only borrows it, so it must not be used
// after the list is cleared. A failed load gives null and adds nothing.
CTAVTexture* bgLogicTracer::loadTexture(const char* name)
{
    CTAVTexture* texture = CTAVTextureManager::get()->loadTextureByName(name, nullptr);
    if (texture)
        m_Textures.emplace_back(texture);
    return texture;
}

tINT32 bgLogicTracer::initGUI()
{
    bgLogicHandlerBase::initGUI();
    clearBoard();
    m_Textures.clear();
    m_pBackgroundTexture = loadTexture("game/backtracer");
    m_pBoardTexture = loadTexture("game/colordiscs50");
    m_pExtraTexture = loadTexture("game/specialdiscs50");
    m_pPiecesTexture = loadTexture("game/numberdiscs50");
    m_pStageTexture = loadTexture("game/stage");
    m_pLivesTexture = loadTexture("game/lives");
    CTAVAudioEngine* audio = CTAVAudioEngine::get();
    audio->loadSamples(kSamples, 0);
    for (tUINT32 digit = 1; digit <= kMaxNumbers; ++digit)
        audio->loadSample("audio/" + std::to_string(digit), 0);
    m_uExtra = 1;
    newGame();
    addCellAreas(bgCheckerboardRegion);
    return 1;
}

// The shown score is cleared with the real one, so the counter does not roll down from the old
// total. The best score and level are kept.
void bgLogicTracer::newGame()
{
    setLevel(0);
    m_uScore = 0;
    m_uShownScore = 0;
    m_uLives = 2;
    // After a game over the same logic starts again from the set-up.
    selectPiece(ePhaseSetUp);
}

tINT32 bgLogicTracer::loadInitialBoard()
{
    newGame();
    return 1;
}

void bgLogicTracer::setUpTwoPlayers()
{
    clearPlayers();
    addPlayer(new GamePlayerRecord{0, "Human", 0});
}

tINT32 bgLogicTracer::loadBoardString(const std::string& text)
{
    // The tracer writes no board, so a stored state may be empty.
    setCurrentPlayer(text.size() > 2 && text[2] != '0' ? 1 : 0);
    return 1;
}

tINT32 bgLogicTracer::serialize(CTAVFile& file)
{
    tUINT8 version = 0;
    tINT32 score = static_cast<tINT32>(m_uScore);
    tINT32 lives = static_cast<tINT32>(m_uLives);
    tINT32 level = static_cast<tINT32>(m_uLevel);
    tINT32 phase = static_cast<tINT32>(getPhase());
    // These refer straight to the base class's timers. Writing and reading must keep the same
    // field order, with progress stored before duration.
    tFLOAT32& elapsed = m_SelectionTimers[0];
    tFLOAT32& duration = m_SelectionTimers[1];
    tFLOAT32& progress = m_SelectionTimers[2];
    if (file.isSaving())
    {
        tavFileWriteByte(file, version);
        tavFileWriteInt32(file, score);
        tavFileWriteInt32(file, lives);
        tavFileWriteInt32(file, level);
        tavFileWriteInt32(file, phase);
        tavFileWriteFloat(file, elapsed);
        tavFileWriteFloat(file, progress);
        tavFileWriteFloat(file, duration);
        return 1;
    }
    if (!file.isLoading())
        return 0;
    tavFileReadByte(file, version);
    tavFileReadInt32(file, score);
    tavFileReadInt32(file, lives);
    tavFileReadInt32(file, level);
    tavFileReadInt32(file, phase);
    tavFileReadFloat(file, elapsed);
    tavFileReadFloat(file, progress);
    tavFileReadFloat(file, duration);
    // The stored values are signed and are brought into range before the casts, because -1 would
    // turn into a huge unsigned number. Lives of 9 come back as 5.
    m_uScore = static_cast<tUINT32>(std::max(score, 0));
    m_uShownScore = m_uScore;
    m_uLives = static_cast<tUINT32>(std::min(std::max(lives, 0), static_cast<tINT32>(kMaxLives)));
    setLevel(static_cast<tUINT32>(std::max(level, 0)));
    // The record is written as a level ends; finishing that end again would
    // advance the level or take a life a second time.
    selectPiece(ePhaseSetUp);
    return 1;
}

void bgLogicTracer::nextPlayer()
{
    bgLogicHandlerBase::nextPlayer();
    sendMove();
}

// Both twists are cleared first, so a level that matches no row is plain. The remainders in the
// table differ, so at most one row applies.
void bgLogicTracer::setLevel(tUINT32 level)
{
    m_uLevel = level;
    m_uSpecialTwist = 0;
    m_uOrderTwist = 0;
    for (const LevelTwist& twist : kTwists)
    {
        if (level % 19 != twist.remainder)
            continue;
        m_uSpecialTwist = twist.special;
        m_uOrderTwist = twist.order;
    }
}

void bgLogicTracer::resetSelection(tUINTPTR phase)
{
    bgLogicHandlerBase::resetSelection(phase);
    tFLOAT32& duration = m_SelectionTimers[1];
    switch (phase)
    {
    case ePhaseUnfoldDiscs:
        duration = 1.5f;
        break;
    case ePhaseStage:
        duration = 3.0f;
        break;
    case ePhaseUnfoldNumbers:
        duration = 2.0f;
        break;
    case ePhaseShowNumbers:
        // The integer division drops the half: levels 0 and 1 show the numbers for 3 seconds,
        // level 5 for 2 + 3 = 5.
        duration = static_cast<tFLOAT32>(m_uLevel / 2) + 3.0f;
        break;
    case ePhaseFoldNumbers:
        duration = 0.5f;
        break;
    case ePhaseTracing:
        // A stroke starts with no trail and no direction, and measuring begins at the pointer's
        // present position, so its path before the stroke does not count.
        m_Trail.clear();
        m_iSampleX = tavPointerState.m_iX;
        m_iSampleY = tavPointerState.m_iY;
        m_PulseTimer = 0.0f;
        m_iLastSector = m_iReferenceSector = -1;
        play("pulse");
        break;
    case ePhaseLevelDone:
        m_uScore += kPointsPerLevel;
        duration = 3.0f;
        play("win");
        break;
    case ePhaseFailed:
        duration = 3.0f;
        play("fail");
        break;
    case ePhaseInterlude:
        showScreenByName("InterludeScreen");
        if (CTAVGUI::get()->getRoot())
            setItemText(CTAVGUI::get()->getRoot(), "fill", orderDescription(m_uOrderTwist));
        break;
    case ePhaseGameOver:
        goToScreen(eScreenFail, 0);
        break;
    default:
        break;
    }
}

// Turns a movement into one of eight 45-degree sectors, each centred on its direction. Straight
// up, dx 0 and dy -10, has the angle pi/2, and (pi/2 + pi/8) / (pi/4) = 2.5 floors to 2.
tINT32 bgLogicTracer::directionSector(tINT32 dx, tINT32 dy)
{
    const tFLOAT32 length = std::sqrt(static_cast<tFLOAT32>(dx * dx + dy * dy));
    // Without movement there is no direction, and the division below would be by zero.
    if (length <= 0.0f)
        return 0;
    tFLOAT32 angle = std::acos(std::max(-1.0f, std::min(1.0f, dx / length)));
    // acos covers only half the circle, so a downward movement is mirrored into the other half:
    // straight down becomes 3pi/2, sector 6.
    if (dy > 0)
        angle = 2.0f * kPi - angle;
    // Just below the rightward direction the floor gives 8, which the modulo folds back into
    // sector 0.
    return static_cast<tINT32>(std::floor((angle + kPi / 8.0f) / (kPi / 4.0f))) % 8;
}

bool bgLogicTracer::sectorsAgree(tINT32 reference, tINT32 sector)
{
    // Adding 8 makes a negative remainder positive: reference 7 and sector 0 give -7 + 8 = 1, so
    // these two count as neighbours.
    const tINT32 apart = ((sector - reference) % 8 + 8) % 8;
    return apart == 0 || apart == 1 || apart == 7;
}

// With extra at 1 this runs from 4 numbers at level 0 to the limit of 9 at level 15. The limit
// matches the digit samples loaded and the room in m_Done.
tUINT32 bgLogicTracer::numbersAt(tUINT32 level, tUINT32 extra)
{
    return std::min(level / 3 + extra + 3, kMaxNumbers);
}

// Level 3 with extra 1 gives 4 * 3 + 5 = 17 discs. dealLevel needs the cap, as its search for an
// empty cell would never end on a full board; level 14 already fills all 64.
tUINT32 bgLogicTracer::discsAt(tUINT32 level, tUINT32 extra)
{
    return std::min((extra + 3) * level + numbersAt(level, extra), kCells);
}

// A zero colour marks a cell as empty, so a caller dealing a disc must ask for 1 or more.
tUINT8 bgLogicTracer::colourRegion(tUINT32 wanted) const
{
    // Region 0 is the trail dot; a board with too few colours repeats its last.
    const tUINT32 regions = m_pBoardTexture ? m_pBoardTexture->getNumRegions() : 256;
    const tUINT32 last = std::max<tUINT32>(std::min<tUINT32>(regions, 256) - 1, 1);
    return static_cast<tUINT8>(std::min(wanted, last));
}

// Starts at a random cell and walks on with wrap-around until fits accepts one. After 64 refusals
// it is back at its start and returns a cell that does not fit, so a caller that is not sure of a
// match has to test the result.
tUINT32 bgLogicTracer::stepToCell(bool (bgLogicTracer::*fits)(tUINT32) const) const
{
    tUINT32 cell = static_cast<tUINT32>(tavRandomRange(0, kCells));
    for (tUINT32 tried = 0; tried < kCells && !(this->*fits)(cell); ++tried)
        cell = (cell + 1) % kCells;
    return cell;
}

void bgLogicTracer::dealLevel()
{
    m_uCount = numbersAt(m_uLevel, m_uExtra);
    m_uMultiplier = 1;
    const tUINT32 total = discsAt(m_uLevel, m_uExtra);
    std::fill(std::begin(m_Colour), std::end(m_Colour), 0);
    std::fill(std::begin(m_Number), std::end(m_Number), 0);
    std::fill(std::begin(m_Special), std::end(m_Special), 0);
    std::fill(std::begin(m_Done), std::end(m_Done), 0);
    for (tUINT32 i = 0; i < total; ++i)
    {
        tUINT32 cell = 0;
        // Colour doubles as the occupied mark, so the draw is repeated until it hits an empty
        // cell.
        do
            cell = static_cast<tUINT32>(tavRandomRange(0, kCells));
        while (m_Colour[cell]);
        if (i < m_uCount)
        {
            m_Colour[cell] = colourRegion(m_uLevel + 1);
            m_Number[cell] = static_cast<tUINT8>(i + 1);
        }
        else
            m_Colour[cell] = colourRegion(static_cast<tUINT32>(tavRandomInt(static_cast<tINT32>(m_uLevel) + 1)) + 2);
    }
    if (m_uSpecialTwist)
    {
        const tUINT32 cell = stepToCell(&bgLogicTracer::isPlainDisc);
        // A board that holds numbered discs only has no plain one, and then the special is left
        // out.
        if (isPlainDisc(cell))
            m_Special[cell] = static_cast<tUINT8>(m_uSpecialTwist);
    }
    m_uNext = 1;
    if (m_uOrderTwist == eOrderReverse)
        m_uNext = m_uCount;
    else if (m_uOrderTwist == eOrderExtra)
    {
        // At most nine of the 64 cells carry a number, so a fit is certain. The cell may be empty,
        // and setting its colour makes it a disc.
        const tUINT32 cell = stepToCell(&bgLogicTracer::isUnnumbered);
        m_Colour[cell] = colourRegion(m_uLevel + 1);
        m_Number[cell] = static_cast<tUINT8>(tavRandomInt(static_cast<tINT32>(m_uCount)) + 1);
    }
    // Before the first hit this equals the number wanted, so updateTracing allows free turns only
    // on discs with that number.
    m_uLastTraced = m_uNext;
    selectPiece(ePhaseUnfoldDiscs);
}

void bgLogicTracer::update(tFLOAT32 dt)
{
    // The phases wait while the menu, settings or rules are shown.
    if (getScreen() != eScreenGame)
        return;
    tFLOAT32& elapsed = m_SelectionTimers[0];
    const tFLOAT32 duration = m_SelectionTimers[1];
    tFLOAT32& progress = m_SelectionTimers[2];
    elapsed += dt;
    progress = duration > 0.0f ? elapsed / duration : 0.0f;
    // Read once, so a phase selected during this call is first handled on the next one.
    const tUINT32 phase = getPhase();
    if (phase == ePhaseSetUp)
        dealLevel();
    else if (phase >= ePhaseUnfoldDiscs && phase <= ePhaseFoldNumbers)
        updateReveal();
    else if (phase == ePhaseWaitForPress)
    {
        const tavPointerStateData& pointer = tavPointerState;
        // The press must fall on the 8 by 8 cells, edges included, but need not be on a disc. A
        // button that is already held counts too.
        const tINT32 right = getOriginX() + static_cast<tINT32>(8 * getCellWidth());
        const tINT32 bottom = getOriginY() + static_cast<tINT32>(8 * getCellHeight());
        if (pointer.m_bLeftHeld && pointer.m_iX >= getOriginX() && pointer.m_iY >= getOriginY() &&
            pointer.m_iX <= right && pointer.m_iY <= bottom)
            selectPiece(ePhaseTracing);
    }
    else if (phase == ePhaseTracing)
        updateTracing(dt);
    else if (phase == ePhaseLevelDone)
    {
        shrinkTrail();
        if (progress > 1.0f)
            finishLevel();
    }
    else if (phase == ePhaseFailed)
    {
        shrinkTrail();
        if (progress > 1.0f)
            finishAttempt();
    }
    updateTexts();
}

// Moves on by adding one, so the enum order from ePhaseUnfoldDiscs to ePhaseWaitForPress is the
// order of play. A press once the numbers start to unfold skips the rest and starts the stroke.
void bgLogicTracer::updateReveal()
{
    const tUINT32 phase = getPhase();
    if (m_SelectionTimers[2] > 1.0f)
        selectPiece(phase + 1);
    else if (phase >= ePhaseUnfoldNumbers && tavPointerState.m_bLeftPressed)
        selectPiece(ePhaseTracing);
}

// Direction is judged before the disc under the pointer, but the verdict waits in failing, because
// reaching a disc of the stroke forgives a turn made on the way to it.
void bgLogicTracer::updateTracing(tFLOAT32 dt)
{
    const tavPointerStateData& pointer = tavPointerState;
    m_PulseTimer += dt;
    if (m_PulseTimer > kPulseSeconds)
    {
        m_PulseTimer = 0.0f;
        if (m_uScore > 0)
            --m_uScore;
    }
    growTrail();
    bool failing = !sampleDirection();
    const bgArea* area = findAreaAtPoint(pointer.m_iX, pointer.m_iY);
    if (area && area->cell < kCells)
    {
        touchCell(area->cell);
        // A special or the last number ends the stroke in this frame.
        if (getPhase() != ePhaseTracing)
            return;
        // touchCell has already moved m_uNext on, so a number hit in this frame is recognised by
        // m_uLastTraced.
        const tUINT8 number = m_Number[area->cell];
        if (number && (number == m_uLastTraced || number == m_uNext))
        {
            // A turn is allowed on a disc of the stroke.
            m_iLastSector = m_iReferenceSector = -1;
            m_iSampleX = pointer.m_iX;
            m_iSampleY = pointer.m_iY;
            failing = false;
        }
    }
    if (failing || !pointer.m_bLeftHeld)
        selectPiece(ePhaseFailed);
}

// A dot is added when the pointer has moved 2 pixels on either axis. Sizes grow by one per call up
// to 14, so the fresh end of a moving trail is thinner than its older part.
void bgLogicTracer::growTrail()
{
    const tavPointerStateData& pointer = tavPointerState;
    if (m_Trail.empty() || std::abs(m_Trail.back().x - pointer.m_iX) >= kDotSpacing ||
        std::abs(m_Trail.back().y - pointer.m_iY) >= kDotSpacing)
    {
        TrailDot dot;
        dot.x = pointer.m_iX;
        dot.y = pointer.m_iY;
        m_Trail.push_back(dot);
    }
    for (TrailDot& dot : m_Trail)
    {
        if (dot.size < kDotSize)
            ++dot.size;
    }
}

// Compares each measured piece of the stroke with the first one since the start or the last free
// turn, not with the piece before. A slow bend therefore adds up: with reference 0, sector 1
// passes and sector 2 fails.
bool bgLogicTracer::sampleDirection()
{
    const tINT32 dx = tavPointerState.m_iX - m_iSampleX;
    const tINT32 dy = tavPointerState.m_iY - m_iSampleY;
    if (dx * dx + dy * dy < kSampleDistanceSquared)
        return true;
    const tINT32 sector = directionSector(dx, dy);
    bool straight = true;
    if (m_iReferenceSector < 0)
        m_iReferenceSector = sector;
    else
        straight = sectorsAgree(m_iReferenceSector, sector);
    m_iSampleX = tavPointerState.m_iX;
    m_iSampleY = tavPointerState.m_iY;
    m_iLastSector = sector;
    return straight;
}

void bgLogicTracer::touchCell(tUINT32 cell)
{
    // Cleared at once, so a special works a single time although the pointer stays on its cell for
    // many frames.
    const tUINT8 special = m_Special[cell];
    m_Special[cell] = 0;
    if (special == eSpecialLife)
    {
        play("addlifeline");
        m_uLives = std::min(m_uLives + 1, kMaxLives);
    }
    else if (special == eSpecialFail)
    {
        selectPiece(ePhaseFailed);
        return;
    }
    else if (special)
    {
        // The discs read "x2" to "x4": each number after it scores that much more.
        play("multiply");
        m_uMultiplier = special;
    }
    // Covers discs without a number, numbers out of turn and a repeated digit whose twin was
    // already hit; none of them ends the stroke here.
    if (!m_Number[cell] || m_Number[cell] != m_uNext)
        return;
    play(std::to_string(m_uNext).c_str());
    // With a multiplier of 3 a number is worth 5 * 3 = 15.
    m_uScore += kPointsPerNumber * m_uMultiplier;
    m_Done[m_uNext] = 1;
    m_uLastTraced = m_uNext;
    if (m_uOrderTwist == eOrderReverse)
    {
        // Stopping at 1 keeps m_uNext from reaching 0, which stands for no number on the board.
        if (m_uNext <= 1)
            selectPiece(ePhaseLevelDone);
        else
            --m_uNext;
    }
    else if (++m_uNext > m_uCount)
        selectPiece(ePhaseLevelDone);
}

void bgLogicTracer::shrinkTrail()
{
    for (TrailDot& dot : m_Trail)
    {
        if (dot.size > 0)
            --dot.size;
    }
}

void bgLogicTracer::finishLevel()
{
    stopAllSounds();
    // The level must change before the phase is picked, since the interlude depends on the new
    // level's twist.
    setLevel(m_uLevel + 1);
    // The record then holds the new level at its set-up.
    selectPiece(m_uOrderTwist ? ePhaseInterlude : ePhaseSetUp);
    if (getSession())
        getSession()->sendMove("");
}

void bgLogicTracer::finishAttempt()
{
    stopAllSounds();
    // Tested before the decrement, which would wrap at 0. A game with 2 lives thus allows two more
    // attempts, and the third failure ends it.
    if (m_uLives == 0)
    {
        if (getSession())
            getSession()->deleteCurrentGame();
        selectPiece(ePhaseGameOver);
        return;
    }
    --m_uLives;
    // A level with an order twist is not repeated after a failure. The next one starts without an
    // interlude, which works because no two order twists in kTwists fall on neighbouring levels.
    if (m_uOrderTwist)
        setLevel(m_uLevel + 1);
    selectPiece(ePhaseSetUp);
    if (getSession())
        getSession()->sendMove("");
}

// The shown score moves one point per call, so a gain of 50 takes 50 calls to appear.
void bgLogicTracer::updateTexts()
{
    if (m_uShownScore < m_uScore)
        ++m_uShownScore;
    else if (m_uShownScore > m_uScore)
        --m_uShownScore;
    GUIDesignScreen* screen = getDesign() ? getDesign()->findScreen("GameScreen") : nullptr;
    tavWidget* frame = screen ? screen->getFrame() : nullptr;
    std::string text;
    tavSprintf(text, "%.5u", m_uShownScore);
    setItemText(frame, "score", text);
    tavSprintf(text, "%.2u", m_uLevel);
    setItemText(frame, "level", text);
    setItemText(frame, "logic", orderTitle(m_uOrderTwist));
    if (m_uNext)
    {
        tavSprintf(text, "Next: %u", m_uNext);
        setItemText(frame, "nexttoken", text);
    }
    m_uBestScore = std::max(m_uBestScore, m_uScore);
    m_uBestLevel = std::max(m_uBestLevel, m_uLevel);
}

void bgLogicTracer::drawDiscs(tFLOAT32 fraction)
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    for (tUINT32 cell = 0; cell < kCells; ++cell)
    {
        const bgArea* area = m_Colour[cell] ? findAreaOfCell(cell) : nullptr;
        if (!area)
            continue;
        const tavRect rect = narrowed(area->rect, fraction, 1.0f);
        surface->setTexture(m_pBoardTexture, m_Colour[cell]);
        surface->drawRect(rect);
        if (m_Special[cell])
        {
            surface->setTexture(m_pExtraTexture, m_Special[cell] - 1);
            surface->drawRect(rect);
        }
    }
}

// Zero in onlyNumber draws all numbers; another value picks every disc with that number, so both
// copies of a repeated digit appear.
void bgLogicTracer::drawNumbers(tFLOAT32 fraction, tUINT32 onlyNumber)
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    for (tUINT32 cell = 0; cell < kCells; ++cell)
    {
        const tUINT8 number = m_Number[cell];
        const bgArea* area = number && (!onlyNumber || number == onlyNumber) ? findAreaOfCell(cell) : nullptr;
        if (!area)
            continue;
        surface->setTexture(m_pPiecesTexture, number - 1);
        surface->drawRect(narrowed(area->rect, 1.0f, fraction));
    }
}

void bgLogicTracer::drawTrail()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->setTexture(m_pBoardTexture, 0);
    for (const TrailDot& dot : m_Trail)
        surface->drawRect(dot.x - dot.size / 2, dot.y - dot.size / 2, dot.x + dot.size - dot.size / 2,
                          dot.y + dot.size - dot.size / 2);
}

void bgLogicTracer::draw(tINT32 ignored)
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->setColor(tavColorRGBA::White);
    surface->setTexture(m_pBackgroundTexture, 0);
    surface->drawRect(0, 0, surface->getWidth(), surface->getHeight());
    const tFLOAT32 progress = std::min(m_SelectionTimers[2], 1.0f);
    const tUINT32 phase = getPhase();
    if (phase < ePhaseUnfoldDiscs || phase > ePhaseFailed)
        return;
    drawDiscs(phase == ePhaseUnfoldDiscs ? progress : 1.0f);
    if (phase == ePhaseStage)
    {
        const tINT32 half = static_cast<tINT32>(progress * kStageSide) / 2;
        const tINT32 cx = surface->getWidth() / 2;
        const tINT32 cy = surface->getHeight() / 2;
        surface->setTexture(m_pStageTexture, 0);
        surface->drawRect(cx - half, cy - half, cx + half, cy + half);
    }
    else if (phase == ePhaseUnfoldNumbers)
        drawNumbers(progress, 0);
    else if (phase == ePhaseShowNumbers)
        drawNumbers(1.0f, 0);
    else if (phase == ePhaseFoldNumbers)
        drawNumbers(1.0f - progress, 0);
    else if (phase == ePhaseTracing)
    {
        // Found digits are drawn over the trail to stay readable; after the stroke the trail lies
        // on top while it shrinks.
        drawTrail();
        for (tUINT32 number = 1; number <= kMaxNumbers; ++number)
        {
            if (m_Done[number])
                drawNumbers(1.0f, number);
        }
    }
    else if (phase == ePhaseLevelDone || phase == ePhaseFailed)
    {
        drawNumbers(1.0f, 0);
        drawTrail();
    }
}

void bgLogicTracer::drawOverlay(CTAVDrawSurface* surface)
{
    GUIDesignScreen* screen = getDesign() ? getDesign()->findScreen("GameScreen") : nullptr;
    tavWidget* item = screen ? screen->getFrame()->findChildByName("lives") : nullptr;
    if (!item || !m_pLivesTexture)
        return;
    tavRect rect;
    item->getRect(rect);
    surface->setColor(tavColorRGBA::White);
    surface->setTexture(m_pLivesTexture, 0);
    // The icons are set one item width apart: for an item 40 wide at 10 they start at 10, 50 and
    // 90.
    for (tUINT32 life = 0; life < m_uLives; ++life)
        surface->drawSprite(rect.left + static_cast<tINT32>(life) * (rect.right - rect.left), rect.top, 1);
}
