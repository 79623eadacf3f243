// Save games: a card file loaded into the options block and the current
// world's save data, then the options applied to the audio engine as the
// game does after a load.
#include "app/gameoptions.h"
#include "app/savegame.h"
#include "audio/soundengine.h"
#include "fuzzsupport.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    CTAVAudioEngine::create();
    setGameName("fuzz");
    std::string name;
    makeSaveFileName(name, 0);
    tavFuzzMountHostCard("/card", name.substr(name.find('/') + 1));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    std::string name;
    makeSaveFileName(name, 0);
    if (!tavFuzzWriteHostFile(name.substr(name.find('/') + 1), data, size))
        abort();
    CGameSaveData saveData;
    resetGameOptions();
    if (loadGame(0))
        applyGameOptions();
    return 0;
}
