/*
 * Lets each object's virtual close or wait decide the result; CloseHandle then deletes the object
 * even if close failed.
 */
#include "windows.h"

BOOL CloseHandle(HANDLE object)
{
    if (!object)
        return FALSE;
    WinKernelObject* kernelObject = static_cast<WinKernelObject*>(object);
    BOOL result = kernelObject->close();
    delete kernelObject;
    return result;
}

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    if (!object)
        return WAIT_FAILED;
    return static_cast<WinKernelObject*>(object)->wait(milliseconds);
}
