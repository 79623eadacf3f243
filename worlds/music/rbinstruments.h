// The game-console instrument controllers of the MIDI processing world: a
// drum kit, a guitar and a bass, seen as joypads. Once a frame each turns
// its buttons into notes for its player.
#pragma once

#include "input/inputmanager.h"

typedef CTAVInputManager::CControllerJoypad tavJoypad;

// Where the controllers' notes go: the world's note entry points.
class CRBInstrumentPlayer
{
public:
    virtual ~CRBInstrumentPlayer() {}
    virtual void noteOn(tINT32 channel, tINT32 note, tINT32 velocity, tFLOAT32 delay) = 0;
    // Note 0 releases every held key of the channel.
    virtual void noteOff(tINT32 channel, tINT32 note, tFLOAT32 delay) = 0;
    virtual tINT32 getChordRoot() const = 0;
    virtual tINT32 getKeyOffset() const = 0;
};

// The settings of one controller, hung on its joypad's user word.
class CRBInstrumentSettings
{
public:
    virtual ~CRBInstrumentSettings() {}
    virtual void channelDown();
    virtual void channelUp();
    // Channels outside 0 to 15 are clamped into it, and the channel into
    // its range.
    void setChannels(tINT32 low, tINT32 high, tINT32 channel);

    tINT32 volume = 120;
    tINT32 mainroot = 36;
    tINT32 highroot = 60;
    tINT32 channel = 0;
    tINT32 channelLow = 0;
    tINT32 channelHigh = 15;
    // The drum set, the guitar's chord mode or the bass's chord-follow flag.
    tINT32 mode = 0;
};

class CRBDrumSettings : public CRBInstrumentSettings
{
public:
    void previousKit();
    void nextKit();
};

class CRBBassSettings : public CRBInstrumentSettings
{
};

class CRBGuitarSettings : public CRBInstrumentSettings
{
public:
    // When the last strum was, in seconds of the player's clock; below 0
    // before the first.
    tFLOAT64 lastStrum = -1.0;
};

CRBInstrumentSettings* rbSettingsOf(tavJoypad& joypad);
// The chord or interval of the frets held now; -1 when none is.
tINT32 rbGetFretChord(tavJoypad& joypad);
// The drum note of the pad in the set.
tINT32 rbDrumNote(tINT32 set, tINT32 pad);

void rbUpdateDrums(tavJoypad& joypad, CRBInstrumentPlayer& player);
void rbUpdateBass(tavJoypad& joypad, CRBInstrumentPlayer& player);
// The clock (seconds) times the strums: quick strums spread the strings less.
void rbUpdateGuitar(tavJoypad& joypad, CRBInstrumentPlayer& player, tFLOAT64 now);
