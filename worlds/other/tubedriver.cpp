/*
 * A sub-state machine runs the game, with one design screen for each sub-state. setSubState()
 * swaps the screen and prepares its data, onActivated() turns widget ids into moves or train
 * controls, and update() advances the train, the interview or the face. Health is shared by the
 * interview and the face and is refilled only on the welcome screen. The interview is paced by its
 * sounds: listen() records what is awaited and interview() acts once it has ended.
 */
#include "worlds/other/tubedriver.h"

#include "audio/soundengine.h"
#include "core/tavlib/random.h"
#include "core/tavlib/utils.h"
#include "graphics/drawsurface.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"

#include <string>

namespace
{
// The null ends each list for loadSamples(). The random picks below use the number of names
// without it, so a list and its range must change together.
const char* const kPlatformClosed[] = {"/audio/standclear", "/audio/craminyoumuppets", "/audio/cattletreatedbetter",
                                       "/audio/wishtakenbus", nullptr};
const char* const kPlatformOpen[] = {"/audio/mindthegap", "/audio/passengersofffirst", "/audio/getoff", nullptr};
const char* const kMoving[] = {"/audio/nextstation", nullptr};
const char* const kTunnel[] = {"/audio/signalstop",       "/audio/waitingforsomething", "/audio/imalright",
                               "/audio/middleoftunnel",   "/audio/couldhavewalked",     "/audio/hopegooddeoderant",
                               "/audio/countmoney",       nullptr};
const char* const kEffects[] = {"/audio/opendoors", "/audio/closedoors",     "/audio/scratch",
                                "/audio/missed",    "/audio/youdeservethis", "/audio/liar",
                                nullptr};
// Runs parallel to kQuestions: one index picks both the sound and the text shown with it.
const char* const kQuestionSounds[] = {"/audio/iview1", "/audio/iview2", "/audio/iview3", "/audio/iview4",
                                       "/audio/iview5", "/audio/iview6", "/audio/iview7", nullptr};

const tINT32 kScreenWidth = 480;
const tUINT32 kCabRegion = 5;
// Regions are the sub-images of a texture. The track texture's regions 0 to 4 are the cell kinds
// of kLine, used directly as region numbers, and the cab follows as 5.
const tUINT32 kFaceRegion = 31;

void play(const char* name)
{
    CTAVAudioEngine::get()->playSampleByName(name);
}

CTAVTexture* asset(GUIDesign* design, const char* name)
{
    // The cast also gives null for an asset that is not a texture.
    return design ? dynamic_cast<CTAVTexture*>(design->findAssetData(name)) : nullptr;
}
} // namespace

// Two stations of eight cells, 0 to 3, in the open track 4.
const tINT32 CTubeDriverWorld::kLine[eLineCells] = {
    0, 0, 1, 0, 0, 0, 2, 3,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
    1, 0, 0, 0, 0, 0, 2, 3,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};          // 41-66

const char* const CTubeDriverWorld::kQuestions[7] = {"Were you a tube driver?",
                                                     "Did you go on strike?",
                                                     "Did you hold the capital to ransom?",
                                                     "Is it difficult work?",
                                                     "Is your IQ negative?",
                                                     "Don't you feel smug getting a seat every morning?",
                                                     "Don't you commute by bus?"};

CTubeDriverWorld::CTubeDriverWorld(tINT32 world)
    : CMatrixGameEngineWorld(world), m_iSubState(0), m_iHealth(0), m_iPosition(0), m_iSpeed(0), m_iMaxSpeed(0),
      m_iThrottle(0), m_bDoorsOpen(0), m_bNearStation(0), m_pInterviewChannel(nullptr), m_bListening(0), m_bQuestionPlaying(0),
      m_iInterviewer(0), m_iFaceX(0), m_iFaceY(0), m_fFaceTime(0.0f)
{
}

// Expects a position of zero or more. The second station starts at cell 33, so 2999 (cells 29 to
// 32) is not near, while 3000 (cells 30 to 33) is. From cell 64 the look-ahead reaches 67 % 67 =
// 0, the first station.
tINT32 CTubeDriverWorld::isNearStation(tINT32 position)
{
    const tINT32 cell = position / eCellLength;
    for (tINT32 ahead = 0; ahead < 4; ++ahead)
    {
        if (kLine[(cell + ahead) % eLineCells] != eTrack)
            return 1;
    }
    return 0;
}

