// The MIDI stand-in under test: a private folder for its files, its
// variables set only by the test, and a clock the test moves by hand.
#pragma once

#include "compat/win32/midi_devices.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

// The variables, clock, sequencer and recorded messages belong to the whole process, so they are
// reset both before and after each test. A derived SetUp has to call this one before it uses
// path().
class MidiStandInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/tavmidi_XXXXXX";
        // mkdtemp writes the chosen name into the array, so it cannot be a string literal.
        ASSERT_NE(nullptr, mkdtemp(pattern));
        m_Folder = pattern;
        clearVariables();
        clock().store(0.0);
        midiSetClock(readClock);
        midiClearRecordedMessages();
    }

    void TearDown() override
    {
        clearVariables();
        midiSetClock(nullptr);
        midiSetSequencer(nullptr);
        midiClearRecordedMessages();
        // With an error code remove_all does not throw, so a folder that cannot be removed fails
        // no test.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    static void clearVariables()
    {
        // A variable missing from this list would carry over into the next test.
        for (const char* name : {"TAV_MIDI_LOG", "TAV_MIDI_LOOPBACK", "TAV_MIDI_INPUT", "TAV_MIDI_SYNTH_WAV",
                                 "TAV_MIDI_SOUNDFONT"})
            unsetenv(name);
    }

    std::string path(const std::string& name) const { return m_Folder + "/" + name; }

    // A missing file reads as an empty string.
    std::string readFile(const std::string& name) const
    {
        std::ifstream in(path(name), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Static, because midiSetClock takes a plain function that has no fixture to ask, and atomic,
    // so that other threads may read it while a test moves it.
    static std::atomic<double>& clock()
    {
        static std::atomic<double> now{0.0};
        return now;
    }

    std::string m_Folder;

private:
    static double readClock() { return clock().load(); }
};

// Collects what an input callback is given, for a test thread to wait on.
class MidiInCollector
{
public:
    static void CALLBACK callback(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                  DWORD_PTR param2)
    {
        // The instance value is the collector's own address, so the collector must live until the
        // input is closed.
        MidiInCollector* self = reinterpret_cast<MidiInCollector*>(instance);
        std::lock_guard<std::mutex> guard(self->m_Lock);
        self->m_Messages.push_back({message, static_cast<DWORD>(param1)});
        self->m_Arrived.notify_all();
    }

    DWORD_PTR instance() { return reinterpret_cast<DWORD_PTR>(this); }

    // Waits until that many MIM_DATA messages came; the bound only ends a
    // failing test.
    std::vector<DWORD> waitForData(size_t count)
    {
        std::unique_lock<std::mutex> guard(m_Lock);
        // The predicate runs with the lock held. After a time-out the result is simply shorter
        // than asked for, and the caller's comparison fails.
        m_Arrived.wait_for(guard, std::chrono::seconds(20), [this, count]() { return dataLocked().size() >= count; });
        return dataLocked();
    }

    std::vector<UINT> kinds()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        std::vector<UINT> kinds;
        for (const Message& message : m_Messages)
            kinds.push_back(message.kind);
        return kinds;
    }

private:
    struct Message
    {
        UINT kind;
        DWORD param1;
    };

    // The caller must hold m_Lock; locking it again here would deadlock waitForData.
    std::vector<DWORD> dataLocked() const
    {
        std::vector<DWORD> data;
        for (const Message& message : m_Messages)
            if (message.kind == MIM_DATA)
                data.push_back(message.param1);
        return data;
    }

    std::mutex m_Lock;
    std::condition_variable m_Arrived;
    std::vector<Message> m_Messages;
};
