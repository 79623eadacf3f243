/*
 * Runs a wave-based shooter from its title screen to game over. AsteroidsGame loads the assets and
 * owns a GameState, whose update calls whichever state function is installed; the functions lead
 * from title to get ready, play and end of wave, then back to get ready or on to game over. During
 * play a click starts a Missile blast, and the attackers do the hit testing themselves, changing
 * score and teeth in the GameState. Sprites and state functions reach the game and its state
 * through two file-level pointers set by the constructors, so the game must exist and its textures
 * be loaded before a GameState is made.
 */
#include "worlds/book/asteroids.h"

#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "core/tavlib/utils.h"
#include "filesystem/filesys.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/gfx_font_manager.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/inputmanager.h"

#include <cmath>
#include <string>

namespace
{
// Neither pointer owns its object. The constructors set them and each destructor clears its own,
// so code that may run without a game or state tests them for null.
AsteroidsGame* s_pCurrentGame = nullptr;
GameState* s_pCurrentState = nullptr;

const tINT32 kBannerX = 160;
const tINT32 kBannerY = 100;
const tINT32 kBannerWidth = 320;
const tINT32 kBannerHeight = 200;
// Damage runs from 0, whole, to 6, gone, which makes seven pictures for each row of teeth.
const tUINT32 kToothDestroyed = 6;
const tFLOAT32 kBannerSeconds = 3.0f;

void play(const char* name)
{
    CTAVAudioEngine::get()->playSampleByName(name);
}

CTAVTexture* load(const char* name)
{
    return CTAVTextureManager::get()->loadTextureForScenario(name);
}

// Serves both the title button and the game over button. The GUI root is cleared before the game
// starts, so the button no longer takes clicks during play.
void onPlayPressed(tavGUIWidgetCallback*, tavWidget*)
{
    play("sfx/onclick");
    CTAVGUI::get()->setRoot(nullptr);
    if (s_pCurrentState)
        s_pCurrentState->startGame();
}

tavGUIWidgetCallback s_PlayCallback = {onPlayPressed};

// The display surface's own rectangle wins; the fixed 640 by 426 field stands in when there is no
// surface.
tavRect fieldRect()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    if (surface)
        return surface->getRect();
    tavRect field;
    field.right = kAsteroidsFieldWidth;
    field.bottom = kAsteroidsFieldHeight;
    return field;
}

void drawNumber(CTAVDrawSurface* surface, tINT32 value, tINT32 x, tINT32 y)
{
    std::string text;
    tavSprintf(text, "%d", value);
    surface->drawText(text.c_str(), x, y, tavFontTextOptions());
}

void drawIcon(CTAVDrawSurface* surface, CTAVTexture* icon, tINT32 x, tINT32 y, tINT32 alignment)
{
    if (!icon)
        return;
    surface->setTexture(icon, 0);
    surface->setColor(tavColorRGBA::White);
    surface->drawSprite(x, y, alignment);
}
} // namespace

AsteroidsGame* currentAsteroidsGame()
{
    return s_pCurrentGame;
}

GameState* currentGameState()
{
    return s_pCurrentState;
}

// Sprites.

CGameObjectAsterBase::CGameObjectAsterBase(const char* name)
{
    // A sprite without a name starts with no texture and zero size, as the teeth and the banner do
    // until they are given a picture.
    if (!name)
        return;
    // This looks the texture up by name and takes the size of the whole texture, whereas
    // setTexture takes that of region 0.
    m_pTexture = CTAVTextureManager::get()->findTexture(std::string("gfx/") + name);
    if (m_pTexture)
    {
        m_iWidth = static_cast<tINT32>(m_pTexture->getWidth());
        m_iHeight = static_cast<tINT32>(m_pTexture->getHeight());
    }
}

void CGameObjectAsterBase::setPosition(tINT32 x, tINT32 y)
{
    m_iX = x;
    m_iY = y;
}

