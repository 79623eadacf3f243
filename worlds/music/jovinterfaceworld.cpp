/*
 * Runs the playable MIDI screen: notes from the computer keyboard, the on-screen piano, the pads
 * and the MIDI input meet in noteOn and noteOff. In play mode these feed the processing structure
 * and mark the key as held; in the other modes a press is a command, such as a new root, a program
 * digit or a file number, and a release usually ends the mode. The MIDI input thread calls in as
 * well, so both methods hold the structure's chain lock while they work on the mode, the held keys
 * and the selected profile. The update and draw passes show that state.
 */
#include "worlds/music/jovinterfaceworld.h"

#include "audio/midinotes.h"
#include "core/gamecode/gametimer.h"
#include "core/helpers/tavlog.h"
#include "core/tavlib/mathutils.h"
#include "core/tavlib/utils.h"
#include "core/threading/thread.h"
#include "core/time/hightimer.h"
#include "core/xml/xmlnode.h"
#include "core/xml/xmlreader.h"
#include "drivers/wintel32/midi/wintel32mididevice.h"
#include "filesystem/filesys.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "input/inputmanager.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"
#include "worlds/music/jov_outthread.h"
#include "worlds/music/jov_profilexml.h"
#include "worlds/music/jov_structure.h"

#include <cstdio>
#include <cstring>

namespace
{
const char* const kSettingsPath = "savedata/settings.xml";
const char* const kStartProfilesPath = "savedata/through.xml";
const tINT32 kStartProgram = 24;
const tINT32 kSustainController = 64;
// A sustain controller value of 64 or more counts as pedal down.
const tINT32 kSustainOn = 65;
const tINT32 kFirstSustainedChannel = 4;
const tINT32 kHighestProgram = 127;
const tINT32 kAlignBottomLeft = 3;

// Indexes into m_aCommandNotes. With the constructor's values, note 84 sets the program, 83
// cancels, 73 to 82 are the digits 0 to 9, and 36 stands for channel 0.
enum
{
    eCommandSetProgram = 0,
    eCommandCancel = 1,
    eCommandFirstDigit = 2,
    eCommandLastDigit = 3,
    eCommandChannelBase = 4
};

struct KeyNote
{
    char key;
    tINT32 offset;
};

// Offsets in semitones from m_iKeyboardRoot. The lower and upper rows overlap: comma and Q both
// give 12, which is note 48 with the root at 36.
const KeyNote kKeyTable[] = {
    {'Z', 0},  {'S', 1},  {'X', 2},  {'D', 3},  {'C', 4},  {'V', 5},  {'G', 6},  {'B', 7},  {'H', 8},
    {'N', 9},  {'J', 10}, {'M', 11}, {',', 12}, {'L', 13}, {'.', 14}, {'Q', 12}, {'2', 13}, {'W', 14},
    {'3', 15}, {'E', 16}, {'R', 17}, {'5', 18}, {'T', 19}, {'6', 20}, {'Y', 21}, {'7', 22}, {'U', 23},
    {'I', 24}, {'9', 25}, {'O', 26}, {'0', 27}, {'P', 28}};

// Notes 0 to 87 index the held keys; any other value, below 0 included, does not.
bool isHeldKey(tINT32 note)
{
    return static_cast<tUINT32>(note) < static_cast<tUINT32>(CJOVInterfaceWorld::kHeldKeys);
}

bool isChannel(tINT32 channel)
{
    return static_cast<tUINT32>(channel) < static_cast<tUINT32>(JOVStructure::kChannels);
}

bool isKeyId(tUINTPTR id)
{
    return id >= CJOVInterfaceWorld::eFirstKey && id <= CJOVInterfaceWorld::eLastKey;
}

// The value passed in is the fallback, so a caller that passes the field it assigns keeps the
// present setting when the attribute is absent.
tINT32 attributeInt(const CXMLNode& element, const char* name, tINT32 value)
{
    element.getAttributeInt(name, value, value);
    return value;
}
} // namespace

