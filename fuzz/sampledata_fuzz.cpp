// Sample descriptors: the 32-byte ".dat" file beside each sound, read when a
// sample is made.
#include "audio/sampledata.h"
#include "audio/soundengine.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    CTAVAudioEngine::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    CFuzzRamFile ram("/fuzz_cue.dat", data, size);
    CSampleData sample("/fuzz_cue", 0);
    std::string fileName;
    sample.getFileName(fileName);
    volatile tFLOAT32 duration = sample.getDuration();
    volatile tUINT32 group = sample.getNormalizationGroup();
    (void)duration;
    (void)group;
    return 0;
}
