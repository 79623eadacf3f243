// The stream operators, the encoding of every binary file, reading a RAM
// file of the tree in an order the input picks.
#include "filesystem/file.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    CFuzzInput input(data, size);
    CFuzzFieldProgram program(input);
    CFuzzRamFile ram("/fuzz_fields.bin", input.rest(), input.restSize());
    CTAVFile file(ram.getPath(), "r");
    if (file.open())
    {
        program.run(file);
        file.close();
    }
    return 0;
}
