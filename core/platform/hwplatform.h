// The description of the machine the engine runs on. One platform exists,
// made by the platform set-up and never destroyed during the run.
#pragma once

#include "core/tavlib/mathutils.h"
#include "core/tavlib/types.h"

class CHardwarePlatform
{
public:
    // Halts when no platform has been created.
    static CHardwarePlatform* get();

    virtual ~CHardwarePlatform() {}
    CHardwarePlatform() = default;
    CHardwarePlatform(const CHardwarePlatform&) = delete;
    CHardwarePlatform& operator=(const CHardwarePlatform&) = delete;

    virtual const char* getName() = 0;
    virtual const char* getShortName() = 0;
    virtual const char* getDocumentationLocation() = 0;
    virtual const char* getWebSite() = 0;
    // Seconds.
    virtual tFLOAT32 getDiscSeekTime() = 0;
    // Bytes per second.
    virtual tFLOAT32 getDiscReadRate() = 0;
    virtual tINT32 getCPUCount() = 0;
    virtual tINT32 getCPUSpeed(tINT32 index) = 0;
    virtual tINT32 getMemoryBankCount() = 0;
    // Bytes, at most INT_MAX.
    virtual tINT32 getMemoryBankSize(tINT32 type) = 0;
    virtual tavRect& getDefaultScreenRect(tavRect& out, tINT32 index) = 0;

    // 2 is a platform that only runs full screen.
    virtual tINT32 getPlatformType() { return 0; }
    virtual tINT32 getPageSize() { return 0; }
    virtual tavRect& getScreenRect(tavRect& out, tINT32 index) { return getDefaultScreenRect(out, index); }
    virtual tINT32 isPortraitScreen(tINT32 index);
    // Fills three bytes: carriage return, line feed, terminator.
    virtual char* getLineEnding(char* out);
    virtual void printInfo();

protected:
    static CHardwarePlatform* ms_pSingleton;
};
