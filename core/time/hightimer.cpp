#include "core/time/hightimer.h"

CHighTimer* CHighTimer::ms_pSingleton = nullptr;

CHighTimer* CHighTimer::get()
{
    if (!ms_pSingleton)
        ms_pSingleton = new CHighTimer;
    return ms_pSingleton;
}

CHighTimer* CHighTimer::createTimer()
{
    return new CHighTimer;
}
