/*
 * Wraps a Windows mutex handle and records its owner and how deeply that owner has locked it, so
 * that unlocking and closing can tell the caller's hold from another thread's.
 */
#include "drivers/wintel32/core/threading/wintel32mutex.h"

CMutex* tavCreateMutex()
{
    return new CMutexWin32;
}

CMutexWin32::CMutexWin32() : m_hMutex(CreateMutex(NULL, FALSE, NULL)), m_iLocked(0), m_Owner(0), m_iDepth(0) {}

CMutexWin32::~CMutexWin32()
{
    close();
}

bool CMutexWin32::isOwnedByCaller() const
{
    // Relaxed order is enough: only the calling thread ever stores its own id here, so another
    // thread's write cannot make this true.
    return m_Owner.load(std::memory_order_relaxed) == GetCurrentThreadId();
}

void CMutexWin32::lock(const char* file, tINT32 line)
{
    if (!m_hMutex || WaitForSingleObject(m_hMutex, INFINITE) != WAIT_OBJECT_0)
        return;
    m_Owner.store(GetCurrentThreadId(), std::memory_order_relaxed);
    ++m_iDepth;
    m_iLocked.store(1, std::memory_order_relaxed);
}

void CMutexWin32::unlock()
{
    if (!m_hMutex || !isOwnedByCaller())
        return;
    // The flag and owner are cleared before the release, so they never
    // overwrite what the next owner sets.
    if (--m_iDepth == 0)
    {
        m_Owner.store(0, std::memory_order_relaxed);
        m_iLocked.store(0, std::memory_order_relaxed);
    }
    ReleaseMutex(m_hMutex);
}

void CMutexWin32::close()
{
    if (!m_hMutex)
        return;
    // Each unlock undoes one lock, so a depth of 2 takes two turns before the owner is cleared.
    while (isOwnedByCaller())
        unlock();
    if (isLocked())
        return;
    CloseHandle(m_hMutex);
    // The null handle turns later lock, unlock and close calls, including the destructor's, into
    // no-ops.
    m_hMutex = NULL;
}
