/*
 * Runs notes through the profiles and holds the resulting events until they are due. noteIn lets
 * the covering profiles make events and queues them; later advanceDelays lowers their delays, and
 * dispatchDueEvent takes one out and gives it to its profile's outputs, which may come back
 * through sendMIDI. Profiles own their modules and the structure owns the profiles, but a queued
 * event holds a bare profile pointer. The generation number tells whether that pointer still
 * belongs to the present set.
 */
#include "worlds/music/jov_structure.h"

#include "audio/midistream.h"
#include "core/helpers/tavlog.h"
#include "core/threading/mutex.h"
#include "core/tavlib/utils.h"

#include <algorithm>

namespace
{
// The queue mutex held for a scope.
class QueueGuard
{
public:
    explicit QueueGuard(CMutex* mutex) : m_pMutex(mutex) { m_pMutex->lock(); }
    ~QueueGuard() { m_pMutex->unlock(); }
    // A copy would unlock the mutex a second time.
    QueueGuard(const QueueGuard&) = delete;
    QueueGuard& operator=(const QueueGuard&) = delete;

private:
    CMutex* m_pMutex;
};

template <typename T> void deleteAll(std::vector<T*>& items)
{
    for (T* item : items)
        delete item;
    items.clear();
}
} // namespace

JOVProfile::JOVProfile() : m_iFrom(kLowestNote), m_iTo(kHighestNote) {}

JOVProfile::~JOVProfile()
{
    deleteAll(m_Inputs);
    deleteAll(m_Notes);
    deleteAll(m_Outputs);
}

tINT32 JOVProfile::addInput(JOVProcessInput* module)
{
    m_Inputs.push_back(module);
    return 1;
}

tINT32 JOVProfile::addNote(JOVProcessNote* module)
{
    m_Notes.push_back(module);
    return 1;
}

tINT32 JOVProfile::addOutput(JOVProcessOutput* module)
{
    m_Outputs.push_back(module);
    return 1;
}

// Callers may cast the result to the class they expect from the name, as the interface world does
// for "transpose", so a name must belong to one class.
JOVProcessModule* JOVProfile::findProcess(const char* name) const
{
    for (JOVProcessModule* module : m_Inputs)
        if (tavStricmp(module->getName(), name) == 0)
            return module;
    for (JOVProcessModule* module : m_Notes)
        if (tavStricmp(module->getName(), name) == 0)
            return module;
    for (JOVProcessModule* module : m_Outputs)
        if (tavStricmp(module->getName(), name) == 0)
            return module;
    return nullptr;
}

// A negative end turns into a huge number: from -1 covers no note, while to -1 sets no upper
// limit.
bool JOVProfile::covers(tUINT16 note) const
{
    return static_cast<tUINT32>(m_iFrom) <= note && note <= static_cast<tUINT32>(m_iTo);
}

void JOVProfile::setRange(tINT32 from, tINT32 to)
{
    m_iFrom = from;
    m_iTo = to;
}

JOVStructure::JOVStructure() : m_pMidiOut(nullptr), m_pQueueMutex(tavCreateMutex()), m_uGeneration(0) {}

JOVStructure::~JOVStructure()
{
    clear();
}

// An event popped before the queue was emptied may still be waiting for the chain lock in
// dispatchDueEvent. Raising the generation under that lock makes it stale before its profile is
// deleted.
void JOVStructure::clear()
{
    ChainGuard chain(m_ChainLock);
    {
        QueueGuard queue(m_pQueueMutex.get());
        m_Queue.clear();
    }
    ++m_uGeneration;
    for (std::vector<JOVProfile*>& profiles : m_aChannels)
        deleteAll(profiles);
}

bool JOVStructure::addProfile(tINT32 channel, JOVProfile* profile)
{
    if (channel < 0 || channel >= kChannels)
    {
        // Ownership passes in the refused case too, so the caller must not touch the profile after
        // a false.
        delete profile;
        return false;
    }
    ChainGuard chain(m_ChainLock);
    m_aChannels[channel].push_back(profile);
    return true;
}

