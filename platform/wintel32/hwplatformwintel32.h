// The Windows PC platform: fixed disc and screen figures, processors and
// memory as the system reports them.
#pragma once

#include "core/platform/hwplatform.h"

#include <string>

// The creation record: its first word is the platform type.
struct tavHardwarePlatformCreateInfo
{
    tINT32 platformType;
};

class CHardwarePlatformWinTel32 : public CHardwarePlatform
{
public:
    // The first call makes the platform; later calls return it unchanged.
    static CHardwarePlatform* create(const tavHardwarePlatformCreateInfo* info);

    const char* getName() override { return "WinTel32 PC"; }
    const char* getShortName() override { return "wintel32"; }
    // The options "platform.docs" and "platform.website".
    const char* getDocumentationLocation() override;
    const char* getWebSite() override;
    tFLOAT32 getDiscSeekTime() override { return 0.009f; }
    tFLOAT32 getDiscReadRate() override { return 31457280.0f; }
    tINT32 getCPUCount() override;
    tINT32 getCPUSpeed(tINT32 index) override { return 733; }
    tINT32 getMemoryBankCount() override { return 1; }
    // The available physical memory, clamped to INT_MAX.
    tINT32 getMemoryBankSize(tINT32 type) override;
    tavRect& getDefaultScreenRect(tavRect& out, tINT32 index) override;
    tINT32 getPlatformType() override { return m_iPlatformType; }
    tINT32 getPageSize() override;
    tINT32 isPortraitScreen(tINT32 index) override { return 0; }

private:
    explicit CHardwarePlatformWinTel32(tINT32 platformType) : m_iPlatformType(platformType) {}

    tINT32 m_iPlatformType;
    std::string m_DocumentationLocation;
    std::string m_WebSite;
};
