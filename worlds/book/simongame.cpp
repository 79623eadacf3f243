/*
 * Plays three tunes in turn, has each repeated on eight keys, and ends in free play. Two state
 * machines are at work: the base's state decides whether updateGame runs at all, and the
 * CGamePlayState phase decides what it does. The phase clock advances only at the end of
 * updateGame, so opening the help screen pauses a tune. startTune sets the notes and the pace,
 * playTune sounds them, handleInput and answer judge the player, and the drawing code reads the
 * same phase and positions.
 */
#include "worlds/book/simongame.h"

#include "audio/soundengine.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"

namespace
{
// "win" is played when a tune is answered; it is loaded with the notes so
// that the success is heard.
const char* const kSamples[] = {"/game/note0", "/game/note1", "/game/note2", "/game/note3", "/game/note4",
                                "/game/note5", "/game/note6", "/game/note7", "/game/bumnote", "/game/win",
                                nullptr};

// A length byte, then up to 15 notes.
const tUINT8 kTunes[SimonGame::kLevels][16] = {
    {4, 0, 0, 5, 4},
    {6, 0, 1, 5, 4, 3, 7},
    {6, 0, 1, 3, 7, 5, 4},
};

// Applies before the first tune only; later tunes start as soon as the verdict time is over.
const tFLOAT32 kReadySeconds = 1.0f;
// How long the right or wrong prompt stays before the next tune or free play.
const tFLOAT32 kVerdictSeconds = 1.5f;
// A key goes dark after this share of the note interval.
const tFLOAT32 kLitShare = 0.7f;

// The region is flagged valid but not set here; the SimonNoteTrigger constructor sets it through
// setLit. The texture flag is added only when there is a texture.
tavGraphicsMaterial keyMaterial(CTAVTexture* texture)
{
    tavGraphicsMaterial material;
    material.pTexture = texture;
    material.Color = tavColorRGBA::White;
    material.flags = tavGraphicsMaterial::eValidRegion | tavGraphicsMaterial::eValidColor;
    if (texture)
        material.flags |= tavGraphicsMaterial::eValidTexture;
    return material;
}

CTAVTexture* designTexture(GUIDesign* design, const char* name)
{
    return design ? dynamic_cast<CTAVTexture*>(design->findAssetData(name)) : nullptr;
}

tavRect widgetRect(tavWidget* widget)
{
    tavRect rect;
    if (widget)
        widget->getRect(rect);
    return rect;
}
} // namespace

SimonNoteTrigger::SimonNoteTrigger(tINT32 note, const tavRect& key, const tavRect& label, CTAVTexture* keyTexture,
                                   CTAVTexture* labelTexture)
    : m_iNote(note), m_KeyRect(key), m_LabelRect(label), m_KeyMaterial(keyMaterial(keyTexture)),
      m_LabelMaterial(keyMaterial(labelTexture))
{
    setLit(0);
}

void SimonNoteTrigger::setLit(tINT32 lit)
{
    // Reduced to 0 or 1 because it serves as a region number. For note 3 the label region is 6
    // when dark and 7 when lit.
    lit = lit ? 1 : 0;
    m_KeyMaterial.iRegion = lit;
    m_LabelMaterial.iRegion = 2 * m_iNote + lit;
}

void SimonNoteTrigger::playNote() const
{
    char name[] = "notex";
    // Overwrites the x, the last character before the terminating zero: note 3 gives "note3".
    // There is room for a single digit, so notes must stay within 0 to 9.
    name[sizeof(name) - 2] = static_cast<char>('0' + m_iNote);
    CTAVAudioEngine::get()->playSampleByName(name);
}

void SimonNoteTrigger::draw(CTAVDrawSurface* surface) const
{
    surface->setMaterial(&m_KeyMaterial);
    surface->drawRect(m_KeyRect);
    surface->setMaterial(&m_LabelMaterial);
    surface->drawRect(m_LabelRect);
}