CJOVInterfaceWorld::CJOVInterfaceWorld(tINT32 world)
    : CMatrixGameEngineWorld(world),
      m_pOutThread(nullptr),
      m_iMode(eModePlay),
      m_bModeEnd(0),
      m_pSelectedProfile(nullptr),
      m_aHeld{},
      m_iCurrentChannel(0),
      m_iKeyVelocity(120),
      m_iKeyboardRoot(36),
      m_iChordRoot(0),
      m_iInspectedChannel(0),
      m_aCommandNotes{84, 83, 73, 82, 36},
      m_pMidiIn(nullptr),
      m_pMidiOut(nullptr),
      m_pStructure(nullptr),
      m_aTransposeNotes{-1, -1},
      m_iEnteredNumber(0),
      m_iInputDevice(0),
      m_iOutputDevice(0),
      m_iKeyOffset(0),
      m_pGuitar(nullptr),
      m_pBass(nullptr),
      m_pDrums(nullptr),
      m_pClock(CHighTimer::get()->createTimer())
{
    CGameTimer::get()->setRealTime();
    CTAVFileSystem* files = CTAVFileSystem::get();
    // A world made before left its mount behind only if it was not deleted.
    files->umount("savedata");
    files->mount(files->createDevice("savedata", "rw", "", ""), "savedata", false);
    // Needs the mount above, and has to come before the devices are opened because it supplies
    // their ids.
    readSettings(kSettingsPath);

    m_pMidiIn = new tavMidiIn;
    m_pMidiIn->start();
    m_pMidiIn->setInprocess(this);
    // An id of 0, the start value, counts as not chosen and goes in as null; the output device
    // below is treated the same way.
    m_pMidiIn->setDevice(tavMidiInOpenDevice(m_pMidiIn, m_iInputDevice ? &m_iInputDevice : nullptr));

    m_pMidiOut = new tavMidiOut;
    m_pMidiOut->start();
    tavMidiOutOpenDevice(m_pMidiOut, m_iOutputDevice ? &m_iOutputDevice : nullptr);
    m_pMidiOut->send(0xC0, 0, kStartProgram, 0);

    m_pStructure = new JOVStructure;
    m_pStructure->setMidiOut(m_pMidiOut);
    // Channel 0 keeps the start-up program, or its first note would switch
    // the output back to program 0.
    m_pStructure->getChannelOutput(0).program = kStartProgram;
    // The result is not needed: if the file cannot be read the structure stays without profiles,
    // and notes are marked as held but queue nothing.
    readJOVProfileFile(kStartProfilesPath, m_pStructure);

    for (tINT32 channel = kFirstSustainedChannel; channel < JOVStructure::kChannels; ++channel)
        m_pMidiOut->sendUntracked(0xB0, channel, kSustainController, kSustainOn);
    setMode(eModePlay);

    // Started once the structure has its stream and its start profiles, as the thread sends
    // through both.
    m_pOutThread = new JOVMIDIOutThread(m_pStructure);
    if (!CTAVThreadManager::get()->startThread(m_pOutThread))
        TAV_LOG(eLogWarn, "The MIDI-out thread did not start: delayed notes stay queued");
    m_pClock->reset();
}

CJOVInterfaceWorld::~CJOVInterfaceWorld()
{
    // The input thread calls into the world: it ends first, and closing
    // waits for its delivery to finish.
    m_pMidiIn->close();
    m_pMidiIn->setInprocess(nullptr);
    // Joins the thread, which uses the structure and its stream, so both have to outlive it.
    delete m_pOutThread;
    delete m_pStructure;
    delete m_pMidiOut;
    delete m_pMidiIn;
    // The pads belong to the input manager and hold bare pointers to settings that this world
    // owns; they are cleared so that none is left pointing at freed memory.
    for (tavJoypad* joypad : {m_pGuitar, m_pBass, m_pDrums})
        if (joypad)
            joypad->setUserWord(0);
    delete m_pClock;
    CTAVFileSystem::get()->umount("savedata");
}