void CGameObjectAsterBase::setTexture(CTAVTexture* newTexture)
{
    m_pTexture = newTexture;
    // A null texture keeps the previous width and height, so the rectangle used for hit tests does
    // not collapse.
    if (!newTexture)
        return;
    m_iWidth = static_cast<tINT32>(newTexture->getRegionPixelWidth(0));
    m_iHeight = static_cast<tINT32>(newTexture->getRegionPixelHeight(0));
}

void CGameObjectAsterBase::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    if (!m_bActive || !m_pTexture || !surface)
        return;
    surface->setTexture(m_pTexture, 0);
    surface->setColor(tavColorRGBA::White);
    surface->drawRect(m_iX, m_iY, m_iX + m_iWidth, m_iY + m_iHeight);
}

void CGameObjectAsterBase::setSize(tINT32 width, tINT32 height)
{
    m_iWidth = width;
    m_iHeight = height;
}

void CGameObjectAsterBase::getRect(tavRect& out) const
{
    out.left = m_iX;
    out.right = m_iX + m_iWidth;
    out.top = m_iY;
    out.bottom = m_iY + m_iHeight;
}

// The missile itself stays inactive for good; what appears on screen is m_Blast, which is switched
// on for each explosion.
Missile::Missile() : m_Blast("bang")
{
    m_bActive = 0;
    m_Blast.m_bActive = 0;
}

void Missile::explodeAt(tFLOAT32 x, tFLOAT32 y)
{
    tINT32 px = static_cast<tINT32>(x);
    tINT32 py = static_cast<tINT32>(y);
    if (m_bExploding || !fieldRect().isInside(px, py))
        return;
    m_fBlastTime = 0.0f;
    m_BlastCentre.x = x;
    m_BlastCentre.y = y;
    // This puts the blast's corner, not its middle, on the point. playUpdate runs updateMissiles
    // straight afterwards, which sets the size and centres it before any hit test or drawing.
    m_Blast.setPosition(px, py);
    m_Blast.m_bActive = 1;
    m_bExploding = 1;
}

void Missile::update(tFLOAT32 dt)
{
    if (!m_bExploding)
        return;
    m_fBlastTime += dt;
    tFLOAT32 maxSize = static_cast<tFLOAT32>(m_iMaxBlastSize);
    // The size rises and falls in a straight line over two seconds. With a maximum of 80 it is 20
    // after 0.25 s, 80 after 1 s and 40 after 1.5 s.
    m_fBlastSize = m_fBlastTime < 1.0f ? m_fBlastTime * maxSize : (2.0f - m_fBlastTime) * maxSize;
    // Taking off half the current size keeps the blast centred on the clicked point while it grows
    // and shrinks.
    m_Blast.setPosition(static_cast<tINT32>(m_BlastCentre.x - m_fBlastSize / 2.0f),
                        static_cast<tINT32>(m_BlastCentre.y - m_fBlastSize / 2.0f));
    m_Blast.setSize(static_cast<tINT32>(m_fBlastSize), static_cast<tINT32>(m_fBlastSize));
    // Just past two seconds the computed size is negative, but clearing both flags in the same
    // call keeps that rectangle from being drawn or tested for hits.
    if (m_fBlastTime > 2.0f)
    {
        m_bExploding = 0;
        m_Blast.m_bActive = 0;
    }
}

Attacker::Attacker()
{
    m_bActive = 0;
    m_Sprite.m_bActive = 0;
}

