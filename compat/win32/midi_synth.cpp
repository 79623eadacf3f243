// The General MIDI software synth: FluidSynth with a General MIDI SoundFont,
// playing through the machine's sound output, or rendering into a WAV file
// when TAV_MIDI_SYNTH_WAV names one. In a file the sound follows the clock:
// before each message the synth renders up to the message's time.
#include "midi_devices.h"
#include "windows.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace
{
// The synth's settings, the WAV header and the count of frames due all use this rate; if they
// differed, the file would play at the wrong speed or pitch.
const int kSampleRate = 44100;
const int kChannels = 2;
const int kPolyphony = 256;
// Tried in this order; the first one FluidSynth takes for a SoundFont is used.
const char* const kDefaultSoundFonts[] = {"/usr/share/sounds/sf2/default-GM.sf2",
                                          "/usr/share/sounds/sf2/TimGM6mb.sf2"};

// The line end is added here, and a null message gives just the prefix.
void logFluid(int level, const char* message, void* data)
{
    std::string text = std::string("FluidSynth: ") + (message ? message : "") + "\n";
    OutputDebugStringA(text.c_str());
}

// The log functions belong to the whole library, not to one synth, so they are set once even when
// a synth is freed and made again.
void routeFluidLog()
{
    static std::once_flag once;
    std::call_once(once, []() {
        fluid_set_log_function(FLUID_PANIC, logFluid, nullptr);
        fluid_set_log_function(FLUID_ERR, logFluid, nullptr);
        fluid_set_log_function(FLUID_WARN, logFluid, nullptr);
        // A null function silences the level.
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

// A path in TAV_MIDI_SOUNDFONT is returned without a test, so a wrong one makes start fail instead
// of falling back to the defaults. An empty result means that no SoundFont was found.
std::string soundFontPath()
{
    const char* chosen = getenv("TAV_MIDI_SOUNDFONT");
    if (chosen && *chosen)
        return chosen;
    for (const char* path : kDefaultSoundFonts)
        if (fluid_is_soundfont(path))
            return path;
    return std::string();
}

// Low byte first, whatever the machine's own order: 44100 is 0xAC44, so four bytes of it go out as
// 44 AC 00 00.
void writeLittle(FILE* file, unsigned value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        fputc((value >> (8 * i)) & 0xFF, file);
}

// 16-bit stereo PCM; the sizes are rewritten after every block, so the file
// is whole whenever it is read.
class CWaveWriter
{
public:
    // Takes over the file, which must be writable and seekable. The header is written at once, so
    // the samples start right after its 44 bytes.
    explicit CWaveWriter(FILE* file) : m_pFile(file) { writeHeader(); }
    ~CWaveWriter() { fclose(m_pFile); }

    // A frame holds one sample for each channel: 1024 frames are 2048 samples and add 4096 bytes.
    void append(const short* samples, unsigned frames)
    {
        // The cast keeps the bits of a negative sample: -2 goes out as FE FF.
        for (unsigned i = 0; i < frames * kChannels; ++i)
            writeLittle(m_pFile, static_cast<unsigned short>(samples[i]), 2);
        m_uDataBytes += frames * kChannels * 2;
        writeHeader();
    }

private:
    // Writes the same 44 bytes over the old header, then goes back to the end, where the next
    // append must continue.
    void writeHeader()
    {
        fseek(m_pFile, 0, SEEK_SET);
        fputs("RIFF", m_pFile);
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
        writeLittle(m_pFile, 36 + m_uDataBytes, 4);
        fputs("WAVEfmt ", m_pFile);
        writeLittle(m_pFile, 16, 4);
        writeLittle(m_pFile, 1, 2);
        writeLittle(m_pFile, kChannels, 2);
        writeLittle(m_pFile, kSampleRate, 4);
        // Bytes per second, 44100 * 2 * 2 = 176400; the next field is the bytes per frame, 4.
        writeLittle(m_pFile, kSampleRate * kChannels * 2, 4);
        writeLittle(m_pFile, kChannels * 2, 2);
        writeLittle(m_pFile, 16, 2);
        fputs("data", m_pFile);
        writeLittle(m_pFile, m_uDataBytes, 4);
        fseek(m_pFile, 0, SEEK_END);
        fflush(m_pFile);
    }

    FILE* m_pFile;
    unsigned m_uDataBytes = 0;
};

// Owns the FluidSynth objects and either an audio driver or a WAV writer, not both. A driver pulls
// the sound by itself, while the WAV file grows only when render is called. There is no lock in
// here: callers hold g_SynthLock.
class CSynth
{
public:
    // The order matters: the last frames are rendered while the writer and the synth still exist,
    // the driver goes before the synth it pulls from, and the settings go last because the others
    // were made from them.
    ~CSynth()
    {
        // Nothing may hang on a note once the synth is gone.
        render();
        fluid_synth_all_notes_off(m_pSynth, -1);
        if (m_pDriver)
            delete_fluid_audio_driver(m_pDriver);
        delete m_pWave;
        delete_fluid_synth(m_pSynth);
        delete_fluid_settings(m_pSettings);
    }

    static CSynth* make()
    {
        routeFluidLog();
        std::string soundFont = soundFontPath();
        if (soundFont.empty())
        {
            OutputDebugStringA("MIDI synth: no General MIDI SoundFont found\n");
            return nullptr;
        }
        // From here on the destructor cleans up after a failed start; the driver and the writer
        // may still be null then.
        CSynth* synth = new CSynth;
        if (!synth->start(soundFont))
        {
            delete synth;
            return nullptr;
        }
        return synth;
    }

    // Needs at least one byte, as bytes[0] is read before the length is looked at. Rendering comes
    // first, so the time before this message sounds without its effect.
    bool send(const BYTE* bytes, DWORD length)
    {
        render();
        // A system exclusive message must be complete, from F0 to F7. FluidSynth wants it without
        // these two: of F0 7E 7F 09 01 F7 it gets the 4 bytes in between.
        if (bytes[0] == 0xF0)
            return length >= 2 && bytes[length - 1] == 0xF7 &&
                   fluid_synth_sysex(m_pSynth, reinterpret_cast<const char*>(bytes + 1), static_cast<int>(length - 2),
                                     nullptr, nullptr, nullptr, 0) == FLUID_OK;
        return play(bytes, length);
    }

private:
    CSynth()
        : m_pSettings(new_fluid_settings())
    {
        // The settings must be in place before new_fluid_synth, which reads them as it builds the
        // synth.
        fluid_settings_setnum(m_pSettings, "synth.sample-rate", kSampleRate);
        fluid_settings_setint(m_pSettings, "synth.polyphony", kPolyphony);
        fluid_settings_setint(m_pSettings, "synth.lock-memory", 0);
        m_pSynth = new_fluid_synth(m_pSettings);
    }

    bool start(const std::string& soundFont)
    {
        if (!m_pSynth || fluid_synth_sfload(m_pSynth, soundFont.c_str(), 1) == FLUID_FAILED)
        {
            OutputDebugStringA("MIDI synth: the SoundFont cannot be loaded\n");
            return false;
        }
        // A WAV file takes the place of the sound output: no driver is made, so nothing but render
        // moves the synth forward.
        const char* wavePath = getenv("TAV_MIDI_SYNTH_WAV");
        if (wavePath && *wavePath)
        {
            FILE* file = fopen(wavePath, "wb");
            if (!file)
            {
                OutputDebugStringA("MIDI synth: the WAV file cannot be written\n");
                return false;
            }
            m_pWave = new CWaveWriter(file);
            // Frame 0 of the file is this moment, not the first note, so a pause before the first
            // message is kept as silence.
            m_fStart = midiNow();
            return true;
        }
        // A missing sound output does not fail the start, so the device still opens and takes
        // messages.
        m_pDriver = new_fluid_audio_driver(m_pSettings, m_pSynth);
        if (!m_pDriver)
            OutputDebugStringA("MIDI synth: no sound output; notes are played silently\n");
        return true;
    }

    // Into the WAV file, the frames up to now.
    void render()
    {
        if (!m_pWave)
            return;
        double elapsed = midiNow() - m_fStart;
        // Counted from the start and not from the last call, so rounding does not add up. After
        // 0.5 s 22050 frames are due; if 20000 are rendered, the loop adds 1024, 1024 and 2.
        unsigned long long due = elapsed > 0.0 ? static_cast<unsigned long long>(elapsed * kSampleRate) : 0;
        short block[1024 * kChannels];
        while (m_uRendered < due)
        {
            unsigned frames = static_cast<unsigned>(std::min<unsigned long long>(due - m_uRendered, 1024));
            // Left and right share one block, at offsets 0 and 1 with a step of 2, which gives the
            // interleaved order of a WAV file.
            fluid_synth_write_s16(m_pSynth, static_cast<int>(frames), block, 0, kChannels, block, 1, kChannels);
            m_pWave->append(block, frames);
            m_uRendered += frames;
        }
    }

    // The low half of the first byte is the channel, the high half the kind of message. Data bytes
    // that the message lacks count as 0.
    bool play(const BYTE* bytes, DWORD length)
    {
        int channel = bytes[0] & 0x0F;
        int data1 = length > 1 ? bytes[1] : 0;
        int data2 = length > 2 ? bytes[2] : 0;
        int result = FLUID_FAILED;
        switch (bytes[0] & 0xF0)
        {
        case 0x80: result = fluid_synth_noteoff(m_pSynth, channel, data1); break;
        case 0x90: result = fluid_synth_noteon(m_pSynth, channel, data1, data2); break;
        case 0xA0: result = fluid_synth_key_pressure(m_pSynth, channel, data1, data2); break;
        case 0xB0: result = fluid_synth_cc(m_pSynth, channel, data1, data2); break;
        case 0xC0: result = fluid_synth_program_change(m_pSynth, channel, data1); break;
        case 0xD0: result = fluid_synth_channel_pressure(m_pSynth, channel, data1); break;
        // The bend has 14 bits, the low seven first: data bytes 00 40 give 64 << 7 = 8192, the
        // middle position.
        case 0xE0: result = fluid_synth_pitch_bend(m_pSynth, channel, data1 | (data2 << 7)); break;
        default: return true; // system messages mean nothing to the synth
        }
        // A note off for a note not sounding is no failure.
        return result == FLUID_OK || (bytes[0] & 0xF0) == 0x80;
    }

    fluid_settings_t* m_pSettings;
    fluid_synth_t* m_pSynth = nullptr;
    fluid_audio_driver_t* m_pDriver = nullptr;
    CWaveWriter* m_pWave = nullptr;
    double m_fStart = 0.0;
    // Frames already in the WAV file, counted from m_fStart.
    unsigned long long m_uRendered = 0;
};

// One synth serves every handle opened on it; the last close frees it.
std::mutex g_SynthLock;
CSynth* g_pSynth = nullptr;
// The number of living CSynthPort objects, guarded by g_SynthLock like g_pSynth.
int g_iSynthUsers = 0;

// At the program's end the synth is closed even when its handles are not:
// no note hangs on, and the WAV file holds all that was played.
struct CSynthCloser
{
    // The pointer is cleared so that a port used or closed later finds no synth: its send returns
    // false and its destructor deletes null. Being defined after g_SynthLock, this object is
    // destroyed while the lock still exists.
    ~CSynthCloser()
    {
        std::lock_guard<std::mutex> guard(g_SynthLock);
        delete g_pSynth;
        g_pSynth = nullptr;
    }
} g_SynthCloser;

// Holds no state of its own: all ports play on the one synth and so share its channels. Each port
// stands for one count in g_iSynthUsers, so it must be deleted exactly once.
class CSynthPort : public CMidiOutPort
{
public:
    ~CSynthPort() override
    {
        std::lock_guard<std::mutex> guard(g_SynthLock);
        if (--g_iSynthUsers == 0)
        {
            delete g_pSynth;
            g_pSynth = nullptr;
        }
    }

    bool send(const BYTE* bytes, DWORD length) override
    {
        std::lock_guard<std::mutex> guard(g_SynthLock);
        return g_pSynth && g_pSynth->send(bytes, length);
    }
};
} // namespace

// The lock is held while the SoundFont loads, so two opens at once cannot make two synths. A
// failed open leaves the count as it was, and the next one tries again.
CMidiOutPort* midiSynthOpen()
{
    std::lock_guard<std::mutex> guard(g_SynthLock);
    if (!g_pSynth)
        g_pSynth = CSynth::make();
    if (!g_pSynth)
        return nullptr;
    ++g_iSynthUsers;
    return new CSynthPort;
}