// Returns 0 for an unreadable file or another root element, and the constructor's values then
// stand. Elements may come in any order; for a repeated one the later value wins.
tINT32 CJOVInterfaceWorld::readSettings(const char* path)
{
    CXMLDocument document;
    CXMLReader reader(&document);
    if (!reader.read(path))
        return 0;
    const CXMLNode* root = document.getRoot()->getChildCount() ? document.getRoot()->getChild(0) : nullptr;
    if (!root || root->getName() != "settings")
        return 0;
    for (tUINT32 i = 0; i < root->getChildCount(); ++i)
    {
        const CXMLNode& element = *root->getChild(i);
        const std::string& name = element.getName();
        if (name == "joypad")
        {
            tINT32 id = 0;
            std::string handler;
            // A joypad element needs both its id and its handler, otherwise it is skipped.
            if (element.getAttributeInt("id", id) && element.getAttribute("handler", handler))
                attachSettings(id, handler, element);
        }
        else if (name == "rockband")
            m_iKeyOffset = attributeInt(element, "keyoffset", m_iKeyOffset);
        else if (name == "keyboard")
            m_iKeyboardRoot = attributeInt(element, "mainroot", m_iKeyboardRoot);
        else if (name == "midi")
        {
            m_iInputDevice = attributeInt(element, "indevice", m_iInputDevice);
            m_iOutputDevice = attributeInt(element, "outdevice", m_iOutputDevice);
        }
    }
    return 1;
}

// Gives a pad its instrument settings. The handler name picks both the settings class and the
// member that updateControllers later looks at, so a new instrument needs a branch in both places.
// An unknown handler leaves before anything is allocated.
void CJOVInterfaceWorld::attachSettings(tINT32 id, const std::string& handler, const CXMLNode& element)
{
    // The id comes from the file: one that names no pad is reported, not fatal.
    tavJoypad* joypad = CTAVInputManager::get()->findJoypad(id);
    if (!joypad)
    {
        tavMessage(tavLogGet(), "No known controller");
        return;
    }
    CRBInstrumentSettings* settings = nullptr;
    if (handler == "rb_drums")
        settings = new CRBDrumSettings, m_pDrums = joypad;
    else if (handler == "rb_bass")
        settings = new CRBBassSettings, m_pBass = joypad;
    else if (handler == "rb_guitar")
        settings = new CRBGuitarSettings, m_pGuitar = joypad;
    else
        return;
    const tINT32 low = attributeInt(element, "channel_low", 0);
    const tINT32 high = attributeInt(element, "channel_high", 15);
    // Without a channel attribute the instrument starts on its lowest channel.
    settings->setChannels(low, high, attributeInt(element, "channel", low));
    // The lower limit is 1 and not 0 because a note on with velocity 0 would be a release.
    settings->volume = tavClamp(attributeInt(element, "volume", 120), 1, 127);
    settings->mainroot = attributeInt(element, "mainroot", 36);
    settings->highroot = attributeInt(element, "highroot", 60);
    // The pad just carries the address, stored as a pointer to the base class, so it must be cast
    // back to that type. m_Settings owns the object.
    joypad->setUserWord(reinterpret_cast<tUINTPTR>(settings));
    m_Settings.emplace_back(settings);
}

// The loop relies on consecutive ids from eButtonPlay to eButtonProgram. These buttons work in
// play mode alone, so a command mode has to finish through noteOff and cannot be replaced by
// another one halfway. Widgets that are not there are passed over.
void CJOVInterfaceWorld::setMode(tINT32 mode)
{
    m_iMode = mode;
    m_bModeEnd = 0;
    for (tINT32 id = eButtonPlay; id <= eButtonProgram; ++id)
        if (tavWidget* button = findGameWidget(static_cast<tUINTPTR>(id)))
            button->setEnabled(mode == eModePlay);
}

