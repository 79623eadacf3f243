// The process modules of a MIDI processing profile: input modules change the
// message, note modules turn it into events, output modules act on the
// events when they leave the queue.
#pragma once

#include "core/tavlib/types.h"

#include <string>
#include <vector>

class CAudioDataSource;
class CTAVFile;
class JOVProfile;
class JOVStructure;

// Velocity 0 is a note off. Notes are unsigned, so a transposition below 0
// wraps far above every range and table.
struct JOVMessage
{
    tUINT16 note;
    tUINT16 velocity;
    tUINT16 channel;
};

struct JOVEvent
{
    tUINT16 note;
    tUINT16 velocity;
    tUINT16 channel;
    JOVProfile* profile;
    tFLOAT32 delay;
    // The profile set the event was queued for (see JOVStructure::clear).
    tUINT32 generation;
};

typedef std::vector<JOVEvent> JOVEventList;

class JOVProcessModule
{
public:
    virtual ~JOVProcessModule() {}
    virtual const char* getName() const = 0;
    // The attributes the module adds to its element of a profile file.
    virtual std::string getXMLAttributes() const { return std::string(); }
};

class JOVProcessInput : public JOVProcessModule
{
public:
    virtual void process(JOVMessage& message) = 0;
};

// Keeps which notes are down, as the messages it saw say.
class JOVProcessNote : public JOVProcessModule
{
public:
    static const tUINT32 kNotes = 128;
    JOVProcessNote();
    virtual void process(JOVEventList& events, const JOVMessage& message) = 0;
    tINT32 isHeld(tUINT32 note) const { return note < kNotes ? m_aHeld[note] : 0; }

protected:
    void recordNote(const JOVMessage& message);

private:
    tINT32 m_aHeld[kNotes];
};

class JOVProcessOutput : public JOVProcessModule
{
public:
    virtual void process(JOVStructure& structure, const JOVEvent& event) = 0;
};

class JOVProcessInputTranspose : public JOVProcessInput
{
public:
    explicit JOVProcessInputTranspose(tINT32 by = 0) : m_iBy(by) {}
    const char* getName() const override { return "transpose"; }
    std::string getXMLAttributes() const override;
    void process(JOVMessage& message) override;
    tINT32 getBy() const { return m_iBy; }
    void setBy(tINT32 by) { m_iBy = by; }

private:
    tINT32 m_iBy;
};

class JOVProcessInputVolumeRescale : public JOVProcessInput
{
public:
    // Both ends are kept to velocities 1 to 127, so that a note on never
    // turns into a note off and no result leaves the data-byte range.
    JOVProcessInputVolumeRescale(tINT32 from = 80, tINT32 to = 120);
    const char* getName() const override { return "volume"; }
    std::string getXMLAttributes() const override;
    void process(JOVMessage& message) override;
    tINT32 getFrom() const { return m_iFrom; }
    tINT32 getTo() const { return m_iTo; }

private:
    tINT32 m_iFrom;
    tINT32 m_iTo;
};

// One event, the message as it is.
class JOVProcessNoteNull : public JOVProcessNote
{
public:
    const char* getName() const override { return "process_null"; }
    void process(JOVEventList& events, const JOVMessage& message) override;
};

// A triad from one key: the note, its fifth and its third, minor while a
// black key below it is held.
class JOVProcessNoteSingleFingerChords : public JOVProcessNote
{
public:
    JOVProcessNoteSingleFingerChords();
    const char* getName() const override { return "process_sfc"; }
    void process(JOVEventList& events, const JOVMessage& message) override;

private:
    // The third each sounding key started with, so that its release stops
    // exactly those notes whatever was released in between.
    tUINT16 m_aThird[kNotes];
};

class JOVProcessOutputMIDI : public JOVProcessOutput
{
public:
    // -1: the event's channel, and no program change. Other values outside
    // the MIDI ranges count as -1.
    JOVProcessOutputMIDI(tINT32 channel = -1, tINT32 patch = -1);
    const char* getName() const override { return "out_midi"; }
    void process(JOVStructure& structure, const JOVEvent& event) override;
    tINT32 getChannel() const { return m_iChannel; }
    tINT32 getPatch() const { return m_iPatch; }

private:
    tINT32 m_iChannel;
    tINT32 m_iPatch;
};

class JOVProcessOutputWave : public JOVProcessOutput
{
public:
    // Loads the sample through the audio engine; an empty name loads none.
    explicit JOVProcessOutputWave(const char* file);
    const char* getName() const override { return "out_wave"; }
    void process(JOVStructure& structure, const JOVEvent& event) override;

private:
    CAudioDataSource* m_pSample;
};
