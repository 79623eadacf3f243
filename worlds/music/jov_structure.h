// The MIDI processing chain: sixteen channels of profiles, each turning the
// notes it covers into delayed events for its outputs, and the queue those
// events wait in until the MIDI-out thread sends them.
//
// Locks: the chain lock guards the profiles, their modules and the channel
// outputs; the queue mutex guards the queue. Whoever needs both takes the
// chain lock first.
#pragma once

#include "worlds/music/jov_process.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class CMutex;
class tavMidiOut;

class JOVProfile
{
public:
    static const tINT32 kLowestNote = 0;
    static const tINT32 kHighestNote = 87;

    JOVProfile();
    ~JOVProfile();
    JOVProfile(const JOVProfile&) = delete;
    JOVProfile& operator=(const JOVProfile&) = delete;

    // The profile owns the module.
    tINT32 addInput(JOVProcessInput* module);
    tINT32 addNote(JOVProcessNote* module);
    tINT32 addOutput(JOVProcessOutput* module);
    // The first module of that name (any case): inputs, then notes, then outputs.
    JOVProcessModule* findProcess(const char* name) const;

    // Both ends included, compared as unsigned numbers.
    bool covers(tUINT16 note) const;
    void setRange(tINT32 from, tINT32 to);
    tINT32 getFrom() const { return m_iFrom; }
    tINT32 getTo() const { return m_iTo; }

    const std::vector<JOVProcessInput*>& getInputs() const { return m_Inputs; }
    const std::vector<JOVProcessNote*>& getNotes() const { return m_Notes; }
    const std::vector<JOVProcessOutput*>& getOutputs() const { return m_Outputs; }

private:
    tINT32 m_iFrom;
    tINT32 m_iTo;
    std::vector<JOVProcessInput*> m_Inputs;
    std::vector<JOVProcessNote*> m_Notes;
    std::vector<JOVProcessOutput*> m_Outputs;
};

struct JOVChannelOutput
{
    tINT32 program = 0;
    tFLOAT32 volumeScale = 1.0f;
};

class JOVStructure
{
public:
    static const tINT32 kChannels = 16;
    typedef std::lock_guard<std::recursive_mutex> ChainGuard;

    JOVStructure();
    ~JOVStructure();
    JOVStructure(const JOVStructure&) = delete;
    JOVStructure& operator=(const JOVStructure&) = delete;

    void setMidiOut(tavMidiOut* stream) { m_pMidiOut = stream; }
    tavMidiOut* getMidiOut() const { return m_pMidiOut; }
    std::recursive_mutex& getChainLock() { return m_ChainLock; }

    // Deletes every profile, and with them the queued events that target them.
    void clear();
    // The structure owns the profile; a channel of 16 or more is refused.
    bool addProfile(tINT32 channel, JOVProfile* profile);
    // Null for a channel of 16 or more.
    const std::vector<JOVProfile*>* getProfiles(tINT32 channel) const;

    // A message through the channel's profiles into the queue; a channel of
    // 16 or more reaches none.
    void noteIn(tINT32 channel, tINT32 note, tINT32 velocity, tFLOAT32 delay);
    void noteOff(tINT32 channel, tINT32 note, tFLOAT32 delay) { noteIn(channel, note, 0, delay); }

    void queueEvent(const JOVEvent& event);
    void advanceDelays(tFLOAT32 dt);
    // The first due event in queue order, taken out of the queue.
    tINT32 popDueEvent(JOVEvent& out);
    tUINT32 getQueuedCount();
    void dispatch(JOVProfile* profile, const JOVEvent& event);
    // One pass of the MIDI-out thread after the delays moved on: the first
    // due event, if any, dispatched under the chain lock. 1 when one went.
    tINT32 dispatchDueEvent();

    // Asserts "channel < 16".
    JOVChannelOutput& getChannelOutput(tINT32 channel);
    // On the output stream, if any: the channel's program first when the
    // stream has another, then the message with the velocity scaled.
    void sendMIDI(tINT32 status, tINT32 channel, tINT32 note, tINT32 velocity);

private:
    std::vector<JOVProfile*> m_aChannels[kChannels];
    std::deque<JOVEvent> m_Queue;
    JOVChannelOutput m_aOutputs[kChannels];
    tavMidiOut* m_pMidiOut;
    std::unique_ptr<CMutex> m_pQueueMutex;
    std::recursive_mutex m_ChainLock;
    // Counts the profile sets: an event popped just before a clear is not
    // dispatched to the profile the clear deleted.
    tUINT32 m_uGeneration;
};
