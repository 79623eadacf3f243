/*
 * Gives threads their shared behaviour and leaves the OS work to the manager's driver.
 * createThread builds the object and hands it to startThread; start and stop call their callback
 * before they change the state, and finish and the destructor both end the thread through
 * killThread, the destructor only when a handle is set.
 */
#include "core/threading/thread.h"

#include "core/helpers/tavlog.h"

CTAVThreadManager* CTAVThreadManager::ms_pSingleton = nullptr;

CTAVThread::CTAVThread(const char* name, tavThreadFunction function, tUINTPTR argument)
    : m_iState(eStateNew), m_uArgument(argument), m_pName(name), m_pFunction(function), m_pHandle(nullptr),
      m_bStopRequested(false)
{
}

CTAVThread::~CTAVThread()
{
    if (m_pHandle)
        CTAVThreadManager::get()->killThread(this);
}

tINT32 CTAVThread::run()
{
    onRun(this);
    return 0;
}

void CTAVThread::start()
{
    onStart(this);
    m_iState.store(eStateStarted, std::memory_order_relaxed);
}

void CTAVThread::stop()
{
    onStop(this);
    m_iState.store(eStateStopped, std::memory_order_relaxed);
}

void CTAVThread::finish(tUINTPTR argument)
{
    onFinish(this, argument);
    CTAVThreadManager::get()->killThread(this);
}

CTAVThreadManager* CTAVThreadManager::get()
{
    TAV_ASSERT(ms_pSingleton && "Have you called get() on a specific CTAVThreadManager driver?");
    return ms_pSingleton;
}

CTAVThread* CTAVThreadManager::createThread(tavThreadFunction function, tUINTPTR argument, const char* name)
{
    CTAVThread* thread = new CTAVThread(name, function, argument);
    // A failed start leaves no object behind; the caller gets null.
    if (!startThread(thread))
    {
        delete thread;
        return nullptr;
    }
    return thread;
}
