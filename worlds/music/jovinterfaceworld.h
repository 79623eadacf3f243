// World 4, the MIDI processing station: notes from a MIDI keyboard, the
// computer keyboard, an on-screen piano and instrument controllers pass
// through the processing chain and leave on a MIDI output. The screen shows
// the current channel's held keys and profiles on the piano, an inspected
// channel's program and volume, and the chord the held keys form. Command
// buttons turn the next key into a setting: keyboard root, current channel,
// program number, transposition, or the number of a profile set to load or
// save.
#pragma once

#include "app/matrixgameengineworld.h"
#include "audio/midistream.h"
#include "worlds/music/rbinstruments.h"

#include <memory>
#include <string>
#include <vector>

class CHighTimer;
class CTAVTexture;
class CXMLNode;
class JOVMIDIOutThread;
class JOVProfile;
class JOVStructure;

class CJOVInterfaceWorld : public CMatrixGameEngineWorld, public tavMidiInprocess, public CRBInstrumentPlayer
{
public:
    static const tINT32 kHeldKeys = 88;
    // Widget ids of the game screen.
    enum
    {
        eButtonPlay = 300,
        eButtonSetRoot = 301,
        eButtonSetChannel = 302,
        eButtonTranspose = 303,
        eButtonProgram = 304,
        eButtonSave = 305,
        eButtonLoad = 306,
        eChannelButtons = 100,
        eInspectButtons = 200,
        eTextChannel = 250,
        eTextProgram = 251,
        eTextVolume = 252,
        eProfileArea = 350,
        eFirstKey = 500,
        eLastKey = 598,
        eKeyOfNoteZero = 503
    };
    enum
    {
        eModePlay = 0,
        eModeSetRoot = 1,
        eModeSetChannel = 2,
        eModeProgram = 3,
        eModeTranspose = 4,
        eModeLoad = 5,
        eModeSave = 6
    };

    explicit CJOVInterfaceWorld(tINT32 world);
    // Stops the MIDI input before anything it calls into goes.
    ~CJOVInterfaceWorld() override;

    void update(tFLOAT32 dt) override;
    void draw() override;
    void setState(tINT32 state, tINT32 parameter) override;
    tINT32 onActivated(tavWidget* widget) override;

    tINT32 process(tINT32 kind, tINT32 channel, tINT32 data1, tINT32 data2) override;
    tINT32 onClock() override { return 1; }

    void noteOn(tINT32 channel, tINT32 note, tINT32 velocity, tFLOAT32 delay) override;
    void noteOff(tINT32 channel, tINT32 note, tFLOAT32 delay) override;
    tINT32 getChordRoot() const override { return m_iChordRoot; }
    tINT32 getKeyOffset() const override { return m_iKeyOffset; }

    tINT32 readSettings(const char* path);
    void setMode(tINT32 mode);
    // The controllers' buttons into notes: guitar, bass, drums.
    void updateControllers();

    tINT32 getMode() const { return m_iMode; }
    tINT32 getCurrentChannel() const { return m_iCurrentChannel; }
    tINT32 getInspectedChannel() const { return m_iInspectedChannel; }
    tINT32 getKeyboardRoot() const { return m_iKeyboardRoot; }
    tINT32 getEnteredNumber() const { return m_iEnteredNumber; }
    tINT32 isHeld(tINT32 channel, tINT32 note) const;
    const std::string& getMessage() const { return m_Message; }
    JOVProfile* getSelectedProfile() const { return m_pSelectedProfile; }
    void selectProfile(JOVProfile* profile) { m_pSelectedProfile = profile; }
    JOVStructure* getStructure() const { return m_pStructure; }
    tavMidiOut* getMidiOut() const { return m_pMidiOut; }
    tavJoypad* getGuitar() const { return m_pGuitar; }
    tavJoypad* getBass() const { return m_pBass; }
    tavJoypad* getDrums() const { return m_pDrums; }

private:
    void playKeyboard();
    void playPiano();
    void updateTexts();
    void updateChord();
    void drawHeldKeys();
    void drawProfiles();
    void releaseAll(tINT32 channel, tFLOAT32 delay);
    void selectProfileAt(tINT32 x);
    void attachSettings(tINT32 id, const std::string& handler, const CXMLNode& element);
    tavWidget* findGameWidget(tUINTPTR id) const;
    // The key widgets of the profile's lowest and highest notes; false when
    // the design lacks either.
    bool findProfileKeys(const JOVProfile& profile, tavWidget*& low, tavWidget*& high) const;
    CTAVTexture* textureAsset(const char* name) const;

    JOVMIDIOutThread* m_pOutThread;
    tINT32 m_iMode;
    tINT32 m_bModeEnd;
    std::string m_Message;
    JOVProfile* m_pSelectedProfile;
    tINT32 m_aHeld[16][kHeldKeys];
    tINT32 m_iCurrentChannel;
    tINT32 m_iKeyVelocity;
    tINT32 m_iKeyboardRoot;
    tINT32 m_iChordRoot;
    // The status line, built again every update into the same storage.
    std::string m_Status;
    tINT32 m_iInspectedChannel;
    // Set program, cancel, first digit, last digit, channel base.
    tINT32 m_aCommandNotes[5];
    tavMidiIn* m_pMidiIn;
    tavMidiOut* m_pMidiOut;
    JOVStructure* m_pStructure;
    tINT32 m_aTransposeNotes[2];
    tINT32 m_iEnteredNumber;
    tINT32 m_iInputDevice;
    tINT32 m_iOutputDevice;
    tINT32 m_iKeyOffset;
    tavJoypad* m_pGuitar;
    tavJoypad* m_pBass;
    tavJoypad* m_pDrums;
    // The controllers' settings, hung on their joypads.
    std::vector<std::unique_ptr<CRBInstrumentSettings>> m_Settings;
    // The guitar's strums are timed on it.
    CHighTimer* m_pClock;
};