// The near-station flag keeps its old value until the next drive() works it out from the new
// position.
void CTubeDriverWorld::placeTrain(tINT32 position, tINT32 speed, tINT32 throttle)
{
    m_iPosition = position;
    m_iSpeed = speed;
    m_iThrottle = throttle;
}

// Slot 2 holds the root of the current sub-state's screen, so a name or id is looked up on that
// screen only. The result is null when there is no such root.
tavWidget* CTubeDriverWorld::rootChild(const char* name) const
{
    return m_pScreenRoots[2] ? m_pScreenRoots[2]->findChildByName(name) : nullptr;
}

tavWidget* CTubeDriverWorld::rootChild(tUINTPTR id) const
{
    return m_pScreenRoots[2] ? m_pScreenRoots[2]->findChildById(id) : nullptr;
}

void CTubeDriverWorld::setState(tINT32 state, tINT32 parameter)
{
    CMatrixGameEngineWorld::setState(state, parameter);
    if (state == eStatePlaying)
        setSubState(eWelcome, 0);
}

// A sub-state whose screen the design lacks (the right button on the last
// one) is not entered.
void CTubeDriverWorld::setSubState(tINT32 subState, tINT32 parameter)
{
    // Sub-state n uses design screen n + 2: the welcome screen is 2 and the end screen 8. The
    // check comes before any member changes, so a refused move leaves the current screen running.
    GUIDesignScreen* screen = m_pDesign ? m_pDesign->getScreen(static_cast<tUINT32>(subState + 2)) : nullptr;
    if (!screen)
        return;
    m_iSubState = subState;
    m_pScreenRoots[2] = screen->getFrame();
    m_pScreenRoots[2]->setCallbackHandler(this, 1);
    CTAVGUI::get()->setRoot(m_pScreenRoots[2]);
    switch (subState)
    {
    case eWelcome:
    {
        // Set only here, so points lost in an interview stay lost when the player goes back to the
        // hub or the train.
        m_iHealth = 7;
        CTAVAudioEngine* audio = CTAVAudioEngine::get();
        for (const char* const* list : {kPlatformClosed, kPlatformOpen, kMoving, kTunnel, kQuestionSounds, kEffects})
            audio->loadSamples(list, 0);
        break;
    }
    case eDriving:
        // Position 0 lies in the first station, so the near flag is set to match it before drive()
        // has run. With the doors open, accelerate() refuses until they are closed.
        m_iPosition = 0;
        m_iSpeed = 0;
        m_iMaxSpeed = 32;
        m_bDoorsOpen = 1;
        m_bNearStation = 1;
        break;
    case eInterview:
        askQuestion();
        break;
    case eFace:
        placeTarget();
        break;
    default:
        break;
    }
}

void CTubeDriverWorld::askQuestion()
{
    const tINT32 question = tavRandomRange(0, 7);
    // Tells interview() that the sound awaited is the question, whose end costs no health, and not
    // the reply to an answer.
    m_bQuestionPlaying = 1;
    m_iInterviewer = tavRandomRange(0, 3);
    listen(CTAVAudioEngine::get()->playSampleByName(kQuestionSounds[question]));
    if (tavWidget* text = rootChild("question"))
        text->setText(kQuestions[question]);
    // The answers stay disabled until interview() finds that the question has ended.
    for (tUINTPTR id : {401u, 402u})
    {
        if (tavWidget* answer = rootChild(id))
            answer->disable();
    }
}

// Returns 1 only when the sub-state is unchanged and the interview may go on. Starting from 7, the
// replies that leave 6 and 5 points lead to another question; the one that leaves 4 moves to the
// face.
tINT32 CTubeDriverWorld::checkHealth()
{
    if (m_iHealth < 1)
    {
        setSubState(eEnd, 0);
        return 0;
    }
    if (m_iHealth >= 5)
        return 1;
    setSubState(eFace, 0);
    return 0;
}

