/*
 * Runs the sorting game on a fixed pool of animals that are reused rather than created during
 * play. The game's update spawns walkers, handles the pointer and then updates the animals; an
 * animal that arrives or finishes its drop calls back into judge, which alone settles score, lives
 * and the animal's next state. Losing the last life switches to an ending state that waits for the
 * closing animations before it reports the failure. The pool is sorted by height on the screen
 * after each playing update, which gives the drawing order.
 */
#include "worlds/book/animalsorting.h"

#include "audio/datasource.h"
#include "audio/soundengine.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/random.h"
#include "core/tavlib/utils.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "graphics/texture_manager.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"

#include <algorithm>
#include <string>

namespace
{
// The game's effects and verdicts share this group, so playVerdict can silence them with one call.
const char* const kSoundGroup = "sound";
// The group the game's sounds share when no one has named it: the effects.
const tUINT32 kEffectsGroup = 1;
const tFLOAT32 kWalkSpeed = 0.7f;
const tFLOAT32 kSpawnThreshold = 1.0f;
// Factor on the spawn rate at each step: 0.4 becomes 0.46, then 0.529.
const tFLOAT32 kDifficultyStep = 1.15f;
const char* const kGood = "CGameAssets::m_pSoundGood";
const char* const kSuperGood = "CGameAssets::m_pSoundSuperGood";
const char* const kSuperBad = "CGameAssets::m_pSoundSuperBad";

// The verdict sounds are played by these names; each is loaded from a file
// of the game folder and also registered under its name.
struct tavVerdictSound
{
    const char* file;
    const char* name;
};
const tavVerdictSound kVerdicts[] = {{"game/good", kGood}, {"game/supergood", kSuperGood},
                                     {"game/superbad", kSuperBad}};

CTAVAudioEngine* audio()
{
    return CTAVAudioEngine::get();
}

// Samples that failed to load are null and simply stay silent.
void playAtOrigin(CAudioDataSource* sample)
{
    if (sample)
        audio()->playSampleAtOrigin(sample, nullptr, nullptr);
}

// Looks up a widget named by letter and digit, such as "s3". If it is missing, the position is a
// default point and the result null, so the game goes on after a warning.
tavWidget* widgetPosition(MicroGameBase* game, const char* letter, tINT32 digit, tavPoint2i& position)
{
    std::string name;
    tavSprintf(name, "%s%d", letter, digit);
    tavWidget* widget = game->findGameWidget(name.c_str());
    position = tavPoint2i();
    if (widget)
        widget->getPosition(position);
    else
        TAV_LOG(eLogWarn, "The animal game has no walk point \"%s\"", name.c_str());
    return widget;
}

// Drops the fraction, 12.9 giving 12. Drawing, grabbing and judging all use it, so they agree on
// an animal's pixel position.
tavPoint2i truncated(const tavPoint2f& point)
{
    tavPoint2i out;
    out.x = static_cast<tINT32>(point.x);
    out.y = static_cast<tINT32>(point.y);
    return out;
}

tavWidget* rootFrame(GUIDesign* design, const char* name)
{
    GUIDesignScreen* screen = design ? design->findScreen(name) : nullptr;
    return screen ? screen->getFrame() : nullptr;
}

// Gives null for a null asset and for one of another type.
template <typename Data> Data* assetData(CGameHandler* data)
{
    return dynamic_cast<Data*>(data);
}
} // namespace

// Animals.

Animal::Animal(Game_World_AnimalSorting* game, CTAVTextureAnimationData* animations)
    : m_Player(nullptr, 0), m_pGame(game)
{
    m_Player.setAnimationSet(animations);
}

CTAVTexture* Animal::kindTexture() const
{
    return m_pGame->getKindTexture(m_iKind);
}

