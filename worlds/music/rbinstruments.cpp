/*
 * Turns the buttons of three joypads into note calls on a CRBInstrumentPlayer, with one update
 * function per controller. Each update fetches the settings hung on its joypad, lets button edges
 * change the channel and the kit or mode, and only then plays, so a change already counts for a
 * note struck in the same frame. Bass and guitar look up the held frets in one table and sound the
 * result on a strum. What must last between frames lives in the settings.
 */
#include "worlds/music/rbinstruments.h"

#include "audio/midinotes.h"
#include "core/tavlib/mathutils.h"
#include "core/tavlib/random.h"
#include "worlds/music/guitarfingering.h"

namespace
{
const tINT32 kPads = 5;
const tINT32 kKits = 3;
const tINT32 kDrumNotes[kKits][kPads] = {{38, 49, 42, 46, 35}, {50, 45, 48, 47, 35}, {67, 66, 62, 61, 77}};
// Button 0 weighs 1, 1 weighs 2, 2 weighs 8, 3 weighs 4, 4 weighs 16.
const tINT32 kFretWeights[kPads] = {1, 2, 8, 4, 16};
// Indexed by the sum of the held frets' weights, so entry 0 means no fret. Entries 15 and 31 give
// 22 and 24, beyond the last chord root, 12.
const tINT32 kFretChords[32] = {-1, 0, 4, 2, 7, 1, 5, 6, 11, 6, 5, 8, 9, 10, 12, 22,
                                12, 1, 5, 3, 8, 2, 6, 7, 10, 7, 6, 9, 10, 11, 12, 24};
// Minor for roots 1, 2, 4, 9 and 11, major for the others up to 12.
const bool kMinorRoots[13] = {false, true, true, false, true, false, false, false, false, true, false, true, false};
const tFLOAT64 kDrumRelease = 3.0;

// Numbers repeat because each controller reads its own set: 12 and 13 change the kit on the drums
// but strum on guitar and bass, and 6 is the mode button there but channel down on the drums.
enum
{
    eButtonKitDown = 12,
    eButtonKitUp = 13,
    eButtonStrumUp = 12,
    eButtonStrumDown = 13,
    eButtonChannelDown = 14,
    eButtonChannelUp = 15,
    eButtonMode = 6,
    eButtonAltChannelDown = 6,
    eButtonAltChannelUp = 7,
    eButtonHigh = 8
};

bool pressed(tavJoypad& joypad, tINT32 button)
{
    return joypad.getButton(static_cast<tUINT32>(button)).hasPressedEdge() != 0;
}

bool released(tavJoypad& joypad, tINT32 button)
{
    return joypad.getButton(static_cast<tUINT32>(button)).hasReleasedEdge() != 0;
}

bool isUp(tavJoypad& joypad, tINT32 button)
{
    return joypad.getButton(static_cast<tUINT32>(button)).isUp() != 0;
}

bool strummed(tavJoypad& joypad)
{
    return pressed(joypad, eButtonStrumUp) || pressed(joypad, eButtonStrumDown);
}

bool strumReleased(tavJoypad& joypad)
{
    return released(joypad, eButtonStrumUp) || released(joypad, eButtonStrumDown);
}

void changeChannel(tavJoypad& joypad, CRBInstrumentSettings& settings)
{
    if (pressed(joypad, eButtonChannelDown))
        settings.channelDown();
    else if (pressed(joypad, eButtonChannelUp))
        settings.channelUp();
}

// The spread between strings in hundredths of a second, by the time in
// milliseconds since the strum before.
void strumSpread(tFLOAT64 sinceLast, tINT32& lo, tINT32& hi)
{
    if (sinceLast < 100.0)
        lo = 0, hi = 1;
    else if (sinceLast < 200.0)
        lo = 1, hi = 3;
    else if (sinceLast < 400.0)
        lo = 3, hi = 5;
    else
        lo = 3, hi = 7;
}

// Acts only in the frame a strum button goes down, so holding it does not repeat the chord. The
// root must be 0 to 12 to index kMinorRoots; the caller checks that.
void strumChord(tavJoypad& joypad, CRBInstrumentPlayer& player, CRBGuitarSettings& settings, tINT32 root,
                tFLOAT64 now)
{
    const bool down = pressed(joypad, eButtonStrumUp);
    if (!down && !pressed(joypad, eButtonStrumDown))
        return;
    // Root 12 shares row 0 with root 0; root 9 is minor and reads row kGuitarMinorRow + 9.
    const tINT32 row = root % 12 + (kMinorRoots[root] ? kGuitarMinorRow : 0);
    tINT32 lo, hi;
    // The first strum counts as 1000 ms after the last and gets the widest spread. One that
    // follows after 0.15 s gets 1 to 3 hundredths.
    strumSpread(settings.lastStrum < 0.0 ? 1000.0 : (now - settings.lastStrum) * 1000.0, lo, hi);
    settings.lastStrum = now;
    // Has to precede the new notes: note 0 releases every held key of the channel.
    player.noteOff(settings.channel, 0, 0.0f);
    tFLOAT32 delay = 0.0f;
    for (tINT32 step = 0; step < kGuitarStrings; ++step)
    {
        const tINT32 string = down ? step : kGuitarStrings - 1 - step;
        const tINT32 fret = kGuitarFingerings[row][string];
        if (fret == kGuitarNotPlayed)
            continue;
        const tINT32 note = kGuitarOpenNotes[string] + player.getKeyOffset() + settings.mainroot + fret - 24;
        player.noteOn(settings.channel, note, settings.volume, delay);
        // Hundredths of a second.
        delay += static_cast<tFLOAT32>(tavRandomRange(lo, hi)) / 100.0f;
    }
}
} // namespace

