/*
 * Turns a played note into sound in three stages: input modules rewrite the message in place, note
 * modules append events made from it, and output modules turn a due event into a MIDI message or a
 * sample. Velocity 0 means release at each stage, so a module that changes velocities or adds
 * notes has to keep press and release matched. The held-note tables have no lock of their own and
 * rely on the chain lock that JOVStructure::noteIn holds.
 */
#include "worlds/music/jov_process.h"

#include "audio/midinotes.h"
#include "audio/midistream.h"
#include "audio/soundengine.h"
#include "core/tavlib/mathutils.h"
#include "worlds/music/jov_structure.h"

#include <cstring>
#include <mutex>

namespace
{
const tINT32 kLowestVelocity = 1;
const tINT32 kHighestVelocity = 127;
const tINT32 kMidiNotes = 88;
const tINT32 kNoteOn = 0x90;
const tINT32 kNoteOff = 0x80;

// Profile, delay and generation stay zero here; JOVStructure::noteIn fills them in before it
// queues the event.
JOVEvent eventOf(const JOVMessage& message, tUINT16 note)
{
    JOVEvent event = {};
    event.note = note;
    event.velocity = message.velocity;
    event.channel = message.channel;
    return event;
}

std::string attribute(const char* name, tINT32 value)
{
    return std::string(" ") + name + "=\"" + std::to_string(value) + "\"";
}
} // namespace

JOVProcessNote::JOVProcessNote()
{
    memset(m_aHeld, 0, sizeof(m_aHeld));
}

void JOVProcessNote::recordNote(const JOVMessage& message)
{
    if (message.note < kNotes)
        m_aHeld[message.note] = message.velocity != 0;
}

std::string JOVProcessInputTranspose::getXMLAttributes() const
{
    return attribute("by", m_iBy);
}

// The cast wraps at 65536: note 2 moved by -5 becomes 65533, which the table and output range
// checks then refuse.
void JOVProcessInputTranspose::process(JOVMessage& message)
{
    message.note = static_cast<tUINT16>(message.note + m_iBy);
}

JOVProcessInputVolumeRescale::JOVProcessInputVolumeRescale(tINT32 from, tINT32 to)
    : m_iFrom(tavClamp(from, kLowestVelocity, kHighestVelocity)), m_iTo(tavClamp(to, kLowestVelocity, kHighestVelocity))
{
}

std::string JOVProcessInputVolumeRescale::getXMLAttributes() const
{
    return attribute("from", m_iFrom) + attribute("to", m_iTo);
}

void JOVProcessInputVolumeRescale::process(JOVMessage& message)
{
    // A release passes unchanged, since the clamp below would raise its 0 to 1 and make it a note
    // on.
    if (message.velocity == 0)
        return;
    const tINT32 v = tavClamp(static_cast<tINT32>(message.velocity), kLowestVelocity, kHighestVelocity);
    // A straight line from 1..127 onto the two ends, in whole numbers: with 80 and 120, velocity
    // 64 gives 80 + 63 * 40 / 126 = 100.
    const tINT32 velocity =
        m_iFrom + (v - kLowestVelocity) * (m_iTo - m_iFrom) / (kHighestVelocity - kLowestVelocity);
    message.velocity = static_cast<tUINT16>(velocity & 0xFF);
}

void JOVProcessNoteNull::process(JOVEventList& events, const JOVMessage& message)
{
    events.push_back(eventOf(message, message.note));
}

JOVProcessNoteSingleFingerChords::JOVProcessNoteSingleFingerChords()
{
    memset(m_aThird, 0, sizeof(m_aThird));
}

void JOVProcessNoteSingleFingerChords::process(JOVEventList& events, const JOVMessage& message)
{
    recordNote(message);
    tUINT16 third = 4;
    // A release takes the third stored at its press: key 40 begun as 40, 47 and 43 ends those
    // three even if the black key went up first. A stored 0 means no press is on record, and the
    // search decides.
    if (message.note < kNotes && message.velocity == 0 && m_aThird[message.note])
        third = m_aThird[message.note];
    else
    {
        // For note 0 the start wraps to the highest unsigned number and fails the bound, so
        // nothing is searched.
        for (tUINT32 key = message.note - 1u; key >= 1 && key < kNotes; --key)
        {
            if (isHeld(key) && tavMidiIsAccidentalNote(static_cast<tINT32>(key)))
            {
                third = 3;
                break;
            }
        }
    }
    if (message.note < kNotes)
        m_aThird[message.note] = message.velocity != 0 ? third : 0;
    events.push_back(eventOf(message, message.note));
    events.push_back(eventOf(message, static_cast<tUINT16>(message.note + 7)));
    events.push_back(eventOf(message, static_cast<tUINT16>(message.note + third)));
}

JOVProcessOutputMIDI::JOVProcessOutputMIDI(tINT32 channel, tINT32 patch)
    : m_iChannel(channel >= 0 && channel < JOVStructure::kChannels ? channel : -1),
      m_iPatch(patch >= 0 && patch <= 127 ? patch : -1)
{
}

void JOVProcessOutputMIDI::process(JOVStructure& structure, const JOVEvent& event)
{
    if (event.note >= kMidiNotes)
        return;
    const tINT32 channel = m_iChannel >= 0 ? m_iChannel : event.channel;
    if (channel >= JOVStructure::kChannels)
        return;
    if (event.velocity == 0)
    {
        structure.sendMIDI(kNoteOff, channel, event.note, 0);
        return;
    }
    // Stored, not sent: sendMIDI compares it with the stream's program and changes that ahead of
    // the note. The channel keeps the program for later notes.
    if (m_iPatch >= 0)
        structure.getChannelOutput(channel).program = m_iPatch;
    structure.sendMIDI(kNoteOn, channel, event.note, event.velocity);
}

JOVProcessOutputWave::JOVProcessOutputWave(const char* file) : m_pSample(nullptr)
{
    if (file && *file)
        m_pSample = CTAVAudioEngine::get()->loadSample(file, 0);
}

void JOVProcessOutputWave::process(JOVStructure& structure, const JOVEvent& event)
{
    CTAVAudioEngine* pAudio = CTAVAudioEngine::peek();
    if (!pAudio)
        return;
    // Under the chain lock: chain, then engine.
    std::lock_guard<std::recursive_mutex> lock(pAudio->getLock());
    if (event.velocity == 0)
        pAudio->stopSample(m_pSample);
    else
        pAudio->playSampleAtOrigin(m_pSample, nullptr, nullptr);
}
