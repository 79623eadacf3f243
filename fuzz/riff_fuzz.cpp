// The RIFF/WAVE reader as the OpenAL sample uses it: a sound file read whole
// from the file tree, split into chunks, its format decoded.
#include "audio/riff.h"
#include "filesystem/file.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    CFuzzRamFile ram("/fuzz_sound.wav", data, size);
    CTAVFile file(ram.getPath(), "r");
    tavRiffChunkList* chunks = readAllRiffChunks(file);
    tavRiffChunk* format = findRiffChunk(chunks, eRiffChunkFmt);
    tavRiffChunk* sound = findRiffChunk(chunks, eRiffChunkData);
    tavWaveFormat wave;
    if (format && tavReadWaveFormat(*format, wave) && sound && sound->m_uSize)
    {
        // Touch the ends of the kept bytes, where a wrong size would show.
        volatile tUINT8 last = sound->m_pData[sound->m_uSize - 1];
        (void)last;
    }
    freeRiffChunks(chunks);
    file.close();

    // The format-only pass keeps no other chunk's bytes.
    tavRiffChunkList* formatOnly = tavParseRiffChunks(data, static_cast<tUINT32>(size), 1, 0);
    freeRiffChunks(formatOnly);
    return 0;
}
