/*
 * Drives a world's screens as a small state machine: setState shows the screen and plays the cue
 * of the new state, onActivated turns widget activations into state changes, and update times the
 * way back from a failure. The screens belong to one loaded design, with screen 0 for the menu, 1
 * for completion and 2 for play. A sub-screen interrupts the current state, which returns when it
 * closes. The microphone recording is shared by all worlds and toggled from the menu.
 */
#include "app/matrixgameengineworld.h"

#include "audio/recording.h"
#include "audio/soundengine.h"
#include "core/gamecode/gameengine.h"
#include "core/text/tavtext.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/graphics.h"
#include "gui/gui.h"
#include "input/inputmanager.h"
#include "gui/widgets.h"
#include "utils/guidesign/guidesignmanager.h"

namespace
{
const tavInputKeyCode kRecordKey = 13;
const char* const kRecordingPath = "store/r1.wav";

// Loaded by path here but played by the bare name, as in playCue("menustart"). The null ends the
// list.
const char* const kCues[] = {"/audio/completion", "/audio/fanfare", "/audio/gamefailed", "/audio/gamestart",
                             "/audio/menustart", nullptr};

// One recording for every world; the device and its handler are deleted
// when it stops.
struct tavMicrophoneRecording
{
    CTAVAudioRecordHandler* m_pHandler = nullptr;
    CTAVAudioRecordDevice* m_pDevice = nullptr;
};
tavMicrophoneRecording s_Recording;

void startMicrophoneRecording()
{
    tavAudioRecordSettings settings;
    settings.m_uChannels = 1;
    settings.m_uFrequency = 22050;
    settings.m_uBitsPerSample = 16;
    s_Recording.m_pHandler = new CTAVAudioRecordHandlerToFile(kRecordingPath);
    s_Recording.m_pDevice = CTAVAudioEngine::get()->startRecording(s_Recording.m_pHandler, settings);
    // Without a capture device nothing records, but the toggle is on all the
    // same: the next Enter closes the file the handler made.
}

void stopMicrophoneRecording()
{
    // The device is stopped and deleted before the handler it was started with. Resetting the
    // struct then makes tavIsRecordingMicrophone false.
    if (s_Recording.m_pDevice)
        CTAVAudioEngine::get()->stopRecordDevice(s_Recording.m_pDevice);
    delete s_Recording.m_pDevice;
    delete s_Recording.m_pHandler;
    s_Recording = tavMicrophoneRecording();
}

void playCue(const char* name)
{
    CTAVAudioEngine::get()->playSampleByName(name, nullptr, nullptr);
}
}

bool tavIsRecordingMicrophone()
{
    // Judged by the handler and not the device, so the toggle works the same way where no capture
    // device was found.
    return s_Recording.m_pHandler != nullptr;
}

CMatrixGameEngineWorld::CMatrixGameEngineWorld(tINT32 world)
    : m_pDesign(nullptr),
      m_pScreenRoots{nullptr, nullptr, nullptr},
      m_pSubScreenRoot(nullptr),
      m_iState(0),
      m_iSavedState(0),
      m_fFailCountdown(0.0f)
{
    CTAVAudioEngine::get()->loadSamples(kCues, 0);
    m_pDesign = loadGUIDesign("gui/main");
    if (m_pDesign)
    {
        for (tUINT32 i = 0; i < 3; i++)
        {
            GUIDesignScreen* pScreen = m_pDesign->getScreen(i);
            // A missing screen leaves a null root, which showScreen accepts.
            m_pScreenRoots[i] = pScreen ? pScreen->getFrame() : nullptr;
        }
    }
    tavLoadTextTable("text/en.dat");
    setState(eStateMenu, 0);
}

CMatrixGameEngineWorld::~CMatrixGameEngineWorld()
{
    // A recording must not go on writing while another world runs.
    if (tavIsRecordingMicrophone())
        stopMicrophoneRecording();
    // The GUI must not go on showing, or holding the focus in, a screen that
    // goes with the design.
    CTAVGUI* pGUI = CTAVGUI::get();
    // Another world may have set its own root by now, and that one is left alone.
    if (isOwnScreen(pGUI->getRoot()))
        pGUI->setRoot(nullptr);
    delete m_pDesign;
}