void CTubeDriverWorld::placeTarget()
{
    m_iFaceX = tavRandomInt(380);
    m_iFaceY = tavRandomInt(250) + 40;
    // The face stays for at least 1.0, counted down by dt in face().
    m_fFaceTime = tavRandomInt(2) + 1.0f;
}

void CTubeDriverWorld::accelerate()
{
    // "err" is no sample of the world's: the refusal is logged, not heard.
    if (m_bDoorsOpen)
        play("err");
    else
        m_iThrottle = 1;
}

void CTubeDriverWorld::announceAtStation()
{
    play(m_bDoorsOpen ? kPlatformOpen[tavRandomRange(0, 3)] : kPlatformClosed[tavRandomRange(0, 4)]);
}

void CTubeDriverWorld::announceInTunnel()
{
    // Throttle 0 means the train is standing, which calls for an excuse; otherwise the next
    // station is announced.
    play(m_iThrottle == 0 ? kTunnel[tavRandomRange(0, 7)] : kMoving[0]);
}

tINT32 CTubeDriverWorld::onActivated(tavWidget* widget)
{
    CMatrixGameEngineWorld::onActivated(widget);
    // The ids below belong to the playing screens; in other states only the base handles the
    // widget.
    if (m_iState != eStatePlaying)
        return 1;
    const tUINTPTR id = widget->getId();
    switch (id)
    {
    case 101: setSubState(eHub, 0); break;
    case 102:
    case 205: setSubState(eDriving, 0); break;
    case 201:
    case 202:
    case 203:
    case 204:
        if (tavGUIDynamicImage* screen = asDynamicImage(rootChild("tvscreen")))
        {
            std::string show = "showx";
            // The last character becomes the digit of the id: 203 plays "show3".
            show.back() = static_cast<char>('0' + (id - 200));
            screen->playAnimation(show.c_str(), 0);
        }
        break;
    case 206:
    case 331: setSubState(eInterview, 0); break;
    case 311:
        if (m_bNearStation)
            announceAtStation();
        else
            announceInTunnel();
        break;
    case 312:
        // Throttle 0 serves as the test for a stopped train, because drive() returns it to 0 only
        // when braking has brought the speed down to 0.
        if (m_bNearStation && m_iThrottle == 0)
        {
            play("opendoors");
            m_bDoorsOpen = 1;
        }
        break;
    case 313:
        if (m_bDoorsOpen)
        {
            play("closedoors");
            closeDoors();
        }
        break;
    case 314:
    case 322: accelerate(); break;
    case 315:
    case 323: brake(); break;
    case 321: play("scratch"); break;
    case 324: announceInTunnel(); break;
    case 332:
    case 403: setSubState(eNews, 0); break;
    // Either answer leads to a reply and the same cost: the question has already ended, so
    // interview() takes one point when the reply is over.
    case 401: listen(CTAVAudioEngine::get()->playSampleByName("youdeservethis")); break;
    case 402: listen(CTAVAudioEngine::get()->playSampleByName("liar")); break;
    case 601: setSubState(eWelcome, 0); break;
    default: break;
    }
    return 1;
}

// Moves the train by one step per update, whatever the time passed. Throttle 1 adds 1 to the speed
// up to the maximum, and 2 takes 1 off until the train stands. Braking from 32 moves it 31 + 30 +
// ... + 0 = 496 units, almost five cells.
void CTubeDriverWorld::drive()
{
    if (m_iThrottle == 1)
        m_iSpeed = m_iSpeed + 1 < m_iMaxSpeed ? m_iSpeed + 1 : m_iMaxSpeed;
    else if (m_iThrottle == 2 && --m_iSpeed <= 0)
    {
        m_iThrottle = 0;
        m_iSpeed = 0;
    }
    m_iPosition += m_iSpeed;
    // Keeps the position below 6700, so that draw() can use position / 100 as an index into kLine:
    // 6690 + 32 becomes 22.
    while (m_iPosition >= eLineLength)
        m_iPosition -= eLineLength;
    m_bNearStation = isNearStation(m_iPosition);
}

void CTubeDriverWorld::listen(CLogicalChannel* channel)
{
    m_pInterviewChannel = channel;
    // A separate flag is needed because a null channel can mean either that nothing is awaited or
    // that the sound could not play.
    m_bListening = 1;
}

