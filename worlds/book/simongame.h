// The musical memory game of the picture book ("Musical Frog"): eight note
// keys in a row. The game plays a short tune, lighting each key as its note
// sounds, and the player repeats it on the keys. Three tunes, each a little
// faster, then the keys stay free to play. A small staff shows the tune's
// notes and a prompt picture says what is happening.
#pragma once

#include "game/playstate.h"
#include "graphics/gfx_material.h"
#include "worlds/book/dynamicobject.h"
#include "worlds/book/microgame.h"

#include <vector>

class CTAVDrawSurface;
class CTAVTexture;

// One key: its note, the key and label rectangles and their pictures.
class SimonNoteTrigger final : public CGameDynamicObject
{
public:
    SimonNoteTrigger(tINT32 note, const tavRect& key, const tavRect& label, CTAVTexture* keyTexture,
                     CTAVTexture* labelTexture);

    // Key region 1 when lit, else 0; label region 2 * note, + 1 when lit.
    void setLit(tINT32 lit);
    // Plays the sample "note<n>".
    void playNote() const;
    void draw(CTAVDrawSurface* surface) const;

    tINT32 getNote() const { return m_iNote; }
    const tavRect& getKeyRect() const { return m_KeyRect; }
    tINT32 isLit() const { return m_KeyMaterial.iRegion; }
    tINT32 getLabelRegion() const { return m_LabelMaterial.iRegion; }

private:
    tINT32 m_iNote;
    tavRect m_KeyRect;
    tavRect m_LabelRect;
    tavGraphicsMaterial m_KeyMaterial;
    tavGraphicsMaterial m_LabelMaterial;
};

class SimonGame : public MicroGameBase, public CGamePlayState
{
public:
    // The phases of the game while the base is playing.
    enum
    {
        ePlayReady = 1,
        ePlayTune = 2,
        ePlayAnswer = 3,
        ePlayRight = 4,
        ePlayWrong = 5,
        ePlayFree = 6
    };
    // Prompt picture region + 1; 0 shows none.
    enum
    {
        ePromptNone = 0,
        ePromptRight = 1,
        ePromptListen = 2,
        ePromptYourTurn = 3,
        ePromptWrong = 4,
        ePromptFreePlay = 5
    };
    static const tINT32 kNotes = 8;
    static const tINT32 kLevels = 3;

    SimonGame() {}

    void init() override;
    void drawGame() override;
    void updateGame(tFLOAT32 dt) override;

    // getState is the game's, getPlayState its phase.
    using MicroGameBase::getState;
    tINT32 getPlayState() { return CGamePlayState::getState(); }
    tFLOAT32 getPlayTime() { return CGamePlayState::getTimeInState(); }
    tINT32 getLevel() const { return m_iLevel; }
    tFLOAT32 getNoteInterval() const { return m_fNoteInterval; }
    tINT32 getPlayPosition() const { return m_iPlayPosition; }
    tINT32 getAnswerPosition() const { return m_iAnswerPosition; }
    tINT32 getHeldNote() const { return m_iHeldNote; }
    tINT32 getPrompt() const { return m_iPrompt; }
    const std::vector<SimonNoteTrigger>& getKeys() const { return m_Keys; }
    // The notes of the current tune; empty before the first tune.
    std::vector<tINT32> getTune() const;
    // The "notes" region that note k of the tune shows on the staff now.
    tINT32 staffRegion(tINT32 k);
    // The staff shows the tune while it is played, answered and judged.
    bool showsStaff();

private:
    void startTune();
    void playTune();
    void handleInput(bool freePlay);
    void answer(SimonNoteTrigger& key);
    void unlightKeys();
    void drawStaff(CTAVDrawSurface* surface);
    // The play state again, its time from 0.
    void restartPlayTime() { setPlayState(getPlayState()); }
    void setPlayState(tINT32 state) { CGamePlayState::setState(state, 0); }

    CTAVTexture* m_pNotesTexture = nullptr;
    CTAVTexture* m_pPromptTexture = nullptr;
    tavRect m_StaffArea;
    tavRect m_PromptArea;
    const tUINT8* m_pTune = nullptr;
    tINT32 m_iTuneLength = 0;
    tINT32 m_iLevel = 0;
    tFLOAT32 m_fNoteInterval = 0.8f;
    tINT32 m_iPlayPosition = 0;
    tINT32 m_iAnswerPosition = 0;
    tINT32 m_iHeldNote = -1;
    tINT32 m_iPrompt = ePromptNone;
    std::vector<SimonNoteTrigger> m_Keys;
};