// Enters a state and does its entry work. The parameter depends on the state: seconds left while
// waiting, and the played share of the explosion, from 0 to 1, while exploding.
void Attacker::setState(tINT32 state, tFLOAT32 parameter)
{
    m_iState = state;
    m_fStateParameter = parameter;
    switch (state)
    {
    case eReset:
        m_iKind = tavRandomRange(0, AsteroidsGame::kAttackerKinds);
        m_fAnimationTime = 0.0f;
        m_fAnimationRate = static_cast<tFLOAT32>(tavRandomRange(3, 5));
        m_Sprite.m_bActive = 0;
        // The nested call overwrites m_iState, so eReset passes at once into eWaiting and update
        // does not meet it. The random delay keeps attackers reset together from all entering
        // together.
        setState(eWaiting, static_cast<tFLOAT32>(tavRandomRange(0, 5)));
        break;
    case eWaiting:
    case eIdle:
        m_Sprite.m_bActive = 0;
        break;
    case eAttacking:
        // The texture comes before choosePath because it gives the sprite the width and height
        // that place the start just outside the left edge.
        if (s_pCurrentGame)
            m_Sprite.setTexture(s_pCurrentGame->m_pAttackerTextures[0]);
        choosePath();
        m_fProgress = 0.0f;
        m_fExplosionRate = 1.5f;
        // A zero step runs attack once, which puts the sprite at its start and picks its frame
        // before it becomes visible. Progress must already be 0 here, or the sprite would appear
        // somewhere along the new path.
        update(0.0f);
        m_Sprite.m_bActive = 1;
        break;
    default:
        break;
    }
}

// Picks one of four crossings, from the right or left edge to the bottom or top, with random
// offsets, then a speed that tends to rise with the wave.
void Attacker::choosePath()
{
    tFLOAT32 w = static_cast<tFLOAT32>(m_Sprite.m_iWidth);
    tFLOAT32 h = static_cast<tFLOAT32>(m_Sprite.m_iHeight);
    const tFLOAT32 right = static_cast<tFLOAT32>(kAsteroidsFieldWidth);
    const tFLOAT32 bottom = static_cast<tFLOAT32>(kAsteroidsFieldHeight);
    auto r = [](tINT32 from, tINT32 to) { return static_cast<tFLOAT32>(tavRandomRange(from, to)); };
    switch (tavRandomRange(0, 4))
    {
    case 0:
        m_Start.x = right;
        m_Start.y = r(0, 100) - tavRandomFloat();
        m_End.x = r(0, 320) + 100.0f;
        m_End.y = bottom;
        break;
    case 1:
        m_Start.x = right;
        m_Start.y = bottom - r(0, 100);
        m_End.x = r(0, 320);
        m_End.y = -40.0f;
        break;
    case 2:
        m_Start.x = -w;
        m_Start.y = r(0, 100) - h;
        m_End.x = r(0, 320) + 320.0f;
        m_End.y = bottom;
        break;
    default:
        m_Start.x = -w;
        m_Start.y = bottom - r(0, 100) - 30.0f;
        m_End.x = r(0, 320) + 320.0f;
        m_End.y = -h;
        break;
    }
    tINT32 wave = s_pCurrentState ? s_pCurrentState->m_iWave : 1;
    tFLOAT32 pixelSpeed = r(2, 2 * wave + 4);
    tFLOAT32 length = std::hypot(m_End.x - m_Start.x, m_End.y - m_Start.y);
    // Speed is the share of the path covered per second, and dividing by the length makes the pace
    // in pixels independent of it. A length of 500 and a pixelSpeed of 5 give 0.4 * 5 * 0.1 = 0.2,
    // so the crossing takes 5 seconds at 100 pixels a second. A path of no length would divide by
    // zero, so it gets 1.
    m_fSpeed = length > 0.0f ? (200.0f / length) * pixelSpeed * 0.1f : 1.0f;
}

void Attacker::update(tFLOAT32 dt)
{
    switch (m_iState)
    {
    case eWaiting:
        m_fStateParameter -= dt;
        if (m_fStateParameter < 0.0f)
            setState(eAttacking, 0.0f);
        break;
    case eAttacking:
        attack(dt);
        break;
    case eExploding:
        if (s_pCurrentGame)
        {
            // The parameter is still below 1 here, so it maps onto frames 0 to 4; 0.5 gives frame
            // 2.
            tINT32 frame = static_cast<tINT32>(m_fStateParameter * AsteroidsGame::kBlastTextures);
            m_Sprite.setTexture(s_pCurrentGame->m_pBlastTextures[tavClamp(frame, 0, AsteroidsGame::kBlastTextures - 1)]);
        }
        // At a rate of 1.5 the explosion lasts about two thirds of a second. The attacker then
        // goes idle, which lets playUpdate send it again.
        m_fStateParameter += m_fExplosionRate * dt;
        if (m_fStateParameter >= 1.0f)
            setState(eIdle, 0.0f);
        break;
    default:
        break;
    }
}

