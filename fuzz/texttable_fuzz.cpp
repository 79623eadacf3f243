// Text-table files: records read line by line into the two text tables.
#include "core/text/tavtext.h"
#include "fuzzsupport.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tavFuzzInit();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const tUINT8* data, size_t size)
{
    tavCreateTextTables();
    {
        CFuzzRamFile ram("/fuzz_text.txt", data, size);
        if (!tavLoadTextTable(ram.getPath().c_str()))
            abort();
    }
    // Lookups of what a table may have stored, with counts that pick the
    // special texts.
    for (tINT32 number = -1; number < 4; ++number)
        tavGetTextById(number, number);
    std::string key(reinterpret_cast<const char*>(data), size < 16 ? size : 16);
    tavGetText(key.c_str(), 1);
    tavRemoveTextIds(0, 2);
    tavFreeText();
    return 0;
}
