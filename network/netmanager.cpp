/*
 * Keeps the one network manager that a driver installs and others share, until destroy empties the
 * place for another.
 */
#include "network/netmanager.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/singleton.h"

NetManager* NetManager::ms_pSingleton = nullptr;

NetManager* NetManager::get()
{
    TAV_ASSERT(ms_pSingleton && "Have you called get() on a specific NetManager driver?");
    return ms_pSingleton;
}

void NetManager::destroy()
{
    delete ms_pSingleton;
    ms_pSingleton = nullptr;
}

NetManager* NetManager::install(NetManager* manager, const char* className)
{
    if (ms_pSingleton)
    {
        TAV_WARN_RECREATE(className);
        // install takes ownership either way, so a driver must use the returned pointer, not its
        // own.
        delete manager;
        return ms_pSingleton;
    }
    ms_pSingleton = manager;
    return ms_pSingleton;
}