// One step of flight: advance the animation, move along the line, then test for hits at the new
// position.
void Attacker::attack(tFLOAT32 dt)
{
    m_fAnimationTime += m_fAnimationRate * dt;
    if (m_fAnimationTime >= static_cast<tFLOAT32>(AsteroidsGame::kAttackerFrames))
        m_fAnimationTime = 0.0f;
    if (s_pCurrentGame)
    {
        tINT32 frame = static_cast<tINT32>(m_fAnimationTime);
        // The textures are grouped by frame, with the kinds side by side: frame 2 of kind 1 is at
        // 2 * 3 + 1 = 7.
        m_Sprite.setTexture(s_pCurrentGame->m_pAttackerTextures[frame * AsteroidsGame::kAttackerKinds + m_iKind]);
    }
    m_fProgress += m_fSpeed * dt;
    m_Sprite.setPosition(static_cast<tINT32>(m_Start.x + (m_End.x - m_Start.x) * m_fProgress),
                         static_cast<tINT32>(m_Start.y + (m_End.y - m_Start.y) * m_fProgress));
    // A hit has already moved the attacker to eExploding, so the end of the path no longer
    // matters.
    if (checkHits())
        return;
    // An attacker that gets across also explodes, but without scoring or harming a tooth.
    if (m_fProgress >= 1.0f)
        setState(eExploding, 0.0f);
}

// Blasts are tested before teeth, so an attacker touching both in one step counts as a kill and
// the tooth is spared. The first match ends the search, which limits an attacker to one kill score
// or one point of damage.
bool Attacker::checkHits()
{
    GameState* state = s_pCurrentState;
    if (!state)
        return false;
    tavRect sprite;
    m_Sprite.getRect(sprite);
    for (Missile* missile : state->m_pMissiles)
    {
        tavRect blast;
        // A finished missile keeps the rectangle of its last blast, so it has to be skipped by its
        // flag.
        if (!missile || !missile->m_bExploding)
            continue;
        missile->m_Blast.getRect(blast);
        if (blast.straddles(sprite))
        {
            play("sfx/kill");
            // Kills higher on the screen are worth more: a sprite at y 100 gives 400 points, one
            // at y 400 gives 100.
            state->m_iScore += static_cast<tINT32>(500.0f - static_cast<tFLOAT32>(m_Sprite.m_iY));
            setState(eExploding, 0.0f);
            return true;
        }
    }
    for (tINT32 i = 0; i < kAsteroidsTeeth; ++i)
    {
        CGameObjectAsterBase* tooth = state->m_pTeeth[i];
        tavRect toothRect;
        tooth->getRect(toothRect);
        // A destroyed tooth keeps its rectangle but lets attackers through. This also means that
        // m_iTeethLeft drops just once for each tooth.
        if (!toothRect.straddles(sprite) || tooth->m_uToothDamage >= kToothDestroyed)
            continue;
        play("sfx/hitteeth");
        setState(eExploding, 0.0f);
        state->setToothState(i, tooth->m_uToothDamage + 1);
        // setToothState has stored the new damage by now, so this is true on the hit that takes it
        // from 5 to 6.
        if (tooth->m_uToothDamage == kToothDestroyed)
            state->m_iTeethLeft -= 1;
        return true;
    }
    return false;
}

// The game state.

