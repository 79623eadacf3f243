// The registry of engine singletons: every CTAVEngine joins it when
// initialised, so a scenario change can empty the scenario lists of all
// engines at once. It is never updated or drawn itself.
#pragma once

#include "core/gamecode/base_engine.h"

class CTAVHappening : public CTAVBaseEngine
{
public:
    static CTAVHappening* create();
    static CTAVHappening* get();
    // The registry when there is one; never creates it.
    static CTAVHappening* existing() { return s_pInstance; }
    static void destroy();

    CTAVHappening();
    ~CTAVHappening() override;

    // Every registered engine forgets its scenario objects (none is deleted).
    tINT32 clearEngineScenarioObjects();

private:
    static CTAVHappening* s_pInstance;
};