void SimonGame::init()
{
    CTAVAudioEngine::get()->loadSamples(kSamples, 0);
    MicroGameBase::init();
    setPlayState(ePlayReady);
    m_iLevel = 0;
    m_iPrompt = ePromptNone;

    GUIDesign* design = getDesign();
    CTAVTexture* keyTexture = designTexture(design, "trigger");
    CTAVTexture* labelTexture = designTexture(design, "labels");
    m_pNotesTexture = designTexture(design, "notes");
    m_pPromptTexture = designTexture(design, "prompt");
    m_StaffArea = widgetRect(findGameWidget("score_area"));
    m_PromptArea = widgetRect(findGameWidget("prompt_area"));
    const tavRect t = widgetRect(findGameWidget("trigger_area"));
    // Only the top and bottom of the label area count; each label takes its left and right from
    // its key.
    const tavRect l = widgetRect(findGameWidget("label_area"));

    // A reversed area gives keys of no width.
    const tINT32 w = t.right > t.left ? static_cast<tINT32>(static_cast<tUINT32>(t.right - t.left) / kNotes) : 0;
    m_Keys.clear();
    for (tINT32 note = 0; note < kNotes; ++note)
    {
        // The key width is rounded down, so the remainder stays unused at the right: an area 650
        // wide gives keys of 81 and leaves 2 pixels without a key.
        const tINT32 x = t.left + note * w;
        m_Keys.emplace_back(note, tavRect{x, x + w, t.top, t.bottom}, tavRect{x, x + w, l.top, l.bottom}, keyTexture,
                            labelTexture);
    }
}

// Needs m_iLevel below kLevels, as it indexes kTunes. The tune pointer skips the length byte, so
// position 0 is the first note. The interval falls from 0.8 s to 0.7 s and 0.6 s over the levels.
void SimonGame::startTune()
{
    unlightKeys();
    m_iPrompt = ePromptListen;
    setPlayState(ePlayTune);
    m_pTune = kTunes[m_iLevel] + 1;
    m_iTuneLength = kTunes[m_iLevel][0];
    m_fNoteInterval = 0.8f - 0.1f * static_cast<tFLOAT32>(m_iLevel);
    m_iPlayPosition = 0;
}

void SimonGame::updateGame(tFLOAT32 dt)
{
    switch (getPlayState())
    {
    case ePlayReady:
        if (getPlayTime() > kReadySeconds)
            startTune();
        break;
    case ePlayTune:
        playTune();
        break;
    case ePlayAnswer:
        handleInput(false);
        break;
    case ePlayRight:
    case ePlayWrong:
        unlightKeys();
        m_iPrompt = getPlayState() == ePlayRight ? ePromptRight : ePromptWrong;
        if (getPlayTime() > kVerdictSeconds)
        {
            // A wrong answer moves on as well; no tune is repeated. After the last one m_iLevel
            // equals kLevels, which is no valid index into kTunes, so startTune must not follow.
            ++m_iLevel;
            if (m_iLevel >= kLevels)
                setPlayState(ePlayFree);
            else
                startTune();
        }
        break;
    case ePlayFree:
        m_iPrompt = ePromptFreePlay;
        // Free play has no end of its own here; the player leaves through the base's "exit"
        // widget.
        handleInput(true);
        break;
    default:
        break;
    }
    CGamePlayState::update(dt);
}

void SimonGame::playTune()
{
    // m_iPlayPosition counts the notes already sounded, so the current one is at position - 1. On
    // level 0 a key goes dark after 0.56 s and the next note comes after 0.8 s; the gap lets a
    // note played twice in a row be seen as two.
    const tFLOAT32 time = getPlayTime();
    if (time > kLitShare * m_fNoteInterval && m_iPlayPosition > 0)
        m_Keys[m_pTune[m_iPlayPosition - 1]].setLit(0);
    if (time <= m_fNoteInterval)
        return;
    // Tested only after the interval has passed, so the last note gets its full time before the
    // player's turn.
    if (m_iPlayPosition >= m_iTuneLength)
    {
        m_iPrompt = ePromptYourTurn;
        setPlayState(ePlayAnswer);
        m_iAnswerPosition = 0;
        m_iHeldNote = -1;
        return;
    }
    SimonNoteTrigger& key = m_Keys[m_pTune[m_iPlayPosition]];
    key.playNote();
    key.setLit(1);
    ++m_iPlayPosition;
    // Each note is timed from 0, by entering the same phase again.
    restartPlayTime();
}

