// The Windows mutex: recursive and owned by the thread that holds it.
#pragma once

#include "core/threading/mutex.h"
#include "windows.h"

#include <atomic>

class CMutexWin32 : public CMutex
{
public:
    CMutexWin32();
    ~CMutexWin32() override;

    CMutexWin32(const CMutexWin32&) = delete;
    CMutexWin32& operator=(const CMutexWin32&) = delete;

    // The location is accepted for the callers' benefit and not used.
    void lock(const char* file = "Unnamed file (suggest using TAV_MUTEX_CAPTURE)", tINT32 line = 0) override;
    tINT32 isLocked() override { return m_iLocked.load(std::memory_order_relaxed); }
    // Only the owner releases; other callers change nothing.
    void unlock() override;
    // Releases the caller's hold, then closes. A mutex that another thread
    // holds is left open.
    void close() override;

private:
    bool isOwnedByCaller() const;

    HANDLE m_hMutex;
    std::atomic<tINT32> m_iLocked;
    std::atomic<DWORD> m_Owner;
    // Written only by the owner while it holds the mutex.
    tINT32 m_iDepth;
};
