/*
 * Turns pointer drags into MIDI notes and remembers which note each string has sounding. update
 * runs the timers, then strum, which compares the pointer's y with the previous one and calls
 * strike for the playable strings whose lines were crossed; strike asks m_Model for the note and
 * records it in m_aSounding. Clicks and chords change m_Model, after which silenceChangedStrings
 * ends the notes that no longer match. The cells are laid out in setState on entering play, and
 * both clickFretboard and draw depend on them.
 */
#include "worlds/music/guitarstrummer.h"

#include "audio/midinotes.h"
#include "audio/midistream.h"
#include "core/crc/crc32.h"
#include "drivers/wintel32/midi/wintel32mididevice.h"
#include "graphics/drawsurface_manager.h"
#include "graphics/texture.h"
#include "gui/gui.h"
#include "gui/widgets.h"
#include "input/pointerstate.h"
#include "utils/guidesign/guidesignmanager.h"

#include <cstdio>
#include <cstdlib>

namespace
{
const tINT32 kNoteOn = 0x90;
const tINT32 kNoteOff = 0x80;
// Vertical distance between two strum positions; at 10 or more the velocity is kLoudest.
const tUINT32 kFastestDrag = 10;
const tUINT32 kSoftest = 80;
const tUINT32 kLoudest = 127;
const tINT32 kButtonsPerKind = 12;

enum
{
    eHeldRegion = 0,
    eMutedRegion = 1,
    eOpenRegion = 2
};

// "string1" for string 0, and its animation "1a".
void stringName(char* buffer, size_t size, tINT32 string)
{
    snprintf(buffer, size, "string%d", string + 1);
}
} // namespace

void GuitarFretboard::layout(const tavRect& frets)
{
    for (tINT32 i = 0; i < shownFrets; ++i)
    {
        const tINT32 row = firstShownFret + i;
        for (tINT32 string = 0; string < kGuitarStrings; ++string)
        {
            tavRect& r = cell(row, string);
            // Frets run left to right and strings top to bottom. With the fretboard's corner at
            // 100, 50 and the default sizes, row 2 and string 1 get x 180 to 220 and y 92 to 134.
            r.left = frets.left + fretWidth * i;
            r.right = frets.left + fretWidth * (i + 1);
            r.top = frets.top + stringSpacing * string;
            r.bottom = r.top + stringSpacing;
        }
    }
}

CGuitarStrummerWorld::CGuitarStrummerWorld(tINT32 world)
    : CMatrixGameEngineWorld(world),
      m_iPointerX(0),
      m_iPointerY(0),
      m_aSounding{-1, -1, -1, -1, -1, -1},
      m_pInputDevice(nullptr),
      m_pInput(new tavMidiIn),
      m_pOutput(new tavMidiOut),
      m_pFinger(nullptr)
{
    m_pInput->start();
    m_pInputDevice = tavMidiInOpenDevice(m_pInput, nullptr);
    m_pOutput->start();
    tavMidiOutOpenDevice(m_pOutput, nullptr);
    m_pOutput->programChange(kChannel, kProgram);
    if (m_pDesign)
        m_pFinger = dynamic_cast<CTAVTexture*>(m_pDesign->findAssetData("finger"));
}

CGuitarStrummerWorld::~CGuitarStrummerWorld()
{
    // The device was opened on m_pInput, so it is closed and deleted before it.
    if (m_pInputDevice)
        m_pInputDevice->close();
    delete m_pInputDevice;
    m_pInput->close();
    delete m_pInput;
    m_pOutput->close();
    delete m_pOutput;
}

tavWidget* CGuitarStrummerWorld::findOnGame(const char* name) const
{
    tavWidget* root = getScreenRoot(2);
    return root ? root->findChildByName(name) : nullptr;
}

void CGuitarStrummerWorld::setState(tINT32 state, tINT32 parameter)
{
    CMatrixGameEngineWorld::setState(state, parameter);
    if (state != eStatePlaying)
        return;
    tavRect frets;
    if (tavWidget* widget = findOnGame("frets"))
        widget->getRect(frets);
    m_Fretboard.layout(frets);
}