// Gives 0 outside the table. updateChord depends on this, as it asks for 128 notes while the table
// has 88.
tINT32 CJOVInterfaceWorld::isHeld(tINT32 channel, tINT32 note) const
{
    JOVStructure::ChainGuard chain(m_pStructure->getChainLock());
    return isChannel(channel) && isHeldKey(note) ? m_aHeld[channel][note] : 0;
}

// The caller holds the chain lock and has checked the channel, which indexes the table here
// unchecked. Each held key gets its own release through the profiles, so chords and transpositions
// are undone as well.
void CJOVInterfaceWorld::releaseAll(tINT32 channel, tFLOAT32 delay)
{
    for (tINT32 key = 0; key < kHeldKeys; ++key)
    {
        if (!m_aHeld[channel][key])
            continue;
        m_pStructure->noteOff(channel, key, delay);
        m_aHeld[channel][key] = 0;
    }
}

// A press does the work of the present mode; leaving the mode is left to the release in noteOff,
// so that the release of a command key does not reach the profiles as a note.
void CJOVInterfaceWorld::noteOn(tINT32 channel, tINT32 note, tINT32 velocity, tFLOAT32 delay)
{
    JOVStructure::ChainGuard chain(m_pStructure->getChainLock());
    char text[64];
    switch (m_iMode)
    {
    case eModePlay:
        m_pStructure->noteIn(channel, note, velocity, delay);
        // Notes outside the table still go through the profiles; they are just not recorded as
        // held.
        if (isChannel(channel) && isHeldKey(note))
            m_aHeld[channel][note] = 1;
        break;
    case eModeSetRoot:
        m_iKeyboardRoot = note;
        m_bModeEnd = 1;
        break;
    case eModeSetChannel:
        // With the base at 36, note 41 picks channel 5; notes below 36 give channel 0 and those
        // above 51 give 15.
        m_iCurrentChannel = tavClamp(note - m_aCommandNotes[eCommandChannelBase], 0, JOVStructure::kChannels - 1);
        m_bModeEnd = 1;
        break;
    case eModeProgram:
        if (note == m_aCommandNotes[eCommandSetProgram] && isChannel(channel))
        {
            // Just stored: the stream gets the program change from sendMIDI, with the next message
            // on this channel.
            m_pStructure->getChannelOutput(channel).program = m_iEnteredNumber;
            snprintf(text, sizeof(text), "Program set to %s (%d)", tavMidiGetInstrumentName(m_iEnteredNumber),
                     m_iEnteredNumber);
            m_Message = text;
            m_bModeEnd = 1;
        }
        else if (note == m_aCommandNotes[eCommandCancel])
            m_bModeEnd = 1;
        else if (note >= m_aCommandNotes[eCommandFirstDigit] && note <= m_aCommandNotes[eCommandLastDigit])
        {
            // Kept to a program number, so that no digit count can overflow.
            const tINT32 digit = note - m_aCommandNotes[eCommandFirstDigit];
            // Digits shift in from the right: notes 75 and 77 are 2 and 4 and enter 24. A third
            // digit 9 would make 249, which is held at 127.
            m_iEnteredNumber = tavClamp(m_iEnteredNumber * 10 + digit, 0, kHighestProgram);
            snprintf(text, sizeof(text), "Entered: %d", m_iEnteredNumber);
            m_Message = text;
        }
        break;
    case eModeTranspose:
        // -1 marks a free slot. The first two presses fill them and further ones are ignored; the
        // interval is worked out when the keys are released.
        if (m_aTransposeNotes[0] == -1)
            m_aTransposeNotes[0] = note;
        else if (m_aTransposeNotes[1] == -1)
            m_aTransposeNotes[1] = note;
        break;
    case eModeLoad:
    case eModeSave:
    {
        char path[64];
        // The pressed note is the file number: note 40 means data40.xml, for saving and loading
        // alike.
        snprintf(path, sizeof(path), "savedata/data%d.xml", note);
        if (m_iMode == eModeLoad && readJOVProfileFile(path, m_pStructure))
        {
            // The load deleted the old profiles, so the pointer would dangle. After a failed load
            // they still exist and the selection may stay.
            m_pSelectedProfile = nullptr;
            m_Message = std::string("Data loaded from ") + path;
        }
        else if (m_iMode == eModeSave && writeJOVProfileFile(path, m_pStructure))
            m_Message = std::string("Data saved to ") + path;
        break;
    }
    default:
        break;
    }
}

