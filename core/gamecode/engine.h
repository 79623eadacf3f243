// The base of the engine singletons that take part in scenario changes: an
// engine registers with the happening when initialised, and every scenario
// object it is given is also held by the management engine, which deletes it
// at the next scenario change.
#pragma once

#include "core/gamecode/base_engine.h"

class CTAVEngine : public CTAVBaseEngine
{
public:
    ~CTAVEngine() override;

    void init() override;
    void release() override;
    tINT32 addScenarioObject(CGameObject* ptr) override;
    tINT32 removeScenarioObject(CGameObject* object) override;

protected:
    CTAVEngine();
};