GameState::GameState()
{
    s_pCurrentState = this;
    m_pBanner = new CGameObjectAsterBase();
    m_pBanner->setPosition(kBannerX, kBannerY);
    m_pBanner->m_bActive = 0;
    m_pBackground = new CGameObjectAsterBase("titlescreen");
    // Setting the sprite's own texture again replaces the whole-texture size from the constructor
    // with that of region 0.
    m_pBackground->setTexture(m_pBackground->m_pTexture);
    m_pBackground->setPosition(0, 0);
    for (tINT32 i = 0; i < kAsteroidsTeeth; ++i)
    {
        m_pTeeth[i] = new CGameObjectAsterBase();
        // Pairs of teeth share a column, even ones below and odd ones above: tooth 3 stands at x
        // 150 + 135 = 285, y 10, and tooth 2 beneath it at y 331. The position must be set before
        // setToothState, which reads y to choose the row's pictures.
        m_pTeeth[i]->setPosition(150 + 135 * (i / 2), (i % 2) ? 10 : kAsteroidsFieldHeight - 95);
        setToothState(i, 0);
        // setToothState has just made the tooth visible; it stays hidden on the title screen until
        // newGame sets it again.
        m_pTeeth[i]->m_bActive = 0;
    }
    // This installs the first state function, which update calls without a null test.
    titleScreen();
}

GameState::~GameState()
{
    deleteWaveObjects();
    for (CGameObjectAsterBase* tooth : m_pTeeth)
        delete tooth;
    delete m_pBackground;
    delete m_pBanner;
    if (s_pCurrentState == this)
        s_pCurrentState = nullptr;
}

// Nulls each slot after deleting, so that drawing and updating skip it and a second call does no
// harm. The slots start null, which lets the first wave call this too.
void GameState::deleteWaveObjects()
{
    for (Attacker*& attacker : m_pAttackers)
    {
        delete attacker;
        attacker = nullptr;
    }
    for (Missile*& missile : m_pMissiles)
    {
        delete missile;
        missile = nullptr;
    }
    for (Bullet*& icon : m_pShotIcons)
    {
        delete icon;
        icon = nullptr;
    }
}

// Every change of state goes through here, so the timed states count their banner seconds from
// zero.
void GameState::setStateFunction(StateFunction function)
{
    m_pStateFunction = function;
    m_fTimeInState = 0.0f;
}

void GameState::setToothState(tINT32 tooth, tUINT32 damage)
{
    CGameObjectAsterBase* sprite = m_pTeeth[tooth];
    sprite->m_uToothDamage = damage;
    // The lower row, at y 331, uses pictures 0 to 6 and the upper row, at y 10, uses 7 to 13. An
    // upper tooth with damage 2 therefore shows picture 9.
    tUINT32 index = sprite->m_iY >= 200 ? damage : damage + 7;
    if (s_pCurrentGame && index < static_cast<tUINT32>(AsteroidsGame::kToothTextures))
        sprite->setTexture(s_pCurrentGame->m_pToothTextures[index]);
    sprite->m_bActive = damage < kToothDestroyed ? 1 : 0;
}

// Shows the picture at a fixed 320 by 200, whatever the texture's own size. The banner stays up
// until the get ready state hides it or another call replaces the picture.
void GameState::setBanner(const char* name)
{
    m_pBanner->m_pTexture = CTAVTextureManager::get()->findTexture(std::string("gfx/") + name);
    m_pBanner->setSize(kBannerWidth, kBannerHeight);
    m_pBanner->m_bActive = 1;
}

tavGUIImageButton* GameState::makePlayButton(tINT32 y)
{
    CTAVTexture* picture = CTAVTextureManager::get()->findTexture("gfx/btn_play");
    tINT32 width = picture ? static_cast<tINT32>(picture->getRegionPixelWidth(0)) : 0;
    // Subtracting half the picture's width centres the button; without a picture the width counts
    // as 0.
    return CTAVGUI::get()->createImageButton(kAsteroidsFieldWidth / 2 - width / 2, y,
                                             tavGUIImageButtonParams(picture, 0), &s_PlayCallback, 0, 1);
}

