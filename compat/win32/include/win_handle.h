// Kernel objects behind a HANDLE. Every kind derives from WinKernelObject,
// so CloseHandle and WaitForSingleObject work on any of them.
#pragma once

#include "win_types.h"

#define INFINITE 0xFFFFFFFFu
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu

struct WinKernelObject
{
    virtual ~WinKernelObject() {}
    // Releases what the object holds; its result is CloseHandle's.
    virtual BOOL close() { return TRUE; }
    // Objects that cannot be waited on fail the wait.
    virtual DWORD wait(DWORD milliseconds) { return WAIT_FAILED; }
};

BOOL CloseHandle(HANDLE object);
DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds);
