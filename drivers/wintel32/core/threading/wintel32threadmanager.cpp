/*
 * Starts an operating system thread for a thread object and later joins it. The handle stored in
 * the object links the two steps: it is set on a start, blocks a second start, and is cleared once
 * the thread has ended and been joined.
 */
#include "drivers/wintel32/core/threading/wintel32threadmanager.h"

#include "core/tavlib/singleton.h"
#include "windows.h"

namespace
{
// The callers' 10000 bytes are too small for OpenAL and formatted logging;
// the stand-in raises every stack to its minimum.
const SIZE_T kThreadStackSize = WIN_MINIMUM_THREAD_STACK;

// Each thread sees its own pointer, which is how killThread recognises a call made by the thread
// on itself.
thread_local CTAVThread* t_pCurrentThread = nullptr;

DWORD WINAPI threadEntry(LPVOID parameter)
{
    CTAVThread* thread = static_cast<CTAVThread*>(parameter);
    t_pCurrentThread = thread;
    thread->run();
    if (thread->getFunction())
        thread->getFunction()(thread);
    return 0;
}
} // namespace

CTAVThreadManager* CDriverWintel32ThreadManager::create()
{
    if (ms_pSingleton)
    {
        TAV_WARN_RECREATE("CDriverWintel32ThreadManager");
        return ms_pSingleton;
    }
    ms_pSingleton = new CDriverWintel32ThreadManager;
    return ms_pSingleton;
}

CTAVThread* CDriverWintel32ThreadManager::startThread(CTAVThread* thread)
{
    if (!thread || thread->getHandle())
        return nullptr;
    HANDLE handle = CreateThread(NULL, kThreadStackSize, threadEntry, thread, 0, NULL);
    if (!handle)
    {
        TAV_LOG(eLogWarn, "Can not start the thread %s.", thread->getName() ? thread->getName() : "");
        return nullptr;
    }
    thread->setHandle(handle);
    return thread;
}

void CDriverWintel32ThreadManager::killThread(CTAVThread* thread)
{
    if (!thread)
        return;
    thread->requestStop();
    // ExitThread does not return, and the handle stays set for the later join.
    if (thread == t_pCurrentThread)
        ExitThread(0);
    HANDLE handle = thread->getHandle();
    if (!handle)
        return;
    // The wait has no time limit, so the thread's code must notice the stop request and return.
    WaitForSingleObject(handle, INFINITE);
    CloseHandle(handle);
    // With the handle cleared, the object can be started again.
    thread->setHandle(nullptr);
}
