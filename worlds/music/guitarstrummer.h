// World 3, the guitar strummer: six strings played by dragging the pointer
// across a strum area, sounding on a MIDI output as a nylon-string guitar,
// louder the faster the drag. The fretboard shows where each string is held;
// fret clicks, chord buttons and chords played on a MIDI keyboard change it.
#pragma once

#include "app/matrixgameengineworld.h"
#include "core/tavlib/mathutils.h"
#include "worlds/music/guitarmodel.h"

class CTAVTexture;
class tavMidiIn;
class tavMidiInDevice;
class tavMidiOut;

// Where the fretboard's cells lie on the screen, and each string's ring time.
struct GuitarFretboard
{
    static const tINT32 kCells = GuitarModel::kFrets * kGuitarStrings;

    tFLOAT32 stringTimers[kGuitarStrings] = {};
    tINT32 fretWidth = 40;
    tINT32 stringSpacing = 42;
    tINT32 firstShownFret = 0;
    tINT32 shownFrets = 7;
    // Row by row, one cell a string.
    tavRect cells[kCells] = {};

    // Lays the shown rows out from the fretboard's rectangle.
    void layout(const tavRect& frets);
    tavRect& cell(tINT32 row, tINT32 string) { return cells[row * kGuitarStrings + string]; }
    const tavRect& cell(tINT32 row, tINT32 string) const { return cells[row * kGuitarStrings + string]; }
};

class CGuitarStrummerWorld : public CMatrixGameEngineWorld
{
public:
    enum
    {
        eFirstMajorButton = 101,
        eFirstMinorButton = 201
    };
    // The nylon-string guitar of General MIDI.
    static const tINT32 kProgram = 24;
    static const tINT32 kChannel = 0;
    static constexpr tFLOAT32 kRingSeconds = 3.0f;

    explicit CGuitarStrummerWorld(tINT32 world);
    ~CGuitarStrummerWorld() override;

    void update(tFLOAT32 dt) override;
    void draw() override;
    void setState(tINT32 state, tINT32 parameter) override;
    tINT32 onActivated(tavWidget* widget) override;

    const GuitarModel& getModel() const { return m_Model; }
    const GuitarFretboard& getFretboard() const { return m_Fretboard; }
    tavMidiOut* getOutput() const { return m_pOutput; }
    tavMidiIn* getInput() const { return m_pInput; }
    // The note the string last struck and still rings, or -1.
    tINT32 getSoundingNote(tINT32 string) const { return m_aSounding[string]; }

private:
    void strum();
    void strike(tINT32 string, tINT32 velocity);
    void releaseTimedOut();
    void clickFretboard();
    // After a fingering change: a ringing string whose note changed is
    // switched off, so no note hangs.
    void silenceChangedStrings();
    void applyChord(tINT32 code);
    void noteOff(tINT32 string, tINT32 velocity);
    // The y of the string's line: the middle of its widget.
    tINT32 stringLineY(tINT32 string) const;
    void restartAnimation(tINT32 string);
    void drawMarker(tINT32 region, const tavRect& cell) const;
    tavWidget* findOnGame(const char* name) const;

    GuitarModel m_Model;
    GuitarFretboard m_Fretboard;
    tINT32 m_iPointerX;
    tINT32 m_iPointerY;
    tINT32 m_aSounding[kGuitarStrings];
    tavMidiInDevice* m_pInputDevice;
    tavMidiIn* m_pInput;
    tavMidiOut* m_pOutput;
    CTAVTexture* m_pFinger;
};
