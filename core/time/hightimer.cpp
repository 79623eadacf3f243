/*
 * Makes a base timer on first use when none is set, and deletes the shared one on request.
 */
#include "core/time/hightimer.h"

CHighTimer* CHighTimer::ms_pSingleton = nullptr;

CHighTimer* CHighTimer::get()
{
    if (!ms_pSingleton)
        ms_pSingleton = new CHighTimer;
    return ms_pSingleton;
}

void CHighTimer::destroy()
{
    delete ms_pSingleton;
    ms_pSingleton = nullptr;
}

CHighTimer* CHighTimer::createTimer()
{
    return new CHighTimer;
}
