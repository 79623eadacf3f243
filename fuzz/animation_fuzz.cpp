// Texture-animation sets: read from their file, then every animation played
// through the player with steps of time, as sprites do each frame.
#include "fuzzsupport.h"
#include "graphics/texture_animation.h"

#include <memory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    // The durations, modes and regions all come from the file; the player
    // must stay bounded on zero, negative and tiny ones.
    const tFLOAT32 kSteps[] = {0.0f, 1.0f / 60.0f, 0.5f, 3.0f, -1.0f, 1e30f};
    CFuzzRamFile ram("/fuzz_anim.dat", data, size);
    std::unique_ptr<CTAVTextureAnimationData> set(tavLoadTextureAnimations("/fuzz_anim"));
    for (tUINT32 i = 0; i < set->getNumAnimations(); ++i)
    {
        tavTextureAnimationPlayer player(set->getAnimation(i), 7);
        player.setAnimationSet(set.get());
        for (tFLOAT32 step : kSteps)
        {
            player.update(step);
            player.getRegion();
            player.getColor();
        }
    }
    return 0;
}