bool CMatrixGameEngineWorld::isOwnScreen(const tavWidget* root) const
{
    // Tested first, since missing screens leave nulls in m_pScreenRoots that a null root would
    // match.
    if (!root)
        return false;
    for (const tavWidget* pScreenRoot : m_pScreenRoots)
        if (root == pScreenRoot)
            return true;
    return root == m_pSubScreenRoot;
}

void CMatrixGameEngineWorld::showScreen(tavWidget* root)
{
    CTAVGUI::get()->setRoot(root);
    if (root)
        root->setCallbackHandler(this, 1);
}

void CMatrixGameEngineWorld::setState(tINT32 state, tINT32 parameter)
{
    switch (state)
    {
    case eStateMenu:
        showScreen(m_pScreenRoots[0]);
        playCue("menustart");
        break;
    case eStatePlaying:
        showScreen(m_pScreenRoots[2]);
        playCue("gamestart");
        break;
    case eStateFailed:
        playCue("gamefailed");
        // The screen of the previous state stays up for about a second, until update has counted
        // this down below zero and returns to the menu.
        m_fFailCountdown = 1.0f;
        break;
    case eStateCompleted:
        showScreen(m_pScreenRoots[1]);
        playCue("completion");
        break;
    // eStateSubScreen ends up here: openSubScreen has already shown its screen, so only the state
    // is recorded.
    default:
        break;
    }
    m_iState = state;
}

tINT32 CMatrixGameEngineWorld::onActivated(tavWidget* widget)
{
    switch (m_iState)
    {
    case eStateMenu:
        // Ids are pointer-sized; the state parameter keeps their low word.
        setState(eStatePlaying, static_cast<tINT32>(widget->getId()));
        break;
    case eStateCompleted:
        setState(eStateMenu, 0);
        break;
    case eStateSubScreen:
        onSubScreenWidget(widget);
        break;
    default:
        break;
    }
    return 1;
}

tavWidget* CMatrixGameEngineWorld::openSubScreen(const char* name)
{
    // One sub-screen at a time: a second open, a missing design or an unknown name returns null
    // and changes nothing.
    if (m_pSubScreenRoot || !m_pDesign)
        return nullptr;
    GUIDesignScreen* pScreen = m_pDesign->findScreen(name);
    if (!pScreen)
        return nullptr;
    m_pSubScreenRoot = pScreen->getFrame();
    showScreen(m_pSubScreenRoot);
    // Saved before setState overwrites it, so that closeSubScreen knows where to return.
    m_iSavedState = m_iState;
    setState(eStateSubScreen, 0);
    return m_pSubScreenRoot;
}

void CMatrixGameEngineWorld::closeSubScreen()
{
    if (!m_pSubScreenRoot)
        return;
    m_pSubScreenRoot = nullptr;
    // Goes through setState, so the cue is heard again: a return to eStatePlaying shows
    // m_pScreenRoots[2] and plays "gamestart".
    setState(m_iSavedState, 0);
}

void CMatrixGameEngineWorld::update(tFLOAT32 dt)
{
    if (m_iState == eStateFailed)
    {
        m_fFailCountdown -= dt;
        if (m_fFailCountdown < 0.0f)
            setState(eStateMenu, 0);
    }
    else if (m_iState == eStateMenu && CTAVInputManager::get()->wasKeyPressed(kRecordKey))
    {
        // The same key starts and stops the recording, but only in the menu state; one begun there
        // runs on through the other states.
        if (tavIsRecordingMicrophone())
            stopMicrophoneRecording();
        else
            startMicrophoneRecording();
    }
}

void CMatrixGameEngineWorld::draw()
{
    CTAVDrawSurface* pSurface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    // A clip rectangle left by earlier drawing would cut off parts of the GUI.
    pSurface->resetClipRect();
    CTAVGUI::get()->draw();
    if (m_iState == eStateMenu)
    {
        // For subclasses that write over the menu.
        pSurface->setTextColor(tavColorRGBA::White);
        pSurface->setFontByName("mainfont");
    }
}
