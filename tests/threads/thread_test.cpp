/*
 * Runs engine threads through the thread manager and checks what they report, in which order, and
 * when they have ended. Thread functions and overridden callbacks write to a shared EventLog,
 * which the tests compare with the exact sequence expected. A test first waits on the handle or
 * calls killThread, so the log is complete when it is read. The last tests use the Win32-style
 * thread calls directly, and a death test covers asking for the manager before a driver has made
 * one.
 */
#include "core/helpers/tavlog.h"
#include "core/threading/thread.h"
#include "drivers/wintel32/core/threading/wintel32threadmanager.h"
#include "platform/wintel32/debugoutput.h"
#include "tests/support/logcapture.h"
#include "windows.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Events in the order threads report them.
class EventLog
{
public:
    void add(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        m_Events.push_back(event);
    }
    // Returns a copy made under the lock, so a test can compare it while threads may still be
    // adding.
    std::vector<std::string> events()
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        return m_Events;
    }

private:
    std::mutex m_Lock;
    std::vector<std::string> m_Events;
};

// Points at the running test's m_Log from SetUp to TearDown, since plain thread functions have no
// fixture to reach it through. Threads that log must have ended before TearDown sets it back to
// null.
EventLog* g_pLog = nullptr;

class RecordingThread : public CTAVThread
{
public:
    RecordingThread(tavThreadFunction function, tUINTPTR argument) : CTAVThread("recording", function, argument) {}
    tINT32 onRun(CTAVThread* thread) override
    {
        // Tells apart a callback handed its own object from one handed some other thread.
        g_pLog->add(thread == this ? "onRun" : "onRun of another thread");
        return 1;
    }
    tINT32 onFinish(CTAVThread* thread, tUINTPTR argument) override
    {
        g_pLog->add("onFinish " + std::to_string(argument));
        return 1;
    }
};

void recordFunction(CTAVThread* thread)
{
    g_pLog->add(std::string("function ") + thread->getName() + " " + std::to_string(thread->getArgument()));
}

// The argument carries the address of the caller's atomic counter, so that counter must outlive
// the thread. The loop ends only by a stop request.
void loopUntilStopped(CTAVThread* thread)
{
    std::atomic<int>* passes = reinterpret_cast<std::atomic<int>*>(thread->getArgument());
    while (!thread->isStopRequested())
    {
        passes->fetch_add(1);
        std::this_thread::yield();
    }
    g_pLog->add("loop left");
}

void finishItself(CTAVThread* thread)
{
    g_pLog->add("before finish");
    // On the calling thread finish does not return, so the line after it must never show up in the
    // log.
    thread->finish(7);
    g_pLog->add("after finish");
}

class ThreadTest : public LogCaptureTest
{
protected:
    void SetUp() override
    {
        LogCaptureTest::SetUp();
        g_pLog = &m_Log;
        // The manager lives for the process, as in the program: made once.
        static CTAVThreadManager* s_pManager = CDriverWintel32ThreadManager::create();
        m_pManager = s_pManager;
    }
    void TearDown() override
    {
        g_pLog = nullptr;
        LogCaptureTest::TearDown();
    }

    EventLog m_Log;
    CTAVThreadManager* m_pManager = nullptr;
};
} // namespace

TEST_F(ThreadTest, RunsOnRunThenTheFunctionThenEnds)
{
    RecordingThread thread(recordFunction, 42);
    ASSERT_EQ(&thread, m_pManager->startThread(&thread));
    ASSERT_NE(nullptr, thread.getHandle());
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.getHandle(), INFINITE));
    // No onFinish entry is expected here: a function that simply returns does not lead to that
    // callback, unlike one that calls finish.
    EXPECT_EQ((std::vector<std::string>{"onRun", "function recording 42"}), m_Log.events());
    m_pManager->killThread(&thread);
    EXPECT_EQ(nullptr, thread.getHandle());
}

TEST_F(ThreadTest, CreateThreadStartsANewThreadWithItsArguments)
{
    CTAVThread* thread = m_pManager->createThread(recordFunction, 5, "worker");
    ASSERT_NE(nullptr, thread);
    EXPECT_STREQ("worker", thread->getName());
    // recordFunction never looks at the stop request, so killing the thread straight away still
    // lets it write its one entry before the join completes.
    m_pManager->killThread(thread);
    EXPECT_EQ(std::vector<std::string>{"function worker 5"}, m_Log.events());
    delete thread;
}

TEST_F(ThreadTest, KillAsksTheLoopToStopAndJoinsIt)
{
    std::atomic<int> passes{0};
    CTAVThread* thread = m_pManager->createThread(loopUntilStopped, reinterpret_cast<tUINTPTR>(&passes), "loop");
    ASSERT_NE(nullptr, thread);
    // Waits for the first pass, so that the kill meets a loop already running and not a thread
    // that has yet to start.
    while (passes.load() == 0)
        std::this_thread::yield();
    m_pManager->killThread(thread);
    // The join has happened: the loop's last words are already there.
    EXPECT_EQ(std::vector<std::string>{"loop left"}, m_Log.events());
    EXPECT_TRUE(thread->isStopRequested());
    // The counter is sampled after the kill and again 5 ms later; equal values show that nothing
    // is still looping.
    int passesAtKill = passes.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(passesAtKill, passes.load());
    delete thread;
}

