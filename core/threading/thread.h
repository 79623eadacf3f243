// Threads: a thread object run by the thread manager, which the platform
// set-up makes for the running system.
#pragma once

#include "core/tavlib/types.h"

#include <atomic>

class CTAVThread;

// The callbacks a thread gives; the base answers 1 to each.
class tavCoreThreadCallbackHandler
{
public:
    virtual ~tavCoreThreadCallbackHandler() {}
    virtual tINT32 onRun(CTAVThread* thread) { return 1; }
    virtual tINT32 onStart(CTAVThread* thread) { return 1; }
    virtual tINT32 onStop(CTAVThread* thread) { return 1; }
    virtual tINT32 onFinish(CTAVThread* thread, tUINTPTR argument) { return 1; }
};

typedef void (*tavThreadFunction)(CTAVThread* thread);

class CTAVThread : public tavCoreThreadCallbackHandler
{
public:
    enum
    {
        eStateNew = 0,
        eStateStopped = 1,
        eStateStarted = 2
    };

    explicit CTAVThread(const char* name, tavThreadFunction function = nullptr, tUINTPTR argument = 0);
    // Ends a thread that is still running; subclasses whose run is still
    // executing must end it in their own destructor.
    ~CTAVThread() override;

    CTAVThread(const CTAVThread&) = delete;
    CTAVThread& operator=(const CTAVThread&) = delete;

    // Runs first on the new thread, before the thread function.
    virtual tINT32 run();
    virtual void start();
    virtual void stop();
    // Ends the thread through the thread manager; on the thread itself it does
    // not return.
    virtual void finish(tUINTPTR argument);

    // Loops that run until killed check this on every pass.
    bool isStopRequested() const { return m_bStopRequested.load(std::memory_order_relaxed); }
    void requestStop() { m_bStopRequested.store(true, std::memory_order_relaxed); }

    tINT32 getState() const { return m_iState.load(std::memory_order_relaxed); }
    tUINTPTR getArgument() const { return m_uArgument; }
    const char* getName() const { return m_pName; }
    tavThreadFunction getFunction() const { return m_pFunction; }

    // The OS thread handle, kept by the thread manager.
    void* getHandle() const { return m_pHandle; }
    void setHandle(void* handle) { m_pHandle = handle; }

private:
    std::atomic<tINT32> m_iState;
    tUINTPTR m_uArgument;
    const char* m_pName;
    tavThreadFunction m_pFunction;
    void* m_pHandle;
    std::atomic<bool> m_bStopRequested;
};

class CTAVThreadManager
{
public:
    // Halts when no driver has made the thread manager.
    static CTAVThreadManager* get();

    virtual ~CTAVThreadManager() {}
    CTAVThreadManager() = default;
    CTAVThreadManager(const CTAVThreadManager&) = delete;
    CTAVThreadManager& operator=(const CTAVThreadManager&) = delete;
    // A new thread with that function, argument and name, already started.
    virtual CTAVThread* createThread(tavThreadFunction function, tUINTPTR argument, const char* name);
    // Starts the OS thread; null when it cannot be made.
    virtual CTAVThread* startThread(CTAVThread* thread) = 0;
    // Asks the thread to stop and waits for it to end.
    virtual void killThread(CTAVThread* thread) = 0;

protected:
    static CTAVThreadManager* ms_pSingleton;
};
