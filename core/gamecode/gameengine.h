// The engine singleton on which worlds and game objects register for their
// per-frame update.
#pragma once

#include "core/gamecode/engine.h"

class CTAVGameEngine : public CTAVEngine
{
public:
    // A given engine becomes the singleton as it is (not initialised); with
    // null a new one is made and initialised. A second create warns and
    // returns the existing one.
    static CTAVGameEngine* create(CTAVGameEngine* engine = nullptr);
    static CTAVGameEngine* get();
    // Deletes the engine without releasing the objects in its lists.
    static void destroy();

    CTAVGameEngine();
    ~CTAVGameEngine() override;

private:
    static CTAVGameEngine* s_pInstance;
};