void GameState::titleScreen()
{
    setStateFunction(asteroidsTitleState);
    CTAVGUI* gui = CTAVGUI::get();
    tavGUIFrame* frame = gui->createFrame(0, 0, tavGUISize(640, 480), 1);
    m_pTitleFrame = frame;
    frame->addChild(makePlayButton(350));
    gui->setRoot(frame);
}

// Starts the first game and every replay alike, since both play buttons lead here. Play itself
// begins when the get ready state has run its time.
void GameState::startGame()
{
    m_pBackground->setTexture(CTAVTextureManager::get()->findTexture("gfx/playarea"));
    setBanner("getready");
    newGame();
    setStateFunction(asteroidsGetReadyState);
    play("sfx/startlevel");
}

void GameState::newGame()
{
    m_iScore = 0;
    // startWave adds one, so the first wave is number 1.
    m_iWave = 0;
    m_iTeethLeft = kAsteroidsTeeth;
    for (tINT32 i = 0; i < kAsteroidsTeeth; ++i)
        setToothState(i, 0);
    startWave();
}

// Builds the next wave from fresh objects. Tooth damage is left alone, so it carries over from
// wave to wave; newGame is what repairs the teeth.
void GameState::startWave()
{
    m_iWave += 1;
    tINT32 n = m_iWave;
    m_iAttackersToSend = 2 * n + 30;
    // Shots match attackers at first and then fall behind by one every four waves: wave 1 has 32
    // of each, wave 8 has 46 attackers and 44 shots.
    m_uShots = static_cast<tUINT32>(2 * n + 30 - n / 4);
    deleteWaveObjects();
    // A new attacker starts idle, and playUpdate sends it into the field.
    for (Attacker*& attacker : m_pAttackers)
        attacker = new Attacker();
    for (Missile*& missile : m_pMissiles)
        missile = new Missile();
    for (tINT32 i = 0; i < kAsteroidsShotIcons; ++i)
    {
        m_pShotIcons[i] = new Bullet();
        m_pShotIcons[i]->setTexture(m_pShotIcons[i]->m_pTexture);
        // The icons stack upwards from the bottom left, from y 382 for the first to y 76 for the
        // tenth.
        m_pShotIcons[i]->setPosition(5, kAsteroidsFieldHeight - 44 - 34 * i);
        m_pShotIcons[i]->m_bActive = static_cast<tUINT32>(i) < m_uShots ? 1 : 0;
    }
}

void GameState::updateMissiles(tFLOAT32 dt)
{
    for (Missile* missile : m_pMissiles)
        if (missile)
            missile->update(dt);
}

void GameState::updateAttackers(tFLOAT32 dt)
{
    for (Attacker* attacker : m_pAttackers)
        if (attacker)
            attacker->update(dt);
}

// One frame of play: fire, move blasts, move attackers, send idle ones out again, then look for
// the end of the game or wave.
void GameState::playUpdate(tFLOAT32 dt)
{
    CTAVInputManager* input = CTAVInputManager::get();
    if (input->wasMouseButtonPressed(0) && m_uShots > 0)
    {
        for (Missile* missile : m_pMissiles)
        {
            // The click goes to the first missile that is not exploding. If all are busy, no shot
            // is spent.
            if (missile->m_bExploding)
                continue;
            missile->explodeAt(static_cast<tFLOAT32>(input->getPointerX()),
                               static_cast<tFLOAT32>(input->getPointerY()));
            m_uShots -= 1;
            // Ten icons stand for the last ten shots, so none goes out until the count falls from
            // 10 to 9, which hides icon 9.
            if (m_uShots < static_cast<tUINT32>(kAsteroidsShotIcons))
                m_pShotIcons[m_uShots]->m_bActive = 0;
            play("sfx/shoot");
            break;
        }
    }
    // Blasts move before attackers, so the hit tests use this frame's blast sizes.
    updateMissiles(dt);
    updateAttackers(dt);
    bool allIdle = true;
    for (Attacker* attacker : m_pAttackers)
    {
        // The draw is repeated each frame for each idle attacker, so early waves refill the field
        // slowly; from wave 11 on the wave number always beats it.
        if (attacker->m_iState == Attacker::eIdle && m_iAttackersToSend > 0 && m_iWave > tavRandomRange(0, 10))
        {
            attacker->setState(Attacker::eReset, 0.0f);
            m_iAttackersToSend -= 1;
        }
        // Read after the reset above, so an attacker sent out this frame counts as busy and the
        // wave cannot end under it.
        allIdle = allIdle && attacker->m_iState == Attacker::eIdle;
    }
    // Loss is tested first: if the last attacker takes the last tooth, the game is over and no
    // wave bonus is paid.
    if (m_iTeethLeft == 0)
        gameOver();
    else if (m_iAttackersToSend == 0 && allIdle)
        endWave();
}