// Finishes what noteOn began. In play mode it releases the key; in the other modes it decides
// whether the command is complete and returns to play mode.
void CJOVInterfaceWorld::noteOff(tINT32 channel, tINT32 note, tFLOAT32 delay)
{
    JOVStructure::ChainGuard chain(m_pStructure->getChainLock());
    switch (m_iMode)
    {
    case eModePlay:
        // A release of note 0 is the signal to let go of everything held on the channel.
        if (note == 0 && isChannel(channel))
            releaseAll(channel, delay);
        else
        {
            m_pStructure->noteOff(channel, note, delay);
            if (isChannel(channel) && isHeldKey(note))
                m_aHeld[channel][note] = 0;
        }
        break;
    case eModeProgram:
        // Releasing a digit must not end the entry. The mode lasts until set or cancel has raised
        // the flag and the MIDI input has no note down on the channel.
        if (m_bModeEnd && !m_pMidiIn->isAnyNoteOn(channel))
            setMode(eModePlay);
        break;
    case eModeTranspose:
        // Waits for the last key, so that two keys can be held together or played one after the
        // other without a gap.
        if (m_pMidiIn->isAnyNoteOn(channel))
            break;
        if (m_pSelectedProfile)
        {
            if (JOVProcessModule* module = m_pSelectedProfile->findProcess("transpose"))
            {
                const bool both = m_aTransposeNotes[0] != -1 && m_aTransposeNotes[1] != -1;
                // The second note less the first: 40 then 45 transposes up by 5, and 45 then 40
                // down by 5. A single key sets the transposition back to 0. The cast holds because
                // that name belongs to this class.
                static_cast<JOVProcessInputTranspose*>(module)->setBy(both ? m_aTransposeNotes[1] -
                                                                                 m_aTransposeNotes[0]
                                                                           : 0);
            }
        }
        setMode(eModePlay);
        break;
    default:
        // Setting the root or channel, loading and saving take a single key, so the first release
        // ends them.
        setMode(eModePlay);
        break;
    }
}

// Entry point for the MIDI input; it runs on the input thread. The kind is the status without its
// channel. Other kinds than note on and note off are accepted and ignored.
tINT32 CJOVInterfaceWorld::process(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2)
{
    // A note on with velocity 0 is a note off, as keyboards send it.
    if (kind == 0x80 || (kind == 0x90 && data2 == 0))
        noteOff(channel, data1, 0.0f);
    else if (kind == 0x90)
        noteOn(channel, data1, data2, 0.0f);
    return 1;
}

void CJOVInterfaceWorld::setState(tINT32 state, tINT32 parameter)
{
    CMatrixGameEngineWorld::setState(state, parameter);
    if (state != eStatePlaying)
        return;
    // Labels count from 1 while ids and channel indexes count from 0, so channel 0 is shown as 1.
    for (tINT32 k = 0; k < JOVStructure::kChannels; ++k)
    {
        const std::string number = std::to_string(k + 1);
        if (tavWidget* button = findGameWidget(static_cast<tUINTPTR>(eChannelButtons + k)))
            button->setTextString(number);
        if (tavWidget* button = findGameWidget(static_cast<tUINTPTR>(eInspectButtons + k)))
            button->setTextString(number);
    }
}

