// Threads and unnamed mutexes over POSIX threads. Mutexes are recursive and
// owned by the thread that holds them, as on Windows.
#pragma once

#include "win_handle.h"
#include "win_types.h"

#include <cstddef>

typedef size_t SIZE_T;
typedef DWORD* LPDWORD;
typedef void* LPSECURITY_ATTRIBUTES;
typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID parameter);

// Thread stacks are never smaller than this, whatever the caller asks.
#define WIN_MINIMUM_THREAD_STACK (256u * 1024u)

HANDLE CreateThread(LPSECURITY_ATTRIBUTES security, SIZE_T stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, LPDWORD threadId);
[[noreturn]] void ExitThread(DWORD exitCode);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
DWORD GetCurrentThreadId();
DWORD GetCurrentProcessId();
DWORD GetThreadId(HANDLE thread);

HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES security, BOOL initialOwner, LPCSTR name);
#define CreateMutex CreateMutexA
BOOL ReleaseMutex(HANDLE mutex);

#define STILL_ACTIVE 259u