const std::vector<JOVProfile*>* JOVStructure::getProfiles(tINT32 channel) const
{
    return channel >= 0 && channel < kChannels ? &m_aChannels[channel] : nullptr;
}

void JOVStructure::noteIn(tINT32 channel, tINT32 note, tINT32 velocity, tFLOAT32 delay)
{
    if (channel < 0 || channel >= kChannels)
        return;
    ChainGuard chain(m_ChainLock);
    JOVMessage message = {static_cast<tUINT16>(note), static_cast<tUINT16>(velocity), static_cast<tUINT16>(channel)};
    JOVEventList events;
    for (JOVProfile* profile : m_aChannels[channel])
    {
        if (!profile->covers(message.note))
            continue;
        for (JOVProcessInput* input : profile->getInputs())
            input->process(message);
        // The list is shared by the profiles, so the events of the one before must go or they
        // would be queued again.
        events.clear();
        // The note modules append to one list: a null module and a chord module together give four
        // events for one key, queued with the same delay.
        for (JOVProcessNote* module : profile->getNotes())
            module->process(events, message);
        for (JOVEvent& event : events)
        {
            event.profile = profile;
            event.delay = delay;
            event.generation = m_uGeneration;
            queueEvent(event);
        }
    }
}

void JOVStructure::queueEvent(const JOVEvent& event)
{
    QueueGuard queue(m_pQueueMutex.get());
    m_Queue.push_back(event);
}

// Delays run on below zero, so an event that has to wait for its turn stays due.
void JOVStructure::advanceDelays(tFLOAT32 dt)
{
    QueueGuard queue(m_pQueueMutex.get());
    for (JOVEvent& event : m_Queue)
        event.delay -= dt;
}

tINT32 JOVStructure::popDueEvent(JOVEvent& out)
{
    QueueGuard queue(m_pQueueMutex.get());
    // Queue order decides, not lateness: with delays 0.2, -0.1 and -0.5 the second event goes
    // first. A press queued before its release with the same delay thus leaves before it.
    auto due = std::find_if(m_Queue.begin(), m_Queue.end(), [](const JOVEvent& event) { return event.delay <= 0.0f; });
    if (due == m_Queue.end())
        return 0;
    out = *due;
    m_Queue.erase(due);
    return 1;
}

tUINT32 JOVStructure::getQueuedCount()
{
    QueueGuard queue(m_pQueueMutex.get());
    return static_cast<tUINT32>(m_Queue.size());
}

void JOVStructure::dispatch(JOVProfile* profile, const JOVEvent& event)
{
    for (JOVProcessOutput* output : profile->getOutputs())
        output->process(*this, event);
}

tINT32 JOVStructure::dispatchDueEvent()
{
    JOVEvent event;
    // The queue mutex is released again before the chain lock is taken; holding it across would
    // reverse the lock order and could deadlock with noteIn.
    if (!popDueEvent(event))
        return 0;
    ChainGuard chain(m_ChainLock);
    // A stale event is dropped, and the result is 0 although the queue got shorter.
    if (event.generation != m_uGeneration)
        return 0;
    dispatch(event.profile, event);
    return 1;
}

JOVChannelOutput& JOVStructure::getChannelOutput(tINT32 channel)
{
    TAV_ASSERT(channel >= 0 && channel < kChannels && "channel < 16");
    return m_aOutputs[channel];
}

void JOVStructure::sendMIDI(tINT32 status, tINT32 channel, tINT32 note, tINT32 velocity)
{
    if (!m_pMidiOut)
        return;
    const JOVChannelOutput& output = getChannelOutput(channel);
    if (m_pMidiOut->getProgram(channel) != output.program)
        m_pMidiOut->programChange(channel, output.program);
    // The scaled velocity is cut to a whole number: 100 at a scale of 0.5 goes out as 50.
    m_pMidiOut->send(status, channel, note, static_cast<tINT32>(velocity * output.volumeScale));
}
