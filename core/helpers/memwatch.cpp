/*
 * Keeps a list of address ranges and compares a block about to be written with each of them, so
 * one write can log several warnings.
 */
#include "core/helpers/memwatch.h"

#include "core/helpers/tavlog.h"
#include "core/tavlib/types.h"

#include <string>
#include <vector>

namespace
{
struct WatchedRange
{
    tUINTPTR start;
    tUINTPTR end;
    std::string label;
};

std::vector<WatchedRange>& watchedRanges()
{
    static std::vector<WatchedRange> ranges;
    return ranges;
}
} // namespace

void tavMemWatchCheck(const void* ptr, size_t size)
{
    TAV_ASSERT(ptr);
    const tUINTPTR address = reinterpret_cast<tUINTPTR>(ptr);
    for (const WatchedRange& range : watchedRanges())
    {
        // End addresses are exclusive: for a range from 100 to 200, 10 bytes at 95 reach 105 and
        // match, while 5 bytes at 95 stop at 100 and do not.
        bool runsIntoStart = address < range.start && address + size > range.start;
        bool startsInside = range.start < address && range.end > address;
        if (runsIntoStart || startsInside)
            TAV_LOG(eLogWarn, "Memory overlap! 0x%8llx (%llu)", static_cast<unsigned long long>(address),
                    static_cast<unsigned long long>(size));
    }
}

void tavMemWatchAdd(const void* start, const void* end, const char* label)
{
    // A std::string must not be built from null, hence the empty label.
    watchedRanges().push_back(
        {reinterpret_cast<tUINTPTR>(start), reinterpret_cast<tUINTPTR>(end), label ? label : ""});
}

void tavMemWatchClear()
{
    watchedRanges().clear();
}