tINT32 CGuitarStrummerWorld::stringLineY(tINT32 string) const
{
    char name[24];
    stringName(name, sizeof(name), string);
    tavWidget* widget = findOnGame(name);
    // A drag between y values of 0 or more never crosses a line at -1, so a string without a
    // widget stays silent.
    if (!widget)
        return -1;
    tavRect r;
    widget->getRect(r);
    return r.top + (r.bottom - r.top) / 2;
}

void CGuitarStrummerWorld::restartAnimation(tINT32 string)
{
    char name[24];
    stringName(name, sizeof(name), string);
    tavGUIDynamicImage* image = asDynamicImage(findOnGame(name));
    if (!image)
        return;
    snprintf(name, sizeof(name), "%da", string + 1);
    image->playAnimation(name, 0);
}

void CGuitarStrummerWorld::noteOff(tINT32 string, tINT32 velocity)
{
    const tINT32 note = m_aSounding[string];
    m_aSounding[string] = -1;
    // All strings share one channel, so two can hold the same note: string 0 open and string 1 at
    // fret 5 both give 64. The first release ends it, and the isNoteOn test keeps the second from
    // sending another off.
    if (note >= 0 && m_pOutput->isNoteOn(kChannel, note))
        m_pOutput->send(kNoteOff, kChannel, note, velocity);
}

void CGuitarStrummerWorld::strike(tINT32 string, tINT32 velocity)
{
    restartAnimation(string);
    m_Fretboard.stringTimers[string] = kRingSeconds;
    // The old note goes off before the new one goes on; the other way round, striking the same
    // pitch again would cut it at once.
    noteOff(string, 0);
    const tINT32 note = m_Model.getNote(string);
    m_pOutput->send(kNoteOn, kChannel, note, velocity);
    m_aSounding[string] = note;
}

void CGuitarStrummerWorld::strum()
{
    const tavPointerStateData& pointer = tavPointerState;
    tavWidget* area = findOnGame("strumarea");
    if (!pointer.m_bLeftHeld || !area)
        return;
    tavRect r;
    area->getRect(r);
    if (!r.isInside(pointer.m_iX, pointer.m_iY))
        return;
    const tINT32 y = pointer.m_iY;
    const tUINT32 speed = static_cast<tUINT32>(std::abs(m_iPointerY - y));
    const tINT32 velocity = static_cast<tINT32>(guitarMapRange(speed, 0, kFastestDrag, kSoftest, kLoudest));
    // Strings lie top to bottom, so a downward drag crosses them from 0 on
    // and an upward one from 5 on.
    for (tINT32 i = 0; i < kGuitarStrings; ++i)
    {
        const tINT32 string = y >= m_iPointerY ? i : kGuitarStrings - 1 - i;
        const tINT32 line = stringLineY(string);
        // The line belongs to the side below it, so a drag that stops right on it strikes once:
        // with the line at 100, moving 90 to 100 crosses it and 100 to 110 does not.
        const bool crossed = (m_iPointerY < line && y >= line) || (m_iPointerY >= line && y < line);
        if (crossed && !m_Model.isMuted(string) && m_Model.getNote(string) >= 0)
            strike(string, velocity);
    }
    m_iPointerX = pointer.m_iX;
    m_iPointerY = y;
}

void CGuitarStrummerWorld::releaseTimedOut()
{
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
    {
        if (m_Fretboard.stringTimers[string] > 0.0f)
            continue;
        restartAnimation(string);
        noteOff(string, kLoudest);
    }
}

void CGuitarStrummerWorld::silenceChangedStrings()
{
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
    {
        if (m_aSounding[string] != m_Model.getNote(string))
            noteOff(string, 0);
    }
}

void CGuitarStrummerWorld::applyChord(tINT32 code)
{
    m_Model.setChord(code);
    silenceChangedStrings();
}

