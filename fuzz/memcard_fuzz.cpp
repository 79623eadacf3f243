// Memory-card images: a host file of the card folder, loaded whole when it
// opens, then read with the stream operators as save games are.
#include "filesystem/file.h"
#include "fuzzsupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    tavFuzzMountHostCard("/card", "save");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    CFuzzInput input(data, size);
    CFuzzFieldProgram program(input);
    if (!tavFuzzWriteHostFile("save", input.rest(), input.restSize()))
        abort();
    CTAVFile file("/card/save", "r");
    if (file.open())
    {
        program.run(file);
        file.close();
    }
    return 0;
}