void SimonGame::handleInput(bool freePlay)
{
    // Keys are darkened and relit on each call, so the light follows the pointer while the button
    // is held.
    unlightKeys();
    bool anyLit = false;
    if (tavPointerState.m_bLeftHeld)
    {
        for (SimonNoteTrigger& key : m_Keys)
        {
            if (!key.getKeyRect().isInside(tavPointerState.m_iX, tavPointerState.m_iY))
                continue;
            key.setLit(1);
            anyLit = true;
            // A key held down counts once. Sliding onto another key changes the held note and so
            // counts as a new one, without letting go.
            if (key.getNote() == m_iHeldNote)
                continue;
            m_iHeldNote = key.getNote();
            if (freePlay)
                key.playNote();
            else
                answer(key);
        }
    }
    // A repeated note is answered by letting go and pressing again.
    if (!anyLit)
        m_iHeldNote = -1;
}

void SimonGame::answer(SimonNoteTrigger& key)
{
    CTAVAudioEngine* audio = CTAVAudioEngine::get();
    if (m_iAnswerPosition < m_iTuneLength && key.getNote() == m_pTune[m_iAnswerPosition])
    {
        key.playNote();
        // The last correct note and "win" are started together, and the phase change stops further
        // answers. A single wrong note, below, ends the attempt.
        if (++m_iAnswerPosition == m_iTuneLength)
        {
            setPlayState(ePlayRight);
            audio->playSampleByName("win");
        }
        return;
    }
    audio->playSampleByName("bumnote");
    setPlayState(ePlayWrong);
}

void SimonGame::unlightKeys()
{
    for (SimonNoteTrigger& key : m_Keys)
        key.setLit(0);
}

std::vector<tINT32> SimonGame::getTune() const
{
    return m_pTune ? std::vector<tINT32>(m_pTune, m_pTune + m_iTuneLength) : std::vector<tINT32>();
}

tINT32 SimonGame::staffRegion(tINT32 k)
{
    // Region 0 is the blank head; a texture without coloured heads shows
    // only that.
    const tINT32 coloured = m_pNotesTexture ? static_cast<tINT32>(m_pNotesTexture->getNumRegions()) - 1 : 0;
    if (coloured < 1)
        return 0;
    const tINT32 state = getPlayState();
    // While the tune plays only the note sounding last is coloured; while the player answers, the
    // notes already given and the next one due are. In the verdict phases all heads are blank.
    const bool lit = (state == ePlayTune && k == m_iPlayPosition - 1) || (state == ePlayAnswer && k <= m_iAnswerPosition);
    // Colours repeat along the tune: with three coloured regions, notes 0 to 4 use regions 1, 2,
    // 3, 1, 2.
    return lit ? 1 + k % coloured : 0;
}

bool SimonGame::showsStaff()
{
    const tINT32 state = getPlayState();
    // Also guards drawStaff, which uses the texture and the tune without testing them again.
    return state != ePlayReady && state != ePlayFree && m_pNotesTexture && m_pTune;
}

void SimonGame::drawStaff(CTAVDrawSurface* surface)
{
    if (!showsStaff())
        return;
    surface->setColor(tavColorRGBA::White);
    const tINT32 hw = static_cast<tINT32>(m_pNotesTexture->getRegionPixelWidth(0));
    for (tINT32 k = 0; k < m_iTuneLength; ++k)
    {
        surface->setTexture(m_pNotesTexture, staffRegion(k));
        // Heads stand one head width apart, and each note step is half a head high, with higher
        // notes further up: at a width of 16, note 0 lies 64 below the top of the area and note 7
        // lies 8 below.
        surface->drawSprite(m_StaffArea.left + k * hw, m_StaffArea.top + ((kNotes - m_pTune[k]) * hw) / 2, 0);
    }
}

void SimonGame::drawGame()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    if (!surface)
        return;
    if (getGameScreen())
        CTAVGUI::get()->drawWidgetTree(getGameScreen());
    for (const SimonNoteTrigger& key : m_Keys)
        key.draw(surface);
    drawStaff(surface);
    if (m_iPrompt != ePromptNone && m_pPromptTexture)
    {
        // Prompt values start at 1 because 0 means none, so ePromptListen, 2, shows region 1.
        surface->setTexture(m_pPromptTexture, m_iPrompt - 1);
        surface->setColor(tavColorRGBA::White);
        surface->drawRect(m_PromptArea);
    }
}