void CGuitarStrummerWorld::update(tFLOAT32 dt)
{
    CMatrixGameEngineWorld::update(dt);
    if (getState() != eStatePlaying)
        return;
    // Timers run down before strum, so a new strike keeps its full 3 seconds. Timeouts are handled
    // after strum, so a string struck again just as its time ends rings on.
    for (tFLOAT32& timer : m_Fretboard.stringTimers)
        timer = timer > dt ? timer - dt : 0.0f;
    if (tavPointerState.m_bLeftPressed)
    {
        // A press starts the drag here, so strum sees no movement in this update and strikes
        // nothing.
        m_iPointerX = tavPointerState.m_iX;
        m_iPointerY = tavPointerState.m_iY;
    }
    strum();
    releaseTimedOut();
    const tINT32 chord = tavMidiRecogniseChord(m_pInput->getNoteTable(), kChannel, 0, 127);
    // Applied again on each update in which a chord is recognised, replacing any fret clicks;
    // strings whose note stays the same ring on.
    if (chord != -1)
        applyChord(chord);
}

void CGuitarStrummerWorld::clickFretboard()
{
    const tavPointerStateData& pointer = tavPointerState;
    for (tINT32 i = 0; i < m_Fretboard.shownFrets; ++i)
    {
        const tINT32 fret = m_Fretboard.firstShownFret + i;
        for (tINT32 string = 0; string < kGuitarStrings; ++string)
        {
            if (m_Fretboard.cell(fret, string).isInside(pointer.m_iX, pointer.m_iY))
                m_Model.clickCell(fret, string);
        }
    }
    silenceChangedStrings();
}

tINT32 CGuitarStrummerWorld::onActivated(tavWidget* widget)
{
    // Read before the base class call, so the check below uses the state the click was made in,
    // even if that call changes it.
    const tINT32 state = getState();
    CMatrixGameEngineWorld::onActivated(widget);
    if (state != eStatePlaying)
        return 1;
    if (widget->getId() == tavCRC32("frets"))
    {
        clickFretboard();
        return 1;
    }
    const tINT32 id = static_cast<tINT32>(widget->getId());
    // Button ids follow the roots from C: 101 is C major, 112 is B major, and 210 gives root 9, A
    // minor.
    if (id >= eFirstMajorButton && id < eFirstMajorButton + kButtonsPerKind)
        applyChord((id - eFirstMajorButton) | eMidiChordMajor);
    else if (id >= eFirstMinorButton && id < eFirstMinorButton + kButtonsPerKind)
        applyChord((id - eFirstMinorButton) | eMidiChordMinor);
    return 1;
}

void CGuitarStrummerWorld::drawMarker(tINT32 region, const tavRect& cell) const
{
    CTAVDrawSurface* surface = CTAVDrawSurfaceManager::get()->getDisplaySurface();
    surface->setTexture(m_pFinger, region);
    surface->drawRect(cell);
}

void CGuitarStrummerWorld::draw()
{
    CMatrixGameEngineWorld::draw();
    if (getState() != eStatePlaying || !m_pFinger)
        return;
    CTAVDrawSurfaceManager::get()->getDisplaySurface()->setColor(tavColorRGBA::White);
    const tINT32 openRow = m_Fretboard.firstShownFret;
    for (tINT32 string = 0; string < kGuitarStrings; ++string)
    {
        // Tested first because a muted string can still have its open bit set, as clickCell leaves
        // it after muting a fretted string.
        if (m_Model.isMuted(string))
            drawMarker(eMutedRegion, m_Fretboard.cell(openRow, string));
        else if (m_Model.getFretMask(0) & (1u << string))
            drawMarker(eOpenRegion, m_Fretboard.cell(openRow, string));
    }
    // Starts at 1 because the first column holds the mute and open markers. A string held at
    // several frets gets a marker at each one shown, though only the highest sounds.
    for (tINT32 i = 1; i < m_Fretboard.shownFrets; ++i)
    {
        const tINT32 fret = m_Fretboard.firstShownFret + i;
        const tUINT32 mask = m_Model.getFretMask(fret);
        for (tINT32 string = 0; string < kGuitarStrings; ++string)
        {
            if (mask & (1u << string))
                drawMarker(eHeldRegion, m_Fretboard.cell(fret, string));
        }
    }
    CTAVGUI::get()->drawPointer(0);
}