// A sound that could not play (no device, no sample) counts as heard at
// once: otherwise the answers would never be enabled.
void CTubeDriverWorld::interview()
{
    if (!m_bListening || (m_pInterviewChannel && !m_pInterviewChannel->isFinished()))
        return;
    m_pInterviewChannel = nullptr;
    m_bListening = 0;
    for (tUINTPTR id : {401u, 402u})
    {
        if (tavWidget* answer = rootChild(id))
            answer->setEnabled(1);
    }
    // After a question there is nothing more to await until an answer is clicked. Past this point
    // the sound was a reply, which costs a point.
    if (m_bQuestionPlaying)
    {
        m_bQuestionPlaying = 0;
        return;
    }
    --m_iHealth;
    // checkHealth() may have moved to another screen, and then no question may be asked.
    if (checkHealth())
        askQuestion();
}

void CTubeDriverWorld::face(tFLOAT32 dt)
{
    m_fFaceTime -= dt;
    const bool pressed = tavPointerState.m_bLeftPressed != 0;
    if (m_fFaceTime >= 0.0f && !pressed)
        return;
    // A press and a run-out clock each cost one point, but only the press is heard. Arriving from
    // the interview with 4 points, the player reaches the end screen on the fourth loss.
    if (--m_iHealth <= 0)
    {
        setSubState(eEnd, 0);
        return;
    }
    placeTarget();
    if (pressed)
        play("missed");
}

void CTubeDriverWorld::update(tFLOAT32 dt)
{
    CMatrixGameEngineWorld::update(dt);
    if (m_iState != eStatePlaying)
        return;
    // Done before the switch, so the screen just entered already gets its step in this update.
    if (tavPointerState.m_bRightPressed)
        setSubState(m_iSubState + 1, 0);
    switch (m_iSubState)
    {
    case eNews:
        if (tavPointerState.m_bLeftPressed)
            setSubState(eHub, 0);
        break;
    case eDriving: drive(); break;
    case eInterview: interview(); break;
    case eFace: face(dt); break;
    default: break;
    }
    // The sub-state is read again because the switch may have changed it; the label is then looked
    // up on the new screen.
    if (m_iSubState == eNews || m_iSubState == eInterview || m_iSubState == eFace)
    {
        if (tavWidget* health = rootChild("health"))
        {
            std::string text;
            tavSprintf(text, "%d", m_iHealth);
            health->setTextString(text);
        }
    }
}

void CTubeDriverWorld::draw()
{
    CMatrixGameEngineWorld::draw();
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    CTAVGUI* gui = CTAVGUI::get();
    if (m_iState == eStatePlaying && m_iSubState == eDriving)
    {
        CTAVTexture* track = asset(m_pDesign, "tds4");
        tINT32 cell = m_iPosition / eCellLength;
        // Starts left of the screen by the part of the cell already passed. At position 250 the
        // first cell is 2, drawn at x -50, and five more at 50 to 450 fill the width.
        for (tINT32 x = -(m_iPosition % eCellLength); x < kScreenWidth; x += eCellLength)
        {
            surface->setTexture(track, kLine[cell]);
            surface->drawSprite(x, 0, 1);
            cell = (cell + 1) % eLineCells;
        }
        // The cab goes over the track and the widgets over the cab, so this order must be kept.
        surface->setTexture(track, kCabRegion);
        surface->drawSprite(0, 0, 1);
        gui->drawWidgetTree(m_pScreenRoots[2]);
    }
    else if (m_iState == eStatePlaying && m_iSubState == eInterview)
    {
        // The interviewer chosen with the question picks the region of the background, so the
        // picture can change from question to question.
        surface->setTexture(asset(m_pDesign, "iviewback"), m_iInterviewer);
        surface->drawRect();
        gui->drawRoot();
    }
    else if (m_iState == eStatePlaying && m_iSubState == eFace)
    {
        surface->setTexture(asset(m_pDesign, "tface"), kFaceRegion);
        surface->drawSpriteAt(tavPoint2i{m_iFaceX, m_iFaceY}, 1);
    }
    // Drawn last in every state, so that the pointer lies on top.
    gui->drawPointer(0);
}
