// The tracer: numbered discs are dealt on the 8 x 8 board, shown a few
// seconds and hidden, and the player traces one stroke over them in order,
// in roughly straight lines, with the button held. Levels grow; some add a
// twist (reverse order, a repeated number, or a special disc).
#pragma once

#include "worlds/boardgames/bglogicbase.h"

#include <memory>
#include <vector>

class bgLogicTracer : public bgLogicHandlerBase
{
public:
    enum
    {
        ePhaseSetUp = 1,
        ePhaseUnfoldDiscs,
        ePhaseStage,
        ePhaseUnfoldNumbers,
        ePhaseShowNumbers,
        ePhaseFoldNumbers,
        ePhaseWaitForPress,
        ePhaseTracing,
        ePhaseLevelDone,
        ePhaseFailed,
        ePhaseInterlude,
        ePhaseGameOver
    };
    enum
    {
        eSpecialLife = 1,
        eSpecialFail = 5
    };
    enum
    {
        eOrderReverse = 1,
        eOrderExtra = 5
    };
    static constexpr tUINT32 kCells = 64;
    static constexpr tUINT32 kMaxLives = 5;

    struct TrailDot
    {
        tINT32 x = 0;
        tINT32 y = 0;
        tINT32 size = 0;
    };

    explicit bgLogicTracer(GameSession* session);
    ~bgLogicTracer() override;

    tINT32 onActivated(tavWidget* widget) override;
    tINT32 initGUI() override;
    // Level 0, score 0, lives 2, from the level set-up.
    tINT32 loadInitialBoard() override;
    void setUpTwoPlayers() override;
    tINT32 getBoardString(std::string& out) override { return 1; }
    tINT32 loadBoardString(const std::string& text) override;
    // A game read back resumes at the set-up of its stored level.
    tINT32 serialize(CTAVFile& file) override;
    void draw(tINT32 ignored) override;
    void drawOverlay(CTAVDrawSurface* surface) override;
    // The phases, while the game screen is shown.
    void update(tFLOAT32 dt) override;
    void nextPlayer() override;
    CXMLDocument* boardStringToNewStateXML(const char* text) override { return nullptr; }
    // The phase entry: its timers, duration, sound and screen.
    void resetSelection(tUINTPTR phase) override;

    void setLevel(tUINT32 level);

    // 0 points right, 2 up, 4 left, 6 down (y grows downwards).
    static tINT32 directionSector(tINT32 dx, tINT32 dy);
    // The same sector or one of its two neighbours.
    static bool sectorsAgree(tINT32 reference, tINT32 sector);
    // The numbered discs and all discs dealt at the level.
    static tUINT32 numbersAt(tUINT32 level, tUINT32 extra);
    static tUINT32 discsAt(tUINT32 level, tUINT32 extra);

    tUINT32 getPhase() const { return static_cast<tUINT32>(getSelectedPiece()); }
    tFLOAT32 getPhaseDuration() const { return m_SelectionTimers[1]; }
    tUINT32 getLevel() const { return m_uLevel; }
    tUINT32 getScore() const { return m_uScore; }
    tUINT32 getShownScore() const { return m_uShownScore; }
    tUINT32 getLives() const { return m_uLives; }
    tUINT32 getCount() const { return m_uCount; }
    tUINT32 getNext() const { return m_uNext; }
    tUINT32 getOrderTwist() const { return m_uOrderTwist; }
    tUINT32 getSpecialTwist() const { return m_uSpecialTwist; }
    tUINT8 getColour(tUINT32 cell) const { return m_Colour[cell]; }
    tUINT8 getNumber(tUINT32 cell) const { return m_Number[cell]; }
    tUINT8 getSpecial(tUINT32 cell) const { return m_Special[cell]; }
    const std::vector<TrailDot>& getTrail() const { return m_Trail; }
    // For a test that places a disc where the deal put none.
    void setSpecial(tUINT32 cell, tUINT8 kind) { m_Special[cell] = kind; }
    void setLives(tUINT32 lives) { m_uLives = lives; }

private:
    // Kept until the logic goes: the loader hands its textures over.
    CTAVTexture* loadTexture(const char* name);
    void newGame();
    void dealLevel();
    // The colour-disc region, within what the texture holds.
    tUINT8 colourRegion(tUINT32 wanted) const;
    tUINT32 stepToCell(bool (bgLogicTracer::*fits)(tUINT32) const) const;
    bool isPlainDisc(tUINT32 cell) const { return m_Colour[cell] && !m_Number[cell]; }
    bool isUnnumbered(tUINT32 cell) const { return !m_Number[cell]; }
    void updateReveal();
    void updateTracing(tFLOAT32 dt);
    void growTrail();
    // False when the stroke turned away from its line.
    bool sampleDirection();
    void touchCell(tUINT32 cell);
    void shrinkTrail();
    void finishLevel();
    void finishAttempt();
    void updateTexts();
    void drawDiscs(tFLOAT32 fraction);
    void drawNumbers(tFLOAT32 fraction, tUINT32 onlyNumber);
    void drawTrail();

    std::vector<std::unique_ptr<CTAVTexture>> m_Textures;
    std::vector<TrailDot> m_Trail;
    tUINT32 m_uCount = 0;
    tUINT32 m_uNext = 0;
    tUINT32 m_uLastTraced = 0;
    tUINT8 m_Done[10] = {};
    tUINT32 m_uScore = 0;
    tUINT32 m_uShownScore = 0;
    tUINT32 m_uBestScore = 0;
    tUINT32 m_uBestLevel = 0;
    tUINT32 m_uLives = 2;
    tUINT32 m_uLevel = 0;
    tUINT32 m_uExtra = 1;
    tUINT32 m_uSpecialTwist = 0;
    tUINT32 m_uOrderTwist = 0;
    tUINT32 m_uMultiplier = 1;
    tUINT8 m_Colour[kCells] = {};
    tUINT8 m_Number[kCells] = {};
    tUINT8 m_Special[kCells] = {};
    tINT32 m_iSampleX = 0;
    tINT32 m_iSampleY = 0;
    tINT32 m_iLastSector = -1;
    tINT32 m_iReferenceSector = -1;
    tFLOAT32 m_PulseTimer = 0.0f;
};