// Starts what belongs to the state entered, mainly its animation. The second parameter is not
// used.
void Animal::setState(tINT32 state, tINT32)
{
    switch (state)
    {
    case eWalk:
    {
        m_iKind = tavRandomRange(0, 100) % 2;
        m_bWalkedIn = 0;
        // Start and target share the digit, so an animal that sets out from "s2" walks to "t2".
        tINT32 digit = tavRandomRange(0, 4);
        tavPoint2i from, to;
        m_pStartWidget = widgetPosition(m_pGame, "s", digit, from);
        widgetPosition(m_pGame, "t", digit, to);
        setPosition(from);
        moveTo(to);
        setSpeed(kWalkSpeed);
        playAnimation("walk");
        break;
    }
    case eCarried:
        // Ends the walk where the animal stands; from here on update places it at the pointer.
        stopAt(getPosition());
        playAnimation("carried");
        break;
    case eDropped:
        playAnimation("dropped");
        break;
    case eIdle:
        playAnimation("idle");
        break;
    case eWin:
        playAnimation("win");
        break;
    case eFail:
        // The flag tells the two failures apart: reaching the water drowns the animal with a
        // splash, a wrong drop plays "fail". Walking clears it again for the next use of the
        // animal.
        if (m_bWalkedIn)
        {
            playAnimation("drown");
            playAtOrigin(m_pGame->getSplashSample());
        }
        else
            playAnimation("fail");
        break;
    default:
        break;
    }
    m_iState = state;
}

// Moves the animal, acts on its state, and advances the animation last. An animation's end is
// therefore noticed on the following update. The state may change inside judge, which is called
// from here.
void Animal::update(tFLOAT32 dt)
{
    CGameDynamicObject::update(dt);
    // An animation that ended or a player without one ends the state: an
    // animal never waits for an animation its set lacks.
    const bool animationOver = m_bAnimationEnded || m_Player.isStopped();
    switch (m_iState)
    {
    case eWalk:
        if (hasArrived())
        {
            // Must be set before judge, which reads it for the verdict and whose setState call
            // picks the animation by it.
            m_bWalkedIn = 1;
            m_pGame->judge(this);
        }
        break;
    case eCarried:
    {
        // Subtracting the grab offset keeps the animal under the same spot of the pointer: grabbed
        // 10 pixels from its left edge, with the pointer at 210, it stands at 200.
        tavPoint2f at;
        at.x = static_cast<tFLOAT32>(tavPointerState.m_iX - m_pGame->getGrabOffset().x);
        at.y = static_cast<tFLOAT32>(tavPointerState.m_iY - m_pGame->getGrabOffset().y);
        stopAt(at);
        break;
    }
    // The verdict waits for the drop animation, so score and lives change some time after the
    // release.
    case eDropped:
        if (animationOver)
            m_pGame->judge(this);
        break;
    case eWin:
    case eFail:
        // Back to inactive, which makes the animal available to spawn again.
        if (animationOver)
            m_iState = eInactive;
        break;
    default:
        break;
    }
    if (m_iState == eInactive)
        return;
    m_Player.update(dt);
    // Once noted, the end is kept until playAnimation clears it, even if a later player update
    // reports no wrap.
    m_bAnimationEnded = m_bAnimationEnded || m_Player.hasWrapped();
}

void Animal::playAnimation(const char* name)
{
    m_Player.play(name, 0);
    m_bAnimationEnded = false;
}

tINT32 Animal::hitTest(const tavPoint2i& point) const
{
    CTAVTexture* texture = kindTexture();
    if (m_iState != eWalk || !texture)
        return 0;
    const tFLOAT32 px = static_cast<tFLOAT32>(point.x), py = static_cast<tFLOAT32>(point.y);
    const tFLOAT32 w = static_cast<tFLOAT32>(texture->getRegionPixelWidth(0));
    const tFLOAT32 h = static_cast<tFLOAT32>(texture->getRegionPixelHeight(0));
    const tavPoint2f& at = getPosition();
    // The right and bottom edges are outside: at x 100 with width 50, pixels 100 to 149 hit and
    // 150 does not. The size is that of region 0, whichever animation frame is showing.
    return at.x <= px && px < at.x + w && at.y <= py && py < at.y + h ? 1 : 0;
}