void GameState::endWave()
{
    // A whole tooth earns 60 points, one with damage 2 earns 40 and a destroyed one nothing. Each
    // shot left adds 20.
    for (CGameObjectAsterBase* tooth : m_pTeeth)
        m_iScore += 10 * (kAsteroidsTeeth - static_cast<tINT32>(tooth->m_uToothDamage));
    m_iScore += 20 * static_cast<tINT32>(m_uShots);
    setBanner("endwave");
    setStateFunction(asteroidsEndOfWaveState);
    play("sfx/winlevel");
}

void GameState::gameOver()
{
    play("sfx/failgame");
    setBanner("gameover");
    // One button serves every game over; the GUI deletes it with the scenario.
    if (!m_pGameOverButton)
        m_pGameOverButton = makePlayButton(320);
    CTAVGUI::get()->setRoot(m_pGameOverButton);
    setStateFunction(asteroidsGameOverState);
}

// Paints from back to front. The banner covers the sprites, and the GUI comes last so that the
// play button lies over the banner.
void GameState::draw()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    if (!surface)
        return;
    m_pBackground->draw();
    for (CGameObjectAsterBase* tooth : m_pTeeth)
        tooth->draw();
    if (m_pStateFunction != asteroidsTitleState)
    {
        for (Attacker* attacker : m_pAttackers)
            if (attacker)
                attacker->m_Sprite.draw();
        for (Missile* missile : m_pMissiles)
            if (missile && missile->m_bExploding)
                missile->m_Blast.draw();
        for (Bullet* icon : m_pShotIcons)
            if (icon)
                icon->draw();
        if (s_pCurrentGame)
        {
            drawIcon(surface, s_pCurrentGame->m_pScoreTexture, 20, 10, 1);
            drawIcon(surface, s_pCurrentGame->m_pLevelTexture, 630, 10, 2);
        }
        drawNumber(surface, m_iScore, 20, 35);
        drawNumber(surface, m_iWave, 600, 35);
    }
    m_pBanner->draw();
    CTAVGUI::get()->drawRoot();
}

// State functions.

void asteroidsTitleState(tFLOAT32)
{
}

void asteroidsGetReadyState(tFLOAT32 dt)
{
    GameState* state = s_pCurrentState;
    state->m_fTimeInState += dt;
    if (state->m_fTimeInState < kBannerSeconds)
        return;
    state->m_pBanner->m_bActive = 0;
    state->setStateFunction(asteroidsPlayState);
}

void asteroidsPlayState(tFLOAT32 dt)
{
    s_pCurrentState->playUpdate(dt);
}

// Keeps the blasts running under the banner, then builds the next wave. The attackers need no
// update, since a wave ends only when all are idle.
void asteroidsEndOfWaveState(tFLOAT32 dt)
{
    GameState* state = s_pCurrentState;
    state->updateMissiles(dt);
    state->m_fTimeInState += dt;
    if (state->m_fTimeInState < kBannerSeconds)
        return;
    play("sfx/startlevel");
    state->startWave();
    state->setBanner("getready");
    state->setStateFunction(asteroidsGetReadyState);
}

