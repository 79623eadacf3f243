// Holds, once each, every object added as a scenario object to any
// CTAVEngine, and deletes them at every scenario change. It is never updated
// or drawn itself.
#pragma once

#include "core/gamecode/base_engine.h"

class CTAVManagementEngine : public CTAVBaseEngine
{
public:
    static CTAVManagementEngine* create();
    static CTAVManagementEngine* get();
    // Frees the lists only: objects still held are not deleted.
    static void destroy();

    CTAVManagementEngine();
    ~CTAVManagementEngine() override;

    // An object already held is refused with 0: engines share their objects.
    tINT32 addScenarioObject(CGameObject* ptr) override;

private:
    static CTAVManagementEngine* s_pInstance;
};