tINT32 CJOVInterfaceWorld::onActivated(tavWidget* widget)
{
    const tINT32 before = getState();
    CMatrixGameEngineWorld::onActivated(widget);
    // The base class may change the state on a click. One that enters or leaves the playing state
    // is not taken as a command too.
    if (before != eStatePlaying || getState() != eStatePlaying)
        return 1;
    const tUINTPTR id = widget->getId();
    switch (id)
    {
    case eButtonPlay: setMode(eModePlay); break;
    case eButtonSetRoot: setMode(eModeSetRoot); break;
    case eButtonSetChannel: setMode(eModeSetChannel); break;
    case eButtonTranspose:
        setMode(eModeTranspose);
        // Frees both slots, or the notes of the previous transposition would be used again.
        m_aTransposeNotes[0] = m_aTransposeNotes[1] = -1;
        break;
    case eButtonProgram:
        setMode(eModeProgram);
        m_iEnteredNumber = 0;
        break;
    case eButtonSave: setMode(eModeSave); break;
    case eButtonLoad: setMode(eModeLoad); break;
    case eProfileArea: selectProfileAt(tavPointerState.m_iX); break;
    default:
        // Sixteen consecutive ids belong to each button group, and the distance from the first is
        // the channel. Inspecting changes just the texts; the other group changes the channel that
        // is played.
        if (id >= eInspectButtons && id < eInspectButtons + JOVStructure::kChannels)
            m_iInspectedChannel = static_cast<tINT32>(id - eInspectButtons);
        else if (id >= eChannelButtons && id < eChannelButtons + JOVStructure::kChannels)
        {
            m_iCurrentChannel = static_cast<tINT32>(id - eChannelButtons);
            // The selection belongs to the channel shown before, and drawProfiles would find no
            // match for it on the new one.
            m_pSelectedProfile = nullptr;
        }
        break;
    }
    return 1;
}

// There is no early exit, so where profiles overlap the last in the list wins. A click that hits
// none keeps the selection. The profile list is never null here, because the places that set
// m_iCurrentChannel keep it from 0 to 15.
void CJOVInterfaceWorld::selectProfileAt(tINT32 x)
{
    JOVStructure::ChainGuard chain(m_pStructure->getChainLock());
    for (JOVProfile* profile : *m_pStructure->getProfiles(m_iCurrentChannel))
    {
        tavWidget *low, *high;
        if (!findProfileKeys(*profile, low, high))
            continue;
        tavPoint2i from, to;
        low->getPosition(from);
        high->getPosition(to);
        // The right edge reaches 12 past the high key's position, so that a click on that key
        // itself counts.
        if (from.x <= x && x <= to.x + 12)
            m_pSelectedProfile = profile;
    }
}

// False when either end of the range has no key on the screen; callers then skip the profile. Both
// pointers are set in either case, and one may be null.
bool CJOVInterfaceWorld::findProfileKeys(const JOVProfile& profile, tavWidget*& low, tavWidget*& high) const
{
    low = findGameWidget(static_cast<tUINTPTR>(profile.getFrom() + eKeyOfNoteZero));
    high = findGameWidget(static_cast<tUINTPTR>(profile.getTo() + eKeyOfNoteZero));
    return low && high;
}

tavWidget* CJOVInterfaceWorld::findGameWidget(tUINTPTR id) const
{
    tavWidget* root = getScreenRoot(2);
    return root ? root->findChildById(id) : nullptr;
}

// Null without a design, and also when the asset of that name is not a texture.
CTAVTexture* CJOVInterfaceWorld::textureAsset(const char* name) const
{
    return getDesign() ? dynamic_cast<CTAVTexture*>(getDesign()->findAssetData(name)) : nullptr;
}

void CJOVInterfaceWorld::update(tFLOAT32 dt)
{
    CMatrixGameEngineWorld::update(dt);
    if (getState() != eStatePlaying)
        return;
    // Input comes before the texts and the chord, so that a key pressed in this pass already shows
    // in them.
    playKeyboard();
    playPiano();
    updateControllers();
    updateTexts();
    updateChord();
}