// Attackers already on their way finish their flight behind the banner. No new ones are sent,
// because that happens in playUpdate.
void asteroidsGameOverState(tFLOAT32 dt)
{
    s_pCurrentState->updateAttackers(dt);
}

// The world.

AsteroidsGame::AsteroidsGame()
{
    // Registered before init runs, because the GameState constructor reads the tooth textures
    // through this pointer.
    s_pCurrentGame = this;
}

AsteroidsGame::~AsteroidsGame()
{
    delete m_pGameState;
    if (s_pCurrentGame == this)
        s_pCurrentGame = nullptr;
}

void AsteroidsGame::init()
{
    CTAVFileSystem* files = CTAVFileSystem::get();
    // Folders that already exist are not mounted again, so init can run more than once.
    for (const char* folder : {"sfx", "gfx", "std"})
        if (!files->exists(folder))
            files->mountFolder(folder, true);
    CTAVFontManager* fonts = CTAVFontManager::get();
    // A restarted world finds the font of its first start.
    if (!fonts->findFont("std"))
    {
        tavFontDescriptor descriptor(10, tavFontDescriptor::eMultipleTextures);
        fonts->loadFont("std", "std/fonts/std", &descriptor);
    }
    CTAVGUI::get()->setFontByName("std");
    if (CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface())
        surface->setFontByName("std");
    MicroGameBase::init();
    // Must come before the GameState is made: its sprites find their textures by name and its
    // teeth take theirs from the table filled here.
    loadTextures();
    static const char* const kSounds[] = {"sfx/failgame", "sfx/gameloaded", "sfx/hitteeth", "sfx/kill",
                                          "sfx/onclick",  "sfx/shoot",      "sfx/startlevel", "sfx/winlevel",
                                          nullptr};
    CTAVAudioEngine::get()->loadSamples(kSounds, 0);
    delete m_pGameState;
    m_pGameState = new GameState();
}

void AsteroidsGame::loadTextures()
{
    std::string name;
    for (tINT32 i = 0; i < kBlastTextures; ++i)
    {
        tavSprintf(name, "gfx/explode%d", 11 + i);
        m_pBlastTextures[i] = load(name.c_str());
    }
    // Picture i comes from the file numbered i + 1, so shield1 to shield7 serve the lower teeth
    // and shield8 to shield14 the upper ones.
    for (tINT32 i = 0; i < kToothTextures; ++i)
    {
        tavSprintf(name, "gfx/shield%d", 1 + i);
        m_pToothTextures[i] = load(name.c_str());
    }
    // The position in this list is the attacker's m_iKind, and the frame number fills in the name:
    // kind 1, frame 3 is gfx/muk03.
    static const char* const kKinds[] = {"gfx/yuk0%d", "gfx/muk0%d", "gfx/grim0%d"};
    for (tINT32 frame = 0; frame < kAttackerFrames; ++frame)
        for (tINT32 kind = 0; kind < kAttackerKinds; ++kind)
        {
            tavSprintf(name, kKinds[kind], frame);
            m_pAttackerTextures[frame * kAttackerKinds + kind] = load(name.c_str());
        }
    m_pBangTexture = load("gfx/bang");
    // The results are dropped because the game state looks these pictures up by name when it needs
    // them.
    for (const char* banner : {"gfx/getready", "gfx/gameover", "gfx/playarea", "gfx/titlescreen", "gfx/endwave",
                               "gfx/btn_play"})
        load(banner);
    m_pScoreTexture = load("gfx/score");
    m_pLevelTexture = load("gfx/level");
    load("gfx/lives");
    m_pShotTexture = load("gfx/toofpaste");
}

void AsteroidsGame::drawGame()
{
    if (m_pGameScreen)
        CTAVGUI::get()->drawWidgetTree(m_pGameScreen);
    if (m_pGameState)
        m_pGameState->draw();
}

void AsteroidsGame::updateGame(tFLOAT32 dt)
{
    // There is no game state until init has made one.
    if (m_pGameState)
        m_pGameState->update(dt);
}
