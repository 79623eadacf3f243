// The picture book's animal sorting game: animals of two kinds walk out one
// after another towards the water; the player picks a walking animal up,
// carries it and drops it into the pen of its kind. A right drop scores,
// three in a pen score a bonus and leave the pen; a wrong drop or an animal
// that walks into the water costs a life. Ten points win, the fifth life lost
// ends the game once the running animations are over.
#pragma once

#include "graphics/texture_animation.h"
#include "worlds/book/dynamicobject.h"
#include "worlds/book/microgame.h"

class CAudioDataSource;
class CTAVTexture;
class Game_World_AnimalSorting;

// Final: the game deletes its animals as they are.
class Animal final : public CGameDynamicObject
{
public:
    enum
    {
        eInactive = 0,
        eWalk = 1,
        eCarried = 2,
        eDropped = 3,
        eIdle = 4,
        eWin = 5,
        eFail = 6
    };

    Animal(Game_World_AnimalSorting* game, CTAVTextureAnimationData* animations);

    void setState(tINT32 state, tINT32 parameter = 0);
    void update(tFLOAT32 dt) override;
    void draw() const;
    // Only a walking animal is hit, within its kind's picture size.
    tINT32 hitTest(const tavPoint2i& point) const;

    tINT32 getState() const { return m_iState; }
    // Leaves the animal in the state without playing anything.
    void forceState(tINT32 state) { m_iState = state; }
    tINT32 getKind() const { return m_iKind; }
    tINT32 hasWalkedIn() const { return m_bWalkedIn; }
    tavWidget* getStartWidget() const { return m_pStartWidget; }
    const tavTextureAnimationPlayer& getPlayer() const { return m_Player; }

private:
    CTAVTexture* kindTexture() const;
    // A new animation has not ended yet, whatever the player's last update
    // reported for the one before.
    void playAnimation(const char* name);

    tINT32 m_iState = eInactive;
    tINT32 m_iKind = 0;
    tavWidget* m_pStartWidget = nullptr;
    tINT32 m_bWalkedIn = 0;
    tavTextureAnimationPlayer m_Player;
    bool m_bAnimationEnded = false;
    Game_World_AnimalSorting* m_pGame;
};

class Game_World_AnimalSorting : public MicroGameBase
{
public:
    static constexpr tINT32 kAnimals = 32;
    static constexpr tINT32 kLives = 5;
    static constexpr tINT32 kWinningScore = 10;
    static constexpr tINT32 kFullPen = 3;
    // The lives ran out: the running win and fail animations finish first.
    static constexpr tINT32 eStateEnding = 11;

    Game_World_AnimalSorting() {}
    ~Game_World_AnimalSorting() override;

    void init() override;
    void update(tFLOAT32 dt) override;
    void drawGame() override;

    // The verdict on an animal that was dropped or has walked in.
    void judge(Animal* animal);

    CTAVTexture* getKindTexture(tINT32 kind) const { return m_pKindTextures[kind & 1]; }
    CTAVTextureAnimationData* getAnimationSet() const { return m_pAnimationSet; }
    CAudioDataSource* getSplashSample() const { return m_pSplash; }
    Animal* getAnimal(tINT32 index) const { return m_pAnimals[index]; }
    Animal* getCarried() const { return m_pCarried; }
    tINT32 getPenCount(tINT32 pen) const { return m_iPenCounts[pen]; }
    tFLOAT32 getSpawnRate() const { return m_fSpawnRate; }
    const tavPoint2i& getGrabOffset() const { return m_GrabOffset; }

private:
    void play(tFLOAT32 dt);
    void endGame(tFLOAT32 dt);
    void spawn(tFLOAT32 dt);
    void pickUp();
    void updateAnimals(tFLOAT32 dt);
    // -1 outside both pens.
    tINT32 penAt(const tavPoint2i& point) const;
    // Every animal idle in a pen of the kind goes to the state.
    void sendIdleAnimals(tINT32 kind, tINT32 state);
    // Stops the game's sounds for the verdict's sound.
    void playVerdict(const char* name);
    void loseLife();

    CAudioDataSource* m_pDrop = nullptr;
    CAudioDataSource* m_pPickup = nullptr;
    CAudioDataSource* m_pSplash = nullptr;
    CTAVTexture* m_pPenTexture = nullptr;
    tavWidget* m_pForeground = nullptr;
    tavWidget* m_pPens[2] = {};
    CTAVTexture* m_pKindTextures[2] = {};
    CTAVTextureAnimationData* m_pAnimationSet = nullptr;
    Animal* m_pAnimals[kAnimals] = {};
    Animal* m_pCarried = nullptr;
    tINT32 m_iPenCounts[2] = {};
    tFLOAT32 m_fDifficultyTimer = 10.0f;
    tFLOAT32 m_fSpawnTimer = 1.0f;
    tFLOAT32 m_fSpawnRate = 0.4f;
    tavPoint2i m_GrabOffset;
};
