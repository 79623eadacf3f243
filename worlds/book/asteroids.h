// World 16, the arcade shooter: six teeth stand in two rows, attackers fly
// across the field along straight lines, and each click sets off a growing
// blast that destroys the attackers it catches at its edge. A wave sends a
// number of attackers and gives a number of shots; the game ends when the
// last tooth is gone.
#pragma once

#include "core/gamecode/gameobject.h"
#include "core/tavlib/mathutils.h"
#include "worlds/book/microgame.h"

class CTAVTexture;
class tavGUIImageButton;
class tavWidget;

const tINT32 kAsteroidsFieldWidth = 640;
const tINT32 kAsteroidsFieldHeight = 426;
const tINT32 kAsteroidsTeeth = 6;
const tINT32 kAsteroidsAttackers = 5;
const tINT32 kAsteroidsMissiles = 16;
const tINT32 kAsteroidsShotIcons = 10;

// A sprite: a texture drawn in white over its rectangle while active.
class CGameObjectAsterBase : public CGameObject
{
public:
    // Takes the already loaded texture "gfx/<name>" and its picture's size.
    explicit CGameObjectAsterBase(const char* name = nullptr);

    using CGameObject::setPosition;
    void setPosition(tINT32 x, tINT32 y) override;
    // Takes the size of the texture's region 0.
    virtual void setTexture(CTAVTexture* texture);
    void draw() override;

    void setSize(tINT32 width, tINT32 height);
    void getRect(tavRect& out) const;

    tINT32 m_bActive = 1;
    tUINT32 m_uToothDamage = 0;
    CTAVTexture* m_pTexture = nullptr;
    tINT32 m_iX = 0;
    tINT32 m_iY = 0;
    tINT32 m_iWidth = 0;
    tINT32 m_iHeight = 0;
};

// A shot icon.
class Bullet : public CGameObjectAsterBase
{
public:
    Bullet() : CGameObjectAsterBase("toofpaste") {}
};

// A blast that grows to its full size in a second and shrinks away in the
// next.
class Missile : public CGameObjectAsterBase
{
public:
    Missile();

    // Only when not exploding and inside the display surface.
    void explodeAt(tFLOAT32 x, tFLOAT32 y);
    void update(tFLOAT32 dt) override;

    tINT32 m_iMaxBlastSize = 80;
    tFLOAT32 m_fBlastTime = 0.0f;
    tFLOAT32 m_fBlastSize = 0.0f;
    tINT32 m_bExploding = 0;
    CGameObjectAsterBase m_Blast;
    tavPoint2f m_BlastCentre;
};

class Attacker : public CGameObjectAsterBase
{
public:
    enum
    {
        eReset = 0,
        eWaiting = 1,
        eAttacking = 2,
        eExploding = 3,
        eIdle = 4
    };

    Attacker();

    void setState(tINT32 state, tFLOAT32 parameter);
    void update(tFLOAT32 dt) override;

    tFLOAT32 m_fProgress = 0.0f;
    tINT32 m_iState = eIdle;
    tFLOAT32 m_fStateParameter = 0.0f;
    tavPoint2f m_Start;
    tavPoint2f m_End;
    CGameObjectAsterBase m_Sprite;
    tINT32 m_iKind = 0;
    tFLOAT32 m_fAnimationTime = 0.0f;
    tFLOAT32 m_fAnimationRate = 3.0f;
    tFLOAT32 m_fSpeed = 0.0f;
    tFLOAT32 m_fExplosionRate = 1.5f;

private:
    void choosePath();
    void attack(tFLOAT32 dt);
    // True when a blast or a tooth caught the sprite.
    bool checkHits();
};

// The running game, driven through the installed state function.
class GameState
{
public:
    typedef void (*StateFunction)(tFLOAT32 dt);

    GameState();
    virtual ~GameState();

    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual void update(tFLOAT32 dt) { m_pStateFunction(dt); }
    virtual void draw();

    void setStateFunction(StateFunction function);
    StateFunction getStateFunction() const { return m_pStateFunction; }
    void setToothState(tINT32 tooth, tUINT32 damage);
    void setBanner(const char* name);

    void titleScreen();
    void startGame();
    void newGame();
    void startWave();
    void playUpdate(tFLOAT32 dt);
    void endWave();
    void gameOver();
    void updateMissiles(tFLOAT32 dt);
    void updateAttackers(tFLOAT32 dt);

    CGameObjectAsterBase* m_pBanner;
    CGameObjectAsterBase* m_pBackground;
    CGameObjectAsterBase* m_pTeeth[kAsteroidsTeeth];
    Attacker* m_pAttackers[kAsteroidsAttackers] = {};
    Missile* m_pMissiles[kAsteroidsMissiles] = {};
    Bullet* m_pShotIcons[kAsteroidsShotIcons] = {};
    tFLOAT32 m_fTimeInState = 0.0f;
    StateFunction m_pStateFunction = nullptr;
    tINT32 m_iScore = 0;
    tINT32 m_iWave = 0;
    tINT32 m_iTeethLeft = kAsteroidsTeeth;
    tINT32 m_iAttackersToSend = 0;
    tUINT32 m_uShots = 0;
    tavWidget* m_pTitleFrame = nullptr;

private:
    // The wave's objects, made anew by each wave.
    void deleteWaveObjects();
    // The play button at the height, starting a game.
    tavGUIImageButton* makePlayButton(tINT32 y);

    tavGUIImageButton* m_pGameOverButton = nullptr;
};

// The state functions; each acts on the current game state.
void asteroidsTitleState(tFLOAT32 dt);
void asteroidsGetReadyState(tFLOAT32 dt);
void asteroidsPlayState(tFLOAT32 dt);
void asteroidsEndOfWaveState(tFLOAT32 dt);
void asteroidsGameOverState(tFLOAT32 dt);

class AsteroidsGame : public MicroGameBase
{
public:
    static const tINT32 kToothTextures = 14;
    static const tINT32 kBlastTextures = 5;
    static const tINT32 kAttackerFrames = 8;
    static const tINT32 kAttackerKinds = 3;

    AsteroidsGame();
    ~AsteroidsGame() override;

    void init() override;
    void drawGame() override;
    void updateGame(tFLOAT32 dt) override;

    // The pictures the game's sprites look up; a step of init.
    void loadTextures();
    GameState* getGameState() const { return m_pGameState; }

    GameState* m_pGameState = nullptr;
    CTAVTexture* m_pToothTextures[16] = {};
    CTAVTexture* m_pBlastTextures[16] = {};
    // Frame f of kind k at 3 f + k.
    CTAVTexture* m_pAttackerTextures[24] = {};
    CTAVTexture* m_pScoreTexture = nullptr;
    CTAVTexture* m_pLevelTexture = nullptr;
    CTAVTexture* m_pShotTexture = nullptr;
    CTAVTexture* m_pBangTexture = nullptr;
};

// The game and the game state made last; null once they are deleted.
AsteroidsGame* currentAsteroidsGame();
GameState* currentGameState();