TEST_F(ThreadTest, FinishOnTheThreadItselfEndsItThere)
{
    RecordingThread thread(finishItself, 0);
    ASSERT_NE(nullptr, m_pManager->startThread(&thread));
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread.getHandle(), INFINITE));
    DWORD exitCode = STILL_ACTIVE;
    EXPECT_TRUE(GetExitCodeThread(thread.getHandle(), &exitCode));
    // The 7 given to finish goes to onFinish and not to the exit code, which stays 0.
    EXPECT_EQ(0u, exitCode);
    m_pManager->killThread(&thread);
    EXPECT_EQ((std::vector<std::string>{"onRun", "before finish", "onFinish 7"}), m_Log.events());
}

TEST_F(ThreadTest, DestroyingARunningThreadEndsItFirst)
{
    std::atomic<int> passes{0};
    {
        CTAVThread thread("scoped", loopUntilStopped, reinterpret_cast<tUINTPTR>(&passes));
        ASSERT_NE(nullptr, m_pManager->startThread(&thread));
        while (passes.load() == 0)
            std::this_thread::yield();
    }
    // The scope's end ran the destructor without any killThread, and the log entry proves that the
    // loop was left before the destructor returned. The counter is declared outside the scope so
    // that it outlives the thread.
    EXPECT_EQ(std::vector<std::string>{"loop left"}, m_Log.events());
}

TEST_F(ThreadTest, StartAndStopCallTheirCallbacksAndSetTheState)
{
    CTAVThread thread("idle");
    EXPECT_EQ(CTAVThread::eStateNew, thread.getState());
    thread.start();
    EXPECT_EQ(CTAVThread::eStateStarted, thread.getState());
    thread.stop();
    EXPECT_EQ(CTAVThread::eStateStopped, thread.getState());
    // This thread was given no function, and run then returns 0.
    EXPECT_EQ(0, thread.run());
}

TEST_F(ThreadTest, AThreadIsStartedOnlyOnce)
{
    RecordingThread thread(recordFunction, 1);
    ASSERT_NE(nullptr, m_pManager->startThread(&thread));
    // The refusal is a null result, and the log below shows that the first start still ran exactly
    // once.
    EXPECT_EQ(nullptr, m_pManager->startThread(&thread));
    m_pManager->killThread(&thread);
    EXPECT_EQ((std::vector<std::string>{"onRun", "function recording 1"}), m_Log.events());
}

TEST_F(ThreadTest, SecondCreateWarnsAndKeepsTheFirst)
{
    CTAVThreadManager* again = CDriverWintel32ThreadManager::create();
    EXPECT_EQ(m_pManager, again);
    EXPECT_EQ(m_pManager, CTAVThreadManager::get());
    EXPECT_TRUE(loggedOnce("Warn : Attempting to re-create the singleton, CDriverWintel32ThreadManager"));
}

namespace
{
DWORD WINAPI reportStackSize(LPVOID parameter)
{
    pthread_attr_t attributes;
    size_t size = 0;
    // If the attributes cannot be read, size stays 0 and the minimum check in the test fails.
    if (pthread_getattr_np(pthread_self(), &attributes) == 0)
    {
        pthread_attr_getstacksize(&attributes, &size);
        pthread_attr_destroy(&attributes);
    }
    *static_cast<size_t*>(parameter) = size;
    return 3;
}
} // namespace

TEST(WinThreadTest, StacksAreAtLeastTheMinimum)
{
    size_t stackSize = 0;
    HANDLE thread = CreateThread(NULL, 10000, reportStackSize, &stackSize, 0, NULL);
    ASSERT_NE(nullptr, thread);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, INFINITE));
    // A second wait finds the thread already ended.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 0));
    DWORD exitCode = 0;
    EXPECT_TRUE(GetExitCodeThread(thread, &exitCode));
    EXPECT_EQ(3u, exitCode);
    EXPECT_TRUE(CloseHandle(thread));
    // The request was for 10000 bytes, yet the thread must report at least 256 * 1024 = 262144.
    EXPECT_GE(stackSize, static_cast<size_t>(256 * 1024));
}

TEST(WinThreadTest, ThreadIdsDifferAndNameTheirThread)
{
    DWORD mine = GetCurrentThreadId();
    EXPECT_NE(0u, mine);
    EXPECT_EQ(mine, GetCurrentThreadId());
    DWORD reported = 0;
    DWORD seen = 0;
    HANDLE thread = CreateThread(
        NULL, 0,
        [](LPVOID parameter) -> DWORD {
            *static_cast<DWORD*>(parameter) = GetCurrentThreadId();
            return 0;
        },
        &seen, 0, &reported);
    ASSERT_NE(nullptr, thread);
    // seen is written by the new thread, so it may be read only after this wait.
    WaitForSingleObject(thread, INFINITE);
    EXPECT_EQ(reported, seen);
    EXPECT_EQ(reported, GetThreadId(thread));
    EXPECT_NE(mine, seen);
    CloseHandle(thread);
}

TEST(ThreadManagerDeathTest, GetWithoutADriverHalts)
{
    // The threadsafe style starts the test program afresh for the child and runs only this test
    // there, so a manager made by earlier tests does not exist when get is called.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            installWintel32DebugOutput();
            CTAVThreadManager::get();
        },
        ::testing::ExitedWithCode(3),
        "Error : ms_pSingleton && \"Have you called get\\(\\) on a specific CTAVThreadManager driver\\?\"");
}
