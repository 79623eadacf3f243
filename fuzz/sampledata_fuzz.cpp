// Sample descriptors: the 32-byte ".dat" file beside each sound, read when a
// sample is made.
#include "audio/sampledata.h"
#include "audio/soundengine.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    CTAVAudioEngine::create();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    // The version and chunk size are asserted by design: a descriptor of
    // another version halts. They are pinned so the fuzzer spends its time on
    // the fields after them.
    std::vector<tUINT8> bytes(data, data + size);
    const tUINT8 pinned[8] = {1, 0, 0, 0, 24, 0, 0, 0};
    std::copy(pinned, pinned + (bytes.size() < 8 ? bytes.size() : 8), bytes.begin());

    CFuzzRamFile ram("/fuzz_cue.dat", bytes.data(), bytes.size());
    CSampleData sample("/fuzz_cue", 0);
    std::string fileName;
    sample.getFileName(fileName);
    volatile tFLOAT32 duration = sample.getDuration();
    volatile tUINT32 group = sample.getNormalizationGroup();
    (void)duration;
    (void)group;
    return 0;
}
