// MIDI devices (the multimedia midiOut and midiIn calls). The devices are,
// in this fixed order: a General MIDI software synth (FluidSynth; output 0,
// and also what the MIDI mapper opens), the ports of the ALSA sequencer when
// /dev/snd/seq exists, and the virtual test devices, each present only while
// its environment variable is set:
// - TAV_MIDI_LOG: "TAV MIDI recorder", an output that keeps every message and
//   appends it, with a time stamp, to the file the variable names.
// - TAV_MIDI_LOOPBACK: "TAV MIDI loopback out" and "TAV MIDI loopback in";
//   what the first is sent the second receives.
// - TAV_MIDI_INPUT: "TAV MIDI test input", fed by midiInInject and by the
//   FIFO or file the variable names.
// The synth plays through the machine's sound output, or renders into the
// WAV file that TAV_MIDI_SYNTH_WAV names; TAV_MIDI_SOUNDFONT names another
// General MIDI SoundFont (.sf2).
#pragma once

#include "win_types.h"

#include <string>
#include <vector>

struct HMIDIOUT__;
struct HMIDIIN__;
typedef HMIDIOUT__* HMIDIOUT;
typedef HMIDIIN__* HMIDIIN;
typedef HMIDIOUT* LPHMIDIOUT;
typedef HMIDIIN* LPHMIDIIN;

#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_ALLOCATED 4
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NOMEM 7
#define MMSYSERR_INVALFLAG 10
#define MMSYSERR_INVALPARAM 11
#define MIDIERR_UNPREPARED 64
#define MIDIERR_STILLPLAYING 65

#define MIDI_MAPPER ((UINT)-1)

#define CALLBACK_NULL 0x00000000u
#define CALLBACK_FUNCTION 0x00030000u
#define CALLBACK_TYPEMASK 0x00070000u

#define MIM_OPEN 0x3C1
#define MIM_CLOSE 0x3C2
#define MIM_DATA 0x3C3
#define MOM_OPEN 0x3C7
#define MOM_CLOSE 0x3C8
#define MOM_DONE 0x3C9

#define MHDR_DONE 0x00000001u
#define MHDR_PREPARED 0x00000002u
#define MHDR_INQUEUE 0x00000004u

#define MOD_MIDIPORT 1
#define MOD_SYNTH 2
#define MOD_SQSYNTH 3
#define MOD_FMSYNTH 4
#define MOD_MAPPER 5
#define MOD_WAVETABLE 6
#define MOD_SWSYNTH 7

#define MAXPNAMELEN 32

typedef UINT MMVERSION;

typedef struct tagMIDIOUTCAPSA
{
    WORD wMid;
    WORD wPid;
    MMVERSION vDriverVersion;
    CHAR szPname[MAXPNAMELEN];
    WORD wTechnology;
    WORD wVoices;
    WORD wNotes;
    WORD wChannelMask;
    DWORD dwSupport;
} MIDIOUTCAPSA, *LPMIDIOUTCAPSA;

typedef struct midihdr_tag
{
    LPSTR lpData;
    DWORD dwBufferLength;
    DWORD dwBytesRecorded;
    DWORD_PTR dwUser;
    DWORD dwFlags;
    struct midihdr_tag* lpNext;
    DWORD_PTR reserved;
    DWORD dwOffset;
    DWORD_PTR dwReserved[8];
} MIDIHDR, *LPMIDIHDR;

// The function callbacks (CALLBACK_FUNCTION) of the two directions.
typedef void(CALLBACK* MIDIOUTPROC)(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                    DWORD_PTR param2);
typedef void(CALLBACK* MIDIINPROC)(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                   DWORD_PTR param2);

UINT midiOutGetNumDevs();
MMRESULT midiOutGetDevCapsA(UINT_PTR deviceId, LPMIDIOUTCAPSA caps, UINT capsSize);
MMRESULT midiOutOpen(LPHMIDIOUT handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message);
MMRESULT midiOutPrepareHeader(HMIDIOUT handle, LPMIDIHDR header, UINT headerSize);
MMRESULT midiOutLongMsg(HMIDIOUT handle, LPMIDIHDR header, UINT headerSize);
MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, LPMIDIHDR header, UINT headerSize);
MMRESULT midiOutReset(HMIDIOUT handle);
MMRESULT midiOutClose(HMIDIOUT handle);

// Input is delivered on a thread of the stand-in, from midiInStart until
// midiInStop, midiInReset or midiInClose, which wait for that thread to end:
// no callback runs after any of them has returned.
MMRESULT midiInOpen(LPHMIDIIN handle, UINT deviceId, DWORD_PTR callback, DWORD_PTR instance, DWORD flags);
MMRESULT midiInStart(HMIDIIN handle);
MMRESULT midiInStop(HMIDIIN handle);
MMRESULT midiInReset(HMIDIIN handle);
MMRESULT midiInClose(HMIDIIN handle);

// Test seams.
// Bytes for the test input, as a keyboard would send them; refused while the
// test input is not open and started.
MMRESULT midiInInject(const BYTE* bytes, DWORD length);
// What the recorder has been sent since the last clear: one text per message,
// its bytes in upper-case hex separated by spaces ("90 3C 64").
std::vector<std::string> midiRecordedMessages();
void midiClearRecordedMessages();
// The clock of time stamps and of the synth's rendering, in seconds; null
// restores the monotonic clock.
typedef double (*MIDICLOCKPROC)();
void midiSetClock(MIDICLOCKPROC clock);
