#include "core/memory/cmemory.h"

#include "core/helpers/tavlog.h"
#include "core/memory/memory.h"

#include <cstdint>
#include <cstdlib>

void* tavCMalloc(size_t size)
{
    return malloc(size);
}

void* tavCCalloc(size_t count, size_t size)
{
    if (size != 0 && count > SIZE_MAX / size)
    {
        TAV_LOG(eLogWarn, "tavCCalloc: %zu blocks of %zu bytes are too many.", count, size);
        return nullptr;
    }
    return tavMemset(tavCMalloc(count * size), 0, count * size);
}

void* tavCRealloc(void* block, size_t size)
{
    // The heap knows the old block's size, so the C library copies the contents.
    return realloc(block, size);
}

void tavCFree(void* block)
{
    free(block);
}