void CRBInstrumentSettings::channelDown()
{
    channel = tavClamp(channel - 1, channelLow, channelHigh);
}

void CRBInstrumentSettings::channelUp()
{
    channel = tavClamp(channel + 1, channelLow, channelHigh);
}

void CRBInstrumentSettings::setChannels(tINT32 low, tINT32 high, tINT32 value)
{
    // Low is settled first so that high cannot fall below it, then the channel is held between
    // them: low 12, high 5 and value 3 all end as 12.
    channelLow = tavClamp(low, 0, 15);
    channelHigh = tavClamp(high, channelLow, 15);
    channel = tavClamp(value, channelLow, channelHigh);
}

void CRBDrumSettings::previousKit()
{
    mode = tavClamp(mode - 1, 0, kKits - 1);
}

void CRBDrumSettings::nextKit()
{
    mode = tavClamp(mode + 1, 0, kKits - 1);
}

CRBInstrumentSettings* rbSettingsOf(tavJoypad& joypad)
{
    // The word must already hold a settings pointer: the updates use it without a null test, and
    // drums and guitar cast it down to their own class.
    return reinterpret_cast<CRBInstrumentSettings*>(joypad.getUserWord());
}

tINT32 rbGetFretChord(tavJoypad& joypad)
{
    tINT32 index = 0;
    // The weights are distinct powers of two, so each combination has its own index. Buttons 0 and
    // 2 give 1 + 8 = 9, which reads 6.
    for (tINT32 fret = 0; fret < kPads; ++fret)
        if (joypad.getButton(static_cast<tUINT32>(fret)).isDown())
            index += kFretWeights[fret];
    return kFretChords[index];
}

tINT32 rbDrumNote(tINT32 set, tINT32 pad)
{
    return kDrumNotes[tavClamp(set, 0, kKits - 1)][tavClamp(pad, 0, kPads - 1)];
}

void rbUpdateDrums(tavJoypad& joypad, CRBInstrumentPlayer& player)
{
    CRBDrumSettings* settings = static_cast<CRBDrumSettings*>(rbSettingsOf(joypad));
    if (pressed(joypad, eButtonAltChannelDown) || pressed(joypad, eButtonChannelDown))
        settings->channelDown();
    else if (pressed(joypad, eButtonAltChannelUp) || pressed(joypad, eButtonChannelUp))
        settings->channelUp();
    if (pressed(joypad, eButtonKitDown))
        settings->previousKit();
    else if (pressed(joypad, eButtonKitUp))
        settings->nextKit();
    for (tINT32 pad = 0; pad < kPads; ++pad)
    {
        if (!pressed(joypad, pad))
            continue;
        const tINT32 note = rbDrumNote(settings->mode, pad);
        player.noteOn(settings->channel, note, settings->volume, 0.0f);
        // The release is sent along with the hit, three seconds late, because letting go of a pad
        // is not looked at.
        player.noteOff(settings->channel, note, static_cast<tFLOAT32>(kDrumRelease));
    }
}

void rbUpdateBass(tavJoypad& joypad, CRBInstrumentPlayer& player)
{
    CRBInstrumentSettings* settings = rbSettingsOf(joypad);
    changeChannel(joypad, *settings);
    if (pressed(joypad, eButtonMode))
        settings->mode = settings->mode == 0 ? 1 : 0;
    tINT32 base = joypad.getButton(eButtonHigh).isDown() ? settings->highroot : settings->mainroot;
    if (settings->mode == 1)
        base += player.getChordRoot();
    const tINT32 value = rbGetFretChord(joypad);
    // The press is tested first, so a strum in the same frame as a release still plays. The note
    // lasts until a strum button comes up.
    if (strummed(joypad))
    {
        if (value >= 0)
            player.noteOn(settings->channel, player.getKeyOffset() + value + base, settings->volume, 0.0f);
    }
    else if (strumReleased(joypad))
        player.noteOff(settings->channel, 0, 0.0f);
}

void rbUpdateGuitar(tavJoypad& joypad, CRBInstrumentPlayer& player, tFLOAT64 now)
{
    CRBGuitarSettings* settings = static_cast<CRBGuitarSettings*>(rbSettingsOf(joypad));
    changeChannel(joypad, *settings);
    // Mode 0 strums chords, 1 plays single notes, and 2 strums chords shifted by the player's
    // chord root.
    if (pressed(joypad, eButtonMode))
        settings->mode = (settings->mode + 1) % 3;
    tINT32 value = rbGetFretChord(joypad);
    if (value >= 0 && settings->mode == 2)
        value += player.getChordRoot();

    const bool high = joypad.getButton(eButtonHigh).isDown() != 0;
    // The high button gives single notes from highroot in every mode; mode 1 without it starts 12
    // lower, at 48 for the default 60.
    if (high || settings->mode == 1)
    {
        const tINT32 base = high ? settings->highroot : settings->highroot - 12;
        if (strummed(joypad))
        {
            if (value >= 0)
                player.noteOn(settings->channel, base + value, settings->volume, 0.0f);
        }
        else if (strumReleased(joypad))
            player.noteOff(settings->channel, 0, 0.0f);
        return;
    }
    if (isUp(joypad, eButtonStrumUp) && isUp(joypad, eButtonStrumDown))
    {
        // Kept as the controller always did: with no fret held this
        // releases the channel's keys every frame.
        if (value == -1)
            player.noteOff(settings->channel, 0, 0.0f);
        return;
    }
    // In mode 2 the chord root can carry the sum past 12, and such a strum plays nothing: 9 with
    // root 5 makes 14.
    if (value < 0 || value > 12)
        return;
    strumChord(joypad, player, *settings, value, now);
}