void CJOVInterfaceWorld::playKeyboard()
{
    CTAVInputManager* input = CTAVInputManager::get();
    for (const KeyNote& entry : kKeyTable)
    {
        const tavInputKeyCode key = static_cast<tavInputKeyCode>(entry.key);
        // The keys go through noteOn and noteOff like the other sources, so they also answer the
        // command modes. The computer keyboard has no key strength, hence the fixed velocity.
        if (input->wasKeyPressed(key))
            noteOn(m_iCurrentChannel, m_iKeyboardRoot + entry.offset, m_iKeyVelocity, 0.0f);
        else if (input->wasKeyReleased(key))
            noteOff(m_iCurrentChannel, m_iKeyboardRoot + entry.offset, 0.0f);
    }
}

// Compares the widget under the pointer now with the one under its previous position. Sliding from
// one key to the next with the button down therefore plays the new key and then releases the old
// one.
void CJOVInterfaceWorld::playPiano()
{
    const tavPointerStateData& pointer = tavPointerState;
    tavWidget* root = getScreenRoot(2);
    // The pass in which the button goes up has to get through as well, or the last note would not
    // be released.
    if (!root || !(pointer.m_bLeftHeld || pointer.m_bLeftReleased))
        return;
    tavPoint2i now = {pointer.m_iX, pointer.m_iY};
    tavPoint2i before = {pointer.m_iPreviousX, pointer.m_iPreviousY};
    tavWidget* present = root->findWidgetAt(now, eFindTopmost);
    tavWidget* previous = root->findWidgetAt(before, eFindTopmost);
    // A fresh press counts even if the pointer has not moved, when both widgets are the same.
    if (present && isKeyId(present->getId()) && (pointer.m_bLeftPressed || present != previous))
        noteOn(m_iCurrentChannel, static_cast<tINT32>(present->getId()) - eKeyOfNoteZero, m_iKeyVelocity, 0.0f);
    if (previous && isKeyId(previous->getId()) && (pointer.m_bLeftReleased || previous != present))
        noteOff(m_iCurrentChannel, static_cast<tINT32>(previous->getId()) - eKeyOfNoteZero, 0.0f);
}

void CJOVInterfaceWorld::updateControllers()
{
    if (m_pGuitar)
        rbUpdateGuitar(*m_pGuitar, *this, m_pClock->getElapsed());
    if (m_pBass)
        rbUpdateBass(*m_pBass, *this);
    if (m_pDrums)
        rbUpdateDrums(*m_pDrums, *this);
}

void CJOVInterfaceWorld::updateTexts()
{
    // The output thread may change the program at the same time, as a MIDI output module with a
    // patch does so while it holds this lock.
    JOVStructure::ChainGuard chain(m_pStructure->getChainLock());
    const JOVChannelOutput& output = m_pStructure->getChannelOutput(m_iInspectedChannel);
    char text[96];
    snprintf(text, sizeof(text), "Channel: %d", m_iInspectedChannel + 1);
    if (tavWidget* widget = findGameWidget(eTextChannel))
        widget->setText(text);
    // The program is shown counting from 1, so the start program 24 appears as 25, beside the name
    // looked up with 24.
    snprintf(text, sizeof(text), "%s (%d)", tavMidiGetInstrumentName(output.program), output.program + 1);
    if (tavWidget* widget = findGameWidget(eTextProgram))
        widget->setText(text);
    // A scale of 1.0 is shown as 255.
    snprintf(text, sizeof(text), "Volume: %d", static_cast<tINT32>(output.volumeScale * 255.0f));
    if (tavWidget* widget = findGameWidget(eTextVolume))
        widget->setText(text);
}