void Animal::draw() const
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    CTAVTexture* texture = kindTexture();
    if (m_iState == eInactive || !surface || !texture)
        return;
    surface->setTexture(texture, m_Player.getRegion());
    surface->setColor(m_iKind == 0 ? tavColorRGBA::White : tavColorRGBA::Blue);
    const tavPoint2i at = truncated(getPosition());
    surface->drawSprite(at.x, at.y, 1);
}

// The game.

Game_World_AnimalSorting::~Game_World_AnimalSorting()
{
    for (Animal* animal : m_pAnimals)
        delete animal;
    // The texture manager's default texture is shared, so it is not deleted with the game's own.
    for (CTAVTexture* texture : m_pKindTextures)
        if (texture != CTAVTextureManager::get()->getDefaultTexture())
            delete texture;
}

void Game_World_AnimalSorting::init()
{
    MicroGameBase::init();
    setLives(kLives);
    setScore(0);
    CTAVTextureManager* textures = CTAVTextureManager::get();
    m_pKindTextures[0] = textures->loadTexture("game/img1", nullptr);
    m_pKindTextures[1] = textures->loadTexture("game/img2", nullptr);
    GUIDesign* design = getDesign();
    m_pForeground = rootFrame(design, "fg");
    // The animation set is taken by position, index 2, so the order of the design's assets
    // matters.
    m_pAnimationSet =
        design && design->getAssetCount() >= 3 ? assetData<CTAVTextureAnimationData>(design->getAssetData(2)) : nullptr;
    if (!m_pAnimationSet)
        TAV_LOG(eLogWarn, "The animal game's design has no animation set as its third asset");
    m_pPenTexture = design ? assetData<CTAVTexture>(design->findAssetData("t1")) : nullptr;

    CTAVAudioEngine* sound = audio();
    // Nothing else names the group the game stops before each verdict.
    if (sound->getNumNormalizationGroups() > kEffectsGroup)
        sound->addNormalizationGroup(kSoundGroup, kEffectsGroup, sound->getNormalizationGroupVolume(kEffectsGroup));
    m_pDrop = sound->loadSample("game/drop", 0);
    m_pPickup = sound->loadSample("game/pickup", 0);
    m_pSplash = sound->loadSample("game/splash", 0);
    for (CAudioDataSource* sample : {m_pDrop, m_pPickup, m_pSplash})
        if (sample)
            sample->setNormalizationGroupByName(kSoundGroup);
    // Registered under their names because playVerdict plays them by name.
    for (const tavVerdictSound& verdict : kVerdicts)
        if (CAudioDataSource* sample = sound->loadSample(verdict.file, 0))
        {
            sample->setNormalizationGroupByName(kSoundGroup);
            sound->registerSampleName(verdict.name, sample);
        }

    // A pen's index is the kind it accepts: "d1" takes kind 0 and "d2" kind 1. judge compares the
    // two numbers directly.
    m_pPens[0] = findGameWidget("d1");
    m_pPens[1] = findGameWidget("d2");
    for (Animal*& animal : m_pAnimals)
    {
        // On a first init these are null and the delete does nothing; a repeated init replaces the
        // old animals, which is why m_pCarried is cleared below.
        delete animal;
        animal = new Animal(this, m_pAnimationSet);
    }
    m_pCarried = nullptr;
    m_iPenCounts[0] = m_iPenCounts[1] = 0;
    m_fDifficultyTimer = 10.0f;
    // Starts at the threshold, so the first playing update with a positive step sends out an
    // animal. At rate 0.4 the next follows after about 1 / 0.4 = 2.5 units of time.
    m_fSpawnTimer = 1.0f;
    m_fSpawnRate = 0.4f;
}

void Game_World_AnimalSorting::update(tFLOAT32 dt)
{
    MicroGameBase::update(dt);
    if (getState() == eStatePlaying)
        play(dt);
    else if (getState() == eStateEnding)
        endGame(dt);
}

// Input is handled before the animals are updated, so a newly grabbed animal follows the pointer
// in the same frame.
void Game_World_AnimalSorting::play(tFLOAT32 dt)
{
    spawn(dt);
    m_fDifficultyTimer -= dt;
    // The first step comes after 10 units of time, later ones after a random interval drawn from 5
    // to 10.
    if (m_fDifficultyTimer < 0.0f)
    {
        m_fSpawnRate *= kDifficultyStep;
        m_fDifficultyTimer = static_cast<tFLOAT32>(tavRandomRange(5, 10));
    }
    if (tavPointerState.m_bLeftPressed && !m_pCarried)
        pickUp();
    // Checked after the pick-up, so a press and release within one frame picks an animal up and
    // drops it at once.
    if (!tavPointerState.m_bLeftHeld && m_pCarried)
    {
        m_pCarried->setState(Animal::eDropped);
        playAtOrigin(m_pDrop);
        m_pCarried = nullptr;
    }
    updateAnimals(dt);
    // Animals lower on the screen come later and are drawn over those above; the stable sort keeps
    // animals of equal height from swapping. It runs after updateAnimals has finished walking the
    // array. An index into the pool therefore does not stay with one animal.
    std::stable_sort(std::begin(m_pAnimals), std::end(m_pAnimals),
                     [](const Animal* a, const Animal* b) { return a->getPosition().y < b->getPosition().y; });
}

void Game_World_AnimalSorting::spawn(tFLOAT32 dt)
{
    m_fSpawnTimer += m_fSpawnRate * dt;
    if (m_fSpawnTimer <= kSpawnThreshold)
        return;
    // Reset even if no animal is inactive, so with a full pool the spawn is skipped and the next
    // try comes a whole interval later.
    m_fSpawnTimer = 0.0f;
    for (Animal* animal : m_pAnimals)
        if (animal->getState() == Animal::eInactive)
        {
            animal->setState(Animal::eWalk);
            return;
        }
}

// Of the walking animals under the pointer, takes the one lowest on the screen, which is drawn
// over those higher up.
void Game_World_AnimalSorting::pickUp()
{
    tavPoint2i pointer;
    pointer.x = tavPointerState.m_iX;
    pointer.y = tavPointerState.m_iY;
    Animal* picked = nullptr;
    for (Animal* animal : m_pAnimals)
        if (animal->hitTest(pointer) && (!picked || animal->getPosition().y > picked->getPosition().y))
            picked = animal;
    if (!picked)
        return;
    // The offset is measured from the drawn pixel position, so the animal does not jump when it
    // starts to follow the pointer.
    const tavPoint2i at = truncated(picked->getPosition());
    m_GrabOffset.x = pointer.x - at.x;
    m_GrabOffset.y = pointer.y - at.y;
    m_pCarried = picked;
    picked->setState(Animal::eCarried);
    playAtOrigin(m_pPickup);
}

void Game_World_AnimalSorting::updateAnimals(tFLOAT32 dt)
{
    for (Animal* animal : m_pAnimals)
        animal->update(dt);
}

// Lets running win and fail animations finish before reporting the failure. Walking and idle
// animals do not hold up the end; they are made inactive with the rest.
void Game_World_AnimalSorting::endGame(tFLOAT32 dt)
{
    updateAnimals(dt);
    for (Animal* animal : m_pAnimals)
        if (animal->getState() == Animal::eWin || animal->getState() == Animal::eFail)
            return;
    for (Animal* animal : m_pAnimals)
        animal->forceState(Animal::eInactive);
    fail();
}

// Missing pens are skipped, and where the pens overlap the first one counts.
tINT32 Game_World_AnimalSorting::penAt(const tavPoint2i& point) const
{
    for (tINT32 pen = 0; pen < 2; ++pen)
    {
        tavRect rect;
        if (!m_pPens[pen])
            continue;
        m_pPens[pen]->getRect(rect);
        if (rect.isInside(point.x, point.y))
            return pen;
    }
    return -1;
}