void CJOVInterfaceWorld::updateChord()
{
    // The chord reader takes a full 128-note row; the held keys are 88 wide.
    tavMidiNoteRow row[1];
    // Relaxed order is enough, as the row is local and no other thread sees it.
    for (tINT32 note = 0; note < 128; ++note)
        row[0][note].store(isHeld(m_iCurrentChannel, note), std::memory_order_relaxed);
    const tINT32 chord = tavMidiRecogniseChord(row, 0, 0, kHeldKeys - 1);
    char name[TAV_MIDI_CHORD_NAME_SIZE] = "???";
    if (chord >= 0)
    {
        tavMidiGetChordName(name, chord);
        m_iChordRoot = chord & 0xFF;
    }
    // The profile range in the text is fixed, as it always was.
    m_Status = "Profile: C2-C4. Chord: ";
    m_Status += name;
    for (tINT32 key = 0; key < kHeldKeys; ++key)
    {
        if (!m_aHeld[m_iCurrentChannel][key])
            continue;
        char note[32];
        tavMidiGetNoteName(note, key);
        const size_t length = std::strlen(note);
        // Appends the number behind the name within the same buffer; the size left is passed on,
        // so a long name cuts the number short and does not overrun.
        std::snprintf(note + length, sizeof(note) - length, "(%d)", static_cast<int>(key));
        m_Status += ' ';
        m_Status += note;
    }
    if (tavWidget* root = getScreenRoot(2))
        if (tavWidget* widget = root->findChildByName("status"))
            widget->setTextString(m_Status);
}

void CJOVInterfaceWorld::draw()
{
    CMatrixGameEngineWorld::draw();
    if (getState() == eStatePlaying)
    {
        drawHeldKeys();
        drawProfiles();
    }
    // Drawn last, so that the pointer lies over the dots and braces, and in each state, not just
    // while playing.
    CTAVGUI::get()->drawPointer(0);
}

void CJOVInterfaceWorld::drawHeldKeys()
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    CTAVTexture* white = textureAsset("dotw");
    CTAVTexture* black = textureAsset("dotb");
    surface->setColor(tavColorRGBA::White);
    for (tINT32 key = 0; key < kHeldKeys; ++key)
    {
        // Looks up a widget just for held keys; the others give null and are skipped by the same
        // test as a key that is not on the screen.
        tavWidget* widget = m_aHeld[m_iCurrentChannel][key] ? findGameWidget(key + eKeyOfNoteZero) : nullptr;
        if (!widget)
            continue;
        tavRect rect;
        widget->getRect(rect);
        surface->setTexture(tavMidiIsNaturalNote(key) ? white : black, 0);
        surface->drawSprite(rect.left, rect.bottom, kAlignBottomLeft);
    }
}

// Draws a brace over the key range of each profile on the current channel. The texture has two
// sets of three regions, left end, middle and right end: 0 to 2 for ordinary profiles and 3 to 5
// for the selected one.
void CJOVInterfaceWorld::drawProfiles()
{
    CTAVTexture* braces = textureAsset("braces");
    if (!braces)
        return;
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    const tINT32 endWidth = static_cast<tINT32>(braces->getRegionPixelWidth(0));
    const tINT32 endHeight = static_cast<tINT32>(braces->getRegionPixelHeight(0));
    JOVStructure::ChainGuard chain(m_pStructure->getChainLock());
    for (JOVProfile* profile : *m_pStructure->getProfiles(m_iCurrentChannel))
    {
        tavWidget *low, *high;
        if (!findProfileKeys(*profile, low, high))
            continue;
        const tINT32 region = profile == m_pSelectedProfile ? 3 : 0;
        tavRect lowRect, highRect;
        low->getRect(lowRect);
        high->getRect(highRect);
        surface->setTexture(braces, region);
        surface->drawSprite(lowRect.left, lowRect.top, kAlignBottomLeft);
        surface->setTexture(braces, region + 2);
        surface->drawSprite(highRect.left, highRect.top, kAlignBottomLeft);
        surface->setTexture(braces, region + 1);
        // The middle piece fills the gap between the ends: it starts where the left end stops,
        // runs to the high key's left edge, and has the height of region 0.
        surface->drawRect(lowRect.left + endWidth, highRect.top - endHeight, highRect.left, highRect.top);
    }
}