// The kind stands for the pen here, because judge makes an animal idle only in the pen of its own
// kind.
void Game_World_AnimalSorting::sendIdleAnimals(tINT32 kind, tINT32 state)
{
    for (Animal* animal : m_pAnimals)
        if (animal->getState() == Animal::eIdle && animal->getKind() == kind)
            animal->setState(state);
}

// The stop has to come first: the verdict sounds are in the same group and would be cut off too.
void Game_World_AnimalSorting::playVerdict(const char* name)
{
    audio()->stopNormalizationGroup(kSoundGroup);
    audio()->playSampleByName(name);
}

void Game_World_AnimalSorting::loseLife()
{
    setLives(getLives() - 1);
    // Testing for exactly 0 starts the ending once, on the loss that uses up the last life.
    if (getLives() == 0)
        setState(eStateEnding);
}

// Settles an arrival or a drop in three cases: in the water or outside both pens, in the wrong
// pen, or in the right one. The first two cost one life each.
void Game_World_AnimalSorting::judge(Animal* animal)
{
    const tINT32 pen = penAt(truncated(animal->getPosition()));
    // Walking in counts as lost wherever the target point lies, even inside a pen.
    if (animal->hasWalkedIn() || pen < 0)
    {
        animal->setState(Animal::eFail);
        playVerdict(kSuperBad);
        loseLife();
        return;
    }
    if (animal->getKind() != pen)
    {
        animal->setState(Animal::eFail);
        playVerdict(kSuperBad);
        // A wrong drop also drives out the animals already gathered in that pen, so its count
        // starts from 0 again. Points already scored for them are kept.
        sendIdleAnimals(pen, Animal::eFail);
        m_iPenCounts[pen] = 0;
        loseLife();
        return;
    }
    setScore(getScore() + 1);
    // Made idle before the pen is checked, so that the third animal leaves with the other two.
    animal->setState(Animal::eIdle);
    m_iPenCounts[pen] += 1;
    if (m_iPenCounts[pen] == kFullPen)
    {
        // The bonus comes on top of the point for the drop, so filling a pen brings 1 + 1 + 4 = 6
        // in all.
        setScore(getScore() + 3);
        playVerdict(kSuperGood);
        sendIdleAnimals(pen, Animal::eWin);
        m_iPenCounts[pen] = 0;
    }
    else
        playVerdict(kGood);
    // The score can jump past the goal: at 8, a drop that fills a pen gives 12.
    if (getScore() >= kWinningScore)
        win();
}

// Draws from back to front: game screen, pens, signs, animals, and the foreground last so that it
// covers the animals.
void Game_World_AnimalSorting::drawGame()
{
    CTAVGUI* gui = CTAVGUI::get();
    if (m_pGameScreen)
        gui->drawWidgetTree(m_pGameScreen);
    if (CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface())
    {
        // Drawing an animal of kind 1 leaves the surface colour blue, which would otherwise tint
        // the pens and signs.
        surface->setColor(tavColorRGBA::White);
        for (tavWidget* pen : m_pPens)
        {
            tavRect rect;
            if (!pen || !m_pPenTexture)
                continue;
            pen->getRect(rect);
            surface->setTexture(m_pPenTexture, 1);
            surface->drawRect(rect);
        }
        // The signs are centred on the markers' top-left points.
        for (tINT32 kind = 0; kind < 2; ++kind)
        {
            tavPoint2i at;
            tavWidget* marker = findGameWidget(kind == 0 ? "m1" : "m2");
            // A sign without its marker or texture is left out, and the rest is still drawn.
            if (!marker || !m_pKindTextures[kind])
                continue;
            marker->getPosition(at);
            surface->setTexture(m_pKindTextures[kind], 0);
            surface->drawSprite(at.x, at.y, 0);
        }
    }
    for (const Animal* animal : m_pAnimals)
        animal->draw();
    if (m_pForeground)
        gui->drawWidgetTree(m_pForeground);
}
